#include "dynamics/cab_controls.h"
#include "state/registries.h"
#include "vehicles/tep70/tep70.h"

// A driver who finds the locomotive in running order finds the front end
// cock closed and the hand brakes off; the fuel pump, the safety device,
// the excitation and the brake valve's cut-out cock stay as they were.
void tep70_SetReadyState() {
    if (CabSwitch* cock = FindCabSwitch(tep70::FrontEndCock)) cock->State = 0;
    for (int32_t k = 1; k <= HandbrakeCount; ++k)
        if (Handbrake* brake = RecordAt(Handbrakes, k)) brake->Applied = 0;
}
