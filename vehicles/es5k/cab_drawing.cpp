// The 2ES5K's 3D cab of section 1 and the outside parts of both sections:
// the cab frame that rocks and slides with the train, the mirror, the cab
// light, from outside section 1's pantograph, wheelsets and body, the
// wipers, the desk, shell and safety-device panel, the brake valves, the
// handles, toggles, setpoint knob and needles, the safety-device indication,
// the display's screen, the 22 lamps and the headlight's glow. Section 2's
// pantograph and wheelsets are drawn in its own frame.
//
// Poses are metres and degrees in the frame of the section's body: x across,
// y along it with the cab end at positive y, z up. Each moving model turns
// about its own origin (tools/es5k_models.py builds them so).
#include <algorithm>
#include <cmath>
#include <string>

#include "dynamics/cab_rocking.h"
#include "dynamics/safety_alsn.h"
#include "dynamics/brake_valves.h"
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
#include "vehicles/es5k/dials_table.h"
#include "vehicles/es5k/es5k.h"
#include "vehicles/es5k/logic.h"

using namespace es5k;

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr uint32_t White = 0xFFFFFF, Black = 0x000000;

enum CabModel : int {
    DeskModel = 1,
    BodyModel = 2,
    ShellModel = 3,
    ControllerModel = 4,
    ReverserModel = 5,
    AmmeterNeedle = 6,
    BlackManometerNeedle = 7,
    RedManometerNeedle = 8,
    SafetyPanelModel = 9,
    ScreenModel = 10,
    ToggleModel = 11,
    GlowModel = 12,
    RoundToggleModel = 13,
    SetpointKnobModel = 14,
    HeadlightModel = 15,
    CabLampModel = 16,
    WhiteLampModel = 18,
    RedLampModel = 19,
    GreenLampModel = 20,
};
enum CabTexture : int { DeskTexture = 1, BodyTexture = 2, ShellTexture = 3, SafetyPanelTexture = 4 };
// These three slots index the shared lists through SharedModel and SharedTexture, not the
// locomotive's own lists.
constexpr int MirrorModelSlot = 43, MirrorFrameModelSlot = 44, HeadlightGlowTextureSlot = 51;
// Static screen pictures on a weak computer, by screen number.
constexpr int StaticScreens[8] = {0, 5, 0, 6, 7, 8, 9, 10};

// Indices into CabDrawnValues, whose entries keep their smoothed values from frame to frame. Lamps
// take one slot each from 3 on, in the order of Lamps, so the 22 rows use slots 3 to 24.
enum DrawnSlot : int { DrawnController = 1, DrawnReverser = 2, FirstLampSlot = 3 };

int32_t Model(int slot) { return RecordOrEmpty(LocoModels, slot); }
int32_t Texture(int slot) { return RecordOrEmpty(LocoTextures, slot); }

// Every moving cab part goes through here with the desk texture, frame 1 and white colour. Its
// angles are degrees about x, y and z, and the alpha reaches es5k_DrawModelAt, which keeps only
// its low byte.
void Part(int model, float x, float y, float z, float ax, float ay, float az, float scale = 1.0f, int32_t alpha = 255) {
    es5k_DrawModelAt(Model(model), Texture(DeskTexture), 1, x, y, z, ax, ay, az, scale, alpha, White);
}

// Section 1's outside is drawn when the eye's lateral shift passes 2.0 one way or -0.8 the other,
// or in any view mode above 0.
bool SeenFromOutside() { return CabEyeLateralShift > 2.0 || CabEyeLateralShift < -0.8 || ViewMode > 0; }

// The mirror takes the mirror texture, and its frame, 7 mm further along y, is drawn untextured in
// black; both turn 30 degrees about z. Without a mirror texture neither is drawn.
void DrawMirror() {
    if (MirrorTexture == 0) return;
    es5k_DrawModelAt(SharedModel(MirrorModelSlot), MirrorTexture, 1, 1.68f, 7.58f, 3.2f, 0, 0, 30, 1, 255, White);
    es5k_DrawModelAt(SharedModel(MirrorFrameModelSlot), 0, 1, 1.68f, 7.587f, 3.2f, 0, 0, 30, 1, 255, Black);
}

