// The 3D cab of a multiple unit on its desk layout: the car frame that rocks
// and nods with the train, the mirrors, the cab light, from outside the head
// car's body and wheelsets, the wipers, the shell and desk, the brake
// equipment, the needles, handles and switches, the KLUB of the layout, the
// lamps, the headlight's beam and the windows where the layout has them; and
// the pantograph of every motor car from outside.
//
// Poses are metres and degrees in the car frame: x across (to the driver's
// side), y forward, z up from the rail. The parts that do not move are
// modelled in place and drawn at the frame's origin; the moving parts are
// built around the points given here (tools/ed4m_models.py keeps the same
// numbers; tools/ed9m_models.py takes the second layout's from there).
#include <algorithm>
#include <cmath>

#include "dynamics/brake_valves.h"
#include "dynamics/car_placement.h"
#include "dynamics/cab_rocking.h"
#include "dynamics/safety_alsn.h"
#include "dynamics/train_brakes.h"
#include "render/klub_display.h"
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
#include "vehicles/emu/dials_table.h"
#include "vehicles/emu/emu.h"
#include "vehicles/emu/logic.h"

namespace emu {
namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t Black = 0x000000;
constexpr uint32_t DarkRed = 0x000088;  // 0x00BBGGRR
constexpr uint32_t Yellow = 0x00FFFF;

// LocoModels and LocoTextures, by the loader's order.
enum CabModel : int {
    BodyModel = 1,
    ShellModel = 2,
    DeskModel = 3,
    GaugeBlockModel = 4,
    PressureNeedleModel = 5,
    ReverserModel = 6,
    ControllerModel = 7,
    VoltmeterNeedleModel = 8,
    BeamModel = 12,
    InstrumentLightModel = 13,
    TimetableModel = 14,
    VigilanceLampModel = 15,
    EptOnLampModel = 16,
    EptLapLampModel = 17,
    EptBrakeLampModel = 18,
    HeadCylinderLampModel = 19,
    TailCylinderLampModel = 20,
    NoVoltageLampModel = 21,
    BreakerLampModel = 22,
    NotReadyLampModel = 23,
    DoorsLampModel = 27,
    HeadlightSwitchModel = 28,
    DoorSwitchModel = 29,
    ButtonModel = 30,
    KlubBracketModel = 31,
    WindowsModel = 32,
};
enum CabTexture : int { BodyTexture = 1, ShellTexture = 2, DeskTexture = 3 };

constexpr int MirrorModelSlot = 43;
constexpr int MirrorFrameModelSlot = 44;
constexpr int KlubBracketTexture = 26;
constexpr int BeamTexture = 51;

// Gauges 1 to 4 of the loader.
constexpr int BrakePipeGauge = 1;
constexpr int MainReservoirGauge = 2;
constexpr int CylinderGauge = 3;
constexpr int EqualisingGauge = 4;

}  // namespace

// tools/ed4m_models.py builds both desks around these points. The handles,
// switches, buttons and the brake valve stand on the desk far enough
// forward that the driver sees them from his seat.
const CabLayout LayoutA = {
    .Dials = FirstDeskDials,
    .Controller = {0.52f, 10.27f, 2.62f},
    .Reverser = {0.30f, 10.27f, 2.62f},
    .ReverserTilt = -25.0f,
    .ControllerThrownAboutX = false,
    .BrakeValve = {1.24f, 10.15f, 2.60f},
    .RbButton2 = {0.98f, 10.25f, 2.60f},
    .RbButton2Heading = 0.0f,
    .RbButton2Tilt = 0.0f,
    .Klub = {1.24f, 10.50f, 2.70f},
    .CabSignal = {0.0f, 10.80f, 3.30f},
    .HeadlightSwitch = {0.18f, 10.25f, 2.60f},
    .DoorSwitches = {{0.02f, 10.25f, 2.60f}, {0.10f, 10.25f, 2.60f}},
    .WhistleButton = {0.72f, 10.25f, 2.60f},
    .HornButton = {0.80f, 10.25f, 2.60f},
    .LampRow = {0.30f, 10.30f, 2.64f},
    .NewKlub = false,
    .GaugeBlock = false,
    .TimetableHolder = false,
    .LampSpheres = false,
    .DeskSwitches = true,
    .VigilanceLamp = true,
    .Windows = true,
    .PanelLightAlpha = 96,
};
const CabLayout LayoutB = {
    .Dials = SecondDeskDials,
    .Controller = {0.40f, 10.22f, 2.62f},
    .Reverser = {0.24f, 10.24f, 2.62f},
    .ReverserTilt = -2.0f,
    .ControllerThrownAboutX = true,
    .BrakeValve = {1.30f, 10.15f, 2.60f},
    .RbButton2 = {0.98f, 10.25f, 2.60f},
    .RbButton2Heading = 0.0f,
    .RbButton2Tilt = 0.0f,
    .Klub = {0.58f, 10.48f, 2.74f},
    .CabSignal = {0.0f, 10.80f, 3.30f},
    .HeadlightSwitch = {0.14f, 10.22f, 2.60f},
    .DoorSwitches = {{0.0f, 10.22f, 2.60f}, {0.07f, 10.22f, 2.60f}},
    .WhistleButton = {0.62f, 10.22f, 2.60f},
    .HornButton = {0.70f, 10.22f, 2.60f},
    .LampRow = {0.52f, 10.36f, 2.64f},
    .NewKlub = true,
    .GaugeBlock = true,
    .TimetableHolder = false,
    .LampSpheres = true,
    .DeskSwitches = true,
    .VigilanceLamp = true,
    .Windows = true,
    .PanelLightAlpha = 96,
};

