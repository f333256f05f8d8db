// The ChS2K's 3D cab: the frame that rocks and nods with the train; from
// outside the body, wheelsets and pantographs; the wipers, the cab and
// desk, the brake equipment, the vigilance buttons, the handles and
// needles, the cab signals, the button row, the two monitors, the KLUB's
// marks on the speed dial, the digital read-outs, the night desk, the
// lamps, the headlight's beam and the windows.
//
// Poses are metres and degrees in the cab frame: x across (to the driver's
// side), y forward, z up (the rail at 0). The parts that do not move are
// modelled in place and drawn at the frame's origin; the moving parts are
// built around the points given here (tools/chs2k_models.py keeps the
// same numbers).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "dynamics/brake_valves.h"
#include "dynamics/cab_rocking.h"
#include "dynamics/klub.h"
#include "dynamics/safety_alsn.h"
#include "dynamics/safety_speed_control.h"
#include "dynamics/train_brakes.h"
#include "platform/rounding.h"
#include "render/shared_slots.h"
#include "render/vehicle_drawing.h"
#include "render/wiper.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/registries.h"
#include "state/resources.h"
#include "state/settings.h"
#include "vehicles/chs2k/dials_table.h"
#include "state/variables.h"
#include "vehicles/chs2k/chs2k.h"
#include "vehicles/chs2k/logic.h"

using namespace chs2k;

