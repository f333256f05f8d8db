// The EP1M's 3D cab, and from outside its body, pantographs and wheelsets:
// the cab frame that rocks and slides with the train, the mirror, the cab
// light, the wipers, the shell and desk, the brake valves and the KLUB's
// case, the handles, toggles, knob, vigilance buttons, the needles, the
// KLUB's display, the instrument light, the display's screen, the lamps, the
// headlight's glow and the windows.
//
// Poses are metres and degrees in the frame of the body: x across, y along
// it with the cab end at positive y, z up. Each moving model turns about its
// own origin; the lamps, the screen and the lights carry their own place
// (tools/ep1m_models.py builds them so).
#include <algorithm>
#include <cmath>

#include "dynamics/brake_valves.h"
#include "dynamics/cab_rocking.h"
#include "dynamics/train_brakes.h"
#include "platform/rounding.h"
#include "render/klub_display.h"
#include "render/mirror.h"
#include "render/shared_slots.h"
#include "render/vehicle_drawing.h"
#include "render/wiper.h"
#include "render/world_pass.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/resources.h"
#include "state/settings.h"
#include "state/variables.h"
#include "vehicles/ep1m/dials_table.h"
#include "vehicles/ep1m/ep1m.h"
#include "vehicles/ep1m/logic.h"

using namespace ep1m;

