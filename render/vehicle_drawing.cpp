#include "render/vehicle_drawing.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "dynamics/safety_alsn.h"
#include "dynamics/safety_epk.h"
#include "platform/rounding.h"
#include "render/object_lights.h"
#include "render/shared_slots.h"
#include "route/troubles.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/registries.h"
#include "state/settings.h"
#include "state/variables.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double DegreesToRadians = Pi / 180.0;
constexpr uint32_t White = 0xFFFFFF;

// Shared model slots.
constexpr int SpeedometerBodyModel = 2;  // also the KLUB case of the first layout
constexpr int SpeedometerNeedleModel = 3;
constexpr int ClockHandModel = 4;
constexpr int PenModel = 5;
constexpr int MarkModel = 6;
constexpr int DriveModel = 7;
constexpr int DriveShaftModel = 8;
constexpr int CabSignalModel = 9;  // lamps 1 to 5 follow it
constexpr int CockModel = 15;
constexpr int LocoValveModel = 16;
constexpr int LocoValveHandleModel = 17;
constexpr int DriverValveModel = 18;
constexpr int EpkValveModel = 19;
constexpr int PantographTpModel = 20;  // base, head, lever pair 1 bottom and top, pair 2
constexpr int WheelsetModel = 26;
// The wheelset model's axle lies this far below its origin, the point the
// vehicles place; the wheels turn about the axle, not about that point.
constexpr float WheelAxleBelowOrigin = 0.3f;
constexpr int BrakeShoeModel = 27;
constexpr int PantographL13uModel = 28;
constexpr int DriverValveHandleModel = 34;
constexpr int VigilanceButtonModel = 35;
constexpr int Device367Model = 38;
constexpr int CabLampModel = 39;
constexpr int KlubCaseV2Model = 45;

// Shared texture slots.
constexpr int BrakeShoeTexture = 14;
constexpr int SpeedometerTexture = 25;
constexpr int KlubTexture = 26;  // the KLUB case and the KLUB cab signal
constexpr int CabSignalTexture = 27;
constexpr int ValveTexture = 28;  // brake valves, EPK and cocks of type 254
constexpr int EpkValveTexture = 29;
constexpr int PantographTexture = 30;
constexpr int WheelsetTexture = 31;
constexpr int VigilanceButtonTexture = 35;
constexpr int Device367Texture = 41;
constexpr int Valve215Texture = 48;
constexpr int KlubCaseV2Texture = 53;
constexpr int CabLampTexture = 54;

// The speedometer's drive does not turn while its drive is broken.
constexpr int TroubleSpeedometerDrive = 53;

// The wheels turn 91.67 degrees per metre rolled (a wheel 1.25 m across).
constexpr double WheelDegreesPerMetre = 91.67;
// A brake cylinder above this pressure (atm) presses the shoes on.
constexpr float ShoesAppliedPressure = 0.2f;

void DrawShared(int modelSlot, int32_t frame = 0, int32_t smooth = 1) {
    qb::DrawModel(SharedModel(modelSlot), frame, smooth);
}

// Opens a part's frame at its pose; the caller closes it with EndObj3D.
void BeginPose(float x, float y, float z, float heading) {
    qb::BeginObj3D();
    qb::Position3D(x, y, z);
    qb::RotateZ(heading);
}

// --- Wheelsets ----------------------------------------------------------------------

bool ShoesApplied(uint8_t k) {
    if (k < 1) return false;
    const Wheelset& wheelset = RecordOrEmpty(Wheelsets, k);
    if (ReservoirById(wheelset.BrakeCylinderId).Pressure > ShoesAppliedPressure) return true;
    uint8_t handbrake = HandbrakeOfWheelset(k);
    return handbrake != 0 && RecordOrEmpty(Handbrakes, handbrake).Applied != 0;
}

// Hot shoes glow: the heat reddens the dark grey.
void TintShoe(uint8_t k) {
    if (k < 1) {
        qb::Color3D(White, 255, 0, 0.0f);
        return;
    }
    int32_t heat = RoundInt(2.0 * RecordOrEmpty(Wheelsets, k).BrakeHeat);
    qb::Color3D(0x323232u + static_cast<uint32_t>(heat), 255, 0, 0.0f);
}

// shoe1 and shoe2 are the shifts along y of the two shoes, applied and
// released; the second is taken after the turn by 180 degrees, from where the
// first was drawn.
struct ShoeShifts {
    float FirstApplied, FirstReleased, SecondApplied, SecondReleased;
};