namespace {

// Draws the ChS2K cab each frame, inside one 3D object placed at the head section. chs2k_DrawCab
// turns that object by heading and pitch, adds rocking and an acceleration slide, then calls the
// part drawers in a fixed order. SmoothValues first eases the handle, reverser and lamp values in
// CabDrawnValues, which the handle and vigilance-lamp drawers then read. Models and textures come
// by slot from LocoModels and LocoTextures, or from the shell's shared slots. Most parts go
// through DrawAt, which wraps one object's begin and end; the windows are drawn last.
constexpr double Pi = 3.14159265358979323846;
constexpr uint32_t White = 0xFFFFFF;

// LocoModels and LocoTextures, by the loader's order.
enum CabModel : int {
    // Slots into LocoModels, read through Model(); 17 and 20 have no name here.
    BodyModel = 1,
    CabShellModel = 2,
    DeskModel = 3,
    ControllerModel = 4,
    ReverserModel = 5,
    SpeedNeedleModel = 6,
    BlackNeedleModel = 7,
    RedNeedleModel = 8,
    VigilanceLampModel = 9,
    BeamModel = 10,
    WindowsModel = 11,
    PedalModel = 12,
    AmpNeedleModel = 13,
    EptOnLamp = 14,
    EptLapLamp = 15,
    EptBrakeLamp = 16,
    Monitor1Model = 18,
    Monitor2Model = 19,
    CutOutCockModel = 21,
    CylinderLamp = 22,
    BreakerOpenLamp = 23,
    NoLineLamp = 24,
    FansLamp = 25,
    PositionZeroLamp = 26,
    SeriesLamp = 27,
    SeriesParallelLamp = 28,
    ParallelLamp = 29,
    RunningPositionLamp = 30,
    FieldWeakeningLamp = 31,
    NightDeskModel = 32,
    ButtonRowModel = 33,
    LitButtonModel = 34,
};
// Slots into LocoTextures, read through Texture().
enum CabTexture : int {
    BodyTexture = 1,
    CabTexture = 2,
    DeskTexture = 3,
    WindowsTexture = 4,
    Monitor1Still = 6,
    Monitor2Still = 7,
    NightDeskTexture = 8,
};

// The locomotive's own device, loaded by the shell from its folder when
// there is one.
constexpr int KonModelSlot = 46;
constexpr int KonTextureSlot = 55;
// Read through SharedTexture in DrawBeam, not through the locomotive's own texture list.
constexpr int BeamTexture = 51;

// Smoothed drawn values.
enum DrawnValue : int {
    // Indexes into CabDrawnValues, eased by SmoothValues and read back by the handle and lamp
    // drawers.
    DrawnHandleSideways = 1,
    DrawnReverser = 2,
    DrawnHandleForeAft = 3,
    DrawnCylinderLamp = 4,
    DrawnVigilanceLamp = 5,
};

struct Place {
    float X, Y, Z;
};

// Front to back; entry k is drawn as wheelset k + 1.
constexpr float WheelsetYs[] = {6.334f, 3.93f, 1.726f, -1.726f, -3.93f, -6.334f};
constexpr float WheelsetZ = 0.6f;
constexpr Place Pantograph1At = {0.0f, 5.35f, 4.37f};
constexpr Place Pantograph2At = {0.0f, -5.35f, 4.37f};
// Scales the pantograph gauge's shown value into the drawn raise: a shown 1.0 gives 1.25.
constexpr float PantographRaise = 1.25f;
constexpr Place WiperAt = {0.63f, 8.345f, 3.48f};

constexpr Place LocoValveAt = {1.346f, 7.665f, 2.782f};
constexpr Place DriverValveAt = {1.166f, 7.738f, 2.684f};
constexpr Place CutOutCockAt = {1.157f, 7.693f, 2.177f};
constexpr Place RbButtonAt = {0.942f, 7.902f, 3.516f};
constexpr Place ControllerAt = {0.2f, 8.122f, 2.606f};
constexpr Place ReverserAt = {0.0f, 8.198f, 2.58f};
constexpr Place CabSignal1At = {0.483f, 8.292f, 2.609f};
constexpr Place CabSignal2At = {-0.99f, 8.314f, 2.533f};
constexpr Place VigilanceGlowAt = {0.67f, 8.31f, 2.63f};
// X tilt of every dial needle. The speed needle takes 40 instead while the night desk is drawn.
constexpr float NeedleTilt = 39.0f;

// The KLUB's marks on the speed dial.
constexpr Place SpeedDialAt = {0.341f, 8.37f, 2.695f};
constexpr float SpeedDialTilt = 40.0f;
// The marks run from the permitted speed up to 160 km/h, one every 5 km/h.
constexpr int TopMark = 160;
constexpr int MarkStep = 5;

// A slot at or past the list's end gives 0 instead of reading beyond the list.
int32_t Model(int slot) { return slot < static_cast<int>(LocoModels.size()) ? LocoModels[slot] : 0; }
int32_t Texture(int slot) { return slot < static_cast<int>(LocoTextures.size()) ? LocoTextures[slot] : 0; }
// Bogie 1's direction; SmoothValues turns it into a target of ±30 degrees for the reverser.
int8_t Reverser() { return RecordOrEmpty(Bogies, 1).Direction; }
float SpeedKmh() { return RecordOrEmpty(Wheelsets, 1).WheelSpeedKmh; }

// Rotates about X, then Y, then Z after moving to the place. White colour leaves the texture's own
// colours. Static shells pass frame 0; moving parts keep the default frame 1.
void DrawAt(int32_t model, int32_t texture, const Place& at, float angleX = 0.0f, float angleY = 0.0f,
            float angleZ = 0.0f, int32_t alpha = 255, int32_t frame = 1, int32_t smooth = 1) {
    qb::BeginObj3D();
    qb::Position3D(at.X, at.Y, at.Z);
    qb::RotateX(angleX);
    qb::RotateY(angleY);
    qb::RotateZ(angleZ);
    qb::SetTexture(texture);
    qb::Color3D(White, alpha, 0, 0.0f);
    qb::DrawModel(model, frame, smooth);
    qb::EndObj3D();
}
// A part modelled in place, at the frame's origin.
void DrawInPlace(int model, int texture = DeskTexture, int32_t alpha = 255) {
    // Every part modelled in place shares this origin and differs only by model, texture and
    // alpha.
    DrawAt(Model(model), Texture(texture), {0, 0, 0}, 0, 0, 0, alpha);
}

// Outside when the eye moves past 2.0 to one side or -0.8 to the other, or in any view mode above
// 0.
bool SeenFromOutside() { return CabEyeLateralShift > 2.0 || CabEyeLateralShift < -0.8 || ViewMode > 0; }

void SetLighting() {
    SetCabLighting(CabLampColour, 0, CabLampX, CabLampY, CabLampZ, static_cast<float>(CabLampLevel));
}

// Element 5 moves only while the circuits are idle.
void SmoothValues() {
    const double factor = AnimationFrameFactor;
    const int8_t handle = Chs2kControllerHandle;
    // Handle 1 or -1 tilts the handle +15 degrees sideways, 2 or -2 tilts it -15. The fore-aft
    // tilt follows the sign, so -2 (run-down) gives -15 and -15.
    const double sideways = handle == 1 || handle == -1 ? 15.0 : handle == 2 || handle == -2 ? -15.0 : 0.0;
    const double foreAft = handle > 0 ? 15.0 : handle < 0 ? -15.0 : 0.0;
    SmoothCabValue(CabDrawnValues[DrawnHandleSideways], sideways, factor);
    SmoothCabValue(CabDrawnValues[DrawnReverser], 30.0 * Reverser(), factor);
    SmoothCabValue(CabDrawnValues[DrawnHandleForeAft], foreAft, factor);
    // Eases toward full alpha while the loco cylinder is above 0.6, and toward 0 otherwise.
    SmoothCabValue(CabDrawnValues[DrawnCylinderLamp], PressureOf(LocoCylinder) > 0.6f ? 255.0 : 0.0, factor);
    // VigilanceAlarm scaled to 0 or 255, the alpha DrawVigilanceLamp uses.
    if (CircuitsIdle.load() == 1)
        SmoothCabValue(CabDrawnValues[DrawnVigilanceLamp], 255.0 * VigilanceAlarm, factor);
}

void DrawOutside() {
    if (!SeenFromOutside()) return;
    for (uint8_t k = 0; k < 6; ++k) DrawWheelset(static_cast<uint8_t>(k + 1), 0.0f, WheelsetYs[k], WheelsetZ, 0.0f);
    // Frame 0, as for the other fixed shells.
    DrawAt(Model(BodyModel), Texture(BodyTexture), {0, 0, 0}, 0, 0, 0, 255, 0);
    DrawPantographTp(Pantograph1At.X, Pantograph1At.Y, Pantograph1At.Z, 0.0f,
                     static_cast<float>(PantographRaise * ShownValueOf(Pantograph1Gauge)), 1.0f);
    DrawPantographTp(Pantograph2At.X, Pantograph2At.Y, Pantograph2At.Z, 0.0f,
                     static_cast<float>(PantographRaise * ShownValueOf(Pantograph2Gauge)), 1.0f);
}

void DrawBrakeEquipment() {
    DrawLocoBrakeValve(LocoValveModel254, -1, LocoValveAt.X, LocoValveAt.Y, LocoValveAt.Z, 0.0f,
                       static_cast<float>(LocoBrakeHandleDrawPos));
    DrawDriverBrakeValve(-1, -1, DriverValveAt.X, DriverValveAt.Y, DriverValveAt.Z, 0.0f,
                         static_cast<float>(TrainBrakeHandleDrawPos));
    // Cock state 1 gives c = 0, leaving the cock unturned. State 0 gives c = 1, turning it by 60,
    // 20 and -10 degrees.
    const float c = static_cast<float>(1 - StateOf(BrakeValveCockId));
    DrawAt(Model(CutOutCockModel), Texture(CabTexture), CutOutCockAt, 60.0f * c, 20.0f * c, -10.0f * c);
    DrawEpkValve(static_cast<uint8_t>(PositionOf(SafetyDeviceSwitch)), -1, -1, 0.0f, 0.0f, 0.0f, 0.0f);
    // The device from the shell's shared slots, drawn with frame 0 and smoothing off.
    DrawAt(SharedModel(KonModelSlot), SharedTexture(KonTextureSlot), {0, 0, 0}, 0, 0, 0, 255, 0, 0);
    // The pedal sinks 5 mm per unit of VigilanceButton2.
    DrawAt(Model(PedalModel), Texture(DeskTexture), {0.0f, 0.0f, -0.005f * static_cast<float>(VigilanceButton2)});
    DrawRbButton(static_cast<uint8_t>(VigilanceButton1), RbButtonAt.X, RbButtonAt.Y, RbButtonAt.Z, 0.0f, 90.0f);
}

// A needle of the panel's dials (dials_table.h), at its pivot.
void DrawNeedle(int model, DialIndex dial, float tilt, double value, double shake = 0.0) {
    // The dial's row gives the pivot, and NeedleAngle maps the value onto the dial. Shake is added
    // in degrees to that Y rotation.
    const DialRow& row = DialRows[dial];
    DrawAt(Model(model), Texture(DeskTexture), {row.X, row.Y, row.Z}, tilt,
           static_cast<float>(NeedleAngle(row, value) + shake));
}

// Absolute speed, so the needle reads the same in either direction.
void DrawSpeedNeedle(float tilt) { DrawNeedle(SpeedNeedleModel, Speedometer, tilt, std::fabs(SpeedKmh())); }

void DrawHandles() {
    // The fore-aft value turns the controller about X and the sideways value about Y; the reverser
    // turns about Z in whole degrees.
    DrawAt(Model(ControllerModel), Texture(DeskTexture), ControllerAt,
           static_cast<float>(CabDrawnValues[DrawnHandleForeAft]),
           static_cast<float>(CabDrawnValues[DrawnHandleSideways]));
    DrawAt(Model(ReverserModel), Texture(DeskTexture), ReverserAt, 0.0f, 0.0f,
           static_cast<float>(std::nearbyint(CabDrawnValues[DrawnReverser])));
}

// The main reservoir's needle trembles while compressor 1 pumps or the
// whistle, horn or sand draw air.
double MainReservoirShake() {
    const LocoSection* section = Section();
    const int draw = WhistleOn + HornOn + (section ? section->Sanding : 0);
    // While anything draws air, the needle swings up to ±1 degree, in step with AnimationPhase.
    return CompressorRuns(1) || draw > 0 ? std::cos(5.0 * AnimationPhase) : 0.0;
}

void DrawNeedles() {
    // Each manometer carries one black and one red needle: the right one cylinder and equalising,
    // the left one main reservoir and brake pipe.
    DrawNeedle(BlackNeedleModel, RightManometer, NeedleTilt, ShownValueOf(LocoCylinderGauge));
    DrawNeedle(BlackNeedleModel, LeftManometer, NeedleTilt, ShownValueOf(MainReservoirGauge), MainReservoirShake());
    DrawNeedle(RedNeedleModel, LeftManometer, NeedleTilt, ShownValueOf(BrakePipeGauge));
    DrawNeedle(RedNeedleModel, RightManometer, NeedleTilt, ShownValueOf(EqualisingGauge));
    DrawNeedle(AmpNeedleModel, LineVoltmeter, NeedleTilt, ShownValueOf(LineVoltageGauge));
    DrawNeedle(AmpNeedleModel, ControlVoltmeter, NeedleTilt, ControlVoltage);
    DrawNeedle(AmpNeedleModel, EptAmmeter, NeedleTilt, EptCurrent);
}

void DrawCabSignals() {
    const auto lamp = static_cast<uint8_t>(LocoSignalLamp);
    DrawKlubCabSignal(lamp, CabSignal1At.X, CabSignal1At.Y, CabSignal1At.Z, 0.0f, -40.0f);
    SetLighting();
    DrawKlubCabSignal(lamp, CabSignal2At.X, CabSignal2At.Y, CabSignal2At.Z, 0.0f, -39.0f);
}

void DrawButtons() {
    DrawInPlace(ButtonRowModel);
    struct Lit {
        bool On;
        float Offset;
    };
    // Each lit button is the same model, moved along x by its offset from where it is modelled.
    const Lit buttons[] = {
        {Chs2kPantograph1Switch == 1, 0.051f}, {Chs2kPantograph2Switch == 1, 0.077f},
        {Chs2kFanSwitch == 1, 0.128f},         {Chs2kCompressor1Switch == 1, 0.179f},
        {Chs2kCompressor2Switch == 1, 0.204f}, {EptPowerOn == 1, 0.306f},
    };
    for (const Lit& button : buttons)
        if (button.On) DrawAt(Model(LitButtonModel), Texture(DeskTexture), {button.Offset, 0.0f, 0.0f});
}

// Live monitors, or their still pictures on a weak computer.
void DrawMonitors() {
    // A nonzero WeakComputer swaps the live render textures for the stills in the locomotive's
    // texture list.
    const bool live = WeakComputer == 0;
    DrawAt(Model(Monitor1Model), live ? Chs2kMonitor1Texture : Texture(Monitor1Still), {0, 0, 0});
    DrawAt(Model(Monitor2Model), live ? Chs2kMonitor2Texture : Texture(Monitor2Still), {0, 0, 0});
}

void DrawMark(int v, uint32_t colour, float rx, float rz) {
    // The mark's angle falls 1.512 degrees per km/h, from 211 at 0 to about -31 at 160. It lies on
    // an ellipse with radii rx and rz.
    const double a = (211.0 - 1.512 * v) * Pi / 180.0;
    qb::BeginObj3D();
    qb::Position3D(static_cast<float>(rx * std::cos(a)), 0.0f, static_cast<float>(rz * std::sin(a)));
    qb::RotateX(-90.0f);
    qb::Scale3D(0.035f);
    qb::SetTexture(0);
    qb::Color3D(colour, KlubBrightness, 0, 0.0f);
    // Each mark is a "." glyph.
    qb::Write3D(MainFont, ".");
    qb::EndObj3D();
}

// Red marks from the permitted speed (down to a multiple of 5) to the top
// of the dial, and one for a lower target speed.
void DrawKlubMarks() {
    // Marks show only with the safety-device switch at position 1.
    if (PositionOf(SafetyDeviceSwitch) != 1) return;
    qb::BeginObj3D();
    qb::Position3D(SpeedDialAt.X, SpeedDialAt.Y, SpeedDialAt.Z);
    qb::RotateX(SpeedDialTilt);
    // Rounds the permitted speed down to a multiple of 5: 73 gives 70, so 19 marks from 70 to 160.
    // A negative result starts at 0.
    const int first = static_cast<int>(std::floor(PermittedSpeed / static_cast<double>(MarkStep))) * MarkStep;
    for (int v = std::max(first, 0); v <= TopMark; v += MarkStep) DrawMark(v, 0x3333FF, 0.065f, 0.061f);
    if (TargetSpeed > 0 && TargetSpeed < PermittedSpeed)
        DrawMark(TargetSpeed / MarkStep * MarkStep, 0x33CCFF, 0.062f, 0.058f);
    qb::EndObj3D();
}

std::string ThreeDigits(double value) {
    char text[24];
    // Rounds half to even, then pads to three digits: 5 gives "005" and 72.5 gives "072". Values
    // above 999 print in full.
    std::snprintf(text, sizeof text, "%03lld", static_cast<long long>(RoundHalfEven(value)));
    return text;
}

void DrawReadout(const Place& at, float scale, int32_t font, uint32_t colour, int32_t alpha, const std::string& text) {
    qb::BeginObj3D();
    qb::Position3D(at.X, at.Y, at.Z);
    qb::RotateX(-50.0f);
    qb::Scale3D(scale);
    qb::SetTexture(0);
    qb::Color3D(colour, alpha, 0, 0.0f);
    qb::Write3D(font, text.c_str());
    qb::EndObj3D();
}

// The second speed read-out blinks once the speed comes within 3 km/h of
// the limit.
void DrawReadouts() {
    const double v = SpeedKmh();
    const double p = PermittedSpeed;
    const std::string speed = ThreeDigits(std::fabs(v));
    DrawReadout({0.33f, 8.348f, 2.667f}, 0.021f, Font3D, 0x00FF00, 255, speed);
    // Steady while more than 3 km/h below the limit. Otherwise it shows only while |cos(4t)|
    // rounds to 1, that is above 0.5: two thirds of each 0.785 s period.
    const bool steady = p - std::fabs(v) > 3.0;
    if (steady || std::nearbyint(std::fabs(std::cos(4.0 * GameClockSeconds))) == 1.0)
        DrawReadout({0.621f, 8.304f, 2.619f}, 0.02f, Font3D, 0x33FF33, KlubBrightness, speed);
    // The gap between speed and limit, shown without sign.
    DrawReadout({0.332f, 8.326f, 2.651f}, 0.0177f, Font3D, 0x00FF00, 255, ThreeDigits(std::fabs(v - p)));
    if (PositionOf(SafetyDeviceSwitch) == 1)
        DrawReadout({0.575f, 8.304f, 2.619f}, 0.02f, MainFont, 0x3333FF, KlubBrightness, ThreeDigits(p));
    char acceleration[24];
    std::snprintf(acceleration, sizeof acceleration, "%.2f", std::fabs(Acceleration));
    // The figure moves right, from x 0.29 to 0.371, while accelerating.
    const Place at = Acceleration <= 0.0 ? Place{0.29f, 8.326f, 2.651f} : Place{0.371f, 8.326f, 2.651f};
    DrawReadout(at, 0.016f, Font3D, 0x00FF00, 255, acceleration);
}

void DrawNightDesk() {
    // Only at cab-light position 1. chs2k_DrawCab then skips the day speed needle, so only this
    // tilted one is drawn.
    if (PositionOf(CabLightControl) != 1) return;
    DrawSpeedNeedle(40.0f);
    DrawInPlace(NightDeskModel, NightDeskTexture, 128);
}

void DrawLamps() {
    // Controller position groupings: 0 gives position zero, up to 20 series, up to 34
    // series-parallel, up to TopPosition parallel.
    const float t = Position();
    const LocoSection* section = Section();
    const struct {
        int Model;
        bool Lit;
    } lamps[] = {
        {CylinderLamp, PressureOf(Bogie1Cylinder) > 0.8f},
        {EptOnLamp, EptPowerOn == 1},
        {EptLapLamp, EptPowerOn == 1 && EptCommand == 1},
        {EptBrakeLamp, EptPowerOn == 1 && EptCommand == 2},
        {BreakerOpenLamp, Chs2kBreakerOn == 0},
        {NoLineLamp, ShownValueOf(LineVoltageGauge) < 2.0},
        {FansLamp, Chs2kFanSwitch == 1},
        {PositionZeroLamp, t == 0.0f},
        {SeriesLamp, t > 0.0f && t <= 20.0f},
        {SeriesParallelLamp, t > 20.0f && t <= 34.0f},
        {ParallelLamp, t > 34.0f && t <= TopPosition},
        {RunningPositionLamp, AtRunningPosition(t)},
        {FieldWeakeningLamp, section && section->FieldStep > 0.0f},
    };
    for (const auto& lamp : lamps)
        if (lamp.Lit) DrawInPlace(lamp.Model);
}

void DrawVigilanceLamp() {
    // Rounds the eased vigilance value to the lamp's and glow's alpha.
    const auto alpha = static_cast<int32_t>(std::nearbyint(CabDrawnValues[DrawnVigilanceLamp]));
    DrawInPlace(VigilanceLampModel, DeskTexture, alpha);
    DrawCabLamp(0x7777FF, alpha, VigilanceGlowAt.X, VigilanceGlowAt.Y, VigilanceGlowAt.Z, 40.0f, 0.0f, 0.6f);
}

// The beam is stronger in fog and seen from outside.
int32_t BeamAlpha() {
    // Half brightness asks for 150, which is capped to 120. At fog distance 1500 the fog term adds
    // round(3000 * 120 / 4501) = 80, giving 200. Outside that doubles to 400, and the cap holds it
    // at 240.
    const int32_t a0 = std::min(static_cast<int32_t>(std::nearbyint(300.0 * HeadlightBrightness)), 120);
    int32_t a = a0 + static_cast<int32_t>(std::nearbyint((4500.0 - FogDistance) * a0 / 4501.0));
    if (ViewMode > 0) a *= 2;
    return std::min(a, 240);
}

void DrawBeam() {
    qb::BeginObj3D();
    // Culling set for the beam only and turned off again, so the windows after it are not culled.
    qb::CullFace(CullFaceMode);
    qb::Color3D(0xCCEEFF, BeamAlpha(), 0, 0.0f);
    qb::SetTexture(SharedTexture(BeamTexture));
    qb::DrawModel(Model(BeamModel), 0, 1);
    qb::CullFace(0);
    qb::EndObj3D();
}

void DrawWindows() {
    qb::BeginObj3D();
    SetLighting();
    // Alpha 254 rather than 255.
    qb::Color3D(White, 254, 0, 0.0f);
    qb::SetTexture(Texture(WindowsTexture));
    qb::DrawModel(Model(WindowsModel), 0, 1);
    qb::EndObj3D();
}

}  // namespace

