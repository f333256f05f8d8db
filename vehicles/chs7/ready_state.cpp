#include "state/registries.h"
#include "vehicles/chs7/chs7.h"
#include "vehicles/chs7/logic.h"

// A driver who finds the ChS7 in running order finds the main reservoir
// charged and the hand brakes off; the pantographs, the breaker, the fans,
// the compressors and the cocks stay as they were.
void chs7_SetReadyState() {
    chs7::SetPressure(chs7::MainReservoir, 9.0f);
    for (int32_t k = 1; k <= HandbrakeCount; ++k)
        if (Handbrake* brake = RecordAt(Handbrakes, k)) brake->Applied = 0;
}