void DrawWheelsetWith(uint8_t k, float x, float y, float z, float heading, const ShoeShifts& shifts) {
    BeginPose(x, y, z, heading);
    qb::BeginObj3D();
    double rolled = k == 0 ? Odometer : RecordOrEmpty(Wheelsets, k).RolledDistance;
    qb::Position3D(0.0f, 0.0f, -WheelAxleBelowOrigin);
    qb::RotateX(static_cast<float>(std::fmod(WheelDegreesPerMetre * rolled, 360.0)));
    qb::Position3D(0.0f, 0.0f, WheelAxleBelowOrigin);
    qb::SetTexture(SharedTexture(WheelsetTexture));
    DrawShared(WheelsetModel);
    qb::EndObj3D();

    qb::SetTexture(SharedTexture(BrakeShoeTexture));
    const bool applied = ShoesApplied(k);
    float first = applied ? shifts.FirstApplied : shifts.FirstReleased;
    if (first != 0.0f) qb::Position3D(0.0f, first, 0.0f);
    TintShoe(k);
    DrawShared(BrakeShoeModel);
    qb::RotateZ(180.0f);
    float second = applied ? shifts.SecondApplied : shifts.SecondReleased;
    if (second != 0.0f) qb::Position3D(0.0f, second, 0.0f);
    TintShoe(k);
    DrawShared(BrakeShoeModel);
    qb::EndObj3D();
}

// --- Pantographs ----------------------------------------------------------------------

struct PantographShape {
    int FirstModel;     // base, head, pair 1 bottom and top, pair 2 bottom and top
    double ArmLength;   // the lower arm's reach that the raise is measured on (m)
    double LowAngle;    // the arms' angle when lowered (radians)
    double Lever;       // L: the lower lever's length
    double Pivot;       // p: its pivot's distance from the middle along y
};

constexpr PantographShape TpShape{PantographTpModel, 2.97, 0.05236, 1.18, 0.61};
constexpr PantographShape L13uShape{PantographL13uModel, 2.65, 0.06981, 1.07, 0.5};

constexpr float PantographHeadHeight = 0.515f;
constexpr float LeverPivotHeight = 0.312f;

double ArmAngle(const PantographShape& shape, double h) {
    // A height beyond the arms' reach stands them upright rather than
    // breaking the drawing.
    return std::asin(std::clamp(h / shape.ArmLength, -1.0, 1.0)) + shape.LowAngle;
}

void DrawPart(int modelSlot, float x, float y, float z, float aboutX) {
    qb::BeginObj3D();
    qb::Position3D(x, y, z);
    if (aboutX != 0.0f) qb::RotateX(aboutX);
    DrawShared(modelSlot);
    qb::EndObj3D();
}

void DrawPantograph(const PantographShape& shape, bool firstPair, float x, float y, float z, float heading, float h,
                    float scale) {
    BeginPose(x, y, z, heading);
    qb::Scale3D(scale);
    qb::SetTexture(SharedTexture(PantographTexture));
    DrawShared(shape.FirstModel);
    const double alpha = ArmAngle(shape, h);
    const float a = static_cast<float>(alpha / DegreesToRadians);
    const float reach = static_cast<float>(shape.Lever * std::cos(alpha));
    const float rise = static_cast<float>(LeverPivotHeight + shape.Lever * std::sin(alpha));
    const float p = static_cast<float>(shape.Pivot);
    DrawPart(shape.FirstModel + 1, 0.0f, 0.0f, PantographHeadHeight + h, 0.0f);
    if (firstPair) {
        DrawPart(shape.FirstModel + 2, 0.0f, -p, LeverPivotHeight, a);
        DrawPart(shape.FirstModel + 3, 0.0f, -p - reach, rise, -a);
    }
    DrawPart(shape.FirstModel + 4, 0.0f, p, LeverPivotHeight, -a);
    DrawPart(shape.FirstModel + 5, 0.0f, p + reach, rise, a);
    qb::EndObj3D();
}

// --- Brake equipment ------------------------------------------------------------------

// An isolating cock of state s (0 closed, 1 open) at its place on a valve:
// turned a quarter turn about y while closed.
struct CockPlace {
    float X, Y, Z;
    float AboutZ;
    float AboutY;      // the turn when open
    float ClosedTurn;  // added about y per unit of (1 - s)
    float Scale;
};

