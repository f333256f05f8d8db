// The ChS4t's 3D cab (and its body, running gear and pantographs seen from
// outside) and its additions to the 2D views.
//
// Poses are metres and degrees in the section's frame (x across, y forward,
// z up). Every turned part (handles, dial pointers, packet switches,
// needles) is modelled about its pivot and drawn at its place on the desk;
// the cab shell with the desk, the lamps and the instrument lighting are
// modelled in place (tools/chs4t_models.py).
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "circuits/circuit_model.h"
#include "dynamics/brake_valves.h"
#include "dynamics/cab_controls.h"
#include "dynamics/cab_rocking.h"
#include "dynamics/safety_alsn.h"
#include "dynamics/train_brakes.h"
#include "platform/cp1251.h"
#include "platform/rounding.h"
#include "render/cameras.h"
#include "render/klub_display.h"
#include "render/mirror.h"
#include "render/shared_slots.h"
#include "render/vehicle_drawing.h"
#include "render/widgets.h"
#include "render/wiper.h"
#include "render/world_pass.h"
#include "state/cab_views.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/registries.h"
#include "state/resources.h"
#include "state/settings.h"
#include "state/variables.h"
#include "vehicles/chs4_family/family.h"
#include "vehicles/chs4t/cab_glow.h"
#include "vehicles/chs4t/chs4t.h"
#include "vehicles/chs4t/dials_table.h"
#include "vehicles/shared/readers.h"

namespace chs4t {
namespace {

// Turns the cab pitch from radians into degrees and the desk dial's degrees into radians.
constexpr double Pi = 3.14159265358979323846;
// The cab's cut-out parts are drawn with the alpha test the frame uses.
constexpr float AlphaReference = 0.5f;
constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t Black = 0x000000;

// Model slots of the loader (LocoModels), and its texture slots.
enum ModelSlot : int {
    ModelBody = 1,
    ModelCab,
    ModelController,
    ModelReverser,
    ModelDialPointer,
    ModelPacketSwitch,
    ModelPressureNeedle,
    ModelTapNeedle,
    ModelMeterNeedle,
    ModelSmallLamp,
    ModelLamp,
    ModelRheostatHandle,
    ModelNightLighting,
    ModelHeadlightGlow,
};
// The tap-drive phase pictures take slots 3 to 10, one per phase 10, 15, ... 45, which is why the
// louvres start at 11.
enum TextureSlot : int { TextureBody = 1, TextureCab, TexturePhase10, TextureLouvres = 11 };
constexpr int HeadlightGlowTexture = 51;  // shared
constexpr int MirrorModelSlot = 43;
constexpr int MirrorFrameModelSlot = 44;

// The slots of CabAnimValues the cab keeps (14 is not used).
enum DrawnSlot : int {
    DrawnController = 1,
    DrawnReverser,
    DrawnMainSwitchDial,
    DrawnHeatingDial,
    DrawnTapIndicator,
    DrawnEptSupply,
    DrawnEptLap,
    DrawnEptBrake,
    DrawnKlubPower = 19,
    DrawnBatteryVoltage = 23,
    DrawnBatteryCurrent,
};

constexpr int32_t Controller = 34021;
constexpr int32_t Reverser = 3401;
constexpr int32_t RheostatHandle = 324;
constexpr int32_t EpkKey = 1505;

// A slot at or past the end of the loader's list gives 0 instead of reading out of range.
int32_t Model(int slot) { return slot < static_cast<int>(LocoModels.size()) ? LocoModels[slot] : 0; }
int32_t Texture(int slot) { return slot < static_cast<int>(LocoTextures.size()) ? LocoTextures[slot] : 0; }
// Entries 1 to 3 are the EPT lamps and 4 to 16 the desk lamps.
int32_t LampTexture(int entry) { return LampTextures[static_cast<std::size_t>(entry)]; }

using namespace readers;
const LocoSection& HeadSection() { return RecordOrEmpty(LocoSections, 1); }
// A reference into CabAnimValues, so a smoothed value carries over from frame to frame and
// SmoothCabValue moves it towards its target.
double& Drawn(int slot) { return CabAnimValues[static_cast<std::size_t>(slot)]; }
// Circuit values are read only while the circuits are idle; otherwise the last smoothed values are
// drawn again unchanged.
bool Idle() { return CircuitsIdle.load() != 0; }
double Rate() { return AnimationFrameFactor; }
// Rounds and clamps to a byte: 300 gives 255, -4 gives 0.
int32_t Alpha(double value) { return std::clamp(RoundInt(value), 0, 255); }

// The body and running gear are drawn only when the eye leaves the cab sideways (more than 2.0 one
// way or 0.8 the other) or a view mode above 0 is active.
bool EyeOutside() { return CabEyeLateralShift > 2.0 || CabEyeLateralShift < -0.8 || ViewMode > 0; }

}  // namespace
}  // namespace chs4t

