// The 40 Hz step: the line voltage behind the pantographs follows the
// contact line at 3 per second of the difference. A unit takes only its own
// kind of line: the direct-current unit sees no voltage under a line of
// 10 kV or more, the alternating-current unit none under 10 kV or less.
#include <cmath>

#include "state/process_state.h"
#include "state/variables.h"
#include "vehicles/emu/emu.h"

namespace emu {
namespace {

constexpr double AlternatingCurrentFrom = 10.0;  // kV
constexpr double FollowRate = 3.0;               // per second

bool TakesTheLine(Line takes) {
    return takes == Line::DirectCurrent ? CatenaryVoltage < AlternatingCurrentFrom
                                        : CatenaryVoltage > AlternatingCurrentFrom;
}

}  // namespace

void StepFast(const Profile& unit) {
    double& voltage = unit.Unit.PantographVoltage;
    if (!TakesTheLine(unit.Takes)) {
        voltage = 0.0;
        return;
    }
    const double target = unit.Unit.PantographRaised * CatenaryVoltage;
    const double d = target - voltage;
    if (std::fabs(d) <= 0.0) return;
    voltage += d * FollowRate / TicksPerSecond;
    // Past the target (a slow tick rate): stop at it.
    if ((target - voltage) * d < 0.0) voltage = target;
}

}  // namespace emu