// The pantograph's drawn height is 1.33 times the stored height. Wheelsets 1 to 4 sit at the
// listed ys, cab end first, all 0.925 m up.
void DrawOutsideOfSection1() {
    DrawPantographL13uOneArm(0.0f, 4.485f, 4.585f, 0.0f, 1.33f * Es5kPantographHeight1, 1.0f);
    constexpr float ys[] = {5.671f, 2.821f, -2.773f, -5.623f};
    for (uint8_t k = 1; k <= 4; ++k) DrawWheelset(k, 0.0f, ys[k - 1], 0.925f, 0.0f);
    qb::Color3D(0xFFFFFFFF, 254, 0, 0.0f);
    qb::SetTexture(Texture(BodyTexture));
    qb::DrawModel(Model(BodyModel), 0, 1);
}

// The desk, shell and safety panel each take their own texture, unlike the moving parts, which all
// go through Part() with the desk texture.
void DrawStaticModels() {
    qb::Color3D(0xFFFFFFFF, 254, 0, 0.0f);
    qb::SetTexture(Texture(DeskTexture));
    qb::DrawModel(Model(DeskModel), 0, 1);
    qb::SetTexture(Texture(ShellTexture));
    qb::DrawModel(Model(ShellModel), 0, 1);
    qb::SetTexture(Texture(SafetyPanelTexture));
    qb::DrawModel(Model(SafetyPanelModel), 0, 1);
}

// The driver's brake valve shows the state of its cock. The KLUB case is drawn only when
// KlubFitted is set, at the same pose DrawSafetyIndication uses for the KLUB display.
void DrawBrakeEquipment() {
    DrawLocoBrakeValve(215, 1, 1.355f, 7.397f, 3.243f, 0.0f, static_cast<float>(LocoBrakeHandleDrawPos));
    DrawDriverBrakeValve(1, StateOf(BrakeValveCock), 1.262f, 7.302f, 3.145f, -90.0f,
                         static_cast<float>(TrainBrakeHandleDrawPos));
    DrawEpkValve(static_cast<uint8_t>(PositionOf(SafetyDeviceSwitch)), 1, 1, 1.429f, 6.418f, 2.773f, -90.0f);
    DrawRbButton(static_cast<uint8_t>(VigilanceButton2), 0.29f, 7.287f, 2.984f, -45.0f, 0.0f);
    if (KlubFitted) DrawKlubCaseV2(0.665f, 7.716f, 3.018f, 33.0f, 0.0f);
}

// Each handle's shown angle eases towards its target in CabDrawnValues and is rounded to whole
// degrees: 2 degrees per controller position and 15 per reverser step. So controller position 10
// aims at 20 degrees and reverser -1 at -15.
void DrawHandles() {
    double& controller = CabDrawnValues[DrawnController];
    SmoothCabValue(controller, 2.0 * Es5kControllerPosition, AnimationFrameFactor);
    Part(ControllerModel, 0.406f, 7.558f, 3.015f, static_cast<float>(RoundInt(controller)), 0, 0);
    double& reverser = CabDrawnValues[DrawnReverser];
    SmoothCabValue(reverser, 15.0 * Es5kReverser, AnimationFrameFactor);
    Part(ReverserModel, 0.304f, 7.567f, 2.968f, static_cast<float>(RoundInt(reverser)), 0, 0);
}

