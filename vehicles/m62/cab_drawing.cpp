// The M62's 3D cab: the cab frame that rocks and nods with the train, the
// mirrors, the cab light, from outside the wheelsets, body and exhaust
// smoke, the wipers, the desk (which carries the whole cab room), the
// speedometer and brake valves, the controller's handwheel, the reverser,
// the fuel pump toggle, the four needles, the cab signal, the lamps and the
// headlight's glow.
//
// Poses are metres and degrees in the cab frame: x across (to the driver's
// side), y forward, z up, the rail at z 0. The parts the models place
// themselves (the desk) are drawn at the frame's origin; the moving parts
// are built around the points given here (tools/m62_models.py).
#include <algorithm>
#include <cmath>

#include "dynamics/cab_controls.h"
#include "dynamics/cab_rocking.h"
#include "dynamics/safety_alsn.h"
#include "platform/rounding.h"
#include "render/exhaust_smoke.h"
#include "render/mirror.h"
#include "render/shared_slots.h"
#include "render/vehicle_drawing.h"
#include "render/wiper.h"
#include "render/world_pass.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/registries.h"
#include "state/resources.h"
#include "state/settings.h"
#include "vehicles/m62/dials_table.h"
#include "vehicles/m62/logic.h"
#include "vehicles/m62/m62.h"

using namespace m62;

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr uint32_t White = 0xFFFFFF;

// LocoModels and LocoTextures, by the loader's order.
enum CabModel : int {
    DeskModel = 1,
    BodyModel,
    ControllerModel,
    ReverserModel,
    ToggleModel,
    BlackNeedleModel,
    RedNeedleModel,
    LampModel,
    GlowModel,
};
constexpr int DeskTexture = 1;
constexpr int BodyTexture = 2;

constexpr int MirrorModelSlot = 43;
constexpr int MirrorFrameModelSlot = 44;
constexpr int GlowTextureSlot = 51;

// Gauges 1 to 4 of the loader: reservoirs 1, 2, 8 and 17.
constexpr int EqualisingGauge = 1;
constexpr int BrakePipeGauge = 2;
constexpr int MainReservoirGauge = 3;
constexpr int CylinderGauge = 4;

// Where the parts stand; tools/m62_models.py builds the desk around them.
// The reverser and the fuel pump toggle stand on a block left of the
// speedometer and the lamps on the panel over them, where the driver sees
// them from his seat.
struct Place {
    float X, Y, Z;
};
constexpr Place Controller = {0.699f, 7.651f, 2.722f};
constexpr Place Reverser = {0.12f, 7.78f, 2.78f};
constexpr Place Toggle = {-0.04f, 7.80f, 2.78f};
constexpr Place Lamps[] = {
    {-0.06f, 7.932f, 2.89f}, {0.01f, 7.932f, 2.89f}, {0.08f, 7.932f, 2.89f}, {0.15f, 7.932f, 2.89f}};
constexpr float HandleTilt = -23.0f;
constexpr float LampTilt = 20.5f;

// The wheelsets along the locomotive, from the front.
constexpr float WheelsetY[] = {6.59f, 4.36f, 2.19f, -2.14f, -4.37f, -6.54f};

LocoSection& Head() { return LocoSections[1]; }
int32_t Model(int slot) { return slot < static_cast<int>(LocoModels.size()) ? LocoModels[slot] : 0; }
int32_t Texture(int slot) { return slot < static_cast<int>(LocoTextures.size()) ? LocoTextures[slot] : 0; }

// A kept value follows its target once a frame, at the frame-rate-scaled
// rate (and at once when frames are slow).
void Follow(int slot, double target) {
    SmoothCabValue(CabDrawnValues[static_cast<std::size_t>(slot)], target, AnimationFrameFactor);
}

void DrawPart(int model, const Place& at, float angleX, float angleY, float angleZ, int32_t alpha = 255) {
    m62_DrawModelAt(Model(model), Texture(DeskTexture), at.X, at.Y, at.Z, angleX, angleY, angleZ, 1.0f, 1, alpha,
                    White);
}

void DrawMirrors() {
    if (MirrorTexture == 0) return;
    m62_DrawModelAt(SharedModel(MirrorModelSlot), MirrorTexture, 1.5f, 7.23f, 3.16f, 0.0f, 0.0f, 30.0f, 1.0f, 1, 255,
                    White);
    m62_DrawModelAt(SharedModel(MirrorFrameModelSlot), 0, 1.5f, 7.237f, 3.16f, 0.0f, 0.0f, 30.0f, 1.0f, 255, 0,
                    White);
}

bool SeenFromOutside() { return CabEyeLateralShift > 2.0 || CabEyeLateralShift < -0.8 || ViewMode > 0; }

void DrawOutside() {
    for (int k = 0; k < 6; ++k) DrawWheelset2(static_cast<uint8_t>(k + 1), 0.0f, WheelsetY[k], 0.81f, 0.0f);
    qb::GlAlphaTest(1, 0.5f);
    qb::SetTexture(Texture(BodyTexture));
    qb::DrawModel(Model(BodyModel), 0, 1);
    qb::GlAlphaTest(0, 0.5f);
    DrawExhaustSmoke(1, 0.0f, -3.0f, 4.5f);
    qb::GlAlphaTest(1, 0.5f);
}

// The air consumers shake the main reservoir's needle: the compressor
// running, or the whistle, horn or sanding blowing.
double NeedleShake() {
    const bool compressing = static_cast<float>(M62CompressorOn) * M62DieselState == 1.0f;
    const bool blowing = WhistleOn + HornOn + Head().Sanding > 0;
    return compressing || blowing ? std::cos(5.0 * AnimationPhase) : 0.0;
}

