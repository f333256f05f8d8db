/*
 * Builds a route's scenery from its files. ParseRouteMapLines fills WorldObjects from
 * "route1.map", the ".ref" readers fill ObjRefs, and ArrangeRouteObjects reorders the objects and
 * flags nearby track. Binding is lazy: BindObjectResources finds the object's list entry and looks
 * its file up in ModelTextureCache. On a miss it only loads the file into a new cache entry, so
 * the caller must call again to bind. All three arrays keep an empty slot 0, and their counts
 * equal size minus one. Every addition or reordering of objects increments
 * WorldObjectPlaceChanges.
 */
#include "route/route_objects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/cp1251.h"
#include "platform/paths.h"
#include "route/number_fields.h"
#include "route/track.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/resources.h"
#include "state/settings.h"
#include "state/variables.h"

namespace {

constexpr std::size_t NameWidth = 20;
constexpr std::size_t LabelWidth = 5;
constexpr std::size_t DuplicateMessageWidth = 52;
constexpr std::size_t MissingEntryNameWidth = 50;
constexpr double RadiansPerDegree = std::numbers::pi / 180.0;

// folder + "\" + name, without doubling a separator the folder already ends with.
std::string JoinPath(const std::string& folder, const std::string& name) {
    if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) return folder + name;
    return folder + "\\" + name;
}

// "house.vkx" with "_shad0" gives "house_shad0.vkx": the text goes before the
// last four characters (the extension).
std::string InsertBeforeExtension(const std::string& path, const std::string& text) {
    // For a path shorter than four characters the text goes in front, so "ab" with "_snow" gives
    // "_snowab".
    std::size_t at = path.size() >= 4 ? path.size() - 4 : 0;
    return path.substr(0, at) + text + path.substr(at);
}

std::string BrokenFileMessage(const std::string& path) { return "Ошибка в файле "_cp + path; }

bool BeginsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Moves every object for which isLast holds behind all others: each such
// object is swapped with the first later one for which it does not hold. The
// search point only moves forward, since everything between a swapped pair is
// already of the last kind.
template <typename Predicate>
void MoveObjectsLast(Predicate isLast) {
    // Trace with objects 1..4 = sigA, tree, sigB, house. At i=1 sigA swaps with tree. At i=2 sigA
    // swaps with house. At i=3 the search passes sigA and runs past 4, so the function returns
    // with the order tree, house, sigB, sigA. The order among the moved objects is not kept.
    int32_t count = WorldObjectCount;
    int32_t search = 1;
    for (int32_t i = 1; i <= count; ++i) {
        if (!isLast(WorldObjects[i])) continue;
        if (search <= i) search = i + 1;
        while (search <= count && isLast(WorldObjects[search])) ++search;
        if (search > count) return;
        std::swap(WorldObjects[i], WorldObjects[search]);
        ++WorldObjectPlaceChanges;
    }
}

void FlagTrackNearObjects() {
    std::vector<TrackElement>& track = EditTrackArrays()[DrivenTrack()];
    // The loop is limited by both the element count and the array size less slot 0, so track[e]
    // stays inside the array.
    int32_t count = std::min<int32_t>(TrackElementCount, static_cast<int32_t>(track.size()) - 1);
    for (int32_t i = 1; i <= WorldObjectCount; ++i) {
        const WorldObject& object = WorldObjects[i];
        bool platform = Contains(object.Name, "platform");
        bool crossing = Contains(object.Name, "road_cross");
        bool brakeTest = Contains(object.Name, "znak_probaT");
        if (!platform && !crossing && !brakeTest) continue;
        // This is a square test per axis, not a distance. An element 80 m along X and 30 m along Y
        // from a platform that is also a crossing gets NearPlatform but not NearLevelCrossing.
        // Flags are only ever set here, never cleared.
        for (int32_t e = 1; e <= count; ++e) {
            double dx = std::fabs(track[e].X1 - object.X);
            double dy = std::fabs(track[e].Y1 - object.Y);
            if (platform && dx < 100.0 && dy < 100.0) track[e].NearPlatform = 1;
            if (crossing && dx < 50.0 && dy < 50.0) track[e].NearLevelCrossing = 1;
            if (brakeTest && dx < 50.0 && dy < 50.0) track[e].NearBrakeTestSign = 1;
        }
    }
}

uint16_t LoadModelFile(const std::string& path) {
    int32_t id = qb::LoadModel(path.c_str(), 0, 0);
    if (id == 0) AddMissingFile(BrokenFileMessage(path));
    return static_cast<uint16_t>(id);
}