struct ToggleRow {
    int Model;
    float X, Y, Z;
    int32_t Id;
    bool ByElement;  // the closed flag of a circuit element instead of a control
    float Factor, Offset;
};
// Each toggle turns Factor * value + Offset degrees about x. A flat toggle at position 1 shows 30;
// a round one goes from -30 at 0 to 30 at 1. The last round toggle, with its factor negated, goes
// from 30 to -30. Id 0 draws its toggle at rest.
constexpr ToggleRow Toggles[] = {
    {ToggleModel, 0.696f, 7.636f, 2.979f, 19208, false, 30, 0},
    {ToggleModel, 0.724f, 7.636f, 2.979f, 19207, false, 30, 0},
    {ToggleModel, 0.754f, 7.636f, 2.979f, 19205, false, 30, 0},
    {ToggleModel, 0.782f, 7.636f, 2.979f, 19203, false, 30, 0},
    {ToggleModel, 0.812f, 7.636f, 2.979f, 19201, false, 30, 0},
    {ToggleModel, 0.696f, 7.491f, 2.972f, 192023, true, 30, 0},
    {ToggleModel, 0.724f, 7.491f, 2.972f, 192021, true, 30, 0},
    {ToggleModel, 0.754f, 7.491f, 2.972f, 192019, false, 30, 0},
    {ToggleModel, 0.782f, 7.491f, 2.972f, 192017, false, 30, 0},
    {ToggleModel, 0.812f, 7.491f, 2.972f, 192015, false, 30, 0},
    {ToggleModel, 0.841f, 7.491f, 2.972f, 192012, false, 30, 0},
    {ToggleModel, 0.87f, 7.491f, 2.972f, 192014, false, 30, 0},
    {ToggleModel, 0.898f, 7.491f, 2.972f, 0, false, 0, 0},
    {RoundToggleModel, -0.044f, 7.304f, 2.98f, 195612, false, 60, -30},
    {RoundToggleModel, -0.004f, 7.304f, 2.98f, 195412, false, 60, -30},
    {RoundToggleModel, 0.076f, 7.375f, 2.98f, 193112, false, -60, 30},
};

void DrawToggles() {
    for (const ToggleRow& row : Toggles) {
        // ByElement rows read IsClosed as 0 or 1; the rest use the control's position as it is, so
        // a position of 2 would turn a flat toggle 60 degrees.
        const double value = row.Id == 0 ? 0.0 : row.ByElement ? (IsClosed(row.Id) ? 1.0 : 0.0) : PositionOf(row.Id);
        Part(row.Model, row.X, row.Y, row.Z, static_cast<float>(row.Factor * value + row.Offset), 0, 0);
    }
    // The two lamp-relay switches sit in frames turned 45 degrees.
    struct Turned {
        float X, Y, Z;
        int32_t Id;
    };
    constexpr Turned turned[] = {{-0.012f, 7.578f, 3.14f, 31112}, {0.017f, 7.611f, 3.139f, 32112}};
    // Each is drawn in its own frame turned -45 degrees about z, and its toggle turns 60 *
    // position - 90: -90 at position 0, -30 at position 1.
    for (const Turned& row : turned) {
        qb::BeginObj3D();
        qb::Position3D(row.X, row.Y, row.Z);
        qb::RotateZ(-45.0f);
        Part(RoundToggleModel, 0, 0, 0, static_cast<float>(60.0 * PositionOf(row.Id) - 90.0), 0, 0);
        qb::EndObj3D();
    }
}

// A manometer's needles turn in its sub-frame, turned towards the driver.
void Manometer(int model, const DialRow& dial, float lift, double angle) {
    // The lift is added to the dial's Y before the TurnZ turn. The needle is then tilted TiltX
    // about x and turned by the angle about y, so it spins in the dial's face.
    qb::BeginObj3D();
    qb::Position3D(dial.X, dial.Y + lift, dial.Z);
    qb::RotateZ(dial.TurnZ);
    Part(model, 0, 0, 0, dial.TiltX, static_cast<float>(angle), 0, dial.Scale);
    qb::EndObj3D();
}

// The ammeters and the voltmeter sit directly in the cab frame with no sub-frame turn, and each
// uses the ammeter needle model.
void Meter(const DialRow& dial, double value) {
    Part(AmmeterNeedle, dial.X, dial.Y, dial.Z, dial.TiltX, static_cast<float>(NeedleAngle(dial, value)), 0, dial.Scale);
}

