// The EP1M's own motor regulator, run first in every 10 Hz circuit step: it
// decides whether traction is permitted, works out each wheelset's armature
// and field current, flux and force in manual traction, automatic traction
// or regeneration, and then the voltage at the pantograph and the power
// drawn. The shared traction physics adds the forces later in the same step.
#include <algorithm>
#include <cmath>

#include "dynamics/traction_step.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/variables.h"
#include "vehicles/ep1m/ep1m.h"
#include "vehicles/ep1m/logic.h"

namespace ep1m {
namespace {

constexpr double SourceResistance = 0.0069;  // ohm, times the field ratio
constexpr double MotorResistance = 0.0231;   // ohm
constexpr double NominalLineVoltage = 27500.0;
constexpr double TargetCurrentLimit = 2000.0;
constexpr double SourceVoltageLimit = 1200.0;
constexpr double FieldCurrentLimit = 1100.0;
constexpr double RegenerativeCurrentLimit = 830.0;
constexpr double GeneratorRatio = 1.1;
constexpr double LineDropPerKw = 0.55;
constexpr double AmperesPerKmh = 100.0;
constexpr double AutoRaise = 2.0, AutoLower = 4.0;     // V a call
constexpr double FieldRaise = 3.0, FieldLower = 6.0;   // A a call
constexpr int32_t TractionControls[] = {TractionSwitch, FanSwitch1, FanSwitch2, FanSwitch3, MsudPowerSwitch,
                                        SafetyDeviceSwitch};

double Flux(double fieldCurrent) {
    const double i = fieldCurrent;
    return (1.42e-8 * i * i * i - 4.312e-5 * i * i + 0.04864 * i) / 1.3438559;
}

// Iron and friction losses of a motor turning at speed v (km/h), W.
double LossPower(double flux, double speed, double current) {
    const double v = std::fabs(speed);
    if (v < 1.0) return 0.0;
    return 1.18 * (40.13 * flux * flux * std::pow(0.01779 * v, 1.5) *
                       (1.224 - 7.125e-5 * current + 1.795e-7 * current * current) +
                   89.55 * v);
}

uint8_t TractionPermitted() {
    if (Ep1mMainSwitch != 1 || LineVoltage() <= WorkingLineVoltage) return 0;
    for (int32_t id : TractionControls)
        if (PositionOf(id) != 1) return 0;
    return 1;
}

float FieldRatio() {
    const LocoSection* first = Section(1);
    const int stage = first ? static_cast<int>(first->FieldStep) : 0;
    return Ep1mFieldRatios[static_cast<std::size_t>(std::clamp(stage, 0, 3))];
}

}  // namespace
}  // namespace ep1m

using namespace ep1m;

void ep1m_RegulateMotor(uint8_t tractionPermitted, int8_t reverser, uint8_t regenerating, float currentLimit,
                        float speedSetpoint, float fieldRatio, uint8_t automatic, Wheelset& wheelset) {
    Bogie* first = RecordAt(Bogies, 1);
    static float spare = 0.0f;
    float& u = first ? first->SupplyVoltage : spare;
    const double k = fieldRatio;
    const double v = wheelset.WheelSpeedKmh;
    const double speed = std::fabs(v);
    double ia = wheelset.ArmatureCurrent;
    double m = 0.0;
    if (regenerating == 0 && automatic == 0) {
        m = currentLimit > 0.0f ? currentLimit * PantographVoltage / NominalLineVoltage : 0.0;
        m = std::min(m, SourceVoltageLimit);
        u = static_cast<float>(m - ia * k * SourceResistance);
    } else if (regenerating == 0) {
        m = std::clamp((speedSetpoint - speed) * AmperesPerKmh, 0.0, std::max(0.0, double{currentLimit}));
    } else {
        m = automatic == 1 ? (speed - speedSetpoint) * AmperesPerKmh : speed * AmperesPerKmh;
        u = static_cast<float>(wheelset.Flux * v + MotorResistance * ia);
    }
    if (tractionPermitted == 0) {
        u = 0.0f;
        m = 0.0;
    }
    const double flux = Flux(wheelset.FieldCurrent);
    wheelset.Flux = static_cast<float>(flux);
    const double resistance = SourceResistance * k + MotorResistance;
    double target = 0.0;
    if (regenerating == 0 && automatic == 0) {
        target = std::clamp((m - speed * flux) / resistance, 0.0, TargetCurrentLimit);
    } else if (regenerating == 0) {
        target = std::clamp((u - speed * flux) / resistance, 0.0, TargetCurrentLimit);
        if (target < m)
            u = static_cast<float>(u + AutoRaise);
        else if (target > m)
            u = static_cast<float>(u - AutoLower);
        u = static_cast<float>(std::clamp(double{u}, 0.0, SourceVoltageLimit));
    } else {
        target = u / GeneratorRatio;
        double field = wheelset.FieldCurrent;
        if (target < m && target < std::fabs(currentLimit) && target < RegenerativeCurrentLimit)
            field += FieldRaise;
        else
            field -= FieldLower;
        wheelset.FieldCurrent = static_cast<float>(std::clamp(field, 0.0, FieldCurrentLimit));
    }
    // The rate follows the train's speed and the 40 Hz tick count, though
    // this runs ten times a second.
    const double d = target - ia;
    if (d != 0.0) {
        ia += d * (AmperesPerKmh / (TrainSpeedAbsKmh + 10.0)) / TicksPerSecond;
        if (std::fabs(target - ia) > std::fabs(d)) ia = target;
    }
    wheelset.ArmatureCurrent = static_cast<float>(ia);
    if (regenerating == 0) wheelset.FieldCurrent = static_cast<float>(ia * k);
    // The loss drag opposes the motion; below 1 km/h there is none, which
    // also keeps the division by |v + 0.001| away from v = -0.001.
    const double loss = LossPower(flux, v, ia);
    const double lossForce =
        loss != 0.0 ? loss * 0.001 * (v / std::fabs(v + 0.001)) / (std::fabs(wheelset.WheelSpeed) + 0.1) : 0.0;
    double force = 0.0;
    if (regenerating == 0) {
        if (reverser > 0) force = 3.6 * flux * ia / 1000.0;
        if (reverser < 0) force = -3.6 * flux * ia / 1000.0;
        force -= lossForce;
    } else {
        force = -3.6 * flux * ia / 1000.0 - lossForce;
    }
    wheelset.TractionForce = static_cast<float>(force);
}

void ep1m_StepTraction() {
    Bogie* first = RecordAt(Bogies, 1);
    if (!first) return;
    first->TractionPermission = TractionPermitted();
    for (int32_t k = 1; k <= WheelsetCount; ++k) {
        Wheelset* wheelset = RecordAt(Wheelsets, k);
        if (!wheelset) continue;
        ep1m_RegulateMotor(first->TractionPermission, Ep1mReverser, first->ElectricBrake, Ep1mCurrentLimit,
                           static_cast<float>(Ep1mSpeedSetpoint), FieldRatio(), PositionOf(AutoRegulationSwitch) == 1,
                           *wheelset);
    }
    PantographVoltage = static_cast<float>(std::max(0.0, CatenaryVoltage * 1000.0 - LineDropPerKw * Ep1mTractionPower));
    const double sign = 1.0 - 2.0 * first->ElectricBrake;
    double power = 0.0;
    for (int32_t k = 1; k <= WheelsetCount; ++k)
        power += sign * first->SupplyVoltage * WheelsetOf(k).ArmatureCurrent / 1000.0;
    Ep1mTractionPower = static_cast<float>(power);
}
