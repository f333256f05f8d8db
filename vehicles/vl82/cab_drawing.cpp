// The VL82m drawn: the cab of section 1 with its three handles, ten
// needles, 24 switch levers, the signal panel's lamps and the shared cab
// devices, and the body, running gear and pantograph of section 1 when the
// eye is outside; section 2's pantograph and running gear from outside; the
// controller's texts over the cab and the plan's coupler handle and turning
// icon.
#include <algorithm>
#include <cmath>
#include <string>

#include "dynamics/brake_valves.h"
#include "dynamics/cab_rocking.h"
#include "dynamics/safety_alsn.h"
#include "dynamics/train_brakes.h"
#include "platform/cp1251.h"
#include "platform/rounding.h"
#include "render/cameras.h"
#include "render/mirror.h"
#include "render/shared_slots.h"
#include "render/vehicle_drawing.h"
#include "render/widgets.h"
#include "render/wiper.h"
#include "render/world_pass.h"
#include "state/cab_views.h"
#include "state/dispatch.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/resources.h"
#include "state/settings.h"
#include "state/variables.h"
#include "vehicles/vl82/dials_table.h"
#include "vehicles/vl82/logic.h"
#include "vehicles/vl82/vl82.h"

namespace vl82 {
namespace {

// Colour with every channel full, the default tint of each desk part.
constexpr uint32_t White = 0xFFFFFF;
constexpr double Pi = 3.14159265358979323846;

// Indexes into LocoModels starting at 1. Model() returns 0 for a slot past the end of the list, so
// a short list draws model 0 rather than reading beyond it.
enum ModelSlot : int {
    ModelCab = 1,
    ModelController,
    ModelReverser,
    ModelDesk,
    ModelGaugeLight,
    ModelEptPanel,
    ModelPressureNeedle,
    ModelToggle,
    ModelSecondHandle,
    ModelMeterNeedle,
    ModelEptValve,
    ModelLamp,
    ModelHeadlightGlow,
    ModelRotary,
    ModelEptNeedle,
};
// Indexes into LocoTextures, read through Texture() with the same end-of-list guard.
enum TextureSlot : int { TextureCab = 1, TextureDesk, TextureEpt };
// Indexes of shared models and textures, read through SharedModel and SharedTexture, not through
// this unit's own lists.
constexpr int MirrorModel = 43, MirrorFrameModel = 44;
constexpr int EptValveTexture = 28, HeadlightGlowTexture = 51;

// The drawn values this cab keeps, slots of CabDrawnValues.
enum DrawnSlot : int {
    DrawnController = 1,
    DrawnReverser,
    DrawnSecondHandle,
    DrawnFirstLamp,  // the 14 signal lamps, 4 to 17
    DrawnFirstEptLamp = 18,  // the three EPT lamps, 18 to 20
};
constexpr int SignalLampCount = 14;

constexpr int32_t EptSupply = 8963;
constexpr int32_t EptControl = 8192;
constexpr int32_t SecondSwitchSection = 2234;

int32_t Model(int slot) { return slot < static_cast<int>(LocoModels.size()) ? LocoModels[slot] : 0; }
int32_t Texture(int slot) { return slot < static_cast<int>(LocoTextures.size()) ? LocoTextures[slot] : 0; }
// Returns a reference so each smoothing call updates the kept value in place from one frame to the
// next. The slot must lie within CabDrawnValues, since nothing checks it.
double& Drawn(int slot) { return CabDrawnValues[static_cast<std::size_t>(slot)]; }
// Lamp values below move only while this flag reads 1. Otherwise the last smoothed level is drawn
// unchanged.
bool Idle() { return CircuitsIdle.load() == 1; }

// The eye counts as outside when it is shifted sideways more than 2.0 one way or 0.8 the other, or
// in any view mode above 0. Section 1's body and running gear are then drawn with the cab.
bool EyeOutside() { return CabEyeLateralShift > 2.0 || CabEyeLateralShift < -0.8 || ViewMode > 0; }

// A desk part (desk texture) at a pose, frame 1.
void DrawPart(int model, float x, float y, float z, float aboutX, float aboutY, float aboutZ, float scale = 1.0f,
              int32_t alpha = 255, uint32_t colour = White) {
    // Every desk part shares the desk texture and frame 1. Only the model, pose, scale, alpha and
    // colour vary.
    DrawModelAt(Model(model), Texture(TextureDesk), 1, x, y, z, aboutX, aboutY, aboutZ, scale, alpha, colour);
}

// The gauge lighting at most fully bright: with the main cab light on the
// lamp level reaches about 7.
int32_t GaugeLightAlpha() { return std::clamp(RoundInt(196.0 * CabLampLevel), 0, 255); }

// Draws section 1's four wheelsets at fixed lengthwise offsets, its body in full white, and its
// pantograph raised to 1.35 times PantographHeight1.
void DrawSectionOneOutside() {
    const LocoSection& head = RecordOrEmpty(LocoSections, 1);
    constexpr float WheelsetYs[] = {5.28f, 2.32f, -2.27f, -5.23f};
    // Wheelsets 1 to 4 belong to section 1. Section 2's wheelsets 5 to 8 are drawn by
    // vl82_DrawExterior with the offsets mirrored.
    for (int k = 0; k < 4; ++k) DrawWheelset(static_cast<uint8_t>(k + 1), 0.0f, WheelsetYs[k], 0.925f, 0.0f);
    qb::Color3D(0xFFFFFFFF, 254, 0, 0.0f);
    qb::SetTexture(head.BodyTexture);
    qb::DrawModel(head.BodyModel, 0, 1);
    DrawPantographTp(0.0f, 4.25f, 4.55f, 0.0f, static_cast<float>(1.35 * head.PantographHeight1), 1.0f);
}

// These devices come from shared drawing routines. The two brake handles are posed from their
// DrawPos values, not from the brake state.
void DrawSharedDevices() {
    DrawSpeedometer(0, 1.26f, 6.928f, 3.597f, 25.0f, 0.0f);
    DrawLocoBrakeValve(254, 1, 1.325f, 6.744f, 3.324f, -115.0f, static_cast<float>(LocoBrakeHandleDrawPos));
    DrawDriverBrakeValve(-1, -1, 1.261f, 6.536f, 3.248f, -90.0f, static_cast<float>(TrainBrakeHandleDrawPos));
    DrawEpkValve(1, 1, 1, -1.33f, 6.443f, 2.819f, 90.0f);
    DrawDevice367(static_cast<uint8_t>(CabSwitchById(BrakeValveCockId).State), 1.226f, 6.473f, 2.636f, 47.0f);
    DrawRbButton(static_cast<uint8_t>(VigilanceButton2), 0.668f, 6.676f, 2.913f, 0.0f, 0.0f);
}

void DrawHandles() {
    double& controller = Drawn(DrawnController);
    SmoothCabValue(controller, 2.25 * Vl82ControllerPosition, AnimationFrameFactor / 2.0);
    DrawPart(ModelController, 0.371f, 6.464f, 3.28f, 0.0f, 0.0f, static_cast<float>(controller - 42.3));
    double& reverser = Drawn(DrawnReverser);
    // Reverser position 1 is upright, and each step away from it turns the handle 30 degrees. The
    // angle is drawn with its sign reversed.
    SmoothCabValue(reverser, 30.0 * (PositionOf(Reverser) - 1), AnimationFrameFactor);
    DrawPart(ModelReverser, 0.569f, 6.286f, 3.029f, 0.0f, 0.0f, static_cast<float>(-reverser));
    double& second = Drawn(DrawnSecondHandle);
    SmoothCabValue(second, 20.0 * PositionOf(SecondHandle), AnimationFrameFactor);
    DrawPart(ModelSecondHandle, 0.464f, 6.274f, 3.282f, 0.0f, 0.0f, static_cast<float>(second));
}

// The needles of the main reservoir's gauge tremble while the compressor
// runs or air goes to the whistle, horn or sand.
double Shake() {
    const LocoSection& head = RecordOrEmpty(LocoSections, 1);
    // The compressor counts as running only while the catenary voltage exceeds 1 and element
    // 1412101 has a supply of exactly 1.
    const bool compressor = CatenaryVoltage > 1.0 && SupplyOf(1412101) == 1;
    const bool air = WhistleOn + HornOn + head.Sanding > 0;
    // The tremble is an added angle swinging between −1 and 1 with the animation phase, and 0 when
    // neither condition holds.
    return compressor || air ? std::cos(5.0 * AnimationPhase) : 0.0;
}

// The needles of the desk's dials (tables in dials_table.h): the four
// manometers, then the electric meters, then the EPT ammeter of variant 1.
void DrawNeedles() {
    // Covers the dial rows from CylinderDial up to, but not including, EptAmmeterDial. Rows up to
    // EqualisingDial take the pressure needle model and the rest take the meter needle. A row with
    // gauge 0 shows the value 0.
    for (int k = CylinderDial; k < EptAmmeterDial; ++k) {
        const DialRow& dial = DialRows[k];
        double angle = NeedleAngle(dial, dial.Gauge == 0 ? 0.0 : ShownValueOf(dial.Gauge));
        if (k == MainReservoirDial) angle += Shake();
        DrawPart(k <= EqualisingDial ? ModelPressureNeedle : ModelMeterNeedle, dial.X, dial.Y, dial.Z, dial.TiltX,
                 static_cast<float>(angle), 0.0f, dial.Scale);
    }
    // The EPT ammeter is drawn only on variant 1. It reads EptCurrent directly rather than a
    // gauge.
    if (LocoEquipmentVariant != 1) return;
    const DialRow& ept = DialRows[EptAmmeterDial];
    DrawPart(ModelEptNeedle, ept.X, ept.Y, ept.Z, ept.TiltX, static_cast<float>(NeedleAngle(ept, EptCurrent)), 0.0f,
             ept.Scale);
}

// A toggle lever: -30 off, 0 on.
struct Toggle {
    int32_t Control;  // 0: a lever fixed off
    float X;
};
constexpr Toggle UpperToggles[] = {{22318, 1.174f}, {22316, 1.128f}, {22314, 1.082f}, {22312, 1.034f},
                                   {22310, 0.987f}, {2238, 0.936f},  {0, 0.888f}};
constexpr Toggle LowerToggles[] = {{22418, 1.174f}, {22416, 1.128f}, {22414, 1.082f}, {22412, 1.034f},
                                   {22410, 0.987f}, {2248, 0.936f},  {2244, 0.839f},  {0, 0.791f}};
struct Rotary {
    int32_t Control;
    float X;
};
constexpr Rotary Rotaries[] = {{12158, 0.693f}, {12159, 0.638f}, {121511, 0.581f}, {121510, 0.526f}};

// A lever with no control lies at −30. Otherwise position 1 is upright, 0 gives −30 and 2 gives
// +30.
float ToggleAngle(int32_t control) { return control == 0 ? -30.0f : 30.0f * static_cast<float>(PositionOf(control) - 1); }

void DrawSwitches() {
    for (const Toggle& t : UpperToggles) DrawPart(ModelToggle, t.X, 6.761f, 2.949f, ToggleAngle(t.Control), 0.0f, 0.0f);
    // One switch drives two levers. The lever at 0.839 is on from position 1 upward, and the lever
    // at 0.791 is on only at position 2.
    const int8_t lights = PositionOf(SecondSwitchSection);
    DrawPart(ModelToggle, 0.839f, 6.761f, 2.949f, lights >= 1 ? 0.0f : -30.0f, 0.0f, 0.0f);
    DrawPart(ModelToggle, 0.791f, 6.761f, 2.949f, lights == 2 ? 0.0f : -30.0f, 0.0f, 0.0f);
    for (const Toggle& t : LowerToggles) DrawPart(ModelToggle, t.X, 6.686f, 2.949f, ToggleAngle(t.Control), 0.0f, 0.0f);
    // The knob angle is 60 degrees per position minus 30, so position 0 gives −30 and position 1
    // gives 30.
    for (const Rotary& r : Rotaries)
        DrawPart(ModelRotary, r.X, 6.751f, 2.966f, static_cast<float>(60 * PositionOf(r.Control) - 30), 0.0f, 0.0f);
    if (LocoEquipmentVariant != 1) return;
    // On variant 1 the left knob turns to −60 from position 1 upward and the right knob only at
    // position 2. The middle knob always stays at −120.
    const int8_t ept = PositionOf(EptControl);
    DrawPart(ModelRotary, 0.692f, 7.066f, 3.372f, ept >= 1 ? -60.0f : -120.0f, 0.0f, 0.0f);
    DrawPart(ModelRotary, 0.791f, 7.066f, 3.356f, -120.0f, 0.0f, 0.0f);
    DrawPart(ModelRotary, 0.858f, 7.066f, 3.356f, ept == 2 ? -60.0f : -120.0f, 0.0f, 0.0f);
}

struct SignalLamp {
    float X, Y, Z;
    int32_t Element;  // 0: no element, never lit
    uint32_t Colour;
};
constexpr SignalLamp SignalLamps[SignalLampCount] = {
    {0.301f, 7.017f, 3.283f, 131950, 0x9999FF},  {0.352f, 7.017f, 3.283f, 131990, 0xBBEE33},
    {0.402f, 7.017f, 3.283f, 131910, 0x9999FF},  {0.301f, 6.986f, 3.234f, 131960, 0x9999FF},
    {0.352f, 6.986f, 3.234f, 1319100, 0x9999FF}, {0.402f, 6.986f, 3.234f, 131920, 0x9999FF},
    {0.301f, 6.954f, 3.185f, 131970, 0xBBEE33},  {0.352f, 6.954f, 3.185f, 0, 0xBBEE33},
    {0.402f, 6.954f, 3.185f, 131930, 0xBBEE33},  {0.301f, 6.922f, 3.136f, 131980, 0xFFFFFF},
    {0.352f, 6.922f, 3.136f, 24101, 0xFFFFFF},   {0.402f, 6.922f, 3.136f, 131940, 0xFFFFFF},
    {0.352f, 6.891f, 3.088f, 131914, 0xFFFFFF},  {0.352f, 6.86f, 3.041f, 1319120, 0xFFFFFF},
};

void DrawLamps() {
    if (VigilanceLateAck + console::x == 1) DrawPart(ModelLamp, 1.069f, 7.054f, 3.338f, 0.0f, 0.0f, 0.0f);
    // The alarm lamp pulses: its alpha follows |cos(6 t)| of the game clock, running from 0 to
    // 255.
    if (VigilanceAlarm + console::x == 1)
        DrawPart(ModelLamp, 0.47f, 7.054f, 3.342f, 0.0f, 0.0f, 0.0f, 1.0f,
                 RoundInt(255.0 * std::fabs(std::cos(6.0 * GameClockSeconds))));
    for (int k = 0; k < SignalLampCount; ++k) {
        const SignalLamp& lamp = SignalLamps[k];
        double& s = Drawn(DrawnFirstLamp + k);
        // The target is 196 times the element's return, so a return of 1 gives 196 and larger
        // returns are clamped at 255 when drawn. A lamp with no element eases to 0.
        if (Idle()) SmoothCabValue(s, lamp.Element == 0 ? 0.0 : 196.0 * ReturnOf(lamp.Element), AnimationFrameFactor);
        DrawPart(ModelLamp, lamp.X, lamp.Y, lamp.Z, 33.0f, 0.0f, 0.0f, 1.0f, std::clamp(RoundInt(s), 0, 255),
                 lamp.Colour);
    }
    if (LocoEquipmentVariant != 1) return;
    double targets[3] = {0.0, 0.0, 0.0};
    if (Idle()) {
        // The drawing pass also sets EptPowerOn from the supply of EptSupply, and does so only
        // while the circuits are idle.
        EptPowerOn = SupplyOf(EptSupply) == 1 ? 1 : 0;
        if (EptPowerOn == 1) {
            // With power on, the first lamp goes full and EptCommand 1 or 2 lights the second or
            // third. Without the idle flag the targets stay 0, but the smoothing below is skipped
            // as well, so the lamps hold their last level.
            targets[0] = 255.0;
            targets[1] = EptCommand == 1 ? 255.0 : 0.0;
            targets[2] = EptCommand == 2 ? 255.0 : 0.0;
        }
    }
    constexpr float EptLampXs[] = {0.749f, 0.799f, 0.85f};
    for (int k = 0; k < 3; ++k) {
        double& s = Drawn(DrawnFirstEptLamp + k);
        if (Idle()) SmoothCabValue(s, targets[k], AnimationFrameFactor);
        DrawPart(ModelLamp, EptLampXs[k], 7.055f, 3.411f, 0.0f, 0.0f, 0.0f, 1.0f, std::clamp(RoundInt(s), 0, 255));
    }
}

void DrawHeadlightGlow() {
    qb::BeginObj3D();
    qb::CullFace(CullFaceMode);
    // Glow strength is 300 times the headlight brightness, capped at 120, then raised as the fog
    // distance falls below 4500. Example: brightness 0.5 gives h = 120. A fog distance of 1500
    // then gives a = 120 + 3000·120/4501 ≈ 200, which an outside view doubles to 400 and the clamp
    // cuts to 240.
    int32_t h = std::min(RoundInt(300.0 * HeadlightBrightness), 120);
    int32_t a = RoundInt(h + (4500.0 - FogDistance) * h / 4501.0);
    if (ViewMode > 0) a *= 2;
    a = std::clamp(a, 0, 240);
    qb::Color3D(0xCCEEFF, a, 0, 0.0f);
    qb::SetTexture(SharedTexture(HeadlightGlowTexture));
    qb::DrawModel(Model(ModelHeadlightGlow), 0, 1);
    qb::EndObj3D();
    // Face culling is switched back off after the glow so the draws that follow are not culled.
    qb::CullFace(0);
}

}  // namespace

// Zeroes slots 1 through 20, which hold the three handles, the 14 signal lamps and the three EPT
// lamps. The next frames then ease in from 0.
void ResetDrawing() {
    for (int slot = DrawnController; slot < DrawnFirstEptLamp + 3; ++slot) Drawn(slot) = 0.0;
}

}  // namespace vl82

