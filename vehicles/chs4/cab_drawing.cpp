// The ChS4's 3D cab (and its body and pantographs seen from outside) and its
// additions to the 2D views.
//
// Poses are metres and degrees. The cab is drawn in the section's frame (x
// across to the right, y forward, z up) and then, from step 8 on, in the
// desk frame: 0.55 m right of the middle, 7.8 m forward and 3.45 m up, turned
// so that its x points forward and its y to the driver's left.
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
#include "render/frame.h"
#include "render/mirror.h"
#include "render/shared_slots.h"
#include "render/vehicle_drawing.h"
#include "render/widgets.h"
#include "render/wiper.h"
#include "state/cab_views.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/registries.h"
#include "state/resources.h"
#include "state/settings.h"
#include "vehicles/chs4/chs4.h"
#include "vehicles/chs4/dials_table.h"
#include "vehicles/chs4_family/family.h"
#include "vehicles/shared/frame_readers.h"
#include "vehicles/shared/readers.h"

using namespace chs4;

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double DegreesToRadians = Pi / 180.0;
constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t Black = 0x000000;

// The desk frame's origin in the section's frame (m).
constexpr float DeskOrigin[3] = {0.55f, 7.8f, 3.45f};

// The room inside the walls and its window openings in the desk frame (x
// forward, y to the left, z up), the only places the world shows through
// from the seat: the two windscreens in the front wall (x 1.665), y -0.75 to
// 1.85, z -0.6 to 0.2, and the side windows in the right and left walls (y
// -0.9 and 1.95), x 0.53 to 1.33, z -0.65 to 0.1. tools/chs4_models.py cuts
// them so.
constexpr CabRoom Room = {-1.2f, -0.9f, -1.6f, 1.665f, 1.95f, 0.35f};
constexpr WindowOpening WindowOpenings[] = {
    {1.665f, -0.75f, -0.6f, 0.0f, 2.6f, 0.0f, 0.0f, 0.0f, 0.8f},
    {0.53f, -0.9f, -0.65f, 0.8f, 0.0f, 0.0f, 0.0f, 0.0f, 0.75f},
    {0.53f, 1.95f, -0.65f, 0.8f, 0.0f, 0.0f, 0.0f, 0.0f, 0.75f},
};

constexpr int MirrorModelSlot = 43;
constexpr int MirrorFrameModelSlot = 44;

// Controls and switches the drawing shows.
constexpr int32_t Controller = 34021;
constexpr int32_t Reverser = 3401;
constexpr int32_t MainSwitchHandle = 368;
constexpr int32_t EpkKey = 1505;
constexpr int32_t LocoValveCock = 9811;
constexpr int32_t DriverValveCock1 = 9781;
constexpr int32_t DriverValveCock2 = 9721;
constexpr int32_t EpkCock1 = 10011;
constexpr int32_t EpkCock2 = 9771;

// Circuit elements the lamps, needles and overlay follow.
constexpr int32_t MainSwitch = 6;
constexpr int32_t MainSwitchOnLamp = 3782;   // the dial turns to "on"
constexpr int32_t MainSwitchOffLamp = 3781;  // the dial turns to "off"
constexpr int32_t Compressor1 = 2430;
constexpr int32_t Compressor2 = 2480;
constexpr int32_t TapIndicatorSupply1 = 205;
constexpr int32_t TapIndicatorSupply2 = 3550;
constexpr int32_t BogieVoltmeterSwitch = 50;
constexpr int32_t BatteryBreaker = 8010;
constexpr int32_t EptSupply = 8963;
constexpr int32_t RadioSet = 698;
constexpr int32_t BuchholzSupply = 822;
constexpr int32_t BuchholzContact = 151612;  // the transformer gas relay's contacts
constexpr int32_t TransformerHeat = 15;

