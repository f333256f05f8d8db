// The glow of the vigilance device's lamps on the ChS4t's desk, through the
// lamp drawing of the route's signals, whose colour codes it takes (kept
// apart from the cab drawing, whose safety-device lamp names differ).
#pragma once

namespace chs4t {

// A yellow glow at the origin of the current frame, at the lamp's own size.
void DrawYellowGlow();

}  // namespace chs4t