void DrawCock(int8_t state, const CockPlace& place) {
    if (state < 0) return;
    qb::BeginObj3D();
    qb::Position3D(place.X, place.Y, place.Z);
    if (place.AboutZ != 0.0f) qb::RotateZ(place.AboutZ);
    qb::RotateY(place.AboutY + place.ClosedTurn * static_cast<float>(1 - state));
    if (place.Scale != 1.0f) qb::Scale3D(place.Scale);
    DrawShared(CockModel);
    qb::EndObj3D();
}

// --- Speedometer --------------------------------------------------------------------------

void SampleSpeedometer() {
    const double wear = std::max(SpeedometerWearFactor, 1);
    const double speed = std::fabs(RecordOrEmpty(Wheelsets, 1).WheelSpeedKmh);
    if (SpeedoResampleCounter <= 0) {
        SpeedoResampleCounter = RoundInt(1.5 * TicksPerSecond);
        SpeedoSampledSpeed = static_cast<float>(wear * static_cast<double>(RoundHalfEven(speed / wear)));
    } else {
        --SpeedoResampleCounter;
    }
    // A worn drive flutters: a step up on the whole second while the train
    // is not slower than the sample, a step down for most of every eighth
    // second.
    const int64_t tenths = RoundHalfEven(GameClockSeconds * 10.0);
    const double sample = SpeedoSampledSpeed;
    double target = sample;
    if (tenths % 10 == 0 && speed >= sample && wear <= sample)
        target = sample + wear;
    else if (tenths % 80 >= 1 && tenths % 80 <= 7 && wear < sample)
        target = sample - wear;
    target *= 1 - TroubleState(TroubleSpeedometerDrive);
    SpeedoTargetSpeed = static_cast<float>(target);
    SpeedoShownSpeed += (SpeedoTargetSpeed - SpeedoShownSpeed) * 15.0 / TicksPerSecond;
}

// A pen or mark of the chart, from the body's origin.
void DrawPen(int modelSlot, float x, double z) {
    qb::BeginObj3D();
    qb::Position3D(x, 0.0f, static_cast<float>(z));
    DrawShared(modelSlot);
    qb::EndObj3D();
}

void DrawClockHand(float scale, double turn) {
    qb::BeginObj3D();
    qb::Position3D(0.001f, 0.0f, 0.027f);
    qb::Scale3D(scale);
    qb::RotateY(static_cast<float>(turn));
    DrawShared(ClockHandModel);
    qb::EndObj3D();
}

// --- Cab signals ------------------------------------------------------------------------

struct SignalGlow {
    uint32_t Colour;
    float Z;
    float Size;
};

// Lamps 1 to 5: white, red, red-yellow, yellow, green.
constexpr SignalGlow KlubSignalGlows[] = {
    {0xFFFFFF, 0.022f, 0.24f}, {0x3333FF, 0.037f, 0.32f}, {0x33AAFF, 0.053f, 0.32f},
    {0x33DDFF, 0.07f, 0.32f},  {0x55FF33, 0.085f, 0.32f},
};
constexpr SignalGlow CabSignalGlows[] = {
    {0xFFFFFF, 0.049f, 0.35f}, {0x3333FF, 0.091f, 0.35f}, {0x33AAFF, 0.133f, 0.25f},
    {0x33DDFF, 0.176f, 0.25f}, {0x55FF33, 0.219f, 0.35f},
};

void BeginTiltedPose(float x, float y, float z, float heading, float tilt) {
    BeginPose(x, y, z, heading);
    qb::RotateX(-tilt);
}

}  // namespace

void DrawCabLamp(uint32_t colour, int32_t alpha, float x, float y, float z, float rotX, float rotZ, float size) {
    qb::BeginObj3D();
    qb::Position3D(x, y, z);
    qb::RotateX(rotX);
    qb::RotateZ(rotZ);
    qb::Scale3D(size);
    qb::SetTexture(SharedTexture(CabLampTexture));
    qb::Color3D(colour, std::clamp(alpha, 0, 254), 0, 0.0f);
    DrawShared(CabLampModel);
    qb::EndObj3D();
}

