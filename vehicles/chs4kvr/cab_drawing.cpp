// The KVR's 3D cab (and its body, running gear, pantographs and the main
// breaker's knife seen from outside) and its additions to the 2D views.
//
// Poses are metres and degrees in the section's frame (x across to the
// driver's right, y forward, z up), raised 0.3 m. The turned parts
// (handles, switches, discs, needles, cocks) are modelled about their
// pivots and drawn at the places of vehicles/chs4kvr/desk_table.h and
// dials_table.h, from which tools/chs4kvr_models.py builds the desk under
// them; the lamps, backlights and windows are modelled in place.
#include <algorithm>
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
#include "vehicles/chs4kvr/chs4kvr.h"
#include "vehicles/chs4kvr/desk_table.h"
#include "vehicles/chs4kvr/dials_table.h"
#include "vehicles/shared/frame_readers.h"
#include "vehicles/shared/readers.h"

namespace chs4kvr {
namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double DegreesToRadians = Pi / 180.0;
constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t Black = 0x000000;

// Model slots of the loader (LocoModels), and its texture slots.
enum ModelSlot : int {
    ModelBody = 1,
    ModelCab,
    ModelDesk,
    ModelWindows,
    ModelHeadlightGlow,
    ModelPacketSwitch,
    ModelReverser,
    ModelController,
    ModelDisc,
    ModelPressureNeedle,
    ModelTapNeedle,
    ModelMeterNeedle1,
    ModelMeterNeedle2,
    ModelEptSupplyLamp,  // then the lap and brake lamps
    ModelFirstLamp = 17,  // the thirteen indicator lamps, 17 to 29
    ModelRadioBacklight = 30,
    ModelVigilanceLamp,
    ModelGaugeBacklight,
    ModelKnife,
    ModelCock,
    ModelControllerShadow,
    ModelReverserShadow,
};
enum TextureSlot : int { TextureBody = 1, TextureCab, TextureDesk, TextureWindows, TextureBacklight };
constexpr int HeadlightGlowTexture = 51;  // shared
constexpr int MirrorModelSlot = 43;
constexpr int MirrorFrameModelSlot = 44;

// The slots of CabDrawnValues the cab keeps, and the overlay's dial (22).
enum DrawnSlot : int {
    DrawnReverser = 1,
    DrawnController,
    DrawnHeatingDisc,
    DrawnSupplyAmmeter,
    DrawnSupplyVoltmeter,
    DrawnGaugeBacklight,
    DrawnVigilanceLate,
    DrawnFirstLamp = 8,  // the thirteen indicator lamps and the radio backlight, 8 to 21
    DrawnMainSwitchDisc = 22,
    DrawnEptSupply,
    DrawnEptLap,
    DrawnEptBrake,
    DrawnVigilanceAlarm,
};

// Controls and switches the drawing shows.
constexpr int32_t Controller = 34021;
constexpr int32_t Reverser = 3401;
constexpr int32_t EpkKey = 1505;

// Circuit elements the parts follow.
constexpr int32_t MainBreaker = 6;
constexpr int32_t MainSwitchOnLamp = 3782;   // "Лимбы ГВ": the disc turns to on
constexpr int32_t MainSwitchOffLamp = 3781;  // and to off
constexpr int32_t TrainHeatingDisc = 4311;   // "Лимбы отопления поезда"
constexpr int32_t TapIndicatorSupply1 = 205;
constexpr int32_t TapIndicatorSupply2 = 3550;
constexpr int32_t BatteryBreaker = 8010;  // "АЗВ баттареи"
constexpr int32_t EptSupply = 8963;
constexpr int32_t GaugeBacklight = 6240;  // "Лампы подсветки приборов"

// Gauges of the desk, by registration number.
constexpr int MainReservoirGauge = 1;
constexpr int BrakeCylinderGauge = 2;
constexpr int EqualisingGauge = 3;
constexpr int BrakePipeGauge = 4;
constexpr int BogieVoltageGauge = 7;
constexpr int Motor1CurrentGauge = 8;
constexpr int Motor6CurrentGauge = 9;
constexpr int LineVoltmeterGauge = 10;

// The views the overlay draws on.
constexpr int32_t PlanView = 1;
constexpr int32_t BackWallView = 4;
constexpr int32_t HighVoltageView = 9;
constexpr int32_t EnergyMeterView = 21;
constexpr int32_t DeskPanelView = 25;

int32_t Model(int slot) { return slot < static_cast<int>(LocoModels.size()) ? LocoModels[slot] : 0; }
int32_t Texture(int slot) { return slot < static_cast<int>(LocoTextures.size()) ? LocoTextures[slot] : 0; }

using namespace readers;
const LocoSection& HeadSection() { return RecordOrEmpty(LocoSections, 1); }
double& Drawn(int slot) { return CabDrawnValues[static_cast<std::size_t>(slot)]; }

bool Idle() { return CircuitsIdle.load() == 1; }

// A lamp lights fully on a mark; a short (mark 2) does not brighten it
// past full.
double LampTarget(uint8_t mark) { return 255.0 * std::min<uint8_t>(mark, 1); }

bool EyeOutside() { return CabEyeLateralShift > 2.0 || CabEyeLateralShift < -0.8 || ViewMode > 0; }

// A model at a pose: turned about x, then y, then z (degrees), scaled
// unless the scale is 1, tinted with the alpha's low byte; always the
// model's frame 1 (the last it has).
void DrawModelAt(int32_t model, int32_t texture, float x, float y, float z, float angleX, float angleY, float angleZ,
                 float scale = 1.0f, int32_t alpha = 255, uint32_t colour = White) {
    qb::BeginObj3D();
    qb::Position3D(x, y, z);
    qb::RotateX(angleX);
    qb::RotateY(angleY);
    qb::RotateZ(angleZ);
    if (scale != 1.0f) qb::Scale3D(scale);
    qb::SetTexture(texture);
    qb::Color3D(colour, alpha & 0xFF, 0, 0.0f);
    qb::DrawModel(model, 1, 1);
    qb::EndObj3D();
}

void DrawInPlace(int model, int texture, double alpha = 255.0) {
    DrawModelAt(Model(model), texture, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f,
                std::clamp(RoundInt(alpha), 0, 255));
}

void DrawWhole(int model, int texture) {
    qb::SetTexture(Texture(texture));
    qb::Color3D(White, 255, 0, 0.0f);
    qb::DrawModel(Model(model), 0, 1);
}

// --- Outside ---------------------------------------------------------------------

void DrawOutside() {
    const LocoSection& head = HeadSection();
    DrawWhole(ModelBody, TextureBody);
    constexpr float WheelsetYs[] = {7.011f, 4.706f, 2.394f, -2.394f, -4.706f, -7.011f};
    for (int k = 0; k < 6; ++k) DrawWheelset(static_cast<uint8_t>(k + 1), 0.0f, WheelsetYs[k], 0.625f, 0.0f);
    DrawPantographTp(0.0f, 5.03f, 4.52f, 0.0f, static_cast<float>(1.1 * head.PantographHeight1), 1.0f);
    DrawPantographTp(0.0f, -5.03f, 4.52f, 0.0f, static_cast<float>(1.1 * head.PantographHeight2), 1.0f);
    // The main breaker's knife swings shut while the breaker is closed.
    DrawModelAt(Model(ModelKnife), Texture(TextureBody), 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                kept::IsClosed(MainBreaker) ? -57.0f : 0.0f);
}

// --- The desk --------------------------------------------------------------------

// Every part on the desk top leans with it, 8 degrees back.
constexpr float DeskTilt = -8.0f;

void DrawSafetyDeviceCase() {
    if (KlubFitted == 0)
        DrawSpeedometer(1, 1.123f, 8.697f, 3.317f, 48.0f, 0.0f);
    else
        DrawKlubCase(1.127f, 8.705f, 3.2f, 48.0f);
}

void DrawBrakeValves() {
    DrawLocoBrakeValve(254, -1, 1.282f, 8.406f, 3.234f, 0.0f, static_cast<float>(LocoBrakeHandleDrawPos));
    DrawDriverBrakeValve(-1, -1, 1.063f, 8.459f, 3.151f, 0.0f, static_cast<float>(TrainBrakeHandleDrawPos));
    DrawEpkValve(static_cast<uint8_t>(kept::PositionOf(EpkKey)), kept::StateOf(10011), kept::StateOf(9771), 1.34f,
                 7.794f, 2.724f, -90.0f);
    DrawRbButton(static_cast<uint8_t>(VigilanceButton2), 0.104f, 8.561f, 2.989f, 0.0f, 0.0f);
}

void DrawPart(int model, PartIndex part, float angleX, float angleY, float angleZ, int texture = TextureDesk) {
    const PartPlace& at = PartPlaces[part];
    DrawModelAt(Model(model), Texture(texture), at.X, at.Y, at.Z, angleX, angleY, angleZ);
}

void DrawCocks() {
    auto turn = [](int32_t cock) { return static_cast<float>(60 * (1 - kept::StateOf(cock))); };
    DrawPart(ModelCock, Cock9781Part, turn(9781), 0.0f, 0.0f, TextureCab);
    DrawPart(ModelCock, Cock9721Part, turn(9721), 0.0f, 0.0f, TextureCab);
    DrawPart(ModelCock, Cock9811Part, 0.0f, turn(9811), -90.0f, TextureCab);
}

void DrawPacketSwitches() {
    for (const PacketSwitchRow& s : PacketSwitchRows)
        DrawModelAt(Model(ModelPacketSwitch), Texture(TextureDesk), s.X, s.Y, s.Z, DeskTilt, 0.0f,
                    s.DegreesPerPosition * static_cast<float>(kept::PositionOf(s.Control) - s.Zero));
}

// The handles' shadows fall by day in clear weather, as the sun turns
// round the train.
bool SunShadows() { return NightFlag == 0 && FogTargetDistance > 500.0 && ShadowsEnabled == 1; }

void DrawShadow(int model, float x, float y, float z, double angleZ, double distance) {
    const double sun = (0.00417 * GameClockSeconds + CabHeading) * DegreesToRadians;
    DrawModelAt(Model(model), 0, x + static_cast<float>(distance * std::cos(sun)),
                y - static_cast<float>(distance * std::sin(sun)), z, DeskTilt, 0.0f, static_cast<float>(angleZ), 1.0f,
                64, Black);
}

void DrawHandles() {
    const PartPlace& reverserAt = PartPlaces[ReverserPart];
    double& reverser = Drawn(DrawnReverser);
    SmoothCabValue(reverser, 30.0 * (1 - kept::PositionOf(Reverser)), AnimationFrameFactor);
    DrawPart(ModelReverser, ReverserPart, DeskTilt, 0.0f, static_cast<float>(RoundInt(reverser)));
    if (SunShadows()) DrawShadow(ModelReverserShadow, reverserAt.X, reverserAt.Y, reverserAt.Z, reverser, 0.01);

    // Positions -2 to 4 turn the handle 15 degrees each at its upper height;
    // the field-weakening positions 5 to 9 turn it 10 degrees each, 2 cm lower.
    const PartPlace& controllerAt = PartPlaces[ControllerPart];
    const int8_t position = kept::PositionOf(Controller);
    const bool weakening = position >= 5;
    double& controller = Drawn(DrawnController);
    SmoothCabValue(controller, weakening ? 10.0 * (position - 4) : 15.0 * position, AnimationFrameFactor);
    DrawModelAt(Model(ModelController), Texture(TextureDesk), controllerAt.X, controllerAt.Y,
                controllerAt.Z - (weakening ? 0.02f : 0.0f), DeskTilt, 0.0f, static_cast<float>(controller));
    // Its shadow lies on the desk top, under the handle at either height.
    if (SunShadows())
        DrawShadow(ModelControllerShadow, controllerAt.X, controllerAt.Y + 0.008f, controllerAt.Z - 0.043f, controller,
                   weakening ? 0.01 : 0.02);
}

void DrawDiscs() {
    double& mainSwitch = Drawn(DrawnMainSwitchDisc);
    double& heating = Drawn(DrawnHeatingDisc);
    if (Idle()) {
        const double target = kept::ReturnOf(MainSwitchOnLamp) == 1    ? -45.0
                              : kept::ReturnOf(MainSwitchOffLamp) == 1 ? 45.0
                                                                 : -90.0;
        SmoothCabValue(mainSwitch, target, 2.0 * AnimationFrameFactor);
        SmoothCabValue(heating, 45.0 * kept::ReturnOf(TrainHeatingDisc), 2.0 * AnimationFrameFactor);
    }
    DrawPart(ModelDisc, MainSwitchDiscPart, DeskTilt, 0.0f, static_cast<float>(mainSwitch));
    DrawPart(ModelDisc, HeatingDiscPart, 90.0f, 0.0f, static_cast<float>(RoundInt(heating)));
}

// The needles shake while the compressors run, the whistle or typhon
// sounds or sand is blown.
double NeedleShake() {
    const bool shaking =
        kept::SupplyOf(2430) == 1 || kept::SupplyOf(2480) == 1 || WhistleOn + HornOn + HeadSection().Sanding > 0;
    return shaking ? std::cos(AnimationPhase * 5.0) : 0.0;
}

void SmoothInstruments() {
    if (!Idle()) return;
    const LocoSection& head = HeadSection();
    // Without its supply the tap indicator sinks to its rest at 4.
    if (kept::SupplyOf(TapIndicatorSupply1) == 1 && kept::SupplyOf(TapIndicatorSupply2) == 1)
        SmoothCabValue(Chs4KvrTapIndicator, head.TapPosition, 15.0);
    else
        SmoothCabValue(Chs4KvrTapIndicator, 4.0, 8.0);
    SmoothCabValue(Drawn(DrawnSupplyAmmeter), head.BatteryCurrent, 2.0);
    SmoothCabValue(Drawn(DrawnSupplyVoltmeter), head.BatteryVoltage * kept::SupplyOf(BatteryBreaker), 2.0);
}

// The needles stand over their dials on the instrument panel, turned by the
// dials' rows.
void DrawNeedles() {
    const double shake = NeedleShake();
    SmoothInstruments();
    struct Needle {
        int Model;
        DialIndex Dial;
        double Value;
        double Shake = 0.0;
    };
    const Needle needles[] = {
        {ModelPressureNeedle, MainReservoirDial, ShownValueOf(MainReservoirGauge), shake},
        {ModelPressureNeedle, BrakeCylinderDial, ShownValueOf(BrakeCylinderGauge)},
        {ModelPressureNeedle, EqualisingDial, ShownValueOf(EqualisingGauge)},
        {ModelPressureNeedle, BrakePipeDial, ShownValueOf(BrakePipeGauge)},
        {ModelTapNeedle, TapIndicatorDial, Chs4KvrTapIndicator},
        {ModelMeterNeedle1, EptAmmeterDial, EptCurrent},
        {ModelMeterNeedle2, Motor6AmmeterDial, ShownValueOf(Motor6CurrentGauge)},
        {ModelMeterNeedle2, Motor1AmmeterDial, ShownValueOf(Motor1CurrentGauge)},
        {ModelMeterNeedle2, MotorVoltmeterDial, ShownValueOf(BogieVoltageGauge)},
        {ModelMeterNeedle1, LineVoltmeterDial, ShownValueOf(LineVoltmeterGauge)},
        {ModelMeterNeedle2, LoadAmmeterDial, Chs4KvrAmmeterCurrent},
        {ModelMeterNeedle2, SupplyAmmeterDial, Drawn(DrawnSupplyAmmeter)},
        {ModelMeterNeedle2, SupplyVoltmeterDial, Drawn(DrawnSupplyVoltmeter)},
        {ModelMeterNeedle2, ControlVoltmeterDial, ControlVoltage},
    };
    for (const Needle& needle : needles) {
        const DialRow& dial = DialRows[needle.Dial];
        DrawModelAt(Model(needle.Model), Texture(TextureDesk), dial.X, dial.Y, dial.Z, DialTilt,
                    static_cast<float>(NeedleAngle(dial, needle.Value) + needle.Shake), 0.0f);
    }
}

void DrawCabSignalAndKlub() {
    if (KlubFitted == 0) {
        DrawCabSignal(static_cast<uint8_t>(LocoSignalLamp), 0.0f, 9.247f, 3.55f, 0.0f, 31.0f);
        return;
    }
    DrawKlubCabSignal(static_cast<uint8_t>(LocoSignalLamp), 0.0f, 9.14f, 3.5f, 0.0f, 30.0f);
    DrawKlubDisplay(static_cast<uint8_t>(kept::PositionOf(EpkKey)), 1,
                    static_cast<uint8_t>(1 - kept::PositionOf(Reverser)), 1.127f, 8.705f, 3.2f, 48.0f,
                    ReservoirById(9091).Pressure);
}

// The EPT lamps show the supply and the command; their supply is what
// tells the train's brakes that EPT has power.
void DrawEptLamps() {
    if (Idle()) {
        const bool supplied = kept::SupplyOf(EptSupply) == 1;
        EptPowerOn = supplied ? 1 : 0;
        SmoothCabValue(Drawn(DrawnEptSupply), supplied ? 255.0 : 0.0, AnimationFrameFactor);
        SmoothCabValue(Drawn(DrawnEptLap), supplied && EptCommand == EptLap ? 255.0 : 0.0, AnimationFrameFactor);
        SmoothCabValue(Drawn(DrawnEptBrake), supplied && EptCommand == EptBrake ? 255.0 : 0.0, AnimationFrameFactor);
    }
    DrawInPlace(ModelEptSupplyLamp, Texture(TextureDesk), Drawn(DrawnEptSupply));
    DrawInPlace(ModelEptSupplyLamp + 1, Texture(TextureDesk), Drawn(DrawnEptLap));
    DrawInPlace(ModelEptSupplyLamp + 2, Texture(TextureDesk), Drawn(DrawnEptBrake));
}

// The indicator lamps in model order (17 to 29), then the radio set's
// backlight.
double IndicatorTarget(int k) {
    constexpr int32_t LampElements[] = {8890, 8880, 0, 4850, 4870, 4860, 4240, 8740, 3490, 3380, 3810, 8040, 4600};
    constexpr int Buchholz = 2;  // lit while its contacts are open and fed
    if (k == Buchholz) return !kept::IsClosed(151612) && kept::SupplyOf(822) == 1 ? 255.0 : 0.0;
    return LampTarget(kept::ReturnOf(LampElements[k]));
}

void DrawIndicatorLamps() {
    constexpr int LampCount = 13;
    if (Idle()) {
        for (int k = 0; k < LampCount; ++k)
            SmoothCabValue(Drawn(DrawnFirstLamp + k), IndicatorTarget(k), AnimationFrameFactor);
        SmoothCabValue(Drawn(DrawnFirstLamp + LampCount), LampTarget(kept::SupplyOf(698)), AnimationFrameFactor);
    }
    for (int k = 0; k < LampCount; ++k)
        DrawInPlace(ModelFirstLamp + k, Texture(TextureDesk), Drawn(DrawnFirstLamp + k));
    DrawInPlace(ModelRadioBacklight, Texture(TextureBacklight), Drawn(DrawnFirstLamp + LampCount));
}

void DrawGaugeBacklight() {
    if (Idle()) SmoothCabValue(Drawn(DrawnGaugeBacklight), 72.0 * kept::ReturnOf(GaugeBacklight), AnimationFrameFactor);
    DrawInPlace(ModelGaugeBacklight, Texture(TextureBacklight), Drawn(DrawnGaugeBacklight));
}

void DrawHeadlightGlow() {
    qb::BeginObj3D();
    qb::CullFace(CullFaceMode);
    int32_t b = std::min(RoundInt(300.0 * HeadlightBrightness), 120);
    b = RoundInt(b + b * (4500.0 - FogDistance) / 4501.0);
    if (ViewMode > 0) b *= 2;
    b = std::clamp(b, 0, 240);
    qb::Color3D(0xCCEEFF, b, 0, 0.0f);
    qb::SetTexture(SharedTexture(HeadlightGlowTexture));
    qb::DrawModel(Model(ModelHeadlightGlow), 0, 1);
    qb::EndObj3D();
    qb::CullFace(0);
}

void DrawWindows() {
    qb::BeginObj3D();
    SetCabLighting(CabLampColour, 0, CabLampX, CabLampY, CabLampZ, static_cast<float>(CabLampLevel));
    qb::Color3D(0xFFFFFFFF, 254, 0, 0.0f);
    qb::SetTexture(Texture(TextureWindows));
    qb::DrawModel(Model(ModelWindows), 0, 1);
    qb::EndObj3D();
}

void DrawVigilanceLamps() {
    double& alarm = Drawn(DrawnVigilanceAlarm);
    double& late = Drawn(DrawnVigilanceLate);
    SmoothCabValue(alarm, 255.0 * VigilanceAlarm, AnimationFrameFactor);
    SmoothCabValue(late, 255.0 * VigilanceLateAck, AnimationFrameFactor);
    if (KlubFitted != 0) return;
    qb::DeactiveLight(-1);
    auto lamp = [](float x, float z, double value) {
        const int32_t alpha = std::clamp(static_cast<int32_t>(value), 0, 255);
        DrawModelAt(Model(ModelVigilanceLamp), Texture(TextureDesk), x, 9.003f, z, 0.0f, 0.0f, 0.0f, 1.0f, alpha);
        DrawCabLamp(0x00FFFF, alpha, x, 9.003f, z, 27.0f, 0.0f, 0.6f);
    };
    lamp(-0.378f, 3.296f, alarm);
    lamp(0.671f, 3.295f, alarm);
    lamp(0.949f, 3.296f, late);
}

// --- The overlay -----------------------------------------------------------------

struct ViewOrigin {
    float X = 0.0f, Y = 0.0f;
};

ViewOrigin OpenViewOrigin() {
    if (OpenCabView < 1 || OpenCabView >= static_cast<int32_t>(CabViews.size())) return {};
    const CabView& view = CabViews[static_cast<std::size_t>(OpenCabView)];
    return {static_cast<float>(view.X), static_cast<float>(view.Y)};
}

void DrawMainSwitchDial2D(ViewOrigin o) {
    const float cx = o.X + 497.0f, cy = o.Y + 46.0f;
    const float radius = 15.0f + static_cast<float>(console::z);
    qb::DrawCircle2D_Fill(cx, cy + static_cast<float>(console::y), radius, 0xCCCCCC, 255);
    qb::DrawCircle2D(cx, cy, radius, Black, 255);
    const double a = Drawn(DrawnMainSwitchDisc) * DegreesToRadians + Pi / 4.0;
    const float dx = static_cast<float>(RoundInt(15.0 * std::cos(a)));
    const float dy = static_cast<float>(RoundInt(15.0 * std::sin(a)));
    qb::DrawLine2D(cx - dx, cy - dy, cx + dx, cy + dy, Black, 255, 8.0f, 0);
}

std::string DecimalText(double value) {
    char text[32];
    auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

constexpr int TexturePhase10 = 6;  // 6 to 13: the air motor at phase 10 to 45

void DrawTapDrive() {
    int16_t width = 0, height = 0;
    ReadTextureSize(Texture(TexturePhase10), width, height);
    for (int k = 0; k < 8; ++k)
        if (Chs4KvrTapMotorPhase == 10 + 5 * k)
            qb::DrawTexture2D(Texture(TexturePhase10 + k), 50.0f, 578.0f, width, height, 0.0f, 255, White, 0, 0, 0);
    qb::DrawText2D(MainFont, 140.0f, 635.0f, DecimalText(HeadSection().TapPosition).c_str(), Black, 255, 0.75f);
}

void DrawEnergyMeter() {
    const std::string text = std::to_string(RoundInt(HeadSection().EnergyTotal + 100000.0));
    const int32_t width = qb::GetTextWidth(MainFont, text.c_str(), 1.5f);
    qb::DrawText2D(MainFont, static_cast<float>(845 - width), 224.0f, text.c_str(), White, 255, 1.5f);
}

}  // namespace
}  // namespace chs4kvr

