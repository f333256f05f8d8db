// The 2TE10U's 3D cab in section 1: the cab frame that rocks and nods with
// the train, the mirrors, the cab light, from outside section 1's wheelsets,
// body and smoke, the wipers, the shell and the desk, the shared
// instruments, the handles, toggles and buttons, sixteen needles, the cab
// signal, the lamps, the headlight's glow and the windows. Section 2's
// wheelsets and smoke are drawn in its own frame by te10u_DrawExterior.
//
// Poses are metres and degrees in the cab frame: x across (to the driver's
// side), y forward, z up. The parts the models place themselves (shell,
// desk, lamps, glow, windows) are drawn at the frame's origin; the moving
// parts are built around the points given here (tools/te10u_models.py).
#include <algorithm>
#include <cmath>

#include "dynamics/brake_valves.h"
#include "dynamics/cab_controls.h"
#include "dynamics/cab_rocking.h"
#include "dynamics/safety_alsn.h"
#include "dynamics/train_brakes.h"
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
#include "vehicles/te10u/dials_table.h"
#include "vehicles/te10u/logic.h"
#include "vehicles/te10u/te10u.h"

using namespace te10u;

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr uint32_t White = 0xFFFFFF;

// LocoModels and LocoTextures, by the loader's order.
enum CabModel : int {
    ShellModel = 1,
    BodyModel,
    ControllerModel,
    ReverserModel,
    ToggleModel,
    BlackNeedleModel,
    RedNeedleModel,
    AlarmLampModel,
    VigilanceLampModel,
    GlowModel,
    WindowsModel,
    DeskModel,
    ButtonModel,
    EptSupplyLampModel,
    EptReleaseLampModel,
    EptBrakeLampModel,
    MeterNeedleModel,
    TemperatureNeedleModel,
    OilNeedleModel,
};
enum CabTexture : int { ShellTexture = 1, BodyTexture, WindowsTexture, DeskTexture };

constexpr int MirrorModelSlot = 43;
constexpr int MirrorFrameModelSlot = 44;
constexpr int GlowTextureSlot = 51;

// Smoothed drawing values of the shared table.
enum DrawnValue : int { DrawnController = 1, DrawnReverser = 2, DrawnAlarmLamp = 5, DrawnLateAckLamp = 6 };

struct Place {
    float X, Y, Z;
};
constexpr Place Origin = {0.0f, 0.0f, 0.0f};

// Wheelsets along each section, from its front.
constexpr float Section1WheelsetY[] = {6.194f, 4.349f, 2.504f, -2.712f, -4.557f, -6.402f};
// Section 1's places negated and in reverse order, so wheelset k here sits at minus the y of
// section 1's wheelset 7 - k.
constexpr float Section2WheelsetY[] = {6.402f, 4.557f, 2.712f, -2.504f, -4.349f, -6.194f};

// A needle: its model, its dial, and the value it shows.
struct Needle {
    int Model;
    DialIndex Dial;
    double Value;
    // Zero for every needle but the main reservoir's and the two oil pressures'.
    double Tremble = 0.0;  // degrees added to its angle
};

// Read without a bounds check; it is reached only from te10u_DrawCab, after its SectionCount
// check.
LocoSection& Head() { return LocoSections[1]; }
// A slot at or past the end of the loaded list gives model 0 rather than reading outside the
// vector; Texture below does the same.
int32_t Model(int slot) { return slot < static_cast<int>(LocoModels.size()) ? LocoModels[slot] : 0; }
int32_t Texture(int slot) { return slot < static_cast<int>(LocoTextures.size()) ? LocoTextures[slot] : 0; }

// Moves the smoothed value a frame's share toward the target, so handles and lamps glide rather
// than jump between steps.
void Follow(int slot, double target) {
    SmoothCabValue(CabDrawnValues[static_cast<std::size_t>(slot)], target, AnimationFrameFactor);
}

// Every part is drawn with the desk's texture, frame 1, scale 1 and white, so only the model,
// place, angles and alpha vary.
void DrawPart(int model, const Place& at, float angleX, float angleY, float angleZ, int32_t alpha = 255) {
    te10u_DrawModelAt(Model(model), Texture(DeskTexture), 1, at.X, at.Y, at.Z, angleX, angleY, angleZ, 1.0f, alpha,
                      White);
}

