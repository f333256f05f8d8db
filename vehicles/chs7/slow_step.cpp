// The ChS7's once-a-second step: its one protection, the overcurrent relay
// of wheelset 1, which opens the main breaker without a sound of its own;
// the tap changer keeps its position.
#include "vehicles/chs7/chs7.h"
#include "vehicles/chs7/logic.h"

using namespace chs7;

void chs7_StepSlow() {
    if (ArmatureCurrentOf(1) > TripCurrent) {
        Chs7BreakerOn = 0;
        Chs7BreakerOn2 = 0;
    }
}
