// The 2TE10U's electrical transmission: each section is the M62's scheme on
// the shared diesel-electric steps with its own notch table, generator
// (bogies 1 and 3 carry the voltages) and six motors (wheelsets 1-6 and
// 7-12). One cab's switches act on both; section 1's notch decides the
// field weakening for both. The common traction step passes over motor
// type 21014 and sums the forces set here.
#include <cmath>

#include "state/process_state.h"
#include "state/variables.h"
#include "vehicles/diesel_electric/transmission.h"
#include "vehicles/te10u/logic.h"
#include "vehicles/te10u/te10u.h"

using namespace te10u;
namespace de = diesel_electric;

namespace {

// The bogie that carries section s's generator voltage and reverser.
Bogie* GeneratorBogie(int s) { return RecordAt(Bogies, s == 1 ? 1 : 3); }

// The diesel's own draw at a speed: fan and auxiliaries grow with the cube
// of the speed, friction with the speed. 13.3 kW at idle.
float AuxiliaryLoad(float rpm) {
    const float r = rpm / 850.0f;
    return 68.0f * r * r * r + 35.0f * r;
}

}  // namespace

float te10u_VoltageStep(float powerDeficit, float currentDeficit) {
    return de::VoltageStep(powerDeficit, currentDeficit);
}

void te10u_StepTransmission() {
    if (!Section(2) || !GeneratorBogie(1) || !GeneratorBogie(2)) return;
    const float gateSwitches =
        static_cast<float>(PositionOf(TractionSwitch)) * static_cast<float>(PositionOf(SafetyDevice));

    std::array<de::Generator, 3> generator{};
    std::array<float*, 3> voltage{nullptr, &GeneratorBogie(1)->SupplyVoltage, &GeneratorBogie(2)->SupplyVoltage};
    for (int s = 1; s <= 2; ++s) de::SetNotchLimits(de::Te10uNotches, NotchOf(s), generator[s]);
    for (int s = 1; s <= 2; ++s)
        if (NotchOf(s) == 0.0f || gateSwitches * Te10uDieselState[s] == 0.0f) de::CutOff(generator[s], *voltage[s]);
    for (int s = 1; s <= 2; ++s) {
        const int32_t first = (s - 1) * MotorsPerSection + 1;
        generator[s].MotorCurrent = de::SummedArmatureCurrent(first, first + MotorsPerSection - 1);
    }
    for (int s = 1; s <= 2; ++s) {
        const float rpm = Te10uDieselState[s] == 1.0f ? de::RunningRpm(de::Te10uNotches, NotchOf(s)) : 0.0f;
        Te10uDieselRpm[s] = rpm;
        Te10uDieselLoad[s] = AuxiliaryLoad(rpm) + *voltage[s] * generator[s].MotorCurrent / 1000.0f +
                             Te10uCompressorPower[s];
        Te10uOilPressure[s] = 0.0026f * rpm;
        Te10uPowerLimit[s] = generator[s].PowerLimit;
        Te10uCurrentLimit[s] = generator[s].CurrentLimit;
        Te10uVoltageLimit[s] = generator[s].VoltageLimit;
        Te10uMotorCurrent[s] = generator[s].MotorCurrent;
    }

    const bool weakening = PositionOf(FieldWeakeningSwitch) == 1 && NotchOf(1) >= 4.0f;
    for (int s = 1; s <= 2; ++s) {
        float& beta = Section(s)->FieldStep;
        if (weakening)
            de::StepFieldWeakening(beta, *voltage[s], generator[s].MotorCurrent);
        else
            beta = 1.0f;
    }
    for (int s = 1; s <= 2; ++s) de::StepGeneratorVoltage(generator[s], *voltage[s]);

    for (int32_t k = 1; k <= WheelsetCount; ++k) {
        Wheelset* wheelset = RecordAt(Wheelsets, k);
        if (!wheelset) continue;
        const int s = k <= MotorsPerSection ? 1 : 2;
        de::StepMotor(*wheelset, *voltage[s], Section(s)->FieldStep, GeneratorBogie(s)->Direction);
    }
}