// The needles of the desk's dials (tables in dials_table.h). Each red
// manometer needle's sub-frame stands 1 mm further forward than the black
// one's, so the black needle lies over it.
void DrawNeedles() {
    // Any of whistle, horn or sanding makes the lower black needle tremble by adding cos(5 *
    // AnimationPhase), between -1 and 1, to its angle. With none of them on, the needle rests.
    const LocoSection* first = Section(1);
    const int shaking = WhistleOn + HornOn + (first ? first->Sanding : 0);
    const double shake = shaking > 0 ? std::cos(5.0 * AnimationPhase) : 0.0;
    const DialRow& upper = DialRows[UpperManometer];
    const DialRow& lower = DialRows[LowerManometer];
    Manometer(BlackManometerNeedle, upper, 0.0f, NeedleAngle(upper, ShownValueOf(1)));
    Manometer(RedManometerNeedle, upper, 0.001f, NeedleAngle(upper, ShownValueOf(2)));
    Manometer(BlackManometerNeedle, lower, 0.0f, NeedleAngle(lower, ShownValueOf(3)) + shake);
    Manometer(RedManometerNeedle, lower, 0.001f, NeedleAngle(lower, ShownValueOf(4)));
    Meter(DialRows[ArmatureAmmeter], ShownValueOf(5));
    // The field ammeter reads gauge 6 only while bogie 1 has ElectricBrake at 1; otherwise it sits
    // at zero.
    Meter(DialRows[FieldAmmeter], BogieOf(1).ElectricBrake == 1 ? ShownValueOf(6) : 0.0);
    Meter(DialRows[LineVoltmeter], Es5kLineVoltage);
}

// The text lies flat, turned -90 degrees about x, at 0.025 scale and untextured, with its colour
// given at alpha 255.
void Text3D(float x, float y, float z, uint32_t colour, const std::string& text) {
    qb::BeginObj3D();
    qb::Position3D(x, y, z);
    qb::RotateX(-90.0f);
    qb::Scale3D(0.025f);
    qb::SetTexture(0);
    qb::Color3D(colour, 255, 0, 0.0f);
    qb::Write3D(Font3D, text.c_str());
    qb::EndObj3D();
}

// Signal lamp values of 4 and up, and 1, give 120; 3 gives 060, 2 gives 020, and 0 or below gives
// an empty string.
std::string PermittedSpeed() {
    if (LocoSignalLamp >= 4) return "120";
    switch (LocoSignalLamp) {
        case 3: return "060";
        case 2: return "020";
        case 1: return "120";
        default: return "";
    }
}

// With KLUB fitted, the cab signal and the KLUB display replace everything below. Otherwise the
// LED column always shows, the six dots only during a vigilance alarm, and the speeds with their
// glow only with Klub2Fitted.
void DrawSafetyIndication() {
    if (KlubFitted) {
        DrawKlubCabSignal(static_cast<uint8_t>(LocoSignalLamp), -0.876f, 7.74f, 3.07f, 0.0f, -33.0f);
        DrawKlubDisplayV2(static_cast<uint8_t>(PositionOf(SafetyDeviceSwitch)), 1, static_cast<uint8_t>(Es5kReverser),
                          0.665f, 7.716f, 3.018f, 33.0f, 0.0f, PressureOf(EqualisingReservoir));
        return;
    }
    DrawLedColumn(static_cast<uint8_t>(LocoSignalLamp), 0.714f, 7.839f, 3.185f, 0.0f, 33.0f, 1.3f);
    if (VigilanceAlarm == 1) DrawLedSixDots(0.66f, 7.798f, 3.135f, 0.0f, 33.0f, 1.3f);
    if (Klub2Fitted) {
        Text3D(0.603f, 7.817f, 3.154f, 0x3333FF, PermittedSpeed());
        char speed[16];
        // The wheel speed's magnitude is rounded and padded to three digits, so 57.6 km/h prints
        // as 058.
        std::snprintf(speed, sizeof speed, "%03d", RoundInt(std::fabs(WheelsetOf(1).WheelSpeedKmh)));
        Text3D(0.603f, 7.772f, 3.085f, 0x77FF88, speed);
        // The glow shows at alpha 200 only with the cab light switch at position 1; at any other
        // position it is drawn at alpha 0.
        Part(GlowModel, 0, 0.0015f, 0, 0, 0, 0, 1.0f, PositionOf(CabLightSwitch) == 1 ? 200 : 0);
    }
}

