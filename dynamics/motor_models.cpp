#include "dynamics/motor_models.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "dynamics/traction_circuit_marks.h"
#include "platform/rounding.h"
#include "state/process_state.h"
#include "state/variables.h"

namespace {

// Tractive effort of a ChS4-family locomotive (kN at 25 kV) on the even taps
// 2 to 32, at the speeds of TapSpeeds.
constexpr int TapColumns = 16;
constexpr int TapRows = 20;
constexpr std::array<double, TapRows> TapSpeeds = {0,  2.5, 5,  10, 15, 20,  30,  40,  50,  60,
                                                   70, 80,  90, 100, 110, 120, 130, 140, 150, 160};
constexpr double TapEffort[TapRows][TapColumns] = {
    {70, 140, 200, 240, 300, 380, 420, 440, 460, 480, 500, 520, 540, 560, 580, 600},
    {55, 110, 160, 200, 260, 340, 380, 420, 440, 460, 480, 500, 520, 540, 560, 580},
    {40, 85, 130, 170, 230, 300, 340, 380, 420, 440, 460, 480, 500, 520, 540, 560},
    {30, 55, 87, 125, 167, 215, 285, 340, 380, 420, 440, 460, 480, 500, 520, 540},
    {20, 30, 65, 90, 120, 167, 225, 295, 340, 380, 420, 440, 460, 480, 500, 520},
    {10, 20, 45, 67, 90, 127, 175, 230, 320, 340, 380, 420, 440, 460, 480, 500},
    {10, 10, 20, 35, 45, 77, 107, 147, 220, 300, 340, 380, 420, 440, 460, 480},
    {10, 10, 10, 20, 27, 45, 65, 97, 147, 205, 295, 340, 380, 420, 440, 460},
    {9, 10, 10, 10, 15, 20, 40, 65, 95, 140, 200, 280, 340, 380, 420, 440},
    {9, 9, 10, 10, 10, 10, 25, 40, 65, 90, 140, 200, 280, 340, 380, 420},
    {9, 9, 9, 10, 10, 10, 10, 25, 45, 67, 100, 145, 207, 290, 340, 380},
    {8, 9, 9, 9, 10, 10, 10, 10, 30, 47, 70, 105, 150, 207, 290, 340},
    {8, 8, 9, 9, 9, 9, 10, 10, 17, 33, 53, 76, 110, 155, 215, 287},
    {8, 8, 8, 9, 9, 9, 9, 10, 10, 25, 41, 59, 85, 115, 165, 213},
    {7, 8, 8, 8, 9, 9, 9, 9, 10, 15, 32, 47, 64, 90, 125, 160},
    {7, 7, 8, 8, 8, 8, 9, 9, 10, 10, 25, 37, 52, 68, 97, 127},
    {7, 7, 7, 8, 8, 8, 8, 9, 9, 10, 15, 30, 42, 57, 77, 100},
    {6, 7, 7, 7, 8, 8, 8, 8, 9, 10, 10, 25, 33, 46, 66, 83},
    {6, 6, 7, 7, 7, 7, 8, 8, 9, 9, 10, 15, 27, 38, 51, 67},
    {6, 6, 6, 7, 7, 7, 7, 8, 8, 9, 10, 10, 21, 30, 43, 57},
};
constexpr std::array<double, 6> Chs4FieldFactors = {1.0, 1.3, 1.46, 1.61, 1.74, 1.85};
constexpr std::array<double, 6> Chs7FieldFactors = {1.0, 0.85, 0.7, 0.575, 0.475, 0.4};
constexpr std::array<double, 8> Es5kFieldFactors = {0.98, 0.74, 0.57, 0.48, 0.97, 0.7, 0.52, 0.43};

// VL82m characteristic: speed, force on current system 1, on system 2.
struct Vl82Point {
    double Speed, Force1, Force2;
};
constexpr std::array<Vl82Point, 18> Vl82Characteristic = {{
    {0, 1400, 3400}, {20, 700, 1700}, {23, 563, 1600}, {25, 408, 1500}, {27.5, 299, 1400}, {30, 212, 1300},
    {35, 128, 1100}, {40, 86, 900},   {45, 56, 700},   {50, 36, 510},   {55, 26, 348},     {60, 20, 252},
    {65, 10, 187},   {70, 9, 142},    {80, 8, 89},     {90, 7, 58},     {100, 6, 36},      {110, 5, 26},
}};

// VL80t transformer by notch 0..33: ratio, reactance factor, resistance and
// the extra reactance of the notches between the transformer's sections.
constexpr int NotchCount = 34;
constexpr std::array<double, NotchCount> TransformerRatio = {
    431,  431,  265.3, 191.6, 149.9, 123.2, 104.5, 90.7, 80.2, 71.8, 65.1, 59.5, 54.7, 50.7, 47.2, 44.2, 41.5,
    39.2, 37.1, 35.2,  33.5,  31.9,  30.5,  29.2,  28,   26.9, 25.9, 25,   24.1, 23.3, 22.5, 21.8, 21.2, 20.5};
constexpr std::array<double, NotchCount> TransformerReactance = {
    134, 134, 94,  75,  54,  37.3, 33.3, 29.2, 25.2, 21.1, 18.9, 16.7, 14.4, 12.2, 11.3, 10.4, 9.4,
    8.5, 8.2, 7.9, 7.6, 7.3, 7.2,  7.1,  7,    7,    7,    7,    7,    7,    7.1,  7.2,  7.3,  7.5};
constexpr std::array<double, NotchCount> TransformerResistance = {
    0.012,  0.012, 0.012, 0.012, 0.0105, 0.009, 0.009, 0.009,  0.0075, 0.006, 0.006, 0.006,
    0.0045, 0.003, 0.003, 0.003, 0.0015, 0,     0.0015, 0.003, 0.003,  0.003, 0.0045, 0.006,
    0.006,  0.006, 0.0075, 0.009, 0.009, 0.009, 0.0105, 0.012, 0.012,  0.012};

double ExtraReactance(int notch) {
    return notch % 4 == 1 || notch == 0 ? 0.0 : 0.12;
}

// The reactance term of the rectifier drops falls with the current and would
// reach zero near 3,100 A; below this floor it is held so the drops stay finite.
constexpr double MinCommutationReactance = 0.1;

// Resistance of a rectifier motor's armature circuit: the field winding's
// share k of 0.01095 ohm and the rest of the circuit.
double RectifierMotorResistance(double fieldFactor) {
    return 0.01095 * fieldFactor + 0.03285;
}

// A whole number from a control value, held within lo..hi before it is
// rounded, so a stray value can neither index past a table nor overflow.
int RoundedWithin(double value, int lo, int hi) {
    if (!(value >= lo)) return lo;
    if (value > hi) return hi;
    return RoundInt(value);
}

int TruncatedWithin(double value, int lo, int hi) {
    if (!(value >= lo)) return lo;
    if (value > hi) return hi;
    return static_cast<int>(std::trunc(value));
}

template <std::size_t N>
double TableAt(const std::array<double, N>& table, int index) {
    return table[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(N) - 1))];
}