namespace {

// The sun's three lights in the cab's frame: its strength and colour, and
// where the lights stand round the cab (the sun's azimuth and the two
// sides, 700 m out).
struct CabSun {
    double Clock = std::numeric_limits<double>::quiet_NaN();
    double Heading = std::numeric_limits<double>::quiet_NaN();
    uint8_t NightEnd = 0, NightStart = 0;
    double Ramp = 0.0;
    uint32_t Colour = 0;
    float X[3] = {}, Y[3] = {};
};

// The cab sets its lighting two or three times a frame (its walls before
// the world, the cab, its windows) with the same clock and heading; the
// sun's part is a function of those two and the night's hours (which the
// winter hours change without moving the clock), so it is worked out again
// only when any of them differs from the last call's (a NaN never matches).
const CabSun& CabSunFor(double clock, double heading) {
    static CabSun sun;
    if (clock == sun.Clock && heading == sun.Heading && NightEndHour == sun.NightEnd &&
        NightStartHour == sun.NightStart)
        return sun;
    sun.Clock = clock;
    sun.Heading = heading;
    sun.NightEnd = NightEndHour;
    sun.NightStart = NightStartHour;
    sun.Ramp = SunRamp(clock);
    sun.Colour = SunColour(sun.Ramp);
    const double azimuth = SunAzimuth(clock) - heading + 90.0;
    const double angles[3] = {azimuth, azimuth - 90.0, azimuth + 90.0};
    for (int k = 0; k < 3; ++k) {
        sun.X[k] = static_cast<float>(700.0 * std::cos(angles[k] * DegreesToRadians));
        sun.Y[k] = static_cast<float>(700.0 * std::sin(angles[k] * DegreesToRadians));
    }
    return sun;
}

}  // namespace

void SetCabLighting(uint32_t colour, uint8_t flag, float x, float y, float z, float strength) {
    if (console::lighting != 1) return;
    qb::SetLight(0, x, y, z, colour, strength, flag, 0.1f);
    const LocoSection& head = RecordOrEmpty(LocoSections, 1);
    if (NightFlag == 1) {
        // The lamps stand in the world; the cab's frame turns with the cab,
        // so their offsets from the locomotive turn back by its heading.
        const double turn = (90.0 - CabHeading) * DegreesToRadians;
        for (int k = 1; k <= LampCount; ++k) {
            const LampPlace& lamp = LampList[static_cast<std::size_t>(k)];
            const double dx = lamp.X - head.DrawX, dy = lamp.Y - head.DrawY;
            qb::SetLight(k + 1, static_cast<float>(dx * std::cos(turn) - dy * std::sin(turn)),
                         static_cast<float>(dx * std::sin(turn) + dy * std::cos(turn)),
                         static_cast<float>(lamp.Z - head.PosZ), 0xCCEEFF, lamp.Range, 0, 0.1f);
        }
        return;
    }
    const CabSun& sun = CabSunFor(GameClockSeconds, CabHeading);
    const auto high = static_cast<float>(head.PosZ + 200.0);
    qb::SetLight(5, sun.X[0], sun.Y[0], high, sun.Colour, static_cast<float>(9000.0 * sun.Ramp / 25200.0), 0, 10.0f);
    qb::SetLight(6, sun.X[1], sun.Y[1], high, sun.Colour, static_cast<float>(8000.0 * sun.Ramp / 25200.0), 0, 0.1f);
    qb::SetLight(7, sun.X[2], sun.Y[2], high, sun.Colour, static_cast<float>(8000.0 * sun.Ramp / 25200.0), 0, 0.1f);
}

void LimitWorldToOpenings(const CabRoom& room, std::span<const WindowOpening> openings) {
    if (!qb::GlEyeInside(room.LowX, room.LowY, room.LowZ, room.HighX, room.HighY, room.HighZ)) return;
    for (const WindowOpening& o : openings)
        qb::GlLimitToOpening(o.X, o.Y, o.Z, o.AcrossX, o.AcrossY, o.AcrossZ, o.UpX, o.UpY, o.UpZ);
}

void DrawWheelset(uint8_t k, float x, float y, float z, float heading) {
    DrawWheelsetWith(k, x, y, z, heading, {-0.075f, 0.0f, -0.15f, 0.0f});
}

void DrawWheelset2(uint8_t k, float x, float y, float z, float heading) {
    DrawWheelsetWith(k, x, y, z, heading, {-0.2f, -0.15f, -0.4f, -0.3f});
}

double PantographTpAngle(double h) { return ArmAngle(TpShape, h); }
double PantographL13uAngle(double h) { return ArmAngle(L13uShape, h); }

