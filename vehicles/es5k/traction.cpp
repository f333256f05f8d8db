/*
 * Steps one wheelset's motor of the 2ES5K from the shared regulation values, then lets the
 * pantograph voltage follow the power drawn.
 */
#include "dynamics/motor_models.h"
#include "dynamics/traction_step.h"
#include "state/registries.h"
#include "vehicles/es5k/es5k.h"

void es5k_StepMotor(Wheelset& wheelset, const Bogie&, const LocoSection&, const LocoSection& first) {
    // Every wheelset takes direction and braking from the first bogie, not from the bogie passed
    // in.
    const Bogie& bogie1 = FirstBogie();
    DcMotorWithRegen(static_cast<uint8_t>(wheelset.MotorElement & 0xFF), bogie1.Direction, bogie1.ElectricBrake,
                     PantographVoltage, Es5kCurrentLimit, Es5kSpeedSetpoint, Es5kFieldFactor(first.FieldStep),
                     Es5kAutoRegulation, wheelset);
    // Each call rewrites PantographVoltage, which the next call's motor step reads.
    PantographVoltage = PantographVoltageAfter(Es5kTractionPower, 0.55);
}