// The effort of a tap at one speed row: even taps read their column, tap 1 a
// third of tap 2, odd taps the mean of their neighbours.
double TapEffortAt(int row, int tap) {
    const double* efforts = TapEffort[row];
    if (tap % 2 == 0) return efforts[tap / 2 - 1];
    if (tap == 1) return efforts[0] / 3.0;
    return (efforts[(tap - 1) / 2 - 1] + efforts[(tap + 1) / 2 - 1]) / 2.0;
}

// Magnetisation curves: flux (V per km/h) against the field current.
double SeriesMotorFlux(double fieldCurrent) {
    double i = fieldCurrent;
    return 4.0152488e-8 * i * i * i - 8.2693163e-5 * i * i + 0.0635872 * i;
}

// The rectifier motors' magnetisation is a fit that peaks at this field
// current and turns over beyond it, down to a reversed flux above 2,300 A; a
// real field saturates, so above the peak the flux holds its peak value.
constexpr double RectifierFluxPeakCurrent = 1591.0;

double RectifierMotorFlux(double fieldCurrent) {
    double i = std::min(fieldCurrent, RectifierFluxPeakCurrent);
    double i2 = i * i;
    return -5.2048122e-15 * i2 * i2 * i + 1.425067e-11 * i2 * i2 + 2.0529964e-9 * i2 * i - 3.9460111e-5 * i2 +
           0.0471444 * i;
}

