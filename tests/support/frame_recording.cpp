#include "tests/support/frame_recording.h"

#include <GL/gl.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <limits>
#include <map>
#include <sstream>

#include "platform/paths.h"
#include "state/dispatch.h"
#include "state/quenbrix_header.h"
#include "state/settings.h"

namespace {

// The library's own procedures, behind the stand-ins.
decltype(qb::LoadModel) EngineLoadModel = nullptr;
decltype(qb::DrawModel) EngineDrawModel = nullptr;
decltype(qb::DrawText2D) EngineDrawText2D = nullptr;
decltype(qb::StartRenderToTexture) EngineStartRenderToTexture = nullptr;
decltype(qb::EndRenderToTexture) EngineEndRenderToTexture = nullptr;

std::map<int32_t, std::string> ModelFiles;
bool Recording = false;
bool InCab = false;
bool IntoTexture = false;
FrameRecord Record;

// The vehicle's own roles, and the copy the frames are drawn with meanwhile.
const VehicleRoles* VehicleOwn = nullptr;
VehicleRoles Substitute;
int32_t SubstituteType = 0;

// Needs a current GL context; GL writes the 16 values of the modelview matrix into the array.
GlMatrix CurrentModelView() {
    GlMatrix m{};
    glGetDoublev(GL_MODELVIEW_MATRIX, m.data());
    return m;
}

// The cab's drawing, noted: the camera as it finds it, then every model.
void NoteCabPass(VehicleRole VehicleRoles::*role) {
    // The camera is taken only at the first cab pass of a record, whichever of the cab or its
    // occluders comes first, so later passes in the same record do not replace it.
    if (!Record.CabDrawn) Record.Camera = CurrentModelView();
    Record.CabDrawn = true;
    // InCab is set only while the vehicle's own role runs, so only the models that role draws are
    // noted.
    InCab = true;
    if (VehicleOwn && VehicleOwn->*role) (VehicleOwn->*role)();
    InCab = false;
}
void NotedDrawCab() { NoteCabPass(&VehicleRoles::DrawCab); }
void NotedDrawCabOccluders() { NoteCabPass(&VehicleRoles::DrawCabOccluders); }

void UseSubstitute(bool noted) {
    SubstituteType = LocomotiveType;
    VehicleOwn = FindVehicleUnit(SubstituteType);
    // The copy keeps every other role of the vehicle; with no vehicle found for the type it starts
    // empty.
    Substitute = VehicleOwn ? *VehicleOwn : VehicleRoles{};
    // When not noted, both cab roles are null, which is how HideCab leaves the cab out.
    Substitute.DrawCab = noted ? NotedDrawCab : nullptr;
    Substitute.DrawCabOccluders = noted ? NotedDrawCabOccluders : nullptr;
    SetVehicleUnitForTests(SubstituteType, &Substitute);
}

void RestoreVehicle() {
    if (!VehicleOwn) return;
    SetVehicleUnitForTests(SubstituteType, nullptr);
    VehicleOwn = nullptr;
}

int32_t RecordedLoadModel(const char* file, int32_t reserved1, int32_t reserved2) {
    const int32_t id = EngineLoadModel(file, reserved1, reserved2);
    // Failed loads (ids of 0 or less) and null names are not mapped; an id that is loaded again
    // takes the newer name.
    if (id > 0 && file) ModelFiles[id] = file;
    return id;
}

void RecordedDrawModel(int32_t model, int32_t frame, int32_t smooth) {
    // The matrix is taken before the engine draws; a model loaded before RecordBesideEngine has no
    // entry here and is noted with an empty file.
    if (Recording && InCab) {
        auto file = ModelFiles.find(model);
        Record.CabModels.push_back({file == ModelFiles.end() ? std::string() : file->second, CurrentModelView()});
    }
    EngineDrawModel(model, frame, smooth);
}

void RecordedDrawText2D(int32_t font, float x, float y, const char* text, uint32_t colour, int32_t alpha,
                        float scale) {
    // Texts drawn into a texture, null texts and fully transparent texts (alpha 0 or less) are not
    // noted; the box is measured by the engine with the same font and scale.
    if (Recording && !IntoTexture && text && alpha > 0)
        Record.Texts.push_back({text, x, y, static_cast<double>(qb::GetTextWidth(font, text, scale)),
                                static_cast<double>(qb::GetTextHeight(font, text, scale))});
    EngineDrawText2D(font, x, y, text, colour, alpha, scale);
}

void RecordedStartRenderToTexture(int32_t texture) {
    // The flag is set before the texture pass starts and cleared in RecordedEndRenderToTexture
    // only after it ends, so every text drawn in between is left out.
    IntoTexture = true;
    EngineStartRenderToTexture(texture);
}

void RecordedEndRenderToTexture() {
    EngineEndRenderToTexture();
    IntoTexture = false;
}

}  // namespace

