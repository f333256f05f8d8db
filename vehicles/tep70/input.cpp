// The TEP70's own keys, every process tick while the game runs: the switch
// click, the exhaust smoke, the headlight, the reverser, the controller,
// EPT and sand. The keyed cab controls (fuel pump, start, whistle, horn,
// cab light, excitation, safety device) are moved by the shell.
#include "dynamics/train_brakes.h"
#include "render/exhaust_smoke.h"
#include "sound/sound.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "vehicles/tep70/logic.h"
#include "vehicles/tep70/tep70.h"

namespace tep70 {
namespace {

constexpr int32_t KeyA = 0x41, KeyD = 0x44, KeyE = 0x45, KeyH = 0x48, KeyQ = 0x51, KeyS = 0x53, KeyV = 0x56,
                  KeyW = 0x57, KeyX = 0x58;
constexpr int32_t StepDelay = 10;  // ticks between notch or reverser steps
// Q and E step again once the delay has run down below this: a faster
// repeat than A and D.
constexpr int32_t FastRepeatBelow = 7;
constexpr double HeadlightOn = 0.5;

bool Held(int32_t key) { return qb::IsKeyPressed(key) != 0; }

// A handle moved by key clicks, but only while the 10 Hz circuit step is
// not running, which reads the request.
void Click() {
    if (CircuitsIdle.load() == 1) ControlClickPending = 1;
}

// The reverser turns only with the controller at 0; a refused turn (at the
// end or under power) takes no delay.
void Reverser(const LocoSection& section, Bogie& front) {
    if (section.TapPosition != 0.0f || KeyRepeatDelay != 0) return;
    int8_t to = front.Direction;
    if (Held(KeyW) && to < 1) ++to;
    if (Held(KeyS) && to > -1) --to;
    if (to == front.Direction) return;
    front.Direction = to;
    KeyRepeatDelay = StepDelay;
    Click();
}

void Controller(float& n) {
    if ((Held(KeyA) && KeyRepeatDelay == 0) || (Held(KeyQ) && KeyRepeatDelay < FastRepeatBelow)) {
        KeyRepeatDelay = StepDelay;
        if (n < TopNotch) {
            n += 1.0f;
            Click();
        }
    }
    if ((Held(KeyD) && KeyRepeatDelay == 0) || (Held(KeyE) && KeyRepeatDelay < FastRepeatBelow)) {
        KeyRepeatDelay = StepDelay;
        if (n > 0.0f) {
            n -= 1.0f;
            Click();
        }
    }
}

}  // namespace
}  // namespace tep70

using namespace tep70;

void tep70_HandleInput() {
    LocoSection* section = Section();
    Bogie* front = RecordAt(Bogies, 1);
    if (!section || !front) return;
    if (ControlClickPending != 0) {
        ControlClickPending = 0;
        PlaySoundOnce(SoundSwitchClick, 1.0f);
    }
    UpdateExhaustSmoke(1, Tep70DieselState, section->TapPosition);
    const bool shift = Held(VkShift);
    if (Held(KeyH)) HeadlightLevel = shift ? HeadlightOn : 0.0;
    Reverser(*section, *front);
    if (Bogie* rear = RecordAt(Bogies, 2)) rear->Direction = front->Direction;
    Controller(section->TapPosition);
    if (Held(KeyV)) EptPowerOn = shift ? 1 : 0;
    section->Sanding = Held(KeyX) ? 1 : 0;
}
