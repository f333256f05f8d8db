// Stand-in: replaced by the VL80t unit (vehicles/vl80t).
// What the traction step reads from vehicle units that are not built yet.
// Each entry names the unit that will own it; until that unit lands it lives
// here, at its load-time value, so the traction models can be built and
// tested alone.
#pragma once

#include <cstdint>

// Owned by the VL80t unit: the transformer notch (0 to 33) of a servo tap
// position (0 to 38). The notches from 18 to 22 all give notch 17, where the
// transformer switches its winding.
float vl80t_TapToNotch(float tap);

void ResetTractionNeighbours();
