// Stand-in: replaced by the trackside events unit (render/trackside_events).
// Values the route unit reads that belong to units not yet part of the
// build. Each line names its owner; when the owner lands, its own value takes
// the line's place and the readers in route/ switch to it.
#pragma once

#include <cstdint>

// Owned by the trackside events of the instructor troubles: the element of the obstacle
// of troubles 3 and 4; 0 for none.
inline int32_t BadTrackElement = 0;

void ResetRouteInputs();
