#include "render/wiper.h"

void UpdateWiperAndRain() {}

void ResetWiper() {
    RainDrops = {};
}