void chs2k_DrawCab() {
    const LocoSection* head = Section();
    if (!head) return;
    // The whole cab slides up to 5 cm with the acceleration.
    const float slide = static_cast<float>(std::clamp(CabAccelPitch / 30.0, -0.05, 0.05));
    // Eased before any drawing, so handles and lamps use this frame's values.
    SmoothValues();
    qb::BeginObj3D();
    qb::Position3D(static_cast<float>(head->DrawX), static_cast<float>(head->DrawY), static_cast<float>(head->PosZ));
    // Heading turned into the cab frame's y-forward axis; pitch converted from radians to degrees,
    // with its sign flipped.
    qb::RotateZ(static_cast<float>(90.0 - CabHeading));
    qb::RotateX(static_cast<float>(-CabPitch * 180.0 / Pi));
    ApplyCabRocking(LocomotiveType, 0, Odometer, TrainSpeedAbsMs);
    // Applied after the rocking, so the slide and the 0.3 m lift move with the rocking frame.
    qb::Position3D(0.0f, slide, 0.3f);

    SetLighting();
    DrawOutside();
    DrawWiperAndDrops(1, WiperAt.X, WiperAt.Y, WiperAt.Z, 1.1f, 0.7f, 27.0f, -5.0f);
    DrawWiperAndDrops(1, -WiperAt.X, WiperAt.Y, WiperAt.Z, 1.1f, 0.7f, 27.0f, 5.0f);
    DrawAt(Model(CabShellModel), Texture(CabTexture), {0, 0, 0}, 0, 0, 0, 255, 0);
    DrawAt(Model(DeskModel), Texture(DeskTexture), {0, 0, 0}, 0, 0, 0, 255, 0);
    DrawBrakeEquipment();
    // The day speed needle, unless the night desk draws its own.
    if (PositionOf(CabLightControl) != 1) DrawSpeedNeedle(NeedleTilt);
    DrawHandles();
    DrawNeedles();
    DrawCabSignals();
    DrawButtons();
    DrawMonitors();
    DrawKlubMarks();
    DrawReadouts();
    HandleKlubKeypad();
    DrawNightDesk();
    DrawLamps();
    DrawVigilanceLamp();
    DrawBeam();
    DrawWindows();
    // Closes the frame opened above; every part between is drawn inside its placement and rocking.
    qb::EndObj3D();
}
