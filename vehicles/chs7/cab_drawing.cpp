// The ChS7's 3D cab: the frame that rocks and nods with the train, the
// mirrors, the cab light, pantograph 1 and the wipers, from outside the
// front section's body and roof, the cab and desk, the brake equipment,
// the handles, levers and toggles, the needles, the speed and signal
// devices, the lamps, the headlight's beam and the windows.
//
// Poses are metres and degrees in the cab frame: x across (to the driver's
// side), y forward, z up (the rail at 0). The parts that do not move are
// modelled in place and drawn at the frame's origin; the moving parts are
// built around the points given here (tools/chs7_models.py keeps the same
// numbers).
#include <algorithm>
#include <cmath>

#include "dynamics/brake_valves.h"
#include "dynamics/cab_rocking.h"
#include "dynamics/safety_alsn.h"
#include "dynamics/train_brakes.h"
#include "render/klub_display.h"
#include "render/mirror.h"
#include "render/shared_slots.h"
#include "render/vehicle_drawing.h"
#include "render/wiper.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/registries.h"
#include "state/resources.h"
#include "state/settings.h"
#include "vehicles/chs7/chs7.h"
#include "vehicles/chs7/dials_table.h"
#include "vehicles/chs7/logic.h"

using namespace chs7;

namespace {

// Converts CabPitch from radians to degrees for the cab frame's pitch in chs7_DrawCab.
constexpr double Pi = 3.14159265358979323846;
constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t Black = 0x000000;
constexpr uint32_t Red = 0x000088;  // 0x00BBGGRR

// LocoModels and LocoTextures, by the loader's order.
enum CabModel : int {
    // These numbers index LocoModels through Model(); the lamp and backlight entries are modelled
    // in place and drawn by DrawInPlace.
    BodyModel = 1,
    RoofModel = 2,
    CabShellModel = 3,
    DeskModel = 4,
    WindowsModel = 5,
    ControllerModel = 6,
    ReverserModel = 7,
    KlubBracketModel = 8,
    ToggleModel = 9,
    LeverModel = 10,
    AmpNeedleModel = 11,
    PressureNeedleModel = 12,
    EptOnLamp = 13,
    EptReleaseLamp = 14,
    EptBrakeLamp = 15,
    PositionZeroLamp = 16,
    RunningPositionLamp = 17,
    SeriesLamp = 18,
    SeriesParallelLamp = 19,
    ParallelLamp = 20,
    DeskBacklight = 21,
    CutOutCockModel = 24,
    WiperValveModel = 25,
    BeamModel = 26,
    VigilanceLateAckLamp = 27,
    VigilanceAlarmLamp = 28,
};
// Indexes LocoTextures through Texture(); DrawInPlace defaults to DeskTexture.
enum CabTexture : int { BodyTexture = 1, RoofTexture = 2, CabTexture = 3, DeskTexture = 4, WindowsTexture = 5 };

// These two slots go through SharedModel rather than LocoModels, and the two textures below
// through SharedTexture.
constexpr int MirrorModelSlot = 43;
constexpr int MirrorFrameModelSlot = 44;
constexpr int KlubBracketTexture = 26;
constexpr int BeamTexture = 51;

struct Place {
    float X, Y, Z;
};

constexpr Place MirrorAt = {1.55f, 7.18f, 3.25f};
// The mirror's frame sits 7 mm ahead of the glass at the same x and z.
constexpr float MirrorFrameY = 7.187f;
constexpr Place Pantograph1At = {0.0f, 4.189f, 4.718f};
// Scales the pantograph 1 gauge into the drawn raise: a target of 1 gives 0.9, the latched-down
// -0.01 gives -0.009.
constexpr float PantographRaise = 0.9f;
// The second wiper is drawn at -X, mirrored across the cab.
constexpr Place WiperAt = {0.569f, 7.998f, 3.172f};

constexpr Place LocoValveAt = {1.282f, 6.92f, 3.305f};
constexpr Place DriverValveAt = {1.064f, 6.959f, 3.151f};
constexpr Place CutOutCockAt = {1.061f, 6.902f, 2.647f};
constexpr Place EpkAt = {1.333f, 6.193f, 2.655f};
// Two wiper valves on one axis, 9.2 cm apart in height, both turned to the same angle.
constexpr Place WiperValvesAt[] = {{1.294f, 7.273f, 3.208f}, {1.294f, 7.273f, 3.116f}};

constexpr Place ReverserAt = {0.273f, 7.223f, 3.06f};
constexpr Place ControllerAt = {0.464f, 7.23f, 3.048f};
// Three centimetres below ControllerAt; DrawHandles uses it while the handle is at a
// field-weakening position.
constexpr Place FieldControllerAt = {0.464f, 7.23f, 3.018f};
constexpr float HandleTilt = -8.2f;
constexpr Place BreakerLeversAt[] = {{0.027f, 7.303f, 3.08f}, {0.089f, 7.303f, 3.08f}};
constexpr Place FixedLeversAt[] = {{-0.582f, 7.47f, 3.161f}, {-0.267f, 7.47f, 3.161f}};
constexpr float LeverTilt = -8.8f;
// The two fixed levers always keep this tilt and a zero turn, whatever the state.
constexpr float FixedLeverTilt = -57.5f;

// The speed device over the air gauges, turned to the driver; the cab
// signal on the desk before him.
constexpr Place KlubAt = {1.0f, 7.6f, 3.33f};
constexpr float KlubHeading = 15.0f;
constexpr Place CabSignalAt = {0.66f, 7.72f, 3.36f};
constexpr float CabSignalTilt = 5.0f;
// Lifts the two vigilance lamps 4 cm above the desk model.
constexpr float LampLift = 0.04f;


// A slot at or past the end of the list gives model 0 instead of reading beyond it; Texture() does
// the same.
int32_t Model(int slot) { return slot < static_cast<int>(LocoModels.size()) ? LocoModels[slot] : 0; }
int32_t Texture(int slot) { return slot < static_cast<int>(LocoTextures.size()) ? LocoTextures[slot] : 0; }
// The direction of bogie record 1; it turns the reverser and goes to the KLUB display.
int8_t Reverser() { return RecordOrEmpty(Bogies, 1).Direction; }

// Frame 1, scale 1 and full alpha; only the desk passes smooth 0.
void Draw(int model, int texture, const Place& at, float angleX, float angleY, float angleZ, uint32_t colour = White,
          int32_t smooth = 1) {
    chs7_DrawModelAt(Model(model), Texture(texture), 1, at.X, at.Y, at.Z, angleX, angleY, angleZ, 1.0f, 255, colour,
                     smooth);
}
// A part modelled in place, at the frame's origin.
void DrawInPlace(int model, int texture = DeskTexture, int32_t alpha = 255, float lift = 0.0f) {
    chs7_DrawModelAt(Model(model), Texture(texture), 1, 0.0f, 0.0f, lift, 0.0f, 0.0f, 0.0f, 1.0f, alpha, White, 1);
}

// The body and roof are drawn only when the eye has moved more than 2.0 one way or 0.8 the other
// across the cab, or any view mode above 0 is active.
bool SeenFromOutside() { return CabEyeLateralShift > 2.0 || CabEyeLateralShift < -0.8 || ViewMode > 0; }

// Applies the cab lamp state that StepCabLight sets each logic step; a level of 0 means the light
// is off.
void SetLighting() {
    SetCabLighting(CabLampColour, 0, CabLampX, CabLampY, CabLampZ, static_cast<float>(CabLampLevel));
}

void DrawMirrors() {
    // Without a mirror texture neither the mirror nor its black, untextured frame is drawn; both
    // are turned 30° about z.
    if (MirrorTexture == 0) return;
    chs7_DrawModelAt(SharedModel(MirrorModelSlot), MirrorTexture, 1, MirrorAt.X, MirrorAt.Y, MirrorAt.Z, 0.0f, 0.0f,
                     30.0f, 1.0f, 255, White, 1);
    chs7_DrawModelAt(SharedModel(MirrorFrameModelSlot), 0, 1, MirrorAt.X, MirrorFrameY, MirrorAt.Z, 0.0f, 0.0f, 30.0f,
                     1.0f, 255, Black, 1);
}

void DrawShell() {
    if (SeenFromOutside()) {
        Draw(BodyModel, BodyTexture, {0, 0, 0}, 0, 0, 0);
        Draw(RoofModel, RoofTexture, {0, 0, 0}, 0, 0, 0);
    }
    Draw(CabShellModel, CabTexture, {0, 0, 0}, 0, 0, 0);
    // The desk is the only shell part drawn with smooth 0.
    Draw(DeskModel, DeskTexture, {0, 0, 0}, 0, 0, 0, White, 0);
    if (KlubFitted)
        chs7_DrawModelAt(Model(KlubBracketModel), SharedTexture(KlubBracketTexture), 1, 0, 0, 0, 0, 0, 0, 1.0f, 255,
                         White, 1);
}

void DrawBrakeEquipment() {
    // The cut-out cock turns 45° × (1 − state): state 1 gives 0°, state 0 gives 45°.
    const int8_t cock = StateOf(BrakeValveCock);
    DrawLocoBrakeValve(LocoValveModel254, -1, LocoValveAt.X, LocoValveAt.Y, LocoValveAt.Z, -90.0f,
                       static_cast<float>(LocoBrakeHandleDrawPos));
    DrawDriverBrakeValve(-1, -1, DriverValveAt.X, DriverValveAt.Y, DriverValveAt.Z, -98.0f,
                         static_cast<float>(TrainBrakeHandleDrawPos));
    Draw(CutOutCockModel, CabTexture, CutOutCockAt, 45.0f * static_cast<float>(1 - cock), 0.0f, -30.0f);
    DrawEpkValve(static_cast<uint8_t>(PositionOf(SafetyDeviceSwitch)), 1, 1, EpkAt.X, EpkAt.Y, EpkAt.Z, 90.0f);
    // The valves turn 15° per unit of wiper speed; fabs makes both directions turn them the same
    // way.
    for (const Place& at : WiperValvesAt) Draw(WiperValveModel, CabTexture, at, 0.0f, 0.0f, 15.0f * std::fabs(WiperSpeed));
}

void DrawHandles() {
    const double factor = AnimationFrameFactor;
    const int8_t handle = Chs7ControllerHandle;
    const bool field = handle >= FirstFieldHandle;
    // Each drawn value eases toward its target by the frame factor, and the breaker levers ease
    // twice as fast; the reverser target is 30° per direction step.
    SmoothCabValue(CabDrawnValues[DrawnReverser], 30.0 * Reverser(), factor);
    // Field handles 5..9 give 10°..50° (handle 7 → 30°); the other handles give 15° a step, so
    // −2..2 gives −30°..30°.
    SmoothCabValue(CabDrawnValues[DrawnController], field ? 10.0 * (handle - 4) : 15.0 * handle, factor);
    SmoothCabValue(CabDrawnValues[DrawnBreaker1], 90.0 * Chs7BreakerOn, 2.0 * factor);
    SmoothCabValue(CabDrawnValues[DrawnBreaker2], 90.0 * Chs7BreakerOn2, 2.0 * factor);
    // The reverser and the breaker levers round to a whole degree; the controller truncates toward
    // zero.
    Draw(ReverserModel, DeskTexture, ReverserAt, HandleTilt, 0.0f,
         static_cast<float>(std::nearbyint(CabDrawnValues[DrawnReverser])));
    Draw(ControllerModel, DeskTexture, field ? FieldControllerAt : ControllerAt, HandleTilt, 0.0f,
         static_cast<float>(std::trunc(CabDrawnValues[DrawnController])));
    Draw(LeverModel, DeskTexture, BreakerLeversAt[0], LeverTilt, 0.0f,
         static_cast<float>(std::nearbyint(CabDrawnValues[DrawnBreaker1])));
    Draw(LeverModel, DeskTexture, BreakerLeversAt[1], LeverTilt, 0.0f,
         static_cast<float>(std::nearbyint(CabDrawnValues[DrawnBreaker2])));
    for (const Place& at : FixedLeversAt) Draw(LeverModel, DeskTexture, at, FixedLeverTilt, 0.0f, 0.0f);
}

// Value is read at draw time, so each toggle follows its switch live.
struct Toggle {
    double (*Value)();
    Place At;
};
const Toggle Toggles[] = {
    {[] { return static_cast<double>(Chs7BreakerSwitch); }, {-0.052f, 7.367f, 3.097f}},
    {[] { return static_cast<double>(Chs7FanSwitch); }, {-0.052f, 7.263f, 3.081f}},
    {[] { return static_cast<double>(Chs7Pantograph1Switch); }, {-0.134f, 7.367f, 3.097f}},
    {[] { return static_cast<double>(Chs7Pantograph2Switch); }, {-0.134f, 7.263f, 3.081f}},
    {[] { return static_cast<double>(Chs7Compressor1Switch); }, {-0.216f, 7.367f, 3.097f}},
    {[] { return static_cast<double>(Chs7Compressor2Switch); }, {-0.216f, 7.263f, 3.081f}},
    {[] { return static_cast<double>(EptPowerOn); }, {0.726f, 7.367f, 3.097f}},
    {[] { return static_cast<double>(Chs7CabLightSwitch); }, {-0.216f, 7.158f, 3.064f}},
    {[] { return 4.0 * HeadlightLevel; }, {0.06f, 7.158f, 3.064f}},
    {[] { return static_cast<double>(Chs7LouvreSwitch); }, {-0.468f, 7.263f, 3.081f}},
};

void DrawToggles() {
    // Each toggle turns 45° per unit of its value: a breaker switch at 2 gives 90°, a fan switch
    // at −1 gives −45°.
    for (const Toggle& toggle : Toggles)
        Draw(ToggleModel, DeskTexture, toggle.At, LeverTilt, 0.0f, static_cast<float>(45.0 * toggle.Value()));
}

// The needles turn by the rows of dials_table.h: the electrical ones along
// the instrument row, the air gauges' each in its own frame turned to the
// driver.
void DrawAmpNeedle(int dial, double value) {
    const DialRow& row = DialRows[dial];
    // The amp needle turns about y at its row's point by NeedleAngle of the value, tilted by the
    // row's TiltX.
    Draw(AmpNeedleModel, DeskTexture, {row.X, row.Y, row.Z}, row.TiltX, static_cast<float>(NeedleAngle(row, value)),
         0.0f);
}

void DrawPressureNeedle(int dial, double pressure, uint32_t colour, double shake = 0.0) {
    const DialRow& row = DialRows[dial];
    // Each pressure needle gets its own object so that the row's TurnZ turns the gauge face toward
    // the driver before the needle's tilt and turn are applied.
    qb::BeginObj3D();
    qb::Position3D(row.X, row.Y, row.Z);
    qb::RotateZ(row.TurnZ);
    chs7_DrawModelAt(Model(PressureNeedleModel), Texture(DeskTexture), 1, 0, 0, 0, row.TiltX,
                     static_cast<float>(NeedleAngle(row, pressure) + shake), 0, 1.0f, 255, colour, 1);
    qb::EndObj3D();
}

// The main reservoir's needle trembles while the compressor runs or the
// whistle, horn or sand draw air.
double MainReservoirShake() {
    const LocoSection* section = Section();
    // Whistle, horn and section sanding are summed, and any one of them is enough.
    const int draw = WhistleOn + HornOn + (section ? section->Sanding : 0);
    // The shake is added to the needle's angle and swings between −1 and +1 with AnimationPhase.
    return CompressorRuns(1) || draw > 0 ? std::cos(5.0 * AnimationPhase) : 0.0;
}

void DrawNeedles() {
    // The charging voltmeter eases toward the charger's voltage only while CircuitsIdle is 1;
    // otherwise it keeps its last drawn value.
    if (CircuitsIdle.load() == 1)
        SmoothCabValue(CabDrawnValues[DrawnChargingVoltmeter], Chs7ChargingVoltage, 2.0);
    DrawAmpNeedle(ChargingVoltmeterDial, CabDrawnValues[DrawnChargingVoltmeter]);
    DrawAmpNeedle(LineVoltmeterDial, ShownValueOf(LineVoltageGauge));
    // Ammeter dial FirstAmmeterDial + k reads gauge 6 + k, for the four ammeters k = 0..3.
    for (int k = 0; k < 4; ++k) DrawAmpNeedle(FirstAmmeterDial + k, ShownValueOf(FirstAmmeterGauge + k));
    DrawAmpNeedle(EptAmmeterDial, EptCurrent);
    DrawAmpNeedle(ControlVoltmeterDial, ControlVoltage);

    // The brake pipe and both cylinder needles are red; the equalising and main reservoir needles
    // are black.
    DrawPressureNeedle(BrakePipeDial, ShownValueOf(BrakePipeGauge), Red);
    DrawPressureNeedle(EqualisingDial, ShownValueOf(EqualisingGauge), Black);
    DrawPressureNeedle(MainReservoirDial, ShownValueOf(MainReservoirGauge), Black, MainReservoirShake());
    DrawPressureNeedle(DistributorCylinderDial, ShownValueOf(DistributorCylinderGauge), Red);
    DrawPressureNeedle(LocoCylinderDial, ShownValueOf(LocoCylinderGauge), Red);
}

void DrawSpeedAndSignals() {
    const auto lamp = static_cast<uint8_t>(LocoSignalLamp);
    // With KLUB fitted, the case, cab signal and display replace the plain speedometer, and the
    // return also leaves out both vigilance lamps.
    if (KlubFitted) {
        DrawKlubCase(KlubAt.X, KlubAt.Y, KlubAt.Z, KlubHeading);
        DrawKlubCabSignal(lamp, CabSignalAt.X, CabSignalAt.Y, CabSignalAt.Z, 0.0f, CabSignalTilt);
        // The display takes the safety switch position, the reverser direction and the equalising
        // reservoir pressure.
        DrawKlubDisplay(static_cast<uint8_t>(PositionOf(SafetyDeviceSwitch)), 1, static_cast<uint8_t>(Reverser()),
                        KlubAt.X, KlubAt.Y, KlubAt.Z, KlubHeading, PressureOf(EqualisingReservoir));
        return;
    }
    DrawSpeedometer(0, KlubAt.X, KlubAt.Y, KlubAt.Z, KlubHeading, 0.0f);
    DrawCabSignal(lamp, CabSignalAt.X, CabSignalAt.Y, CabSignalAt.Z, 0.0f, CabSignalTilt);
    if (VigilanceLateAck == 1) DrawInPlace(VigilanceLateAckLamp, DeskTexture, 255, LampLift);
    if (VigilanceAlarm == 1) DrawInPlace(VigilanceAlarmLamp, DeskTexture, 255, LampLift);
}

void DrawLamps() {
    if (EptPowerOn == 1) {
        DrawInPlace(EptOnLamp);
        if (EptCommand == 1) DrawInPlace(EptReleaseLamp);
        if (EptCommand == 2) DrawInPlace(EptBrakeLamp);
    }
    // The grouping lamps split the positions as 0 < t ≤ 20, 20 < t ≤ 38 and 38 < t ≤ 56; at t = 20
    // both the series lamp and the running-position lamp light.
    const float t = Position();
    if (t == 0.0f) DrawInPlace(PositionZeroLamp);
    if (AtRunningPosition(t)) DrawInPlace(RunningPositionLamp);
    if (t > 0.0f && t <= 20.0f) DrawInPlace(SeriesLamp);
    if (t > 20.0f && t <= 38.0f) DrawInPlace(SeriesParallelLamp);
    if (t > 38.0f && t <= TopPosition) DrawInPlace(ParallelLamp);
    // Only the dim setting (1) shows the backlight, drawn translucent at alpha 96; the bright
    // setting does not.
    if (Chs7CabLightSwitch == 1) DrawInPlace(DeskBacklight, DeskTexture, 96);
}

// The beam is stronger in fog and seen from outside.
int32_t BeamAlpha() {
    // The base alpha is 300 × brightness, capped at 120, so a brightness of 0.5 already gives 120.
    const int32_t a0 = std::min(static_cast<int32_t>(std::nearbyint(300.0 * HeadlightBrightness)), 120);
    // Fog adds up to almost the base again as FogDistance falls from 4500 toward 0: with a base of
    // 120 and a fog distance of 1500, 120 + round(3000 × 120 / 4501) = 200; distances above 4500
    // lower it.
    int32_t a = a0 + static_cast<int32_t>(std::nearbyint((4500.0 - FogDistance) * a0 / 4501.0));
    // From outside the alpha is doubled and then capped at 240, so 200 becomes 240.
    if (ViewMode > 0) a *= 2;
    return std::min(a, 240);
}

void DrawBeam() {
    qb::BeginObj3D();
    // The beam is drawn with the configured face culling, which is then set back to 0 so the
    // windows and later objects are not culled.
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
    // The windows are drawn last, at alpha 254, after the lighting is set again and over every
    // part behind them.
    qb::Color3D(White, 254, 0, 0.0f);
    qb::SetTexture(Texture(WindowsTexture));
    qb::DrawModel(Model(WindowsModel), 0, 1);
    qb::EndObj3D();
}

}  // namespace

