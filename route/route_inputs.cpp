#include "route/route_inputs.h"

void ResetRouteInputs() {
    TrafficTrainElement = 0;
    BadTrackElement = 0;
}
