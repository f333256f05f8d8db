/*
 * Turns the keys held each tick into a position written straight into the CabControl passed in.
 * The Shift steps and the plain keys act only while Debounce is 0, and each Shift step loads it
 * with ControllerDebounce; nothing here counts it down.
 */
#include "vehicles/shared/set_and_hold_controller.h"

#include "dynamics/cab_controls.h"
#include "state/input_state.h"
#include "state/quenbrix_header.h"
#include "vehicles/shared/readers.h"

namespace set_and_hold_controller {
namespace {

constexpr int32_t KeyA = 0x41, KeyQ = 0x51, KeyD = 0x44, KeyE = 0x45;
constexpr int8_t ReverserNeutral = 1;

bool Held(int32_t key) { return qb::IsKeyPressed(key) != 0; }

}  // namespace

void MoveByKeys(CabControl& controller, int32_t reverser) {
    if (readers::PositionOf(reverser) == ReverserNeutral) return;
    bool shift = Held(VkShift);
    // Plain keys act only below the weakening steps. E, checked last, wins over A, Q and D, and
    // the last else keeps the fast reset latched after E is released.
    if (controller.Debounce == 0 && controller.Position < FirstWeakening) {
        if (Held(KeyA))
            controller.Position = ControllerSet;
        else if (Held(KeyQ))
            controller.Position = ControllerSetAndHold;
        else if (Held(KeyD))
            controller.Position = ControllerReset;
        else if (controller.Position != ControllerFastReset)
            controller.Position = 0;
        if (Held(KeyE)) controller.Position = ControllerFastReset;
    }
    // Shift+A also holds A, so below step 5 the block above first sets 1 and this one then jumps
    // from 1 to 5; from 5 it adds one a step, up to 9.
    if (shift && Held(KeyA) && controller.Debounce == 0) {
        controller.Debounce = ControllerDebounce;
        if (controller.Position < 3)
            controller.Position = FirstWeakening;
        else if (controller.Position < LastWeakening)
            ++controller.Position;
    }
    // At 5 or below, where the block above has already set -1 for the held D, this sets 0.
    if (shift && Held(KeyD) && controller.Debounce == 0) {
        controller.Debounce = ControllerDebounce;
        if (controller.Position > FirstWeakening)
            --controller.Position;
        else
            controller.Position = 0;
    }
}

}  // namespace set_and_hold_controller