namespace {

// Used only to turn CabPitch from radians into the degrees that RotateX takes.
constexpr double Pi = 3.14159265358979323846;
constexpr uint32_t White = 0xFFFFFF, Black = 0x000000;

// Slots in LocoModels. EptLampO is the first of three lamp models in a row (15, 16 and 17),
// because DrawLamps adds 0 to 2 to it. The lamp models 21 to 50 are named only by number, in
// Lamps.
enum CabModel : int {
    BodyModel = 1,
    WindowsModel = 2,
    ShellModel = 3,
    DeskModel = 4,
    ControllerModel = 5,
    ReverserModel = 6,
    SetpointKnobModel = 7,
    BacklightModel = 8,
    ToggleModel = 9,
    CabLampsModel = 10,
    RedNeedle = 11,
    BlackNeedle = 12,
    MeterNeedle = 13,
    VigilanceButtonModel = 14,
    EptLampO = 15,
    HeadlightModel = 18,
    ScreenModel = 19,
    AutoSwitchModel = 51,
};
// Slots in LocoTextures. Part uses DeskTexture unless it is given another.
enum CabTexture : int { BodyTexture = 1, WindowsTexture = 2, ShellTexture = 3, DeskTexture = 4 };
// These slots are read through SharedModel and SharedTexture, not from the locomotive's own
// LocoModels and LocoTextures.
constexpr int MirrorModelSlot = 43, MirrorFrameModelSlot = 44, HeadlightGlowTextureSlot = 51;
// Static screen pictures on a weak computer, by screen number.
constexpr int StaticScreens[8] = {0, 5, 0, 6, 7, 8, 9, 10};

// Indexes into CabDrawnValues, which keeps smoothed angles and levels from one frame to the next.
// DrawnEptLamps takes three entries, 3 to 5.
enum DrawnSlot : std::size_t { DrawnController = 1, DrawnReverser = 2, DrawnEptLamps = 3 };

int32_t Model(int slot) { return RecordOrEmpty(LocoModels, slot); }
int32_t Texture(int slot) { return RecordOrEmpty(LocoTextures, slot); }

// Draws one of the locomotive's models with a texture from LocoTextures, at a place in the current
// frame, turned by ax, ay and az degrees and tinted white. With the default alpha of 255 it is
// opaque.
void Part(int model, float x, float y, float z, float ax, float ay = 0.0f, float az = 0.0f, int32_t alpha = 255,
          int texture = DeskTexture) {
    DrawModelAt(Model(model), Texture(texture), 1, x, y, z, ax, ay, az, 1.0f, alpha, White);
}

// If the frame rate is low the value jumps to its target.
void Smooth(double& value, double target) {
    // Each frame the value moves by AnimationFrameFactor / TicksPerSecond of its remaining gap, so
    // it closes in on the target. If that ratio were 0.1, a value of 0 aiming at 10 would go 1,
    // then 1.9, then 2.71. A factor above 25 makes it snap to the target.
    if (AnimationFrameFactor > 25.0f)
        value = target;
    else if (value != target)
        value += (target - value) * AnimationFrameFactor / TicksPerSecond;
}

// True when the eye is shifted past 2 to one side or past -0.8 to the other, or when any view mode
// above 0 is set. In that case ep1m_DrawCab also draws the body, pantographs and wheelsets.
bool SeenFromOutside() { return CabEyeLateralShift > 2.0 || CabEyeLateralShift < -0.8 || ViewMode > 0; }

void DrawMirror() {
    // With no mirror texture neither the glass nor the frame is drawn. The frame is untextured,
    // black, and sits 7 mm further along y than the glass.
    if (MirrorTexture == 0) return;
    DrawModelAt(SharedModel(MirrorModelSlot), MirrorTexture, 1, 1.68f, 10.05f, 2.89f, 0, 0, 30, 1, 255, White);
    DrawModelAt(SharedModel(MirrorFrameModelSlot), 0, 1, 1.68f, 10.057f, 2.89f, 0, 0, 30, 1, 255, Black);
}

void DrawOutside(const LocoSection& first) {
    // The pantographs stand at +7.6 and -7.6 m along the body, and the one at the cab end is
    // turned 180 degrees. Each arm is raised by 1.33 times its section's pantograph height.
    DrawPantographL13uOneArm(0.0f, 7.6f, 4.285f, 180.0f, static_cast<float>(1.33 * first.PantographHeight1), 1.0f);
    DrawPantographL13uOneArm(0.0f, -7.6f, 4.285f, 0.0f, static_cast<float>(1.33 * first.PantographHeight2), 1.0f);
    // The six wheelset positions along the body. Wheelset k takes ys[k - 1].
    constexpr float ys[] = {8.144f, 5.238f, 1.436f, -1.469f, -5.304f, -8.209f};
    for (uint8_t k = 1; k <= 6; ++k) DrawWheelset(k, 0.0f, ys[k - 1], 0.6f, 0.0f);
    qb::SetTexture(Texture(BodyTexture));
    qb::DrawModel(Model(BodyModel), 0, 1);
}

// The shell and the desk have no pose of their own: they are drawn at the cab frame's origin, each
// with its own texture.
void DrawStaticModels() {
    qb::SetTexture(Texture(ShellTexture));
    qb::DrawModel(Model(ShellModel), 0, 1);
    qb::SetTexture(Texture(DeskTexture));
    qb::DrawModel(Model(DeskModel), 0, 1);
}

void DrawBrakeEquipment() {
    // The handle angles come from the smoothed draw positions of the brake handles. The KLUB case
    // uses the same place and turn as DrawKlubDisplayV2 in ep1m_DrawCab, so the display sits in
    // its case.
    DrawLocoBrakeValve(215, -1, 1.34f, 9.892f, 2.975f, 0.0f, static_cast<float>(LocoBrakeHandleDrawPos));
    DrawDriverBrakeValve(-1, -1, 1.233f, 9.728f, 2.869f, -103.0f, static_cast<float>(TrainBrakeHandleDrawPos));
    DrawKlubCaseV2(0.685f, 10.24f, 2.785f, 34.0f, 0.0f);
}

// The place of one desk toggle, and the switch whose position tilts it.
struct ToggleRow {
    float X, Y, Z;
    int32_t Id;  // 0: a toggle that never moves
};
// Two rows of six toggles. The lower row sits 0.143 m closer to the driver along y.
constexpr float UpperY = 10.153f, UpperZ = 2.745f, LowerY = 10.01f, LowerZ = 2.732f;
// Each toggle tilts 30 degrees for each step of its switch position. The entry with Id 0, second
// in the upper row, always stays at 0 degrees.
constexpr ToggleRow Toggles[] = {
    {0.738f, UpperY, UpperZ, MsudPowerSwitch},    {0.767f, UpperY, UpperZ, 0},
    {0.794f, UpperY, UpperZ, PantographSwitch1},  {0.823f, UpperY, UpperZ, PantographSwitch2},
    {0.852f, UpperY, UpperZ, MainSwitchButton},   {0.882f, UpperY, UpperZ, MainSwitchHold},
    {0.738f, LowerY, LowerZ, EptSwitch},          {0.767f, LowerY, LowerZ, FanSwitch3},
    {0.795f, LowerY, LowerZ, FanSwitch2},         {0.823f, LowerY, LowerZ, FanSwitch1},
    {0.852f, LowerY, LowerZ, CompressorSwitch},   {0.882f, LowerY, LowerZ, TractionSwitch},
};

// The controller turns 2 degrees per step, so a controller of 36 aims at 72 degrees. The reverser
// turns 15 degrees per position, so -1 gives -15. The smoothed value is stored unrounded and
// rounded to whole degrees only for drawing.
void DrawMovingParts() {
    double& controller = CabDrawnValues[DrawnController];
    Smooth(controller, 2.0 * Ep1mController);
    Part(ControllerModel, 0.493f, 10.077f, 2.759f, static_cast<float>(RoundInt(controller)));
    double& reverser = CabDrawnValues[DrawnReverser];
    Smooth(reverser, 15.0 * Ep1mReverser);
    Part(ReverserModel, 0.398f, 10.1f, 2.7f, static_cast<float>(RoundInt(reverser)));
    // The setpoint knob turns 1.8 degrees per km/h about z, so 160 km/h gives 288 degrees.
    Part(SetpointKnobModel, 0.649f, 10.178f, 2.753f, 0, 0, static_cast<float>(1.8 * Ep1mSpeedSetpoint));
    for (const ToggleRow& row : Toggles)
        Part(ToggleModel, row.X, row.Y, row.Z, row.Id == 0 ? 0.0f : 30.0f * PositionOf(row.Id));
    // A pressed button sinks 5 mm per unit of its button value. The third button is turned -90
    // degrees, so it moves along y instead, and it follows VigilanceButton1 together with the
    // second button.
    Part(VigilanceButtonModel, 0.196f, 9.895f, 2.739f - 0.005f * VigilanceButton2, -5.0f);
    Part(VigilanceButtonModel, -1.066f, 10.024f, 2.75f - 0.005f * VigilanceButton1, -5.0f);
    Part(VigilanceButtonModel, 1.34f, 10.082f + 0.005f * VigilanceButton1, 3.612f, -90.0f);
    // Position 0 tilts the switch to -30 degrees and position 1 tilts it to +30.
    Part(AutoSwitchModel, 1.099f, 10.108f, 2.755f, 60.0f * PositionOf(AutoRegulationSwitch) - 30.0f);
}

// A manometer's two needles turn in a sub-frame turned towards the driver.
void Manometer(const DialRow& dial, double red, double black) {
    // The sub-frame is turned by TurnZ and then the needles are tilted by TiltX, in the order
    // dials_table.h describes. Each needle then turns about y by its angle. EndObj3D restores the
    // cab frame.
    qb::BeginObj3D();
    qb::Position3D(dial.X, dial.Y, dial.Z);
    qb::RotateZ(dial.TurnZ);
    Part(RedNeedle, 0, 0, 0, dial.TiltX, static_cast<float>(red));
    Part(BlackNeedle, 0, 0, 0, dial.TiltX, static_cast<float>(black));
    qb::EndObj3D();
}

void Meter(const DialRow& dial, double value) {
    // An electric meter's needle is only tilted and has no turned sub-frame. Its angle comes from
    // NeedleAngle of its row.
    Part(MeterNeedle, dial.X, dial.Y, dial.Z, dial.TiltX, static_cast<float>(NeedleAngle(dial, value)));
}

// The main-reservoir needle trembles while the compressor pumps or the
// whistle, horn or sanding shake the cab.
double MainReservoirShake() {
    // With no section 1, sanding counts as 0.
    const LocoSection* first = Section(1);
    // Pumping needs all three at once: working line voltage, the governor calling for air, and the
    // compressor toggle up.
    const bool pumping = LineVoltage() > WorkingLineVoltage && Ep1mCompressorRun == 1 &&
                         PositionOf(CompressorSwitch) == 1;
    const int others = WhistleOn + HornOn + (first ? first->Sanding : 0);
    // Adds up to ±1 degree to the black needle. On the first manometer that is about 0.06 units at
    // 16.9 degrees per unit.
    return pumping || others > 0 ? std::cos(5.0 * AnimationPhase) : 0.0;
}

void DrawNeedles() {
    // With the brake cylinder empty, the red needle stands at 137 - 16.9 × 0.3 = 131.93 degrees.
    const DialRow& first = DialRows[CylinderAndMainDial];
    const DialRow& second = DialRows[PipeAndEqualisingDial];
    // The brake-cylinder needle rests on its 0.3 atm mark.
    Manometer(first, NeedleAngle(first, std::max(ShownValueOf(4), 0.3)),
              NeedleAngle(first, ShownValueOf(3)) + MainReservoirShake());
    // On the second manometer, the red needle shows value 2 and the black needle shows value 1.
    Manometer(second, NeedleAngle(second, ShownValueOf(2)), NeedleAngle(second, ShownValueOf(1)));
    // For example, 1000 A on the armature dial puts its needle at 118 - 0.158 × 1000 = -40
    // degrees.
    Meter(DialRows[ArmatureDial], ShownValueOf(6));
    Meter(DialRows[LineDial], ShownValueOf(5));
    Meter(DialRows[EptDial], EptCurrent);
    Meter(DialRows[ControlDial], ControlVoltage);
}

void DrawCabLight() {
    // Switch position 1 draws the backlight at alpha 160, so it is see-through. Position 2 draws
    // the lamps with the shell texture. Any other position draws neither.
    switch (PositionOf(CabLightSwitch)) {
        case 1: Part(BacklightModel, 0, 0, 0, 0, 0, 0, 160); break;
        case 2: Part(CabLampsModel, 0, 0, 0, 0, 0, 0, 255, ShellTexture); break;
        default: break;
    }
}

void DrawScreen() {
    // On a normal computer the screen shows the live texture filled by ep1m_RenderDisplays. On a
    // weak computer it shows a fixed picture chosen by screen number, and no texture is set for
    // screens whose entry is 0 or whose number is 8 or higher. The model is drawn only while the
    // screen is on.
    if (WeakComputer == 0)
        qb::SetTexture(Ep1mDisplayTexture);
    else if (Ep1mMsudScreen < 8 && StaticScreens[Ep1mMsudScreen] != 0)
        qb::SetTexture(Texture(StaticScreens[Ep1mMsudScreen]));
    if (Ep1mMsudScreen > 0) qb::DrawModel(Model(ScreenModel), 0, 1);
}

struct LampRow {
    int Model;
    bool (*Lit)();
};
// These tests are shared by several lamps in Lamps.
bool NoLineVoltage() { return LineVoltage() < WorkingLineVoltage; }
bool TractionCircuitOpen() { return BogieOf(1).TractionPermission == 0; }
// Each lamp model is drawn, opaque and at its own built-in place, while its test holds. Lamp 38
// uses the same test of wheelsets 1 and 6 as the display's ДБ word.
constexpr LampRow Lamps[] = {
    {21, NoLineVoltage},
    {22, NoLineVoltage},
    {23, [] { return PressureOf(CylinderGroup2) > 0.3f; }},
    {24, [] { return PressureOf(CylinderGroup1) > 0.3f; }},
    {25, [] { return PressureOf(CylinderGroup1) > 0.3f; }},
    {26, NoLineVoltage},
    {32, [] { return NoLineVoltage() || PositionOf(FanSwitch1) == 0; }},
    {35, [] { return Ep1mMainSwitch == 0; }},
    {38, [] { return std::fabs(WheelsetOf(1).WheelSpeedKmh - WheelsetOf(6).WheelSpeedKmh) > 1.0f; }},
    {45, TractionCircuitOpen},
    {46, TractionCircuitOpen},
    {47, TractionCircuitOpen},
    {48, TractionCircuitOpen},
    {49, TractionCircuitOpen},
    {50, TractionCircuitOpen},
};

// The EPT lamps fade in and out; the others switch at once.
void DrawLamps() {
    // Lamp O lights whenever EPT power is on. The next two lamps light only when power is on and
    // the command is 1 or 2 respectively. Each alpha is smoothed towards 0 or 255 and then
    // rounded.
    const bool on = EptPowerOn == 1;
    const bool targets[] = {on, on && EptCommand == 1, on && EptCommand == 2};
    for (std::size_t k = 0; k < 3; ++k) {
        double& level = CabDrawnValues[DrawnEptLamps + k];
        Smooth(level, targets[k] ? 255.0 : 0.0);
        Part(EptLampO + static_cast<int>(k), 0, 0, 0, 0, 0, 0, RoundInt(level));
    }
    for (const LampRow& lamp : Lamps)
        if (lamp.Lit()) Part(lamp.Model, 0, 0, 0, 0);
}

void DrawHeadlightGlow() {
    qb::BeginObj3D();
    // Face culling is set for the glow alone and turned off again after EndObj3D.
    qb::CullFace(CullFaceMode);
    // The alpha starts at 300 times the brightness, capped at 120. It is then raised by a share
    // that shrinks as FogDistance grows. For example, 120 with FogDistance 1500 gives 120 × 3000 /
    // 4501 + 120 = 199.98, which rounds to 200. Outside views double it, and the result is capped
    // at 240.
    int32_t a = std::min<int32_t>(static_cast<int16_t>(RoundInt(HeadlightBrightness * 300.0)), 120);
    a = RoundInt(a * (4500.0 - FogDistance) / 4501.0 + a);
    if (ViewMode > 0) a *= 2;
    a = std::min(a, 240);
    qb::Color3D(0xCCEEFF, a, 0, 0.0f);
    qb::SetTexture(SharedTexture(HeadlightGlowTextureSlot));
    qb::DrawModel(Model(HeadlightModel), 0, 1);
    qb::EndObj3D();
    qb::CullFace(0);
}

// The windows are drawn last inside the cab frame, with the cab lighting set again and alpha 254.
void DrawWindows() {
    qb::BeginObj3D();
    SetCabLighting(CabLampColour, 0, CabLampX, CabLampY, CabLampZ, static_cast<float>(CabLampLevel));
    qb::Color3D(0xFFFFFFFF, 254, 0, 0.0f);
    qb::SetTexture(Texture(WindowsTexture));
    qb::DrawModel(Model(WindowsModel), 0, 1);
    qb::EndObj3D();
}

}  // namespace

