// The ChS8 drawn: the driver's cab of section 1 with its handles, cocks,
// switches, needles and lamps (and its body, roof and pantograph when the
// eye is outside), the running gear and section 2's roof and pantograph
// from outside, and its additions to the 2D views.
//
// Poses are metres and degrees in the cab frame: x across (positive to the
// driver's side, the right), y forward, z up, the rail at z -0.3 (the frame
// is raised 0.3 m). The parts that do not move are modelled in place and
// drawn at the frame's origin; the moving parts are built around the points
// given here (tools/chs8_models.py keeps the same numbers).
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "dynamics/brake_valves.h"
#include "dynamics/cab_rocking.h"
#include "dynamics/safety_alsn.h"
#include "dynamics/train_brakes.h"
#include "platform/cp1251.h"
#include "platform/rounding.h"
#include "render/cameras.h"
#include "render/frame.h"
#include "render/klub_display.h"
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
#include "vehicles/chs8/cab_layout.h"
#include "vehicles/chs8/chs8.h"
#include "vehicles/chs8/dials_table.h"
#include "vehicles/chs8/logic.h"
#include "vehicles/shared/frame_readers.h"

using namespace chs8;
using namespace chs8::cab;

namespace {

// Degree and radian conversions below use this.
constexpr double Pi = 3.14159265358979323846;
constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t Black = 0x000000;
constexpr uint32_t DarkRed = 0x000088;

// Shared model and texture slots.
constexpr int MirrorModelSlot = 43, MirrorFrameModelSlot = 44;
constexpr int KlubBracketTextureSlot = 26, HeadlightGlowTextureSlot = 51;

// The elements the cab follows.
constexpr int32_t Compressor1 = 22501;
constexpr int32_t TapNumbersSupply = 11201;
constexpr int32_t BacklightElement = 63601;
constexpr int32_t EptSupply = 8963;
constexpr int32_t ReleaseLampSupply = 823;
constexpr int32_t SafetyDevicesPowered = 150156;
constexpr int32_t ControlSupplyVoltmeter = 87101;
constexpr int32_t KlubKey = 1505;
constexpr int32_t EqualisingReservoir = 9091;
// The release lamp watches all four bogies' cylinders.
constexpr int32_t BrakeCylinders[] = {91212, 91234, 91256, 91278};

// A slot past the end of the vector gives 0 instead of indexing beyond it. Texture() does the same
// for LocoTextures.
int32_t Model(int slot) { return slot < static_cast<int>(LocoModels.size()) ? LocoModels[slot] : 0; }
int32_t Texture(int slot) { return slot < static_cast<int>(LocoTextures.size()) ? LocoTextures[slot] : 0; }
const LocoSection& SectionOrEmpty(int number) { return RecordOrEmpty(LocoSections, number); }
// CircuitsIdle is read atomically. 1 means no circuit step is under way.
bool Idle() { return CircuitsIdle.load() == 1; }

// One persistent slot of CabDrawnValues per animated part. It carries the drawn value from frame
// to frame.
double& Kept(int slot) { return CabDrawnValues[static_cast<std::size_t>(slot)]; }
// A kept value follows its target only between circuit steps, so that it
// never shows a half-propagated circuit.
void FollowWhenIdle(int slot, double target, double rate) {
    if (Idle()) SmoothCabValue(Kept(slot), target, rate);
}
// Rounded only. chs8_DrawModelAt clamps alpha to 0..255 later.
int32_t KeptAlpha(int slot) { return RoundInt(Kept(slot)); }

// A lamp lights fully on its mark; a mark of 2 (a path straight to the
// return, a short) shows no brighter.
double LampTarget(uint8_t mark) { return 255.0 * std::min<uint8_t>(mark, 1); }

// A part at its pose in the cab frame; texture slot 0 draws it untextured.
void DrawAt(int model, int texture, const Pose& at, double angleX, double angleY, double angleZ, double scale = 1.0,
            int32_t alpha = 255, uint32_t colour = White) {
    // Texture slot 0 maps to texture 0 instead of to Texture(0). The model's frame is always 1.
    chs8_DrawModelAt(Model(model), texture == 0 ? 0 : Texture(texture), 1, at.X, at.Y, at.Z, angleX, angleY, angleZ,
                     scale, alpha, colour);
}
void DrawInPlace(int model, int texture, int32_t alpha = 255) {
    DrawAt(model, texture, {0.0, 0.0, 0.0}, 0.0, 0.0, 0.0, 1.0, alpha);
}

// --- Frame, outside, shell ------------------------------------------------------------

// Set when the shell and desk were drawn before the world this frame.
bool ShellDrawnFirst = false;

// A lateral shift above 2.0 or below -0.8, or any ViewMode above 0, counts as outside. For
// example, a shift of 2.5 draws the body, roof and pantograph.
bool EyeOutside() { return CabEyeLateralShift > 2.0 || CabEyeLateralShift < -0.8 || ViewMode > 0; }

// Opens an object that the caller must close with EndObj3D. Steps in order: place at the head
// section, turn to 90 minus the heading, tilt by the pitch converted from radians, rock, then
// slide. For example, a CabAccelPitch of 0.9 slides 0.03 m, and 3.0 clamps to 0.05.
void OpenCabFrame() {
    const LocoSection& head = SectionOrEmpty(1);
    // The cab slides up to 5 cm with the acceleration.
    const double sway = std::clamp(CabAccelPitch / 30.0, -0.05, 0.05);
    qb::BeginObj3D();
    qb::Position3D(static_cast<float>(head.DrawX), static_cast<float>(head.DrawY), static_cast<float>(head.PosZ));
    qb::RotateZ(static_cast<float>(90.0 - CabHeading));
    qb::RotateX(static_cast<float>(-CabPitch * 180.0 / Pi));
    ApplyCabRocking(LocomotiveType, 0, Odometer, TrainSpeedAbsMs);
    qb::Position3D(0.0f, static_cast<float>(sway), CabLift);
}

// With no mirror texture, neither the glass nor its frame is drawn. The frame is untextured black,
// and both are turned 30 degrees about z.
void DrawMirror() {
    if (MirrorTexture == 0) return;
    chs8_DrawModelAt(SharedModel(MirrorModelSlot), MirrorTexture, 1, MirrorPlace.X, MirrorPlace.Y, MirrorPlace.Z, 0.0,
                     0.0, 30.0, 1.0, 255, White);
    chs8_DrawModelAt(SharedModel(MirrorFrameModelSlot), 0, 1, MirrorPlace.X, MirrorPlace.Y, MirrorPlace.Z, 0.0, 0.0,
                     30.0, 1.0, 255, Black);
}

void SetLighting() {
    SetCabLighting(CabLampColour, 0, CabLampX, CabLampY, CabLampZ, static_cast<float>(CabLampLevel));
}

void DrawWipers() {
    // The two wipers are mirrored across x. The last argument flips sign with them.
    DrawWiperAndDrops(0, WiperPivot.X, WiperPivot.Y, WiperPivot.Z, 1.2f, 0.8f, -30.0f, 5.0f);
    DrawWiperAndDrops(0, -WiperPivot.X, WiperPivot.Y, WiperPivot.Z, 1.2f, 0.8f, -30.0f, -5.0f);
}

// Drawn at the current object's origin; the texture is looked up through its slot.
void DrawWhole(int model, int texture, int32_t smooth) {
    qb::SetTexture(Texture(texture));
    qb::DrawModel(Model(model), 0, smooth);
}

void DrawOutside() {
    qb::Color3D(White, 255, 0, 0.0f);
    DrawWhole(ModelBody1, TextureBody, 1);
    DrawWhole(ModelRoof, TextureRoof, 1);
    // The knife lies turned -57 degrees while main breaker 1 is closed.
    DrawAt(ModelKnife, TextureRoof, KnifePivot, 0.0, 0.0, kept::IsClosed(MainBreaker1) ? -57.0 : 0.0);
    // The pantograph is drawn at 0.92 of section 1's first pantograph height.
    DrawPantographTp(0.0f, static_cast<float>(PantographPlace1.Y), static_cast<float>(PantographPlace1.Z), 0.0f,
                     static_cast<float>(0.92 * SectionOrEmpty(1).PantographHeight1), 1.0f);
}

void DrawShellAndDesk() {
    qb::Color3D(White, 255, 0, 0.0f);
    // The desk stands in front of the shell: drawn first, it spares the
    // renderer the shell's pixels it hides.
    DrawWhole(ModelDesk, TextureDesk, 0);
    DrawWhole(ModelCab, TextureCab, 1);
    // Without KLUB the safety-lamp housing stands on the desk. With KLUB the bracket is drawn with
    // the shared texture slot.
    if (KlubFitted == 0) {
        DrawWhole(ModelSafetyLampHousing, TextureDesk, 1);
    } else {
        qb::SetTexture(SharedTexture(KlubBracketTextureSlot));
        qb::DrawModel(Model(ModelKlubBracket), 0, 0);
    }
}

void DrawInstrument() {
    if (KlubFitted)
        DrawKlubCase(static_cast<float>(KlubPlace.X), static_cast<float>(KlubPlace.Y), static_cast<float>(KlubPlace.Z),
                     45.0f);
    else
        DrawSpeedometer(1, static_cast<float>(SpeedometerPlace.X), static_cast<float>(SpeedometerPlace.Y),
                        static_cast<float>(SpeedometerPlace.Z), 44.0f, -5.0f);
}

// Poses and handle angles are given inline here, not through cab_layout.h.
void DrawBrakeEquipment() {
    DrawLocoBrakeValve(254, -1, 1.282f, 6.814f, 3.305f, -90.0f, static_cast<float>(LocoBrakeHandleDrawPos));
    DrawDriverBrakeValve(-1, -1, 1.064f, 6.853f, 3.151f, -98.0f, static_cast<float>(TrainBrakeHandleDrawPos));
    DrawEpkValve(static_cast<uint8_t>(kept::PositionOf(KlubKey)), -1, 1, 1.333f, 6.087f, 2.655f, 90.0f);
    DrawRbButton(static_cast<uint8_t>(VigilanceButton2), 0.058f, 7.055f, 3.042f, 0.0f, 8.5f);
    DrawRbButton(static_cast<uint8_t>(VigilanceButton1), 1.009f, 7.219f, 4.118f, 180.0f, 150.0f);
}

// --- Cocks, handles, discs and switches ---------------------------------------------------

void DrawCocks() {
    // A switch state of 1 gives 0, so an open cock is turned fully. For example, 9841 at state 0
    // turns 40 and 20 degrees; at state 1 it turns 0 and 0.
    auto open = [](int32_t cabSwitch) { return 1.0 - kept::StateOf(cabSwitch); };
    DrawAt(ModelIsolatingCock, TextureCab, CockPlaces[0], 40.0 * open(9841), 20.0 * open(9841), 60.0);
    DrawAt(ModelIsolatingCock, TextureCab, CockPlaces[1], 40.0 * open(9881), 20.0 * open(9881), 60.0);
    DrawAt(ModelIsolatingCock, TextureCab, CockPlaces[2], 90.0, 30.0 - 80.0 * open(9922), 0.0);
    DrawAt(ModelIsolatingCock, TextureCab, CockPlaces[3], -60.0 * open(9921), 25.0 * open(9921), -60.0, 0.65);
    // 9891's state drives all three angles together: state 0 gives (0, -20, 85), state 1 gives
    // (90, 5, 60).
    const double s = kept::StateOf(9891);
    DrawAt(ModelIsolatingCock, TextureCab, CockPlaces[4], 90.0 * s, 25.0 * s - 20.0, 85.0 - 25.0 * s);
    // Both wiper cocks turn 15 degrees per unit of wiper speed, in either direction.
    const double wiper = 15.0 * std::fabs(WiperSpeed);
    DrawAt(ModelFeedCock, TextureCab, WiperCockPlaces[0], 0.0, 0.0, wiper);
    DrawAt(ModelFeedCock, TextureCab, WiperCockPlaces[1], 0.0, 0.0, wiper);
    // std::abs makes states -1 and 1 look the same. State 0 turns the cock 90 degrees.
    DrawAt(ModelFeedCock, TextureCab, FeedCockPlace, 0.0, 0.0, 90.0 * (1.0 - std::abs(kept::StateOf(10091))));
}

// The sun turns 15 degrees an hour; a handle's shadow falls d metres away
// from it, on the desk.
bool ShadowsShow() { return NightFlag == 0 && FogTargetDistance > 500.0 && ShadowsEnabled == 1; }
Pose ShadowOf(const Pose& at, double d) {
    // 0.00417 degrees a second is about 15 an hour (3600 × 0.00417 = 15.01). The heading is added
    // so the shadow turns with the cab.
    const double a = (0.00417 * GameClockSeconds + CabHeading) * Pi / 180.0;
    return {at.X + d * std::cos(a), at.Y - d * std::sin(a), at.Z};
}

void DrawHandles() {
    const int8_t reverser = kept::PositionOf(Reverser);
    // Position 1 turns the reverser 0 degrees, 0 turns it 30 and -1 turns it 60.
    const double reverserTurn = 30.0 - 30.0 * reverser;
    DrawAt(ModelReverser, TextureDesk, ReverserPivot, -8.2, 0.0, reverserTurn);
    const bool shadows = ShadowsShow();
    if (shadows) DrawAt(ModelReverserShadow, 0, ShadowOf(ReverserPivot, 0.01), -9.0, 0.0, reverserTurn, 1.0, 64, Black);

    // Notches -2 to 2 turn the handle 15 degrees each; from 5 on it runs on
    // its lower step, 10 degrees a notch. It follows the driver's hand in
    // every frame, circuit step or not.
    const int8_t p = kept::PositionOf(Controller);
    const bool lower = p >= 5;
    // For example, notch 3 gives 45 degrees on the upper step, and notch 6 gives 20 degrees with
    // the handle lowered by ControllerStep.
    SmoothCabValue(Kept(DrawnController), lower ? 10.0 * (p - 4) : 15.0 * p, AnimationFrameFactor);
    const Pose handle = {ControllerPivot.X, ControllerPivot.Y, ControllerPivot.Z - (lower ? ControllerStep : 0.0)};
    DrawAt(ModelController, TextureDesk, handle, -8.4, 0.0, Kept(DrawnController));
    if (shadows)
        DrawAt(ModelControllerShadow, 0, ShadowOf(ControllerPivot, lower ? 0.01 : 0.02), -8.0, 0.0,
               Kept(DrawnController), 1.0, 64, Black);

    // Position 1 leaves the rheostat handle at -8.5 degrees; each position above that adds -15, so
    // position 3 gives -38.5.
    DrawAt(ModelRheostatHandle, TextureDesk, RheostatPivot, -8.5 - 15.0 * (kept::PositionOf(RheostaticHandle) - 1), 0.0,
           0.0);
}

// Discs A and B swing to +45 or -45 while one of their elements has supply;
// C and D turn to 45 while theirs has.
void DrawIndicatorDiscs() {
    const double f = AnimationFrameFactor;
    auto swing = [f](int slot, int32_t plus, int32_t minus, double backRate) {
        // The plus element is checked first, so with both supplied the disc swings to +45. Disc B
        // returns to 0 faster than A.
        if (kept::SupplyOf(plus) == 1)
            FollowWhenIdle(slot, 45.0, 2.0 * f);
        else if (kept::SupplyOf(minus) == 1)
            FollowWhenIdle(slot, -45.0, 2.0 * f);
        else
            FollowWhenIdle(slot, 0.0, backRate);
    };
    swing(DrawnDiscA, 458, 457, 2.0 * f);
    swing(DrawnDiscB, 460, 459, 3.0 * f);
    DrawAt(ModelDisc, TextureDesk, DiscPlaces[0], -8.8, 0.0, Kept(DrawnDiscA));
    DrawAt(ModelDisc, TextureDesk, DiscPlaces[1], -8.8, 0.0, Kept(DrawnDiscB));
    // The bool times 45 gives 0 or 45. The angle is drawn negated.
    FollowWhenIdle(DrawnDiscC, 45.0 * (kept::SupplyOf(560) == 1), f);
    FollowWhenIdle(DrawnDiscD, 45.0 * (kept::SupplyOf(558) == 1), f);
    DrawAt(ModelDisc, TextureDesk, DiscPlaces[2], -58.0, 0.0, -Kept(DrawnDiscC));
    DrawAt(ModelDisc, TextureDesk, DiscPlaces[3], -58.0, 0.0, -Kept(DrawnDiscD));
}

void DrawPacketSwitches() {
    for (const PacketSwitch& s : PacketSwitches) {
        // A switch with Control 0 stays unturned. The others turn Step degrees for each position
        // away from Offset.
        const double turn = s.Control == 0 ? 0.0 : s.Step * (kept::PositionOf(s.Control) - s.Offset);
        DrawAt(ModelPacketSwitch, TextureDesk, s.Place, s.Tilt, 0.0, turn);
    }
}

// --- Gauges, lamps and indicators -----------------------------------------------------

// The needles tremble while the first compressor runs or air is blown.
double NeedleShake() {
    const LocoSection& head = SectionOrEmpty(1);
    // With the first compressor supplied, or whistle, horn or sanding on, the shake is cos(5 ×
    // phase). Only the main-reservoir needle receives it.
    const bool working = kept::SupplyOf(Compressor1) == 1 || WhistleOn + HornOn + head.Sanding > 0;
    return working ? std::cos(5.0 * AnimationPhase) : 0.0;
}

// The needles turn by the rows of dials_table.h.
void DrawPressureNeedles() {
    const double k = NeedleShake();
    struct Needle {
        PressureDial Dial;
        double Value;
        double Shake;
        uint32_t Colour;
    };
    // ShownValueOf numbers follow GaugeRows: 1 main reservoir, 2 brake pipe, 3 equalising
    // reservoir, 4 brake cylinders, 5 the 35801 valve. PressurePivots is indexed in this array's
    // order, so the two must match.
    const Needle needles[] = {
        {MainReservoirDial, ShownValueOf(1), k, DarkRed}, {EqualisingDial, ShownValueOf(3), 0.0, Black},
        {BrakePipeDial, ShownValueOf(2), 0.0, Black},     {CylinderDial, ShownValueOf(4), 0.0, DarkRed},
        {AirValveDial, ShownValueOf(5), 0.0, DarkRed},
    };
    for (std::size_t n = 0; n < std::size(needles); ++n) {
        const Pose& pivot = PressurePivots[n];
        const Needle& needle = needles[n];
        // Each needle gets its own object: moved to its pivot, turned to the dial face, then
        // turned by its reading.
        qb::BeginObj3D();
        qb::Position3D(static_cast<float>(pivot.X), static_cast<float>(pivot.Y), static_cast<float>(pivot.Z));
        qb::RotateZ(PressureDialTurn);
        const double angle = NeedleAngle(PressureDialRows[needle.Dial], needle.Value) + needle.Shake;
        DrawAt(ModelPressureNeedle, TextureDesk, {0.0, 0.0, 0.0}, 32.5, angle, 0.0, 1.0, 255, needle.Colour);
        qb::EndObj3D();
    }
}

void DrawMeterNeedles() {
    const LocoSection& head = SectionOrEmpty(1);
    // These two are smoothed at a fixed rate of 2.0 instead of the frame factor. The voltmeter
    // shows battery voltage only while its element has supply.
    FollowWhenIdle(DrawnSupplyAmmeter, head.BatteryCurrent, 2.0);
    FollowWhenIdle(DrawnSupplyVoltmeter, head.BatteryVoltage * kept::SupplyOf(ControlSupplyVoltmeter), 2.0);
    // The order must match MeterXs and MeterRows. Gauges 9 to 12 are the armature currents of
    // wheelsets 5, 4, 8 and 1, 8 is bogie 1's voltage and 17 the line voltmeter. The last two stay
    // at 0.
    const double values[MeterCount] = {
        ControlVoltage,
        EptCurrent,
        ShownValueOf(9),
        ShownValueOf(10),
        ShownValueOf(11),
        ShownValueOf(12),
        ShownValueOf(8),
        ShownValueOf(17),
        Kept(DrawnSupplyAmmeter),
        Chs8AmmeterCurrent,
        Kept(DrawnSupplyVoltmeter),
        0.0,
        0.0,
    };
    for (int m = 0; m < MeterCount; ++m)
        DrawAt(ModelMeterNeedle, TextureDesk, {MeterXs[m], MeterRowY, MeterRowZ}, 32.0,
               NeedleAngle(MeterRows[m], values[m]), 0.0, m >= SpareMeter1 ? 1.25 : 1.0);
}

void DrawSignalAndDisplay() {
    const auto lamp = static_cast<uint8_t>(LocoSignalLamp);
    if (KlubFitted == 1) {
        DrawKlubCabSignal(lamp, 0.002f, 7.467f, 3.572f, 0.0f, 32.0f);
        // The display gets 1 minus the reverser position, so reverser 1 is passed as 0 and 0 as 1.
        DrawKlubDisplay(static_cast<uint8_t>(kept::PositionOf(KlubKey)), kept::SupplyOf(SafetyDevicesPowered),
                        static_cast<uint8_t>(1 - kept::PositionOf(Reverser)), static_cast<float>(KlubPlace.X),
                        static_cast<float>(KlubPlace.Y), static_cast<float>(KlubPlace.Z), 45.0f,
                        kept::PressureOf(EqualisingReservoir));
    } else {
        DrawCabSignal(lamp, 0.005f, 7.664f, 3.55f, 0.0f, 31.0f);
    }
}

void DrawTapNumbers() {
    // While the element has supply, the numbers fade towards alpha 200, and towards 0 without it.
    FollowWhenIdle(DrawnTapNumbers, 200.0 * kept::SupplyOf(TapNumbersSupply), AnimationFrameFactor);
    const Pose places[] = {TapNumberPlaces[0], TapNumberPlaces[1]};
    // Section 1's and section 2's tap positions appear side by side on the same desk.
    for (int s = 1; s <= 2; ++s) {
        const Pose& at = places[s - 1];
        qb::BeginObj3D();
        qb::Position3D(static_cast<float>(at.X), static_cast<float>(at.Y), static_cast<float>(at.Z));
        qb::RotateX(-58.0f);
        qb::Scale3D(0.018f);
        qb::Color3D(0x0000FF, KeptAlpha(DrawnTapNumbers), 0, 0.0f);
        qb::SetTexture(0);
        qb::Write3D(MainFont, TapNumberText(SectionOrEmpty(s).TapPosition, KlubFitted == 1).c_str());
        qb::EndObj3D();
    }
}

void DrawBacklight() {
    // Unlike LampTarget, this target is not capped. A return mark of 2 aims at 112 instead of 56.
    FollowWhenIdle(DrawnBacklight, 56.0 * kept::ReturnOf(BacklightElement), AnimationFrameFactor);
    DrawInPlace(ModelBacklight, TextureDesk, KeptAlpha(DrawnBacklight));
}

void DrawIndicatorLamps() {
    FollowWhenIdle(DrawnSignLamp, LampTarget(kept::ReturnOf(SignLampElement)), AnimationFrameFactor);
    DrawInPlace(ModelSignLamp, TextureDesk, KeptAlpha(DrawnSignLamp));
    for (std::size_t k = 0; k < std::size(LampPairs); ++k) {
        const LampPair& pair = LampPairs[k];
        // Pair k owns kept slots DrawnFirstLampPair + 2k and the one after it. The second lamp is
        // shifted by -SecondLampRowOffset in x, and both sit 5 mm back in y.
        const int first = DrawnFirstLampPair + 2 * static_cast<int>(k);
        FollowWhenIdle(first, LampTarget(kept::ReturnOf(pair.First)), AnimationFrameFactor);
        FollowWhenIdle(first + 1, LampTarget(kept::ReturnOf(pair.Second)), AnimationFrameFactor);
        DrawAt(pair.Model, TextureCab, {0.0, -0.005, 0.0}, 0.0, 0.0, 0.0, 1.0, KeptAlpha(first));
        DrawAt(pair.Model, TextureCab, {-SecondLampRowOffset, -0.005, 0.0}, 0.0, 0.0, 0.0, 1.0, KeptAlpha(first + 1));
    }
}

// While the EPT supply has voltage the train's EPT is powered and its lamps
// show the command; the flag and the lamps change only between circuit
// steps.
void DrawEptLamps() {
    // Outside idle frames the lamps keep their last values and are only redrawn.
    if (Idle()) {
        const bool supplied = kept::SupplyOf(EptSupply) == 1;
        EptPowerOn = supplied ? 1 : 0;
        const double f = AnimationFrameFactor;
        SmoothCabValue(Kept(DrawnEptSupply), supplied ? 255.0 : 0.0, f);
        SmoothCabValue(Kept(DrawnEptLap), supplied && EptCommand == EptLap ? 255.0 : 0.0, f);
        SmoothCabValue(Kept(DrawnEptBrake), supplied && EptCommand == EptBrake ? 255.0 : 0.0, f);
    }
    DrawInPlace(ModelEptSupplyLamp, TextureDesk, KeptAlpha(DrawnEptSupply));
    DrawInPlace(ModelEptLapLamp, TextureDesk, KeptAlpha(DrawnEptLap));
    DrawInPlace(ModelEptBrakeLamp, TextureDesk, KeptAlpha(DrawnEptBrake));
}

void DrawReleaseLamp() {
    // Without supply the lamp is skipped outright, with no fade. With supply it lights while any
    // cylinder holds more than 0.5.
    if (kept::SupplyOf(ReleaseLampSupply) != 1) return;
    const bool braked = std::any_of(std::begin(BrakeCylinders), std::end(BrakeCylinders),
                                    [](int32_t id) { return kept::PressureOf(id) > 0.5f; });
    if (braked) DrawInPlace(ModelReleaseLamp, TextureDesk);
}

void DrawDeskSignalLamps() {
    for (std::size_t k = 0; k < std::size(DeskSignalLamps); ++k) {
        const DeskSignalLamp& lamp = DeskSignalLamps[k];
        const int slot = DrawnFirstSignalLamp + static_cast<int>(k);
        // Each lamp fades between 0 and 255 with its element's supply. Its glow is drawn tilted 32
        // degrees to the desk.
        FollowWhenIdle(slot, 255.0 * kept::SupplyOf(lamp.Element), AnimationFrameFactor);
        qb::BeginObj3D();
        qb::Position3D(static_cast<float>(lamp.X), static_cast<float>(DeskSignalLampY),
                       static_cast<float>(DeskSignalLampZ));
        qb::RotateX(32.0f);
        DrawDeskSignalLampGlow(lamp.Colour, KeptAlpha(slot));
        qb::EndObj3D();
    }
}

void DrawVigilanceLamps() {
    // With KLUB fitted, these lamps are not drawn at all.
    if (KlubFitted == 1) return;
    if (VigilanceAlarm == 1)
        for (double dx : VigilanceAlarmOffsets)
            DrawAt(ModelVigilanceLamp, TextureDesk, {dx, 0.0, 0.0}, 0, 0, 0, 1.0, 196);
    if (VigilanceLateAck == 1) DrawInPlace(ModelVigilanceLamp, TextureDesk, 196);
}

// --- Glow and windows ----------------------------------------------------------------------

int32_t HeadlightGlowAlpha() {
    // For example, brightness 0.5 gives 150, capped to 120. Fog at 1500 adds round(120 × 3000 /
    // 4501) = 80, making 200. An outside view doubles that to 400, which clamps to 240. Fog beyond
    // 4500 lowers the glow.
    int32_t b = std::min<int32_t>(RoundInt(300.0 * HeadlightBrightness), 120);
    b = b + RoundInt(b * (4500.0 - FogDistance) / 4501.0);
    if (ViewMode > 0) b *= 2;
    return std::clamp<int32_t>(b, 0, 240);
}

void DrawHeadlightGlow() {
    qb::BeginObj3D();
    // Culling applies only to the glow and is switched off again after it.
    qb::CullFace(CullFaceMode);
    qb::GlAlphaTest(0, 0.5f);
    qb::Color3D(0xCCEEFF, HeadlightGlowAlpha(), 0, 0.0f);
    qb::SetTexture(SharedTexture(HeadlightGlowTextureSlot));
    qb::DrawModel(Model(ModelLights), 0, 1);
    qb::EndObj3D();
    qb::CullFace(0);
}

void DrawWindows() {
    qb::BeginObj3D();
    SetLighting();
    // Windows go last, at alpha 254, over everything inside the cab.
    qb::Color3D(0xFFFFFFFF, 254, 0, 0.0f);
    DrawWhole(ModelWindows, TextureWindows, 1);
    qb::EndObj3D();
}

// --- The overlay ---------------------------------------------------------------------------

struct ViewOrigin {
    float X = 0.0f, Y = 0.0f;
};

ViewOrigin OpenViewOrigin() {
    // View 0, or a number past the list, gives origin (0, 0).
    if (OpenCabView < 1 || OpenCabView >= static_cast<int32_t>(CabViews.size())) return {};
    const CabView& view = CabViews[static_cast<std::size_t>(OpenCabView)];
    return {static_cast<float>(view.X), static_cast<float>(view.Y)};
}

// A grey disc of radius 17 with a bar across it at angle + 45. For example, a disc at +45 degrees
// gives a = 90 degrees, dx 0 and dy 17, a vertical bar.
void DrawRotaryHandle(float cx, float cy, double angle) {
    qb::DrawCircle2D_Fill(cx, cy, 17.0f, 0xCCCCCC, 255);
    const double a = (angle + 45.0) * Pi / 180.0;
    const auto dx = static_cast<float>(RoundInt(17.0 * std::cos(a)));
    const auto dy = static_cast<float>(RoundInt(17.0 * std::sin(a)));
    qb::DrawLine2D(cx - dx, cy - dy, cx + dx, cy + dy, Black, 255, 8.0f, 0);
}

// The reading is drawn at the given place. The contact dots sit at fixed screen points that do not
// follow the view origin.
void DrawBreakerPanel(int section, float textX, float textY, uint32_t colour, int32_t contact1, int32_t contact2) {
    const std::string text = std::to_string(EnergyMeterReading(section));
    qb::DrawText2D(MainFont, textX, textY, text.c_str(), colour, 255, 0.55f);
    if (kept::IsClosed(contact1)) qb::DrawCircle2D_Fill(68.0f, 156.0f, 5.0f, 0x0000FF, 255);
    if (kept::IsClosed(contact2)) qb::DrawCircle2D_Fill(185.0f, 155.0f, 5.0f, 0x0000FF, 255);
}

// The air motor of a tap drive over its shaft, and the tap position.
void DrawTapDrive(int32_t phase, int section) {
    // Phases 10, 15, ..., 45 select textures TexturePhase10 + 0 to 7; phase 25, for example,
    // selects index 3. All are drawn at the first texture's size. Other phases show only the tap
    // number.
    const int index = (phase - 10) / 5;
    if (phase >= 10 && phase <= 45 && phase % 5 == 0) {
        int16_t width = 0, height = 0;
        ReadTextureSize(Texture(TexturePhase10), width, height);
        qb::DrawTexture2D(Texture(TexturePhase10 + index), 101.0f, 544.0f, width, height, 0.0f, 255, White, 0, 0, 0);
    }
    qb::DrawText2D(MainFont, 189.0f, 607.0f, DecimalText(SectionOrEmpty(section).TapPosition).c_str(), Black, 255,
                   0.75f);
}

// The halves of the shaft turn the drive by hand, backwards and forwards.
void DrawTapDriveHints() {
    const QbPoint mouse = qb::GetMousePos();
    const char* hint = TapDriveHint(mouse.x, mouse.y);
    if (hint == nullptr) return;
    // The highlight covers whichever half of the shaft the pointer is over.
    const float left = mouse.x < 144 ? 101.0f : 144.0f;
    qb::DrawRectangle2D(left, 544.0f, 43.0f, 80.0f, 0x00FFFF, 75, 1);
    DrawTextLabel(Utf8ToCp1251(hint), static_cast<int16_t>(mouse.x + 10), static_cast<int16_t>(mouse.y + 10), 0.5, 200,
                  255, White, Black);
}

void DrawSwitchPosition(int32_t control) {
    qb::DrawText2D(MainFont, 60.0f, 390.0f, std::to_string(kept::PositionOf(control)).c_str(), White, 255, 1.0f);
}

}  // namespace