void DrawMirrors() {
    // No mirror texture means no mirror and no frame. The frame is drawn 7 mm further forward,
    // untextured and with colour 0.
    if (MirrorTexture == 0) return;
    te10u_DrawModelAt(SharedModel(MirrorModelSlot), MirrorTexture, 1, 1.617f, 7.22f, 3.41f, 0.0f, 0.0f, 30.0f, 1.0f,
                      255, White);
    te10u_DrawModelAt(SharedModel(MirrorFrameModelSlot), 0, 1, 1.617f, 7.227f, 3.41f, 0.0f, 0.0f, 30.0f, 1.0f, 255,
                      0);
}

// Outside when the eye is shifted more than 2 m one way or 0.8 m the other, or in any view mode
// above 0.
bool SeenFromOutside() { return CabEyeLateralShift > 2.0 || CabEyeLateralShift < -0.8 || ViewMode > 0; }

void DrawOutside() {
    // Reads only the first MotorsPerSection entries of the six-entry table; section 1's wheelsets
    // are numbered from 1.
    for (int k = 0; k < MotorsPerSection; ++k)
        DrawWheelset2(static_cast<uint8_t>(k + 1), 0.0f, Section1WheelsetY[k], 0.5f, 0.0f);
    qb::SetTexture(Texture(BodyTexture));
    qb::DrawModel(Model(BodyModel), 0, 0);
    DrawExhaustSmoke(1, 0.0f, -2.5f, 5.0f);
}

// Air consumers shake the main reservoir's needle: the compressor running
// on diesel 1, or the whistle, horn or sanding blowing.
double NeedleShake() {
    // The product is 1 only with the compressor on and diesel 1 fully run up: a diesel still at
    // 0.8 gives 0.8 and no shake.
    const bool compressing = static_cast<float>(Te10uCompressorOn) * Te10uDieselState[1] == 1.0f;
    const bool blowing = WhistleOn + HornOn + Head().Sanding > 0;
    // Swings the needle up to one degree either side of its reading.
    return compressing || blowing ? std::cos(5.0 * AnimationPhase) : 0.0;
}

void DrawHandlesAndSwitches() {
    // 20.3 degrees a notch: notch 3 targets 60.9, which the handle shows rounded to 61.
    Follow(DrawnController, 20.3 * NotchOf(1));
    Follow(DrawnReverser, 15.0 * RecordOrEmpty(Bogies, 1).Direction);
    DrawPart(ControllerModel, {0.396f, 7.197f, 3.159f}, -9.0f, 0.0f,
             static_cast<float>(RoundInt(CabDrawnValues[DrawnController])));
    DrawPart(ReverserModel, {0.396f, 7.195f, 3.174f}, -9.0f, 0.0f,
             static_cast<float>(RoundInt(CabDrawnValues[DrawnReverser]) + 50));
    auto toggle = [](double position, float rest, const Place& at) {
        // 60 degrees a position from its rest angle: a fuel pump switched on (1) stands at -30.
        DrawPart(ToggleModel, at, static_cast<float>(60.0 * position + rest), 0.0f, 0.0f);
    };
    toggle(PositionOf(FuelPump1), -90.0f, {0.578f, 7.415f, 3.318f});
    toggle(PositionOf(FuelPump2), -90.0f, {0.752f, 7.415f, 3.318f});
    toggle(PositionOf(FieldWeakeningSwitch), -39.0f, {0.797f, 7.261f, 3.144f});
    toggle(PositionOf(TractionSwitch), -39.0f, {0.575f, 7.261f, 3.144f});
    toggle(EptPowerOn, -39.0f, {0.983f, 7.198f, 3.134f});
    // A held button sinks out of sight.
    if (PositionOf(StartButton1) == 0) DrawPart(ButtonModel, {0.623f, 7.409f, 3.322f}, -60.0f, 0.0f, 0.0f);
    if (PositionOf(StartButton2) == 0) DrawPart(ButtonModel, {0.799f, 7.409f, 3.322f}, -60.0f, 0.0f, 0.0f);
    // The EPT-off button is drawn 4 mm lower while it is pressed.
    const float eptButtonZ = LocoEptOffButton != 0 ? 3.128f : 3.132f;
    DrawPart(ButtonModel, {0.894f, 7.136f, eptButtonZ}, -9.0f, 0.0f, 0.0f);
}