void DrawPantographTp(float x, float y, float z, float heading, float h, float scale) {
    DrawPantograph(TpShape, true, x, y, z, heading, h, scale);
}

void DrawPantographL13u(float x, float y, float z, float heading, float h, float scale) {
    DrawPantograph(L13uShape, true, x, y, z, heading, h, scale);
}

void DrawPantographL13uOneArm(float x, float y, float z, float heading, float h, float scale) {
    DrawPantograph(L13uShape, false, x, y, z, heading, h, scale);
}

void DrawDevice367(uint8_t frame, float x, float y, float z, float heading) {
    BeginPose(x, y, z, heading);
    qb::SetTexture(SharedTexture(Device367Texture));
    DrawShared(Device367Model, frame);
    qb::EndObj3D();
}

void DrawEpkValve(uint8_t, int8_t cock1, int8_t cock2, float x, float y, float z, float heading) {
    BeginPose(x, y, z, heading);
    qb::SetTexture(SharedTexture(EpkValveTexture));
    DrawShared(EpkValveModel);
    qb::SetTexture(SharedTexture(ValveTexture));
    DrawCock(cock1, {-0.13f, 0.02f, -0.49f, 0.0f, 0.0f, 90.0f, 0.7f});
    DrawCock(cock2, {-0.003f, 0.03f, -0.5f, 0.0f, 0.0f, 90.0f, 1.5f});
    qb::EndObj3D();
}

void DrawDriverBrakeValve(int8_t cock1, int8_t cock2, float x, float y, float z, float heading, float handle) {
    BeginPose(x, y, z, heading);
    qb::SetTexture(SharedTexture(ValveTexture));
    DrawShared(DriverValveModel);
    DrawCock(cock1, {0.014f, 0.046f, -0.517f, -50.0f, 180.0f, 90.0f, 1.5f});
    DrawCock(cock2, {-0.073f, -0.027f, -0.5f, -82.0f, 180.0f, -90.0f, 1.5f});
    qb::BeginObj3D();
    qb::RotateZ(-20.0f - 12.5f * handle);
    DrawShared(DriverValveHandleModel);
    qb::EndObj3D();
    qb::EndObj3D();
}

void DrawLocoBrakeValve(int32_t valveType, int8_t cock, float x, float y, float z, float heading, float handle) {
    BeginPose(x, y, z, heading);
    qb::SetTexture(SharedTexture(valveType == 215 ? Valve215Texture : ValveTexture));
    DrawShared(LocoValveModel);
    DrawCock(cock, {-0.065f, 0.006f, -0.342f, -75.3f, 0.0f, 90.0f, 1.0f});
    qb::BeginObj3D();
    // Pushed forward the handle sinks into its release notches; the 254's
    // handle also swings back past its running position.
    if (handle > 0.0f) {
        qb::Position3D(0.0f, 0.0f, -0.001f * handle);
        qb::RotateZ(-45.0f * handle);
    } else if (handle < 0.0f && valveType == 254) {
        qb::RotateZ(-10.0f * handle);
    }
    DrawShared(LocoValveHandleModel);
    qb::EndObj3D();
    qb::EndObj3D();
}

void DrawKlubCase(float x, float y, float z, float heading) {
    BeginPose(x, y, z, heading);
    qb::SetTexture(SharedTexture(KlubTexture));
    DrawShared(SpeedometerBodyModel, 0, 0);
    qb::EndObj3D();
}

void DrawKlubCaseV2(float x, float y, float z, float tilt, float heading) {
    qb::BeginObj3D();
    qb::Position3D(x, y, z);
    qb::RotateX(tilt);
    qb::RotateZ(heading);
    qb::SetTexture(SharedTexture(KlubCaseV2Texture));
    DrawShared(KlubCaseV2Model, 0, 0);
    qb::EndObj3D();
}