using namespace chs4t;

// Each part is placed, then turned about X, Y and Z in that order, so an angle about Z is applied
// in the frame already tilted by X and Y; scaling is skipped at 1.
void chs4t_DrawCabPart(int32_t model, int32_t texture, double x, double y, double z, double angleX, double angleY,
                       double angleZ, double scale, int32_t frame, uint8_t alpha, int32_t colour) {
    qb::BeginObj3D();
    qb::Position3D(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    qb::RotateX(static_cast<float>(angleX));
    qb::RotateY(static_cast<float>(angleY));
    qb::RotateZ(static_cast<float>(angleZ));
    if (scale != 1.0) qb::Scale3D(static_cast<float>(scale));
    qb::SetTexture(texture);
    qb::Color3D(static_cast<uint32_t>(colour), alpha, 0, 0.0f);
    qb::DrawModel(model, frame, 1);
    qb::EndObj3D();
}

namespace chs4t {
namespace {

// A part with the cab's texture in white, fully opaque, frame 1.
void Part(int slot, double x, double y, double z, double ax, double ay, double az, double scale = 1.0,
          int32_t frame = 1, int32_t alpha = 255) {
    chs4t_DrawCabPart(Model(slot), Texture(TextureCab), x, y, z, ax, ay, az, scale, frame,
                      static_cast<uint8_t>(alpha), static_cast<int32_t>(White));
}

// Six wheelsets at mirrored positions along the body, pantographs at plus and minus 3.8 m raised
// 1.15 times their heights, then the body at alpha 254.
void DrawOutside() {
    const LocoSection& head = HeadSection();
    constexpr float WheelsetYs[] = {7.21f, 4.79f, 2.39f, -2.39f, -4.79f, -7.21f};
    for (int k = 0; k < 6; ++k) DrawWheelset(static_cast<uint8_t>(k + 1), 0.0f, WheelsetYs[k], 0.925f, 0.0f);
    DrawPantographTp(0.0f, 3.8f, 4.81f, 0.0f, static_cast<float>(1.15 * head.PantographHeight1), 1.0f);
    DrawPantographTp(0.0f, -3.8f, 4.81f, 0.0f, static_cast<float>(1.15 * head.PantographHeight2), 1.0f);
    qb::Color3D(0xFFFFFFFF, 254, 0, 0.0f);
    qb::SetTexture(Texture(TextureBody));
    qb::DrawModel(Model(ModelBody), 0, 1);
}

void DrawSafetyDeviceCases() {
    DrawRbButton(static_cast<uint8_t>(VigilanceButton2), 0.104f, 8.67f, 3.49f, 0.0f, 10.0f);
    DrawRbButton(static_cast<uint8_t>(VigilanceButton1), -1.294f, 9.028f, 3.578f, 180.0f, -100.0f);
    if (KlubFitted != 0) DrawRbButton(static_cast<uint8_t>(VigilanceButton1), 0.05f, 9.257f, 4.205f, 0.0f, 19.0f);
    // The KLUB power value is taken only while idle and is truncated in DrawKlub.
    if (Idle()) Drawn(DrawnKlubPower) = SupplyOf(15034);
    if (KlubFitted != 0)
        DrawKlubCase(1.16f, 8.95f, 3.87f, 60.0f);
    else
        DrawSpeedometer(1, 1.16f, 8.95f, 3.9f, 45.0f, 0.0f);
}

// Positions 0 to 4 turn the controller 15 degrees each; from 5 on (field weakening) it turns 10
// degrees per position above 4 and is drawn lower with frame 1, so position 3 gives 45 degrees and
// position 6 gives 20. The smoothed angle is truncated before drawing.
void DrawHandles() {
    const int8_t p = PositionOf(Controller);
    double& controller = Drawn(DrawnController);
    const bool weakening = p >= 5;
    SmoothCabValue(controller, weakening ? 10.0 * (p - 4) : 15.0 * p, Rate());
    const double a = std::trunc(controller);
    Part(ModelController, 0.48, 8.795, weakening ? 3.536 : 3.576, -7.0, 0.0, a, 1.0, weakening ? 1 : 0);

    // Position 0 tilts the rheostat handle to 10 degrees, position 1 to -10.
    Part(ModelRheostatHandle, 0.721, 8.861, 3.553, 10.0 - 20.0 * PositionOf(RheostatHandle), 0.0, 0.0);

    double& reverser = Drawn(DrawnReverser);
    // Position 1 points the reverser at 0 degrees; each step away turns it 30 degrees.
    SmoothCabValue(reverser, 30.0 * (1 - PositionOf(Reverser)), Rate());
    Part(ModelReverser, 0.279, 8.811, 3.543, -7.0, 0.0, RoundInt(reverser));
}

// A dial moves to 90 when its on element returns 1, else to 0 when its off element returns 1, else
// rests at 45; on wins if both return 1. The pointer is drawn 50 degrees back, so 0 to 90 becomes
// -50 to 40.
void DrawDialPointers() {
    double& mainSwitch = Drawn(DrawnMainSwitchDial);
    double& heating = Drawn(DrawnHeatingDial);
    if (Idle()) {
        auto target = [](int32_t on, int32_t off) {
            return ReturnOf(on) == 1 ? 90.0 : ReturnOf(off) == 1 ? 0.0 : 45.0;
        };
        SmoothCabValue(mainSwitch, target(3782, 3781), 2.0 * Rate());
        SmoothCabValue(heating, target(4311, 4310), 2.0 * Rate());
    }
    Part(ModelDialPointer, 0.069, 8.966, 3.58, -10.0, 0.0, mainSwitch - 50.0);
    Part(ModelDialPointer, -0.398, 9.065, 3.705, -70.0, 0.0, heating - 50.0);
}

// The packet switches in their three rows; each turns 45 degrees a position
// from its own zero (331 90 degrees); the empty places keep a knob at 0.
struct PacketSwitch {
    double X, Y, Z;
    int32_t Control;  // 0: none
    double PerPosition;
    int8_t Zero;
};
constexpr PacketSwitch PacketSwitches[] = {
    {-0.03, 8.978, 3.577, 368, 45, 0},   {-0.129, 8.978, 3.577, 396, 45, 0}, {-0.224, 8.978, 3.577, 420, 45, 1},
    {-0.32, 8.978, 3.577, 8192, 45, 0},  {-0.412, 8.978, 3.577, 0, 0, 0},    {-0.508, 8.978, 3.577, 0, 0, 0},
    {-0.03, 8.84, 3.552, 456, 45, 1},    {-0.127, 8.84, 3.552, 402, 45, 0},  {-0.228, 8.838, 3.552, 418, 45, 1},
    {-0.322, 8.838, 3.552, 414, 45, 1},  {-0.416, 8.838, 3.552, 426, 45, 0}, {-0.512, 8.838, 3.552, 0, 0, 0},
    {0.067, 8.745, 3.535, 331, 90, 0},   {-0.029, 8.745, 3.535, 611, 45, 2}, {-0.126, 8.745, 3.535, 608, 45, 0},
    {-0.419, 8.745, 3.535, 0, 0, 0},
};

void DrawPacketSwitches() {
    for (const PacketSwitch& s : PacketSwitches) {
        double a = s.Control == 0 ? 0.0 : s.PerPosition * (PositionOf(s.Control) - s.Zero);
        Part(ModelPacketSwitch, s.X, s.Y, s.Z, -7.0, 0.0, a);
    }
}

// The main reservoir's needle shakes while the compressors run, the whistle
// or horn sounds or sand is blown.
double NeedleShake() {
    const bool shaking =
        SupplyOf(2430) == 1 || SupplyOf(2480) == 1 || WhistleOn + HornOn + HeadSection().Sanding > 0;
    return shaking ? std::cos(5.0 * AnimationPhase) : 0.0;
}

// Gauge numbers follow the gauge table's order: 4 reservoir 377, 3 reservoir 9091, 11 reservoir
// 3580, 1 the main reservoir 902, 2 the bogie-1 cylinders 9111.
void DrawPressureNeedles() {
    struct Needle {
        DialIndex Dial;
        int Gauge;
    };
    constexpr Needle needles[] = {
        {BrakePipeDial, 4}, {EqualisingDial, 3}, {MotorPressureDial, 11}, {MainReservoirDial, 1}, {BrakeCylinderDial, 2},
    };
    const double shake = NeedleShake();
    for (const Needle& n : needles) {
        const DialRow& dial = DialRows[n.Dial];
        const double a = NeedleAngle(dial, ShownValueOf(n.Gauge)) + (n.Gauge == 1 ? shake : 0.0);
        // The needle is drawn inside an object turned by the dial's TurnZ, then tilted by TiltX
        // and turned by its angle about Y.
        qb::BeginObj3D();
        qb::Position3D(dial.X, dial.Y, dial.Z);
        qb::RotateZ(dial.TurnZ);
        Part(ModelPressureNeedle, 0.0, 0.0, 0.0, dial.TiltX, a, 0.0);
        qb::EndObj3D();
    }
}

void DrawTapIndicator() {
    double& indicator = Drawn(DrawnTapIndicator);
    if (Idle()) {
        // While element 3330 returns 1 the indicator follows the tap position at twice the usual
        // rate; otherwise it drifts back to 6.
        if (ReturnOf(3330) == 1)
            SmoothCabValue(indicator, HeadSection().TapPosition, 2.0 * Rate());
        else
            SmoothCabValue(indicator, 6.0, Rate());
    }
    const DialRow& dial = DialRows[TapIndicatorDial];
    Part(ModelTapNeedle, dial.X, dial.Y, dial.Z, dial.TiltX, NeedleAngle(dial, indicator), 0.0, 0.95);
}

void DrawElectricalNeedles() {
    const LocoSection& head = HeadSection();
    double& current = Drawn(DrawnBatteryCurrent);
    double& voltage = Drawn(DrawnBatteryVoltage);
    // These two are smoothed at fixed rates, not scaled by the frame factor; the voltage goes to
    // zero while 8710 is unsupplied.
    if (Idle()) {
        SmoothCabValue(current, head.BatteryCurrent, 2.0);
        SmoothCabValue(voltage, SupplyOf(8710) * head.BatteryVoltage, 3.0);
    }
    // The battery ammeter's needle stops at 115 degrees.
    const double batteryCurrent = std::min(NeedleAngle(DialRows[BatteryCurrentDial], current), 115.0);
    struct Needle {
        DialIndex Dial;
        double Angle;
    };
    // Gauges 9 and 8 are the armature currents of wheelsets 6 and 1, 7 the supply voltage of bogie
    // 1, 10 the line voltmeter and 12 the control ammeter.
    const Needle needles[] = {
        {Motor6CurrentDial, NeedleAngle(DialRows[Motor6CurrentDial], ShownValueOf(9))},
        {Motor1CurrentDial, NeedleAngle(DialRows[Motor1CurrentDial], ShownValueOf(8))},
        {MotorVoltageDial, NeedleAngle(DialRows[MotorVoltageDial], ShownValueOf(7))},
        {LineVoltageDial, NeedleAngle(DialRows[LineVoltageDial], ShownValueOf(10))},
        {DeskAmmeterDial, NeedleAngle(DialRows[DeskAmmeterDial], ShownValueOf(12))},
        {BatteryCurrentDial, batteryCurrent},
        {BatteryVoltageDial, NeedleAngle(DialRows[BatteryVoltageDial], voltage)},
        {ControlVoltageDial, NeedleAngle(DialRows[ControlVoltageDial], ControlVoltage)},
    };
    for (const Needle& n : needles) {
        const DialRow& dial = DialRows[n.Dial];
        Part(ModelMeterNeedle, dial.X, dial.Y, dial.Z, dial.TiltX, n.Angle, 0.0);
    }
}

void DrawCabSignals() {
    // With KLUB fitted only its signal is drawn; the vigilance lamps' glows are skipped.
    if (KlubFitted != 0) {
        DrawKlubCabSignal(static_cast<uint8_t>(LocoSignalLamp), 0.0f, 9.25f, 3.8f, 20.0f, 0.0f);
        return;
    }
    DrawCabSignal(static_cast<uint8_t>(LocoSignalLamp), 0.02f, 9.31f, 4.09f, 0.0f, 17.0f);
    // The vigilance device's two lamps: a yellow glow each, at the lamp's
    // own size.
    auto glow = [](float x) {
        qb::BeginObj3D();
        qb::Position3D(x, 9.09f, 3.788f);
        qb::RotateX(53.0f);
        DrawYellowGlow();
        qb::EndObj3D();
    };
    if (VigilanceLateAck == 1) glow(0.75f);
    if (VigilanceAlarm == 1) glow(0.45f);
}

void DrawKlub() {
    if (KlubFitted == 0) return;
    // The display is drawn with the alpha test off, then it is switched back on, as the rest of
    // the cab expects.
    qb::GlAlphaTest(0, AlphaReference);
    DrawKlubDisplay(static_cast<uint8_t>(PositionOf(EpkKey)), static_cast<uint8_t>(std::trunc(Drawn(DrawnKlubPower))),
                    static_cast<uint8_t>(1 - PositionOf(Reverser)), 1.16f, 8.95f, 3.87f, 60.0f,
                    ReservoirById(9091).Pressure);
    qb::GlAlphaTest(1, AlphaReference);
}

// Every desk lamp sits at y 9.042; its brightness 0 to 255 becomes the part's alpha.
void DrawLamp(int model, int texture, double x, double z, double brightness) {
    chs4t_DrawCabPart(Model(model), LampTexture(texture), x, 9.042, z, 0.0, 0.0, 0.0, 1.0, 1,
                      static_cast<uint8_t>(Alpha(brightness)), static_cast<int32_t>(White));
}

// The EPT lamps show the supply and the command; their supply is what tells
// the train's brakes that EPT has power.
void DrawEptLamps() {
    // EptPowerOn is updated only while idle; the lap lamp needs command 1 and the brake lamp
    // command 2, each only with the supply on.
    if (Idle()) {
        const bool supplied = SupplyOf(8963) == 1;
        EptPowerOn = supplied ? 1 : 0;
        SmoothCabValue(Drawn(DrawnEptSupply), supplied ? 255.0 : 0.0, Rate());
        SmoothCabValue(Drawn(DrawnEptLap), supplied && EptCommand == 1 ? 255.0 : 0.0, Rate());
        SmoothCabValue(Drawn(DrawnEptBrake), supplied && EptCommand == 2 ? 255.0 : 0.0, Rate());
    }
    DrawLamp(ModelSmallLamp, 1, 0.747, 3.624, Drawn(DrawnEptSupply));
    DrawLamp(ModelLamp, 2, 0.704, 3.624, Drawn(DrawnEptLap));
    DrawLamp(ModelLamp, 3, 0.657, 3.624, Drawn(DrawnEptBrake));
}

// The target brightness is 255 times the element's return, so a return of 1 lights the lamp fully.
struct DeskLamp {
    int32_t Element;
    int Slot, Model, Texture;
    double X, Z;
};
constexpr DeskLamp DeskLamps[] = {
    {4240, 9, ModelLamp, 4, 0.164, 3.624},       {3360, 10, ModelSmallLamp, 5, 0.045, 3.624},
    {3380, 11, ModelLamp, 6, 0.001, 3.624},      {8890, 12, ModelSmallLamp, 7, -0.243, 3.624},
    {8880, 13, ModelLamp, 8, -0.285, 3.624},     {3810, 15, ModelLamp, 10, -0.5, 3.624},
    {8040, 16, ModelLamp, 11, -0.55, 3.623},     {4600, 17, ModelSmallLamp, 12, -0.594, 3.623},
    {4370, 18, ModelSmallLamp, 13, 0.253, 3.625}, {4390, 20, ModelSmallLamp, 14, 0.402, 3.625},
    {4480, 21, ModelSmallLamp, 15, 0.538, 3.625}, {4500, 22, ModelSmallLamp, 16, 0.612, 3.625},
};

void DrawDeskLamps() {
    for (const DeskLamp& lamp : DeskLamps) {
        if (Idle()) SmoothCabValue(Drawn(lamp.Slot), 255.0 * ReturnOf(lamp.Element), Rate());
        DrawLamp(lamp.Model, lamp.Texture, lamp.X, lamp.Z, Drawn(lamp.Slot));
    }
}

// b is 300 times the brightness, capped at 120; fog adds up to b again. With b 120, fog 4500 gives
// 120 and fog 0 gives 240. Outside views double it, capped at 240. Culling is set for the glow and
// reset to 0 after.
void DrawHeadlightGlow() {
    qb::BeginObj3D();
    qb::CullFace(CullFaceMode);
    int32_t b = std::min(RoundInt(300.0 * HeadlightBrightness), 120);
    int32_t a = RoundInt(b * (4500.0 - FogDistance) / 4501.0 + b);
    if (ViewMode > 0) a *= 2;
    a = std::min(a, 240);
    qb::Color3D(0xCCEEFF, a, 0, 0.0f);
    qb::SetTexture(SharedTexture(HeadlightGlowTexture));
    qb::DrawModel(Model(ModelHeadlightGlow), 0, 1);
    qb::EndObj3D();
    qb::CullFace(0);
}

}  // namespace
}  // namespace chs4t

// The whole cab is placed at the head section, turned to the heading and pitch, rocked, then
// shifted by the nod. The alpha test is on for the cab's parts and off before the headlight glow.
void chs4t_DrawCab() {
    const LocoSection& head = HeadSection();
    qb::GlAlphaTest(1, AlphaReference);
    // The cab nods forward as the train brakes and back as it pulls away.
    const float nod = static_cast<float>(std::clamp(CabAccelPitch / 30.0, -0.05, 0.05));
    qb::BeginObj3D();
    qb::Position3D(static_cast<float>(head.DrawX), static_cast<float>(head.DrawY), static_cast<float>(head.PosZ));
    qb::RotateZ(static_cast<float>(90.0 - CabHeading));
    qb::RotateX(static_cast<float>(-CabPitch * 180.0 / Pi));
    ApplyCabRocking(LocomotiveType, 0, Odometer, TrainSpeedAbsMs);
    qb::Position3D(0.0f, nod, 0.0f);

    // The mirror and its black frame are drawn only while a mirror texture exists; the frame uses
    // texture 0.
    if (MirrorTexture != 0) {
        chs4t_DrawCabPart(SharedModel(MirrorModelSlot), MirrorTexture, 1.475, 8.58, 3.83, 0, 0, 30, 1.0, 1, 255,
                          static_cast<int32_t>(White));
        chs4t_DrawCabPart(SharedModel(MirrorFrameModelSlot), 0, 1.475, 8.587, 3.83, 0, 0, 30, 1.0, 1, 255,
                          static_cast<int32_t>(Black));
    }
    SetCabLighting(CabLampColour, 0, CabLampX, CabLampY, CabLampZ, static_cast<float>(CabLampLevel));
    if (EyeOutside()) DrawOutside();
    qb::SetTexture(Texture(TextureCab));
    qb::DrawModel(Model(ModelCab), 0, 1);
    DrawWiperAndDrops(0, 0.76f, 9.46f, 3.72f, 1.0f, 0.55f, -24.0f, 11.0f);
    DrawWiperAndDrops(0, -0.76f, 9.46f, 3.72f, 1.0f, 0.55f, -24.0f, -11.0f);
    DrawLocoBrakeValve(254, StateOf(9811), 1.25f, 8.85f, 3.71f, 265.0f, static_cast<float>(LocoBrakeHandleDrawPos));
    DrawDriverBrakeValve(StateOf(9781), StateOf(9721), 0.99f, 8.65f, 3.72f, 260.0f,
                         static_cast<float>(TrainBrakeHandleDrawPos));
    DrawEpkValve(static_cast<uint8_t>(PositionOf(EpkKey)), StateOf(10011), StateOf(9771), 1.235f, 7.925f, 3.3f, -90.0f);
    DrawSafetyDeviceCases();
    DrawHandles();
    DrawDialPointers();
    DrawPacketSwitches();
    DrawPressureNeedles();
    DrawTapIndicator();
    DrawElectricalNeedles();
    DrawCabSignals();
    DrawKlub();
    // The night lighting is drawn only with the cab lamp within 0.1 of x 0.96, at alpha 32 times
    // the lamp level.
    if (std::fabs(CabLampX - 0.96) < 0.1)
        chs4t_DrawCabPart(Model(ModelNightLighting), Texture(TextureCab), 0, 0, 0, 0, 0, 0, 1.0, 1,
                          static_cast<uint8_t>(Alpha(32.0 * CabLampLevel)), static_cast<int32_t>(White));
    DrawEptLamps();
    DrawDeskLamps();
    qb::GlAlphaTest(0, AlphaReference);
    DrawHeadlightGlow();
    qb::EndObj3D();
}

// --- The overlay -------------------------------------------------------------------

namespace chs4t {
namespace {

constexpr int32_t PlanView = 1;
constexpr int32_t FirstWallView = 3;
constexpr int32_t SecondWallView = 5;
constexpr int32_t HighVoltageView = 9;
constexpr int32_t DeskPanelView = 18;

struct ViewOrigin {
    float X = 0.0f, Y = 0.0f;
};

// An open view out of the list's range gives the origin 0, 0.
ViewOrigin OpenViewOrigin() {
    if (OpenCabView < 1 || OpenCabView >= static_cast<int32_t>(CabViews.size())) return {};
    const CabView& view = CabViews[static_cast<std::size_t>(OpenCabView)];
    return {static_cast<float>(view.X), static_cast<float>(view.Y)};
}

// Up to 15 significant digits without trailing zeros: 12.5 gives "12.5" and 3.0 gives "3".
std::string DecimalText(double value) {
    char text[32];
    auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
    return std::string(text, result.ptr);
}

// The line runs through the centre at the dial's angle plus 90 degrees: dial 0 draws it vertical,
// dial 90 horizontal.
void DrawDeskDial(ViewOrigin o) {
    const float cx = o.X + 562.0f, cy = o.Y + 44.0f;
    qb::DrawCircle2D_Fill(cx, cy, 15.0f, 0xCCCCCC, 255);
    qb::DrawCircle2D(cx, cy, 15.0f, Black, 255);
    const double t = Pi * Drawn(DrawnMainSwitchDial) / 180.0 + Pi / 2.0;
    const float dx = static_cast<float>(RoundInt(15.0 * std::cos(t)));
    const float dy = static_cast<float>(RoundInt(15.0 * std::sin(t)));
    qb::DrawLine2D(cx - dx, cy - dy, cx + dx, cy + dy, Black, 255, 8.0f, 0);
}

void DrawTapDrive() {
    const int32_t phase = TapDrivePhase;
    // Only phases 10 to 45 in steps of 5 have a picture: phase 25 uses slot 3 + 15 / 5 = 6. All
    // are drawn at the size of the phase-10 picture.
    if (phase >= 10 && phase <= 45 && phase % 5 == 0) {
        int16_t width = 0, height = 0;
        ReadTextureSize(Texture(TexturePhase10), width, height);
        qb::DrawTexture2D(Texture(TexturePhase10 + (phase - 10) / 5), 50.0f, 578.0f, width, height, 0.0f, 255, White,
                          0, 0, 0);
    }
    qb::DrawText2D(MainFont, 140.0f, 635.0f, DecimalText(HeadSection().TapPosition).c_str(), Black, 255, 0.75f);
}

void DrawPlan(ViewOrigin o) {
    // With element 6 open a 23-pixel bar is drawn at 640; closed, a 10-pixel bar at 660.
    if (!IsClosed(6))
        qb::DrawRectangle2D(o.X + 640.0f, o.Y + 161.0f, 23.0f, 3.0f, 0x0000FF, 255, 1);
    else
        qb::DrawRectangle2D(o.X + 660.0f, o.Y + 161.0f, 10.0f, 3.0f, 0x0000FF, 255, 1);
    if (LouvresOpen == 1) {
        int16_t width = 0, height = 0;
        ReadTextureSize(Texture(TextureLouvres), width, height);
        for (auto [x, y] : {std::pair{193.0f, 166.0f}, std::pair{940.0f, 196.0f}})
            qb::DrawTexture2D(Texture(TextureLouvres), o.X + x, o.Y + y, width, height, 0.0f, 255, White, 0, 0, 0);
    }
}

void DrawSecondWall(ViewOrigin o) {
    if (IsClosed(860212)) qb::DrawCircle2D_Fill(o.X + 753.0f, o.Y + 156.0f, 5.0f, 0x0000FF, 255);
    if (IsClosed(861212)) qb::DrawCircle2D_Fill(o.X + 871.0f, o.Y + 156.0f, 5.0f, 0x0000FF, 255);
    // The total is shown offset by 100000 and rounded: 2345.6 reads "102346".
    const std::string energy = std::to_string(RoundInt(100000.0 + HeadSection().EnergyTotal));
    qb::DrawText2D(MainFont, o.X + 613.0f, o.Y + 297.0f, energy.c_str(), White, 255, 0.55f);
}

// The signal panel's lamps: the element of a group lamp is written 563 or
// 567, the lamp's number, then 0.
int32_t GroupLampElement(int32_t row, int32_t lamp) {
    int32_t digits = lamp < 10 ? 10 : 100;
    return (row * digits + lamp) * 10;
}

// PanelMarks 0 to 6 hold the labelled lamps, 18 to 35 row 563 and 36 to 53 row 567; entries 7 to
// 17 are not written here.
void CopyPanelMarks() {
    constexpr int32_t Labelled[] = {56210, 56220, 56230, 56240, 56250, 56260, 56270};
    for (std::size_t k = 0; k < std::size(Labelled); ++k) PanelMarks[k] = ReturnOf(Labelled[k]);
    for (int32_t lamp = 1; lamp <= 18; ++lamp) {
        PanelMarks[static_cast<std::size_t>(17 + lamp)] = ReturnOf(GroupLampElement(563, lamp));
        PanelMarks[static_cast<std::size_t>(35 + lamp)] = ReturnOf(GroupLampElement(567, lamp));
    }
}

// A mark of 0 hides the lamp, 1 gives 192 and 2 or more 255.
int32_t LampAlpha(uint8_t mark) { return std::min(192 * mark, 255); }

void DrawSignalPanel(ViewOrigin o) {
    const uint8_t fed = SupplyOf(15020);
    // The dots are drawn only when both the switch position and the 15020 supply are exactly 1.
    if (PositionOf(1506) * fed == 1) qb::DrawText2D(MainFont, o.X + 243.0f, o.Y + 494.0f, ".", 0x9999FF, 255, 3.0f);
    if (PositionOf(1507) * fed == 1) qb::DrawText2D(MainFont, o.X + 397.0f, o.Y + 1025.0f, ".", 0x99FF99, 255, 3.0f);
    qb::DrawText2D(MainFont, o.X + 644.0f, o.Y + 452.0f, std::to_string(PositionOf(560)).c_str(), White, 255, 1.0f);
    if (Idle()) CopyPanelMarks();

    struct Labelled {
        float X, Y;
        std::string Text;
        float Scale;
    };
    // 380 V, main switch, run, brake, notching up, notching back, reserve.
    static const std::array<Labelled, 7> labels = {{
        {1584, 94, "380", 1.0f},
        {1587, 229, "ГВ"_cp, 1.0f},
        {1588, 362, "Ход"_cp, 1.0f},
        {1712, 93, "Тормоз"_cp, 0.5f},
        {1714, 227, "Набор"_cp, 0.6f},
        {1716, 360, "Сброс"_cp, 0.6f},
        {1717, 492, "Резерв"_cp, 0.5f},
    }};
    for (std::size_t k = 0; k < labels.size(); ++k) {
        const Labelled& l = labels[k];
        const int32_t alpha = LampAlpha(PanelMarks[k]);
        qb::DrawRectangle2D(o.X + l.X, o.Y + l.Y, 48.0f, 27.0f, 0xAAFFFF, alpha, 1);
        qb::DrawText2D(MainFont, o.X + l.X, o.Y + l.Y, l.Text.c_str(), Black, alpha, l.Scale);
    }
    // The left edges of the 18 lamps of each group row: the Z row at y 272 shows row 563, the Y
    // row at y 220 shows row 567.
    constexpr float Zx[18] = {763,  806,  848,  891,  934,  977,  1020, 1064, 1107,
                              1151, 1194, 1238, 1281, 1324, 1368, 1411, 1453, 1496};
    constexpr float Yx[18] = {740,  784,  827,  870,  913,  956,  1000, 1043, 1086,
                              1129, 1173, 1216, 1259, 1302, 1346, 1388, 1431, 1473};
    for (int k = 1; k <= 18; ++k) {
        qb::DrawRectangle2D(o.X + Zx[k - 1], o.Y + 272.0f, 20.0f, 23.0f, 0x00FF00,
                            LampAlpha(PanelMarks[static_cast<std::size_t>(17 + k)]), 1);
        qb::DrawRectangle2D(o.X + Yx[k - 1], o.Y + 220.0f, 20.0f, 23.0f, 0x0000FF,
                            LampAlpha(PanelMarks[static_cast<std::size_t>(35 + k)]), 1);
    }
    qb::DrawText2D(MainFont, o.X + 739.0f, o.Y + 217.0f,
                   "Y1      Y2      Y3      Y4      Y5      Y6      Y7      Y8      Y9      10      11      12       "
                   "13      14       15      16       17      18",
                   Black, 192, 0.61f);
    qb::DrawText2D(MainFont, o.X + 762.0f, o.Y + 270.0f,
                   "Z1      Z2      Z3      Z4      Z5      Z6      Z7      Z8      Z9       10      11      12       "
                   "13      14       15      16       17      18",
                   Black, 192, 0.61f);
}

}  // namespace
}  // namespace chs4t

void chs4t_DrawOverlay() {
    // Nothing is drawn while no view is open; each view then adds its own items, and the
    // high-voltage view gets the tap drive, its hints and the transformer pointer from heated
    // element 15.
    if (OpenCabView == 0) return;
    const ViewOrigin origin = OpenViewOrigin();
    if (OpenCabView == DeskPanelView) DrawDeskDial(origin);
    if (OpenCabView == HighVoltageView) {
        DrawTapDrive();
        chs4_family::DrawTapDriveHints();
    }
    if (OpenCabView == PlanView) DrawPlan(origin);
    if (OpenCabView == HighVoltageView) chs4_family::DrawTransformerPointer(HeatedElementById(15).Heat, 1);
    if (OpenCabView == SecondWallView) DrawSecondWall(origin);
    if (OpenCabView == FirstWallView) DrawSignalPanel(origin);
    if (OpenCabView == PlanView) {
        DrawTriangleHandle(static_cast<int16_t>(origin.X + 1180.0f), static_cast<int16_t>(origin.Y + 438.0f), 1.0f);
        DrawToggleIcon(static_cast<int16_t>(origin.X + 584.0f), static_cast<int16_t>(origin.Y + 40.0f));
    }
}