namespace chs8::cab {

std::string TapNumberText(double tapPosition, bool klub) {
    // The position is rounded. Without KLUB, single digits are padded with two spaces ("  7");
    // with KLUB a zero is prefixed ("07"). Values of 10 and up, and negatives, stay bare, for
    // example "12" or "-1".
    const int32_t n = RoundInt(tapPosition);
    const std::string digits = std::to_string(n);
    if (n >= 10 || n < 0) return digits;
    return (klub ? "0" : "  ") + digits;
}

std::string DecimalText(double value) {
    char text[32];
    // std::to_chars writes the shortest form that reads back exactly: 12.5 gives "12.5" and 3.0
    // gives "3".
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

int64_t EnergyMeterReading(int section) {
    const double consumed = SectionOrEmpty(section).EnergyTotal;
    // Section 2's meter counts ten times finer. For example, 12.34 consumed shows 100012 on
    // section 1 and 100123 on section 2. Exact halves round to the even number.
    return RoundHalfEven(section == 2 ? consumed * 10.0 + 100000.0 : consumed + 100000.0);
}

const char* TapDriveHint(int32_t x, int32_t y) {
    // Only y 545 to 623 gives a hint. x 102 to 143 gives the first text, x 145 to 186 the second,
    // and x 144 neither.
    if (!(y > 544 && y < 624)) return nullptr;
    if (x > 101 && x < 144) return "вращать против часовой";
    if (x > 144 && x < 187) return "вращать по часовой";
    return nullptr;
}

}  // namespace chs8::cab

void chs8_DrawModelAt(int32_t model, int32_t texture, int32_t frame, double x, double y, double z, double angleX,
                      double angleY, double angleZ, double scale, int32_t alpha, uint32_t colour) {
    // All values are narrowed to float, and alpha is clamped to 0..255.
    DrawModelAt(model, texture, frame, static_cast<float>(x), static_cast<float>(y), static_cast<float>(z),
                static_cast<float>(angleX), static_cast<float>(angleY), static_cast<float>(angleZ),
                static_cast<float>(scale), std::clamp(alpha, 0, 255), colour);
}

// From the driver's seat the shell and the desk hide most of the world:
// drawn before it (or only marked in the depth buffer, while rain or the
// night's shade go over the world), they spare the renderer its hidden
// pixels, and the world is cut to the rectangle round the window openings.
void chs8_DrawCabOccluders() {
    // The cab's roll follows the curve once a frame, in the cab drawing.
    const double roll = CabRollOffset;
    // The cab frame is opened here as well. The roll offset saved above is restored afterwards, so
    // this earlier pass leaves CabRollOffset as it found it for chs8_DrawCab.
    OpenCabFrame();
    if (WeatherOverWorld()) {
        // In depth-only mode the shell marks the depth buffer without colour. ShellDrawnFirst
        // stays false, so chs8_DrawCab draws it in colour later.
        qb::GlDepthOnly(1);
        qb::DrawModel(Model(ModelDesk), 0, 0);
        qb::DrawModel(Model(ModelCab), 0, 1);
        qb::GlDepthOnly(0);
    } else {
        SetLighting();
        DrawShellAndDesk();
        ShellDrawnFirst = true;
    }
    // The world is cut while the cab frame is still open.
    LimitWorldToOpenings(Room, WindowOpenings);
    qb::EndObj3D();
    CabRollOffset = roll;
}

void chs8_DrawCab() {
    OpenCabFrame();
    DrawMirror();
    SetLighting();
    DrawWipers();
    // The body, roof, knife and pantograph are drawn before the shell and desk.
    if (EyeOutside()) DrawOutside();
    if (!ShellDrawnFirst) DrawShellAndDesk();
    // Clearing the flag lets a later frame with no occluder pass draw the shell here again.
    ShellDrawnFirst = false;
    DrawInstrument();
    DrawBrakeEquipment();
    DrawCocks();
    DrawHandles();
    DrawIndicatorDiscs();
    DrawPacketSwitches();

    DrawPressureNeedles();
    DrawMeterNeedles();
    DrawSignalAndDisplay();
    DrawTapNumbers();
    DrawBacklight();
    DrawIndicatorLamps();
    DrawEptLamps();
    DrawReleaseLamp();
    DrawDeskSignalLamps();
    DrawVigilanceLamps();

    // The headlight glow and the windows come after all the desk parts.
    DrawHeadlightGlow();
    DrawWindows();
    // Closes the object that OpenCabFrame opened.
    qb::EndObj3D();
}

// Called once a section; any section but the first is the rear one.
void chs8_DrawExterior() {
    // Section 1's roof and pantograph are drawn by chs8_DrawCab, so only section 2 draws its own
    // here.
    const bool second = ExteriorSection != 1;
    const float* ys = second ? Section2WheelsetYs : Section1WheelsetYs;
    if (second) {
        qb::SetTexture(Texture(TextureRoof));
        qb::DrawModel(Model(ModelRoof2), 0, 1);
        DrawPantographTp(0.0f, static_cast<float>(PantographPlace2.Y), static_cast<float>(PantographPlace2.Z), 0.0f,
                         static_cast<float>(0.92 * SectionOrEmpty(2).PantographHeight1), 1.0f);
    }
    // Section 1 draws wheelsets 1 to 4 and section 2 draws 5 to 8, each at its own table's y.
    for (int w = 0; w < 4; ++w)
        DrawWheelset(static_cast<uint8_t>((second ? 5 : 1) + w), 0.0f, ys[w], WheelsetZ, 0.0f);
}

void chs8_DrawOverlay() {
    const ViewOrigin origin = OpenViewOrigin();
    // Views 27 and 1 place their marks relative to the view origin. Views 7, 8 and 15 to 18 use
    // fixed screen points.
    switch (OpenCabView) {
        case 27:
            // These handles show the same kept angles as desk discs A and B.
            DrawRotaryHandle(origin.X + 558.0f, origin.Y + 104.0f, Kept(DrawnDiscA));
            DrawRotaryHandle(origin.X + 623.0f, origin.Y + 104.0f, Kept(DrawnDiscB));
            break;
        case 7: DrawBreakerPanel(1, 485.0f, 377.0f, White, 8602112, 8612112); break;
        case 8: DrawBreakerPanel(2, 432.0f, 382.0f, Black, 8602212, 8612212); break;
        case 15:
            DrawTapDrive(Chs8TapMotorPhase1, 1);
            DrawTapDriveHints();
            break;
        case 16:
            DrawTapDrive(Chs8TapMotorPhase2, 2);
            DrawTapDriveHints();
            break;
        // Views 17 and 18 print the positions of switches 5601 and 5602.
        case 17: DrawSwitchPosition(5601); break;
        case 18: DrawSwitchPosition(5602); break;
        case 1:
            DrawTriangleHandle(static_cast<int16_t>(origin.X + 993.0f), static_cast<int16_t>(origin.Y + 720.0f), 1.0f);
            DrawToggleIcon(static_cast<int16_t>(origin.X + 480.0f), static_cast<int16_t>(origin.Y + 360.0f));
            break;
        default: break;
    }
}
