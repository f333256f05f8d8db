// The TEP70's 3D cab: the cab frame that rocks and nods with the train, the
// cab light, from outside the wheelsets, body and exhaust smoke, the cab
// shell and desk, the KLUB or the recording speedometer with the vigilance
// device's lamps, the brake valves, the handles, the needles and toggles,
// the cab signal, the lamps, the headlight's beam and the windows.
//
// Poses are metres and degrees in the cab frame: x across (to the driver's
// side), y forward, z up, the rail at z -0.3 (the frame is raised 0.3 m).
// The parts that do not move are modelled in place and drawn at the frame's
// origin; the moving parts are built around the points given here
// (tools/tep70_models.py keeps the same numbers).
#include <algorithm>
#include <cmath>

#include "dynamics/brake_valves.h"
#include "dynamics/cab_controls.h"
#include "dynamics/cab_rocking.h"
#include "dynamics/safety_alsn.h"
#include "dynamics/train_brakes.h"
#include "platform/rounding.h"
#include "render/exhaust_smoke.h"
#include "render/klub_display.h"
#include "render/shared_slots.h"
#include "render/vehicle_drawing.h"
#include "render/world_pass.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/registries.h"
#include "state/resources.h"
#include "state/settings.h"
#include "vehicles/tep70/dials_table.h"
#include "vehicles/tep70/logic.h"
#include "vehicles/tep70/tep70.h"

using namespace tep70;

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr uint32_t White = 0xFFFFFF;

// LocoModels and LocoTextures, by the loader's order.
enum CabModel : int {
    BodyModel = 1,
    CabModelSlot,
    DeskModel,
    ControllerModel,
    ReverserModel,
    UnusedToggleModel,  // loaded, never drawn
    BlackNeedleModel,
    RedNeedleModel,
    VigilanceLampModel,
    BeamModel,
    WindowsModel,
    LateAckLampModel,
    MeterNeedleModel,
    EptLampModel,
    EptReleaseLampModel,
    EptBrakeLampModel,
    InstrumentLightModel,
    KlubBracketModel,
    VigilanceBlockModel,
    ToggleModel,
    TemperatureNeedleModel,
    PressureNeedleModel,
    BatteryLampModel,
};
enum CabTexture : int { BodyTexture = 1, CabTextureSlot, DeskTexture, WindowsTexture };

constexpr int KlubBracketTexture = 26;
constexpr int BeamTexture = 51;

// Gauges 1 to 6 of the loader.
constexpr int EqualisingGauge = 1;
constexpr int BrakePipeGaugeNumber = 2;
constexpr int MainReservoirGauge = 3;
constexpr int CylinderGauge = 4;
constexpr int AmmeterGauge = 5;
constexpr int DieselGauge = 6;

struct Place {
    float X, Y, Z;
};
// tools/tep70_models.py builds the desk around these points.
constexpr Place Controller = {0.72f, 10.0f, 2.66f};
constexpr Place Reverser = {0.47f, 10.0f, 2.66f};
constexpr Place FuelPumpToggle = {0.16f, 9.98f, 2.72f};
constexpr Place ExcitationToggle = {0.24f, 9.98f, 2.72f};
// The KLUB, or the speedometer in its place, on the panel left of the
// driver, turned towards him, where it stands whole in his view.
constexpr Place Instrument = {0.15f, 10.12f, 2.84f};
constexpr float InstrumentHeading = 20.0f;
constexpr Place LocoValve = {1.25f, 10.0f, 2.86f};
constexpr Place DriverValve = {1.19f, 9.78f, 2.72f};
constexpr Place EpkValve = {1.30f, 9.35f, 2.25f};
constexpr Place Device367 = {1.30f, 9.65f, 2.25f};
// On the brake valves' stand, right of the diesel's console.
constexpr Place RbButton = {1.12f, 10.12f, 2.78f};
// On the post between the windscreens, a little to the driver's side: its
// case reaches left of its place, and the whole of it stays in his view.
constexpr Place CabSignal = {0.04f, 10.24f, 3.25f};
constexpr Place HiddenIndicator = {0.0f, 10.1f, 2.8f};
constexpr float HandleTilt = -20.0f;

