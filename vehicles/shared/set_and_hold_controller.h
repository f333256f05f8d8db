// The driver's controller of the ChS4 family and the ChS8 on the keyboard:
// positions held while A, Q or D is (set, set-and-hold, reset), the fast
// reset latched by E, and the field-weakening steps 5 to 9 that Shift+A
// steps into and through and Shift+D back out of.
#pragma once

#include <cstdint>

struct CabControl;

namespace set_and_hold_controller {

constexpr int8_t ControllerSet = 1;
constexpr int8_t ControllerSetAndHold = 2;
constexpr int8_t ControllerReset = -1;
constexpr int8_t ControllerFastReset = -2;
constexpr int8_t FirstWeakening = 5;
constexpr int8_t LastWeakening = 9;

// Ticks between the controller's steps.
constexpr uint8_t ControllerDebounce = 10;

// Moves the controller by the keys held; the held positions fall back to 0
// on release. Nothing moves while the reverser control stands in neutral
// (position 1).
void MoveByKeys(CabControl& controller, int32_t reverser);

}  // namespace set_and_hold_controller
