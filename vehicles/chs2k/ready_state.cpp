#include "dynamics/cab_controls.h"
#include "dynamics/train_brakes.h"
#include "state/registries.h"
#include "vehicles/chs2k/chs2k.h"
#include "vehicles/chs2k/logic.h"

// A driver who finds the ChS2K in running order finds the front end cock
// closed and the hand brakes off; the pantographs, the breaker, the fans,
// the compressors and the main reservoir stay as they were.
void chs2k_SetReadyState() {
    if (CabSwitch* cock = FindCabSwitch(FrontEndCockId)) cock->State = 0;
    for (int32_t k = 1; k <= HandbrakeCount; ++k)
        if (Handbrake* brake = RecordAt(Handbrakes, k)) brake->Applied = 0;
}