void DrawNeedles() {
    // Shows 75 less the EPT current with diesel 1 running and 70 less it otherwise; 10 A running
    // reads 65.
    const double meter1 = (Te10uDieselState[1] == 1.0f ? 75.0 : 70.0) - EptCurrent;
    const double oilTremble1 = Te10uDieselState[1] == 1.0f ? std::cos(3.0 * AnimationPhase) : 0.0;
    // Offset by 3 radians in phase, so the two oil needles never tremble in step.
    const double oilTremble2 = Te10uDieselState[2] == 1.0f ? std::cos(3.0 * AnimationPhase + 3.0) : 0.0;
    const Needle needles[] = {
        {BlackNeedleModel, EqualisingDial, ShownValueOf(1)},
        {BlackNeedleModel, MainAndPipeDial, ShownValueOf(3), NeedleShake()},
        {RedNeedleModel, MainAndPipeDial, ShownValueOf(2)},
        {BlackNeedleModel, CylinderDial, ShownValueOf(4)},
        {MeterNeedleModel, Meter1Dial, meter1},
        {MeterNeedleModel, GeneratorVoltageDial, ShownValueOf(5)},
        {MeterNeedleModel, MotorCurrentDial, ShownValueOf(6)},
        {MeterNeedleModel, Meter4Dial, Te10uDieselState[1] == 1.0f ? 1.0 : 0.0},
        {MeterNeedleModel, Meter5Dial, 0.0},
        {TemperatureNeedleModel, OilTemperature1Dial, Te10uOilTemperature[1]},
        {TemperatureNeedleModel, WaterTemperature1Dial, Te10uWaterTemperature[1]},
        {TemperatureNeedleModel, OilTemperature2Dial, Te10uOilTemperature[2]},
        {TemperatureNeedleModel, WaterTemperature2Dial, Te10uWaterTemperature[2]},
        {OilNeedleModel, OilPressure1Dial, ShownValueOf(7), oilTremble1},
        {OilNeedleModel, OilPressure2Dial, ShownValueOf(8), oilTremble2},
    };
    // Each needle is tilted DialTilt about x at its dial's pivot and turned about y by NeedleAngle
    // plus its tremble; the equalising needle at 5 stands at 133 - 27 x 5 = -2 degrees.
    for (const Needle& needle : needles) {
        const DialRow& dial = DialRows[needle.Dial];
        DrawPart(needle.Model, {dial.X, dial.Y, dial.Z}, DialTilt,
                 static_cast<float>(NeedleAngle(dial, needle.Value) + needle.Tremble), 0.0f);
    }
}

void DrawLamps() {
    // A late acknowledgement of 1 fades the lamp toward alpha 255, 0 back to unseen.
    Follow(DrawnLateAckLamp, VigilanceLateAck * 255.0);
    DrawPart(VigilanceLampModel, Origin, 0.0f, 0.0f, 0.0f, RoundInt(CabDrawnValues[DrawnLateAckLamp]));
    // With EPT power off no EPT lamp lights; with it on, a command other than 1 or 2 lights only
    // the supply lamp.
    if (EptPowerOn == 1) {
        DrawPart(EptSupplyLampModel, Origin, 0.0f, 0.0f, 0.0f);
        if (EptCommand == 1) DrawPart(EptReleaseLampModel, Origin, 0.0f, 0.0f, 0.0f);
        if (EptCommand == 2) DrawPart(EptBrakeLampModel, Origin, 0.0f, 0.0f, 0.0f);
    }
}

// The glow is stronger in fog and seen from outside.
int32_t GlowAlpha() {
    // Brightness adds 3 a hundredth up to 120. At 120 with fog at 1500 m, h = 120 + 120 x 3000 /
    // 4501 rounds to 200; from outside that doubles to 400 and is capped at 240. Fog beyond 4500 m
    // lowers h.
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
    // Culling is reset so the faces drawn after the glow are not culled.
    qb::CullFace(0);
}

void DrawWindows() {
    qb::BeginObj3D();
    // The windows take the cab lamp's light as set in te10u_DrawCab, set again inside their own
    // object.
    SetCabLighting(CabLampColour, 0, CabLampX, CabLampY, CabLampZ, static_cast<float>(CabLampLevel));
    qb::Color3D(0xFFFFFFFF, 254, 0, 0.0f);
    qb::SetTexture(Texture(WindowsTexture));
    qb::DrawModel(Model(WindowsModel), 0, 1);
    qb::EndObj3D();
    qb::DeactiveLight(-1);
}

void DrawAlarmLamp() {
    // The alarm lamp and the light it casts share one smoothed alpha, so both fade together.
    Follow(DrawnAlarmLamp, VigilanceAlarm * 255.0);
    const int32_t alpha = RoundInt(CabDrawnValues[DrawnAlarmLamp]);
    DrawPart(AlarmLampModel, Origin, 0.0f, 0.0f, 0.0f, alpha);
    DrawCabLamp(0x77FFFF, alpha, 0.88f, 7.427f, 3.407f, 27.0f, 0.0f, 0.6f);
}

}  // namespace

