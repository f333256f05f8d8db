// The ChS4's machine room: the plan and the views that open from it, the
// animated machines, the devices the driver clicks, the doors, the running
// gear and the elements that heat up. Coordinates are pixels of the view.
#pragma once

#include "vehicles/chs4/rows.h"

namespace chs4 {

// View 1 is the plan of the machine room; views 2 to 24 open from the hot
// rectangles on it; view 25, the desk panel, is shown alone.
inline constexpr CabViewRow CabViewRows[] = {
    {0, 0, 0, 0, 0, "data\\chs4\\machinnoe.bmp", "", false},
    {1, 33, 386, 80, 468, "data\\chs4\\down_of_cab.bmp", "cabin bottom", false},
    {1, 84, 346, 101, 470, "data\\chs4\\stenka_kab1.bmp", "back wall of a cabin 1", false},
    {1, 103, 325, 125, 406, "data\\chs4\\zad_kab1.bmp", "wall behind a cabin 1", false},
    {1, 150, 325, 176, 468, "data\\chs4\\pr3.bmp", "case PR3", false},
    {1, 278, 346, 345, 454, "data\\chs4\\pr1.bmp", "case PR1", false},
    {1, 683, 346, 725, 454, "data\\chs4\\pr2.bmp", "case PR2", false},
    {1, 489, 444, 525, 492, "data\\chs4\\ks_proh.bmp", "central terminal assembly", false},
    {1, 435, 292, 591, 424, "data\\chs4\\vvk.bmp", "High-voltage camera", false},
    {1, 857, 326, 879, 469, "data\\chs4\\pnevmo.bmp", "pneumatic panel", false},
    {1, 892, 339, 915, 393, "data\\chs4\\zad_kab2.bmp", "wall behind a cabin 2", false},
    {1, 917, 346, 935, 469, "data\\chs4\\stenka_kab2.bmp", "back wall of a cabin 2", false},
    {1, 196, 432, 216, 469, "data\\chs4\\vent_vu.bmp", "fan of the rectifier", false},
    {1, 217, 432, 237, 469, "", "fan of the rectifier", false},
    {1, 791, 432, 811, 469, "", "fan of the rectifier", false},
    {1, 812, 432, 831, 469, "", "fan of the rectifier", false},
    {1, 258, 439, 277, 469, "data\\chs4\\vent_td.bmp", "fan of the traction engine", false},
    {1, 726, 439, 765, 469, "", "fan of the traction engine", false},
    {1, 363, 368, 416, 407, "data\\chs4\\vent_reak.bmp", "the fan of smoothing reactors", false},
    {1, 612, 368, 662, 407, "", "the fan of smoothing reactors", false},
    {1, 489, 424, 525, 443, "data\\chs4\\energy_meter.bmp", "electric power counters", false},
    {1, 199, 331, 235, 372, "data\\chs4\\vu.bmp", "rectifier", false},
    {1, 793, 331, 828, 372, "", "rectifier", false},
    {1, 892, 408, 914, 469, "data\\chs4\\blok270.bmp", "block 270", false},
    {255, 0, 0, 0, 0, "\\pult_mouse.bmp", "", true},
};

// Each machine turns on its view while its element carries the mark.
inline constexpr AuxMachineRow AuxMachineRows[] = {
    {2410, MachineMark::Supply, 93, 155, 13, "data\\chs4\\vent_vu", 1.0f},  // rectifier fans
    {2420, MachineMark::Supply, 93, 155, 14, "", 1.0f},
    {2460, MachineMark::Supply, 93, 155, 15, "", 1.0f},
    {2470, MachineMark::Supply, 93, 155, 16, "", 1.0f},
    {2390, MachineMark::Supply, 143, 260, 17, "data\\chs4\\vent_td", 1.0f},  // traction-motor fans
    {2440, MachineMark::Supply, 143, 260, 18, "", 1.0f},
    {2400, MachineMark::Supply, 307, 207, 19, "data\\chs4\\vent_reak", 1.0f},  // reactor fans
    {2450, MachineMark::Supply, 307, 207, 20, "", 1.0f},
    {2430, MachineMark::Supply, 241, 362, 1, "data\\chs4\\compr", 0.6f},  // compressor 1
    {2480, MachineMark::Supply, 691, 362, 1, "data\\chs4\\compressor", 0.6f},  // compressor 2
    {8120, MachineMark::Return, 112, 60, 10, "data\\chs4\\vspom", 1.0f},  // auxiliary compressor
};

// Devices of the views. Pictures are for the picture indexes -2 (which no
// device of the ChS4 has), -1 (closed), 0 (open, position 0), 1 and 2
// (positions).
inline constexpr DeviceRow DeviceRows[] = {
    // Voltage regulators.
    {38034, 5, 1, 1, 0, 575, 28, 0.72f,
     {nullptr, "data\\chs4\\rn-1.bmp", "data\\chs4\\rn0.bmp", "data\\chs4\\rn1.bmp", "data\\chs4\\rn2.bmp"}, false},
    {37556, 4, 1, 1, 0, 135, 552, 0.75f,
     {nullptr, "data\\chs4\\rn-1.bmp", "data\\chs4\\rn0.bmp", "data\\chs4\\rn1.bmp", "data\\chs4\\rn2.bmp"}, false},
    {37578, 4, 1, 1, 0, 135, 552, 0.75f,
     {nullptr, "data\\chs4\\rn-1.bmp", "data\\chs4\\rn0.bmp", "data\\chs4\\rn1.bmp", "data\\chs4\\rn2.bmp"}, false},
    // Three-way switches.
    {40612, 4, 1, 0, 0, 462, 96, 1.14f, {nullptr, "data\\chs4\\v3c-1.bmp", "data\\chs4\\v3c0.bmp", "data\\chs4\\v3c1.bmp"}, false},
    {40656, 4, 1, 0, 0, 462, 96, 1.14f, {nullptr, "data\\chs4\\v3c-1.bmp", "data\\chs4\\v3c0.bmp", "data\\chs4\\v3c1.bmp"}, false},
    {81012, 5, 1, 0, 0, 145, 569, 0.5f, {nullptr, "data\\chs4\\v3c-1.bmp", "data\\chs4\\v3c0.bmp", "data\\chs4\\v3c1.bmp"}, false},
    {-26278, 5, 1, 0, 0, 145, 400, 0.5f, {nullptr, "data\\chs4\\v3c-1.bmp", "data\\chs4\\v3c0.bmp", "data\\chs4\\v3c1.bmp"}, false},
    {26212, 5, 1, 0, 0, 145, 400, 0.5f, {nullptr, "data\\chs4\\v3c-1.bmp", "data\\chs4\\v3c0.bmp", "data\\chs4\\v3c1.bmp"}, false},
    {26234, 5, 1, 0, 0, 145, 400, 0.5f, {nullptr, "data\\chs4\\v3c-1.bmp", "data\\chs4\\v3c0.bmp", "data\\chs4\\v3c1.bmp"}, false},
    {80312, 10, 1, 0, 0, 507, 343, 0.3f, {nullptr, "data\\chs4\\v3c-1.bmp", "data\\chs4\\v3c0.bmp", "data\\chs4\\v3c1.bmp"}, false},
    // Toggles; the inverted one shows its pictures the other way round.
    {-26312, 5, 1, 0, 0, 280, 180, 0.5f, {nullptr, "data\\chs4\\tlb0.bmp", "data\\chs4\\tlb-1.bmp", "data\\chs4\\tlb1.bmp"}, false},
    {37112, 5, 1, 0, 0, 400, 180, 0.5f, {nullptr, "data\\chs4\\tlb-1.bmp", "data\\chs4\\tlb0.bmp", "data\\chs4\\tlb1.bmp"}, false},
    // Motor disconnectors of bogie 1 and bogie 2.
    {710212, 6, 0, 1, 0, 86, 301, 1.0f,
     {nullptr, "data\\chs4\\td_otkl-1.bmp", "data\\chs4\\td_otkl0.bmp", nullptr, "data\\chs4\\td_otkl2.bmp"}, true},
    {710112, 6, 0, 1, 0, 308, 301, 1.0f,
     {nullptr, "data\\chs4\\td_otkl-1.bmp", "data\\chs4\\td_otkl0.bmp", nullptr, "data\\chs4\\td_otkl2.bmp"}, true},
    {710312, 6, 0, 1, 0, 531, 301, 1.0f,
     {nullptr, "data\\chs4\\td_otkl-1.bmp", "data\\chs4\\td_otkl0.bmp", nullptr, "data\\chs4\\td_otkl2.bmp"}, true},
    {1710212, 7, 0, 1, 0, 86, 301, 1.0f,
     {nullptr, "data\\chs4\\td_otkl-1.bmp", "data\\chs4\\td_otkl0.bmp", nullptr, "data\\chs4\\td_otkl2.bmp"}, true},
    {1710112, 7, 0, 1, 0, 308, 301, 1.0f,
     {nullptr, "data\\chs4\\td_otkl-1.bmp", "data\\chs4\\td_otkl0.bmp", nullptr, "data\\chs4\\td_otkl2.bmp"}, true},
    {1710312, 7, 0, 1, 0, 531, 301, 1.0f,
     {nullptr, "data\\chs4\\td_otkl-1.bmp", "data\\chs4\\td_otkl0.bmp", nullptr, "data\\chs4\\td_otkl2.bmp"}, true},
    // Main-switch dials on both back walls.
    {4311, 3, 0, 0, 0, 867, 195, 1.0f, {nullptr, nullptr, "data\\chs4\\limb.bmp"}, false},
    {4311, 12, 0, 0, 0, 359, 306, 1.0f, {nullptr, nullptr, "data\\chs4\\limb.bmp"}, false},
    // Contactors of the auxiliary machines.
    {22112, 5, 1, 0, 0, 285, 0, 0.3125f, {nullptr, "data\\chs4\\sm-1.bmp", "data\\chs4\\sm0.bmp", "data\\chs4\\sm1.bmp"}, false},
    {22212, 5, 1, 0, 0, 375, 0, 0.3125f, {nullptr, "data\\chs4\\sm-1.bmp", "data\\chs4\\sm0.bmp", "data\\chs4\\sm1.bmp"}, false},
    {22312, 5, 1, 0, 0, 467, 0, 0.3125f, {nullptr, "data\\chs4\\sm-1.bmp", "data\\chs4\\sm0.bmp", "data\\chs4\\sm1.bmp"}, false},
    {22412, 5, 1, 0, 0, 764, 0, 0.3125f, {nullptr, "data\\chs4\\sm-1.bmp", "data\\chs4\\sm0.bmp", "data\\chs4\\sm1.bmp"}, false},
    {22512, 5, 1, 0, 0, 844, 0, 0.3125f, {nullptr, "data\\chs4\\sm-1.bmp", "data\\chs4\\sm0.bmp", "data\\chs4\\sm1.bmp"}, false},
    {22612, 5, 1, 0, 0, 924, 0, 0.3125f, {nullptr, "data\\chs4\\sm-1.bmp", "data\\chs4\\sm0.bmp", "data\\chs4\\sm1.bmp"}, false},
    // Changeover contactors of the auxiliary machines.
    {25112, 5, 1, 0, 0, 645, 168, 0.3125f, {nullptr, "data\\chs4\\sm-1.bmp", "data\\chs4\\sm0.bmp", "data\\chs4\\sm1.bmp"}, false},
    {25212, 5, 1, 0, 0, 761, 168, 0.3125f, {nullptr, "data\\chs4\\sm-1.bmp", "data\\chs4\\sm0.bmp", "data\\chs4\\sm1.bmp"}, false},
    // Reverser knives of bogie 1 and bogie 2.
    {310232, 6, 0, 0, 0, 82, 574, 1.0f, {nullptr, "data\\chs4\\nozh1.bmp"}, false},
    {1311032, 7, 0, 0, 0, 82, 574, 1.0f, {nullptr, "data\\chs4\\nozh1.bmp"}, false},
    // Fuses.
    {27101, 10, 0, 1, 1, 413, 680, 0.4f,
     {nullptr, "data\\chs4\\fuse-1.bmp", "data\\chs4\\fuse0.bmp", nullptr, "data\\chs4\\fuse2.bmp"}, false},
    {2030, 5, 0, 1, 1, 388, 365, 0.52f,
     {nullptr, "data\\chs4\\fuse-1.bmp", "data\\chs4\\fuse0.bmp", nullptr, "data\\chs4\\fuse2.bmp"}, false},
    {2040, 5, 0, 1, 1, 419, 365, 0.52f,
     {nullptr, "data\\chs4\\fuse-1.bmp", "data\\chs4\\fuse0.bmp", nullptr, "data\\chs4\\fuse2.bmp"}, false},
    {2050, 5, 0, 1, 1, 636, 402, 0.52f,
     {nullptr, "data\\chs4\\fuse-1.bmp", "data\\chs4\\fuse0.bmp", nullptr, "data\\chs4\\fuse2.bmp"}, false},
    {2060, 5, 0, 1, 1, 673, 402, 0.52f,
     {nullptr, "data\\chs4\\fuse-1.bmp", "data\\chs4\\fuse0.bmp", nullptr, "data\\chs4\\fuse2.bmp"}, false},
    {2080, 5, 0, 1, 1, 709, 402, 0.52f,
     {nullptr, "data\\chs4\\fuse-1.bmp", "data\\chs4\\fuse0.bmp", nullptr, "data\\chs4\\fuse2.bmp"}, false},
    {2090, 5, 0, 1, 1, 743, 402, 0.52f,
     {nullptr, "data\\chs4\\fuse-1.bmp", "data\\chs4\\fuse0.bmp", nullptr, "data\\chs4\\fuse2.bmp"}, false},
    {2100, 5, 0, 1, 1, 781, 402, 0.52f,
     {nullptr, "data\\chs4\\fuse-1.bmp", "data\\chs4\\fuse0.bmp", nullptr, "data\\chs4\\fuse2.bmp"}, false},
    {2110, 5, 0, 1, 1, 814, 402, 0.52f,
     {nullptr, "data\\chs4\\fuse-1.bmp", "data\\chs4\\fuse0.bmp", nullptr, "data\\chs4\\fuse2.bmp"}, false},
    {2120, 5, 0, 1, 1, 849, 402, 0.52f,
     {nullptr, "data\\chs4\\fuse-1.bmp", "data\\chs4\\fuse0.bmp", nullptr, "data\\chs4\\fuse2.bmp"}, false},
    {2130, 5, 0, 1, 1, 885, 402, 0.52f,
     {nullptr, "data\\chs4\\fuse-1.bmp", "data\\chs4\\fuse0.bmp", nullptr, "data\\chs4\\fuse2.bmp"}, false},
    {2140, 5, 0, 1, 1, 922, 402, 0.52f,
     {nullptr, "data\\chs4\\fuse-1.bmp", "data\\chs4\\fuse0.bmp", nullptr, "data\\chs4\\fuse2.bmp"}, false},
    {2150, 5, 0, 1, 1, 958, 402, 0.52f,
     {nullptr, "data\\chs4\\fuse-1.bmp", "data\\chs4\\fuse0.bmp", nullptr, "data\\chs4\\fuse2.bmp"}, false},
    {2160, 5, 0, 1, 1, 992, 402, 0.52f,
     {nullptr, "data\\chs4\\fuse-1.bmp", "data\\chs4\\fuse0.bmp", nullptr, "data\\chs4\\fuse2.bmp"}, false},
    {2190, 5, 0, 1, 1, 515, 194, 0.55f,
     {nullptr, "data\\chs4\\fuse-1.bmp", "data\\chs4\\fuse0.bmp", nullptr, "data\\chs4\\fuse2.bmp"}, false},
    {2180, 5, 0, 1, 1, 557, 194, 0.55f,
     {nullptr, "data\\chs4\\fuse-1.bmp", "data\\chs4\\fuse0.bmp", nullptr, "data\\chs4\\fuse2.bmp"}, false},
    {2170, 5, 0, 1, 1, 599, 194, 0.55f,
     {nullptr, "data\\chs4\\fuse-1.bmp", "data\\chs4\\fuse0.bmp", nullptr, "data\\chs4\\fuse2.bmp"}, false},
    // Flags of the blinker relays: shown open or shown tripped.
    {261612, 3, 0, 0, 0, 213, 224, 1.0f, {nullptr, nullptr, "data\\chs4\\blinker.bmp"}, false},
    {252112, 3, 0, 0, 0, 208, 169, 1.0f, {nullptr, "data\\chs4\\blinker.bmp"}, false},
    {262112, 3, 0, 0, 0, 174, 169, 1.0f, {nullptr, "data\\chs4\\blinker.bmp"}, false},
    {272112, 3, 0, 0, 0, 138, 169, 1.0f, {nullptr, "data\\chs4\\blinker.bmp"}, false},
    {252212, 3, 0, 0, 0, 101, 169, 1.0f, {nullptr, "data\\chs4\\blinker.bmp"}, false},
    {262212, 3, 0, 0, 0, 65, 169, 1.0f, {nullptr, "data\\chs4\\blinker.bmp"}, false},
    {272212, 3, 0, 0, 0, 213, 116, 1.0f, {nullptr, "data\\chs4\\blinker.bmp"}, false},
    {145212, 3, 0, 0, 0, 66, 116, 1.0f, {nullptr, "data\\chs4\\blinker.bmp"}, false},
    {146212, 3, 0, 0, 0, 104, 116, 1.0f, {nullptr, "data\\chs4\\blinker.bmp"}, false},
    {8212, 3, 0, 0, 0, 115, 59, 1.0f, {nullptr, "data\\chs4\\blinker.bmp"}, false},
    {851212, 3, 0, 0, 0, 212, 59, 1.0f, {nullptr, "data\\chs4\\blinker.bmp"}, false},
    // Wire links of the wall behind cab 1.
    {8221, 4, 0, 1, 1, 99, 52, 1.0f, {nullptr, "data\\chs4\\wire-1.bmp", nullptr, nullptr, "data\\chs4\\wire2.bmp"}, false},
    {85011, 4, 0, 1, 1, 245, 95, 1.0f, {nullptr, "data\\chs4\\wire-1.bmp", nullptr, nullptr, "data\\chs4\\wire2.bmp"}, false},
    {85027, 4, 0, 1, 1, 263, 205, 1.0f, {nullptr, "data\\chs4\\wire-1.bmp", nullptr, nullptr, "data\\chs4\\wire2.bmp"}, false},
    {85032, 4, 0, 1, 1, 243, 242, 1.0f, {nullptr, "data\\chs4\\wire-1.bmp", nullptr, nullptr, "data\\chs4\\wire2.bmp"}, false},
    {85038, 4, 0, 1, 1, 269, 276, 1.0f, {nullptr, "data\\chs4\\wire-1.bmp", nullptr, nullptr, "data\\chs4\\wire2.bmp"}, false},
};

// Doors and covers. Their elements are the interlock contacts held open
// while the door is open.
inline constexpr DoorRow DoorRows[] = {
    {1, StartDraw::Random20, 5, 283, 0, 654, 494, 3281, 0, "data\\chs4\\door_pr.tga"},  // case PR3, left
    {1, StartDraw::Random20, 5, 654, 0, 1024, 494, 3282, 1, ""},                        // case PR3, right
    {1, StartDraw::Given, 5, 0, 238, 286, 768, 0, 0, ""},
    {1, StartDraw::Random20, 6, 0, 0, 797, 768, 3801, 0, ""},   // case PR1
    {1, StartDraw::Random20, 7, 0, 0, 797, 768, 3802, 0, ""},   // case PR2
    {1, StartDraw::Given, 10, 390, 323, 600, 767, 0, 0, "data\\chs4\\door2.bmp"},
    {1, StartDraw::Given, 11, 32, 0, 512, 768, 0, 0, "data\\chs4\\door3.bmp"},
    {1, StartDraw::Given, 11, 513, 0, 986, 768, 0, 1, ""},
    {1, StartDraw::Given, 4, 0, 60, 350, 413, 0, 0, ""},
    {1, StartDraw::Given, 12, 495, 367, 801, 768, 0, 0, ""},
    {1, StartDraw::Given, 3, 0, 367, 308, 768, 0, 0, ""},
    {1, StartDraw::Given, 8, 0, 50, 500, 512, 0, 0, ""},
    {1, StartDraw::Random20, 9, 0, 0, 1024, 768, 3730, 1, "data\\chs4\\door4.bmp"},  // high-voltage chamber
};

// Wheelsets 1 to 6: x on the plan, current limit (A), traction motor,
// overload relay contact, brake cylinder and bogie.
inline constexpr WheelsetRow WheelsetRows[] = {
    {82, 1860, 50, 250112, 9111, 1, "data\\chs4\\koleso.bmp"},
    {222, 1840, 51, 260112, 9111, 1, ""},
    {362, 1820, 52, 270112, 9111, 1, ""},
    {653, 1800, 53, 270212, 9116, 2, ""},
    {795, 1780, 54, 260212, 9116, 2, ""},
    {934, 1760, 55, 250212, 9116, 2, ""},
};

// Indicators on the plan that heat and cool; the rates of the motors,
// reactors, rectifiers and fans are set anew every second while running.
inline constexpr HeatedRow HeatedRows[] = {
    {50, 42, 466, 146, 532, 2.0f, 2.0f, 2390},  // traction motors, cooled by their fans
    {51, 201, 466, 305, 532, 2.0f, 2.0f, 2390},
    {52, 333, 466, 438, 532, 2.0f, 2.0f, 2390},
    {53, 577, 466, 682, 532, 2.0f, 2.0f, 2440},
    {54, 714, 466, 819, 532, 2.0f, 2.0f, 2440},
    {55, 851, 466, 956, 532, 2.0f, 2.0f, 2440},
    {8012, 346, 415, 429, 469, 2.0f, 2.0f, 2400},  // smoothing reactors of bogie 1
    {8034, 346, 415, 429, 469, 2.0f, 2.0f, 2400},
    {8056, 346, 415, 429, 469, 2.0f, 2.0f, 2400},
    {8156, 600, 415, 677, 469, 2.0f, 2.0f, 2450},  // smoothing reactors of bogie 2
    {8134, 600, 415, 677, 469, 2.0f, 2.0f, 2450},
    {81120, 600, 415, 677, 469, 2.0f, 2.0f, 2450},
    {15, 477, 402, 558, 469, 0.05f, 0, 15},        // main transformer
    {20, 199, 381, 235, 426, 0.03f, 0, 20},        // rectifier of bogie 1
    {22, 793, 383, 828, 426, 0.03f, 0, 22},        // rectifier of bogie 2
    {823, 450, 516, 564, 550, 1.0f, 1.0f, 823},    // control circuit wiring
    {2430, 241, 362, 367, 490, 0.12f, 0, 2430},    // compressor 1
    {2480, 691, 362, 820, 490, 0.12f, 0, 2480},    // compressor 2
    {153, 485, 339, 512, 364, 0, 0, 0},
};

}  // namespace chs4
