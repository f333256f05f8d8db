// The ChS2K's once-a-second step: its one protection, the overcurrent relay
// of wheelset 1, which opens the main breaker without a sound of its own;
// the tap changer keeps its position.
#include "vehicles/chs2k/chs2k.h"
#include "vehicles/chs2k/logic.h"

using namespace chs2k;

void chs2k_StepSlow() {
    if (ArmatureCurrentOf(1) > TripCurrent) Chs2kBreakerOn = 0;
}
