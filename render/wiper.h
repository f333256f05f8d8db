// The windscreen: raindrops that the wiper sweeps away.
#pragma once

#include <array>
#include <cstdint>

// One drop on the glass, in drop units: x across (the wiper pivot at 500),
// y up from the pivot; angle and distance as seen from the pivot.
struct RainDrop {
    float X = 0.0f;
    float Y = 0.0f;
    float Size = 0.0f;
    float Angle = 0.0f;  // degrees, 0 to 180
    float Distance = 0.0f;
    uint8_t Alpha = 0;  // 0 = no drop
};

// The wiper blade, degrees: it sweeps from WiperEndAngle to 180 minus it.
// Each vehicle's loader sets the end angle and starts the blade there.
inline float WiperEndAngle = 0.0f;
inline double WiperAngle = 0.0;
inline double WiperDrawnAngle = 0.0;  // the angle the blade is drawn at

constexpr int RainDropCount = 1024;
inline std::array<RainDrop, RainDropCount + 1> RainDrops{};  // [0] unused

// The wiper and the rain, ten times a second.
void UpdateWiperAndRain();

void ResetWiper();