// The armature current follows its target at a rate that falls with speed.
// A step that would pass the target lands on it.
double FollowTargetCurrent(double current, double target) {
    double difference = target - current;
    if (difference == 0.0) return current;
    double rate = 100.0 / (10.0 + TrainSpeedAbsKmh);
    double next = current + difference * rate / TicksPerSecond;
    if ((target - next) * difference <= 0.0) return target;
    return next;
}

// Friction and iron losses of the 2ES5K and VL80t motors as a force (kN)
// against the direction of the wheel's motion.
double MotorLossForce(const Wheelset& wheelset, double armatureCurrent) {
    double v = wheelset.WheelSpeedKmh;
    double vk = std::fabs(v);
    if (vk < 1.0) return 0.0;
    double flux = wheelset.Flux;
    double ia = armatureCurrent;
    double loss = 89.55 * vk + (1.224 - 7125e-8 * ia + 17.95e-8 * ia * ia) * 40.13 * flux * flux *
                                   std::pow(0.01779 * vk, 1.5);
    double sign = v / std::fabs(v + 0.001);
    return sign * loss * 0.001 / (std::fabs(wheelset.WheelSpeed) + 0.1);
}

double DirectionSign(int direction) {
    return direction > 0 ? 1.0 : direction < 0 ? -1.0 : 0.0;
}

// Bogie 1, which carries the regulated voltage of the VL80t and 2ES5K. A
// vehicle without bogies gets a scratch record, so the models never write
// the empty record 0.
Bogie& FirstBogie() {
    static Bogie scratch;
    if (BogieCount >= 1 && Bogies.size() > 1) return Bogies[1];
    scratch = Bogie();
    return scratch;
}

// Brake force of a rheostatic brake; field is 0.6 for a weakened excitation.
float RheostaticBrake(bool secondValueOut, float& currentOut, double speed, double excitation, double field) {
    double force = 4.6 * speed * excitation * field;
    double first = 4.3 * force;
    double second = 1200.0 * excitation;
    // Above the brake's power limit the force falls with speed, and the
    // currents of the resistor groups swap roles.
    if (force > 280.0) {
        force = 280.0 - (speed - 60.0 / field) * 2.0;
        first = 1200.0 * excitation;
        second = 4.3 * force;
    }
    currentOut = static_cast<float>(secondValueOut ? second : first);
    return static_cast<float>(force / 8.0);
}

}  // namespace

float TapTractiveEffort(float tap, float wheelSpeed, float fieldStep) {
    double v = std::fabs(static_cast<double>(wheelSpeed) * 3.6);
    int t = RoundedWithin(static_cast<double>(tap) + 0.1, 0, 33);
    if (t <= 0 || t > 32) return 0.0f;
    for (int row = 0; row + 1 < TapRows; ++row) {
        double s1 = TapSpeeds[static_cast<std::size_t>(row)];
        double s2 = TapSpeeds[static_cast<std::size_t>(row) + 1];
        if (s1 <= v && v < s2) {
            double f1 = TapEffortAt(row, t);
            double f2 = TapEffortAt(row + 1, t);
            double force = f1 + (f2 - f1) * (v - s1) / (s2 - s1);
            return static_cast<float>(force * CatenaryVoltage / 25.0 * Chs4FieldFactor(fieldStep));
        }
    }
    return 0.0f;
}

