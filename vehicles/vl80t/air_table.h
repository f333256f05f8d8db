// The VL80t's air, registered in this order: the reservoirs, the cocks, the
// two pantograph valves and the gauges. Pressures in atm, volumes in litres.
#pragma once

#include "vehicles/vl80t/rows.h"

namespace vl80t {

inline constexpr ReservoirRow ReservoirRows[] = {
    {1, 20.0f, 5.0f},     // equalising reservoir of the driver's brake valve
    {2, 10.0f, 5.0f},
    {8, 1800.0f, 7.0f},   // main reservoir
    {17, 40.0f, 0.0f},    // locomotive brake cylinders
};

constexpr int32_t RearEndCock = 22;
constexpr int32_t FrontEndCock = 21;
constexpr int32_t BrakeValveCock = 31;

inline constexpr CabSwitchRow CabSwitchRows[] = {
    {RearEndCock, 1894, 346, 0, 0, 1, 0.15f},
    {41, 0, 0, 1, 1, 0, 1.0f},  // passed to the cab safety devices
    {51, 0, 0, 1, 1, 0, 1.0f},  // passed to the cab safety devices
    {FrontEndCock, 63, 346, 0, 0, 1, 0.15f},
    {BrakeValveCock, 1144, 402, 0, 1, 2, 1.1f},  // cut-out cock of the driver's brake valve
};

// The pantograph valves fill their sections' pantograph cylinders from the
// main reservoir while their coils carry current.
inline constexpr AirValveRow AirValveRows[] = {
    {24501, 8, 0, 0, 0, 0, 0, 1.0f},
    {24502, 8, 0, 0, 0, 0, 0, 1.0f},
};

inline constexpr GaugeRow GaugeRows[] = {
    {GaugeValue::ReservoirPressure, 1, 2, 0, 0, 0, 0.5f, 15},
    {GaugeValue::ReservoirPressure, 2, 2, 0, 0, 0, 0.5f, 15},
    {GaugeValue::ReservoirPressure, 8, 2, 0, 0, 0, 0.5f, 15},
    {GaugeValue::ReservoirPressure, 17, 2, 0, 0, 0, 0.5f, 15},
    {GaugeValue::ArmatureCurrent, 1, 1, 0, 0, 0, 0, 3},
    {GaugeValue::ArmatureCurrent, 8, 1, 0, 0, 0, 0, 3},
    {GaugeValue::LineVoltmeter, 0, 1, 0, 0, 0, 0, 3},
    {GaugeValue::BogieSupplyVoltage, 1, 1, 0, 0, 0, 0, 3},
};

}  // namespace vl80t
