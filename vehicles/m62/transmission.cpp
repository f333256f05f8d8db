// The M62's electrical transmission: the controller notch, the diesel and
// two cab switches give the main generator its limits; the generator
// voltage creeps towards them at most 10 V a step; the six series motors in
// parallel on it follow with their currents, flux and force. The common
// traction step passes over motor type 1462 and sums the forces set here.
#include <cmath>

#include "state/process_state.h"
#include "state/variables.h"
#include "vehicles/m62/logic.h"
#include "vehicles/m62/m62.h"

namespace m62 {
namespace {

// Motor circuit resistance, ohm: armature and the field's share by beta.
constexpr float ArmatureResistance = 0.0211f;
constexpr float FieldResistance = 0.0105f;
constexpr float MaxMotorCurrent = 1100.0f;  // A, what one motor takes at most

// The field-weakening stages of the six motors.
constexpr float FullField = 1.0f;
constexpr float FirstStage = 0.6f;
constexpr float SecondStage = 0.36f;
constexpr float WeakeningFromNotch = 4.0f;

// The magnetisation curve: flux (V per km/h) of a field current (A).
float FluxOf(float fieldCurrent) {
    float i = fieldCurrent;
    float flux = 0.934f * (8.82e-9f * i * i * i - 3.11e-5f * i * i + 0.0414f * i);
    return flux < 0.0f ? 0.0f : flux;
}

// Two tests in one step, each at most one stage: weaker while the current
// is low for the voltage, stronger while it is high.
void StepFieldWeakening(float& beta, float voltage, float current) {
    if (!(voltage > 100.0f && current > 100.0f)) return;
    const float ratio = current / voltage;
    if (ratio < 5.6f && beta > 0.61f)
        beta = FirstStage;
    else if (ratio < 4.7f && beta > 0.361f)
        beta = SecondStage;
    if (ratio > 9.8f && beta < 0.59f)
        beta = FirstStage;
    else if (ratio > 10.5f && beta < 0.99f)
        beta = FullField;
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
    wheelset.TractionForce = static_cast<float>(direction) * 3.6f * wheelset.Flux * wheelset.ArmatureCurrent / 1000.0f;
    wheelset.MotorPower = voltage * wheelset.ArmatureCurrent / 1000.0f;
}

}  // namespace
}  // namespace m62

using namespace m62;

float m62_VoltageStep(float powerDeficit, float currentDeficit) {
    float a = powerDeficit / 40.0f;
    float b = currentDeficit / 40.0f;
    float step = 0.0f;
    if (a < b)
        step = a;
    else if (b < a)
        step = b;
    if (step > 10.0f) step = 10.0f;
    if (step < 0.0f) step = 0.0f;
    return step;
}

void m62_StepTransmission() {
    LocoSection* section = Section();
    Bogie* bogie = RecordAt(Bogies, 1);
    if (!section || !bogie) return;
    const float n = section->TapPosition;

    M62PowerLimit = 73.0f * n + 137.0f;
    M62DieselRpm = n == 0.0f ? 400.0f : 25.0f * n + 375.0f;
    // The fuel follows the notch's table, not the power delivered.
    section->EnergyLastStep = (0.2293745f * M62PowerLimit + 48.1112394f) / 3600.0f;
    M62CurrentLimit = 340.0f * n + 915.0f;
    M62VoltageLimit = 28.0f * n + 147.0f;

    float& voltage = bogie->SupplyVoltage;
    float gate = static_cast<float>(PositionOf(TractionSwitch)) * M62DieselState *
                 static_cast<float>(PositionOf(SafetyDevice));
    if (n == 0.0f || gate == 0.0f) {
        M62PowerLimit = 0.0f;
        M62CurrentLimit = 0.0f;
        M62VoltageLimit = 0.0f;
        voltage = 0.0f;
    }
    if (M62DieselState == 0.0f) {
        M62DieselRpm = 0.0f;
        section->EnergyLastStep = 0.0f;
    }

    M62MotorCurrent = 0.0f;
    for (int32_t k = 1; k <= MotorCount; ++k) M62MotorCurrent += RecordOrEmpty(Wheelsets, k).ArmatureCurrent;

    float& beta = section->FieldStep;
    if (PositionOf(FieldWeakeningSwitch) == 1 && n >= WeakeningFromNotch)
        StepFieldWeakening(beta, voltage, M62MotorCurrent);
    else
        beta = FullField;

    float power = M62MotorCurrent * voltage / 1000.0f;
    float step = m62_VoltageStep(std::fabs(M62PowerLimit - power), std::fabs(M62CurrentLimit - M62MotorCurrent));
    if (M62MotorCurrent < M62CurrentLimit && voltage < M62VoltageLimit && power < M62PowerLimit)
        voltage += step;
    else
        voltage -= step;
    if (voltage < 0.0f) voltage = 0.0f;

    for (int32_t k = 1; k <= WheelsetCount; ++k)
        if (Wheelset* wheelset = RecordAt(Wheelsets, k)) StepMotor(*wheelset, voltage, beta, bogie->Direction);
}
