// Stand-in: the wiper, raindrops and exhaust smoke unit replaces this empty procedure.
#include "render/wiper.h"

void UpdateWiperAndRain() {}

void ResetWiper() {
    RainDrops = {};
    WiperEndAngle = 0.0f;
    WiperAngle = 0.0;
    WiperDrawnAngle = 0.0;
}