// Gauges of the desk, by registration number.
constexpr int MainReservoirGauge = 1;
constexpr int BrakeCylinderGauge = 2;
constexpr int EqualisingGauge = 3;
constexpr int BrakePipeGauge = 4;
constexpr int BogieVoltageGauge = 7;
constexpr int Motor1CurrentGauge = 8;
constexpr int Motor6CurrentGauge = 9;
constexpr int AuxWindingGauge = 10;

// The views the overlay draws on.
constexpr int32_t PlanView = 1;
constexpr int32_t BackWallView = 3;
constexpr int32_t HighVoltageView = 9;
constexpr int32_t EnergyMeterView = 21;
constexpr int32_t DeskPanelView = 25;

using namespace readers;

// Set by the occluder pass of this frame, which drew the walls already.
bool WallsDrawnFirst = false;

const LocoSection& HeadSection() { return RecordOrEmpty(LocoSections, 1); }

bool Idle() { return CircuitsIdle.load() == 1; }

// A lamp lights fully on a mark; a mark of 2 (a path without load) does not
// brighten it past full.
double LampTarget(uint8_t mark) { return 255.0 * std::min<uint8_t>(mark, 1); }

// --- The cab ----------------------------------------------------------------------

void DrawDeskModel(int32_t model, int32_t frame, float x = 0.0f, float y = 0.0f, float z = 0.0f) {
    qb::BeginObj3D();
    qb::Position3D(x, y, z);
    qb::DrawModel(model, frame, 1);
    qb::EndObj3D();
}

// Switches of the desk beside the main switch's, each at its place with the
// frame of its position.
struct DeskSwitch {
    int32_t Control;
    float X, Y, Z;
    int32_t (*Frame)(int8_t position);
};

int32_t SamePosition(int8_t p) { return p; }

constexpr DeskSwitch DeskSwitches[] = {
    {456, -0.16f, 0.0f, -0.015f, [](int8_t p) -> int32_t { return p == 0 ? 7 : p - 1; }},
    {396, 0.0f, 0.12f, 0.0f, SamePosition},
    {402, -0.16f, 0.12f, -0.015f, SamePosition},
    {608, -0.28f, 0.12f, -0.027f, SamePosition},
    {611, -0.28f, 0.0f, -0.027f, [](int8_t p) -> int32_t { return p < 2 ? p + 6 : p - 2; }},
    {420, 0.0f, 0.24f, 0.0f, SamePosition},
    {418, -0.16f, 0.24f, -0.015f, SamePosition},
    {8192, 0.0f, 0.36f, 0.0f, SamePosition},
    {414, -0.16f, 0.36f, -0.015f, SamePosition},
    {331, -0.16f, 0.48f, -0.015f, [](int8_t p) -> int32_t { return 2 * p; }},
};

void DrawDeskItems() {
    qb::Color3D(White, 254, 0, 0.0f);
    qb::SetTexture(DeskTexture);
    DrawDeskModel(Models.PacketSwitch, kept::PositionOf(MainSwitchHandle));
    DrawDeskModel(Models.ReverserHandle, kept::PositionOf(Reverser));
    qb::DrawModel(Models.Desk, 1, 0);
    qb::DrawModel(Models.RadioSet, 0, 1);
    for (const DeskSwitch& s : DeskSwitches)
        DrawDeskModel(Models.PacketSwitch, s.Frame(kept::PositionOf(s.Control)), s.X, s.Y, s.Z);
}

void DrawOnDesk(int32_t model, float x, float y, float z, float angleX, float angleY, float angleZ,
                int32_t frame = 0) {
    chs4_DrawModelAt(model, DeskTexture, x, y, z, angleX, angleY, angleZ, 1.0f, frame, 255, White);
}