namespace {

constexpr float KlubCaseAngle = 48.0f;
constexpr float KlubCaseV2Angle = 27.0f;
constexpr float CabSignalTilt = 5.0f;
constexpr float HandleTilt = -25.0f;
constexpr float DoorSwitchTilt = 28.0f;
constexpr float ControllerDegrees = 14.0f;  // a position
constexpr float ReverserDegrees = 30.0f;

constexpr float ButtonTravel = 0.007f;
constexpr Place RbButton1At = {1.38f, 10.1f, 2.60f};
constexpr Place EpkAt = {1.32f, 9.35f, 2.05f};
constexpr Place MirrorAt = {-1.64f, 10.55f, 3.2f};
constexpr float WiperX = 0.76f;
constexpr Place WiperAt = {WiperX, 10.86f, 2.98f};

// The second layout's fourteen lamp places on the desk, in a row from the
// layout's first in the order of the lamps; three places stay dark.
constexpr float LampRowStep = 0.035f;
constexpr int LampPlaces = 14;
constexpr float LampRadius = 0.006f;

// The wheelsets of motor car 1 under the head car, from the front, and the
// height they are drawn at.
constexpr float WheelsetY[] = {8.311f, 6.003f, -7.094f, -9.401f};
constexpr float WheelsetZ = 0.81f;

LocoSection& Head() { return LocoSections[1]; }
int32_t Model(int slot) { return slot < static_cast<int>(LocoModels.size()) ? LocoModels[slot] : 0; }
int32_t Texture(int slot) { return slot < static_cast<int>(LocoTextures.size()) ? LocoTextures[slot] : 0; }
int8_t Reverser() { return RecordOrEmpty(Bogies, 1).Direction; }

// The units' own copy of the engine's model drawing, in their argument order.
void DrawPartAt(int32_t model, int32_t texture, float x, float y, float z, float angleX, float angleY, float angleZ,
                float scale, int32_t frame, int32_t alpha, uint32_t colour) {
    ::DrawModelAt(model, texture, frame, x, y, z, angleX, angleY, angleZ, scale, alpha, colour);
}

void DrawPart(int model, const Place& at, float angleX, float angleY, float angleZ, int32_t alpha = 255) {
    DrawPartAt(Model(model), Texture(DeskTexture), at.X, at.Y, at.Z, angleX, angleY, angleZ, 1.0f, 1, alpha,
                     White);
}
// A part modelled in place, at the frame's origin.
void DrawInPlace(int model, int texture, int32_t alpha = 255) {
    DrawPartAt(Model(model), Texture(texture), 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1, alpha, White);
}

bool SeenFromOutside() { return CabEyeLateralShift > 2.0 || CabEyeLateralShift < -0.8 || ViewMode > 0; }

void DrawMirrors() {
    if (MirrorTexture == 0) return;
    DrawPartAt(SharedModel(MirrorModelSlot), MirrorTexture, MirrorAt.X, MirrorAt.Y, MirrorAt.Z, 0.0f, 0.0f,
                     30.0f, 1.0f, 1, 255, White);
    DrawPartAt(SharedModel(MirrorFrameModelSlot), 0, MirrorAt.X, MirrorAt.Y + 0.007f, MirrorAt.Z, 0.0f, 0.0f,
                     30.0f, 1.0f, 1, 255, Black);
}

void DrawOutside() {
    if (WheelsetCount >= 4)
        for (int k = 0; k < 4; ++k) DrawWheelset2(static_cast<uint8_t>(k + 1), 0.0f, WheelsetY[k], WheelsetZ, 0.0f);
    qb::SetTexture(Texture(BodyTexture));
    qb::DrawModel(Model(BodyModel), 0, 1);
}

void DrawWipers() {
    DrawWiperAndDrops(0, WiperAt.X, WiperAt.Y, WiperAt.Z, 1.2f, 0.7f, -12.0f, 0.0f);
    DrawWiperAndDrops(1, -WiperAt.X, WiperAt.Y, WiperAt.Z, 1.2f, 0.7f, -12.0f, 0.0f);
}

void DrawShellAndDesk(const CabLayout& layout) {
    qb::Color3D(White, 254, 0, 0.0f);
    qb::SetTexture(Texture(ShellTexture));
    qb::DrawModel(Model(ShellModel), 0, 1);
    qb::SetTexture(Texture(DeskTexture));
    qb::DrawModel(Model(DeskModel), 0, 1);
    if (layout.GaugeBlock) qb::DrawModel(Model(GaugeBlockModel), 0, 1);
    if (layout.TimetableHolder) qb::DrawModel(Model(TimetableModel), 0, 1);
}

void DrawBrakeEquipment(const CabLayout& layout) {
    const auto cock = static_cast<int8_t>(StateOf(BrakeValveCock));
    DrawDriverBrakeValve(cock, 1, layout.BrakeValve.X, layout.BrakeValve.Y, layout.BrakeValve.Z, 260.0f,
                         static_cast<float>(TrainBrakeHandleDrawPos));
    const Place& rb2 = layout.RbButton2;
    DrawRbButton(static_cast<uint8_t>(VigilanceButton2), rb2.X, rb2.Y, rb2.Z, layout.RbButton2Heading,
                 layout.RbButton2Tilt);
    DrawRbButton(static_cast<uint8_t>(VigilanceButton1), RbButton1At.X, RbButton1At.Y, RbButton1At.Z, 0.0f, 0.0f);
    DrawEpkValve(static_cast<uint8_t>(PositionOf(SafetyDeviceSwitch)), 1, 1, EpkAt.X, EpkAt.Y, EpkAt.Z, 180.0f);
}

// A needle at its dial; on the second layout the dial's console is turned
// about z first.
void DrawNeedle(int model, uint32_t colour, const Place& at, float turn, float tilt, double angle) {
    qb::BeginObj3D();
    qb::Position3D(at.X, at.Y, at.Z);
    if (turn != 0.0f) qb::RotateZ(turn);
    DrawPartAt(Model(model), 0, 0.0f, 0.0f, 0.0f, tilt, static_cast<float>(angle), 0.0f, 1.0f, 1, 255, colour);
    qb::EndObj3D();
}

// The needles of the desk's dials (rows in dials_table.h).
void DrawNeedles(const CabLayout& l, double voltage) {
    auto needle = [&l](int model, uint32_t colour, DialIndex k, double value) {
        const DialRow& dial = DialRows[l.Dials + k];
        DrawNeedle(model, colour, {dial.X, dial.Y, dial.Z}, dial.Turn, dial.TiltX, NeedleAngle(dial, value));
    };
    needle(PressureNeedleModel, Black, AirDial1, ShownValueOf(EqualisingGauge));
    needle(PressureNeedleModel, DarkRed, AirDial1, ShownValueOf(BrakePipeGauge));
    needle(PressureNeedleModel, DarkRed, AirDial2, ShownValueOf(CylinderGauge));
    needle(PressureNeedleModel, Black, AirDial2, ShownValueOf(MainReservoirGauge));
    needle(VoltmeterNeedleModel, Black, VoltmeterDial, voltage);
}

void DrawHandles(const CabLayout& l, int8_t controllerPosition) {
    SmoothCabValue(CabDrawnValues[DrawnController], ControllerDegrees * controllerPosition, AnimationFrameFactor);
    SmoothCabValue(CabDrawnValues[DrawnReverser], ReverserDegrees * Reverser(), AnimationFrameFactor);
    const auto controller = static_cast<float>(CabDrawnValues[DrawnController]);
    const auto reverser = static_cast<float>(CabDrawnValues[DrawnReverser]);
    DrawPart(ReverserModel, l.Reverser, l.ReverserTilt, 0.0f, reverser);
    if (l.ControllerThrownAboutX)
        DrawPart(ControllerModel, l.Controller, controller - 2.0f, 0.0f, 0.0f);
    else
        DrawPart(ControllerModel, l.Controller, HandleTilt, 0.0f, controller);
    if (!l.DeskSwitches) return;
    DrawPart(HeadlightSwitchModel, l.HeadlightSwitch, HandleTilt, 0.0f,
             static_cast<float>(PositionOf(HeadlightSwitch) * 45));
    // +30 degrees open, -30 closed.
    DrawPart(DoorSwitchModel, l.DoorSwitches[0], DoorSwitchTilt, 0.0f, 30.0f - 60.0f * DoorsClosedSide1);
    DrawPart(DoorSwitchModel, l.DoorSwitches[1], DoorSwitchTilt, 0.0f, 30.0f - 60.0f * DoorsClosedSide2);
    const Place& whistle = l.WhistleButton;
    const Place& horn = l.HornButton;
    DrawPart(ButtonModel, {whistle.X, whistle.Y, whistle.Z - ButtonTravel * WhistleOn}, 0.0f, 0.0f, 0.0f);
    DrawPart(ButtonModel, {horn.X, horn.Y, horn.Z - ButtonTravel * HornOn}, 0.0f, 0.0f, 0.0f);
}

void DrawKlub(const CabLayout& l) {
    const auto active = static_cast<uint8_t>(PositionOf(SafetyDeviceSwitch));
    const auto marker = static_cast<uint8_t>(Reverser());
    const float pressure = PressureOf(EqualisingReservoir);
    if (!l.NewKlub) {
        if (!KlubFitted) return;
        DrawKlubCase(l.Klub.X, l.Klub.Y, l.Klub.Z, KlubCaseAngle);
        DrawPartAt(Model(KlubBracketModel), SharedTexture(KlubBracketTexture), 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                         0.0f, 1.0f, 1, 255, White);
        DrawKlubCabSignal(static_cast<uint8_t>(LocoSignalLamp), l.CabSignal.X, l.CabSignal.Y, l.CabSignal.Z, 0.0f,
                          CabSignalTilt);
        DrawKlubDisplay(active, 1, marker, l.Klub.X, l.Klub.Y, l.Klub.Z, KlubCaseAngle, pressure);
        return;
    }
    if (KlubFitted) DrawKlubCaseV2(l.Klub.X, l.Klub.Y, l.Klub.Z, KlubCaseV2Angle, 0.0f);
    qb::DeactiveLight(-1);
    DrawKlubDisplayV2(active, 1, marker, l.Klub.X, l.Klub.Y, l.Klub.Z, KlubCaseV2Angle, 0.0f, pressure);
}

// The signal lamps in the order of the second layout's places; the first
// layout draws the lit lamps' models.
struct Lamp {
    int Model;  // 0: the second layout only, or a place without a lamp
    bool (*Lit)(const State&);
};
bool TractionShown(bool braking) {
    const float level = TractionLevel();
    return (braking ? level < 0.0f : level > 0.0f) && std::fabs(RecordOrEmpty(Wheelsets, 1).TractionForce) > 0.0f;
}
const Lamp Lamps[LampPlaces] = {
    {EptOnLampModel, [](const State&) { return EptPowerOn == 1; }},
    {EptLapLampModel, [](const State&) { return EptPowerOn == 1 && EptCommand == EptLap; }},
    {EptBrakeLampModel, [](const State&) { return EptPowerOn * EptCommand == EptBrake; }},
    {HeadCylinderLampModel, [](const State&) { return Head().Brakes.BrakeCylinder.Pressure > 0.3f; }},
    {TailCylinderLampModel,
     [](const State&) { return RecordOrEmpty(WagonGroups, WagonGroupCount).BrakeCylinder.Pressure > 0.3f; }},
    {NoVoltageLampModel, [](const State& s) { return s.PantographVoltage < 2.0; }},
    {0, [](const State&) { return TractionShown(false); }},
    {0, [](const State&) { return TractionShown(true); }},
    {BreakerLampModel, [](const State& s) { return s.MainBreakerOn == 0; }},
    {NotReadyLampModel,
     [](const State& s) {
         return Reverser() != 0 && s.MainBreakerOn * s.PantographRaised * PositionOf(SafetyDeviceSwitch) == 0;
     }},
    {0, [](const State&) { return false; }},
    {0, [](const State&) { return false; }},
    {0, [](const State&) { return false; }},
    {DoorsLampModel, [](const State&) { return DoorsClosedSide1 == 1 && DoorsClosedSide2 == 1; }},
};

void DrawLamps(const CabLayout& layout, const State& s) {
    DrawInPlace(InstrumentLightModel, DeskTexture, s.PanelLightOn * layout.PanelLightAlpha);
    if (layout.VigilanceLamp && VigilanceAlarm == 1) DrawInPlace(VigilanceLampModel, DeskTexture);
    for (int k = 0; k < LampPlaces; ++k) {
        const Lamp& lamp = Lamps[k];
        if (!lamp.Lit(s)) continue;
        if (!layout.LampSpheres) {
            if (lamp.Model != 0) DrawInPlace(lamp.Model, DeskTexture);
            continue;
        }
        qb::BeginObj3D();
        qb::Position3D(layout.LampRow.X + LampRowStep * static_cast<float>(k), layout.LampRow.Y, layout.LampRow.Z);
        qb::SetTexture(0);
        qb::Color3D(Yellow, 255, 0, 0.0f);
        qb::DrawSphere(LampRadius);
        qb::EndObj3D();
    }
}

// The beam is stronger in fog and seen from outside.
int32_t BeamAlpha() {
    int32_t a = std::min(static_cast<int32_t>(std::nearbyint(300.0 * HeadlightBrightness)), 120);
    a = static_cast<int32_t>(std::nearbyint(a * (4500.0 - FogDistance) / 4501.0 + a));
    if (ViewMode > 0) a *= 2;
    return std::min(a, 240);
}

void DrawBeam() {
    qb::CullFace(CullFaceMode);
    qb::Color3D(0xCCEEFF, BeamAlpha(), 0, 0.0f);
    qb::SetTexture(SharedTexture(BeamTexture));
    qb::DrawModel(Model(BeamModel), 0, 1);
    qb::CullFace(0);
}

void SetLighting() {
    SetCabLighting(CabLampColour, 0, CabLampX, CabLampY, CabLampZ, static_cast<float>(CabLampLevel));
}

}  // namespace

