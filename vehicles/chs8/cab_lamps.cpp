// The desk's small signal lamps go through the lamp drawing of the route's
// signals, whose colour codes they use.
#include "render/signal_drawing.h"
#include "vehicles/chs8/cab_layout.h"

namespace chs8::cab {

// The lamp drawing sizes a lamp for the eye's distance; at this distance a
// lamp shows at its own size.
constexpr double OwnSizeDistance = 12.0;

void DrawDeskSignalLampGlow(int32_t colour, int32_t alpha) {
    DrawSignalLamp(colour, alpha, 0.0f, 0.017f, 0.0, OwnSizeDistance);
}

}  // namespace chs8::cab
