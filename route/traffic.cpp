#include "route/traffic.h"

void ResetTraffic() {}
void StepTraffic() {}
void StepPartnerTrain() {}

void ResetTrafficState() {
    TrafficTrain = OtherTrain();
    PartnerTrain = OtherTrain();
}
