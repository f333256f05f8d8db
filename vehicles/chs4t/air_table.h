// The ChS4t's air: cocks, reservoirs with their pressure switches, the
// electro-pneumatic valves, the gauges and the pressure lines of the plan.
// Pressures in atm, volumes in litres.
#pragma once

#include "vehicles/chs4t/rows.h"

namespace chs4t {

// Cocks and switches, registered in this order after the schematic. Every one
// has two states; the end cocks of the brake pipe come first.
inline constexpr CabSwitchRow CabSwitchRows[] = {
    {9712, 1196, 421, 0, StartDraw::Given, 0, 1, 0.15f},  // rear end cock
    {9713, 42, 421, 0, StartDraw::MinusRandom20, 0, 1, 0.15f},  // front end cock
    {983, 167, 496, 1, StartDraw::Random20, 0, 10, 0.35f},
    {9931, 10, 770, 0, StartDraw::Given, 1, 10, 0.35f},
    {9932, 159, 827, 0, StartDraw::Given, 0, 10, 0.35f},
    {9881, 106, 587, 1, StartDraw::Random20, 0, 10, 0.35f},
    {9882, 224, 694, 1, StartDraw::Random20, 0, 10, 0.3f},
    {9911, 342, 649, 1, StartDraw::Random20, 0, 10, 0.35f},
    {9901, 526, 731, 1, StartDraw::Random20, 1, 10, 0.35f},
    {9912, 476, 681, 1, StartDraw::Random20, 0, 10, 0.35f},
    {9902, 634, 792, 1, StartDraw::Random20, 0, 10, 0.35f},
    {982, 261, 765, 1, StartDraw::Random20, 0, 10, 0.35f},
    {985, 807, 563, 1, StartDraw::Random20, 1, 10, 0.35f},
    {998, 877, 121, 1, StartDraw::Random20, 1, 10, 0.25f},
    {10041, 789, 306, 1, StartDraw::Random20, 1, 10, 0.2f},  // cock of pantograph valve 3980
    {10042, 916, 292, 1, StartDraw::Random20, 1, 10, 0.2f},  // cock of pantograph valve 3990
    {9841, 355, 840, 1, StartDraw::Random20, 0, 10, 0.35f},
    {9842, 500, 846, 1, StartDraw::Random20, 0, 10, 0.35f},
    {9721, 365, 380, 0, StartDraw::Given, 1, 2, 0.5f},  // driver's brake valve cut-out cock
    {9771, 744, 459, 1, StartDraw::Given, 1, 2, 0.5f},
    {10011, 841, 409, 1, StartDraw::Given, 1, 2, 0.25f},
    {99911, 0, 0, 0, StartDraw::Given, 0, 0, 1.0f},  // (not drawn)
    {1002, 0, 0, 0, StartDraw::Given, 0, 0, 1.0f},  // (not drawn)
    {1021, 402, 969, 0, StartDraw::MinusRandom20, 1, 10, 0.2f},
    {987, 862, 1007, 1, StartDraw::Random20, 0, 10, 0.35f},  // cock of valve 4711
    {99912, 904, 151, 0, StartDraw::MinusRandom20, 1, 10, 0.2f},
    {10102, 818, 661, 1, StartDraw::Random20, 1, 6, 0.2f},  // cock of valves 31311, 31312, 71211, 71221
    {10104, 818, 661, 1, StartDraw::Random20, 1, 7, 0.2f},  // cock of valves 31321, 31322, 71212, 71222, 28201..30202
    {996, 472, 247, 1, StartDraw::Random20, 0, 1, 0.15f},  // tap-drive air cock: cock of valves 1580, 1590
    {99913, 645, 130, 0, StartDraw::MinusRandom20, 1, 9, 0.15f},
    {9781, 297, 248, 1, StartDraw::Random20, 1, 2, 0.5f},
    {9811, 411, 176, 1, StartDraw::Random20, 1, 2, 0.3f},
    {9812, 317, 414, 1, StartDraw::Random20, 1, 2, 0.5f},
    {986, 845, 104, 1, StartDraw::Random20, 0, 9, 0.25f},
    {9991, 455, 354, 0, StartDraw::MinusRandom20, 1, 1, 0.15f},
    {9993, 769, 354, 0, StartDraw::MinusRandom20, 1, 1, 0.15f},
    {9951, 125, 402, 1, StartDraw::Random20, 1, 2, 0.35f},
    {10013, 447, 326, 0, StartDraw::MinusRandom20, 1, 1, 0.15f},
};

// Reservoirs, registered in this order; a pressure switch closes its element
// at or above its pressure.
inline constexpr ReservoirRow ReservoirRows[] = {
    {377, 5.0f, 0.0f, 3.8f, 37712},  // mirror of the brake-pipe pressure of section 1
    {902, 1000.0f, 9.0f, 0.0f, 0},  // main reservoir
    {915, 5.0f, 0.0f, 0.6f, 36412},
    {9352, 30.0f, 0.0f, 0.0f, 0},
    {9322, 30.0f, 0.0f, 0.0f, 0},
    {9041, 120.0f, 8.0f, 0.0f, 0},
    {9042, 120.0f, 8.0f, 0.0f, 0},
    {9381, 10.0f, 0.0f, 0.0f, 36012},
    {9111, 30.0f, 3.0f, 0.0f, 0},  // brake cylinders of bogie 1 (wheelsets 1..3)
    {9116, 30.0f, 3.0f, 0.0f, 0},  // brake cylinders of bogie 2 (wheelsets 4..6)
    {937, 5.0f, 0.0f, 0.0f, 0},
    {910, 5.0f, 0.0f, 0.0f, 0},
    {903, 120.0f, 5.0f, 0.0f, 0},  // supply of the tap-drive air motor and of the valves 31311..30202
    {906, 120.0f, 8.0f, 6.9f, 63},
    {808, 5.0f, 0.0f, 0.0f, 0},
    {9171, 50.0f, 8.0f, 0.0f, 0},  // supply of the pantograph valves
    {9091, 20.0f, 5.0f, 0.0f, 0},
    {6, 3.0f, 0.0f, 2.0f, 6},
    {9391, 5.0f, 0.0f, 0.0f, 0},
    {9392, 5.0f, 0.0f, 0.0f, 0},
    {350, 1.0f, 0.0f, 3.0f, 35012},
};

// Pressure switches that open their element at a pressure, or that watch the
// own reservoir of a valve.
inline constexpr PressureSwitchRow PressureSwitchRows[] = {
    {9381, 36012, 0.0f, 0.6f},  // closed below 0.6 atm
    {28201, 28112, 2.0f, 0.0f},
    {29201, 29112, 2.0f, 0.0f},
    {30201, 30112, 2.0f, 0.0f},
    {28202, 28212, 2.0f, 0.0f},
    {29202, 29212, 2.0f, 0.0f},
    {30202, 30212, 2.0f, 0.0f},
};

// Electro-pneumatic valves: element (negative: open while it carries no
// current), source reservoir, cock, view, place, picture angle and scale,
// and the volume of the valve's own reservoir (0: 1 litre).
inline constexpr AirValveRow AirValveRows[] = {
    {4711, 902, 987, 10, 843, 825, 0, 1.0f, 0.0f},
    {3980, 9171, 10041, 10, 823, 248, 0, 1.25f, 5.0f},  // pantograph 1 cylinder
    {3990, 9171, 10042, 10, 862, 248, 0, 1.25f, 5.0f},  // pantograph 2 cylinder
    {1580, 903, 996, 9, 170, 410, 45, 0.9f, 0.5f},  // air-motor cylinder 1
    {1590, 903, 996, 9, 110, 410, -45, 0.9f, 0.5f},  // air-motor cylinder 2
    {31311, 903, 10102, 6, 470, 667, 0, 1.1f, 0.0f},
    {31312, 903, 10102, 6, 720, 667, 0, 1.1f, 0.0f},
    {31321, 903, 10104, 7, 470, 667, 0, 1.1f, 0.0f},
    {31322, 903, 10104, 7, 720, 667, 0, 1.1f, 0.0f},
    {71211, 903, 10102, 6, 15, 410, 0, 1.1f, 0.0f},
    {71221, 903, 10102, 6, 15, 490, 0, 1.1f, 0.0f},
    {71212, 903, 10104, 7, 15, 410, 0, 1.1f, 0.0f},
    {71222, 903, 10104, 7, 15, 490, 0, 1.1f, 0.0f},
    {28201, 903, 10104, 0, 0, 0, 0, 1.0f, 0.0f},
    {29201, 903, 10104, 0, 0, 0, 0, 1.0f, 0.0f},
    {30201, 903, 10104, 0, 0, 0, 0, 1.0f, 0.0f},
    {28202, 903, 10104, 0, 0, 0, 0, 1.0f, 0.0f},
    {29202, 903, 10104, 0, 0, 0, 0, 1.0f, 0.0f},
    {30202, 903, 10104, 0, 0, 0, 0, 1.0f, 0.0f},
    {-3480, 915, 0, 10, 938, 641, 0, 1.0f, 0.5f},  // reservoir 3480
    {3580, 915, 0, 10, 874, 578, 0, 1.0f, 2.0f},
};

// Gauges in registration order; those without a view are needles of the 3D
// cab, found by their number.
inline constexpr GaugeRow GaugeRows[] = {
    {GaugeValue::ReservoirPressure, 902, 2, 0, 0, 0, 0.5f, 15.0f},  // gauge 1
    {GaugeValue::ReservoirPressure, 9111, 2, 0, 0, 0, 0.5f, 15.0f},  // gauge 2
    {GaugeValue::ReservoirPressure, 9091, 2, 0, 0, 0, 0.5f, 15.0f},  // gauge 3
    {GaugeValue::ReservoirPressure, 377, 2, 0, 0, 0, 0.5f, 15.0f},  // gauge 4
    {GaugeValue::ReservoirPressure, 906, 2, 9, 341, 5, 0.43f, 15.0f},  // gauge 5
    {GaugeValue::ReservoirPressure, 903, 2, 9, 834, 155, 0.4f, 15.0f},  // gauge 6
    {GaugeValue::BogieSupplyVoltage, 1, 1, 0, 0, 0, 0.0f, 3.0f},  // gauge 7
    {GaugeValue::ArmatureCurrent, 1, 1, 0, 0, 0, 0.0f, 3.0f},  // gauge 8
    {GaugeValue::ArmatureCurrent, 6, 1, 0, 0, 0, 0.0f, 3.0f},  // gauge 9
    {GaugeValue::LineVoltmeter, 0, 1, 0, 0, 0, 0.0f, 3.0f},  // gauge 10
    {GaugeValue::ReservoirPressure, 3580, 2, 0, 0, 0, 0.5f, 15.0f},  // gauge 11
    {GaugeValue::ControlAmmeter, 0, 1, 0, 0, 0, 0.0f, 3.0f},  // gauge 12
};

// The pressure lines on the machine-room plan: reservoir, colour (0x00BBGGRR),
// full scale, segment and width, group after group.
inline constexpr ValueLineRow ValueLineRows[] = {
    // reservoir 377 (brake pipe)
    {377, 0x0000FF, 6.0f, 47, 421, 1192, 421, 3},
    {377, 0x0000FF, 6.0f, 1015, 379, 1015, 420, 3},
    {377, 0x0000FF, 6.0f, 105, 293, 105, 420, 3},
    {377, 0x0000FF, 6.0f, 143, 319, 143, 420, 3},
    // reservoir 902 (main reservoir)
    {902, 0xFF5500, 10.0f, 47, 415, 1192, 415, 3},
    {902, 0xFF5500, 10.0f, 1007, 379, 1007, 415, 3},
    {902, 0xFF5500, 10.0f, 97, 293, 97, 415, 3},
    {902, 0xFF5500, 10.0f, 154, 319, 154, 415, 2},
    // reservoir 9111 (bogie 1 cylinders)
    {9111, 0x00DDDD, 6.0f, 211, 442, 231, 442, 20},
    {9111, 0x00DDDD, 6.0f, 231, 442, 241, 442, 2},
    {9111, 0x00DDDD, 6.0f, 241, 442, 241, 405, 2},
    {9111, 0x00DDDD, 6.0f, 360, 442, 380, 442, 20},
    {9111, 0x00DDDD, 6.0f, 380, 442, 390, 442, 2},
    {9111, 0x00DDDD, 6.0f, 390, 442, 390, 405, 2},
    {9111, 0x00DDDD, 6.0f, 506, 442, 526, 442, 20},
    {9111, 0x00DDDD, 6.0f, 526, 442, 536, 442, 2},
    {9111, 0x00DDDD, 6.0f, 536, 442, 536, 405, 2},
    {9111, 0x00DDDD, 6.0f, 65, 405, 1021, 405, 2},
    {9111, 0x00DDDD, 6.0f, 1021, 405, 1021, 379, 2},
    {9111, 0x00DDDD, 6.0f, 65, 287, 65, 405, 2},
    // reservoir 9116 (bogie 2 cylinders)
    {9116, 0x00DDDD, 6.0f, 1026, 442, 1006, 442, 20},
    {9116, 0x00DDDD, 6.0f, 1006, 442, 996, 442, 2},
    {9116, 0x00DDDD, 6.0f, 996, 442, 996, 410, 2},
    {9116, 0x00DDDD, 6.0f, 879, 442, 859, 442, 20},
    {9116, 0x00DDDD, 6.0f, 859, 442, 849, 442, 2},
    {9116, 0x00DDDD, 6.0f, 849, 442, 849, 410, 2},
    {9116, 0x00DDDD, 6.0f, 731, 442, 711, 442, 20},
    {9116, 0x00DDDD, 6.0f, 711, 442, 701, 442, 2},
    {9116, 0x00DDDD, 6.0f, 701, 442, 701, 410, 2},
    {9116, 0x00DDDD, 6.0f, 1175, 287, 1175, 410, 2},
    {9116, 0x00DDDD, 6.0f, 1175, 410, 1026, 410, 2},
    {9116, 0x00DDDD, 6.0f, 1026, 410, 701, 410, 2},
    {9116, 0x00DDDD, 6.0f, 1026, 410, 1026, 379, 2},
};

}  // namespace chs4t