// The wheelsets along the locomotive, from the front, and their axle height.
constexpr float WheelsetY[] = {8.42f, 6.079f, 4.067f, -4.067f, -6.079f, -8.42f};
constexpr float WheelsetZ = 0.6f;

LocoSection& Head() { return LocoSections[1]; }
int32_t Model(int slot) { return slot < static_cast<int>(LocoModels.size()) ? LocoModels[slot] : 0; }
int32_t Texture(int slot) { return slot < static_cast<int>(LocoTextures.size()) ? LocoTextures[slot] : 0; }

void Follow(int slot, double target) {
    SmoothCabValue(CabDrawnValues[static_cast<std::size_t>(slot)], target, AnimationFrameFactor);
}
int32_t Drawn(int slot) { return RoundInt(CabDrawnValues[static_cast<std::size_t>(slot)]); }

void DrawPart(int model, const Place& at, float angleX, float angleY, float angleZ, int32_t alpha = 255) {
    tep70_DrawModelAt(Model(model), Texture(DeskTexture), at.X, at.Y, at.Z, angleX, angleY, angleZ, 1.0f, 1, alpha,
                      White);
}
// A part modelled in place, at the frame's origin.
void DrawInPlace(int model, int texture, int32_t alpha = 255) {
    tep70_DrawModelAt(Model(model), Texture(texture), 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1, alpha, White);
}

bool SeenFromOutside() { return CabEyeLateralShift > 2.0 || CabEyeLateralShift < -0.8 || ViewMode > 0; }

void DrawOutside() {
    for (int k = 0; k < 6; ++k) DrawWheelset(static_cast<uint8_t>(k + 1), 0.0f, WheelsetY[k], WheelsetZ, 0.0f);
    qb::SetTexture(Texture(BodyTexture));
    qb::DrawModel(Model(BodyModel), 0, 1);
    DrawExhaustSmoke(1, 0.0f, 1.5f, 4.0f);
}

void DrawShellAndDesk() {
    qb::Color3D(0xFFFFFFFF, 255, 0, 0.0f);
    qb::SetTexture(Texture(CabTextureSlot));
    qb::DrawModel(Model(CabModelSlot), 0, 1);
    qb::SetTexture(Texture(DeskTexture));
    qb::DrawModel(Model(DeskModel), 0, 1);
}

void DrawInstrument() {
    if (KlubFitted) {
        DrawKlubCase(Instrument.X, Instrument.Y, Instrument.Z, InstrumentHeading);
        tep70_DrawModelAt(Model(KlubBracketModel), SharedTexture(KlubBracketTexture), 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                          0.0f, 1.0f, 1, 255, White);
        return;
    }
    DrawSpeedometer(0, Instrument.X, Instrument.Y, Instrument.Z, InstrumentHeading, 0.0f);
    DrawInPlace(VigilanceBlockModel, DeskTexture);
}

void DrawBrakeEquipment() {
    DrawLocoBrakeValve(254, 1, LocoValve.X, LocoValve.Y, LocoValve.Z, -144.0f,
                       static_cast<float>(LocoBrakeHandleDrawPos));
    DrawDriverBrakeValve(1, StateOf(BrakeValveCock), DriverValve.X, DriverValve.Y, DriverValve.Z, -104.0f,
                         static_cast<float>(TrainBrakeHandleDrawPos));
    DrawEpkValve(static_cast<uint8_t>(PositionOf(SafetyDeviceSwitch)), 1, 1, EpkValve.X, EpkValve.Y, EpkValve.Z,
                 180.0f);
    DrawDevice367(static_cast<uint8_t>(StateOf(BrakeValveCock)), Device367.X, Device367.Y, Device367.Z, 90.0f);
    DrawRbButton(static_cast<uint8_t>(VigilanceButton2), RbButton.X, RbButton.Y, RbButton.Z, 0.0f, 0.0f);
}

