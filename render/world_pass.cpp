#include "render/world_pass.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "dynamics/car_placement.h"
#include "platform/random.h"
#include "platform/rounding.h"
#include "render/cameras.h"
#include "render/object_grid.h"
#include "render/object_lights.h"
#include "render/object_rules.h"
#include "render/signal_drawing.h"
#include "render/trackside_events.h"
#include "route/route_objects.h"
#include "route/signals.h"
#include "route/track.h"
#include "route/traffic.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/registries.h"
#include "state/settings.h"
#include "state/variables.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double DegreesToRadians = Pi / 180.0;
constexpr uint32_t AllBits = 0xFFFFFFFFu;

// Objects this much beyond the view distance are bound at once; farther ones
// have their textures preloaded a few a frame.
constexpr double BindMargin = 300.0;
constexpr double LandmarkRange = 2000.0;
// Whistle zones, level of detail and shadows all switch at this distance.
constexpr double NearRange = 300.0;
// At this speed and above the world is never shifted: the frame that shifts
// draws no scenery.
constexpr double NoShiftSpeed = 200.0;
constexpr double ShadowEyeClearance = 2.5;  // m the eye must be above an object
constexpr double ShadowFogLimit = 500.0;    // m of visibility a shadow needs
// The sun's shadow turns 15 degrees an hour.
constexpr double ShadowTurnPerSecond = 0.00417;

constexpr int32_t VkShift = 0x10;
constexpr int32_t VkControl = 0x11;

bool NightLook(const WorldObject& object) { return NightFlag == 1 && object.NightTexture != 0; }

int32_t DayOrNightTexture(const WorldObject& object) {
    return NightLook(object) ? object.NightTexture : object.Texture;
}

void Bind(int32_t index, int32_t kind) { BindObjectResources(WorldObjects[static_cast<std::size_t>(index)], kind); }

// What a pass keeps between its objects.
struct PassState {
    int32_t Count = 0;
    int16_t View = 0;
    int LampIndex = 1;  // the lamp ring starts anew every pass
    // The last far object the preloading looked at; its share of the list
    // becomes LoadingPercent, which is only read once the pass is over or
    // by the generator's draws, so it is worked out then.
    int32_t PreloadedUpTo = 0;
    bool PlacementsPending = false;
};

void SetLoadingPercent(int32_t i, int32_t count) {
    LoadingPercent = static_cast<int16_t>(RoundInt(i * 100.0 / count));
}

// A far object's textures have their turn: they are bound, and the next
// far objects wait for the next pass, unless chance lets them follow, more
// readily early in the object list. Then its model, as for any far object.
void PreloadFarTextures(int32_t i, PassState& pass) {
    Bind(i, BindTextures);
    PreloadBusy = 1;
    pass.PreloadedUpTo = i;
    SetLoadingPercent(i, pass.Count);
    if (Random(LoadingPercent) < 7) PreloadBusy = 0;
    bool awayFromEnds = CurrentTrackElement > 500 || CurrentTrackElement < TrackElementCount - 500;
    if (PreloadBusy == 1 && awayFromEnds && Random(LoadingPercent) < 15) PreloadBusy = 0;
    if (!WorldObjects[static_cast<std::size_t>(i)].ModelBound) Bind(i, BindModel);
}

// A far object: its model bound at once, its textures when the preloading
// comes to it. Clearing a flag that is already clear changes nothing, so the
// generator is only asked when textures were bound.
void VisitFarObject(int32_t i, PassState& pass) {
    const WorldObject& object = WorldObjects[static_cast<std::size_t>(i)];
    if (object.Name.empty() || WeakComputer != 0) return;
    if (PreloadBusy == 0) {
        if (!object.TextureBound) {
            PreloadFarTextures(i, pass);
            return;
        }
        pass.PreloadedUpTo = i;
    }
    if (!object.ModelBound) Bind(i, BindModel);
}

// Binding of one object: near ones at once, far ones as above.
void BindNearOrFar(int32_t i, double d, PassState& pass) {
    const WorldObject& object = WorldObjects[static_cast<std::size_t>(i)];
    if (object.Name.empty()) return;
    if (d < pass.View + BindMargin) {
        if (!object.TextureBound) Bind(i, BindTextures);
        if (!WorldObjects[static_cast<std::size_t>(i)].ModelBound) Bind(i, BindModel);
        return;
    }
    VisitFarObject(i, pass);
}

