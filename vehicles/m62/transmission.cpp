// The M62's electrical transmission: the controller notch, the diesel and
// two cab switches give the main generator its limits; the shared
// diesel-electric steps move the generator voltage and the six motors. The
// common traction step passes over motor type 1462 and sums the forces set
// here.
#include "state/process_state.h"
#include "state/variables.h"
#include "vehicles/diesel_electric/transmission.h"
#include "vehicles/m62/logic.h"
#include "vehicles/m62/m62.h"

using namespace m62;

float m62_VoltageStep(float powerDeficit, float currentDeficit) {
    return diesel_electric::VoltageStep(powerDeficit, currentDeficit);
}

void m62_StepTransmission() {
    namespace de = diesel_electric;
    LocoSection* section = Section();
    Bogie* bogie = RecordAt(Bogies, 1);
    if (!section || !bogie) return;
    const float n = section->TapPosition;

    de::Generator generator;
    de::SetNotchLimits(de::M62Notches, n, generator);
    M62DieselRpm = de::RunningRpm(de::M62Notches, n);
    // The fuel follows the notch's table, not the power delivered.
    section->EnergyLastStep = (0.2293745f * generator.PowerLimit + 48.1112394f) / 3600.0f;

    float& voltage = bogie->SupplyVoltage;
    float gate = static_cast<float>(PositionOf(TractionSwitch)) * M62DieselState *
                 static_cast<float>(PositionOf(SafetyDevice));
    if (n == 0.0f || gate == 0.0f) de::CutOff(generator, voltage);
    if (M62DieselState == 0.0f) {
        M62DieselRpm = 0.0f;
        section->EnergyLastStep = 0.0f;
    }

    generator.MotorCurrent = de::SummedArmatureCurrent(1, MotorCount);
    M62PowerLimit = generator.PowerLimit;
    M62CurrentLimit = generator.CurrentLimit;
    M62VoltageLimit = generator.VoltageLimit;
    M62MotorCurrent = generator.MotorCurrent;

    float& beta = section->FieldStep;
    if (PositionOf(FieldWeakeningSwitch) == 1 && n >= 4.0f)
        de::StepFieldWeakening(beta, voltage, M62MotorCurrent);
    else
        beta = 1.0f;

    de::StepGeneratorVoltage(generator, voltage);

    for (int32_t k = 1; k <= WheelsetCount; ++k)
        if (Wheelset* wheelset = RecordAt(Wheelsets, k)) de::StepMotor(*wheelset, voltage, beta, bogie->Direction);
}
