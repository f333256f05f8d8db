// The ChS7's own keys, every process tick while the game runs: the
// reverser, the master controller with its field-weakening positions, the
// breaker, pantograph, fan and compressor switches (the breaker and the
// pantographs spring back from their raise position when the key is let
// go), EPT, the run-down, the lights, the louvres, sand, whistle and horn.
// The safety-device switch (N) is moved by the shell.
#include "dynamics/cab_controls.h"
#include "dynamics/train_brakes.h"
#include "sound/sound.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "vehicles/chs7/chs7.h"
#include "vehicles/chs7/logic.h"

namespace chs7 {
namespace {

constexpr int32_t KeyA = 0x41, KeyB = 0x42, KeyC = 0x43, KeyD = 0x44, KeyE = 0x45, KeyF = 0x46, KeyH = 0x48,
                  KeyI = 0x49, KeyO = 0x4F, KeyP = 0x50, KeyQ = 0x51, KeyR = 0x52, KeyS = 0x53, KeyT = 0x54,
                  KeyV = 0x56, KeyW = 0x57, KeyX = 0x58, KeyY = 0x59, KeySpace = 0x20;

constexpr int32_t SwitchDelay = 10;   // ticks before a switch moves again
constexpr int32_t BreakerDelay = 8;
constexpr double HeadlightStep = 0.25;
constexpr double HeadlightTop = 0.5;

bool Held(int32_t key) { return qb::IsKeyPressed(key) != 0; }

// A key with a delay acts only once the last one has run out, and then
// holds the others off.
bool Ready(int32_t key) { return KeyRepeatDelay == 0 && Held(key); }

// A switch stepped one position a press between its ends: Shift with the
// key up, the key alone down. Returns true when it moved.
bool StepSwitch(int8_t& value, int32_t key, int8_t top, int8_t bottom, int32_t delay) {
    if (!Ready(key)) return false;
    KeyRepeatDelay = delay;
    const int8_t before = value;
    if (Held(VkShift)) {
        if (value < top) ++value;
    } else if (value > bottom) {
        --value;
    }
    if (value == before) return false;
    ControlClickPending = 1;
    return true;
}

// The raise position is a spring one: with the delay run out and the key
// let go the switch rests at 1.
void SpringBack(int8_t& value, int32_t key) {
    if (KeyRepeatDelay == 0 && value == 2 && !Held(key)) value = 1;
}

void Reverser(const LocoSection& section, Bogie& front) {
    for (const auto& [key, step] : {std::pair{KeyW, 1}, std::pair{KeyS, -1}}) {
        if (!Ready(key) || Chs7ControllerHandle != 0 || section.TapPosition != 0.0f) continue;
        KeyRepeatDelay = SwitchDelay;
        const int to = front.Direction + step;
        if (to >= -1 && to <= 1) front.Direction = static_cast<int8_t>(to);
    }
}

// The handle follows the held key every tick: A one notch up, Q up to the
// end of the grouping, D one notch down, none of them neutral; E runs the
// tap changer down to zero and stays until another of them is held.
void Handle(const Bogie& front) {
    if (KeyRepeatDelay != 0 || front.Direction == 0 || Chs7ControllerHandle >= FirstFieldHandle) return;
    if (Held(KeyA))
        Chs7ControllerHandle = 1;
    else if (Held(KeyQ))
        Chs7ControllerHandle = 2;
    else if (Held(KeyD))
        Chs7ControllerHandle = -1;
    else if (Chs7ControllerHandle != -2)
        Chs7ControllerHandle = 0;
    if (Held(KeyE)) Chs7ControllerHandle = -2;
}

// Shift+A at a running position takes the handle into field weakening and
// on, one stage a press; Shift+D takes it back a stage, or out of field
// weakening to neutral in one move.
void FieldWeakening(const LocoSection& section, const Bogie& front) {
    if (!Held(VkShift) || front.Direction == 0) return;
    if (Ready(KeyA) && AtRunningPosition(section.TapPosition)) {
        KeyRepeatDelay = SwitchDelay;
        if (Chs7ControllerHandle < 3) {
            Chs7ControllerHandle = FirstFieldHandle;
            PlaySoundOnce(SoundNotch, NotchGain);
        } else if (Chs7ControllerHandle >= FirstFieldHandle && Chs7ControllerHandle < LastFieldHandle) {
            ++Chs7ControllerHandle;
            PlaySoundOnce(SoundNotch, NotchGain);
        }
    }
    if (Ready(KeyD)) {
        KeyRepeatDelay = SwitchDelay;
        if (Chs7ControllerHandle > FirstFieldHandle) {
            --Chs7ControllerHandle;
            PlaySoundOnce(SoundNotch, NotchGain);
        } else {
            Chs7ControllerHandle = 0;
        }
    }
}

void Switches() {
    StepSwitch(Chs7BreakerSwitch, KeyP, 2, 0, BreakerDelay);
    SpringBack(Chs7BreakerSwitch, KeyP);
    StepSwitch(Chs7FanSwitch, KeyF, 1, -1, SwitchDelay);
    StepSwitch(Chs7Pantograph1Switch, KeyI, 2, -1, SwitchDelay);
    SpringBack(Chs7Pantograph1Switch, KeyI);
    StepSwitch(Chs7Pantograph2Switch, KeyO, 2, -1, SwitchDelay);
    SpringBack(Chs7Pantograph2Switch, KeyO);
    StepSwitch(Chs7Compressor1Switch, KeyR, 2, 0, SwitchDelay);
    StepSwitch(Chs7Compressor2Switch, KeyC, 2, 0, SwitchDelay);
}

void Headlights() {
    if (!Ready(KeyH)) return;
    KeyRepeatDelay = SwitchDelay;
    const double before = HeadlightLevel;
    if (Held(VkShift)) {
        if (HeadlightLevel < HeadlightTop) HeadlightLevel += HeadlightStep;
    } else if (HeadlightLevel > 0.0) {
        HeadlightLevel -= HeadlightStep;
    }
    if (HeadlightLevel != before) ControlClickPending = 1;
}

void LatchedKeys() {
    const bool shift = Held(VkShift);
    if (Held(KeyV)) EptPowerOn = shift ? 1 : 0;
    if (Held(KeyT)) Chs7RunDown = 1;
    StepSwitch(Chs7CabLightSwitch, VkBackslash, 2, 0, SwitchDelay);
    Headlights();
    if (Held(KeyY)) Chs7LouvreSwitch = shift ? 1 : 0;
}

// The louvres open for the starting resistors' heat: on every resistor
// position, or whenever the switch says so.
void Louvres(float t) {
    const bool resistors = (t > 0.0f && t < 20.0f) || (t > 20.0f && t < 38.0f) || (t > 38.0f && t < TopPosition);
    const int8_t open = Chs7LouvreSwitch == 1 || resistors ? 1 : 0;
    if (open == Chs7LouvresOpen) return;
    PlaySoundOnce(SoundLouvres, 1.0f);
    Chs7LouvresOpen = open;
}

void SandWhistleHorn(LocoSection& section) {
    section.Sanding = Held(KeyX) ? 1 : 0;
    WhistleOn = Held(KeySpace) ? 1 : 0;
    HornOn = Held(KeyB) ? 1 : 0;
    SetSoundOnOff(WhistleOn, SoundWhistle, 1.0);
    SetSoundOnOff(HornOn, SoundHorn, 1.0);
}

}  // namespace
}  // namespace chs7

using namespace chs7;

void chs7_HandleInput() {
    LocoSection* section = Section();
    Bogie* front = RecordAt(Bogies, 1);
    if (!section || !front) return;
    if (ControlClickPending != 0) {
        ControlClickPending = 0;
        PlaySoundOnce(SoundSwitchClick, 1.0f);
    }
    Reverser(*section, *front);
    Handle(*front);
    FieldWeakening(*section, *front);
    section->FieldStep =
        Chs7ControllerHandle >= FirstFieldHandle ? static_cast<float>(Chs7ControllerHandle - 4) : 0.0f;
    Switches();
    LatchedKeys();
    Louvres(section->TapPosition);
    SandWhistleHorn(*section);
}
