// The 2ES5K's own keys, every process tick while the game runs: the switch
// click, the display's supply and screen keys, the reverser, the speed
// setpoint, the controller with its zero zone, field weakening and the
// current limit; last the receiver program's turn while it is there. The
// keyed cab controls are moved by the shell.
#include "circuits/circuit_model.h"
#include "links/receiver.h"
#include "sound/sound.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "vehicles/es5k/es5k.h"
#include "vehicles/es5k/logic.h"

namespace es5k {
namespace {

constexpr int32_t DisplaySupply = 151101;
constexpr int32_t Key1 = '1', Key2 = '2', Key3 = '3';
constexpr int32_t PageDelay = 10, ReverserDelay = 10, SetpointDelay = 5, StepDelay = 5, NotchDelay = 10,
                  FieldDelay = 10;
constexpr float HalfStep = 0.5f;
constexpr float TopFieldStage = 3.0f;

bool Held(int32_t key) { return qb::IsKeyPressed(key) != 0; }
bool Free() { return KeyRepeatDelay == 0; }

// The display comes up on screen 1 whenever its supply returns and goes dark
// without it; its marks are read only between circuit steps.
void DisplaySupplyAndScreens() {
    if (CircuitsIdle.load() == 1) {
        const uint8_t supplied = SupplyOf(DisplaySupply);
        if (supplied == 1 && Es5kMsudScreen == 0) Es5kMsudScreen = 1;
        if (supplied == 0) Es5kMsudScreen = 0;
    }
    if (Held(Key1) && Es5kMsudScreen > 0) Es5kMsudScreen = 1;
    if (Held(Key3) && Es5kMsudScreen == 7) Es5kMsudScreen = 3;
    for (int32_t screen = 4; screen <= 7; ++screen)
        if (Held('0' + screen) && Es5kMsudScreen > 0) Es5kMsudScreen = static_cast<uint8_t>(screen);
    if (Held(Key2) && (Es5kMsudScreen == 5 || Es5kMsudScreen == 6) && Free()) {
        KeyRepeatDelay = PageDelay;
        Es5kMsudPage = Es5kMsudPage + 1 > 2 ? 1 : static_cast<uint8_t>(Es5kMsudPage + 1);
    }
}

// The click is asked for also when the reverser is already at its end.
void Reverser() {
    if (Held(KeyW) && Free()) {
        KeyRepeatDelay = ReverserDelay;
        ControlClickPending = 1;
        if (Es5kReverser < 1) ++Es5kReverser;
    }
    if (Held(KeyS) && Free()) {
        KeyRepeatDelay = ReverserDelay;
        ControlClickPending = 1;
        if (Es5kReverser > -1) --Es5kReverser;
    }
}

// With Shift the setpoint runs every tick.
void Setpoint(bool shift) {
    if (Held(KeyQ) && (Free() || shift)) {
        KeyRepeatDelay = SetpointDelay;
        if (Es5kSpeedSetpoint < TopSetpoint) Es5kSpeedSetpoint = static_cast<int16_t>(Es5kSpeedSetpoint + 2);
    }
    if (Held(KeyE) && (Free() || shift)) {
        KeyRepeatDelay = SetpointDelay;
        if (Es5kSpeedSetpoint > 0) Es5kSpeedSetpoint = static_cast<int16_t>(Es5kSpeedSetpoint - 2);
    }
}

// A and D cross the zero zone in notches of 4 with a click and step by 0.5
// beyond it; with Shift they step every tick but never out of the zone's
// traction edge (4); Ctrl+D sets 0 whatever the reverser.
void Controller(bool shift, float& x) {
    const bool set = Es5kReverser != 0;
    const bool a = Held(KeyA), d = Held(KeyD);
    if (a && Free() && !shift && set) {
        KeyRepeatDelay = StepDelay;
        if (x >= -ZeroZone && x < ZeroZone) {
            x += ZeroZone;
            KeyRepeatDelay = NotchDelay;
            ControlClickPending = 1;
        } else if (x < TopPosition) {
            x += HalfStep;
        }
    }
    if (d && Free() && !shift && set) {
        KeyRepeatDelay = StepDelay;
        if (x > -ZeroZone && x <= ZeroZone) {
            x -= ZeroZone;
            KeyRepeatDelay = NotchDelay;
            ControlClickPending = 1;
        } else if (x > -TopPosition) {
            x -= HalfStep;
        }
    }
    if (a && shift && set && ((x > ZeroZone && x < TopPosition) || x < -ZeroZone)) x += HalfStep;
    if (d && shift && set && ((x > -TopPosition && x <= -ZeroZone) || x > ZeroZone)) x -= HalfStep;
    if (d && Held(KeyCtrl)) x = 0.0f;
}

// The delay is armed also when the stage is already at its end.
void FieldWeakening() {
    LocoSection* first = Section(1);
    if (!first) return;
    float& s = first->FieldStep;
    if ((Held(KeyFieldUp) || Es5kFieldUpButton == 1) && Free()) {
        KeyRepeatDelay = FieldDelay;
        if (s < TopFieldStage) s += 1.0f;
    }
    if ((Held(KeyFieldDown) || Es5kFieldDownButton == 1) && Free()) {
        KeyRepeatDelay = FieldDelay;
        if (s > 0.0f) s -= 1.0f;
    }
}

}  // namespace
}  // namespace es5k

using namespace es5k;

void es5k_HandleInput() {
    // A click the shell asked for earlier in this tick sounds at once; one
    // asked for below sounds on the next tick.
    if (ControlClickPending != 0) {
        ControlClickPending = 0;
        PlaySoundOnce(SoundSwitchClick, 1.0f);
    }
    DisplaySupplyAndScreens();
    Reverser();
    const bool shift = Held(KeyShift);
    Setpoint(shift);
    Controller(shift, Es5kControllerPosition);
    FieldWeakening();
    Es5kCurrentLimit = CurrentLimitOf(Es5kControllerPosition);
    if (ReceiverPresent == 1 && CircuitsIdle.load() == 1) es5k_ExchangeWithReceiver();
}