// Loads a model with its shadow and reduced-detail companions into a new
// cache entry.
void LoadModelEntry(const std::string& path) {
    // The entry is added before the file check. A missing model therefore still leaves a cache
    // entry with its Path and Model 0, and the next bind call takes that entry instead of
    // reporting the file again.
    ModelTextureCache.push_back(TMdlTexData{});
    ModelTextureCount = static_cast<int32_t>(ModelTextureCache.size()) - 1;
    int32_t slot = ModelTextureCount;
    ModelTextureCache[slot].Path = path;
    if (!FileIsReadable(path)) {
        AddMissingFile("не найден файл модели "_cp + path);
        return;
    }
    ModelTextureCache[slot].Model = LoadModelFile(path);
    // Each readable "_shad0" to "_shad9" overwrites the one before, so the highest-numbered one is
    // kept. Each one found also reorders WorldObjects.
    for (int n = 0; n <= 9; ++n) {
        std::string shadowPath = InsertBeforeExtension(path, "_shad" + std::to_string(n));
        if (!FileIsReadable(shadowPath)) continue;
        ModelTextureCache[slot].ShadowModel = LoadModelFile(shadowPath);
        ModelTextureCache[slot].ShadowNumber = static_cast<uint8_t>(n);
        MoveShadowedObjectsLast();
    }
    std::string lodPath = InsertBeforeExtension(path, "_lod3");
    if (FileIsReadable(lodPath)) ModelTextureCache[slot].LodModel = LoadModelFile(lodPath);
}

// Loads a texture, in winter its "_snow" variant when there is one.
uint16_t LoadTextureFile(const std::string& path) {
    std::string file = path;
    // The snow variant is tried only when Winter is 1, and falls back to the plain file when it is
    // not readable.
    if (Winter == 1 && path.size() > 3) {
        std::string snowPath = InsertBeforeExtension(path, "_snow");
        if (FileIsReadable(snowPath)) file = snowPath;
    }
    int32_t id = LoadTextureAuto(file, 0, -1);
    if (id == 0) AddMissingFile(BrokenFileMessage(file));
    return static_cast<uint16_t>(id);
}

void LoadTextureEntry(const TObjRef& entry) {
    qb::TextureMipMapping(entry.Mipmap);
    // Texture entries are matched by path and Mipmap together, so one file loaded with and without
    // mipmapping takes two cache entries.
    ModelTextureCache.push_back(TMdlTexData{});
    ModelTextureCount = static_cast<int32_t>(ModelTextureCache.size()) - 1;
    int32_t slot = ModelTextureCount;
    ModelTextureCache[slot].Path = entry.TexturePath;
    ModelTextureCache[slot].Mipmap = entry.Mipmap;
    if (!FileIsReadable(entry.TexturePath)) {
        AddMissingFile("не найден файл текстуры "_cp + entry.TexturePath);
        return;
    }
    ModelTextureCache[slot].Texture = LoadTextureFile(entry.TexturePath);
    if (entry.NightTexturePath.empty()) return;
    if (FileIsReadable(entry.NightTexturePath)) {
        ModelTextureCache[slot].NightTexture = LoadTextureFile(entry.NightTexturePath);
    } else {
        AddMissingFile("не найден файл ночной текстуры "_cp + entry.NightTexturePath);
    }
}

}  // namespace

int32_t AddWorldObject(const std::string& name, double x, double y, double z, double angleX, double angleZ) {
    WorldObject object;
    // The name is cut before it is classified and stored, so the class, the stored name and the
    // list names (also cut to 20) all compare at the same width.
    object.Name = name.substr(0, NameWidth);
    object.Class = ClassifyObjectName(object.Name);
    object.X = x;
    object.Y = y;
    object.Z = z;
    object.AngleX = angleX;
    object.AngleZ = angleZ;
    WorldObjects.push_back(std::move(object));
    WorldObjectCount = static_cast<int32_t>(WorldObjects.size()) - 1;
    ++WorldObjectPlaceChanges;
    return WorldObjectCount;
}

bool ParseRouteMapLines(const std::vector<std::string>& lines, const std::string& fileName) {
    std::size_t lineCount = lines.size();
    while (lineCount > 0 && lines[lineCount - 1].empty()) --lineCount;
    // Two lines per object: name, position and angles; then the label.
    for (std::size_t i = 0; i < lineCount; i += 2) {
        int32_t position = 1;
        std::string name = ReadField2(lines[i], ',', ';', position);
        double values[6];
        for (double& value : values) {
            // All six fields are strict, and the 1e7 limit also applies to the angles. The line
            // number in the message is the 1-based number of the object's name line.
            if (!ReadDecimalField(ReadField2(lines[i], ',', ';', position), value, MaxRouteCoordinate)) {
                AddMissingFile(BrokenFileMessage(fileName) + ", строка "_cp + std::to_string(i + 1));
                return false;
            }
        }
        // AddWorldObject has no AngleY parameter, so value 4 is stored afterwards. Values 3 and 5
        // are AngleX and AngleZ.
        int32_t slot = AddWorldObject(name, values[0], values[1], values[2], values[3], values[5]);
        WorldObjects[slot].AngleY = values[4];
        // When the count of lines is odd, the last object has no label line and keeps an empty
        // label.
        if (i + 1 < lineCount) WorldObjects[slot].Label = lines[i + 1].substr(0, LabelWidth);
    }
    return true;
}