// The air consumers shake the main reservoir's needle: the compressor
// running, or the whistle, horn or sanding blowing.
double NeedleShake() {
    const bool compressing = static_cast<float>(Tep70CompressorOn) * Tep70DieselState == 1.0f;
    const bool blowing = WhistleOn + HornOn + Head().Sanding > 0;
    return compressing || blowing ? std::cos(5.0 * AnimationPhase) : 0.0;
}

void DrawHandles() {
    Follow(DrawnController, 20.3 * Head().TapPosition);
    Follow(DrawnReverser, 20.0 * RecordOrEmpty(Bogies, 1).Direction);
    DrawPart(ControllerModel, Controller, HandleTilt, 0.0f, static_cast<float>(CabDrawnValues[DrawnController]));
    DrawPart(ReverserModel, Reverser, HandleTilt, 0.0f, static_cast<float>(CabDrawnValues[DrawnReverser]));
}

// The needles of the desk's dials (tables in dials_table.h).
void DrawNeedles() {
    auto needle = [](int model, DialIndex k, double value, double shake = 0.0) {
        const DialRow& dial = DialRows[k];
        DrawPart(model, {dial.X, dial.Y, dial.Z}, dial.TiltX, static_cast<float>(NeedleAngle(dial, value) + shake),
                 0.0f);
    };
    needle(BlackNeedleModel, CylinderDial, ShownValueOf(CylinderGauge));
    needle(BlackNeedleModel, AirDial, ShownValueOf(MainReservoirGauge), NeedleShake());
    needle(RedNeedleModel, AirDial, ShownValueOf(BrakePipeGaugeNumber));
    needle(BlackNeedleModel, EqualisingDial, ShownValueOf(EqualisingGauge));
    needle(MeterNeedleModel, AmmeterDial, ShownValueOf(AmmeterGauge));
    needle(MeterNeedleModel, HighVoltmeterDial, 0.0);
    needle(MeterNeedleModel, LowVoltmeterDial, 0.0);
    needle(TemperatureNeedleModel, WaterDial, ThermometerReading);
    needle(TemperatureNeedleModel, OilTemperatureDial, ThermometerReading);
    needle(PressureNeedleModel, OilPressureDial, ShownValueOf(DieselGauge));
    needle(PressureNeedleModel, FuelPressureDial, ShownValueOf(DieselGauge));
}

// Off at -30 degrees, on at +30.
void DrawToggles() {
    DrawPart(ToggleModel, FuelPumpToggle, static_cast<float>(PositionOf(FuelPumpSwitch) * 60 - 30), 0.0f, 0.0f);
    DrawPart(ToggleModel, ExcitationToggle, static_cast<float>(PositionOf(ExcitationSwitch) * 60 - 30), 0.0f, 0.0f);
}

void DrawSignalAndDisplay() {
    const auto lamp = static_cast<uint8_t>(LocoSignalLamp);
    if (!KlubFitted) {
        DrawCabSignal(lamp, CabSignal.X, CabSignal.Y, CabSignal.Z, 0.0f, 8.0f);
        return;
    }
    DrawKlubCabSignal(lamp, CabSignal.X, CabSignal.Y, CabSignal.Z, 0.0f, 8.0f);
    DrawKlubDisplay(static_cast<uint8_t>(PositionOf(SafetyDeviceSwitch)), 1,
                    static_cast<uint8_t>(RecordOrEmpty(Bogies, 1).Direction), Instrument.X, Instrument.Y,
                    Instrument.Z, InstrumentHeading, PressureOf(EqualisingReservoir));
}

