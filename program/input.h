// The program's own keyboard and mouse handling, once per process tick:
// clock and fault shortcuts, cameras and the field of view, scrolling of
// schematic pages and panels, the display switches, the driver's brake
// handles, the wiper and vigilance buttons, the pause menu and quitting. The
// vehicle's own keys are handed on to its input procedure.
//
// Keys are polled: an input acts while it is held during a tick. Guarded
// inputs act only while KeyRepeatDelay is 0 and then set it, which also holds
// off every other guarded input (the vehicles' and the trouble entry's too)
// until it has counted down.
#pragma once

#include <cstdint>

#include "state/input_state.h"

// One tick of input.
void HandleInput();

void ResetInput();