// Public wrapper of DrawModelAt, used by DrawMirrors and DrawPart here.
void te10u_DrawModelAt(int32_t model, int32_t texture, int32_t frame, float x, float y, float z, float angleX,
                       float angleY, float angleZ, float scale, int32_t alpha, uint32_t colour) {
    DrawModelAt(model, texture, frame, x, y, z, angleX, angleY, angleZ, scale, alpha, colour);
}

void te10u_DrawCab() {
    // A unit with fewer than two sections draws no cab at all.
    if (SectionCount < 2) return;
    const LocoSection& head = Head();
    // The whole cab slides up to 5 cm with the acceleration and sits 0.3 m
    // higher in this frame.
    const float nod = static_cast<float>(std::clamp(CabAccelPitch / 30.0, -0.05, 0.05));
    qb::BeginObj3D();
    // Placed at section 1's draw point, then turned to the heading and pitch, then rocked; the nod
    // and the 0.3 m lift come last, so they act along the rocked cab's own axes.
    qb::Position3D(static_cast<float>(head.DrawX), static_cast<float>(head.DrawY), static_cast<float>(head.PosZ));
    qb::RotateZ(static_cast<float>(90.0 - CabHeading));
    // CabPitch is in radians; RotateX takes degrees.
    qb::RotateX(static_cast<float>(-CabPitch * 180.0 / Pi));
    ApplyCabRocking(LocomotiveType, 0, Odometer, TrainSpeedAbsMs);
    qb::Position3D(0.0f, nod, 0.3f);

    DrawMirrors();
    SetCabLighting(CabLampColour, 0, CabLampX, CabLampY, CabLampZ, static_cast<float>(CabLampLevel));
    if (SeenFromOutside()) DrawOutside();
    // The two wipers stand mirrored across x = 0, with the last angle mirrored too.
    DrawWiperAndDrops(1, 0.77f, 7.855f, 4.05f, 1.4f, 0.63f, -12.0f, -5.0f);
    DrawWiperAndDrops(1, -0.77f, 7.855f, 4.05f, 1.4f, 0.63f, -12.0f, 5.0f);

    // Shell and desk are drawn at alpha 254 with full colour.
    qb::Color3D(0xFFFFFFFF, 254, 0, 0.0f);
    qb::SetTexture(Texture(ShellTexture));
    qb::DrawModel(Model(ShellModel), 0, 1);
    qb::SetTexture(Texture(DeskTexture));
    qb::DrawModel(Model(DeskModel), 0, 1);

    DrawSpeedometer(0, 1.279f, 7.351f, 3.446f, 20.0f, 0.0f);
    DrawLocoBrakeValve(254, -1, 1.392f, 6.908f, 3.153f, 0.0f, static_cast<float>(LocoBrakeHandleDrawPos));
    DrawDriverBrakeValve(-1, -1, 1.351f, 7.188f, 3.292f, 0.0f, static_cast<float>(TrainBrakeHandleDrawPos));
    // The cock's state and the safety device's position are passed as the devices' uint8_t
    // arguments.
    DrawDevice367(static_cast<uint8_t>(StateOf(BrakeValveCock)), 1.294f, 7.158f, 2.528f, 75.0f);
    DrawEpkValve(static_cast<uint8_t>(PositionOf(SafetyDevice)), 1, 1, 1.375f, 6.4f, 2.976f, -90.0f);
    DrawRbButton(static_cast<uint8_t>(VigilanceButton2), 1.181f, 7.239f, 3.135f, -90.0f, 0.0f);
    DrawHandlesAndSwitches();
    DrawNeedles();
    DrawCabSignal(static_cast<uint8_t>(LocoSignalLamp), 0.0f, 7.735f, 3.653f, 0.0f, -11.0f);
    DrawLamps();
    DrawHeadlightGlow();
    DrawWindows();
    DrawAlarmLamp();
    // Closes the cab frame opened before the mirrors.
    qb::EndObj3D();
}

void te10u_DrawExterior(uint8_t section) {
    // Only section 2 is drawn here; section 1's outside belongs to te10u_DrawCab.
    if (section != 2) return;
    for (int k = 0; k < MotorsPerSection; ++k)
        DrawWheelset2(static_cast<uint8_t>(MotorsPerSection + k + 1), 0.0f, Section2WheelsetY[k], 0.81f, 0.0f);
    DrawExhaustSmoke(2, 0.0f, 2.5f, 5.0f);
}