float CurrentFromForce(float force) {
    double f = force;
    if (f < 35.0) return static_cast<float>(f * 400.0 / 35.0);
    return static_cast<float>((f - 35.0) * 900.0 / 172.0 + 400.0);
}

float Vl82TractiveEffort(uint8_t currentSystem, float position, float wheelSpeed, float fieldStep) {
    if (currentSystem != 1 && currentSystem != 2) return 0.0f;
    // The characteristic is shared among the starting positions; a position
    // below 0 (none exists) would divide by zero at -1, so the share never
    // rises above the whole characteristic.
    double share = static_cast<double>(position) + 1.0;
    if (share < 1.0) share = 1.0;
    double v = std::fabs(static_cast<double>(wheelSpeed) * 3.6);
    for (std::size_t i = 0; i + 1 < Vl82Characteristic.size(); ++i) {
        const Vl82Point& a = Vl82Characteristic[i];
        const Vl82Point& b = Vl82Characteristic[i + 1];
        if (a.Speed <= v && v < b.Speed) {
            double fa = currentSystem == 1 ? a.Force1 : a.Force2;
            double fb = currentSystem == 1 ? b.Force1 : b.Force2;
            double force = fa + (fb - fa) * (v - a.Speed) / (b.Speed - a.Speed);
            return static_cast<float>((0.2 * fieldStep + 1.0) * force / share);
        }
    }
    return 0.0f;
}

float Vl82MotorCurrent(uint8_t currentSystem, float force, float speed) {
    double f = std::fabs(static_cast<double>(force));
    if (speed < 25.0f) return static_cast<float>(f * 1.35 * 2.08);
    if (currentSystem == 1) return static_cast<float>(f * 1.35 * speed / 12.0);
    if (currentSystem == 2) return static_cast<float>(f * 1.35 * speed / 24.0);
    return 0.0f;
}

float LowSpeedForceFactor(float fieldStep, float speed, float threshold) {
    if (fieldStep == 0.0f || speed > threshold) return 1.0f;
    return static_cast<float>(speed / 180.0 + 0.5);
}

void EmuMotor(int direction, Wheelset& wheelset, float speed, float startResistance, float motorVoltage,
              float fieldFactor) {
    if (TrainSpeedAbsKmh >= 200.0) {
        wheelset.ArmatureCurrent = 0.0f;
        wheelset.FieldCurrent = 0.0f;
        wheelset.TractionForce = 0.0f;
        return;
    }
    double flux = SeriesMotorFlux(wheelset.FieldCurrent);
    wheelset.Flux = static_cast<float>(flux);
    double target = (motorVoltage - std::fabs(static_cast<double>(speed)) * flux) / (0.077 + startResistance);
    if (target < 0.0) target = 0.0;
    double current = FollowTargetCurrent(wheelset.ArmatureCurrent, target);
    wheelset.ArmatureCurrent = static_cast<float>(current);
    wheelset.FieldCurrent = static_cast<float>(current * fieldFactor);
    wheelset.TractionForce = static_cast<float>(DirectionSign(direction) * 3.6 * flux * current / 1000.0);
}

