// The 1 Hz step: the traction motors sound while they pull or brake and the
// train moves, louder with the force.
#include <cmath>

#include "sound/sound.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "vehicles/emu/emu.h"

namespace emu {

void StepSlow() {
    const double force = std::fabs(RecordOrEmpty(Wheelsets, 1).TractionForce);
    if (WheelsetCount > 0 && force > 1.0 && TrainSpeedAbsKmh > 0.0)
        SetSoundOnOff(1, SoundMotors, force / 200.0 + 0.1);
    else
        SetSoundOnOff(0, SoundMotors, 1.0);
}

}  // namespace emu