// Draws nothing when section 1 is missing. The frame is built in this order: move to the section's
// draw position, turn to 90 - CabHeading, pitch, rock, then slide along y and lift 0.3 m. Every
// part below shares that frame until the final EndObj3D.
void ep1m_DrawCab() {
    LocoSection* first = Section(1);
    if (!first) return;
    // The whole cab slides up to 5 cm with the acceleration.
    const float d = std::clamp(static_cast<float>(CabAccelPitch / 30.0), -0.05f, 0.05f);
    // For example, CabAccelPitch 0.9 slides the cab 0.03 m. Any value of 1.5 or more in size is
    // clamped to 0.05 m.
    qb::BeginObj3D();
    qb::Position3D(static_cast<float>(first->DrawX), static_cast<float>(first->DrawY), static_cast<float>(first->PosZ));
    qb::RotateZ(static_cast<float>(90.0 - CabHeading));
    qb::RotateX(static_cast<float>(-CabPitch * 180.0 / Pi));
    ApplyCabRocking(LocomotiveType, 0, Odometer, TrainSpeedAbsMs);
    qb::Position3D(0.0f, d, 0.3f);
    DrawMirror();
    SetCabLighting(CabLampColour, 1, CabLampX, CabLampY, CabLampZ, static_cast<float>(CabLampLevel));
    if (SeenFromOutside()) DrawOutside(*first);
    DrawWiperAndDrops(0, 0.626f, 10.72f, 2.916f, 1.2f, 0.675f, -23.2f, 0.0f);
    DrawWiperAndDrops(0, -0.626f, 10.72f, 2.916f, 1.2f, 0.675f, -23.2f, 0.0f);
    DrawStaticModels();
    DrawBrakeEquipment();
    DrawMovingParts();
    DrawNeedles();
    qb::DeactiveLight(-1);
    // The KLUB display is drawn at its case's pose. It is fed the safety-device switch, the
    // reverser and the equalising reservoir pressure.
    DrawKlubDisplayV2(static_cast<uint8_t>(PositionOf(SafetyDeviceSwitch)), 1, static_cast<uint8_t>(Ep1mReverser),
                      0.685f, 10.24f, 2.785f, 34.0f, 0.0f, PressureOf(EqualisingReservoir));
    DrawCabLight();
    DrawScreen();
    DrawLamps();
    DrawHeadlightGlow();
    DrawWindows();
    qb::EndObj3D();
}