void DrawLamps() {
    const bool idle = CircuitsIdle.load() == 1;
    // Lit while the diesel is not fully running: the battery is not charged.
    if (idle) Follow(DrawnBatteryLamp, 255.0 - 255.0 * static_cast<int>(Tep70DieselState));
    Follow(DrawnCylinderLamp, PressureOf(LocoCylinder) > 0.6f ? 255.0 : 0.0);
    if (idle) {
        Follow(DrawnAlarmLamp, VigilanceAlarm * 255.0);
        Follow(DrawnLateAckLamp, VigilanceLateAck * 255.0);
    }
    if (PositionOf(CabLightSwitch) == 1)
        DrawInPlace(InstrumentLightModel, DeskTexture, static_cast<int32_t>(128.0 * CabLampLevel));
    DrawInPlace(BatteryLampModel, DeskTexture, Drawn(DrawnBatteryLamp));
    if (!KlubFitted) {
        DrawInPlace(VigilanceLampModel, DeskTexture, Drawn(DrawnAlarmLamp));
        DrawInPlace(LateAckLampModel, DeskTexture, Drawn(DrawnLateAckLamp));
    }
    if (EptPowerOn == 1) {
        DrawInPlace(EptLampModel, DeskTexture);
        if (EptCommand == 1) DrawInPlace(EptReleaseLampModel, DeskTexture);
        if (EptCommand == 2) DrawInPlace(EptBrakeLampModel, DeskTexture);
    }
    // A brake-cylinder indicator reddened by element 4 stands in the cab at
    // scale 0: kept drawn, never seen.
    const auto red = static_cast<uint32_t>(std::clamp(Drawn(DrawnCylinderLamp), 0, 255));
    tep70_DrawModelAt(Model(RedNeedleModel), Texture(BodyTexture), HiddenIndicator.X, HiddenIndicator.Y,
                      HiddenIndicator.Z, 20.5f, 0.0f, 0.0f, 0.0f, 1, 1, red);
}

// The beam is stronger in fog and seen from outside.
int32_t BeamAlpha() {
    int32_t a = std::min(static_cast<int32_t>(300.0 * HeadlightBrightness), 120);
    a = static_cast<int32_t>(a * (4500.0 - FogDistance) / 4501.0 + a);
    if (ViewMode > 0) a *= 2;
    return std::min(a, 240);
}

void DrawBeam() {
    qb::GlAlphaTest(0, 0.5f);
    qb::BeginObj3D();
    qb::CullFace(CullFaceMode);
    qb::Color3D(0xCCEEFF, BeamAlpha(), 0, 0.0f);
    qb::SetTexture(SharedTexture(BeamTexture));
    qb::DrawModel(Model(BeamModel), 0, 1);
    qb::EndObj3D();
    qb::CullFace(0);
    qb::GlAlphaTest(1, 0.5f);
}

}  // namespace

void tep70_DrawModelAt(int32_t model, int32_t texture, float x, float y, float z, float angleX, float angleY,
                       float angleZ, float scale, int32_t frame, int32_t alpha, uint32_t colour) {
    DrawModelAt(model, texture, frame, x, y, z, angleX, angleY, angleZ, scale, alpha, colour);
}

void tep70_DrawCab() {
    if (SectionCount < 1) return;
    const LocoSection& head = Head();
    // The whole cab slides up to 5 cm with the acceleration.
    const float sway = static_cast<float>(std::clamp(CabAccelPitch / 30.0, -0.05, 0.05));
    qb::BeginObj3D();
    qb::Position3D(static_cast<float>(head.DrawX), static_cast<float>(head.DrawY), static_cast<float>(head.PosZ));
    qb::RotateZ(static_cast<float>(90.0 - CabHeading));
    qb::RotateX(static_cast<float>(-CabPitch * 180.0 / Pi));
    ApplyCabRocking(LocomotiveType, 0, Odometer, TrainSpeedAbsMs);
    qb::Position3D(0.0f, sway, 0.3f);

    SetCabLighting(CabLampColour, 0, CabLampX, CabLampY, CabLampZ, static_cast<float>(CabLampLevel));
    if (SeenFromOutside()) DrawOutside();
    DrawShellAndDesk();
    DrawInstrument();
    DrawBrakeEquipment();
    DrawHandles();
    DrawNeedles();
    DrawToggles();
    DrawSignalAndDisplay();
    DrawLamps();
    DrawBeam();

    SetCabLighting(CabLampColour, 0, CabLampX, CabLampY, CabLampZ, static_cast<float>(CabLampLevel));
    qb::Color3D(White, 254, 0, 0.0f);
    qb::SetTexture(Texture(WindowsTexture));
    qb::DrawModel(Model(WindowsModel), 0, 1);
    qb::EndObj3D();
}
