// The ChS4 KVR's machine room: the plan and the views that open from it, the
// animated machines, the devices the driver clicks, the doors, the running
// gear and the elements that heat up. Coordinates are pixels of the view.
#pragma once

#include "vehicles/chs4kvr/rows.h"

namespace chs4kvr {

// View 1 is the plan of the machine room; views 2 to 24 open from the hot
// rectangles on it; view 25, the desk panel, pops up over the cab.
inline constexpr CabViewRow CabViewRows[] = {
    {0, 0, 0, 0, 0, "data\\chs4kvr\\machinnoe.bmp", "", false},
    {1, 33, 386, 80, 468, "data\\chs4kvr\\down_of_cab.bmp", "cabin bottom", false},
    {1, 84, 346, 101, 470, "data\\chs4kvr\\stenka_kab1.bmp", "back wall of a cabin 1", false},
    {1, 103, 325, 125, 406, "data\\chs4kvr\\zad_kab1.bmp", "wall behind a cabin 1", false},
    {1, 150, 325, 176, 468, "data\\chs4kvr\\pr3.bmp", "case PR3", false},
    {1, 278, 346, 345, 454, "data\\chs4kvr\\pr1.bmp", "case PR1", false},
    {1, 683, 346, 725, 454, "data\\chs4kvr\\pr2.bmp", "case PR2", false},
    {1, 489, 444, 525, 492, "data\\chs4kvr\\ks_proh.bmp", "central terminal assembly", false},
    {1, 435, 292, 591, 424, "data\\chs4kvr\\vvk.bmp", "High-voltage camera", false},
    {1, 857, 326, 879, 469, "data\\chs4kvr\\pnevmo.bmp", "pneumatic panel", false},
    {1, 892, 339, 915, 393, "data\\chs4kvr\\zad_kab2.bmp", "wall behind a cabin 2", false},
    {1, 917, 346, 935, 469, "data\\chs4kvr\\stenka_kab2.bmp", "back wall of a cabin 2", false},
    {1, 196, 432, 216, 469, "data\\chs4kvr\\vent_vu.bmp", "fan of the rectifier", false},
    {1, 217, 432, 237, 469, "", "fan of the rectifier", false},
    {1, 791, 432, 811, 469, "", "fan of the rectifier", false},
    {1, 812, 432, 831, 469, "", "fan of the rectifier", false},
    {1, 258, 439, 277, 469, "data\\chs4kvr\\vent_td.bmp", "fan of the traction engine", false},
    {1, 726, 439, 765, 469, "", "fan of the traction engine", false},
    {1, 363, 368, 416, 407, "data\\chs4kvr\\vent_reak.bmp", "the fan of smoothing reactors", false},
    {1, 612, 368, 662, 407, "", "the fan of smoothing reactors", false},
    {1, 489, 424, 525, 443, "data\\chs4kvr\\energy_meter.bmp", "electric power counters", false},
    {1, 199, 331, 235, 372, "data\\chs4kvr\\vu.bmp", "rectifier", false},
    {1, 793, 331, 828, 372, "", "rectifier", false},
    {1, 892, 408, 914, 469, "data\\chs4kvr\\blok270.bmp", "block 270", false},
    {255, 0, 0, 0, 0, "\\pult_mouse.bmp", "", true},
};

// Each machine turns on its view while its element carries the mark.
inline constexpr AuxMachineRow AuxMachineRows[] = {
    {2410, MachineMark::Supply, 93, 155, 13, "data\\chs4kvr\\vent_vu", 1.0f},  // rectifier fans
    {2420, MachineMark::Supply, 93, 155, 14, "", 1.0f},
    {2460, MachineMark::Supply, 93, 155, 15, "", 1.0f},
    {2470, MachineMark::Supply, 93, 155, 16, "", 1.0f},
    {2390, MachineMark::Supply, 143, 260, 17, "data\\chs4kvr\\vent_td", 1.0f},  // traction-motor fans
    {2440, MachineMark::Supply, 143, 260, 18, "", 1.0f},
    {2400, MachineMark::Supply, 307, 207, 19, "data\\chs4kvr\\vent_reak", 1.0f},  // reactor fans
    {2450, MachineMark::Supply, 307, 207, 20, "", 1.0f},
    {2430, MachineMark::Supply, 241, 362, 1, "data\\chs4kvr\\compr", 0.6f},       // compressor 1
    {2480, MachineMark::Supply, 691, 362, 1, "data\\chs4kvr\\compressor", 0.6f},  // compressor 2
    {8120, MachineMark::Return, 112, 60, 10, "data\\chs4kvr\\vspom", 1.0f},      // auxiliary compressor
};

// Devices of the views, by family. A device shows the picture of its
// position while forced (1 or 2), else that of -1 while its element is
// closed and of 0 while it is open (-2 where given while it also carries
// current). Flags: may be forced on, may be forced off, a click closes it.
inline constexpr DeviceRow DeviceRows[] = {
    // Three-state switches: the interlock relay and the end relay of the main switch.
    {38034, 5, 1, 1, 0, 575, 28, 0.72f,
     {nullptr, "data\\chs4kvr\\rn-1.bmp", "data\\chs4kvr\\rn0.bmp", "data\\chs4kvr\\rn1.bmp", "data\\chs4kvr\\rn2.bmp"}, false},
    {37556, 4, 1, 1, 0, 135, 552, 0.75f,
     {nullptr, "data\\chs4kvr\\rn-1.bmp", "data\\chs4kvr\\rn0.bmp", "data\\chs4kvr\\rn1.bmp", "data\\chs4kvr\\rn2.bmp"}, false},
    {37578, 4, 1, 1, 0, 200, 552, 0.75f,
     {nullptr, "data\\chs4kvr\\rn-1.bmp", "data\\chs4kvr\\rn0.bmp", "data\\chs4kvr\\rn1.bmp", "data\\chs4kvr\\rn2.bmp"}, false},
    // Two-state switches: the auxiliary-machine control relay, the compressor
    // contactor, the oil-pump contactor and the charger.
    {40612, 4, 1, 0, 0, 462, 96, 0.75f,
     {nullptr, "data\\chs4kvr\\v40e-1.bmp", "data\\chs4kvr\\v40e0.bmp", "data\\chs4kvr\\v40e1.bmp", nullptr}, false},
    {40656, 4, 1, 0, 0, 520, 96, 0.75f,
     {nullptr, "data\\chs4kvr\\v40e-1.bmp", "data\\chs4kvr\\v40e0.bmp", "data\\chs4kvr\\v40e1.bmp", nullptr}, false},
    {81012, 5, 1, 0, 0, 145, 569, 0.5f,
     {nullptr, "data\\chs4kvr\\v40e-1.bmp", "data\\chs4kvr\\v40e0.bmp", "data\\chs4kvr\\v40e1.bmp", nullptr}, false},
    {-26278, 5, 1, 0, 0, 145, 400, 0.5f,
     {nullptr, "data\\chs4kvr\\v40e-1.bmp", "data\\chs4kvr\\v40e0.bmp", "data\\chs4kvr\\v40e1.bmp", nullptr}, false},
    {26212, 5, 1, 0, 0, 185, 400, 0.5f,
     {nullptr, "data\\chs4kvr\\v40e-1.bmp", "data\\chs4kvr\\v40e0.bmp", "data\\chs4kvr\\v40e1.bmp", nullptr}, false},
    {26234, 5, 1, 0, 0, 225, 400, 0.5f,
     {nullptr, "data\\chs4kvr\\v40e-1.bmp", "data\\chs4kvr\\v40e0.bmp", "data\\chs4kvr\\v40e1.bmp", nullptr}, false},
    {80312, 10, 1, 0, 0, 507, 343, 0.3f,
     {nullptr, "data\\chs4kvr\\v40e-1.bmp", "data\\chs4kvr\\v40e0.bmp", "data\\chs4kvr\\v40e1.bmp", nullptr}, false},
    // Indicators of the stabiliser contactor and of the air-flow relay.
    {-26312, 5, 0, 0, 0, 280, 180, 0.3f,
     {nullptr, "data\\chs4kvr\\tyco0.bmp", "data\\chs4kvr\\tyco-1.bmp", nullptr, nullptr}, false},
    {37112, 5, 0, 0, 0, 400, 180, 0.3f,
     {nullptr, "data\\chs4kvr\\tyco-1.bmp", "data\\chs4kvr\\tyco0.bmp", nullptr, nullptr}, false},
    // Motor cut-out switches of bogies 1 and 2; one load in twenty a motor
    // starts cut out.
    {710212, 6, 0, 1, 0, 86, 301, 1.0f,
     {nullptr, "data\\chs4kvr\\td_otkl-1.bmp", "data\\chs4kvr\\td_otkl0.bmp", nullptr, "data\\chs4kvr\\td_otkl2.bmp"}, true},
    {710112, 6, 0, 1, 0, 308, 301, 1.0f,
     {nullptr, "data\\chs4kvr\\td_otkl-1.bmp", "data\\chs4kvr\\td_otkl0.bmp", nullptr, "data\\chs4kvr\\td_otkl2.bmp"}, true},
    {710312, 6, 0, 1, 0, 531, 301, 1.0f,
     {nullptr, "data\\chs4kvr\\td_otkl-1.bmp", "data\\chs4kvr\\td_otkl0.bmp", nullptr, "data\\chs4kvr\\td_otkl2.bmp"}, true},
    {1710212, 7, 0, 1, 0, 86, 301, 1.0f,
     {nullptr, "data\\chs4kvr\\td_otkl-1.bmp", "data\\chs4kvr\\td_otkl0.bmp", nullptr, "data\\chs4kvr\\td_otkl2.bmp"}, true},
    {1710112, 7, 0, 1, 0, 308, 301, 1.0f,
     {nullptr, "data\\chs4kvr\\td_otkl-1.bmp", "data\\chs4kvr\\td_otkl0.bmp", nullptr, "data\\chs4kvr\\td_otkl2.bmp"}, true},
    {1710312, 7, 0, 1, 0, 531, 301, 1.0f,
     {nullptr, "data\\chs4kvr\\td_otkl-1.bmp", "data\\chs4kvr\\td_otkl0.bmp", nullptr, "data\\chs4kvr\\td_otkl2.bmp"}, true},
    // Train-heating dials on both back walls.
    {4311, 3, 0, 0, 0, 867, 195, 1.0f,
     {"data\\chs4kvr\\limb.bmp", nullptr, nullptr, nullptr, nullptr}, false},
    {4311, 12, 0, 0, 0, 359, 306, 1.0f,
     {"data\\chs4kvr\\limb.bmp", nullptr, nullptr, nullptr, nullptr}, false},
    // Contactors of the fans and compressors, and the high- and low-voltage
    // contactors of the auxiliary machines.
    {22112, 5, 1, 0, 0, 285, 0, 0.3125f,
     {nullptr, "data\\chs4kvr\\sm-1.bmp", "data\\chs4kvr\\sm0.bmp", "data\\chs4kvr\\sm1.bmp", nullptr}, false},
    {22212, 5, 1, 0, 0, 375, 0, 0.3125f,
     {nullptr, "data\\chs4kvr\\sm-1.bmp", "data\\chs4kvr\\sm0.bmp", "data\\chs4kvr\\sm1.bmp", nullptr}, false},
    {22312, 5, 1, 0, 0, 467, 0, 0.3125f,
     {nullptr, "data\\chs4kvr\\sm-1.bmp", "data\\chs4kvr\\sm0.bmp", "data\\chs4kvr\\sm1.bmp", nullptr}, false},
    {22412, 5, 1, 0, 0, 764, 0, 0.3125f,
     {nullptr, "data\\chs4kvr\\sm-1.bmp", "data\\chs4kvr\\sm0.bmp", "data\\chs4kvr\\sm1.bmp", nullptr}, false},
    {22512, 5, 1, 0, 0, 844, 0, 0.3125f,
     {nullptr, "data\\chs4kvr\\sm-1.bmp", "data\\chs4kvr\\sm0.bmp", "data\\chs4kvr\\sm1.bmp", nullptr}, false},
    {22612, 5, 1, 0, 0, 924, 0, 0.3125f,
     {nullptr, "data\\chs4kvr\\sm-1.bmp", "data\\chs4kvr\\sm0.bmp", "data\\chs4kvr\\sm1.bmp", nullptr}, false},
    {25112, 5, 1, 0, 0, 645, 168, 0.3125f,
     {nullptr, "data\\chs4kvr\\sm-1.bmp", "data\\chs4kvr\\sm0.bmp", "data\\chs4kvr\\sm1.bmp", nullptr}, false},
    {25212, 5, 1, 0, 0, 761, 168, 0.3125f,
     {nullptr, "data\\chs4kvr\\sm-1.bmp", "data\\chs4kvr\\sm0.bmp", "data\\chs4kvr\\sm1.bmp", nullptr}, false},
    // Reverser knives of bogies 1 and 2.
    {310232, 6, 0, 0, 0, 82, 574, 1.0f,
     {nullptr, "data\\chs4kvr\\nozh1.bmp", nullptr, nullptr, nullptr}, false},
    {1311032, 7, 0, 0, 0, 82, 574, 1.0f,
     {nullptr, "data\\chs4kvr\\nozh1.bmp", nullptr, nullptr, nullptr}, false},
    // Fuses: the charger's and those of the auxiliary machines.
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
    // Flags of block 850: the supply check shows while open, the latches
    // while closed.
    {261612, 4, 0, 0, 0, 560, 130, 1.0f,
     {nullptr, nullptr, "data\\chs4kvr\\blinker.bmp", nullptr, nullptr}, false},
    {252112, 4, 0, 0, 0, 600, 130, 1.0f,
     {nullptr, "data\\chs4kvr\\blinker.bmp", nullptr, nullptr, nullptr}, false},
    {262112, 4, 0, 0, 0, 640, 130, 1.0f,
     {nullptr, "data\\chs4kvr\\blinker.bmp", nullptr, nullptr, nullptr}, false},
    {272112, 4, 0, 0, 0, 680, 130, 1.0f,
     {nullptr, "data\\chs4kvr\\blinker.bmp", nullptr, nullptr, nullptr}, false},
    {252212, 4, 0, 0, 0, 720, 130, 1.0f,
     {nullptr, "data\\chs4kvr\\blinker.bmp", nullptr, nullptr, nullptr}, false},
    {262212, 4, 0, 0, 0, 760, 130, 1.0f,
     {nullptr, "data\\chs4kvr\\blinker.bmp", nullptr, nullptr, nullptr}, false},
    {272212, 4, 0, 0, 0, 800, 130, 1.0f,
     {nullptr, "data\\chs4kvr\\blinker.bmp", nullptr, nullptr, nullptr}, false},
    {145212, 4, 0, 0, 0, 560, 200, 1.0f,
     {nullptr, "data\\chs4kvr\\blinker.bmp", nullptr, nullptr, nullptr}, false},
    {146212, 4, 0, 0, 0, 600, 200, 1.0f,
     {nullptr, "data\\chs4kvr\\blinker.bmp", nullptr, nullptr, nullptr}, false},
    {701212, 4, 0, 0, 0, 640, 200, 1.0f,
     {nullptr, "data\\chs4kvr\\blinker.bmp", nullptr, nullptr, nullptr}, false},
    {8212, 4, 0, 0, 0, 680, 200, 1.0f,
     {nullptr, "data\\chs4kvr\\blinker.bmp", nullptr, nullptr, nullptr}, false},
    {851212, 4, 0, 0, 0, 720, 200, 1.0f,
     {nullptr, "data\\chs4kvr\\blinker.bmp", nullptr, nullptr, nullptr}, false},
    {84412, 4, 0, 0, 0, 760, 200, 1.0f,
     {nullptr, "data\\chs4kvr\\blinker.bmp", nullptr, nullptr, nullptr}, false},
    // Wire links of the wall behind cab 1: the protected supply into block 850
    // and the block's links.
    {8221, 4, 0, 1, 1, 99, 52, 1.0f,
     {nullptr, "data\\chs4kvr\\wire-1.bmp", "data\\chs4kvr\\wire2.bmp", "data\\chs4kvr\\wire2.bmp", "data\\chs4kvr\\wire2.bmp"}, false},
    {85011, 4, 0, 1, 1, 245, 95, 1.0f,
     {nullptr, "data\\chs4kvr\\wire-1.bmp", "data\\chs4kvr\\wire2.bmp", "data\\chs4kvr\\wire2.bmp", "data\\chs4kvr\\wire2.bmp"}, false},
    {85027, 4, 0, 1, 1, 263, 205, 1.0f,
     {nullptr, "data\\chs4kvr\\wire-1.bmp", "data\\chs4kvr\\wire2.bmp", "data\\chs4kvr\\wire2.bmp", "data\\chs4kvr\\wire2.bmp"}, false},
    {85032, 4, 0, 1, 1, 243, 242, 1.0f,
     {nullptr, "data\\chs4kvr\\wire-1.bmp", "data\\chs4kvr\\wire2.bmp", "data\\chs4kvr\\wire2.bmp", "data\\chs4kvr\\wire2.bmp"}, false},
    {85038, 4, 0, 1, 1, 269, 276, 1.0f,
     {nullptr, "data\\chs4kvr\\wire-1.bmp", "data\\chs4kvr\\wire2.bmp", "data\\chs4kvr\\wire2.bmp", "data\\chs4kvr\\wire2.bmp"}, false},
    {85046, 4, 0, 1, 1, 245, 320, 1.0f,
     {nullptr, "data\\chs4kvr\\wire-1.bmp", "data\\chs4kvr\\wire2.bmp", "data\\chs4kvr\\wire2.bmp", "data\\chs4kvr\\wire2.bmp"}, false},
};

// Doors and covers; a door's element is held open while the door is open.
// Random20 doors start closed except one load in twenty.
inline constexpr DoorRow DoorRows[] = {
    {1, StartDraw::Random20, 5, 283, 0, 654, 494, 3281, 0, "data\\chs4kvr\\door_pr.tga"},  // case PR3, left
    {1, StartDraw::Random20, 5, 654, 0, 1024, 494, 3282, 1, ""},                          // case PR3, right
    {1, StartDraw::Given, 5, 0, 238, 286, 768, 0, 0, ""},
    {1, StartDraw::Random20, 6, 0, 0, 797, 768, 3801, 0, ""},  // case PR1
    {1, StartDraw::Random20, 7, 0, 0, 797, 768, 3802, 0, ""},  // case PR2
    {1, StartDraw::Given, 8, 0, 50, 500, 512, 0, 0, "data\\chs4kvr\\door3.bmp"},
    {1, StartDraw::Given, 10, 390, 323, 600, 767, 0, 0, "data\\chs4kvr\\door2.bmp"},
    {1, StartDraw::Given, 4, 96, 365, 835, 767, 0, 0, "data\\chs4kvr\\door5.bmp"},
    {1, StartDraw::Random20, 9, 0, 0, 1024, 768, 3730, 1, "data\\chs4kvr\\door4.bmp"},  // high-voltage chamber
};

// Wheelsets 1 to 6: x on the plan, overcurrent threshold (A), traction motor,
// overload contact, brake cylinder and bogie.
inline constexpr WheelsetRow WheelsetRows[] = {
    {82, 1860, 50, 250112, 9111, 1, "data\\chs4kvr\\koleso.bmp"},
    {222, 1840, 51, 260112, 9111, 1, ""},
    {362, 1820, 52, 270112, 9111, 1, ""},
    {653, 1800, 53, 270212, 9116, 2, ""},
    {795, 1780, 54, 260212, 9116, 2, ""},
    {934, 1760, 55, 250212, 9116, 2, ""},
};

// Elements that heat while they carry supply and cool while their cooling
// element does (itself where it names itself; 0: nothing cools it).
inline constexpr HeatedRow HeatedRows[] = {
    {50, 42, 466, 146, 532, 2.0f, 2.0f, 2390},  // armatures of motors 1 to 3
    {51, 201, 466, 305, 532, 2.0f, 2.0f, 2390},
    {52, 333, 466, 438, 532, 2.0f, 2.0f, 2390},
    {53, 577, 466, 682, 532, 2.0f, 2.0f, 2440},  // armatures of motors 4 to 6
    {54, 714, 466, 819, 532, 2.0f, 2.0f, 2440},
    {55, 851, 466, 956, 532, 2.0f, 2.0f, 2440},
    {8012, 346, 415, 429, 469, 2.0f, 2.0f, 2400},  // smoothing reactors of bogie 1
    {8034, 346, 415, 429, 469, 2.0f, 2.0f, 2400},
    {8056, 346, 415, 429, 469, 2.0f, 2.0f, 2400},
    {8156, 600, 415, 677, 469, 2.0f, 2.0f, 2450},  // smoothing reactors of bogie 2
    {8134, 600, 415, 677, 469, 2.0f, 2.0f, 2450},
    {81120, 600, 415, 677, 469, 2.0f, 2.0f, 2450},
    {15, 477, 402, 558, 469, 0.05f, 0.0f, 15},  // step-down transformer
    {20, 199, 381, 235, 426, 0.03f, 0.0f, 20},  // rectifier of bogie 1
    {22, 793, 383, 828, 426, 0.03f, 0.0f, 22},  // rectifier of bogie 2
    {823, 450, 516, 564, 550, 1.0f, 1.0f, 823},  // node 823 of the control circuit
    {2430, 241, 362, 367, 490, 0.12f, 0.0f, 2430},  // compressor 1
    {2480, 691, 362, 820, 490, 0.12f, 0.0f, 2480},  // compressor 2
    {153, 485, 339, 512, 364, 0.0f, 0.0f, 0},  // heating winding, heat moved by the logic
};

}  // namespace chs4kvr
