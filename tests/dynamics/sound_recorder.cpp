// Records every PlaySoundOnce of the program's code (the test program is
// linked with --wrap for it) and passes the call on.
#include "tests/dynamics/helpers/sound_recorder.h"

extern "C" void __real__Z13PlaySoundOnceif(int slot, float gain);

extern "C" void __wrap__Z13PlaySoundOnceif(int slot, float gain) {
    PlayedSounds().push_back(slot);
    __real__Z13PlaySoundOnceif(slot, gain);
}

std::vector<int>& PlayedSounds() {
    static std::vector<int> slots;
    return slots;
}
