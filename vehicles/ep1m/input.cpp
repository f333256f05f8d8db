// The EP1M's own keys, every process tick while the game runs: the display's
// power and screen keys, the pantographs' commands and their rise, the switch
// click, the reverser, the speed setpoint, the controller with its zero zone
// and the regulator inputs it gives, field weakening, EPT, headlight,
// sanding, whistle and horn. The keyed cab controls are moved by the shell.
#include <cmath>

#include "circuits/circuit_model.h"
#include "dynamics/train_brakes.h"
#include "sound/sound.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/variables.h"
#include "vehicles/ep1m/ep1m.h"
#include "vehicles/ep1m/logic.h"

namespace ep1m {
namespace {

constexpr int32_t ReverserDelay = 10, SetpointDelay = 3, StepDelay = 5, NotchDelay = 10, FieldDelay = 10,
                  HeadlightDelay = 10;
constexpr double PantographRate = 1.0;  // of the difference a second
constexpr double HeadlightStep = 0.25, TopHeadlight = 0.5;
constexpr float TopFieldStage = 3.0f;

bool Held(int32_t key) { return qb::IsKeyPressed(key) != 0; }
bool Free() { return KeyRepeatDelay == 0; }

// The display lights on screen 1 when its switch comes on and goes dark when
// it goes off; the control is read only between circuit steps.
void DisplayPowerAndScreens() {
    if (CircuitsIdle.load() != 0) {
        if (PositionOf(MsudPowerSwitch) == 1 && Ep1mMsudScreen == 0) Ep1mMsudScreen = 1;
        if (PositionOf(MsudPowerSwitch) == 0) Ep1mMsudScreen = 0;
    }
    if (Held('1') && Ep1mMsudScreen > 0) Ep1mMsudScreen = 1;
    if (Held('3') && Ep1mMsudScreen == 7) Ep1mMsudScreen = 3;
    for (int32_t screen = 4; screen <= 7; ++screen)
        if (Held('0' + screen) && Ep1mMsudScreen > 0) Ep1mMsudScreen = static_cast<uint8_t>(screen);
}

// Moves h towards the command; a step that would leave it farther away ends
// at the command.
void Raise(double& height, double command) {
    const double d = command - height;
    if (d == 0.0) return;
    const double next = height + d * PantographRate / TicksPerSecond;
    height = std::fabs(command - next) > std::fabs(d) ? command : next;
}

void Pantographs() {
    LocoSection* first = Section(1);
    if (!first) return;
    first->PantographCommand1 = PositionOf(PantographSwitch1) == 1 ? 1.0 : 0.0;
    first->PantographCommand2 = PositionOf(PantographSwitch2) == 1 ? 1.0 : 0.0;
    Raise(first->PantographHeight1, first->PantographCommand1);
    Raise(first->PantographHeight2, first->PantographCommand2);
}

void Reverser() {
    if (Held(KeyW) && Free() && Ep1mReverser < 1) {
        ++Ep1mReverser;
        KeyRepeatDelay = ReverserDelay;
        ControlClickPending = 1;
    }
    if (Held(KeyS) && Free() && Ep1mReverser > -1) {
        --Ep1mReverser;
        KeyRepeatDelay = ReverserDelay;
        ControlClickPending = 1;
    }
}

// With Shift the setpoint runs every tick.
void Setpoint(bool shift) {
    if (Held(KeyQ) && (Free() || shift)) {
        KeyRepeatDelay = SetpointDelay;
        if (Ep1mSpeedSetpoint < TopSetpoint) Ep1mSpeedSetpoint = static_cast<int16_t>(Ep1mSpeedSetpoint + 2);
    }
    if (Held(KeyE) && (Free() || shift)) {
        KeyRepeatDelay = SetpointDelay;
        if (Ep1mSpeedSetpoint > 0) Ep1mSpeedSetpoint = static_cast<int16_t>(Ep1mSpeedSetpoint - 2);
    }
}

// A and D cross the zero zone in notches of 4 with a click and step by 1
// beyond it; with Shift they step every tick but never into the zone; Ctrl+D
// sets 0 whatever the reverser.
void Controller(bool shift) {
    float& x = Ep1mController;
    const bool set = Ep1mReverser != 0;
    const bool a = Held(KeyA), d = Held(KeyD);
    if (a && !shift && Free() && set) {
        KeyRepeatDelay = StepDelay;
        if (x >= -ZeroZone && x < ZeroZone) {
            x += ZeroZone;
            KeyRepeatDelay = NotchDelay;
            ControlClickPending = 1;
        } else if (x < TopPosition) {
            x += 1.0f;
        }
    }
    if (d && !shift && Free() && set) {
        KeyRepeatDelay = StepDelay;
        if (x > -ZeroZone && x <= ZeroZone) {
            x -= ZeroZone;
            KeyRepeatDelay = NotchDelay;
            ControlClickPending = 1;
        } else if (x > -TopPosition) {
            x -= 1.0f;
        }
    }
    if (a && shift && set) {
        KeyRepeatDelay = 1;
        if ((x >= ZeroZone && x < TopPosition) || x < -ZeroZone) x += 1.0f;
    }
    if (d && shift && set) {
        KeyRepeatDelay = 1;
        if ((x > -TopPosition && x <= -ZeroZone) || x > ZeroZone) x -= 1.0f;
    }
    if (d && Held(KeyCtrl)) x = 0.0f;
}

void RegulatorInputs() {
    Ep1mCurrentLimit = CurrentLimitOf(Ep1mController);
    if (Bogie* first = RecordAt(Bogies, 1)) first->ElectricBrake = Ep1mController < -ZeroZone ? 1 : 0;
}

// The delay is armed also when the stage is already at its end.
void FieldWeakening() {
    LocoSection* first = Section(1);
    if (!first) return;
    float& s = first->FieldStep;
    if (Held(KeyFieldUp) && Free()) {
        KeyRepeatDelay = FieldDelay;
        if (s < TopFieldStage) s += 1.0f;
    }
    if (Held(KeyFieldDown) && Free()) {
        KeyRepeatDelay = FieldDelay;
        if (s > 0.0f) s -= 1.0f;
    }
}

void Headlight(bool shift) {
    if (!Held(KeyH) || !Free()) return;
    KeyRepeatDelay = HeadlightDelay;
    if (shift && HeadlightLevel < TopHeadlight) {
        ControlClickPending = 1;
        HeadlightLevel += HeadlightStep;
    } else if (!shift && HeadlightLevel > 0.0) {
        ControlClickPending = 1;
        HeadlightLevel -= HeadlightStep;
    }
}

}  // namespace
}  // namespace ep1m

using namespace ep1m;

void ep1m_HandleInput() {
    DisplayPowerAndScreens();
    Pantographs();
    // A click asked for earlier sounds now; one asked for below sounds on
    // the next tick.
    if (ControlClickPending != 0) {
        ControlClickPending = 0;
        PlaySoundOnce(SoundSwitchClick, 1.0f);
    }
    const bool shift = Held(KeyShift);
    Reverser();
    Setpoint(shift);
    Controller(shift);
    RegulatorInputs();
    FieldWeakening();
    if (Held(KeyV)) EptPowerOn = shift ? 1 : 0;
    Headlight(shift);
    if (LocoSection* first = Section(1)) first->Sanding = Held(KeyX) ? 1 : 0;
    WhistleOn = Held(KeySpace) ? 1 : 0;
    HornOn = Held(KeyB) ? 1 : 0;
    FadeSoundFastUp(SoundWhistle, 0.04f, WhistleOn);
    FadeSoundFastUp(SoundHorn, 0.04f, HornOn);
}