void PlaceAndTurn(const WorldObject& object) {
    qb::RotateZ(static_cast<float>(object.AngleZ));
    qb::RotateX(static_cast<float>(object.AngleX));
    qb::RotateY(static_cast<float>(object.AngleY));
}

void DrawLandmark(const WorldObject& object) {
    qb::BeginObj3D();
    if (!NightLook(object)) SetObjectLights(object.X, object.Y, object.Z, SunVariant::Orbit);
    qb::Position3D(static_cast<float>(object.X), static_cast<float>(object.Y), static_cast<float>(object.Z));
    PlaceAndTurn(object);
    qb::Color3D(AllBits, 254, 0, 0.0f);
    qb::SetTexture(DayOrNightTexture(object));
    qb::DrawModel(object.Model, 1, object.Smooth);
    qb::EndObj3D();
}

void DrawShadow(const WorldObject& object, double d) {
    if (object.ShadowModel == 0 || NightFlag != 0 || ShadowsEnabled != 1) return;
    if (!(CameraLookAt.EyeZ - ShadowEyeClearance > object.Z) || !(d < NearRange) ||
        !(FogTargetDistance > ShadowFogLimit))
        return;
    qb::BeginObj3D();
    qb::GlAlphaTest(0, 0.5f);
    qb::Position3D(static_cast<float>(object.X), static_cast<float>(object.Y), static_cast<float>(object.Z + 0.01));
    qb::Color3D(0x000000, 96, 0, 0.0f);
    if (object.ShadowNumber == 0) {
        // A shadow that turns round the object with the sun.
        qb::RotateY(-1.0f);
        qb::RotateZ(static_cast<float>(ShadowTurnPerSecond * GameClockSeconds + 180.0));
    } else {
        // A shadow cast n metres away from the sun.
        double n = object.ShadowNumber;
        double a = (ShadowTurnPerSecond * GameClockSeconds + 90.0) * DegreesToRadians;
        qb::Position3D(static_cast<float>(n * std::cos(a)), static_cast<float>(-n * std::sin(a)), 0.0f);
        PlaceAndTurn(object);
    }
    qb::SetTexture(object.Texture);
    qb::DrawModel(object.ShadowModel, 0, 1);
    qb::GlAlphaTest(1, 0.5f);
    qb::EndObj3D();
}

// Object i, nearer than the view distance v, by the steps of the near rule.
// The trackside events may add objects, so the object is read anew after
// them.
void DrawNearObject(int32_t i, double d, PassState& pass) {
    const WorldObject* object = &WorldObjects[static_cast<std::size_t>(i)];
    qb::BeginObj3D();
    if (d < NearRange && object->Class.WhistleZone) WhistleZone = 1;
    bool nightLook = NightLook(*object);
    if (!nightLook) {
        SunVariant sun = object->Class.TriangleSun ? SunVariant::Triangle : SunVariant::Orbit;
        SetSunAndHeadlight(object->X, object->Y, object->Z, sun);
    }
    if (NightFlag == 1 && object->Class.StreetLamp && pass.View != MirrorViewDistance) {
        int32_t range = object->Label.empty() ? 100 : LabelNumber(object->Label);
        LampList[static_cast<std::size_t>(pass.LampIndex)] = {
            static_cast<float>(object->X), static_cast<float>(object->Y), static_cast<float>(object->Z + 11.0),
            static_cast<int16_t>(std::clamp<int32_t>(range, std::numeric_limits<int16_t>::min(),
                                                     std::numeric_limits<int16_t>::max()))};
        pass.LampIndex = pass.LampIndex % LampCount + 1;
    }
    if (!nightLook && NightFlag == 1) SetNightLamps();
    qb::Position3D(static_cast<float>(object->X), static_cast<float>(object->Y), static_cast<float>(object->Z));
    HandleTracksideEvents(WorldObjects[static_cast<std::size_t>(i)], pass.PlacementsPending);
    object = &WorldObjects[static_cast<std::size_t>(i)];
    PlaceAndTurn(*object);
    qb::SetTexture(DayOrNightTexture(*object));
    DrawObjectModel(*object, d);
    if (object->Class.Decor != Decoration::None) DrawObjectDecorations(*object);
    qb::DeactiveLight(-1);
    if (object->Class.Clock) DrawObjectClock(*object);
    if (HasObjectLamps(object->Class)) {
        qb::BeginObj3D();
        DrawObjectLamps(*object, d);
        qb::EndObj3D();
    }
    qb::EndObj3D();
    DrawShadow(*object, d);
}