void DrawHandlesAndNeedles() {
    Follow(DrawnController, 20.3 * Head().TapPosition);
    Follow(DrawnReverser, 30.0 * RecordOrEmpty(Bogies, 1).Direction);
    DrawPart(ControllerModel, Controller, HandleTilt, 0.0f, static_cast<float>(CabDrawnValues[DrawnController]));
    DrawPart(ReverserModel, Reverser, HandleTilt, 0.0f, static_cast<float>(CabDrawnValues[DrawnReverser]));
    DrawPart(ToggleModel, Toggle, static_cast<float>(60 * PositionOf(FuelPump) - 50), 0.0f, 0.0f);

    // The needles of the desk's dials (rows in dials_table.h).
    auto needle = [](int model, DialIndex k, double value, double shake = 0.0) {
        const DialRow& dial = DialRows[k];
        DrawPart(model, {dial.X, dial.Y, dial.Z}, dial.TiltX, static_cast<float>(NeedleAngle(dial, value) + shake),
                 0.0f);
    };
    needle(BlackNeedleModel, CylinderDial, ShownValueOf(CylinderGauge));
    needle(BlackNeedleModel, AirDial, ShownValueOf(MainReservoirGauge), NeedleShake());
    needle(RedNeedleModel, AirDial, ShownValueOf(BrakePipeGauge));
    needle(BlackNeedleModel, EqualisingDial, ShownValueOf(EqualisingGauge));
}

void DrawLamps() {
    const bool idle = CircuitsIdle.load() == 1;
    if (idle) Follow(DrawnDarkLamp, 0.0);
    Follow(DrawnCylinderLamp, ReservoirById(LocoCylinder).Pressure > 0.6f ? 255.0 : 0.0);
    if (idle) {
        Follow(DrawnAlarmLamp, VigilanceAlarm * 255.0);
        Follow(DrawnLateAckLamp, VigilanceLateAck * 255.0);
    }
    const int slots[] = {DrawnDarkLamp, DrawnCylinderLamp, DrawnAlarmLamp, DrawnLateAckLamp};
    for (int k = 0; k < 4; ++k)
        DrawPart(LampModel, Lamps[k], LampTilt, 0.0f, 0.0f, RoundInt(CabDrawnValues[static_cast<std::size_t>(slots[k])]));
}

// The glow is stronger in fog and seen from outside.
int32_t GlowAlpha() {
    int32_t h = std::min(RoundInt(300.0 * HeadlightBrightness), 120);
    h = RoundInt(h + h * (4500.0 - FogDistance) / 4501.0);
    if (ViewMode > 0) h *= 2;
    return std::min(h, 240);
}

void DrawHeadlightGlow() {
    qb::BeginObj3D();
    qb::CullFace(CullFaceMode);
    qb::Color3D(0xCCEEFF, GlowAlpha(), 0, 0.0f);
    qb::SetTexture(SharedTexture(GlowTextureSlot));
    qb::DrawModel(Model(GlowModel), 0, 1);
    qb::EndObj3D();
    qb::CullFace(0);
}

}  // namespace

void m62_DrawModelAt(int32_t model, int32_t texture, float x, float y, float z, float angleX, float angleY,
                     float angleZ, float scale, int32_t frame, int32_t alpha, uint32_t colour) {
    DrawModelAt(model, texture, frame, x, y, z, angleX, angleY, angleZ, scale, alpha, colour);
}

void m62_DrawCab() {
    if (SectionCount < 1) return;
    const LocoSection& head = Head();
    // The whole cab slides up to 5 cm with the acceleration.
    const float nod = static_cast<float>(std::clamp(CabAccelPitch / 30.0, -0.05, 0.05));
    qb::BeginObj3D();
    qb::Position3D(static_cast<float>(head.DrawX), static_cast<float>(head.DrawY), static_cast<float>(head.PosZ));
    qb::RotateZ(static_cast<float>(90.0 - CabHeading));
    qb::RotateX(static_cast<float>(-CabPitch * 180.0 / Pi));
    ApplyCabRocking(LocomotiveType, 0, Odometer, TrainSpeedAbsMs);
    qb::Position3D(0.0f, nod, 0.0f);

    DrawMirrors();
    SetCabLighting(CabLampColour, 0, CabLampX, CabLampY, CabLampZ, static_cast<float>(CabLampLevel));
    if (SeenFromOutside()) DrawOutside();
    DrawWiperAndDrops(0, 0.67f, 7.99f, 3.1f, 1.0f, 0.6f, -13.0f, 7.0f);
    DrawWiperAndDrops(0, -0.67f, 7.99f, 3.1f, 1.0f, 0.6f, -13.0f, -7.0f);

    qb::Color3D(0xFFFFFFFF, 254, 0, 0.0f);
    qb::SetTexture(Texture(DeskTexture));
    qb::DrawModel(Model(DeskModel), 0, 1);

    DrawSpeedometer(0, 0.35f, 7.8f, 2.9f, -30.0f, 0.0f);
    DrawLocoBrakeValve(254, 1, 1.25f, 7.771f, 3.1f, 235.0f, static_cast<float>(LocoBrakeHandleDrawPos));
    DrawDriverBrakeValve(1, StateOf(BrakeValveCock), 1.193f, 7.55f, 2.95f, 260.0f,
                         static_cast<float>(TrainBrakeHandleDrawPos));
    DrawHandlesAndNeedles();
    DrawCabSignal(static_cast<uint8_t>(LocoSignalLamp), 0.0f, 7.988f, 3.419f, 0.0f, 16.0f);
    DrawLamps();

    qb::GlAlphaTest(0, 0.5f);
    DrawHeadlightGlow();
    qb::EndObj3D();
}
