// Stand-in: the traffic and partner train unit replaces these empty procedures.
#include "route/traffic.h"

#include <cmath>

void ResetTraffic() {}
void StepTraffic() {}
void StepPartnerTrain() {}

bool TracksCoincide(const TrackElement& a, const TrackElement& b) {
    auto near = [](float p, float q) { return std::fabs(static_cast<double>(p) - q) < 2.0; };
    return (near(a.X1, b.X1) && near(a.Y1, b.Y1)) || (near(a.X2, b.X2) && near(a.Y2, b.Y2));
}

void ResetTrafficState() {
    TrafficTrain = OtherTrain();
    PartnerTrain = OtherTrain();
}
