// The VL80t's own handles, every process tick while the game runs: the
// controller (Q, E, A and D, with Ctrl the other positions) and the reverser
// (W and S). The panel code has already stepped the controls that have keys
// of their own and counted the repeat delay down; this step plays the click
// any of them asked for, hands the reverser to the bogies and, while the
// receiver program is there, lets it drive.
#include "links/receiver.h"
#include "sound/sound.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "vehicles/vl80t/logic.h"
#include "vehicles/vl80t/vl80t.h"

namespace vl80t {
namespace {

constexpr int32_t KeyA = 65, KeyD = 68, KeyQ = 81, KeyE = 69, KeyW = 87, KeyS = 83, KeyCtrl = 17;
// Ticks a step of the controller, and of the reverser, holds both back.
constexpr int32_t ControllerStepDelay = 8;
constexpr int32_t ReverserStepDelay = 10;
constexpr int8_t ControllerTop = 6;  // held only while A is
constexpr int8_t ControllerFastOff = -1;  // held only while D is
constexpr int8_t ReverserTop = 4;

bool Held(int32_t key) { return qb::IsKeyPressed(key) != 0; }

// A handle set straight to a position clicks only when it moves.
void SetController(int8_t& c, int8_t to) {
    if (c != to) ControlClickPending = 1;
    c = to;
}

void MoveController(int8_t& c, int8_t r) {
    if (Held(KeyCtrl)) {
        if (Held(KeyQ) && r != 0) SetController(c, 4);
        if (Held(KeyE) && r != 0) SetController(c, 3);
        if (Held(KeyA) && r != 0) SetController(c, 1);
        if (Held(KeyD) && r != 0) SetController(c, 0);
        return;
    }
    if (Held(KeyQ) && r != 0) SetController(c, 5);
    if (Held(KeyE) && r != 0) SetController(c, 2);
    if (Held(KeyA) && c < ControllerTop && r != 0 && ControllerRepeatDelay == 0) {
        ControllerRepeatDelay = ControllerStepDelay;
        ControlClickPending = 1;
        ++c;
    }
    if (Held(KeyD) && c > 0 && r != 0 && ControllerRepeatDelay == 0) {
        ControllerRepeatDelay = ControllerStepDelay;
        ControlClickPending = 1;
        --c;
    }
    // The fast-off position works with the reverser at 0 too.
    if (Held(KeyD) && c == 0 && ControllerRepeatDelay == 0) c = ControllerFastOff;
    if (!Held(KeyD) && c == ControllerFastOff) c = 0;
    if (!Held(KeyA) && c == ControllerTop) c = ControllerTop - 1;
}

// The reverser leaves the neutral band -1..1 only with the controller at 0.
void MoveReverser(int8_t& r, int8_t c) {
    if (Held(KeyW) && r < ReverserTop && ControllerRepeatDelay == 0 && (r > 0 || c == 0)) {
        ControllerRepeatDelay = ReverserStepDelay;
        ControlClickPending = 1;
        ++r;
    }
    if (Held(KeyS) && r > -1 && ControllerRepeatDelay == 0 && (r > 1 || c == 0)) {
        ControllerRepeatDelay = ReverserStepDelay;
        ControlClickPending = 1;
        --r;
    }
}

}  // namespace
}  // namespace vl80t

using namespace vl80t;

void vl80t_HandleInput() {
    if (ControlClickPending != 0) {
        ControlClickPending = 0;
        PlaySoundOnce(SoundClick, 1.0f);
    }
    CabControl* controller = FindCabControl(Controller);
    CabControl* reverser = FindCabControl(Reverser);
    if (!controller || !reverser) return;
    MoveController(controller->Position, reverser->Position);
    MoveReverser(reverser->Position, controller->Position);
    if (ReceiverPresent == 0) SetBogieDirections(reverser->Position);
    if (ReceiverPresent != 0 && CircuitsIdle.load() != 0) vl80t_ExchangeWithReceiver();
}
