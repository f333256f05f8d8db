// The ChS4's cab controls and cab switches. What each control and cock does
// is in the code that reads it (input, circuit logic, pneumatics); here are
// where they sit, how they start and which pictures show them.
#pragma once

#include "vehicles/chs4/rows.h"

namespace chs4 {

// Registered in this order. A maximum of 0 is a push button or a handle the
// unit's input moves; -n a rotary switch cycling through 0..n.
inline constexpr CabControlRow CabControlRows[] = {
    // Main switch and control switch: 0 off, 1 on, 2 closing the main switch.
    {368, 0, StartDraw::Given, NoKey, 2, 25, 368, 3, 0.65f, false,
     {"data\\chs4kvr\\pak0.bmp", "data\\chs4kvr\\pak1.bmp", "data\\chs4kvr\\pak2.bmp"}},
    // Pantograph 1 and 2 packet switches.
    {396, 0, StartDraw::Given, 'I', 1, 25, 277, 3, 0.65f, true,
     {"data\\chs4kvr\\pak0.bmp", "data\\chs4kvr\\pak1.bmp", "data\\chs4kvr\\pak2.bmp"}},
    {402, 0, StartDraw::Given, 'O', 1, 25, 277, 126, 0.65f, true,
     {"data\\chs4kvr\\pak0.bmp", "data\\chs4kvr\\pak1.bmp", "data\\chs4kvr\\pak2.bmp"}},
    // Compressor 2 and compressor 1: off, automatic, manual.
    {418, 0, StartDraw::Given, 'C', 2, 25, 185, 126, 0.65f, true,
     {"data\\chs4kvr\\pak0.bmp", "data\\chs4kvr\\pak1.bmp", "data\\chs4kvr\\pak2.bmp"}},
    {420, 0, StartDraw::Given, 'R', 2, 25, 185, 3, 0.65f, true,
     {"data\\chs4kvr\\pak0.bmp", "data\\chs4kvr\\pak1.bmp", "data\\chs4kvr\\pak2.bmp"}},
    // Fan selector, cycling through 0..7.
    {414, 0, StartDraw::Given, 'F', -7, 25, 95, 126, 0.65f, true,
     {"data\\chs4kvr\\pak0.bmp", "data\\chs4kvr\\pak1.bmp", "data\\chs4kvr\\pak2.bmp", "data\\chs4kvr\\pak3.bmp",
      "data\\chs4kvr\\pak4.bmp", "data\\chs4kvr\\pak5.bmp", "data\\chs4kvr\\pak6.bmp", "data\\chs4kvr\\pak7.bmp"}},
    // Whistle and horn buttons.
    {536, 0, StartDraw::Given, KeySpace, 0, 0, 0, 0, 1.0f, false, {}},
    {538, 0, StartDraw::Given, 'B', 0, 0, 0, 0, 1.0f, false, {}},
    // Reverser (0 forward, 1 neutral, 2 backward) and the driver's controller.
    {3401, 1, StartDraw::Given, NoKey, 2, 0, 0, 0, 1.0f, false, {}},
    {34021, 0, StartDraw::Given, NoKey, 0, 0, 0, 0, 1.0f, false, {}},
    // Emergency-set changeover.
    {330, 0, StartDraw::Deferred, NoKey, 2, 5, 15, 267, 0.58f, true,
     {"data\\chs4\\pak0.bmp", "data\\chs4\\pak7.bmp", "data\\chs4\\pak1.bmp"}},
    // Machine-room light switches at cab 1 and cab 2.
    {606, 1, StartDraw::Given, NoKey, 2, 3, 555, 0, 0.6f, true,
     {"data\\chs4\\pak0.bmp", "data\\chs4\\pak1.bmp", "data\\chs4\\pak7.bmp"}},
    {635, 0, StartDraw::Given, NoKey, 2, 12, 296, 0, 0.66f, true,
     {"data\\chs4\\pak0.bmp", "data\\chs4\\pak1.bmp", "data\\chs4\\pak7.bmp"}},
    // Emergency-set packet switch, cycling through 0..3.
    {331, 0, StartDraw::Given, 'T', -3, 25, 6, 126, 0.65f, true,
     {"data\\chs4kvr\\pak0.bmp", "data\\chs4kvr\\pak2.bmp", "data\\chs4kvr\\pak4.bmp", "data\\chs4kvr\\pak6.bmp"}},
    // Sanding button.
    {458, 0, StartDraw::Given, 'X', 0, 0, 0, 0, 1.0f, false, {}},
    // Supply of the charging and EPT line.
    {8191, 0, StartDraw::Given, NoKey, 2, 3, 845, 66, 0.7f, true,
     {"data\\chs4\\pak0.bmp", "data\\chs4\\pak1.bmp", "data\\chs4\\pak2.bmp"}},
    // Headlight: off, dim, bright.
    {608, 0, StartDraw::Given, 'H', 2, 25, 277, 211, 0.65f, true,
     {"data\\chs4kvr\\pak0.bmp", "data\\chs4kvr\\pak1.bmp", "data\\chs4kvr\\pak2.bmp"}},
    // Auxiliary compressor and sanding selector.
    {456, 1, StartDraw::Given, 'G', 3, 25, 368, 126, 0.65f, true,
     {"data\\chs4kvr\\pak7.bmp", "data\\chs4kvr\\pak0.bmp", "data\\chs4kvr\\pak1.bmp", "data\\chs4kvr\\pak2.bmp"}},
    // Changeover of the auxiliary machines to the auxiliary winding.
    {201, 1, StartDraw::Random20, NoKey, 1, 9, 867, 550, 1.0f, false,
     {"data\\chs4\\p201_0.bmp", "data\\chs4\\p201_1.bmp"}},
    // Flexible shunts of the bogie-1 and bogie-2 rectifiers.
    {35, 1, StartDraw::Random20, NoKey, 1, 9, 174, 242, 1.0f, false,
     {"data\\chs4\\shunt0.bmp", "data\\chs4\\shunt1.bmp"}},
    {36, 1, StartDraw::Random20, NoKey, 1, 9, 828, 222, 1.0f, false,
     {"data\\chs4\\shunt0.bmp", "data\\chs4\\shunt1.bmp"}},
    // EPT fault bypass.
    {8193, 0, StartDraw::ReseededRandom2, NoKey, 1, 3, 740, 208, 0.5f, false,
     {"data\\loc\\tumb1b.bmp", "data\\loc\\tumb0b.bmp"}},
    // EPT supply switch.
    {8192, 0, StartDraw::Given, 'V', 1, 25, 95, 3, 0.65f, true,
     {"data\\chs4kvr\\pak0.bmp", "data\\chs4kvr\\pak1.bmp", "data\\chs4kvr\\pak2.bmp"}},
    // Switch in the EPK circuit, and the EPK key.
    {1503, 1, StartDraw::Random20, NoKey, 1, 4, 8, 560, 1.0f, true,
     {"data\\chs4\\rog2.bmp", "data\\chs4\\rog1.bmp"}},
    {1505, 0, StartDraw::Given, 'N', 1, 2, 0, 0, 1.0f, false, {}},
    // Blinker-relay button.
    {850, 0, StartDraw::Given, NoKey, 0, 3, 281, 145, 1.0f, false,
     {"data\\chs4\\knopka1.bmp", "data\\chs4\\knopka2.bmp"}},
    // The four toggles of block 270.
    {2701, 0, StartDraw::Given, NoKey, 1, 24, 51, 660, 0.6f, false,
     {"data\\loc\\tumb0a.bmp", "data\\loc\\tumb1a.bmp"}},
    {2702, 0, StartDraw::Given, NoKey, 1, 24, 79, 660, 0.6f, false,
     {"data\\loc\\tumb0a.bmp", "data\\loc\\tumb1a.bmp"}},
    {2703, 0, StartDraw::Given, NoKey, 1, 24, 108, 660, 0.6f, false,
     {"data\\loc\\tumb0a.bmp", "data\\loc\\tumb1a.bmp"}},
    {2704, 0, StartDraw::Given, NoKey, 1, 24, 63, 714, 0.6f, false,
     {"data\\loc\\tumb0a.bmp", "data\\loc\\tumb1a.bmp"}},
    // Earth-relay reset button.
    {860, 0, StartDraw::Given, NoKey, 0, 3, 142, 0, 0.5f, false,
     {"data\\chs4kvr\\knopka1.bmp", "data\\chs4kvr\\knopka2.bmp"}},
    // Manual set and reset buttons of the tap changer.
    {344, 0, StartDraw::Given, NoKey, 1, 0, 0, 0, 1.0f, false, {}},
    {346, 0, StartDraw::Given, NoKey, 1, 0, 0, 0, 1.0f, false, {}},
    // Cab lighting rotary switch.
    {611, 2, StartDraw::Given, KeyBackslash, 4, 25, 368, 211, 0.65f, true,
     {"data\\chs4kvr\\pak6.bmp", "data\\chs4kvr\\pak7.bmp", "data\\chs4kvr\\pak0.bmp", "data\\chs4kvr\\pak1.bmp",
      "data\\chs4kvr\\pak2.bmp"}},
    // Main-switch off button.
    {366, 0, StartDraw::Given, NoKey, 0, 25, 483, 153, 1.0f, false,
     {"data\\chs4\\knopka1.bmp", "data\\chs4\\knopka2.bmp"}},
};

// The disconnectors of pantograph 1 and 2, registered with the machine room
// after the devices.
inline constexpr CabControlRow PantographDisconnectorRows[] = {
    {31, 1, StartDraw::Random20, NoKey, 1, 9, 196, 135, 1.0f, false,
     {"data\\chs4\\otkl_tp0.bmp", "data\\chs4\\otkl_tp1.bmp"}},
    {32, 1, StartDraw::Random20, NoKey, 1, 9, 196, 95, 1.0f, false,
     {"data\\chs4\\otkl_tp0.bmp", "data\\chs4\\otkl_tp1.bmp"}},
};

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

}  // namespace chs4
