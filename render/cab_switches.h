// The cab switches of the open view, drawn over its picture: the shared cock
// picture turned by each switch's state (dynamics/cab_controls.h).
#pragma once

#include <cstdint>

// Draws the switches of the open view at the view's drawn position; the one
// under the pointer is shown undimmed with its id beside the pointer.
void DrawCabSwitches(int16_t originX, int16_t originY);
