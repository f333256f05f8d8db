// The electrical transmission the M62 and the 2TE10U share: a diesel drives
// a main generator whose voltage creeps towards the notch's limits, and six
// series traction motors in parallel on it follow with their currents, flux
// and force. What differs between the units is the notch table (data below)
// and what each does around the shared steps (the M62's fuel rate, the
// 2TE10U's second section, diesel load and oil pressure).
#pragma once

#include <cstdint>

struct Wheelset;

namespace diesel_electric {

// A straight line over the controller notch: Slope x n + Offset.
struct NotchLine {
    float Slope = 0.0f;
    float Offset = 0.0f;
    float At(float notch) const { return Slope * notch + Offset; }
};

struct NotchTable {
    NotchLine PowerLimit;    // kW of the generator
    NotchLine CurrentLimit;  // A of the six motors together
    NotchLine VoltageLimit;  // V of the generator
    NotchLine Rpm;           // diesel speed at notches 1 and up
    float IdleRpm = 0.0f;    // diesel speed at notch 0
};

// The M62 (one section).
constexpr NotchTable M62Notches{{73.0f, 137.0f}, {340.0f, 915.0f}, {28.0f, 147.0f}, {25.0f, 375.0f}, 400.0f};
// One section of the 2TE10U; notch 1's speed lies two below idle.
constexpr NotchTable Te10uNotches{{121.0f, -11.0f}, {340.0f, 915.0f}, {34.0f, 225.0f}, {42.0f, 226.0f}, 270.0f};

// The generator's limits for the notch and the summed current of its motors.
struct Generator {
    float PowerLimit = 0.0f;
    float CurrentLimit = 0.0f;
    float VoltageLimit = 0.0f;
    float MotorCurrent = 0.0f;
};

void SetNotchLimits(const NotchTable& table, float notch, Generator& generator);
// The diesel's speed at a notch while it runs.
float RunningRpm(const NotchTable& table, float notch);
// No traction: the limits and the voltage drop to 0 at once.
void CutOff(Generator& generator, float& voltage);
// The armature currents of wheelsets first..last summed (unregistered ones
// count 0).
float SummedArmatureCurrent(int32_t first, int32_t last);

// Two tests in one step, each at most one stage: weaker while the current
// is low for the voltage, stronger while it is high. Above 100 V and 100 A
// only.
void StepFieldWeakening(float& beta, float voltage, float current);

// The generator voltage's change in one step from the power deficit (kW)
// and the current deficit (A): the smaller over 40, at most 10 V, nothing
// when the two are exactly equal.
float VoltageStep(float powerDeficit, float currentDeficit);
// Up by the step while under all three limits, else down; never negative.
void StepGeneratorVoltage(const Generator& generator, float& voltage);

// One motor on the generator: flux from the previous step's field current,
// the current following its target (never negative: no regeneration), the
// series field, the force signed by the reverser and the power.
void StepMotor(Wheelset& wheelset, float voltage, float beta, int8_t direction);

}  // namespace diesel_electric