void DrawControllerHandle() {
    // Notches -2..4 turn the handle 15 degrees each; 5..9 are the running
    // notches on the handle's lower step, 10 degrees each.
    const int8_t position = kept::PositionOf(Controller);
    const bool running = position >= 5;
    const double target = running ? 10.0 * position - 70.0 : 15.0 * position - 30.0;
    SmoothCabValue(Drawn.ControllerAngle, target, AnimationFrameFactor);
    DrawOnDesk(Models.ControllerHandle, 0.727f, 0.057f, running ? -0.62f : -0.585f, 0.0f, 0.0f,
               static_cast<float>(RoundInt(Drawn.ControllerAngle)), running ? 1 : 0);
}

void DrawMainSwitchDial() {
    DrawOnDesk(Models.MainSwitchDial, 0.926f, 0.55f, -0.592f, 0.0f, 0.0f, 0.0f, MainSwitchDialState);
    if (!Idle()) return;
    double target = kept::ReturnOf(MainSwitchOnLamp) == 1    ? -45.0
                    : kept::ReturnOf(MainSwitchOffLamp) == 1 ? 45.0
                                                             : -90.0;
    SmoothCabValue(Drawn.DialAngle, target, 2.0 * AnimationFrameFactor);
}

// The needles shake while the compressors run, the whistle or horn sounds or
// sand is blown.
double NeedleShake() {
    const bool shaking = kept::SupplyOf(Compressor1) == 1 || kept::SupplyOf(Compressor2) == 1 ||
                         WhistleOn + HornOn + HeadSection().Sanding > 0;
    return shaking ? std::cos(AnimationPhase * 5.0) : 0.0;
}

void SmoothInstruments() {
    if (!Idle()) return;
    const LocoSection& head = HeadSection();
    if (kept::SupplyOf(TapIndicatorSupply1) == 1 && kept::SupplyOf(TapIndicatorSupply2) == 1)
        SmoothCabValue(Drawn.TapIndicator, head.TapPosition, 15.0);
    else
        SmoothCabValue(Drawn.TapIndicator, 4.0, 8.0);
    SmoothCabValue(Drawn.BatteryAmmeter, head.BatteryCurrent, 2.0);
    SmoothCabValue(Drawn.BatteryVoltmeter, head.BatteryVoltage * kept::SupplyOf(BatteryBreaker), 2.0);
}

void DrawNeedles() {
    const double shake = NeedleShake();
    SmoothInstruments();
    struct Needle {
        int32_t Model;
        DialIndex Dial;
        double AngleX;
    };
    auto angle = [](DialIndex dial, double value) { return NeedleAngle(DialRows[dial], value); };
    const Needle needles[] = {
        {Models.PressureNeedle, MainReservoirDial, angle(MainReservoirDial, ShownValueOf(MainReservoirGauge)) + shake},
        {Models.PressureNeedle, BrakeCylinderDial, angle(BrakeCylinderDial, ShownValueOf(BrakeCylinderGauge))},
        {Models.PressureNeedle, EqualisingDial, angle(EqualisingDial, ShownValueOf(EqualisingGauge))},
        {Models.PressureNeedle, BrakePipeDial, angle(BrakePipeDial, ShownValueOf(BrakePipeGauge))},
        {Models.AmmeterNeedle, Motor1AmmeterDial, angle(Motor1AmmeterDial, ShownValueOf(Motor1CurrentGauge))},
        {Models.AmmeterNeedle, Motor6AmmeterDial, angle(Motor6AmmeterDial, ShownValueOf(Motor6CurrentGauge))},
        {Models.AmmeterNeedle, AuxWindingDial, angle(AuxWindingDial, ShownValueOf(AuxWindingGauge))},
        {Models.AmmeterNeedle, BogieVoltmeterDial,
         angle(BogieVoltmeterDial, ShownValueOf(BogieVoltageGauge) * kept::SupplyOf(BogieVoltmeterSwitch))},
        {Models.AmmeterNeedle, LoadAmmeterDial, angle(LoadAmmeterDial, LoadAmmeterReading)},
        {Models.AmmeterNeedle, BatteryAmmeterDial, std::min(angle(BatteryAmmeterDial, Drawn.BatteryAmmeter), 115.0)},
        {Models.AmmeterNeedle, ControlVoltmeterDial, angle(ControlVoltmeterDial, ControlVoltage)},
        {Models.AmmeterNeedle, BatteryVoltmeterDial, angle(BatteryVoltmeterDial, Drawn.BatteryVoltmeter)},
        {Models.TapIndicatorNeedle, TapIndicatorDial, angle(TapIndicatorDial, Drawn.TapIndicator)},
    };
    for (const Needle& needle : needles) {
        const DialRow& dial = DialRows[needle.Dial];
        DrawOnDesk(needle.Model, dial.X, dial.Y, dial.Z, static_cast<float>(needle.AngleX), DialLean, 0.0f);
    }
}