// Cells of about a fifth of the reach each grid is asked for: few cells to
// look at, and few objects in the cells at the edge to spare.
constexpr double ObjectCellSide = 250.0;    // m, for v + 300 (1100 m, the mirror's 601 m)
constexpr double LandmarkCellSide = 500.0;  // m, for 2000 m

// Slots are never negative: counting them unsigned spares the divisions and
// remainders below their corrections for a sign.
constexpr uint32_t SlotsAWord = 64;
// Every hundredth object the pass looks whether Ctrl+Shift hurries the
// preloading on.
constexpr uint32_t KeyLookEvery = 100;

// How far the eye may move before the places near it are gathered anew: a
// few seconds of a fast train, and a tenth more places to look at a pass.
constexpr double NearbyMargin = 100.0;  // m

struct NearbyPlace {
    double X = 0.0, Y = 0.0;
    int32_t Slot = 0;
    bool Landmark = false;
};

// The objects by place, kept from pass to pass until objects move, change
// their order or come and go; with a bit a slot for what a far object still
// needs, so that the pass passes over the far objects that need nothing a
// word of 64 at a time.
struct PlaceIndex {
    uint64_t Changes = 0;
    int32_t Count = -1;
    const WorldObject* Objects = nullptr;
    ObjectGrid All;
    ObjectGrid Landmarks;
    // Slots this pass visits for binding or drawing, with their distances
    // from the eye, worked out from the places kept here. They hold for the
    // eye and the view distance they were worked out for (AskedFor) as long
    // as the index itself holds; building the index anew clears AskedFor.
    std::vector<uint64_t> Asked;
    std::vector<double> Distance;
    bool AskedFor = false;
    double AskedEyeX = 0.0, AskedEyeY = 0.0;
    int16_t AskedView = 0;
    // Every place that may come within reach of an eye no farther than
    // NearbyMargin from (NearbyX, NearbyY): what the grids give for the
    // reaches with the margin added (a landmark may come twice). It holds
    // while the eye stays within the margin, for the view distance it was
    // gathered for, as long as the index itself holds; building the index
    // anew clears NearbyFor.
    std::vector<NearbyPlace> Nearby;
    bool NearbyFor = false;
    double NearbyX = 0.0, NearbyY = 0.0;
    int16_t NearbyView = 0;
    // The "big_" landmarks, drawn farther than the view.
    std::vector<uint64_t> Landmark;
    // Named slots with something left to bind. Nothing unbinds an object,
    // so a slot once bound stays so.
    std::vector<uint64_t> Unbound;
    // For each slot, the last slot up to it with a name (0 for none).
    std::vector<int32_t> LastNamed;
};

PlaceIndex Index;

bool Has(const std::vector<uint64_t>& bits, int32_t slot) {
    const uint32_t at = static_cast<uint32_t>(slot);
    return (bits[at / SlotsAWord] >> (at % SlotsAWord)) & 1u;
}

void Put(std::vector<uint64_t>& bits, int32_t slot, bool on) {
    const uint32_t at = static_cast<uint32_t>(slot);
    uint64_t& word = bits[at / SlotsAWord];
    const uint64_t bit = uint64_t{1} << (at % SlotsAWord);
    word = on ? word | bit : word & ~bit;
}

bool NeedsBinding(const WorldObject& object) {
    return !object.Name.empty() && !(object.TextureBound && object.ModelBound);
}

void BuildPlaceIndex(int32_t count) {
    std::vector<ObjectPlace> all, landmarks;
    all.reserve(static_cast<std::size_t>(count));
    const std::size_t words = static_cast<uint32_t>(count) / SlotsAWord + 1;
    Index.Asked.assign(words, 0);
    Index.Distance.assign(static_cast<std::size_t>(count) + 1, 0.0);
    Index.Landmark.assign(words, 0);
    Index.Unbound.assign(words, 0);
    Index.LastNamed.assign(static_cast<std::size_t>(count) + 1, 0);
    for (int32_t i = 1; i <= count; ++i) {
        WorldObject& object = WorldObjects[static_cast<std::size_t>(i)];
        if (!object.Class.Known) object.Class = ClassifyObjectName(object.Name);
        all.push_back({i, object.X, object.Y});
        if (object.Class.BigLandmark) landmarks.push_back({i, object.X, object.Y});
        Put(Index.Landmark, i, object.Class.BigLandmark);
        Put(Index.Unbound, i, NeedsBinding(object));
        const std::size_t slot = static_cast<std::size_t>(i);
        Index.LastNamed[slot] = object.Name.empty() ? Index.LastNamed[slot - 1] : i;
    }
    BuildObjectGrid(Index.All, all, ObjectCellSide);
    BuildObjectGrid(Index.Landmarks, landmarks, LandmarkCellSide);
    Index.Changes = WorldObjectPlaceChanges;
    Index.Count = count;
    Index.Objects = WorldObjects.data();
    Index.AskedFor = false;
    Index.NearbyFor = false;
}