void AcMotorByTap(uint8_t returnMark, int direction, Wheelset& wheelset, float catenaryVoltage, float notch,
                  float fieldFactor) {
    int i = RoundedWithin(notch, 0, NotchCount - 1);
    double a = TableAt(TransformerRatio, i);
    double b = TableAt(TransformerReactance, i);
    double c = TableAt(TransformerResistance, i);
    double ia = wheelset.ArmatureCurrent;
    double udo = 0.9 * catenaryVoltage / a;
    double x = b * udo / 175000.0;
    double xs = std::max(ExtraReactance(i) + 3.947 - 2.0 * 0.000628 * ia, MinCommutationReactance);
    double g = 0.66 * b * udo / (std::max(2.0 * ia + 0.001, 0.001) * xs);
    double udy = 2.0 / std::numbers::pi * (1.0 + 0.2 * g) * x * ia * 2.0;
    double udrt = (c + 1.89 / (a * a) + 0.0054) * (0.88 + 0.18 * g) * ia * 2.0;
    double udr = 0.0062 * std::sqrt(1.0 + 0.13 * g * g) * ia * 2.0;
    double ud = (notch > 0.0f && returnMark != 0) ? udo - udy - 0.7 * udrt - udr - 4.4 : 0.0;
    Ud = static_cast<float>(ud);
    Udy = static_cast<float>(udy);
    Udrt = static_cast<float>(udrt);
    Udr = static_cast<float>(udr);
    FirstBogie().SupplyVoltage = static_cast<float>(ud - ia * fieldFactor * 0.01095);

    double flux = RectifierMotorFlux(wheelset.FieldCurrent);
    wheelset.Flux = static_cast<float>(flux);
    double v = std::fabs(static_cast<double>(wheelset.WheelSpeedKmh));
    double target = std::clamp((ud - v * flux) / RectifierMotorResistance(fieldFactor), 0.0, 10000.0);
    double current = FollowTargetCurrent(ia, target);
    wheelset.ArmatureCurrent = static_cast<float>(current);
    wheelset.FieldCurrent = static_cast<float>(current * fieldFactor);
    wheelset.MotorPower = static_cast<float>(current * ud / 1000.0);
    double force = DirectionSign(direction) * 3.6 * flux * current / 1000.0;
    wheelset.TractionForce = static_cast<float>(force - MotorLossForce(wheelset, current));
}

void DcMotorWithRegen(uint8_t on, int direction, uint8_t regeneration, float catenaryVoltage, float currentLimit,
                      float speedSetpoint, float fieldFactor, uint8_t automaticRegulation, Wheelset& wheelset) {
    Bogie& bogie = FirstBogie();
    double ia = wheelset.ArmatureCurrent;
    double v = wheelset.WheelSpeedKmh;
    double vk = std::fabs(v);
    double limit = currentLimit;
    // The regulator's setting: a current the control aims at.
    double u = 0.0;
    if (regeneration == 0) {
        if (automaticRegulation == 0) {
            u = limit > 0.0 ? limit * catenaryVoltage / 27500.0 : 0.0;
            bogie.SupplyVoltage = static_cast<float>(u - 0.01095 * ia * fieldFactor);
        } else {
            u = std::clamp((speedSetpoint - vk) * 100.0, 0.0, std::max(limit, 0.0));
        }
    } else {
        u = automaticRegulation == 1 ? (vk - speedSetpoint) * 100.0 : vk * 100.0;
        bogie.SupplyVoltage = static_cast<float>(wheelset.Flux * v + 0.0315 * ia);
    }
    if (on == 0) {
        bogie.SupplyVoltage = 0.0f;
        u = 0.0;
    }

    double flux = RectifierMotorFlux(wheelset.FieldCurrent);
    wheelset.Flux = static_cast<float>(flux);
    double resistance = RectifierMotorResistance(fieldFactor);
    double target = 0.0;
    if (regeneration == 0) {
        if (automaticRegulation == 0) {
            target = std::clamp((u - vk * flux) / resistance - 10.0, 0.0, 2000.0);
        } else {
            target = std::clamp((bogie.SupplyVoltage - vk * flux) / resistance, 0.0, 2000.0);
            double voltage = bogie.SupplyVoltage;
            if (target < u) voltage += 2.0;
            if (target > u) voltage -= 4.0;
            bogie.SupplyVoltage = static_cast<float>(std::clamp(voltage, 0.0, 945.0));
        }
    } else {
        target = bogie.SupplyVoltage / 1.1;
        double excitation = wheelset.FieldCurrent;
        if (target < u && std::fabs(limit) > target && target < 830.0)
            excitation += 3.0;
        else
            excitation -= 6.0;
        wheelset.FieldCurrent = static_cast<float>(std::clamp(excitation, 0.0, 1100.0));
    }

    double current = FollowTargetCurrent(ia, target);
    wheelset.ArmatureCurrent = static_cast<float>(current);
    if (regeneration == 0) wheelset.FieldCurrent = static_cast<float>(current * fieldFactor);
    wheelset.MotorPower = static_cast<float>(current * Ud / 1000.0);
    double force = 3.6 * flux * current / 1000.0;
    force = regeneration == 0 ? DirectionSign(direction) * force : -force;
    wheelset.TractionForce = static_cast<float>(force - MotorLossForce(wheelset, current));
}

