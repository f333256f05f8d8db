// Stand-in: replaced by the VL80t unit (vehicles/vl80t).
#include "dynamics/traction_neighbours.h"

float vl80t_TapToNotch(float tap) {
    float notch = 0.0f;
    // Taps 1 to 17 give one notch less and taps 23 to 38 five less; for example, tap 30 gives 25.
    if (tap > 0.0f && tap < 18.0f)
        notch = tap - 1.0f;
    else if (tap >= 18.0f && tap <= 22.0f)
        notch = 17.0f;
    else if (tap > 22.0f && tap <= 38.0f)
        notch = tap - 5.0f;
    // Taps of 0 or less, above 38, or in (0, 1) all end as notch 0.
    return notch < 0.0f ? 0.0f : notch;
}

void ResetTractionNeighbours() {}