// The horizontal distance between the eye and a place. A plain root:
// hypot's care for overflow costs several times as much at these magnitudes.
double DistanceFromEye(double x, double y, double eyeX, double eyeY) {
    const double dx = x - eyeX, dy = y - eyeY;
    return std::sqrt(dx * dx + dy * dy);
}

// Gathers the places that may come within reach while the eye stays within
// the margin of where it is now. The grids look with a metre to spare, which
// covers any rounding of the distances.
void GatherNearbyPlaces(int16_t v, double eyeX, double eyeY) {
    Index.Nearby.clear();
    auto gather = [&](const ObjectPlace& place) {
        Index.Nearby.push_back({place.X, place.Y, place.Slot, Has(Index.Landmark, place.Slot)});
    };
    ForObjectsWithin(Index.All, eyeX, eyeY, v + BindMargin + NearbyMargin, gather);
    ForObjectsWithin(Index.Landmarks, eyeX, eyeY, LandmarkRange + NearbyMargin, gather);
    Index.NearbyFor = true;
    Index.NearbyView = v;
    Index.NearbyX = eyeX;
    Index.NearbyY = eyeY;
}

// Asks for the objects near enough to matter in this pass: within binding
// reach, or landmarks within their range. Every other object is far. While
// the eye stands where the last pass asked from, with the same view and the
// objects where they were, the last answer holds.
void AskForNearObjects(int32_t count, int16_t v, double eyeX, double eyeY) {
    if (Index.Changes != WorldObjectPlaceChanges || Index.Count != count || Index.Objects != WorldObjects.data())
        BuildPlaceIndex(count);
    // A NaN eye never equals itself and is asked for anew.
    if (Index.AskedFor && Index.AskedView == v && Index.AskedEyeX == eyeX && Index.AskedEyeY == eyeY) return;
    Index.AskedFor = true;
    Index.AskedView = v;
    Index.AskedEyeX = eyeX;
    Index.AskedEyeY = eyeY;
    // Nor is an eye that is not finite within any margin.
    if (!Index.NearbyFor || Index.NearbyView != v ||
        !(DistanceFromEye(Index.NearbyX, Index.NearbyY, eyeX, eyeY) <= NearbyMargin))
        GatherNearbyPlaces(v, eyeX, eyeY);
    std::fill(Index.Asked.begin(), Index.Asked.end(), 0u);
    const double reach = v + BindMargin;
    for (const NearbyPlace& place : Index.Nearby) {
        const double d = DistanceFromEye(place.X, place.Y, eyeX, eyeY);
        if (!(d < reach) && !(d < LandmarkRange && place.Landmark)) continue;
        Put(Index.Asked, place.Slot, true);
        Index.Distance[static_cast<std::size_t>(place.Slot)] = d;
    }
}

// An object asked for that is neither drawn nor has anything to bind: one
// between the view and the binding reach, already bound.
bool NothingToDo(int32_t i, double d, double v) {
    return d >= v && d < v + BindMargin && !Has(Index.Unbound, i) && !(d < LandmarkRange && Has(Index.Landmark, i));
}

// The first slot from i on that needs a visit of its own (asked for, or with
// something to bind), or the limit when none before it does.
int32_t NextToVisit(int32_t i, int32_t limit) {
    const std::size_t lastWord = static_cast<uint32_t>(limit) / SlotsAWord;
    std::size_t w = static_cast<uint32_t>(i) / SlotsAWord;
    uint64_t bits = (Index.Asked[w] | Index.Unbound[w]) & (~uint64_t{0} << (static_cast<uint32_t>(i) % SlotsAWord));
    while (bits == 0) {
        if (++w > lastWord || w == Index.Asked.size()) return limit;
        bits = Index.Asked[w] | Index.Unbound[w];
    }
    return std::min(static_cast<int32_t>(w * SlotsAWord) + std::countr_zero(bits), limit);
}

