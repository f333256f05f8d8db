#include "render/world_pass.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "dynamics/car_placement.h"
#include "platform/random.h"
#include "platform/rounding.h"
#include "render/cameras.h"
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

// Binding of one object: near ones at once; far ones have their models bound
// at once and their textures preloaded one a pass, plus a few more by chance,
// more readily early in the object list.
void BindNearOrFar(int32_t i, int32_t count, double d, int16_t v) {
    const WorldObject& object = WorldObjects[static_cast<std::size_t>(i)];
    if (object.Name.empty()) return;
    if (d < v + BindMargin) {
        if (!object.TextureBound) Bind(i, BindTextures);
        if (!WorldObjects[static_cast<std::size_t>(i)].ModelBound) Bind(i, BindModel);
        return;
    }
    if (WeakComputer != 0) return;
    if (PreloadBusy == 0) {
        if (!object.TextureBound) {
            Bind(i, BindTextures);
            PreloadBusy = 1;
        }
        LoadingPercent = static_cast<int16_t>(RoundInt(i * 100.0 / count));
        // Clearing a flag that is already clear changes nothing, so the
        // generator is only asked when there is something to clear.
        if (PreloadBusy == 1 && Random(LoadingPercent) < 7) PreloadBusy = 0;
        bool awayFromEnds = CurrentTrackElement > 500 || CurrentTrackElement < TrackElementCount - 500;
        if (PreloadBusy == 1 && awayFromEnds && Random(LoadingPercent) < 15) PreloadBusy = 0;
    }
    if (!WorldObjects[static_cast<std::size_t>(i)].ModelBound) Bind(i, BindModel);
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
void DrawNearObject(int32_t i, double d, int16_t v, int& lampIndex) {
    const WorldObject* object = &WorldObjects[static_cast<std::size_t>(i)];
    qb::BeginObj3D();
    if (d < NearRange && object->Class.WhistleZone) WhistleZone = 1;
    bool nightLook = NightLook(*object);
    if (!nightLook) {
        SunVariant sun = object->Class.TriangleSun ? SunVariant::Triangle : SunVariant::Orbit;
        SetSunAndHeadlight(object->X, object->Y, object->Z, sun);
    }
    if (NightFlag == 1 && object->Class.StreetLamp && v != MirrorViewDistance) {
        int32_t range = object->Label.empty() ? 100 : LabelNumber(object->Label);
        LampList[static_cast<std::size_t>(lampIndex)] = {
            static_cast<float>(object->X), static_cast<float>(object->Y), static_cast<float>(object->Z + 11.0),
            static_cast<int16_t>(std::clamp<int32_t>(range, std::numeric_limits<int16_t>::min(),
                                                     std::numeric_limits<int16_t>::max()))};
        lampIndex = lampIndex % LampCount + 1;
    }
    if (!nightLook) SetNightLamps();
    qb::Position3D(static_cast<float>(object->X), static_cast<float>(object->Y), static_cast<float>(object->Z));
    HandleTracksideEvents(WorldObjects[static_cast<std::size_t>(i)]);
    object = &WorldObjects[static_cast<std::size_t>(i)];
    PlaceAndTurn(*object);
    qb::SetTexture(DayOrNightTexture(*object));
    DrawObjectModel(*object, d);
    DrawObjectDecorations(*object);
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

void DrawObjects(int16_t v) {
    // Objects the trackside events append are first seen in the next pass.
    int32_t count = std::min<int32_t>(WorldObjectCount, static_cast<int32_t>(WorldObjects.size()) - 1);
    const float eyeX = CameraLookAt.EyeX, eyeY = CameraLookAt.EyeY;
    int lampIndex = 1;
    for (int32_t i = 1; i <= count; ++i) {
        WorldObject& object = WorldObjects[static_cast<std::size_t>(i)];
        if (!object.Class.Known) object.Class = ClassifyObjectName(object.Name);
        // A plain root: this runs for every object on every frame, and hypot's
        // care for overflow costs several times as much at these magnitudes.
        const double dx = object.X - eyeX, dy = object.Y - eyeY;
        double d = std::sqrt(dx * dx + dy * dy);
        BindNearOrFar(i, count, d, v);
        if (i % 100 == 0 && qb::IsKeyPressed(VkControl) && qb::IsKeyPressed(VkShift)) PreloadBusy = 0;
        // Binding may have moved objects about: read it anew.
        const WorldObject& drawn = WorldObjects[static_cast<std::size_t>(i)];
        if (d < v) {
            DrawNearObject(i, d, v, lampIndex);
        } else if (d < LandmarkRange && drawn.Class.BigLandmark) {
            DrawLandmark(drawn);
        }
    }
}

// Moves every stored world position by (dx, dy); one of them is 0, and on
// that axis nothing changes.
void ShiftBy(double dx, double dy) {
    const float fx = static_cast<float>(dx), fy = static_cast<float>(dy);
    for (std::size_t t = 1; t < TrackArrays.size(); ++t) {
        for (std::size_t e = 1; e < TrackArrays[t].size(); ++e) {
            TrackElement& element = TrackArrays[t][e];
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
}
