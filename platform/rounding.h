// Rounding to an integer is to the nearest, halves to the even neighbour;
// truncation is written out where it is meant.
#pragma once

#include <cmath>
#include <cstdint>

inline int64_t RoundHalfEven(double value) {
    if (!std::isfinite(value)) return 0;
    // nearbyint follows the current rounding mode, which the program never
    // changes from round-to-nearest-even.
    return static_cast<int64_t>(std::nearbyint(value));
}

inline int32_t RoundInt(double value) {
    return static_cast<int32_t>(RoundHalfEven(value));
}