void LookAtPreloadKeys(int32_t i) {
    if (static_cast<uint32_t>(i) % KeyLookEvery == 0 && qb::IsKeyPressed(VkControl) && qb::IsKeyPressed(VkShift))
        PreloadBusy = 0;
}

// Far objects from first to last with nothing to bind: all that their visits
// do is that the preloading passes over those with a name.
void PassOverBoundObjects(int32_t first, int32_t last, PassState& pass) {
    if (PreloadBusy != 0 || WeakComputer != 0) return;
    const int32_t named = Index.LastNamed[static_cast<std::size_t>(last)];
    if (named >= first) pass.PreloadedUpTo = named;
}

void VisitObject(int32_t i, double d, PassState& pass) {
    BindNearOrFar(i, d, pass);
    LookAtPreloadKeys(i);
    // Binding may have moved objects about: read it anew.
    const WorldObject& drawn = WorldObjects[static_cast<std::size_t>(i)];
    if (d < pass.View) {
        DrawNearObject(i, d, pass);
    } else if (d < LandmarkRange && drawn.Class.BigLandmark) {
        DrawLandmark(drawn);
    }
}

// Every object in array order, as the preloading needs: the objects the
// index asked for visited at the distance it found, the far ones with nothing
// to bind passed over in runs up to the next object that needs a visit or the
// next look at the keys. Should objects move or change their order during the
// pass (a model's shadow puts shadowed objects last), the index no longer
// holds and the rest of the pass works out every distance.
void DrawObjects(int16_t v) {
    PassState pass;
    const SunHold sun;
    // Objects the trackside events append are first seen in the next pass.
    pass.Count = std::min<int32_t>(WorldObjectCount, static_cast<int32_t>(WorldObjects.size()) - 1);
    pass.View = v;
    pass.PlacementsPending = TracksidePlacementsPending();
    BeginObjectRules();
    const float eyeX = CameraLookAt.EyeX, eyeY = CameraLookAt.EyeY;
    AskForNearObjects(pass.Count, v, eyeX, eyeY);
    const uint64_t changes = WorldObjectPlaceChanges;
    const double view = v;
    // Nothing unbinds an object, so only a slot that had something to bind
    // may have changed.
    auto noteBinding = [&](int32_t i) {
        if (Has(Index.Unbound, i) && WorldObjectPlaceChanges == changes)
            Put(Index.Unbound, i, NeedsBinding(WorldObjects[static_cast<std::size_t>(i)]));
    };
    int32_t i = 1;
    while (i <= pass.Count && WorldObjectPlaceChanges == changes) {
        const int32_t keyLook =
            static_cast<int32_t>((static_cast<uint32_t>(i) + KeyLookEvery - 1) / KeyLookEvery * KeyLookEvery);
        const int32_t next = NextToVisit(i, std::min(keyLook, pass.Count + 1));
        if (next > i) PassOverBoundObjects(i, std::min(next - 1, pass.Count), pass);
        i = next + 1;
        if (next > pass.Count) break;
        if (Has(Index.Asked, next)) {
            const double d = Index.Distance[static_cast<std::size_t>(next)];
            if (NothingToDo(next, d, view)) {
                LookAtPreloadKeys(next);
            } else {
                VisitObject(next, d, pass);
                noteBinding(next);
            }
        } else {
            if (Has(Index.Unbound, next)) {
                VisitFarObject(next, pass);
                noteBinding(next);
            } else {
                PassOverBoundObjects(next, next, pass);
            }
            LookAtPreloadKeys(next);
        }
    }
    for (; i <= pass.Count; ++i) {
        WorldObject& object = WorldObjects[static_cast<std::size_t>(i)];
        if (!object.Class.Known) object.Class = ClassifyObjectName(object.Name);
        VisitObject(i, DistanceFromEye(object.X, object.Y, eyeX, eyeY), pass);
    }
    if (pass.PreloadedUpTo > 0) SetLoadingPercent(pass.PreloadedUpTo, pass.Count);
}

