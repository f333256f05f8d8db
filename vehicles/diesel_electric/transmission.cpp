/*
 * Steps a diesel-electric transmission through free functions that work on the caller's Generator,
 * voltage, field ratio beta and Wheelset records, keeping no state of their own. SetNotchLimits or
 * CutOff fill the generator's limits, and StepGeneratorVoltage moves the voltage against them and
 * MotorCurrent, which SummedArmatureCurrent can sum from the wheelsets. StepMotor turns that
 * voltage and beta into each wheelset's current, flux, force and power.
 */
#include "vehicles/diesel_electric/transmission.h"

#include <cmath>

#include "state/process_state.h"
#include "state/registries.h"
#include "state/variables.h"

namespace diesel_electric {
namespace {

// Motor circuit resistance, ohm: armature and the field's share by beta.
constexpr float ArmatureResistance = 0.0211f;
constexpr float FieldResistance = 0.0105f;
constexpr float MaxMotorCurrent = 1100.0f;  // A, what one motor takes at most

constexpr float FullField = 1.0f;
constexpr float FirstStage = 0.6f;
constexpr float SecondStage = 0.36f;

// The magnetisation curve: flux (V per km/h) of a field current (A).
float FluxOf(float fieldCurrent) {
    float i = fieldCurrent;
    // A cubic fit clamped at zero: at 1000 A it gives 0.934 x (8.82 - 31.1 + 41.4) = 17.86.
    float flux = 0.934f * (8.82e-9f * i * i * i - 3.11e-5f * i * i + 0.0414f * i);
    return flux < 0.0f ? 0.0f : flux;
}

}  // namespace

void SetNotchLimits(const NotchTable& table, float notch, Generator& generator) {
    generator.PowerLimit = table.PowerLimit.At(notch);
    generator.CurrentLimit = table.CurrentLimit.At(notch);
    generator.VoltageLimit = table.VoltageLimit.At(notch);
}

float RunningRpm(const NotchTable& table, float notch) {
    // Notch 0 takes the idle speed; the M62 at notch 10 runs 25 x 10 + 375 = 625.
    return notch == 0.0f ? table.IdleRpm : table.Rpm.At(notch);
}

void CutOff(Generator& generator, float& voltage) {
    generator.PowerLimit = 0.0f;
    generator.CurrentLimit = 0.0f;
    generator.VoltageLimit = 0.0f;
    voltage = 0.0f;
}

float SummedArmatureCurrent(int32_t first, int32_t last) {
    float sum = 0.0f;
    for (int32_t k = first; k <= last; ++k) sum += RecordOrEmpty(Wheelsets, k).ArmatureCurrent;
    return sum;
}

void StepFieldWeakening(float& beta, float voltage, float current) {
    if (!(voltage > 100.0f && current > 100.0f)) return;
    const float ratio = current / voltage;
    // Weakening moves one stage per call: at ratio 4 from full field this call sets 0.6, and only
    // the next reaches 0.36.
    if (ratio < 5.6f && beta > 0.61f)
        beta = FirstStage;
    else if (ratio < 4.7f && beta > 0.361f)
        beta = SecondStage;
    // Strengthening works the same way: at ratio 11 from 0.36 this call gives 0.6, and the next
    // gives full field.
    if (ratio > 9.8f && beta < 0.59f)
        beta = FirstStage;
    else if (ratio > 10.5f && beta < 0.99f)
        beta = FullField;
}

float VoltageStep(float powerDeficit, float currentDeficit) {
    float a = powerDeficit / 40.0f;
    float b = currentDeficit / 40.0f;
    float step = 0.0f;
    if (a < b)
        step = a;
    else if (b < a)
        step = b;
    // Deficits of 100 kW and 600 A give 2.5 and 15, so the step is 2.5 V.
    if (step > 10.0f) step = 10.0f;
    if (step < 0.0f) step = 0.0f;
    return step;
}

void StepGeneratorVoltage(const Generator& generator, float& voltage) {
    const float current = generator.MotorCurrent;
    const float power = current * voltage / 1000.0f;
    // The deficits are taken as magnitudes; only the three-limit test below chooses the sign.
    const float step =
        VoltageStep(std::fabs(generator.PowerLimit - power), std::fabs(generator.CurrentLimit - current));
    if (current < generator.CurrentLimit && voltage < generator.VoltageLimit && power < generator.PowerLimit)
        voltage += step;
    else
        voltage -= step;
    if (voltage < 0.0f) voltage = 0.0f;
}

void StepMotor(Wheelset& wheelset, float voltage, float beta, int8_t direction) {
    wheelset.Flux = FluxOf(wheelset.FieldCurrent);
    float target = (voltage - std::fabs(wheelset.WheelSpeedKmh) * wheelset.Flux) /
                   (FieldResistance * beta + ArmatureResistance);
    if (target < 0.0f) target = 0.0f;
    if (target > MaxMotorCurrent) target = MaxMotorCurrent;
    // The current follows faster at standstill (twice the rate) than at
    // speed, and never overshoots its target.
    float rate = static_cast<float>(10.0 / (10.0 + TrainSpeedAbsKmh) + 1.0);
    float gap = target - wheelset.ArmatureCurrent;
    if (std::fabs(gap) > 0.0f) {
        wheelset.ArmatureCurrent += gap * rate / static_cast<float>(TicksPerSecond);
        if (std::fabs(target - wheelset.ArmatureCurrent) > std::fabs(gap)) wheelset.ArmatureCurrent = target;
    }
    wheelset.FieldCurrent = wheelset.ArmatureCurrent * beta;
    // Flux times speed is the back EMF, so power over speed in m/s gives 3.6 x flux x current
    // newtons, divided by 1000 for kN.
    wheelset.TractionForce = static_cast<float>(direction) * 3.6f * wheelset.Flux * wheelset.ArmatureCurrent / 1000.0f;
    wheelset.MotorPower = voltage * wheelset.ArmatureCurrent / 1000.0f;
}

}  // namespace diesel_electric