using namespace chs4kvr;

void chs4kvr_DrawCab() {
    const LocoSection& head = HeadSection();
    // The cab nods forward as the train brakes and back as it pulls away.
    const float sway = static_cast<float>(std::clamp(CabAccelPitch / 30.0, -0.05, 0.05));
    qb::BeginObj3D();
    qb::Position3D(static_cast<float>(head.DrawX), static_cast<float>(head.DrawY), static_cast<float>(head.PosZ));
    qb::RotateZ(static_cast<float>(90.0 - CabHeading));
    qb::RotateX(static_cast<float>(-CabPitch * 180.0 / Pi));
    ApplyCabRocking(LocomotiveType, 0, Odometer, TrainSpeedAbsMs);
    qb::Position3D(0.0f, sway, 0.3f);

    // The mirror at the right front corner.
    if (MirrorTexture != 0) {
        DrawModelAt(SharedModel(MirrorModelSlot), MirrorTexture, 1.515f, 8.58f, 3.11f, 0.0f, 0.0f, 30.0f);
        DrawModelAt(SharedModel(MirrorFrameModelSlot), 0, 1.515f, 8.587f, 3.11f, 0.0f, 0.0f, 30.0f, 1.0f, 255, Black);
    }
    SetCabLighting(CabLampColour, 0, CabLampX, CabLampY, CabLampZ, static_cast<float>(CabLampLevel));
    if (EyeOutside()) DrawOutside();
    DrawWiperAndDrops(0, 0.58f, 9.45f, 3.2f, 1.15f, 0.7f, -29.0f, 6.0f);
    DrawWiperAndDrops(0, -0.58f, 9.45f, 3.2f, 1.15f, 0.7f, -29.0f, -6.0f);

    DrawWhole(ModelCab, TextureCab);
    DrawWhole(ModelDesk, TextureDesk);
    DrawSafetyDeviceCase();
    DrawBrakeValves();
    DrawCocks();
    DrawPacketSwitches();
    DrawHandles();
    DrawDiscs();
    DrawNeedles();
    DrawCabSignalAndKlub();
    DrawGaugeBacklight();
    DrawEptLamps();
    DrawIndicatorLamps();
    DrawHeadlightGlow();
    DrawWindows();
    DrawVigilanceLamps();
    qb::EndObj3D();
}

void chs4kvr_DrawOverlay() {
    const ViewOrigin origin = OpenViewOrigin();
    if (OpenCabView == DeskPanelView) DrawMainSwitchDial2D(origin);
    if (OpenCabView == HighVoltageView) {
        DrawTapDrive();
        chs4_family::DrawTapDriveHints();
    }
    if (OpenCabView == PlanView && !kept::IsClosed(MainBreaker))
        qb::DrawRectangle2D(448.0f, 238.0f, 39.0f, 3.0f, 0x0000AA, 255, 1);
    if (OpenCabView == HighVoltageView) chs4_family::DrawTransformerPointer(HeatedElementById(15).Heat, 1);
    if (OpenCabView == BackWallView) chs4_family::DrawEarthRelayFlags();
    if (OpenCabView == EnergyMeterView) DrawEnergyMeter();
    if (OpenCabView == PlanView) {
        DrawTriangleHandle(static_cast<int16_t>(origin.X + 1008.0f), static_cast<int16_t>(origin.Y + 526.0f), 1.0f);
        DrawToggleIcon(static_cast<int16_t>(origin.X + 480.0f), static_cast<int16_t>(origin.Y + 90.0f));
    }
}
