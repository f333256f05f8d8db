// The automatic circuit breakers on the 2D panels, run at the end of every
// circuit step: a click switches a breaker, current through it heats it, an
// overload trips it, and each breaker's state is put on its element.
#pragma once

#include <cstdint>

// Overload counter: +3 per step with current through the breaker, -1 without.
constexpr int16_t BreakerTripLevel = 120;       // trips above this
constexpr int16_t BreakerReclosableBelow = 40;  // can be switched on again below this
// Picture and click area of a breaker at scale 1, pixels.
constexpr int32_t BreakerWidth = 64;
constexpr int32_t BreakerHeight = 159;

void HandlePanelItemClicks();
