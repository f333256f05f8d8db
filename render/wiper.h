// The windscreen: raindrops that the wiper sweeps away. The update runs ten
// times a second in the process tick; the vehicles draw one wiper with its
// drops per front window from their 3D cab.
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

// The wiper's speed (degrees per update, the sign its direction, 0 off) is
// WiperSpeed of the input state. The last glass scale / 1000 and wiper
// length the drawing was given; the wiping test of the update measures the
// drops with them.
inline float DropScale = 0.0f;
inline float WiperLength = 0.0f;

// Shared slots of the wiper blade and the drop: texture 47
// "data\global\drop_on_glass.tga", models 40 "Data\global\dvornik.vkx" (the
// arm and blade along +x from the pivot, 1 unit long, in the x-z plane; the
// engine's clockwise turn about y lifts it to upright at 90 degrees, towards
// the drops of that angle) and 41 "Data\global\drop_on_glass.vkx" (a drop
// about 0.01 across in the x-z plane, scaled by the drop's size).
constexpr int WiperTextureSlot = 47;
constexpr int WiperBladeModelSlot = 40;
constexpr int RainDropModelSlot = 41;

// The wiper and the rain, ten times a second: the blade sweeps on and turns
// one step past its ends; drops land, fade once the rain stops, and go where
// the blade has just passed.
void UpdateWiperAndRain();

// Draws one wiper with the drops of its window in the caller's 3D frame.
// flip turns the window round; (x, y, z) is the wiper's pivot; glassScale
// sizes the glass (1000 drop units across) and wiperScale the blade; tilt
// leans the glass back and turn turns it about the vertical.
void DrawWiperAndDrops(uint8_t flip, float x, float y, float z, float glassScale, float wiperScale, float tilt,
                       float turn);

void ResetWiper();