// Moves every stored world position by (dx, dy); one of them is 0, and on
// that axis nothing changes.
void ShiftBy(double dx, double dy) {
    const float fx = static_cast<float>(dx), fy = static_cast<float>(dy);
    TrackArraySet& arrays = EditTrackArrays();
    for (std::size_t t = 1; t < arrays.size(); ++t) {
        for (std::size_t e = 1; e < arrays[t].size(); ++e) {
            TrackElement& element = arrays[t][e];
            element.X1 += fx;
            element.X2 += fx;
            element.Y1 += fy;
            element.Y2 += fy;
        }
    }
    auto move = [&](WorldObject& object) {
        object.X += dx;
        object.Y += dy;
    };
    for (std::size_t i = 1; i < WorldObjects.size(); ++i) move(WorldObjects[i]);
    ++WorldObjectPlaceChanges;
    for (std::size_t i = 1; i < Signals.size(); ++i) move(Signals[i]);
    // The locomotive is drawn where it stands on the track; the frame's
    // smoothing starts again from there.
    for (std::size_t k = 1; k < LocoSections.size(); ++k) {
        LocoSection& section = LocoSections[k];
        section.PosX += dx;
        section.PosY += dy;
        if (dx != 0.0) section.DrawX = section.PosX;
        if (dy != 0.0) section.DrawY = section.PosY;
    }
    for (OtherTrain* train : {&PartnerTrain, &TrafficTrain}) {
        for (Wagon& car : train->Cars) {
            move(car);
            car.DrawX += dx;
            car.DrawY += dy;
        }
    }
    for (Wagon& car : Wagons) {
        move(car);
        if (dx != 0.0) car.DrawX = car.X;
        if (dy != 0.0) car.DrawY = car.Y;
    }
    // The obstacle and the track kink are points only while set (not 0).
    if (ObstacleX != 0.0) ObstacleX += dx;
    if (ObstacleY != 0.0) ObstacleY += dy;
    if (TrackKinkX != 0.0) TrackKinkX += dx;
    if (TrackKinkY != 0.0) TrackKinkY += dy;
    for (LampPlace& lamp : LampList) {
        lamp.X += fx;
        lamp.Y += fy;
    }
    PlacedObjectX += dx;
    PlacedObjectY += dy;
    CameraLookAt.EyeX += fx;
    CameraLookAt.TargetX += fx;
    CameraLookAt.EyeY += fy;
    CameraLookAt.TargetY += fy;
    WorldShiftX -= dx;
    WorldShiftY -= dy;
}

}  // namespace

void DrawModelAt(int32_t model, int32_t texture, int32_t frame, float x, float y, float z, float angleX, float angleY,
                 float angleZ, float scale, int32_t alpha, uint32_t colour) {
    qb::BeginObj3D();
    qb::Position3D(x, y, z);
    qb::RotateX(angleX);
    qb::RotateY(angleY);
    qb::RotateZ(angleZ);
    if (scale != 1.0f) qb::Scale3D(scale);
    qb::SetTexture(texture);
    qb::Color3D(colour, alpha, 0, 0.0f);
    qb::DrawModel(model, frame, 1);
    qb::EndObj3D();
}

void ShiftWorldOrigin(float threshold) {
    int32_t track = DrivenTrack();
    if (!IsTrackElement(track, CurrentTrackElement)) return;
    const TrackElement& current = TrackArrays[track][static_cast<std::size_t>(CurrentTrackElement)];
    double x = current.X1;
    if (std::fabs(x) > threshold) ShiftBy(x < 0 ? threshold : -threshold, 0.0);
    double y = TrackArrays[track][static_cast<std::size_t>(CurrentTrackElement)].Y1;
    if (std::fabs(y) > threshold) ShiftBy(0.0, y < 0 ? threshold : -threshold);
}

void DrawWorld(int16_t viewDistance) {
    if (console::ShowTrackDebug == 1 && SectionCount >= 1) DrawTrackDebug(LocoSections[1].PosX, LocoSections[1].PosY);
    bool shifted = false;
    int32_t track = DrivenTrack();
    if (TrainSpeedAbsKmh < NoShiftSpeed && IsTrackElement(track, CurrentTrackElement)) {
        double threshold = 20.0 * TrainSpeedAbsKmh + 3000.0;
        const TrackElement& current = TrackArrays[track][static_cast<std::size_t>(CurrentTrackElement)];
        if (std::fabs(current.X1) > threshold || std::fabs(current.Y1) > threshold) {
            ShiftWorldOrigin(static_cast<float>(threshold));
            shifted = true;
        }
    }
    // In the frame that shifts, the scenery waits for the next one.
    if (!shifted) DrawObjects(viewDistance);
    DrawSignals();
    PreloadBusy = 0;
}

void ResetWorldDrawing() {
    PreloadBusy = 0;
    LoadingPercent = 0;
    WhistleZone = 0;
    ShadowsEnabled = 1;
    WorldShiftX = WorldShiftY = 0.0;
    ResetObjectLights();
    ResetObjectRules();
    Index = PlaceIndex{};
}
