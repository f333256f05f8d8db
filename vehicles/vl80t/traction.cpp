#include "dynamics/motor_models.h"
#include "dynamics/traction_circuit_marks.h"
#include "dynamics/traction_step.h"
#include "state/registries.h"
#include "vehicles/vl80t/vl80t.h"

void vl80t_StepMotor(Wheelset& wheelset, const Bogie& bogie, const LocoSection& section, const LocoSection&) {
    // The reverser's positions past forward (2 to 4) keep the full field as
    // forward does; only neutral leaves the motors without one.
    float field = bogie.Direction != 0 ? 1.0f : 0.0f;
    AcMotorByTap(ElementReturnMark(wheelset.MotorElement), bogie.Direction, wheelset, PantographVoltage,
                 vl80t_TapToNotch(section.TapPosition), field);
    // The next wheelset already sees the voltage the motors so far pull down.
    double power = 0.0;
    for (int32_t i = 1; i <= 8 && i <= WheelsetCount; ++i) power += Wheelsets[static_cast<std::size_t>(i)].MotorPower;
    PantographVoltage = PantographVoltageAfter(power, 0.075);
}