struct DeskLamp {
    LampTexture Texture;
    float Y;
};

// The lamp row of the instrument panel, in the order they are drawn.
constexpr DeskLamp DeskLamps[] = {
    {LampEptSupply, -0.42f},   {LampEptLap, -0.367f},       {LampEptBrake, -0.311f},  {LampBlock850, 0.73f},
    {LampEarth, 0.78f},        {LampBuchholz, 0.838f},      {LampFanReactor, 0.21f},  {LampFanRectifier, 0.155f},
    {LampFanMotors, 0.0f},     {LampTapZero, 0.412f},       {LampOilPumps, 0.265f},   {LampTapBetween, 0.466f},
    {LampSafety, 1.035f},      {LampAuxCompressor, 1.091f}, {LampSanding, 1.145f},
};

// The lamps light from the circuit marks; the EPT lamps light while the EPT
// supply is on, which also tells the train brakes that EPT has power.
std::array<double, LampTextureCount> LampTargets() {
    std::array<double, LampTextureCount> t{};
    if (kept::SupplyOf(EptSupply) == 1) {
        EptPowerOn = 1;
        t[LampEptSupply] = 255.0;
        t[LampEptLap] = EptCommand == EptLap ? 255.0 : 0.0;
        t[LampEptBrake] = EptCommand == EptBrake ? 255.0 : 0.0;
    } else {
        EptPowerOn = 0;
    }
    t[LampBlock850] = LampTarget(kept::ReturnOf(8890));
    t[LampEarth] = LampTarget(kept::ReturnOf(8880));
    t[LampBuchholz] = kept::IsClosed(BuchholzContact) ? 0.0 : LampTarget(kept::SupplyOf(BuchholzSupply));
    t[LampFanReactor] = LampTarget(kept::ReturnOf(4860));
    t[LampFanRectifier] = LampTarget(kept::ReturnOf(4870));
    t[LampFanMotors] = LampTarget(kept::ReturnOf(4850));
    t[LampTapZero] = LampTarget(kept::ReturnOf(3490));
    t[LampOilPumps] = LampTarget(kept::ReturnOf(4240));
    t[LampTapBetween] = LampTarget(kept::ReturnOf(3380));
    t[LampSafety] = LampTarget(kept::ReturnOf(3810));
    t[LampAuxCompressor] = LampTarget(kept::ReturnOf(8040));
    t[LampSanding] = LampTarget(kept::ReturnOf(4600));
    t[LampRadioBacklight] = LampTarget(kept::SupplyOf(RadioSet));
    return t;
}

void DrawLamp(int32_t model, int32_t texture, double brightness, float x, float y, float z, float angleY = 0.0f) {
    chs4_DrawModelAt(model, texture, x, y, z, 0.0f, angleY, 0.0f, 1.0f, 1, RoundInt(brightness), White);
}

