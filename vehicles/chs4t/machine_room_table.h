// The ChS4t's machine room: the plan and the views that open from it, the
// doors, the animated machines, the devices the driver clicks, the running
// gear and the elements that heat up. Coordinates are pixels of the view.
#pragma once

#include "vehicles/chs4t/rows.h"

namespace chs4t {

// View 1 is the plan of the machine room; the views open from the hot
// rectangles on it (view 8 from view 3); view 18, the desk panel, pops up
// over the cab.
inline constexpr CabViewRow CabViewRows[] = {
    {0, 0, 0, 0, 0, "data\\chs4t\\machinnoe.bmp", "", false},  // view 1
    {1, 48, 283, 143, 346, "data\\chs4\\down_of_cab.bmp", "cabin bottom", false},  // view 2
    {1, 171, 241, 187, 378, "data\\chs4t\\zadcab1.bmp", "wall behind a cabin 1", false},  // view 3
    {1, 227, 241, 256, 378, "data\\chs4t\\stabilizator.bmp", "stabilizer", false},  // view 4
    {1, 1051, 241, 1067, 378, "data\\chs4t\\zadcab2.bmp", "wall behind a cabin 2", false},  // view 5
    {1, 363, 262, 463, 364, "data\\chs4t\\pr1.bmp", "case PR1", false},  // view 6
    {1, 812, 262, 859, 364, "data\\chs4t\\pr1.bmp", "case PR2", false},  // view 7
    {3, 627, 653, 905, 1302, "data\\chs4t\\ks_relays.bmp", "f the relay and terminal assembly", false},  // view 8
    {1, 541, 240, 676, 378, "data\\chs4t\\vvk.bmp", "High-voltage camera", false},  // view 9
    {1, 1003, 242, 1027, 378, "data\\chs4t\\pneumo.bmp", "pneumatic panel", false},  // view 10
    {1, 347, 286, 363, 378, "data\\chs4\\vent_td.bmp", "fan of the traction engine", false},  // view 11
    {1, 859, 286, 902, 378, "", "fan of the traction engine", false},  // view 12
    {1, 464, 282, 516, 319, "data\\chs4\\vent_reak.bmp", "the fan of smoothing reactors", false},  // view 13
    {1, 735, 282, 789, 319, "", "the fan of smoothing reactors", false},  // view 14
    {1, 277, 271, 325, 366, "data\\chs4\\vu.bmp", "rectifier", false},  // view 15
    {1, 928, 272, 976, 366, "", "rectifier", false},  // view 16
    {1, 676, 263, 710, 378, "data\\chs4t\\201.bmp", "case 201", false},  // view 17
    {255, 0, 0, 0, 0, "\\pult_mouse.bmp", "", true},  // view 18
};

// Doors 1 to 3 start open one load in twenty; an open door holds its
// interlock contact open.
inline constexpr DoorRow DoorRows[] = {
    {1, StartDraw::Random20, 6, 0, 0, 797, 768, 3801, 0, "data\\chs4\\door_pr.tga"},  // case PR1
    {1, StartDraw::Random20, 7, 0, 0, 797, 768, 3802, 0, ""},                          // case PR2
    {1, StartDraw::Random20, 9, 0, 0, 880, 768, 3730, 1, "data\\chs4\\door4.bmp"},    // high-voltage chamber
    {1, StartDraw::Given, 4, 452, 587, 1024, 830, 0, 0, "data\\chs4t\\door_stab.bmp"},  // stabiliser cover, no interlock
};

// Each machine turns on its view while its element carries current.
inline constexpr AuxMachineRow AuxMachineRows[] = {
    {2390, MachineMark::Return, 143, 260, 11, "data\\chs4\\vent_td", 1.0f},
    {2440, MachineMark::Return, 143, 260, 12, "", 1.0f},
    {2400, MachineMark::Return, 307, 207, 13, "data\\chs4\\vent_reak", 1.0f},
    {2450, MachineMark::Return, 307, 207, 14, "", 1.0f},
    {2430, MachineMark::Return, 321, 302, 1, "data\\chs4t\\compr", 0.65f},
    {2480, MachineMark::Return, 842, 302, 1, "data\\chs4t\\compressor", 0.65f},
    {8120, MachineMark::Return, 978, 338, 1, "data\\chs4t\\vspom", 1.0f},
};

// Devices of the views. A device shows the picture of its position while
// forced (1 or 2), else that of -1 while its element is closed and of 0 while
// it is open. Flags: may be put in position 1, in position 2, a click closes
// it.
inline constexpr DeviceRow DeviceRows[] = {
    {38034, 8, 1, 1, 0, 1030, 1447, 1.3f,
     {nullptr, "data\\chs4t\\rn-1.bmp", "data\\chs4t\\rn0.bmp", "data\\chs4t\\rn1.bmp", "data\\chs4t\\rn2.bmp"}, false},
    {37556, 8, 1, 1, 0, 1438, 1447, 1.3f,
     {nullptr, "data\\chs4t\\rn-1.bmp", "data\\chs4t\\rn0.bmp", "data\\chs4t\\rn1.bmp", "data\\chs4t\\rn2.bmp"}, false},
    {37578, 8, 1, 1, 0, 1438, 1447, 1.3f,
     {nullptr, "data\\chs4t\\rn-1.bmp", "data\\chs4t\\rn0.bmp", "data\\chs4t\\rn1.bmp", "data\\chs4t\\rn2.bmp"}, false},
    {32934, 8, 1, 1, 0, 586, 609, 0.88f,
     {nullptr, "data\\chs4t\\rn-1.bmp", "data\\chs4t\\rn0.bmp", "data\\chs4t\\rn1.bmp", "data\\chs4t\\rn2.bmp"}, false},
    {32956, 8, 1, 1, 0, 586, 609, 0.88f,
     {nullptr, "data\\chs4t\\rn-1.bmp", "data\\chs4t\\rn0.bmp", "data\\chs4t\\rn1.bmp", "data\\chs4t\\rn2.bmp"}, false},
    {45212, 8, 1, 1, 0, 1022, 1038, 1.3f,
     {nullptr, "data\\chs4t\\rn-1.bmp", "data\\chs4t\\rn0.bmp", "data\\chs4t\\rn1.bmp", "data\\chs4t\\rn2.bmp"}, false},
    {45234, 8, 1, 1, 0, 1022, 1038, 1.3f,
     {nullptr, "data\\chs4t\\rn-1.bmp", "data\\chs4t\\rn0.bmp", "data\\chs4t\\rn1.bmp", "data\\chs4t\\rn2.bmp"}, false},
    {40612, 8, 1, 0, 0, 596, 873, 0.75f,
     {nullptr, "data\\chs4t\\v3c-1.bmp", "data\\chs4t\\v3c0.bmp", "data\\chs4t\\v3c1.bmp", nullptr}, false},
    {40634, 8, 1, 0, 0, 596, 873, 0.75f,
     {nullptr, "data\\chs4t\\v3c-1.bmp", "data\\chs4t\\v3c0.bmp", "data\\chs4t\\v3c1.bmp", nullptr}, false},
    {26212, 17, 1, 0, 0, 680, 660, 0.75f,
     {nullptr, "data\\chs4t\\v3c-1.bmp", "data\\chs4t\\v3c0.bmp", "data\\chs4t\\v3c1.bmp", nullptr}, false},
    {26234, 17, 1, 0, 0, 680, 660, 0.75f,
     {nullptr, "data\\chs4t\\v3c-1.bmp", "data\\chs4t\\v3c0.bmp", "data\\chs4t\\v3c1.bmp", nullptr}, false},
    {37112, 8, 0, 0, 0, 868, 1700, 0.5f,
     {nullptr, "data\\chs4t\\tyco-1.bmp", "data\\chs4t\\tyco0.bmp", nullptr, nullptr}, false},
    {32612, 8, 0, 0, 0, 764, 1700, 0.5f,
     {nullptr, "data\\chs4t\\tyco-1.bmp", "data\\chs4t\\tyco0.bmp", nullptr, nullptr}, false},
    {47812, 8, 0, 0, 0, 761, 1828, 0.5f,
     {nullptr, "data\\chs4t\\tyco-1.bmp", "data\\chs4t\\tyco0.bmp", nullptr, nullptr}, false},
    {32812, 8, 0, 0, 0, 863, 1828, 0.5f,
     {nullptr, "data\\chs4t\\tyco-1.bmp", "data\\chs4t\\tyco0.bmp", nullptr, nullptr}, false},
    {310232, 6, 0, 0, 0, 501, 253, 1.0f,
     {nullptr, "data\\chs4t\\31_nz.bmp", nullptr, nullptr, nullptr}, false},
    {1311032, 7, 0, 0, 0, 501, 253, 1.0f,
     {nullptr, "data\\chs4t\\31_nz.bmp", nullptr, nullptr, nullptr}, false},
    {710112, 6, 0, 1, 0, 0, 243, 1.0f,
     {nullptr, "data\\chs4t\\7101_hod.bmp", "data\\chs4t\\7101_torm.bmp", nullptr, "data\\chs4t\\7101_otkl.bmp"}, false},
    {1710112, 7, 0, 1, 0, 0, 243, 1.0f,
     {nullptr, "data\\chs4t\\7101_hod.bmp", "data\\chs4t\\7101_torm.bmp", nullptr, "data\\chs4t\\7101_otkl.bmp"}, false},
    {710212, 6, 0, 1, 0, 0, 524, 1.0f,
     {nullptr, "data\\chs4t\\7102_hod.bmp", "data\\chs4t\\7102_torm.bmp", nullptr, "data\\chs4t\\7102_otkl.bmp"}, false},
    {1710212, 7, 0, 1, 0, 0, 524, 1.0f,
     {nullptr, "data\\chs4t\\7102_hod.bmp", "data\\chs4t\\7102_torm.bmp", nullptr, "data\\chs4t\\7102_otkl.bmp"}, false},
    {710312, 6, 0, 1, 0, 220, 524, 1.0f,
     {nullptr, "data\\chs4t\\7103_hod.bmp", "data\\chs4t\\7103_torm.bmp", nullptr, "data\\chs4t\\7103_otkl.bmp"}, false},
    {1710312, 7, 0, 1, 0, 220, 524, 1.0f,
     {nullptr, "data\\chs4t\\7103_hod.bmp", "data\\chs4t\\7103_torm.bmp", nullptr, "data\\chs4t\\7103_otkl.bmp"}, false},
    {711812, 6, 0, 1, 0, 220, 243, 1.0f,
     {nullptr, "data\\chs4t\\7118_hod.bmp", "data\\chs4t\\7118_torm.bmp", nullptr, "data\\chs4t\\7118_otkl.bmp"}, false},
    {1711812, 7, 0, 1, 0, 220, 243, 1.0f,
     {nullptr, "data\\chs4t\\7118_hod.bmp", "data\\chs4t\\7118_torm.bmp", nullptr, "data\\chs4t\\7118_otkl.bmp"}, false},
    {261612, 5, 0, 0, 0, 881, 365, 1.0f,
     {nullptr, nullptr, "data\\chs4t\\blinker.bmp", nullptr, nullptr}, false},
    {252112, 5, 0, 0, 0, 876, 310, 1.0f,
     {nullptr, "data\\chs4t\\blinker.bmp", nullptr, nullptr, nullptr}, false},
    {262112, 5, 0, 0, 0, 842, 310, 1.0f,
     {nullptr, "data\\chs4t\\blinker.bmp", nullptr, nullptr, nullptr}, false},
    {272112, 5, 0, 0, 0, 806, 310, 1.0f,
     {nullptr, "data\\chs4t\\blinker.bmp", nullptr, nullptr, nullptr}, false},
    {252212, 5, 0, 0, 0, 769, 310, 1.0f,
     {nullptr, "data\\chs4t\\blinker.bmp", nullptr, nullptr, nullptr}, false},
    {262212, 5, 0, 0, 0, 733, 310, 1.0f,
     {nullptr, "data\\chs4t\\blinker.bmp", nullptr, nullptr, nullptr}, false},
    {272212, 5, 0, 0, 0, 881, 257, 1.0f,
     {nullptr, "data\\chs4t\\blinker.bmp", nullptr, nullptr, nullptr}, false},
    {145212, 5, 0, 0, 0, 734, 257, 1.0f,
     {nullptr, "data\\chs4t\\blinker.bmp", nullptr, nullptr, nullptr}, false},
    {146212, 5, 0, 0, 0, 772, 257, 1.0f,
     {nullptr, "data\\chs4t\\blinker.bmp", nullptr, nullptr, nullptr}, false},
    {8212, 5, 0, 0, 0, 783, 200, 1.0f,
     {nullptr, "data\\chs4t\\blinker.bmp", nullptr, nullptr, nullptr}, false},
    {9212, 5, 0, 0, 0, 831, 200, 1.0f,
     {nullptr, "data\\chs4t\\blinker.bmp", nullptr, nullptr, nullptr}, false},
    {851212, 5, 0, 0, 0, 880, 200, 1.0f,
     {nullptr, "data\\chs4t\\blinker.bmp", nullptr, nullptr, nullptr}, false},
    {84412, 5, 0, 0, 0, 731, 365, 1.0f,
     {nullptr, "data\\chs4t\\blinker.bmp", nullptr, nullptr, nullptr}, false},
    {20112, 17, 0, 0, 0, 579, 42, 1.0f,
     {nullptr, "data\\chs4t\\201nozh1.bmp", "data\\chs4t\\201nozh2.bmp", nullptr, nullptr}, false},
    {2716, 4, 0, 1, 1, 521, 637, 0.9f,
     {nullptr, "data\\chs4t\\fuse-1.bmp", "data\\chs4t\\fuse0.bmp", nullptr, "data\\chs4t\\fuse2.bmp"}, false},
    {2060, 17, 0, 1, 1, 889, 540, 1.3f,
     {nullptr, "data\\chs4t\\fuse-1.bmp", "data\\chs4t\\fuse0.bmp", nullptr, "data\\chs4t\\fuse2.bmp"}, false},
    {2050, 17, 0, 1, 1, 980, 538, 1.3f,
     {nullptr, "data\\chs4t\\fuse-1.bmp", "data\\chs4t\\fuse0.bmp", nullptr, "data\\chs4t\\fuse2.bmp"}, false},
    {2040, 17, 0, 1, 1, 1074, 500, 1.5f,
     {nullptr, "data\\chs4t\\fuse-1.bmp", "data\\chs4t\\fuse0.bmp", nullptr, "data\\chs4t\\fuse2.bmp"}, false},
    {2030, 17, 0, 1, 1, 1169, 500, 1.5f,
     {nullptr, "data\\chs4t\\fuse-1.bmp", "data\\chs4t\\fuse0.bmp", nullptr, "data\\chs4t\\fuse2.bmp"}, false},
};

// Wheelsets 1 to 6: x on the plan, overcurrent threshold (A), traction motor,
// overload element, brake-cylinder reservoir and bogie.
inline constexpr WheelsetRow WheelsetRows[] = {
    {175, 1860, 50, 250112, 9111, 1},
    {324, 1840, 51, 260112, 9111, 1},
    {473, 1820, 52, 270112, 9111, 1},
    {766, 1800, 53, 270212, 9116, 2},
    {914, 1780, 54, 260212, 9116, 2},
    {1062, 1760, 55, 250212, 9116, 2},
};

// Elements that heat while they carry current, with their indicator on the
// plan; the mark of the element named last cools them while it is 1.
inline constexpr HeatedRow HeatedRows[] = {
    {50, 193, 398, 254, 459, 2.0f, 2.0f, MachineMark::Return, 2390},
    {51, 334, 398, 396, 459, 2.0f, 2.0f, MachineMark::Return, 2390},
    {52, 485, 398, 546, 459, 2.0f, 2.0f, MachineMark::Return, 2390},
    {53, 697, 398, 758, 459, 2.0f, 2.0f, MachineMark::Return, 2440},
    {54, 843, 398, 904, 459, 2.0f, 2.0f, MachineMark::Return, 2440},
    {55, 986, 398, 1047, 459, 2.0f, 2.0f, MachineMark::Return, 2440},
    {5010, 464, 337, 518, 378, 2.0f, 2.0f, MachineMark::Return, 2400},
    {5110, 464, 337, 518, 378, 2.0f, 2.0f, MachineMark::Return, 2400},
    {5210, 464, 337, 518, 378, 2.0f, 2.0f, MachineMark::Return, 2400},
    {5310, 735, 337, 789, 378, 2.0f, 2.0f, MachineMark::Return, 2450},
    {5410, 735, 337, 789, 378, 2.0f, 2.0f, MachineMark::Return, 2450},
    {5510, 735, 337, 789, 378, 2.0f, 2.0f, MachineMark::Return, 2450},
    {15, 599, 373, 653, 414, 0.05f, 0.0f, MachineMark::Supply, 15},
    {20, 281, 307, 321, 360, 0.03f, 0.0f, MachineMark::Supply, 20},
    {22, 932, 307, 972, 360, 0.03f, 0.0f, MachineMark::Supply, 22},
    {823, 604, 427, 639, 456, 1.0f, 1.0f, MachineMark::Supply, 823},
    {2430, 335, 341, 362, 368, 0.12f, 0.0f, MachineMark::Supply, 2430},
    {2480, 868, 341, 895, 368, 0.12f, 0.0f, MachineMark::Supply, 2480},
    {153, 668, 373, 695, 400, 0.0f, 0.0f, MachineMark::Supply, 0},
};

}  // namespace chs4t