void DrawScreen() {
    // On a weak computer a fixed picture per screen number replaces the rendered texture, and
    // numbers from 8 up fall back to entry 0. Screen 0 sets a texture but draws no screen.
    if (WeakComputer == 0)
        qb::SetTexture(Es5kDisplayTexture);
    else
        qb::SetTexture(Texture(StaticScreens[Es5kMsudScreen < 8 ? Es5kMsudScreen : 0]));
    if (Es5kMsudScreen > 0) qb::DrawModel(Model(ScreenModel), 0, 1);
}

struct LampRow {
    int32_t Element;
    bool ReturnMark;
    int Model;
    float X, Y, Z;
};
constexpr float UpperY = 7.663f, UpperZ = 4.137f, LowerY = 7.682f, LowerZ = 4.105f;
// Rows run in the order of their CabDrawnValues slots. The first row draws the cab lamp model at
// the frame's origin, and the red and green rows form an upper and a lower line at fixed heights.
constexpr LampRow Lamps[] = {
    {15271, false, CabLampModel, 0, 0, 0},
    {812101, true, WhiteLampModel, -0.031f, 7.594f, 3.202f},
    {812201, true, WhiteLampModel, -0.002f, 7.625f, 3.202f},
    {3191, false, RedLampModel, -0.107f, UpperY, UpperZ},
    {3192, false, RedLampModel, -0.069f, UpperY, UpperZ},
    {3193, false, RedLampModel, -0.03f, UpperY, UpperZ},
    {3194, false, RedLampModel, 0.009f, UpperY, UpperZ},
    {3195, false, RedLampModel, 0.047f, UpperY, UpperZ},
    {3196, false, RedLampModel, 0.122f, UpperY, UpperZ},
    {3197, false, RedLampModel, 0.159f, UpperY, UpperZ},
    {3198, false, RedLampModel, 0.198f, UpperY, UpperZ},
    {3199, false, RedLampModel, 0.236f, UpperY, UpperZ},
    {31100, false, RedLampModel, 0.274f, UpperY, UpperZ},
    {31101, false, RedLampModel, -0.107f, LowerY, LowerZ},
    {31102, false, RedLampModel, -0.069f, LowerY, LowerZ},
    {31103, false, GreenLampModel, -0.03f, LowerY, LowerZ},
    {31104, false, RedLampModel, 0.009f, LowerY, LowerZ},
    {31105, false, RedLampModel, 0.047f, LowerY, LowerZ},
    {31106, false, RedLampModel, 0.122f, LowerY, LowerZ},
    {31107, false, RedLampModel, 0.159f, LowerY, LowerZ},
    {15271, false, RedLampModel, 0.198f, LowerY, LowerZ},
    {31109, false, RedLampModel, 0.274f, LowerY, LowerZ},
};

// A lamp follows its mark only between circuit steps, so it never shows a
// half-propagated state.
void DrawLamps() {
    // Idle is read once per frame, so every lamp in one pass follows the same view of the circuit.
    // While a step runs, each lamp keeps and draws its last smoothed level.
    const bool idle = CircuitsIdle.load() != 0;
    int slot = FirstLampSlot;
    for (const LampRow& lamp : Lamps) {
        double& level = CabDrawnValues[static_cast<std::size_t>(slot++)];
        if (idle) {
            // A lamp lights when its mark is exactly 1. Its level eases towards 255 or 0 and is
            // drawn as the lamp's alpha.
            const uint8_t mark = lamp.ReturnMark ? ReturnOf(lamp.Element) : SupplyOf(lamp.Element);
            SmoothCabValue(level, 255.0 * (mark == 1 ? 1 : 0), AnimationFrameFactor);
        }
        Part(lamp.Model, lamp.X, lamp.Y, lamp.Z, 0, 0, 0, 1.0f, RoundInt(level));
    }
}

