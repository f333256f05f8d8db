// The VL80t drawn: the cab of section 1 with its two handles, the pressure
// needles, the electrical needles and the tap indicator, eighteen desk
// toggles, the signal panel's lamps, the vigilance lamps and the shared cab
// devices, the electro-pneumatic brake block where fitted, and the body,
// running gear and pantograph of section 1 when the eye is outside; section
// 2's pantograph and running gear from outside; the receiver line and the
// handles' line over the cab, and the plan's coupler handle and turning icon.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "dynamics/brake_valves.h"
#include "dynamics/cab_rocking.h"
#include "dynamics/safety_alsn.h"
#include "dynamics/train_brakes.h"
#include "links/panel.h"
#include "links/receiver.h"
#include "platform/cp1251.h"
#include "platform/rounding.h"
#include "render/klub_display.h"
#include "render/mirror.h"
#include "render/shared_slots.h"
#include "render/vehicle_drawing.h"
#include "render/widgets.h"
#include "render/wiper.h"
#include "state/cab_views.h"
#include "state/dispatch.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/resources.h"
#include "state/settings.h"
#include "state/variables.h"
#include "vehicles/vl80t/logic.h"
#include "vehicles/vl80t/dials_table.h"
#include "vehicles/vl80t/vl80t.h"

namespace vl80t {
namespace {

constexpr int32_t White = 0xFFFFFF;
constexpr double Pi = 3.14159265358979323846;

enum ModelSlot : int {
    // Each slot indexes LocoModels through Model(); the slots count on from 1 in the order listed.
    ModelCab = 1,
    ModelDesk,
    ModelController,
    ModelReverser,
    ModelToggle,
    ModelMeterNeedle,
    ModelPressureNeedle,
    ModelLamp,
    ModelTapNeedle,
    ModelCabLight,
    ModelEptLever,
    ModelEptPanel,
    ModelEptValve,
    ModelEptNeedle,
    ModelHeadlightGlow,
};
// Each slot indexes LocoTextures through Texture().
enum TextureSlot : int { TextureCab = 1, TextureDesk, TextureEpt };
// These index the shared lists through SharedModel and SharedTexture, not the locomotive's own
// lists.
constexpr int MirrorModel = 43, MirrorFrameModel = 44;
constexpr int EptValveTexture = 28, HeadlightGlowTexture = 51;

// The drawn values this cab keeps, slots of CabAnimValues.
enum DrawnSlot : int {
    // Slots of CabAnimValues persist between frames, so each smoothed value carries on from the
    // frame before.
    DrawnController = 1,
    DrawnReverser = 2,
    DrawnFirstLamp = 3,      // the 17 desk lamps, 3 to 19
    DrawnFirstEptLamp = 20,  // the three EPT lamps, 20 to 22
};

// EptSwitch is the same control id as EptSwitchRow in controls_table.h, and CompressorMotor is
// section 1's compressor motor element in circuit_logic's Machines table.
constexpr int32_t EptSupply = 8963;
constexpr int32_t EptSwitch = 8192;
constexpr int32_t CabLightOverlayOff = 2251516;
constexpr int32_t CompressorMotor = 141201;

// A slot at or past the end of the list yields model or texture 0 instead of reading beyond it.
int32_t Model(int slot) { return slot < static_cast<int>(LocoModels.size()) ? LocoModels[slot] : 0; }
int32_t Texture(int slot) { return slot < static_cast<int>(LocoTextures.size()) ? LocoTextures[slot] : 0; }
// No bounds check here, so every slot passed must lie within CabAnimValues.
double& Drawn(int slot) { return CabAnimValues[static_cast<std::size_t>(slot)]; }
bool Idle() { return CircuitsIdle.load() != 0; }

// The eye counts as outside when it has shifted more than 2.0 to one side or 0.8 to the other, or
// when any view mode above 0 is on; the cab then also draws section 1's body and running gear.
bool EyeOutside() { return CabEyeLateralShift > 2.0 || CabEyeLateralShift < -0.8 || ViewMode > 0; }

// A desk part, frame 1, in the desk's texture unless told otherwise.
void Part(int model, double x, double y, double z, double aboutX, double aboutY, double aboutZ, double scale = 1.0,
          int32_t alpha = 255, int32_t colour = White, int32_t texture = -1) {
    // A negative texture means the desk texture, and every Part draws frame 1.
    vl80t_DrawCabPart(Model(model), texture < 0 ? Texture(TextureDesk) : texture, 1, x, y, z, aboutX, aboutY, aboutZ,
                      scale, alpha, colour);
}

void DrawSectionOneOutside() {
    const LocoSection& head = RecordOrEmpty(LocoSections, 1);
    constexpr float WheelsetYs[] = {5.28f, 2.32f, -2.27f, -5.23f};
    for (int k = 0; k < 4; ++k) DrawWheelset(static_cast<uint8_t>(k + 1), 0.0f, WheelsetYs[k], 0.925f, 0.0f);
    qb::Color3D(0xFFFFFFFF, 254, 0, 0.0f);
    qb::SetTexture(head.BodyTexture);
    qb::DrawModel(head.BodyModel, 0, 1);
    // Section 2's pantograph in vl80t_DrawExterior sits at the mirrored y of -4.25.
    DrawPantographL13u(0.0f, 4.25f, 4.55f, 0.0f, static_cast<float>(1.35 * head.PantographHeight1), 1.0f);
}

void DrawSharedDevices() {
    // The KLUB case replaces the speedometer at the same spot, 0.1 lower in z.
    if (KlubFitted)
        DrawKlubCase(1.26f, 6.928f, 3.497f, 25.0f);
    else
        DrawSpeedometer(0, 1.26f, 6.928f, 3.597f, 25.0f, 0.0f);
    DrawLocoBrakeValve(254, 1, 1.325f, 6.744f, 3.324f, -115.0f, static_cast<float>(LocoBrakeHandleDrawPos));
    DrawDriverBrakeValve(-1, -1, 1.261f, 6.536f, 3.248f, -90.0f, static_cast<float>(TrainBrakeHandleDrawPos));
    DrawDevice367(static_cast<uint8_t>(StateOf(BrakeValveCock)), 1.226f, 6.473f, 2.636f, 47.0f);
    DrawEpkValve(static_cast<uint8_t>(PositionOf(SafetyDeviceSwitch)), 1, 1, 1.3f, 5.913f, 2.8f, 0.0f);
    DrawRbButton(static_cast<uint8_t>(VigilanceButton2), 0.593f, 6.475f, 2.913f, -90.0f, 0.0f);
}

void DrawHandles() {
    // The handles ease at half the lamps' rate. The controller aims at 23 degrees per position and
    // the reverser at 20. Truncating moves them in whole degrees: with the controller at position
    // 2 the target is 46, drawn at 46 - 30 = 16 once settled, and reverser position 1 gives 30 -
    // 20 = 10.
    const double rate = AnimationFrameFactor / 2.0;
    double& controller = Drawn(DrawnController);
    SmoothCabValue(controller, 23.0 * PositionOf(Controller), rate);
    Part(ModelController, 0.466, 6.575, 3.026, 0.0, 0.0, std::trunc(controller) - 30.0);
    double& reverser = Drawn(DrawnReverser);
    SmoothCabValue(reverser, 20.0 * PositionOf(Reverser), rate);
    Part(ModelReverser, 0.466, 6.575, 3.039, 0.0, 0.0, 30.0 - std::trunc(reverser));
}

// The main reservoir's needle trembles while the compressor runs or air
// goes to the whistle, horn or sand.
double Shake() {
    const LocoSection& head = RecordOrEmpty(LocoSections, 1);
    const bool running = SupplyOf(CompressorMotor) == 1 || WhistleOn + HornOn + head.Sanding > 0;
    // The result is added to the needle angle in degrees, so the needle swings up to one degree
    // each way.
    return running ? std::cos(5.0 * AnimationPhase) : 0.0;
}

// A needle turned by its dial's row (dials_table.h), leaning back with the
// dial.
void DrawNeedle(int model, DialIndex dial, double value, double shake = 0.0, double scale = 1.0) {
    const DialRow& row = DialRows[dial];
    // Every needle leans 33 degrees about X with its dial and turns about Y by the row's
    // NeedleAngle of the value.
    Part(model, row.X, row.Y, row.Z, 33.0, NeedleAngle(row, value) + shake, 0.0, scale);
}

void DrawNeedles() {
    constexpr double PressureNeedleScale = 0.95;
    DrawNeedle(ModelPressureNeedle, LocoCylinderDial, ShownValueOf(4), 0.0, PressureNeedleScale);
    DrawNeedle(ModelPressureNeedle, MainReservoirDial, ShownValueOf(3), Shake(), PressureNeedleScale);
    DrawNeedle(ModelPressureNeedle, BrakePipeDial, ShownValueOf(2), 0.0, PressureNeedleScale);
    DrawNeedle(ModelPressureNeedle, EqualisingDial, ShownValueOf(1), 0.0, PressureNeedleScale);
    const LocoSection& head = RecordOrEmpty(LocoSections, 1);
    // The field ammeter and the spare ammeter always rest at zero.
    DrawNeedle(ModelMeterNeedle, FieldAmmeterDial, 0.0);
    DrawNeedle(ModelTapNeedle, TapPositionDial, head.TapPosition);
    DrawNeedle(ModelMeterNeedle, FirstAmmeterDial, ShownValueOf(5));
    DrawNeedle(ModelMeterNeedle, SecondAmmeterDial, ShownValueOf(6));
    DrawNeedle(ModelMeterNeedle, SpareAmmeterDial, 0.0);
    DrawNeedle(ModelMeterNeedle, ControlVoltmeterDial, ShownValueOf(8));
    DrawNeedle(ModelMeterNeedle, LineVoltmeterDial, ShownValueOf(7));
    // The EPT needle turns 5 degrees per unit of EptCurrent from 40: a current of 2 draws it at
    // 30.
    if (LocoEquipmentVariant == 1) Part(ModelEptNeedle, 0.167, 7.053, 3.342, 0.0, 40.0 - 5.0 * EptCurrent, 0.0);
}

// The desk toggles in two rows: a lever stands at -30 off and 0 on.
enum class ToggleRule { Position, Fixed, ThreeWayFirst, ThreeWaySecond };
struct Toggle {
    double Y, X;
    int32_t Control;
    ToggleRule Rule;
    double AboutZ;
};
// The 18 toggles stand in two rows of nine. Control 22315 drives two levers as one three-way
// switch, and Fixed entries have no control, so they stay off. AboutZ tilts most of the second row
// by one degree.
constexpr Toggle Toggles[] = {
    {6.782, 1.157, 2231, ToggleRule::Position, 0},    {6.782, 1.107, 2233, ToggleRule::Position, 0},
    {6.782, 1.06, 2235, ToggleRule::Position, 0},     {6.782, 1.014, 2237, ToggleRule::Position, 0},
    {6.782, 0.966, 2239, ToggleRule::Position, 0},    {6.782, 0.914, 22311, ToggleRule::Position, 0},
    {6.782, 0.866, 0, ToggleRule::Fixed, 0},          {6.782, 0.818, 22315, ToggleRule::ThreeWayFirst, 0},
    {6.782, 0.771, 22315, ToggleRule::ThreeWaySecond, 0}, {6.704, 1.157, 2241, ToggleRule::Position, 0},
    {6.704, 1.109, 2243, ToggleRule::Position, 1},    {6.704, 1.059, 2245, ToggleRule::Position, 1},
    {6.704, 1.015, 2247, ToggleRule::Position, 1},    {6.704, 0.967, 2249, ToggleRule::Position, 1},
    {6.704, 0.915, 22411, ToggleRule::Position, 1},   {6.704, 0.872, 22413, ToggleRule::Position, 1},
    {6.704, 0.818, 0, ToggleRule::Fixed, 1},          {6.704, 0.771, 0, ToggleRule::Fixed, 1},
};

// Position gives 30p - 30, so position 0 is -30 (off) and position 1 is 0 (on). For the three-way
// pair, position 1 raises only the first lever and position 2 raises both.
double ToggleAngle(const Toggle& t) {
    const int p = PositionOf(t.Control);
    switch (t.Rule) {
        case ToggleRule::Position: return 30.0 * p - 30.0;
        case ToggleRule::Fixed: return -30.0;
        case ToggleRule::ThreeWayFirst: return p > 0 ? 0.0 : -30.0;
        case ToggleRule::ThreeWaySecond: return p == 2 ? 0.0 : -30.0;
    }
    return -30.0;
}

void DrawToggles() {
    // All toggles share the desk height of 2.949.
    for (const Toggle& t : Toggles) Part(ModelToggle, t.X, t.Y, 2.949, ToggleAngle(t), 0.0, t.AboutZ);
    if (LocoEquipmentVariant != 1) return;
    // The three EPT levers follow the same pattern as the three-way pair: the first is up at any
    // position above 0, the middle one never moves, and the last is up only at position 2.
    const int8_t ept = PositionOf(EptSwitch);
    Part(ModelEptLever, 0.241, 7.065, 3.371, ept > 0 ? 30.0 : -30.0, 0.0, 0.0);
    Part(ModelEptLever, 0.341, 7.065, 3.355, -30.0, 0.0, 0.0);
    Part(ModelEptLever, 0.408, 7.065, 3.355, ept == 2 ? 30.0 : -30.0, 0.0, 0.0);
}

// The signal panel: each lamp lights by its element's return mark (196 for
// a load carrying current, 392 for a path without one, drawn at 255).
constexpr int32_t Red = 0x8888FF, Green = 0xBBEE33;
enum class LampSource { Return, Never, Supply3136, Charger };
struct Lamp {
    double Y, Z, X;
    LampSource Source;
    int32_t Element;
    int32_t Colour;
};
// There are 17 entries for desk slots 3 to 19; note the field order Y, Z, X. Never lamps stay
// dark.
constexpr Lamp Lamps[] = {
    {7.02, 3.281, 0.278, LampSource::Return, 30101, Red},     {7.02, 3.281, 0.229, LampSource::Return, 30301, Red},
    {7.02, 3.281, 0.179, LampSource::Return, 30201, Red},     {6.988, 3.232, 0.278, LampSource::Return, 30401, Red},
    {6.988, 3.232, 0.229, LampSource::Return, 30601, Red},    {6.988, 3.232, 0.179, LampSource::Return, 30501, Red},
    {6.957, 3.184, 0.278, LampSource::Return, 311001, Green}, {6.957, 3.184, 0.229, LampSource::Supply3136, 0, White},
    {6.957, 3.184, 0.179, LampSource::Return, 312001, Green}, {6.926, 3.137, 0.278, LampSource::Never, 0, White},
    {6.926, 3.137, 0.229, LampSource::Return, 31501, Red},    {6.926, 3.137, 0.179, LampSource::Never, 0, White},
    {6.895, 3.088, 0.278, LampSource::Return, 30901, Red},    {6.895, 3.088, 0.229, LampSource::Charger, 0, Red},
    {6.895, 3.088, 0.179, LampSource::Return, 31001, Red},    {6.864, 3.041, 0.278, LampSource::Return, 31901, Red},
    {6.864, 3.041, 0.229, LampSource::Return, 313001, Green},
};

double LampTarget(const Lamp& lamp) {
    switch (lamp.Source) {
        // A mark of 2 gives a target of 392, which vl80t_DrawCabPart caps at an alpha of 255.
        case LampSource::Return: return 196.0 * ReturnOf(lamp.Element);
        case LampSource::Never: return 0.0;
        case LampSource::Supply3136: return 196.0 * SupplyOf(3136);
        // The chargers' lamp: lit while the control supply is there but not
        // both chargers run.
        case LampSource::Charger: return 196.0 * SupplyOf(3155) * (1 - SupplyOf(181111) * SupplyOf(181112));
    }
    return 0.0;
}

void DrawVigilanceLamps() {
    // The late-acknowledgement lamp burns steadily, and the alarm lamp pulses with |cos 6t|,
    // peaking about every 0.52 s.
    if (VigilanceLateAck == 1) Part(ModelLamp, 1.069, 7.056, 3.338, 0.0, 0.0, 0.0);
    if (VigilanceAlarm == 1)
        Part(ModelLamp, 0.5, 7.056, 3.342, 0.0, 0.0, 0.0, 1.0, RoundInt(std::fabs(std::cos(6.0 * GameClockSeconds)) * 255));
}

void DrawDeskLamps() {
    for (std::size_t k = 0; k < std::size(Lamps); ++k) {
        const Lamp& lamp = Lamps[k];
        // Lamp k keeps its value in slot k + 3.
        double& s = Drawn(DrawnFirstLamp + static_cast<int>(k));
        // The target is chased only while the circuits are idle. In between, the lamp is drawn at
        // its last value, so it never shows a half-propagated state.
        if (Idle()) SmoothCabValue(s, LampTarget(lamp), AnimationFrameFactor);
        Part(ModelLamp, lamp.X, lamp.Y, lamp.Z, 33.0, 0.0, 0.0, 1.0, RoundInt(s), lamp.Colour);
    }
}

// The electro-pneumatic brake's lamps: supply, lap and brake; the drawing
// also tells the brake whether its supply is on.
void DrawEptLamps() {
    // EptPowerOn is refreshed only here, so only on variant 1 and only while idle. The lamp
    // targets are supply, lap for command 1 and brake for command 2.
    if (Idle()) {
        const bool on = SupplyOf(EptSupply) == 1;
        EptPowerOn = on ? 1 : 0;
        const double targets[3] = {on ? 196.0 : 0.0, on && EptCommand == 1 ? 196.0 : 0.0,
                                   on && EptCommand == 2 ? 196.0 : 0.0};
        for (int k = 0; k < 3; ++k) SmoothCabValue(Drawn(DrawnFirstEptLamp + k), targets[k], AnimationFrameFactor);
    }
    constexpr double Xs[] = {0.299, 0.349, 0.4};
    for (int k = 0; k < 3; ++k)
        Part(ModelLamp, Xs[k], 7.057, 3.411, 0.0, 0.0, 0.0, 1.0, RoundInt(Drawn(DrawnFirstEptLamp + k)));
}

void DrawHeadlightGlow() {
    qb::BeginObj3D();
    qb::CullFace(CullFaceMode);
    // Brightness 0.4 already reaches the cap of 120. With b = 120 and a fog distance of 1500, a =
    // 120 * 3000 / 4501 + 120 ≈ 200; an outside view doubles that to 400, which is then cut to
    // 240.
    const int32_t b = std::min(RoundInt(300.0 * HeadlightBrightness), 120);
    int32_t a = RoundInt(b * (4500.0 - FogDistance) / 4501.0 + b);
    if (ViewMode > 0) a *= 2;
    a = std::min(a, 240);
    qb::Color3D(0xCCEEFF, a, 0, 0.0f);
    qb::SetTexture(SharedTexture(HeadlightGlowTexture));
    qb::DrawModel(Model(ModelHeadlightGlow), 0, 1);
    qb::EndObj3D();
    // Culling is reset to 0 so the glow's cull mode does not reach later drawing.
    qb::CullFace(0);
}

const char* ControllerName(int8_t p) {
    // Positions -1 to 6 have labels, and any other position gives an empty string. PositionLine
    // converts them to CP1251.
    switch (p) {
        case -1: return "КМЭ БВ  ";
        case 0: return "КМЭ 0  ";
        case 1: return "КМЭ АВ  ";
        case 2: return "КМЭ РВ  ";
        case 3: return "КМЭ ФВ  ";
        case 4: return "КМЭ ФП  ";
        case 5: return "КМЭ РП  ";
        case 6: return "КМЭ АП  ";
        default: return "";
    }
}
const char* ReverserName(int8_t p) {
    // Positions -1 to 4 have labels; others give an empty string.
    switch (p) {
        case -1: return "НЗ ПП  ";
        case 0: return "0  ";
        case 1: return "ВП ПП  ";
        case 2: return "ВП ОП1  ";
        case 3: return "ВП ОП2  ";
        case 4: return "ВП ОП3  ";
        default: return "";
    }
}

// Fixed notation, halves away from zero, and a value that rounds to zero
// from below keeps its minus sign.
std::string Fixed(double value, int decimals) {
    // The magnitude is rounded and the sign is written separately. Fixed(-2.5, 0) gives "-3", and
    // Fixed(-0.004, 2) gives "-0.00".
    const double scale = decimals == 0 ? 1.0 : std::pow(10.0, decimals);
    const double rounded = std::round(std::fabs(value) * scale) / scale;
    char text[64];
    std::snprintf(text, sizeof text, "%s%.*f", value < 0.0 ? "-" : "", decimals, rounded);
    return text;
}

}  // namespace

std::string ReceiverLine() {
    const LocoSection& head = RecordOrEmpty(LocoSections, 1);
    // The shown position is vl80t_TapToNotch of section 1's tap, so taps 18 to 22 all show 17.
    // Element 41 is section 1's main switch in circuit_logic's Ids. The two literals in a row
    // leave a double space before the voltage label.
    return " Поз="_cp + std::to_string(RoundInt(vl80t_TapToNotch(head.TapPosition))) + " " + " Напр="_cp +
           std::to_string(CircuitElementById(41).Closed) + " Рев="_cp + std::to_string(BogieOf(1).Direction) +
           " PelqorReceiver=" + ReceiverAcceptedText;
}

std::string PositionLine() {
    const LocoSection& head = RecordOrEmpty(LocoSections, 1);
    const Wheelset& first = WheelsetOf(1);
    // The fields are the controller and reverser labels, the tap, wheelset 1's armature and field
    // currents, its flux to two decimals, and bogie 1's supply voltage.
    return Utf8ToCp1251(ControllerName(PositionOf(Controller))) + Utf8ToCp1251(ReverserName(PositionOf(Reverser))) +
           "Pos=" + Fixed(head.TapPosition, 0) + "  Ia=" + Fixed(first.ArmatureCurrent, 0) +
           "  Ib=" + Fixed(first.FieldCurrent, 0) + "  cF=" + Fixed(first.Flux, 2) +
           "  U=" + Fixed(BogieOf(1).SupplyVoltage, 0);
}

}  // namespace vl80t