// While the circuit step runs the marks are half rebuilt: the lamps keep
// their brightness until it is done.
void DrawDeskLamps() {
    if (Idle()) {
        const std::array<double, LampTextureCount> targets = LampTargets();
        for (std::size_t k = 0; k < targets.size(); ++k)
            SmoothCabValue(Drawn.Lamps[k], targets[k], AnimationFrameFactor);
    }
    for (const DeskLamp& lamp : DeskLamps)
        DrawLamp(Models.Lamp, LampTextures[lamp.Texture], Drawn.Lamps[lamp.Texture], 0.0f, lamp.Y, 0.0f);
    for (float y : {0.0f, -0.449f})
        DrawLamp(Models.RadioBacklight, LampTextures[LampRadioBacklight], Drawn.Lamps[LampRadioBacklight], 0.0f, y,
                 0.0f);
}

void DrawVigilanceLamps() {
    SmoothCabValue(Drawn.VigilanceAlarmLamp, 255.0 * VigilanceAlarm, AnimationFrameFactor);
    SmoothCabValue(Drawn.VigilanceLateLamp, 255.0 * VigilanceLateAck, AnimationFrameFactor);
    const int32_t model = LocoModels.size() > 1 ? LocoModels[1] : 0;
    for (float y : {0.228f, 0.623f})
        DrawLamp(model, DeskTexture, Drawn.VigilanceAlarmLamp, 1.073f, y, -0.348f, -18.0f);
    DrawLamp(model, DeskTexture, Drawn.VigilanceLateLamp, 1.073f, -0.012f, -0.348f, -18.0f);
}

void DrawMirrors() {
    if (MirrorTexture == 0) return;
    chs4_DrawModelAt(SharedModel(MirrorModelSlot), MirrorTexture, 1.665f, 8.58f, 3.11f, 0.0f, 0.0f, 30.0f, 1.0f, 1,
                     255, White);
    chs4_DrawModelAt(SharedModel(MirrorFrameModelSlot), 0, 1.665f, 8.587f, 3.11f, 0.0f, 0.0f, 30.0f, 1.0f, 1, 255,
                     Black);
}

// The cab's walls, from the section's frame.
void DrawWalls() {
    qb::BeginObj3D();
    qb::Position3D(DeskOrigin[0], DeskOrigin[1], DeskOrigin[2]);
    qb::RotateZ(-90.0f);
    qb::SetTexture(InteriorTexture);
    qb::DrawModel(Models.Walls, 0, 1);
    qb::EndObj3D();
}

// Opens the cab's frame: the section's place and heading, the cab's nod and
// rocking.
void PlaceCab() {
    const LocoSection& head = HeadSection();
    // The cab nods forward as the train brakes and back as it pulls away.
    const float nod = static_cast<float>(std::clamp(CabAccelPitch / 30.0, -0.05, 0.05));
    qb::BeginObj3D();
    qb::Position3D(static_cast<float>(head.DrawX), static_cast<float>(head.DrawY), static_cast<float>(head.PosZ));
    qb::RotateZ(static_cast<float>(90.0 - CabHeading));
    qb::RotateX(static_cast<float>(-CabPitch * 180.0 / Pi));
    ApplyCabRocking(LocomotiveType, 0, Odometer, TrainSpeedAbsMs);
    qb::Position3D(0.0f, nod, 0.3f);
}

// Seen from outside (beside the cab or from the orbit) the pantographs show
// over the body, a little higher than their lift so that they reach the wire.
void DrawPantographsFromOutside() {
    if (!(CabEyeLateralShift > 2.0 || CabEyeLateralShift < -0.8 || ViewMode > 0)) return;
    const LocoSection& head = HeadSection();
    DrawPantographTp(0.0f, 4.9f, 4.46f, 0.0f, static_cast<float>(head.PantographHeight1 * 1.15), 1.0f);
    DrawPantographTp(0.0f, -4.9f, 4.46f, 0.0f, static_cast<float>(head.PantographHeight2 * 1.15), 1.0f);
}

// --- The overlay ----------------------------------------------------------------------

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
    const double a = (Drawn.DialAngle + 45.0) * DegreesToRadians;
    const float dx = static_cast<float>(RoundInt(15.0 * std::cos(a)));
    const float dy = static_cast<float>(RoundInt(15.0 * std::sin(a)));
    qb::DrawLine2D(cx - dx, cy - dy, cx + dx, cy + dy, Black, 255, 2.5f, 0);
}