// Every part gets its own object inside the cab frame: first the position, then turns about x, y
// and z in that order; scaling is applied only when it differs from 1.
void chs7_DrawModelAt(int32_t model, int32_t texture, int32_t frame, float x, float y, float z, float angleX,
                      float angleY, float angleZ, float scale, int32_t alpha, uint32_t colour, int32_t smooth) {
    qb::BeginObj3D();
    qb::Position3D(x, y, z);
    qb::RotateX(angleX);
    qb::RotateY(angleY);
    qb::RotateZ(angleZ);
    if (scale != 1.0f) qb::Scale3D(scale);
    qb::SetTexture(texture);
    qb::Color3D(colour, alpha, 0, 0.0f);
    qb::DrawModel(model, frame, smooth);
    qb::EndObj3D();
}

void chs7_DrawCab() {
    const LocoSection* head = Section();
    // Without a head section nothing of the cab is drawn.
    if (!head) return;
    // The whole cab slides up to 5 cm with the acceleration.
    const float slide = static_cast<float>(std::clamp(CabAccelPitch / 30.0, -0.05, 0.05));
    qb::BeginObj3D();
    // The frame is placed at the section's draw point, turned by 90 − CabHeading, pitched by
    // CabPitch and then rocked; every part below is placed in this frame.
    qb::Position3D(static_cast<float>(head->DrawX), static_cast<float>(head->DrawY), static_cast<float>(head->PosZ));
    qb::RotateZ(static_cast<float>(90.0 - CabHeading));
    qb::RotateX(static_cast<float>(-CabPitch * 180.0 / Pi));
    ApplyCabRocking(LocomotiveType, 0, Odometer, TrainSpeedAbsMs);
    // The cab is shifted forward by the slide (CabAccelPitch 0.9 → 3 cm) and raised 0.3 m.
    qb::Position3D(0.0f, slide, 0.3f);

    // The mirrors are drawn before the cab lighting is first applied.
    DrawMirrors();
    SetLighting();
    DrawPantographTp(Pantograph1At.X, Pantograph1At.Y, Pantograph1At.Z, 0.0f,
                     static_cast<float>(PantographRaise * ShownValueOf(Pantograph1Gauge)), 1.0f);
    // The two wipers sit at ±X with opposite last angles, 5° and −5°.
    DrawWiperAndDrops(0, WiperAt.X, WiperAt.Y, WiperAt.Z, 1.2f, 0.8f, -30.0f, 5.0f);
    DrawWiperAndDrops(0, -WiperAt.X, WiperAt.Y, WiperAt.Z, 1.2f, 0.8f, -30.0f, -5.0f);
    DrawShell();
    DrawBrakeEquipment();
    DrawHandles();
    DrawToggles();
    DrawNeedles();
    DrawSpeedAndSignals();
    DrawLamps();
    DrawBeam();
    DrawWindows();
    // This closes the frame opened by BeginObj3D above, so every part must be drawn before it.
    qb::EndObj3D();
}
