// The ED4m's 40 Hz step: the line voltage behind the pantographs follows
// the contact line at 3 per second of the difference. The unit takes only
// direct-current lines; under an alternating-current line (10 kV or more)
// it sees no voltage at all.
#include <cmath>

#include "state/process_state.h"
#include "state/variables.h"
#include "vehicles/ed4m/ed4m.h"

namespace {

constexpr double AlternatingCurrentFrom = 10.0;  // kV
constexpr double FollowRate = 3.0;               // per second

}  // namespace

void ed4m_StepFast() {
    if (CatenaryVoltage >= AlternatingCurrentFrom) {
        Ed4mPantographVoltage = 0.0;
        return;
    }
    const double target = Ed4mPantographRaised * CatenaryVoltage;
    const double d = target - Ed4mPantographVoltage;
    if (std::fabs(d) <= 0.0) return;
    Ed4mPantographVoltage += d * FollowRate / TicksPerSecond;
    // Past the target (a slow tick rate): stop at it.
    if ((target - Ed4mPantographVoltage) * d < 0.0) Ed4mPantographVoltage = target;
}