std::string DecimalText(double value) {
    char text[32];
    auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

void DrawTapDrive() {
    const int picture = std::clamp((TapDrivePhase - 10) / 5 + 1, 1, 8);
    const auto texture = [](int k) { return k < static_cast<int>(LocoTextures.size()) ? LocoTextures[k] : 0; };
    int16_t width = 0, height = 0;
    ReadTextureSize(texture(1), width, height);
    qb::DrawTexture2D(texture(picture), 50.0f, 578.0f, width, height, 0.0f, 255, White, 0, 0, 0);
    qb::DrawText2D(MainFont, 140.0f, 635.0f, DecimalText(HeadSection().TapPosition).c_str(), Black, 255, 0.75f);

    chs4_family::DrawTapDriveHints();
}

void DrawEnergyMeter() {
    const std::string text = std::to_string(RoundInt(HeadSection().EnergyTotal));
    const int32_t width = qb::GetTextWidth(MainFont, text.c_str(), 1.5f);
    qb::DrawText2D(MainFont, static_cast<float>(845 - width), 224.0f, text.c_str(), White, 255, 1.5f);
}

}  // namespace

void chs4_DrawModelAt(int32_t model, int32_t texture, float x, float y, float z, float angleX, float angleY,
                      float angleZ, float scale, int32_t frame, int32_t alpha, uint32_t colour) {
    qb::BeginObj3D();
    qb::Position3D(x, y, z);
    qb::RotateZ(angleZ);
    qb::RotateY(angleY);
    qb::RotateX(angleX);
    if (scale != 1.0f) qb::Scale3D(scale);
    qb::SetTexture(texture);
    qb::Color3D(colour, alpha & 0xFF, 0, 0.0f);
    qb::DrawModel(model, frame, 1);
    qb::EndObj3D();
}

// The walls and the desk hide most of the world from the driver's seat. The
// desk is drawn a shade short of opaque over the wall behind it; marked here
// first, it hides that wall too, and then shows the cleared background
// through by that shade instead, which no eye tells apart. The walls are
// opaque: drawn for good here, under the cab's own light, they are not drawn
// a second time over their own marks.
void chs4_DrawCabOccluders() {
    // The roll follows the curve once a frame, in the cab drawing: this pass
    // leaves it as it found it, so both are drawn in one and the same place.
    const double roll = CabRollOffset;
    PlaceCab();
    qb::GlDepthOnly(1);
    qb::BeginObj3D();
    qb::Position3D(DeskOrigin[0], DeskOrigin[1], DeskOrigin[2]);
    qb::RotateZ(-90.0f);
    qb::DrawModel(Models.Desk, 1, 0);
    qb::EndObj3D();
    qb::GlDepthOnly(0);
    SetCabLighting(CabLampColour, 0, CabLampX, CabLampY, CabLampZ, static_cast<float>(CabLampLevel));
    // Rain and the night's shade go over the world but never over the cab:
    // while they do, the walls only mark where they stand.
    if (WeatherOverWorld()) {
        qb::GlDepthOnly(1);
        DrawWalls();
        qb::GlDepthOnly(0);
    } else {
        DrawWalls();
        WallsDrawnFirst = true;
    }
    qb::BeginObj3D();
    qb::Position3D(DeskOrigin[0], DeskOrigin[1], DeskOrigin[2]);
    qb::RotateZ(-90.0f);
    LimitWorldToOpenings(Room, WindowOpenings);
    qb::EndObj3D();
    qb::EndObj3D();
    CabRollOffset = roll;
}

