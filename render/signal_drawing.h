// The route's signals drawn every frame: masts, number plates, route
// indicators and the lit lamps of their aspects; and the one lamp drawing
// every coloured lamp of the world and the cabs goes through.
#pragma once

#include <cstdint>
#include <string>

// Lamp codes: the lens and glow colour of DrawSignalLamp.
constexpr int32_t LampRed = 1;
constexpr int32_t LampYellow = 2;
constexpr int32_t LampGreen = 3;
constexpr int32_t LampWhite = 4;
constexpr int32_t LampBlue = 5;

// Signals this far away (m) or more are not drawn; their masts, plates and
// route indicators only within MastRange.
constexpr double SignalRange = 1200.0;
constexpr double MastRange = 500.0;

// One lamp at (x, 0, z) of the current transform, sized for its distance
// (m) from the eye, with its glow; alpha 0..255 (the glow at most 254).
// Codes outside 1..5 keep the texture already set and glow white.
void DrawSignalLamp(int32_t code, int32_t alpha, float x, float size, double z, double distance);

// The lamps of a route indicator mark: a bar of small yellow lamps for "|",
// "\", "/" and "-"; false (nothing drawn) for any other mark, which shows as
// text.
bool DrawRouteIndicatorLamps(const std::string& marks, double distance);

// Every signal within range; the lamps only on the driven track's signals.
void DrawSignals();
