#include "route/route_inputs.h"

void ResetRouteInputs() {
    TrafficTrainElement = 0;
    BadTrackElement = 0;
    LocoTrackX = 0.0;
    LocoTrackY = 0.0;
    LocoTrackZ = 0.0;
    TroubleStateReader = nullptr;
}
