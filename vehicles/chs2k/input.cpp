// The ChS2K's own keys, every process tick while the game runs: the
// reverser, the master controller with its latched automatic modes, field
// weakening on its own keys, the breaker, fan, pantograph and compressor
// switches, EPT, the lights, sand, whistle and horn. The safety-device
// switch (N) and the cab light (\) are moved by the shell.
#include "dynamics/cab_controls.h"
#include "dynamics/train_brakes.h"
#include "sound/sound.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "vehicles/chs2k/chs2k.h"
#include "vehicles/chs2k/logic.h"

namespace chs2k {
namespace {

constexpr int32_t KeyA = 0x41, KeyB = 0x42, KeyC = 0x43, KeyD = 0x44, KeyE = 0x45, KeyF = 0x46, KeyH = 0x48,
                  KeyI = 0x49, KeyO = 0x4F, KeyP = 0x50, KeyQ = 0x51, KeyR = 0x52, KeyS = 0x53, KeyV = 0x56,
                  KeyW = 0x57, KeyX = 0x58, KeySpace = 0x20;

constexpr int32_t SwitchDelay = 10;  // ticks before a switch moves again
constexpr int32_t BreakerDelay = 8;
constexpr double HeadlightStep = 0.25;
constexpr double HeadlightTop = 0.5;

bool Held(int32_t key) { return qb::IsKeyPressed(key) != 0; }
bool Shift() { return Held(VkShift); }

// A key with a delay acts only once the last one has run out, and then
// holds the others off.
bool Ready(int32_t key) { return KeyRepeatDelay == 0 && Held(key); }

// A switch stepped one position a press between its ends: Shift with the
// key up, the key alone down; a move clicks.
void StepSwitch(int8_t& value, int32_t key, int8_t top, int8_t bottom, int32_t delay) {
    if (!Ready(key)) return;
    KeyRepeatDelay = delay;
    const int8_t before = value;
    if (Shift()) {
        if (value < top) ++value;
    } else if (value > bottom) {
        --value;
    }
    if (value != before) ControlClickPending = 1;
}

void Reverser(const LocoSection& section, Bogie& front) {
    for (const auto& [key, step] : {std::pair{KeyW, 1}, std::pair{KeyS, -1}}) {
        if (!Ready(key) || Chs2kControllerHandle != 0 || section.TapPosition != 0.0f) continue;
        KeyRepeatDelay = SwitchDelay;
        const int to = front.Direction + step;
        if (to >= -1 && to <= 1) front.Direction = static_cast<int8_t>(to);
    }
}

// The handle follows the held key every tick; Q and E also latch the
// automatic mode, which runs on after the key is let go. Skipped, not
// reset, while Shift is held.
void Handle(const Bogie& front) {
    if (KeyRepeatDelay != 0 || Shift()) return;
    const bool set = front.Direction != 0;
    if (set && Held(KeyA)) {
        Chs2kControllerHandle = 1;
        Chs2kAutoMode = 0;
    } else if (set && Held(KeyQ)) {
        Chs2kControllerHandle = 2;
        Chs2kAutoMode = 1;
    } else if (set && Held(KeyD)) {
        Chs2kControllerHandle = -1;
        Chs2kAutoMode = 0;
    } else if (set && Held(KeyE)) {
        Chs2kControllerHandle = -2;
        Chs2kAutoMode = -1;
    } else {
        Chs2kControllerHandle = 0;
    }
}

// Shift+A adds a stage only at a running position; Shift+D takes one back
// anywhere.
void FieldWeakening(LocoSection& section, const Bogie& front) {
    if (!Shift() || front.Direction == 0) return;
    if (Ready(KeyA) && AtRunningPosition(section.TapPosition)) {
        KeyRepeatDelay = SwitchDelay;
        if (section.FieldStep < TopFieldStage) {
            section.FieldStep += 1.0f;
            PlaySoundOnce(SoundNotch, 1.0f);
        }
    }
    if (Ready(KeyD)) {
        KeyRepeatDelay = SwitchDelay;
        if (section.FieldStep > 0.0f) {
            section.FieldStep -= 1.0f;
            PlaySoundOnce(SoundNotch, 1.0f);
        }
    }
}

// The breaker's switching-on position is a spring one: with the delay run
// out and P let go it rests at 1.
void Switches() {
    StepSwitch(Chs2kBreakerSwitch, KeyP, 2, 0, BreakerDelay);
    if (KeyRepeatDelay == 0 && Chs2kBreakerSwitch == 2 && !Held(KeyP)) Chs2kBreakerSwitch = 1;
    StepSwitch(Chs2kFanSwitch, KeyF, 1, -1, SwitchDelay);
    StepSwitch(Chs2kPantograph1Switch, KeyI, 1, 0, SwitchDelay);
    StepSwitch(Chs2kPantograph2Switch, KeyO, 1, 0, SwitchDelay);
    StepSwitch(Chs2kCompressor1Switch, KeyR, 1, 0, SwitchDelay);
    StepSwitch(Chs2kCompressor2Switch, KeyC, 1, 0, SwitchDelay);
}

// H acts at once on every tick it is held; its delayed step afterwards
// finds the level at its end and only sets the delay.
void HeadlightsAtOnce() {
    if (Held(KeyH)) HeadlightLevel = Shift() ? HeadlightTop : 0.0;
}

void HeadlightsDelayed() {
    if (!Ready(KeyH)) return;
    KeyRepeatDelay = SwitchDelay;
    const double before = HeadlightLevel;
    if (Shift()) {
        if (HeadlightLevel < HeadlightTop) HeadlightLevel += HeadlightStep;
    } else if (HeadlightLevel > 0.0) {
        HeadlightLevel -= HeadlightStep;
    }
    if (HeadlightLevel != before) ControlClickPending = 1;
}

void SandWhistleHorn(LocoSection& section) {
    section.Sanding = Held(KeyX) ? 1 : 0;
    WhistleOn = Held(KeySpace) ? 1 : 0;
    HornOn = Held(KeyB) ? 1 : 0;
    SetSoundOnOff(WhistleOn, SoundWhistle, 1.0);
    SetSoundOnOff(HornOn, SoundHorn, 1.0);
}

}  // namespace
}  // namespace chs2k

using namespace chs2k;

void chs2k_HandleInput() {
    LocoSection* section = Section();
    Bogie* front = RecordAt(Bogies, 1);
    if (!section || !front) return;
    if (ControlClickPending != 0) {
        ControlClickPending = 0;
        PlaySoundOnce(SoundSwitchClick, 1.0f);
    }
    HeadlightsAtOnce();
    Reverser(*section, *front);
    Handle(*front);
    if (Shift() && Held(KeyE)) Chs2kAutoMode = -2;
    FieldWeakening(*section, *front);
    Switches();
    if (Held(KeyV)) EptPowerOn = Shift() ? 1 : 0;
    HeadlightsDelayed();
    SandWhistleHorn(*section);
}
