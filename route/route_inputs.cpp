#include "route/route_inputs.h"

void ResetRouteInputs() {
    BadTrackElement = 0;
}
