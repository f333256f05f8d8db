#include "dynamics/cab_controls.h"
#include "state/registries.h"
#include "vehicles/m62/m62.h"

// A driver who finds the locomotive in running order finds the front end
// cock closed and the hand brakes off; the diesel stays for them to start.
void m62_SetReadyState() {
    if (CabSwitch* cock = FindCabSwitch(m62::FrontEndCock)) cock->State = 0;
    for (int32_t k = 1; k <= HandbrakeCount; ++k)
        if (Handbrake* brake = RecordAt(Handbrakes, k)) brake->Applied = 0;
}