void DrawHeadlightGlow() {
    qb::BeginObj3D();
    // Face culling is set for the glow only and switched back to 0 after it.
    qb::CullFace(CullFaceMode);
    // The glow's alpha is 300 times the brightness, capped at 120, then raised by the fog. With a
    // = 120 and FogDistance 1000, 120 * 3500 / 4501 + 120 rounds to 213. Outside views double it,
    // and 240 is the ceiling. A fog distance past 4500 makes the factor negative and dims the
    // glow.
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

}  // namespace

// Everything passes through unchanged except alpha, of which only the low byte is kept, so 255
// stays 255 and 256 would become 0.
void es5k_DrawModelAt(int32_t model, int32_t texture, int32_t frame, float x, float y, float z, float angleX,
                      float angleY, float angleZ, float scale, int32_t alpha, uint32_t colour) {
    DrawModelAt(model, texture, frame, x, y, z, angleX, angleY, angleZ, scale, alpha & 0xFF, colour);
}

// The frame is built in order: the section's draw position, a turn of 90 - CabHeading about z, the
// pitch converted from radians to degrees, the rocking, then the slide. Every part drawn before
// EndObj3D shares this frame. The mirror is drawn before the cab lighting is set.
void es5k_DrawCab() {
    LocoSection* first = Section(1);
    if (!first) return;
    // The whole cab slides up to 5 cm with the acceleration.
    const float d = static_cast<float>(std::clamp(CabAccelPitch / 30.0, -0.05, 0.05));
    qb::BeginObj3D();
    qb::Position3D(static_cast<float>(first->DrawX), static_cast<float>(first->DrawY), static_cast<float>(first->PosZ));
    qb::RotateZ(static_cast<float>(90.0 - CabHeading));
    qb::RotateX(static_cast<float>(-CabPitch * 180.0 / Pi));
    ApplyCabRocking(LocomotiveType, 0, Odometer, TrainSpeedAbsMs);
    // CabAccelPitch / 30 gives the shift along y: 0.9 moves the cab 0.03 m, and anything past 1.5
    // either way stops at 0.05.
    qb::Position3D(0.0f, d, 0.0f);
    DrawMirror();
    SetCabLighting(CabLampColour, 0, CabLampX, CabLampY, CabLampZ, static_cast<float>(CabLampLevel));
    if (SeenFromOutside()) DrawOutsideOfSection1();
    // Two wipers, mirrored across x, each with its own drops.
    DrawWiperAndDrops(0, 0.546f, 8.28f, 3.186f, 1.3f, 0.675f, -24.0f, 0.0f);
    DrawWiperAndDrops(0, -0.546f, 8.28f, 3.186f, 1.3f, 0.675f, -24.0f, 0.0f);
    DrawStaticModels();
    DrawBrakeEquipment();
    DrawHandles();
    DrawToggles();
    // The setpoint knob turns 2 degrees about z per unit of setpoint, so a setpoint of 80 shows as
    // 160 degrees.
    Part(SetpointKnobModel, 0.583f, 7.649f, 3.012f, 0, 0, static_cast<float>(2 * Es5kSpeedSetpoint));
    DrawNeedles();
    DrawSafetyIndication();
    DrawScreen();
    DrawLamps();
    DrawHeadlightGlow();
    qb::EndObj3D();
}

// Section 1's outside parts come with its cab; section 2 has no body model
// of its own here.
void es5k_DrawExterior(uint8_t section) {
    // Any section number but 2 draws nothing here.
    if (section != 2) return;
    DrawPantographL13uOneArm(0.0f, -4.485f, 4.585f, 0.0f, 1.33f * Es5kPantographHeight2, 1.0f);
    // Section 2's wheelsets 5 to 8 take section 1's ys negated and in reverse order, and its
    // pantograph sits at -4.485 instead of 4.485.
    constexpr float ys[] = {5.623f, 2.773f, -2.821f, -5.671f};
    for (uint8_t k = 5; k <= 8; ++k) DrawWheelset(k, 0.0f, ys[k - 5], 0.925f, 0.0f);
}
