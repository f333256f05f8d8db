// Stand-in: replaced by the trackside events unit (render/trackside_events).
#include "route/route_inputs.h"

void ResetRouteInputs() {
    BadTrackElement = 0;
}
