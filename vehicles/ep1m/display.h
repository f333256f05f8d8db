// What the EP1M's display draws with, shared with its tests.
#pragma once

#include <cstdint>

namespace ep1m {

// A value to the nearest ten, halves to the even ten (1245 gives 1240).
int32_t TensOf(double value);

// One needle of a display dial between radii inner and outer about (cx, cy),
// in layout units scaled by (sx, sy): offset + perUnit * value radians,
// pointing left at 0 and turning up through the top as the value grows.
void DrawMsudNeedle(float sx, float sy, uint32_t colour, int32_t alpha, float value, double cx, double cy,
                    double outer, double inner, double offset, double perUnit, float width);

}  // namespace ep1m