using namespace vl82;

// Builds the cab frame from section 1's position, heading and pitch, then adds the rocking. Every
// part drawn afterwards is placed relative to that frame until EndObj3D.
void vl82_DrawCab() {
    const LocoSection& head = RecordOrEmpty(LocoSections, 1);
    qb::BeginObj3D();
    qb::Position3D(static_cast<float>(head.DrawX), static_cast<float>(head.DrawY), static_cast<float>(head.PosZ));
    qb::RotateZ(static_cast<float>(90.0 - CabHeading));
    qb::RotateX(static_cast<float>(-CabPitch * 180.0 / Pi));
    ApplyCabRocking(LocomotiveType, 0, Odometer, TrainSpeedAbsMs);
    // Adds a small offset along Y taken from the acceleration pitch, limited to ±0.05.
    qb::Position3D(0.0f, static_cast<float>(std::clamp(CabAccelPitch / 30.0, -0.05, 0.05)), 0.0f);
    // The mirror and its black frame are drawn only while a mirror texture exists.
    if (MirrorTexture != 0) {
        DrawModelAt(SharedModel(MirrorModel), MirrorTexture, 1, 1.555f, 6.52f, 3.43f, 0.0f, 0.0f, 30.0f, 1.0f, 255,
                    White);
        DrawModelAt(SharedModel(MirrorFrameModel), 0, 1, 1.555f, 6.527f, 3.43f, 0.0f, 0.0f, 30.0f, 1.0f, 255,
                    0x000000);
    }
    SetCabLighting(CabLampColour, 0, CabLampX, CabLampY, CabLampZ, static_cast<float>(CabLampLevel));
    qb::Color3D(0xFFFFFFFF, 254, 0, 0.0f);
    // The cab shell is drawn with alpha testing at 0.5 so that its cut-out parts let the outside
    // show. The test is switched off before the desk parts are drawn.
    qb::GlAlphaTest(1, 0.5f);
    qb::SetTexture(Texture(TextureCab));
    qb::DrawModel(Model(ModelCab), 0, 1);
    qb::GlAlphaTest(0, 0.5f);
    if (EyeOutside()) DrawSectionOneOutside();
    DrawWiperAndDrops(0, 0.7f, 7.36f, 3.2f, 1.15f, 0.7f, -14.0f, 9.0f);
    DrawWiperAndDrops(0, -0.7f, 7.36f, 3.2f, 1.15f, 0.7f, -14.0f, -9.0f);
    qb::SetTexture(Texture(TextureDesk));
    qb::DrawModel(Model(ModelDesk), 0, 0);
    DrawSharedDevices();
    if (LocoEquipmentVariant == 1) {
        DrawModelAt(Model(ModelEptPanel), Texture(TextureEpt), 1, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 255, White);
        DrawModelAt(Model(ModelEptValve), SharedTexture(EptValveTexture), 1, 1.261f, 6.536f, 3.248f, 0.0f, 0.0f,
                    -90.0f, 1.0f, 255, White);
    }
    DrawHandles();
    DrawNeedles();
    DrawSwitches();
    DrawCabSignal(static_cast<uint8_t>(LocoSignalLamp), 0.0f, 7.33f, 3.593f, 0.0f, 15.0f);
    // The gauge lighting is a single model over the whole desk at the origin, faded in step with
    // the cab lamp level.
    DrawPart(ModelGaugeLight, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, GaugeLightAlpha());
    DrawLamps();
    DrawHeadlightGlow();
    qb::EndObj3D();
}