float CalcTractiveEffortEd4m(float position, float speed) {
    double c = position;
    double v = speed;
    if (c < 0.0) return static_cast<float>(c * v / 4.0);
    // Each group of positions has its own knee speed and hyperbola.
    struct Group {
        double Top, Divisor, Knee, Numerator, Offset;
    };
    constexpr Group groups[] = {{9, 9, 17, 400, 3}, {11, 11, 17, 700, 7}, {16, 16, 37, 900, 7}, {18, 18, 37, 1700, 9}};
    double bottom = 0.0;
    for (const Group& group : groups) {
        if (bottom < c && c <= group.Top) {
            double effort = v <= group.Knee ? 80.0 : std::min(group.Numerator / (v - group.Knee) - group.Offset, 80.0);
            return static_cast<float>(c / group.Divisor * effort / 4.0);
        }
        bottom = group.Top;
    }
    return 0.0f;
}

float CalcTractiveEffortEd9m(float position, float speed) {
    double c = position;
    double v = speed;
    if (c < 0.0) return static_cast<float>(c * v / 4.0);
    if (c == 0.0) return 0.0f;
    double d = (v + 8.5) - 2.25 * c;
    // The hyperbola has its pole where d is 0; within a hair of it the value
    // the curve takes at the pole is used, so the force never leaves the
    // range of a float.
    double effort = std::fabs(d) < 1e-3 ? 100.0 : (75.0 * c + 250.0) / d - 15.0;
    if (effort < 0.0) effort = 0.0;
    return static_cast<float>(effort / 4.0);
}

float RheostaticBrakeChs8(int32_t wheelset, float& currentOut, float speed, float excitation) {
    // Each section's brake switch weakens the excitation of its four motors
    // while it has no supply.
    double field = 1.0;
    if (wheelset >= 1 && wheelset <= 4 && ElementSupplyMark(3591) == 0) field = 0.6;
    if (wheelset >= 5 && wheelset <= 8 && ElementSupplyMark(3592) == 0) field = 0.6;
    return RheostaticBrake(wheelset == 1 || wheelset == 8, currentOut, speed, excitation, field);
}

float RheostaticBrakeChs4t(int32_t wheelset, float& currentOut, float speed, float excitation) {
    return RheostaticBrake(wheelset == 6, currentOut, speed, excitation, 1.0);
}

float RectifiedBogieVoltage(float lineVoltage, float tap, float bogieCurrent) {
    // The drop's divisor falls as the tap rises and would reach zero at tap
    // 82, far beyond any tap changer; it is held at a sane minimum.
    double divisor = std::max((32.0 - tap) / 10.0 + 5.0, 1.0);
    double voltage = tap * 30.0 * lineVoltage / 25.0 - bogieCurrent / divisor;
    return static_cast<float>(std::max(voltage, 0.0));
}

double FifthOfProduct(int32_t a, int32_t b) {
    return 0.2 * a * b;
}

float Chs4FieldFactor(float fieldStep) {
    return static_cast<float>(TableAt(Chs4FieldFactors, RoundedWithin(fieldStep, 0, 5)));
}

float Chs7FieldFactor(float fieldStep) {
    return static_cast<float>(TableAt(Chs7FieldFactors, RoundedWithin(fieldStep, 0, 5)));
}

float Es5kFieldFactor(float fieldStep) {
    return static_cast<float>(TableAt(Es5kFieldFactors, TruncatedWithin(fieldStep, 0, 7)));
}

void ResetMotorModels() {
    Ud = Udy = Udrt = Udr = 0.0f;
}