using namespace vl80t;

void vl80t_DrawCabPart(int32_t model, int32_t texture, int32_t frame, double x, double y, double z, double angleX,
                       double angleY, double angleZ, double scale, int32_t alpha, int32_t colour) {
    // Each part is wrapped in its own object, so its translation, X-Y-Z rotations and scale do not
    // leak into the next part.
    qb::BeginObj3D();
    qb::Position3D(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    qb::RotateX(static_cast<float>(angleX));
    qb::RotateY(static_cast<float>(angleY));
    qb::RotateZ(static_cast<float>(angleZ));
    // Scaling is skipped at 1.0.
    if (scale != 1.0) qb::Scale3D(static_cast<float>(scale));
    qb::SetTexture(texture);
    // Alpha is capped at 255, which lets lamp targets above 255 draw at full strength.
    qb::Color3D(static_cast<uint32_t>(colour), std::min(alpha, 255), 0, 0.0f);
    qb::DrawModel(model, frame, 1);
    qb::EndObj3D();
}

// One outer object places everything in section 1's cab frame: position, heading, pitch, rocking
// and nod. Parts drawn inside it use cab coordinates, and the closing EndObj3D ends that frame.
void vl80t_DrawCab() {
    const LocoSection& head = RecordOrEmpty(LocoSections, 1);
    // The nod is a small shift along y. CabAccelPitch 0.9 gives 0.03, and anything past 1.5 in
    // size is clamped to 0.05.
    const double nod = std::clamp(CabAccelPitch / 30.0, -0.05, 0.05);
    qb::BeginObj3D();
    qb::Position3D(static_cast<float>(head.DrawX), static_cast<float>(head.DrawY), static_cast<float>(head.PosZ));
    // The heading is turned into a rotation about Z measured from 90 degrees, and the pitch goes
    // from radians to degrees.
    qb::RotateZ(static_cast<float>(90.0 - CabHeading));
    qb::RotateX(static_cast<float>(-CabPitch * 180.0 / Pi));
    ApplyCabRocking(LocomotiveType, 0, Odometer, TrainSpeedAbsMs);
    qb::Position3D(0.0f, static_cast<float>(nod), 0.0f);
    // Without a mirror texture, neither the mirror nor its frame is drawn. The frame uses texture
    // 0 and colour 0, 0.007 behind the glass.
    if (MirrorTexture != 0) {
        vl80t_DrawCabPart(SharedModel(MirrorModel), MirrorTexture, 1, 1.555, 6.52, 3.43, 0, 0, 30, 1.0, 255, White);
        vl80t_DrawCabPart(SharedModel(MirrorFrameModel), 0, 1, 1.555, 6.527, 3.43, 0, 0, 30, 1.0, 255, 0);
    }
    SetCabLighting(CabLampColour, 0, CabLampX, CabLampY, CabLampZ, static_cast<float>(CabLampLevel));
    qb::Color3D(0xFFFFFFFF, 254, 0, 0.0f);
    // Alpha testing is on only for the cab shell and is switched off before anything else is
    // drawn.
    qb::GlAlphaTest(1, 0.5f);
    qb::SetTexture(Texture(TextureCab));
    qb::DrawModel(Model(ModelCab), 0, 1);
    qb::GlAlphaTest(0, 0.5f);
    if (EyeOutside()) DrawSectionOneOutside();
    DrawWiperAndDrops(0, 0.7f, 7.36f, 3.2f, 1.15f, 0.7f, -14.0f, 9.0f);
    // The two wipers mirror each other in x and in sweep angle.
    DrawWiperAndDrops(0, -0.7f, 7.36f, 3.2f, 1.15f, 0.7f, -14.0f, -9.0f);
    qb::SetTexture(Texture(TextureDesk));
    // The desk draws frame 0, while parts placed with Part draw frame 1.
    qb::DrawModel(Model(ModelDesk), 0, 0);
    DrawSharedDevices();
    if (LocoEquipmentVariant == 1) {
        Part(ModelEptPanel, 0.28, 7.1, 3.375, 0.0, 0.0, 0.0, 1.0, 255, White, Texture(TextureEpt));
        // The EPT valve takes the driver's brake valve's position.
        Part(ModelEptValve, 1.261, 6.536, 3.248, 0.0, 0.0, -90.0, 1.0, 255, White, SharedTexture(EptValveTexture));
    }
    DrawHandles();
    DrawNeedles();
    DrawToggles();
    if (KlubFitted) {
        // The KLUB display sits where DrawSharedDevices put its case.
        DrawKlubDisplay(static_cast<uint8_t>(PositionOf(SafetyDeviceSwitch)), 1,
                        static_cast<uint8_t>(PositionOf(Reverser)), 1.26f, 6.928f, 3.497f, 25.0f,
                        PressureOf(EqualisingReservoir));
        DrawKlubCabSignal(static_cast<uint8_t>(LocoSignalLamp), 0.0f, 7.33f, 3.593f, 0.0f, 15.0f);
    } else {
        DrawCabSignal(static_cast<uint8_t>(LocoSignalLamp), 0.0f, 7.33f, 3.593f, 0.0f, 15.0f);
    }
    // The overlay is drawn unless element CabLightOverlayOff is closed, at half alpha at full lamp
    // level.
    if (!IsClosed(CabLightOverlayOff)) Part(ModelCabLight, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0, RoundInt(128.0 * CabLampLevel));
    DrawVigilanceLamps();
    DrawDeskLamps();
    if (LocoEquipmentVariant == 1) DrawEptLamps();
    DrawHeadlightGlow();
    qb::EndObj3D();
}

void vl80t_DrawExterior(uint8_t section) {
    // Only section 2 is drawn here; section 1's exterior comes from vl80t_DrawCab when the eye is
    // outside.
    if (section != 2) return;
    const LocoSection& second = RecordOrEmpty(LocoSections, 2);
    DrawPantographL13u(0.0f, -4.25f, 4.55f, 0.0f, static_cast<float>(1.35 * second.PantographHeight1), 1.0f);
    constexpr float WheelsetYs[] = {5.25f, 2.25f, -2.25f, -5.25f};
    // Section 2 owns wheelsets 5 to 8.
    for (int k = 0; k < 4; ++k) DrawWheelset(static_cast<uint8_t>(k + 5), 0.0f, WheelsetYs[k], 0.925f, 0.0f);
}

void vl80t_DrawOverlay() {
    constexpr uint32_t Colour = 0xFFFFFF;
    // The receiver line is shown at the top when the LPT panel is active or a receiver is present.
    if (LptPanelActive == 1 || ReceiverPresent != 0)
        qb::DrawText2D(MainFont, 150.0f, 2.0f, ReceiverLine().c_str(), Colour, 250, 0.6f);
    // With no cab view open, only the position line is drawn, a fifth of the way across and 20
    // pixels from the bottom.
    if (OpenCabView <= 0) {
        qb::DrawText2D(MainFont, static_cast<float>(ScreenWidth / 5), static_cast<float>(ScreenHeight - 20),
                       PositionLine().c_str(), Colour, 100, 0.55f);
        return;
    }
    // The icons belong to view 1 only, and CabViews[1] exists only when the list holds at least
    // two entries.
    if (OpenCabView != 1 || CabViews.size() < 2) return;
    const CabView& plan = CabViews[1];
    // The coupler handle and turning icon are placed at fixed offsets from the plan's origin.
    DrawTriangleHandle(static_cast<int16_t>(plan.X + 1877), static_cast<int16_t>(plan.Y + 361), 1.0f);
    DrawToggleIcon(static_cast<int16_t>(plan.X + 942), static_cast<int16_t>(plan.Y + 12));
}
