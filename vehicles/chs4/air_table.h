// The ChS4's air: reservoirs with their pressure switches, the electro-
// pneumatic valves and the gauges. Pressures in atm, volumes in litres.
#pragma once

#include "vehicles/chs4/rows.h"

namespace chs4 {

inline constexpr ReservoirRow ReservoirRows[] = {
    {377, 5, 0.0f, 3.8f, 37712},  // brake-pipe relay: a copy of the brake pipe
    {902, 1000, 9.0f, 0, 0},      // main reservoir
    {915, 5, 0.0f, 0, 0},         // repeats 0.75 of the section's brake cylinder
    {9352, 30, 0.0f, 0, 0},       // brake cylinder relay 1
    {9322, 30, 0.0f, 0, 0},       // brake cylinder relay 2
    {9041, 120, 8.0f, 0, 0},      // supply of cylinder relay 1
    {9042, 120, 8.0f, 0, 0},      // supply of cylinder relay 2
    {9381, 10, 0.0f, 0, 0},       // locomotive-brake chamber
    {9111, 30, 3.0f, 0, 0},       // bogie-1 brake cylinders
    {9116, 30, 3.0f, 0, 0},       // bogie-2 brake cylinders
    {937, 5, 0.0f, 0, 0},         // between the auxiliary reservoir and 9381
    {910, 5, 0.0f, 0, 0},         // high-speed brake, filled above 80 km/h
    {903, 120, 5.0f, 0, 0},       // control air
    {906, 120, 8.0f, 6.9f, 63},   // main-switch reservoir
    {808, 5, 0.0f, 0, 0},         // governor of the auxiliary compressor
    {9171, 50, 8.0f, 0, 0},       // pantograph reservoir
    {9091, 20, 5.0f, 0, 0},       // equalising reservoir of the driver's valve
    {6, 3, 0.0f, 2.0f, 6},        // main-switch drive cylinder: closes the main switch
};

// Each valve passes air only while its cock is open.
inline constexpr AirValveRow AirValveRows[] = {
    {4711, 902, 987, 10, 533, 154, 0, 0.8f, 0},     // sanding under axles 1 and 4
    {4712, 902, 987, 10, 563, 154, 0, 0.8f, 0},     // sanding under axles 3 and 6
    {3980, 9171, 10041, 10, 148, 243, 180, 0.8f, 5.0f},  // pantograph 1
    {3990, 9171, 10042, 10, 178, 243, 180, 0.8f, 5.0f},  // pantograph 2
    {1580, 903, 996, 9, 170, 410, 45, 0.9f, 0},     // tap-drive air motor, valve A
    {1590, 903, 996, 9, 110, 410, -45, 0.9f, 0},    // tap-drive air motor, valve B
    {3121, 903, 10102, 6, 503, 656, 0, 1.0f, 0},    // bogie-1 reverser forward
    {3122, 903, 10102, 6, 262, 656, 0, 1.0f, 0},    // bogie-1 reverser backward
    {13121, 903, 10104, 7, 503, 656, 0, 1.0f, 0},   // bogie-2 reverser backward
    {13122, 903, 10104, 7, 262, 656, 0, 1.0f, 0},   // bogie-2 reverser forward
    {7121, 903, 10102, 6, 244, 242, 0, 1.0f, 0},    // bogie-1 motor disconnector on
    {7122, 903, 10102, 6, 514, 242, 0, 1.0f, 0},    // bogie-1 motor disconnector off
    {17121, 903, 10104, 7, 244, 242, 0, 1.0f, 0},   // bogie-2 motor disconnector on
    {17122, 903, 10104, 7, 514, 242, 0, 1.0f, 0},   // bogie-2 motor disconnector off
};

// Gauges 1 to 10. Those of view 0 are needles of the 3D cab desk.
inline constexpr GaugeRow GaugeRows[] = {
    {GaugeValue::ReservoirPressure, 902, 2, 0, 0, 0, 0.5f, 15},   // main reservoir
    {GaugeValue::ReservoirPressure, 9111, 2, 0, 0, 0, 0.5f, 15},  // brake cylinder
    {GaugeValue::ReservoirPressure, 9091, 2, 0, 0, 0, 0.5f, 15},  // equalising reservoir
    {GaugeValue::ReservoirPressure, 377, 2, 0, 0, 0, 0.5f, 15},   // brake pipe
    {GaugeValue::ReservoirPressure, 906, 2, 9, 341, 5, 0.43f, 15},   // main-switch reservoir
    {GaugeValue::ReservoirPressure, 903, 2, 9, 834, 155, 0.4f, 15},  // control air
    {GaugeValue::BogieSupplyVoltage, 1, 1, 0, 0, 0, 0, 3},
    {GaugeValue::ArmatureCurrent, 1, 1, 0, 0, 0, 0, 3},
    {GaugeValue::ArmatureCurrent, 6, 1, 0, 0, 0, 0, 3},
    {GaugeValue::AuxWindingVoltage, 0, 1, 0, 0, 0, 0, 3},
};

}  // namespace chs4