void LoadRouteObjects(const std::string& folder) {
    std::string mapFile = folder + "\\route1.map";
    std::vector<std::string> lines;
    if (ReadTextLines(mapFile, lines)) {
        // The result is ignored: objects read before a broken line stay, and loading goes on to
        // the object list.
        ParseRouteMapLines(lines, mapFile);
    } else {
        AddMissingFile("Не найден файл "_cp + mapFile);
    }
    LoadObjectRefs(folder, "objects.ref");
    ArrangeRouteObjects();
}

void ArrangeRouteObjects() {
    // Signal objects go last so that the world pass draws them after the
    // scenery they stand in.
    MoveObjectsLast([](const WorldObject& object) { return BeginsWith(object.Name, "sig"); });
    FlagTrackNearObjects();
}

void ParseObjectRefLines(const std::vector<std::string>& lines, const std::string& folder) {
    // Both values are section state that starts at 0. Each entry takes what the latest bracket
    // line above it set, and bracket lines that are not recognised change nothing.
    uint8_t smooth = 0;
    uint8_t mipmap = 0;
    for (const std::string& line : lines) {
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            if (line == "[smooth]") {
                smooth = 1;
            } else if (line == "[not_smooth]") {
                smooth = 0;
            } else if (line == "[mipmap]") {
                // "[mipmap]" turns mipmapping on only when the MipMapping setting is 1. Otherwise
                // the entries below it keep the previous value.
                if (GetSetting("MipMapping").ValueInt == 1) mipmap = 1;
            } else if (line == "[not_mipmap]") {
                mipmap = 0;
            }
            continue;
        }
        int32_t position = 1;
        TObjRef entry;
        // The fields are tab-separated: name, model file, texture file and an optional night
        // texture. The model and texture are joined with the folder even when empty.
        entry.Name = ReadField(line, '\t', position).substr(0, NameWidth);
        entry.ModelPath = JoinPath(folder, ReadField(line, '\t', position));
        entry.TexturePath = JoinPath(folder, ReadField(line, '\t', position));
        std::string night = ReadField(line, '\t', position);
        if (!night.empty()) entry.NightTexturePath = JoinPath(folder, night);
        entry.Mipmap = mipmap;
        entry.Smooth = smooth;
        AddObjectRef(std::move(entry));
    }
}

void AddObjectRef(TObjRef entry) {
    entry.Name = entry.Name.substr(0, NameWidth);
    // Every earlier entry with the same name reports once. A name listed three times is reported
    // once for the second entry and twice for the third. The message is cut to 52 characters after
    // joining, so a long name is clipped.
    for (int32_t i = 1; i <= ObjRefCount; ++i) {
        if (ObjRefs[i].Name == entry.Name) {
            AddMissingFile((" В REF-файлах повторяется запись "_cp + entry.Name).substr(0, DuplicateMessageWidth));
        }
    }
    ObjRefs.push_back(std::move(entry));
    ObjRefCount = static_cast<int32_t>(ObjRefs.size()) - 1;
}

void LoadObjectRefs(const std::string& folder, const std::string& fileName) {
    std::string path = JoinPath(folder, fileName);
    std::vector<std::string> lines;
    if (!ReadTextLines(path, lines)) {
        AddMissingFile("Не найден файл "_cp + path);
        return;
    }
    ParseObjectRefLines(lines, folder);
}

void LoadTrafficObjectRefs() {
    for (const std::string& name : ListFiles("data\\traffic")) {
        if (name.size() < 4 || !Cp1251EqualNoCase(name.substr(name.size() - 4), ".ref")) continue;
        // The folder already ends in a backslash, so JoinPath does not add a second one.
        LoadObjectRefs("data\\traffic\\", name);
    }
}