// Section 2's pantograph and running gear; section 1's are the cab's.
void vl82_DrawExterior() {
    // Only section 2 is handled here. Any other ExteriorSection draws nothing.
    if (ExteriorSection != 2) return;
    const LocoSection& second = RecordOrEmpty(LocoSections, 2);
    DrawPantographTp(0.0f, -4.25f, 4.55f, 0.0f, static_cast<float>(1.35 * second.PantographHeight1), 1.0f);
    constexpr float WheelsetYs[] = {5.23f, 2.27f, -2.32f, -5.28f};
    for (int k = 0; k < 4; ++k) DrawWheelset(static_cast<uint8_t>(k + 5), 0.0f, WheelsetYs[k], 0.925f, 0.0f);
}

void vl82_DrawOverlay() {
    constexpr uint32_t Colour = 0xFFFFFF;
    // With no cab view open, the positions of the controller and the second handle are written as
    // text at the top of the screen. A negative second-handle position shows the rheostat label
    // instead of a number.
    if (OpenCabView == 0) {
        const std::string controller = "КМЭ "_cp + std::to_string(Vl82ControllerPosition);
        qb::DrawText2D(MainFont, 150.0f, 2.0f, controller.c_str(), Colour, 250, 0.6f);
        const int8_t p = PositionOf(SecondHandle);
        const std::string second = p >= 0 ? "ОП "_cp + std::to_string(p) : "Реостат"_cp;
        qb::DrawText2D(MainFont, 220.0f, 2.0f, second.c_str(), Colour, 250, 0.6f);
        return;
    }
    // The plan is the second cab view, and nothing is drawn when fewer than two views exist. Its
    // handle and icon sit at fixed offsets from the view's origin.
    if (OpenCabView != 1 || CabViews.size() < 2) return;
    const CabView& plan = CabViews[1];
    DrawTriangleHandle(static_cast<int16_t>(plan.X + 919), static_cast<int16_t>(plan.Y + 696), 1.0f);
    DrawToggleIcon(static_cast<int16_t>(plan.X + 480), static_cast<int16_t>(plan.Y + 358));
}