// Must run after the engine's procedures are bound, because the saved originals are whatever the
// table holds at this moment.
void RecordBesideEngine() {
    ModelFiles.clear();
    Recording = InCab = IntoTexture = false;
    EngineLoadModel = qb::LoadModel;
    EngineDrawModel = qb::DrawModel;
    EngineDrawText2D = qb::DrawText2D;
    EngineStartRenderToTexture = qb::StartRenderToTexture;
    EngineEndRenderToTexture = qb::EndRenderToTexture;
    qb::LoadModel = RecordedLoadModel;
    qb::DrawModel = RecordedDrawModel;
    qb::DrawText2D = RecordedDrawText2D;
    qb::StartRenderToTexture = RecordedStartRenderToTexture;
    qb::EndRenderToTexture = RecordedEndRenderToTexture;
}

void StartFrameRecord() {
    // Starting again drops any record not yet taken.
    Record = FrameRecord();
    Recording = true;
    UseSubstitute(true);
}

FrameRecord TakeFrameRecord() {
    Recording = false;
    RestoreVehicle();
    return std::move(Record);
}

void HideCab() { UseSubstitute(false); }

void ShowCab() { RestoreVehicle(); }

std::vector<Point3> ModelCorners(const std::string& file) {
    // Keyed by the exact name. The entry is made before the file is opened, so an unreadable file,
    // or one with no vertex lines, is kept as empty and not read again.
    static std::map<std::string, std::vector<Point3>> read;
    auto known = read.find(file);
    if (known != read.end()) return known->second;
    std::vector<Point3>& corners = read[file];
    std::FILE* stream = OpenFile(file, "rb");
    if (!stream) return corners;
    constexpr double Far = std::numeric_limits<double>::max();
    Point3 low{Far, Far, Far}, high{-Far, -Far, -Far};
    bool any = false;
    char line[512];
    while (std::fgets(line, sizeof line, stream)) {
        // Only lines starting "v " are vertices; a line whose first three numbers do not parse is
        // skipped.
        if (line[0] != 'v' || line[1] != ' ') continue;
        std::istringstream words(line + 2);
        Point3 p;
        if (!(words >> p.X >> p.Y >> p.Z)) continue;
        low = {std::min(low.X, p.X), std::min(low.Y, p.Y), std::min(low.Z, p.Z)};
        high = {std::max(high.X, p.X), std::max(high.Y, p.Y), std::max(high.Z, p.Z)};
        any = true;
    }
    std::fclose(stream);
    if (!any) return corners;
    // Bit 0 of k picks high or low X, bit 1 picks Y and bit 2 picks Z: k = 5 gives (high X, low Y,
    // high Z).
    for (int k = 0; k < 8; ++k)
        corners.push_back({k & 1 ? high.X : low.X, k & 2 ? high.Y : low.Y, k & 4 ? high.Z : low.Z});
    return corners;
}

std::string ModelFileName(const std::string& file) {
    const std::size_t slash = file.find_last_of("\\/");
    std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    // The cast to unsigned char keeps bytes above 127 valid input for tolower.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}
