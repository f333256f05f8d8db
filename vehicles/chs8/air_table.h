// The ChS8's air: the cocks and valve handles, the reservoirs with their
// pressure switches, the electro-pneumatic valves and the gauges, each in
// registration order. Pressures in atm, volumes in litres. Of each pair the
// section-1 one comes first, on the section-1 view (3, 5, 15), its twin at
// the same place on the section-2 view (4, 6, 16).
#pragma once

#include "vehicles/chs8/rows.h"

namespace chs8 {

inline constexpr CabSwitchRow CabSwitchRows[] = {
    // The end cocks and the driver's brake valve cock lead.
    {9854, 1010, 620, 0, StartDraw::Given, 0, 1, 0.15f},        // rear end cock
    {9851, 14, 230, 0, StartDraw::MinusRandom20, 0, 1, 0.15f},  // front end cock
    {9921, 150, 600, 0, StartDraw::Random20, 1, 2, 0.25f},      // locomotive brake valve
    {9922, 270, 600, 1, StartDraw::Given, 0, 2, 0.5f},          // locomotive brake valve
    {9841, 390, 600, 0, StartDraw::Given, 1, 2, 0.5f},          // driver's brake valve cock
    {9881, 510, 600, 1, StartDraw::Given, 0, 2, 0.5f},          // driver's brake valve
    // The pneumatic panels.
    {9901, 250, 440, 0, StartDraw::Random20, 0, 3, 0.33f},  // the section's distributor
    {9902, 250, 440, 0, StartDraw::Random20, 0, 4, 0.33f},
    {10021, 320, 440, 0, StartDraw::Given, 0, 3, 0.33f},  // brake pipe to brake supply reservoir
    {10022, 320, 440, 0, StartDraw::Given, 0, 4, 0.33f},
    {9991, 390, 440, 0, StartDraw::Random20, 1, 3, 0.33f},  // main reservoir to brake supply reservoir
    {9992, 390, 440, 0, StartDraw::Random20, 1, 4, 0.33f},
    {9962, 460, 440, 0, StartDraw::Random20, 1, 3, 0.25f},  // second regulator gate
    {9963, 460, 440, 0, StartDraw::Random20, 1, 4, 0.25f},
    {9971, 530, 440, 0, StartDraw::Random20, 1, 3, 0.25f},  // second regulator
    {9972, 530, 440, 0, StartDraw::Random20, 1, 4, 0.25f},
    {9931, 600, 440, 0, StartDraw::Random20, 0, 3, 0.33f},  // double check valve, input A
    {9932, 600, 440, 0, StartDraw::Random20, 0, 4, 0.33f},
    {9951, 670, 440, 0, StartDraw::Random20, 0, 3, 0.33f},  // double check valve, input B
    {9952, 670, 440, 0, StartDraw::Random20, 0, 4, 0.33f},
    {9961, 740, 440, 0, StartDraw::Random20, 1, 3, 0.33f},  // first regulator gate
    {9964, 740, 440, 0, StartDraw::Random20, 1, 4, 0.33f},
    {10191, 810, 440, 0, StartDraw::Random20, 1, 3, 0.15f},  // cylinder-pressure copy
    {10192, 810, 440, 0, StartDraw::Random20, 1, 4, 0.15f},
    {10221, 880, 440, 0, StartDraw::Random20, 1, 3, 0.33f},  // main reservoir to auxiliary air
    {10222, 880, 440, 0, StartDraw::Random20, 1, 4, 0.33f},
    {10141, 250, 560, 0, StartDraw::Random20, 1, 3, 0.15f},  // feed of the pantograph valve
    {10142, 250, 560, 0, StartDraw::Random20, 1, 4, 0.15f},
    {10131, 320, 560, 1, StartDraw::Given, 1, 3, 0.15f},  // auxiliary-air pressure-switch copy
    {10132, 320, 560, 1, StartDraw::Given, 1, 4, 0.15f},
    {10231, 390, 560, 0, StartDraw::Random20, 1, 3, 0.33f},  // auxiliary air to main-breaker air
    {10232, 390, 560, 0, StartDraw::Random20, 1, 4, 0.33f},
    {9911, 460, 560, 0, StartDraw::Random20, 1, 3, 0.33f},  // control air
    {9912, 460, 560, 0, StartDraw::Random20, 1, 4, 0.33f},
    {1005, 530, 560, 0, StartDraw::Random20, 0, 3, 0.15f},  // compressor governor
    {9891, 630, 600, 1, StartDraw::Given, 1, 2, 0.5f},
    {10091, 750, 600, 1, StartDraw::Given, 1, 2, 0.25f},
    {9981, 700, 420, 0, StartDraw::Random20, 1, 5, 0.2f},  // feed of the air valves 54101 and 54301
    {9982, 700, 420, 0, StartDraw::Random20, 1, 6, 0.2f},
    // The high-voltage chambers.
    {10038, 300, 560, 0, StartDraw::MinusRandom20, 1, 15, 0.2f},  // drain of the main-breaker air
    {100319, 300, 560, 0, StartDraw::MinusRandom20, 1, 16, 0.2f},
    {9993, 380, 560, 0, StartDraw::MinusRandom20, 1, 15, 0.2f},  // drain of the main-breaker air
    {9994, 380, 560, 0, StartDraw::MinusRandom20, 1, 16, 0.2f},
    {10041, 460, 560, 0, StartDraw::Random20, 1, 15, 0.25f},  // feed of the tap-drive valves
    {10042, 460, 560, 0, StartDraw::Random20, 1, 16, 0.25f},
    // Drains of the main reservoir, on the plan of both sections.
    {10036, 700, 295, 0, StartDraw::MinusRandom20, 1, 1, 0.15f},
    {100317, 330, 470, 0, StartDraw::MinusRandom20, 1, 1, 0.15f},
    // Drains of the pneumatic panels.
    {10032, 600, 560, 0, StartDraw::MinusRandom20, 1, 3, 0.25f},  // brake supply reservoir
    {100314, 600, 560, 0, StartDraw::MinusRandom20, 1, 4, 0.25f},
    {10033, 670, 560, 0, StartDraw::MinusRandom20, 1, 3, 0.25f},  // brake supply reservoir
    {100313, 670, 560, 0, StartDraw::MinusRandom20, 1, 4, 0.25f},
    {100310, 740, 560, 0, StartDraw::MinusRandom20, 1, 3, 0.25f},  // control air
    {100321, 740, 560, 0, StartDraw::MinusRandom20, 1, 4, 0.25f},
    {10039, 810, 560, 0, StartDraw::MinusRandom20, 1, 3, 0.25f},  // working chamber
    {100320, 810, 560, 0, StartDraw::MinusRandom20, 1, 4, 0.25f},
    {10103, 880, 560, 0, StartDraw::Given, 0, 3, 0.2f},  // feed of the high-speed valve
    {10104, 880, 560, 0, StartDraw::Given, 0, 4, 0.2f},
};

inline constexpr ReservoirRow ReservoirRows[] = {
    {3991, 5, 0.0f, 0, 0, 0},
    {3992, 5, 0.0f, 0, 0, 0},
    {9091, 20, 5.0f, 0, 0, 0},           // equalising reservoir
    {3771, 5, 0.0f, 3.5f, 0, 377112},    // brake-pipe copy, section 1
    {3772, 5, 0.0f, 3.5f, 0, 377212},    // brake-pipe copy, section 2
    {902, 1000, 9.0f, 0, 0, 0},          // main reservoir of both sections
    {950, 40, 4.0f, 0, 0.6f, 360112},    // locomotive brake line: 360112 closed below 0.6
    {90412, 240, 9.0f, 0, 0, 0},         // brake supply reservoir, section 1
    {90434, 240, 9.0f, 0, 0, 0},         // brake supply reservoir, section 2
    {9381, 30, 0.0f, 0, 0, 0},           // distributor cylinder copy, section 1
    {9382, 30, 0.0f, 0, 0, 0},           // distributor cylinder copy, section 2
    {9082, 5, 0.0f, 0, 0, 0},
    {9084, 5, 0.0f, 0, 0, 0},
    {9501, 5, 0.0f, 0, 0, 0},            // pilot pressure, section 1
    {9502, 5, 0.0f, 0, 0, 0},            // pilot pressure, section 2
    {9503, 5, 0.0f, 0, 0, 0},            // second regulator's set pressure, section 1
    {9504, 5, 0.0f, 0, 0, 0},            // second regulator's set pressure, section 2
    {91212, 20, 4.0f, 0, 0, 0},          // brake cylinders, bogie 1
    {91234, 20, 4.0f, 0, 0, 0},          // bogie 2
    {91256, 20, 4.0f, 0, 0, 0},          // bogie 3
    {91278, 20, 4.0f, 0, 0, 0},          // bogie 4
    {8081, 5, 0.0f, 0, 0, 0},            // auxiliary-air switch copy, section 1
    {8082, 5, 0.0f, 0, 0, 0},            // auxiliary-air switch copy, section 2
    {9161, 50, 9.0f, 0, 0, 0},           // auxiliary air, section 1
    {9164, 50, 9.0f, 0, 0, 0},           // auxiliary air, section 2
    {9061, 120, 9.0f, 7.0f, 0, 60031},   // main-breaker air, section 1
    {9062, 120, 9.0f, 7.0f, 0, 60032},   // main-breaker air, section 2
    {9031, 50, 5.0f, 0, 0, 0},           // control air, section 1
    {9032, 50, 5.0f, 0, 0, 0},           // control air, section 2
    {60001, 3, 0.0f, 2.0f, 0, 60001},    // main breaker drive, section 1
    {60002, 3, 0.0f, 2.0f, 0, 60002},    // main breaker drive, section 2
    {3641, 5, 0.0f, 0.6f, 0, 364112},    // cylinder-pressure copy, section 1
    {3642, 5, 0.0f, 0.6f, 0, 364212},    // cylinder-pressure copy, section 2
};

// id, source, cock, view, x, y, angle, scale, own volume, switched element.
inline constexpr AirValveRow AirValveRows[] = {
    {-3481, 9381, 0, 3, 427, 297, 0, 0.72f, 0, 0},  // vents the cylinder copy while 3481 is off
    {-3482, 9382, 0, 4, 427, 297, 0, 0.72f, 0, 0},
    {39801, 9161, 10141, 3, 202, 196, 0, 0.7f, 5.0f, 0},  // pantograph cylinder, section 1
    {39802, 9164, 10142, 4, 202, 196, 0, 0.7f, 5.0f, 0},  // section 2
    // Reverser drum cylinders, bogies 1 to 4.
    {31211, 9031, 0, 23, 48, 523, 0, 0.75f, 0, 0},
    {31221, 9031, 0, 23, 48, 463, 0, 0.75f, 0, 0},
    {131221, 9031, 0, 24, 48, 463, 0, 0.75f, 0, 0},
    {131211, 9031, 0, 24, 48, 523, 0, 0.75f, 0, 0},
    {31212, 9032, 0, 26, 48, 523, 0, 0.75f, 0, 0},
    {31222, 9032, 0, 26, 48, 463, 0, 0.75f, 0, 0},
    {131222, 9032, 0, 25, 48, 463, 0, 0.75f, 0, 0},
    {131212, 9032, 0, 25, 48, 523, 0, 0.75f, 0, 0},
    // Brake-switch drum cylinders, bogies 1 to 4.
    {71211, 9031, 0, 19, 255, 150, 0, 0.75f, 0, 0},
    {71221, 9031, 0, 19, 255, 90, 0, 0.75f, 0, 0},
    {171211, 9031, 0, 20, 255, 150, 0, 0.75f, 0, 0},
    {171221, 9031, 0, 20, 255, 90, 0, 0.75f, 0, 0},
    {71212, 9032, 0, 21, 255, 150, 0, 0.75f, 0, 0},
    {71222, 9032, 0, 21, 255, 90, 0, 0.75f, 0, 0},
    {171212, 9032, 0, 22, 255, 150, 0, 0.75f, 0, 0},
    {171222, 9032, 0, 22, 255, 90, 0, 0.75f, 0, 0},
    // The line contactors: each closes once its cylinder holds 2 atm.
    {2821, 9031, 0, 0, 0, 0, 0, 1.0f, 0, 28011},
    {2921, 9031, 0, 0, 0, 0, 0, 1.0f, 0, 29011},
    {12821, 9031, 0, 0, 0, 0, 0, 1.0f, 0, 29021},
    {12921, 9031, 0, 0, 0, 0, 0, 1.0f, 0, 28021},
    {12922, 9032, 0, 0, 0, 0, 0, 1.0f, 0, 28022},
    {12822, 9032, 0, 0, 0, 0, 0, 1.0f, 0, 29022},
    {2922, 9032, 0, 0, 0, 0, 0, 1.0f, 0, 29012},
    {2822, 9032, 0, 0, 0, 0, 0, 1.0f, 0, 28012},
    // The tap-drive air motors of the high-voltage chambers.
    {15801, 9031, 10041, 15, 191, 350, 45, 0.65f, 0.5f, 0},
    {15901, 9031, 10041, 15, 131, 350, -45, 0.65f, 0.5f, 0},
    {15802, 9032, 10042, 16, 191, 350, 45, 0.65f, 0.5f, 0},
    {15902, 9032, 10042, 16, 131, 350, -45, 0.65f, 0.5f, 0},
    {54101, 902, 9981, 5, 960, 587, 0, 1.0f, 0, 0},
    {54301, 902, 9981, 5, 993, 587, 0, 1.0f, 0, 0},
    {36501, 0, 0, 3, 579, 325, 0, 0.75f, 0, 0},  // brake-cylinder release, section 1
    {36502, 0, 0, 4, 579, 325, 0, 0.75f, 0, 0},  // section 2
    {35801, 9381, 10191, 3, 321, 296, 0, 0.75f, 0, 0},
    {35802, 9382, 10192, 4, 321, 296, 0, 0.75f, 0, 0},
    {37201, 9031, 0, 0, 0, 0, 0, 1.0f, 0, 37112},
    {37202, 9032, 0, 0, 0, 0, 0, 1.0f, 0, 37212},
    {46001, 902, 0, 0, 0, 0, 0, 1.0f, 0, 0},  // sand
    {36101, 9031, 10103, 3, 494, 688, 0, 1.0f, 0, 0},  // high-speed signal, section 1
    {36102, 9032, 10104, 4, 494, 688, 0, 1.0f, 0, 0},  // section 2
};

// The last valve of the tap drives: after it the generator is reseeded and
// one load in five gives section 2's drive valves this volume.
constexpr int32_t LastTapDriveValve = 15902;
constexpr float SlowTapDriveVolume = 1.5f;

// Gauges 1 to 17, numbered by their order. Those of view 0 are needles of
// the 3D cab desk.
inline constexpr GaugeRow GaugeRows[] = {
    {GaugeValue::ReservoirPressure, 902, 2, 0, 0, 0, 0.5f, 15},    // main reservoir
    {GaugeValue::ReservoirPressure, 3771, 2, 0, 0, 0, 0.5f, 15},   // brake pipe
    {GaugeValue::ReservoirPressure, 9091, 2, 0, 0, 0, 0.5f, 15},   // equalising reservoir
    {GaugeValue::ReservoirPressure, 91212, 2, 0, 0, 0, 0.5f, 15},  // brake cylinders
    {GaugeValue::ReservoirPressure, 35801, 2, 0, 0, 0, 0.5f, 15},
    {GaugeValue::ReservoirPressure, 9061, 2, 15, 974, 0, 0.4f, 15},  // main-breaker air
    {GaugeValue::ReservoirPressure, 9062, 2, 16, 974, 0, 0.4f, 15},
    {GaugeValue::BogieSupplyVoltage, 1, 1, 0, 0, 0, 0, 3},
    {GaugeValue::ArmatureCurrent, 5, 1, 0, 0, 0, 0, 3},
    {GaugeValue::ArmatureCurrent, 4, 1, 0, 0, 0, 0, 3},
    {GaugeValue::ArmatureCurrent, 8, 1, 0, 0, 0, 0, 3},
    {GaugeValue::ArmatureCurrent, 1, 1, 0, 0, 0, 0, 3},
    {GaugeValue::ReservoirPressure, 902, 2, 3, 123, 485, 0.33f, 15},
    {GaugeValue::ReservoirPressure, 902, 2, 4, 123, 485, 0.33f, 15},
    {GaugeValue::ReservoirPressure, 9031, 2, 3, 123, 0, 0.33f, 15},  // control air
    {GaugeValue::ReservoirPressure, 9032, 2, 4, 123, 0, 0.33f, 15},
    {GaugeValue::LineVoltmeter, 0, 1, 0, 0, 0, 0, 3},
};

}  // namespace chs8
