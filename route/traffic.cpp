// Stand-in: the traffic and partner train unit replaces these empty procedures.
#include "route/traffic.h"

void ResetTraffic() {}
void StepTraffic() {}
void StepPartnerTrain() {}

void ResetTrafficState() {
    TrafficTrain = OtherTrain();
    PartnerTrain = OtherTrain();
}