void chs4_DrawCab() {
    PlaceCab();
    DrawMirrors();
    SetCabLighting(CabLampColour, 0, CabLampX, CabLampY, CabLampZ, static_cast<float>(CabLampLevel));
    // Seen from inside, the walls hide nearly all of the body, and seen from
    // outside the body hides the walls: whichever is drawn first spares the
    // renderer the hidden pixels of the other.
    const bool inside = EyeInsideCab();
    if (inside && !WallsDrawnFirst) DrawWalls();
    WallsDrawnFirst = false;
    qb::SetTexture(BodyTexture);
    // From inside, every face of the body turns its back to the eye and
    // lies behind the walls but for a sliver round the side windows: the
    // renderer would test each of its pixels, several layers deep over the
    // whole picture, only to throw them away.
    if (inside) qb::CullFace(CullFaceMode);
    qb::DrawModel(Models.Body, 0, 1);
    if (inside) qb::CullFace(0);
    DrawPantographsFromOutside();
    DrawWiperAndDrops(0, 0.54f, 9.5f, 3.0f, 1.45f, 0.8f, -17.0f, 6.0f);
    DrawWiperAndDrops(0, -0.54f, 9.5f, 3.0f, 1.45f, 0.8f, -17.0f, -6.0f);

    qb::Position3D(DeskOrigin[0], DeskOrigin[1], DeskOrigin[2]);
    qb::RotateZ(-90.0f);
    DrawSpeedometer(1, 0.8f, -0.5f, -0.275f, 130.0f, 0.0f);
    if (!inside) {
        qb::SetTexture(InteriorTexture);
        qb::DrawModel(Models.Walls, 0, 1);
    }

    DrawLocoBrakeValve(254, kept::StateOf(LocoValveCock), 0.573f, -0.653f, -0.352f, 0.0f,
                       static_cast<float>(LocoBrakeHandleDrawPos));
    DrawDriverBrakeValve(kept::StateOf(DriverValveCock1), kept::StateOf(DriverValveCock2), 0.495f, -0.458f, -0.488f,
                         0.0f, static_cast<float>(TrainBrakeHandleDrawPos));
    DrawEpkValve(static_cast<uint8_t>(kept::PositionOf(EpkKey)), kept::StateOf(EpkCock1), kept::StateOf(EpkCock2),
                 -0.07f, -0.75f, -0.9f, 0.0f);
    DrawRbButton(static_cast<uint8_t>(VigilanceButton2), 0.55f, 0.55f, -0.648f, 90.0f, 0.0f);

    DrawDeskItems();
    DrawControllerHandle();
    DrawMainSwitchDial();
    DrawNeedles();
    DrawCabSignal(static_cast<uint8_t>(LocoSignalLamp), 1.64f, 0.53f, -0.135f, 90.0f, 18.0f);
    DrawDeskLamps();
    DrawVigilanceLamps();
    qb::EndObj3D();
}

void chs4_DrawOverlay() {
    const ViewOrigin origin = OpenViewOrigin();
    if (OpenCabView == DeskPanelView) DrawMainSwitchDial2D(origin);
    if (OpenCabView == HighVoltageView) DrawTapDrive();
    if (OpenCabView == PlanView && !kept::IsClosed(MainSwitch))
        qb::DrawRectangle2D(448.0f, 238.0f, 39.0f, 3.0f, 0x0000AA, 255, 1);
    if (OpenCabView == HighVoltageView) chs4_family::DrawTransformerPointer(HeatedElementById(TransformerHeat).Heat, 0);
    if (OpenCabView == BackWallView) chs4_family::DrawEarthRelayFlags();
    if (OpenCabView == EnergyMeterView) DrawEnergyMeter();
    if (OpenCabView == PlanView) {
        DrawTriangleHandle(static_cast<int16_t>(origin.X + 1008.0f), static_cast<int16_t>(origin.Y + 526.0f), 1.0f);
        DrawToggleIcon(static_cast<int16_t>(origin.X + 480.0f), static_cast<int16_t>(origin.Y + 90.0f));
    }
}