void DrawSpeedometer(uint8_t variant, float x, float y, float z, float heading, float driveTilt) {
    BeginPose(x, y, z, heading);
    qb::SetTexture(SharedTexture(SpeedometerTexture));
    DrawShared(SpeedometerBodyModel, 0, 0);
    SampleSpeedometer();

    const double shown = SpeedoShownSpeed;
    const double topSpeed = variant == 0 ? 150.0 : 225.0;
    qb::BeginObj3D();
    qb::RotateY(static_cast<float>(119.0 - (variant == 0 ? 1.56 : 1.05) * shown));
    DrawShared(SpeedometerNeedleModel);
    qb::EndObj3D();

    // A 60-minute minute hand and a 24-hour hour hand.
    DrawClockHand(0.9f, -6.0 * (Minute + Second / 60.0));
    DrawClockHand(0.7f, -15.0 * (Hour + Minute / 60.0));

    DrawPen(PenModel, 0.004f, 0.089 + 0.039 * shown / topSpeed);
    if (SectionCount >= 1)
        DrawPen(PenModel, 0.027f, 0.102 + 0.026 * LocoSections[1].Brakes.BrakePipe.Pressure / 8.0);
    const int32_t halfHour = Minute >= 30 ? Minute - 30 : Minute;
    DrawPen(PenModel, -0.012f, 0.128 + 0.029 * halfHour / 30.0);
    DrawPen(MarkModel, -0.025f, LocoSignalLamp == LampYellow ? 0.132 : 0.135);
    DrawPen(PenModel, 0.038f, EpkHeld == 1 ? 0.14 : 0.143);
    DrawPen(PenModel, 0.02f, LocoSignalLamp == LampRedYellow ? 0.146 : 0.149);
    DrawPen(PenModel, 0.023f, LocoSignalLamp == LampWhite || LocoSignalLamp == LampRed ? 0.154 : 0.157);

    // The drives turn with the wheels, unless the drive is broken.
    const float driveTurn =
        static_cast<float>(std::fmod(10.0 * Odometer * (1 - TroubleState(TroubleSpeedometerDrive)), 360.0));
    qb::BeginObj3D();
    qb::Position3D(-0.063f, 0.087f, -0.053f);
    qb::RotateZ(driveTurn);
    DrawShared(DriveModel);
    qb::EndObj3D();
    qb::BeginObj3D();
    qb::Position3D(-0.063f, 0.087f, -0.183f);
    qb::RotateX(-driveTilt);
    qb::RotateZ(driveTurn);
    DrawShared(DriveShaftModel);
    qb::EndObj3D();
    qb::EndObj3D();
}

void DrawKlubCabSignal(uint8_t lamp, float x, float y, float z, float heading, float tilt) {
    BeginTiltedPose(x, y, z, heading, tilt);
    qb::SetTexture(SharedTexture(KlubTexture));
    DrawShared(CabSignalModel);
    qb::DeactiveLight(-1);
    if (lamp >= 1 && lamp <= 5) {
        const SignalGlow& glow = KlubSignalGlows[lamp - 1];
        qb::BeginObj3D();
        qb::Position3D(0.0f, 0.0f, glow.Z);
        DrawShared(CabSignalModel + lamp);
        qb::EndObj3D();
        DrawCabLamp(glow.Colour, 254, 0.0f, -0.001f, glow.Z, 0.0f, 0.0f, glow.Size);
    }
    qb::EndObj3D();
}

void DrawCabSignal(uint8_t lamp, float x, float y, float z, float heading, float tilt) {
    BeginTiltedPose(x, y, z, heading, tilt);
    qb::SetTexture(SharedTexture(CabSignalTexture));
    DrawShared(CabSignalModel, 0, 0);
    qb::DeactiveLight(-1);
    if (lamp >= 1 && lamp <= 5) {
        DrawShared(CabSignalModel + lamp);
        const SignalGlow& glow = CabSignalGlows[lamp - 1];
        DrawCabLamp(glow.Colour, 254, 0.024f, -0.073f, glow.Z, 0.0f, -47.0f, glow.Size);
    } else if (lamp == 6) {
        // Red and red-yellow together, without a glow.
        DrawShared(CabSignalModel + 1);
        DrawShared(CabSignalModel + 3);
    }
    qb::EndObj3D();
}

void DrawRbButton(uint8_t frame, float x, float y, float z, float heading, float tilt) {
    BeginTiltedPose(x, y, z, heading, tilt);
    qb::SetTexture(SharedTexture(VigilanceButtonTexture));
    DrawShared(VigilanceButtonModel, frame);
    qb::EndObj3D();
}

void ResetVehicleDrawing() {
    CabDrawnValues.fill(0.0);
    SpeedoResampleCounter = 0;
    SpeedoSampledSpeed = 0.0f;
    SpeedoTargetSpeed = 0.0f;
    SpeedoShownSpeed = 0.0;
}
