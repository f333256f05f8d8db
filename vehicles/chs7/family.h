// Rules the ChS7 and the ChS2K share beyond the tap changer: the arc at a
// pantograph passing the wire's height and the charger's voltage for the
// control circuits.
#pragma once

#include <cmath>
#include <cstdlib>

namespace dc_family {

// A pantograph arcs while it passes the wire's height, longer the more
// current it carries, and only while the other one is below the wire.
constexpr double WireHeight = 0.7;
constexpr double ArcPerAmp = 1.0 / 5000.0;
constexpr double ArcMargin = 0.01;

inline bool PantographArcs(double h1, double h2, double frontCurrent, double rearCurrent) {
    const bool front = std::fabs(h1 - WireHeight) < frontCurrent * ArcPerAmp + ArcMargin && h2 < WireHeight;
    const bool rear = std::fabs(h2 - WireHeight) < rearCurrent * ArcPerAmp + ArcMargin && h1 < WireHeight;
    return front || rear;
}

// The charger's idle voltage and its rise per kV of line with the fans on.
constexpr double ChargerIdle = 50.0;
constexpr double ChargerPerKv = 2.0;

inline double ChargingVoltage(int fanSwitch, double lineKv) {
    return ChargerIdle + ChargerPerKv * std::abs(fanSwitch) * lineKv;
}

}  // namespace dc_family
