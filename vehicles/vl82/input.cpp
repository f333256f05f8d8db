// The VL82m's own handles, every process tick while the game runs: the main
// controller (A and D, with Shift the jumps to 25, 38 and 1), the second
// handle (Q and E, only at controller 0, 25 and 38) and the reverser (W and
// S, only at controller 0). The panel code has already stepped the controls
// that have keys of their own and counted every debounce down; this step
// plays the click any of them asked for.
#include "sound/sound.h"
#include "state/input_state.h"
#include "state/quenbrix_header.h"
#include "vehicles/vl82/logic.h"
#include "vehicles/vl82/vl82.h"

namespace vl82 {
namespace {

constexpr int32_t KeyA = 65, KeyD = 68, KeyQ = 81, KeyE = 69, KeyW = 87, KeyS = 83, KeyShift = 16;

bool Held(int32_t key) { return qb::IsKeyPressed(key) != 0; }

// The second handle moves only where the controller stands still between
// its runs: at 0, 25 and 38.
bool SecondHandleMayMove() {
    return Vl82ControllerPosition == 0 || Vl82ControllerPosition == FirstRunTop ||
           Vl82ControllerPosition == ControllerTop;
}

void MoveController(bool shift) {
    int8_t& n = Vl82ControllerPosition;
    if (Held(KeyA) && !shift && n < ControllerTop && ControllerRepeatDelay == 0) {
        ++n;
        ControllerRepeatDelay = ControllerDelay;
        ControlClickPending = 1;
    }
    if (Held(KeyD) && !shift && n > 0 && ControllerRepeatDelay == 0) {
        --n;
        ControllerRepeatDelay = ControllerDelay;
        ControlClickPending = 1;
    }
    // Below zero only while D is held.
    if (Held(KeyD) && n == 0 && ControllerRepeatDelay == 0) n = -1;
    if (!Held(KeyD) && n == -1) n = 0;
    if (Held(KeyA) && shift && ControllerRepeatDelay == 0) {
        ControllerRepeatDelay = ControllerDelay;
        n = n > FirstRunTop ? ControllerTop : FirstRunTop;
    }
    if (Held(KeyD) && shift && ControllerRepeatDelay == 0) {
        ControllerRepeatDelay = ControllerDelay;
        n = n > FirstRunTop ? FirstRunTop : 1;
    }
}

void MoveSecondHandle(CabControl& handle) {
    if (Held(KeyQ) && handle.Position < 4 && handle.Debounce == 0 && SecondHandleMayMove()) {
        ++handle.Position;
        handle.Debounce = SecondHandleDelay;
        ControlClickPending = 1;
    }
    if (Held(KeyE) && handle.Position > 0 && handle.Debounce == 0 && SecondHandleMayMove()) {
        --handle.Position;
        handle.Debounce = SecondHandleDelay;
        ControlClickPending = 1;
    }
    if (Held(KeyE) && handle.Position == 0 && handle.Debounce == 0 && Vl82ControllerPosition == 0) {
        handle.Position = -1;
        handle.Debounce = SecondHandleDelay;
        ControlClickPending = 1;
    }
}

void MoveReverser(CabControl& reverser) {
    if (Vl82ControllerPosition != 0) return;
    if (Held(KeyW) && reverser.Position < 2 && ControllerRepeatDelay == 0) {
        ++reverser.Position;
        ControllerRepeatDelay = ControllerDelay;
        ControlClickPending = 1;
    }
    if (Held(KeyS) && reverser.Position > 0 && ControllerRepeatDelay == 0) {
        --reverser.Position;
        ControllerRepeatDelay = ControllerDelay;
        ControlClickPending = 1;
    }
}

}  // namespace
}  // namespace vl82

using namespace vl82;

void vl82_HandleInput() {
    if (ControlClickPending) {
        ControlClickPending = 0;
        PlaySoundOnce(SoundClick, 1.0f);
    }
    MoveController(Held(KeyShift));
    if (CabControl* handle = FindCabControl(SecondHandle)) MoveSecondHandle(*handle);
    if (CabControl* reverser = FindCabControl(Reverser)) MoveReverser(*reverser);
}