void BindObjectResources(WorldObject& object, int32_t kind) {
    int32_t found = 0;
    if (!object.Name.empty()) {
        // The search runs from the end, so when names repeat the last-listed entry is bound.
        for (int32_t i = ObjRefCount; i >= 1 && found == 0; --i) {
            if (ObjRefs[i].Name == object.Name) found = i;
        }
    }
    if (found == 0) {
        // Setting both flags marks the object as given up, so it is not looked up again. "time_el"
        // is left out of the report.
        if (!object.Name.empty() && object.Name != "time_el") {
            AddMissingFile("Не найдена запись в Ref-файле "_cp + object.Name.substr(0, MissingEntryNameWidth));
        }
        object.ModelBound = 1;
        object.TextureBound = 1;
        return;
    }
    const TObjRef entry = ObjRefs[found];
    object.Smooth = entry.Smooth;
    if (kind == BindModel) {
        // Model entries are matched on path alone, and the newest entry is used first.
        for (int32_t i = ModelTextureCount; i >= 1; --i) {
            const TMdlTexData& cached = ModelTextureCache[i];
            if (cached.Path != entry.ModelPath) continue;
            object.Model = cached.Model;
            object.LodModel = cached.LodModel;
            object.ShadowModel = cached.ShadowModel;
            object.ShadowNumber = cached.ShadowNumber;
            object.ModelBound = 1;
            return;
        }
        // Loading may reorder WorldObjects, so the object is bound on the
        // next call, from the cache.
        LoadModelEntry(entry.ModelPath);
    } else if (kind == BindTextures) {
        for (int32_t i = ModelTextureCount; i >= 1; --i) {
            const TMdlTexData& cached = ModelTextureCache[i];
            if (cached.Path != entry.TexturePath || cached.Mipmap != entry.Mipmap) continue;
            object.Texture = cached.Texture;
            object.NightTexture = cached.NightTexture;
            object.TextureBound = 1;
            return;
        }
        // As with models, a miss only loads the file; TextureBound stays 0, so the next call binds
        // from the cache.
        LoadTextureEntry(entry);
    }
}

void MoveShadowedObjectsLast() {
    MoveObjectsLast([](const WorldObject& object) { return object.ShadowModel > 0; });
}

void PlaceObjectAhead(const std::string& name, double distance, double lateral, double height) {
    double x, y, z;
    LocomotiveTrackPoint(x, y, z);
    int32_t element = CurrentTrackElement;
    double pitch = 0.0, heading = 0.0;
    int32_t track = DrivenTrack();
    MoveAlongTrack(x, y, z, track, element, pitch, heading, distance);
    MoveAlongTrack(x, y, z, track, element, pitch, heading, 0.0);
    // The record is the track point itself; the lateral offset is only applied to the added
    // object.
    PlacedObjectElement = element;
    PlacedObjectX = x;
    PlacedObjectY = y;
    // For example, heading 0 gives angleZ 90, which puts the object lateral metres toward −Y.
    // Heading 90 gives angleZ 0, which puts it toward +X.
    double angleZ = 90.0 - heading;
    AddWorldObject(name, x + std::cos(angleZ * RadiansPerDegree) * lateral,
                   y - std::sin(angleZ * RadiansPerDegree) * lateral, z + height, 0.0, angleZ);
}

void PlaceObjectAtElement(const std::string& name, int32_t element, double lateral) {
    int32_t track = DrivenTrack();
    // The element is clamped to the track array's own size, not to TrackElementCount. Element 0
    // becomes 1, and 5000 on a 1200-element array becomes 1200. An empty track adds nothing.
    int32_t count = static_cast<int32_t>(TrackArrays[track].size()) - 1;
    if (count < 1) return;
    element = std::clamp(element, 1, count);
    const TrackElement& start = TrackArrays[track][element];
    double x = start.X1, y = start.Y1, z = start.Z1;
    double pitch = 0.0, heading = 0.0;
    MoveAlongTrack(x, y, z, track, element, pitch, heading, 1.0);
    PlacedObjectElement = element;
    PlacedObjectX = x;
    PlacedObjectY = y;
    double angleZ = 90.0 - heading;
    AddWorldObject(name, x + std::cos(angleZ * RadiansPerDegree) * lateral,
                   y - std::sin(angleZ * RadiansPerDegree) * lateral, z, 0.0, angleZ);
}

void ResetRouteObjects() {
    // Each array goes back to its single empty slot 0, so 1-based indexing and the size-minus-one
    // counts hold again.
    WorldObjects.assign(1, WorldObject());
    WorldObjectCount = 0;
    ++WorldObjectPlaceChanges;
    ObjRefs.assign(1, TObjRef());
    ObjRefCount = 0;
    ModelTextureCache.assign(1, TMdlTexData());
    ModelTextureCount = 0;
    PlacedObjectElement = 0;
    PlacedObjectX = 0.0;
    PlacedObjectY = 0.0;
}
