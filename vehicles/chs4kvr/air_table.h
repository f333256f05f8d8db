// The ChS4 KVR's air: reservoirs with their pressure switches, the electro-
// pneumatic valves and the gauges. Pressures in atm, volumes in litres.
#pragma once

#include "vehicles/chs4kvr/rows.h"

namespace chs4kvr {

// Cocks and switches, registered in this order after the schematic. Every one
// has two states; the end cocks of the brake pipe come first.
inline constexpr CabSwitchRow CabSwitchRows[] = {
    {9712, 1010, 494, 0, StartDraw::Given, 0, 1, 0.15f},         // rear end cock of the brake pipe
    {9713, 12, 494, 0, StartDraw::MinusRandom20, 0, 1, 0.15f},   // front end cock of the brake pipe
    {983, 44, 410, 1, StartDraw::Random20, 0, 10, 0.25f},        // locomotive distributor cut-out
    {9931, 18, 564, 0, StartDraw::Given, 1, 10, 0.25f},          // brake pipe to relay supply 9041
    {9932, 56, 600, 0, StartDraw::Given, 0, 10, 0.25f},          // brake pipe to relay supply 9042
    {9881, 54, 475, 1, StartDraw::Random20, 0, 10, 0.25f},       // main reservoir to relay supply 9041
    {9882, 106, 552, 1, StartDraw::Random20, 0, 10, 0.25f},      // main reservoir to relay supply 9042
    {9911, 140, 485, 1, StartDraw::Random20, 0, 10, 0.25f},      // cylinder relay 1
    {9901, 262, 564, 1, StartDraw::Random20, 1, 10, 0.25f},      // relay 1 to the bogie-1 cylinders
    {9912, 230, 550, 1, StartDraw::Random20, 0, 10, 0.25f},      // cylinder relay 2
    {9902, 296, 596, 1, StartDraw::Random20, 0, 10, 0.25f},      // relay 2 to the bogie-2 cylinders
    {982, 155, 585, 1, StartDraw::Random20, 0, 10, 0.25f},       // main reservoir to control air 903
    {985, 521, 287, 1, StartDraw::Random20, 0, 10, 0.25f},       // main reservoir to pantograph air 9171
    {998, 445, 123, 1, StartDraw::Random20, 0, 10, 0.25f},       // 9171 copied to governor reservoir 808
    {10041, 237, 230, 1, StartDraw::Random20, 1, 10, 0.15f},     // pantograph valve 3980
    {10042, 218, 252, 1, StartDraw::Random20, 0, 10, 0.15f},     // pantograph valve 3990
    {9841, 169, 640, 1, StartDraw::Random20, 0, 10, 0.25f},      // locomotive brake to bogie 1
    {9842, 236, 645, 1, StartDraw::Random20, 0, 10, 0.25f},      // locomotive brake to bogie 2
    {9721, 365, 380, 0, StartDraw::Given, 1, 2, 0.5f},           // driver's brake valve cut-out
    {9771, 744, 459, 1, StartDraw::Given, 1, 2, 0.5f},           // ALSN switch
    {10011, 841, 409, 1, StartDraw::Given, 1, 2, 0.25f},         // second ALSN switch
    {99911, 397, 26, 0, StartDraw::MinusRandom20, 1, 10, 0.25f}, // drain of the section's auxiliary reservoir
    {1002, 6, 138, 0, StartDraw::MinusRandom20, 1, 10, 0.15f},   // auxiliary reservoir to 937
    {1021, 165, 656, 0, StartDraw::MinusRandom20, 0, 10, 0.15f}, // 937 to the locomotive-brake chamber
    {987, 371, 250, 1, StartDraw::Random20, 1, 10, 0.25f},       // sanding valves
    {99912, 500, 171, 0, StartDraw::MinusRandom20, 1, 10, 0.15f}, // vent of pantograph reservoir 9171
    {10102, 818, 661, 1, StartDraw::Random20, 1, 6, 0.2f},       // bogie-1 reverser and disconnector valves
    {10104, 818, 661, 1, StartDraw::Random20, 1, 7, 0.2f},       // bogie-2 reverser and disconnector valves
    {996, 373, 331, 1, StartDraw::Random20, 0, 1, 0.13f},        // tap-drive air motor
    {99913, 645, 130, 0, StartDraw::MinusRandom20, 1, 9, 0.15f}, // vent of main-switch reservoir 906
    {9781, 297, 248, 1, StartDraw::Random20, 1, 2, 0.5f},        // second cock of the driver's brake valve
    {9811, 411, 176, 1, StartDraw::Random20, 1, 2, 0.3f},        // first cock of the locomotive brake valve
    {9812, 317, 414, 1, StartDraw::Random20, 1, 2, 0.5f},        // second cock of the locomotive brake valve
    {986, 845, 104, 1, StartDraw::Random20, 0, 9, 0.25f},        // 9171 to main-switch reservoir 906
    {9991, 424, 444, 0, StartDraw::MinusRandom20, 1, 1, 0.13f},  // first drain of the main reservoir
    {9993, 605, 445, 0, StartDraw::MinusRandom20, 1, 1, 0.13f},  // second drain of the main reservoir
    {9951, 125, 402, 1, StartDraw::Random20, 1, 2, 0.35f},       // whistle and horn air
};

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
    {GaugeValue::LineVoltmeter, 0, 1, 0, 0, 0, 0, 3},
};

}  // namespace chs4kvr