void DrawCab(const Profile& unit) {
    if (SectionCount < 1) return;
    const LocoSection& head = Head();
    const CabLayout& layout = unit.Layout();
    const State& s = unit.Unit;
    // The whole cab slides up to 5 cm with the acceleration.
    const float sway = static_cast<float>(std::clamp(CabAccelPitch / 30.0, -0.05, 0.05));
    qb::BeginObj3D();
    qb::Position3D(static_cast<float>(head.DrawX), static_cast<float>(head.DrawY), static_cast<float>(head.PosZ));
    qb::RotateZ(static_cast<float>(90.0 - CabHeading));
    qb::RotateX(static_cast<float>(-CabPitch * 180.0 / Pi));
    ApplyCabRocking(LocomotiveType, 0, Odometer, TrainSpeedAbsMs);
    qb::Position3D(0.0f, sway, 0.0f);

    DrawMirrors();
    SetLighting();
    if (SeenFromOutside()) DrawOutside();
    DrawWipers();
    DrawShellAndDesk(layout);
    DrawBrakeEquipment(layout);
    DrawNeedles(layout, s.PantographVoltage);
    DrawHandles(layout, s.ControllerPosition);
    DrawKlub(layout);
    DrawLamps(layout, s);
    DrawBeam();

    if (layout.Windows) {
        SetLighting();
        qb::Color3D(White, 254, 0, 0.0f);
        qb::SetTexture(Texture(ShellTexture));
        qb::DrawModel(Model(WindowsModel), 0, 1);
    }
    qb::EndObj3D();
}

// One switch raises the pantograph of every motor car.
void DrawExterior(const Profile& unit) {
    const float raised = 1.4f * unit.Unit.PantographRaised;
    const int32_t motorCars = std::min(WagonsWithCondition, std::min(WagonsAmount, MaxWagons));
    for (int32_t k = 1; k <= motorCars; ++k) {
        const Wagon& car = Wagons[static_cast<std::size_t>(k)];
        DrawPantographTp(static_cast<float>(car.DrawX), static_cast<float>(car.DrawY), static_cast<float>(car.Z + 4.5),
                         static_cast<float>(90.0 - car.AngleZ), raised, 1.0f);
    }
}

void DrawModelAt(int32_t model, int32_t texture, float x, float y, float z, float angleX, float angleY, float angleZ,
                 float scale, int32_t frame, int32_t alpha, uint32_t colour) {
    DrawPartAt(model, texture, x, y, z, angleX, angleY, angleZ, scale, frame, alpha, colour);
}

}  // namespace emu
