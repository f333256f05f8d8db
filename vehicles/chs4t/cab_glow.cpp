#include "vehicles/chs4t/cab_glow.h"

#include "render/signal_drawing.h"

namespace chs4t {

void DrawYellowGlow() {
    // The lamp drawing sizes a lamp for the eye's distance: a distance of 1 m
    // with a size of 0.3 keeps the glow the size of the desk lamp.
    DrawSignalLamp(LampYellow, 255, 0.0f, 0.3f, 0.0, 1.0);
}

}  // namespace chs4t
