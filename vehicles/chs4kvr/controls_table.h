// The ChS4 KVR's cab controls. What each control does is in the code that
// reads it; here are where they sit, how they start and which pictures show
// them. Pictures are in "data\\chs4kvr\\" unless named otherwise.
#pragma once

#include "vehicles/chs4kvr/rows.h"

namespace chs4kvr {

// The desk and the cab walls, registered in this order. A maximum of 0 is a
// push button (or a handle the unit's input moves), -n a rotary switch
// cycling through 0..n.
inline constexpr CabControlRow CabControlRows[] = {
    // Main switch and control switch: 0 off, 1 on, 2 closing the main switch.
    {368, 0, StartDraw::Given, NoKey, 2, 25, 368, 3, 0.65f, false,
     {"data\\chs4kvr\\pak0.bmp", "data\\chs4kvr\\pak1.bmp", "data\\chs4kvr\\pak2.bmp"}},
    // Pantograph 1 and 2 packet switches.
    {396, 0, StartDraw::Given, 'I', 1, 25, 277, 3, 0.65f, true,
     {"data\\chs4kvr\\pak0.bmp", "data\\chs4kvr\\pak1.bmp", "data\\chs4kvr\\pak2.bmp"}},
    {402, 0, StartDraw::Given, 'O', 1, 25, 277, 126, 0.65f, true,
     {"data\\chs4kvr\\pak0.bmp", "data\\chs4kvr\\pak1.bmp", "data\\chs4kvr\\pak2.bmp"}},
    // Compressor 2 and compressor 1: off, by the pressure contact, direct.
    {418, 0, StartDraw::Given, 'C', 2, 25, 185, 126, 0.65f, true,
     {"data\\chs4kvr\\pak0.bmp", "data\\chs4kvr\\pak1.bmp", "data\\chs4kvr\\pak2.bmp"}},
    {420, 0, StartDraw::Given, 'R', 2, 25, 185, 3, 0.65f, true,
     {"data\\chs4kvr\\pak0.bmp", "data\\chs4kvr\\pak1.bmp", "data\\chs4kvr\\pak2.bmp"}},
    // Fan switch, cycling through 0..7.
    {414, 0, StartDraw::Given, 'F', -7, 25, 95, 126, 0.65f, true,
     {"data\\chs4kvr\\pak0.bmp", "data\\chs4kvr\\pak1.bmp", "data\\chs4kvr\\pak2.bmp", "data\\chs4kvr\\pak3.bmp",
      "data\\chs4kvr\\pak4.bmp", "data\\chs4kvr\\pak5.bmp", "data\\chs4kvr\\pak6.bmp", "data\\chs4kvr\\pak7.bmp"}},
    // Whistle and typhon buttons.
    {536, 0, StartDraw::Given, KeySpace, 0, 0, 0, 0, 1.0f, false,
     {}},
    {538, 0, StartDraw::Given, 'B', 0, 0, 0, 0, 1.0f, false,
     {}},
    // Reverser drum (0 forward, 1 neutral, 2 backward) and the master controller.
    {3401, 1, StartDraw::Given, NoKey, 2, 0, 0, 0, 1.0f, false,
     {}},
    {34021, 0, StartDraw::Given, NoKey, 0, 0, 0, 0, 1.0f, false,
     {}},
    // Emergency notching changeover: 0, or Random(2) one load in twenty.
    {330, 0, StartDraw::TwoDraws, NoKey, 2, 5, 15, 267, 0.58f, true,
     {"data\\chs4kvr\\pak0.bmp", "data\\chs4kvr\\pak7.bmp", "data\\chs4kvr\\pak1.bmp"}},
    // Machine-room lighting switches at cab 1 and cab 2.
    {606, 1, StartDraw::Given, NoKey, 2, 3, 555, 0, 0.8f, true,
     {"data\\chs4kvr\\pak0.bmp", "data\\chs4kvr\\pak1.bmp", "data\\chs4kvr\\pak7.bmp"}},
    {635, 0, StartDraw::Given, NoKey, 2, 12, 296, 0, 0.8f, true,
     {"data\\chs4kvr\\pak0.bmp", "data\\chs4kvr\\pak1.bmp", "data\\chs4kvr\\pak7.bmp"}},
    // Emergency notching packet switch, cycling through 0..3.
    {331, 0, StartDraw::Given, 'T', -3, 25, 6, 126, 0.65f, true,
     {"data\\chs4kvr\\pak0.bmp", "data\\chs4kvr\\pak2.bmp", "data\\chs4kvr\\pak4.bmp", "data\\chs4kvr\\pak6.bmp"}},
    // Sanding button.
    {458, 0, StartDraw::Given, 'X', 0, 0, 0, 0, 1.0f, false,
     {}},
    // Switch of the loads 81901 and 81902.
    {8191, 0, StartDraw::Given, NoKey, 2, 3, 845, 66, 0.7f, true,
     {"data\\chs4kvr\\pak0.bmp", "data\\chs4kvr\\pak1.bmp", "data\\chs4kvr\\pak2.bmp"}},
    // Headlight: off, dim, bright.
    {608, 0, StartDraw::Given, 'H', 2, 25, 277, 211, 0.65f, true,
     {"data\\chs4kvr\\pak0.bmp", "data\\chs4kvr\\pak1.bmp", "data\\chs4kvr\\pak2.bmp"}},
    // Packet switch: 0 the auxiliary compressor, 3 sanding.
    {456, 1, StartDraw::Given, 'G', 3, 25, 368, 126, 0.65f, true,
     {"data\\chs4kvr\\pak7.bmp", "data\\chs4kvr\\pak0.bmp", "data\\chs4kvr\\pak1.bmp", "data\\chs4kvr\\pak2.bmp"}},
    // Changeover of the auxiliary machines.
    {201, 1, StartDraw::Random20, NoKey, 1, 9, 867, 550, 1.0f, false,
     {"data\\chs4kvr\\p201_0.bmp", "data\\chs4kvr\\p201_1.bmp"}},
    // Cable of the transformer heating winding.
    {7001, 1, StartDraw::Given, NoKey, 1, 9, 700, 560, 1.0f, false,
     {"data\\chs4kvr\\cable0.bmp", "data\\chs4kvr\\cable1.bmp"}},
    // Flexible shunts of the bogie-1 and bogie-2 rectifiers.
    {35, 1, StartDraw::Random20, NoKey, 1, 9, 174, 242, 1.0f, false,
     {"data\\chs4kvr\\shunt0.bmp", "data\\chs4kvr\\shunt1.bmp"}},
    {36, 1, StartDraw::Random20, NoKey, 1, 9, 828, 222, 1.0f, false,
     {"data\\chs4kvr\\shunt0.bmp", "data\\chs4kvr\\shunt1.bmp"}},
    // Toggle in the charging chain.
    {8193, 0, StartDraw::ReseededRandom2, NoKey, 1, 3, 740, 208, 0.5f, false,
     {"data\\loc\\tumb1b.bmp", "data\\loc\\tumb0b.bmp"}},
    // Packet switch in the charging chain.
    {8192, 0, StartDraw::Given, 'V', 1, 25, 95, 3, 0.65f, true,
     {"data\\chs4kvr\\pak0.bmp", "data\\chs4kvr\\pak1.bmp", "data\\chs4kvr\\pak2.bmp"}},
    // Switch in the safety device's supply, and the safety-device switch.
    {1503, 1, StartDraw::Random20, NoKey, 1, 4, 8, 560, 1.0f, true,
     {"data\\chs4kvr\\rog2.bmp", "data\\chs4kvr\\rog1.bmp"}},
    {1505, 0, StartDraw::Given, 'N', 1, 2, 0, 0, 1.0f, false,
     {}},
    // Button of protection block 850.
    {850, 0, StartDraw::Given, NoKey, 0, 4, 880, 460, 1.0f, false,
     {"data\\chs4kvr\\knopka1.bmp", "data\\chs4kvr\\knopka2.bmp"}},
    // The four switches of block 270.
    {2701, 0, StartDraw::Given, NoKey, 1, 24, 51, 660, 0.6f, false,
     {"data\\loc\\tumb0a.bmp", "data\\loc\\tumb1a.bmp"}},
    {2702, 0, StartDraw::Given, NoKey, 1, 24, 79, 660, 0.6f, false,
     {"data\\loc\\tumb0a.bmp", "data\\loc\\tumb1a.bmp"}},
    {2703, 0, StartDraw::Given, NoKey, 1, 24, 108, 660, 0.6f, false,
     {"data\\loc\\tumb0a.bmp", "data\\loc\\tumb1a.bmp"}},
    {2704, 0, StartDraw::Given, NoKey, 1, 24, 63, 714, 0.6f, false,
     {"data\\loc\\tumb0a.bmp", "data\\loc\\tumb1a.bmp"}},
    // Earth-relay reset button.
    {860, 0, StartDraw::Given, NoKey, 0, 4, 950, 470, 0.5f, false,
     {"data\\chs4kvr\\knopka1.bmp", "data\\chs4kvr\\knopka2.bmp"}},
    // Notch-up and notch-down buttons of the shunting mode.
    {344, 0, StartDraw::Given, NoKey, 1, 0, 0, 0, 1.0f, false,
     {}},
    {346, 0, StartDraw::Given, NoKey, 1, 0, 0, 0, 1.0f, false,
     {}},
    // Cab lighting switch, positions 0 to 4.
    {611, 2, StartDraw::Given, KeyBackslash, 4, 25, 368, 211, 0.65f, true,
     {"data\\chs4kvr\\pak6.bmp", "data\\chs4kvr\\pak7.bmp", "data\\chs4kvr\\pak0.bmp", "data\\chs4kvr\\pak1.bmp",
      "data\\chs4kvr\\pak2.bmp"}},
    // Main-switch off button on the desk.
    {366, 0, StartDraw::Given, NoKey, 0, 25, 483, 153, 1.0f, false,
     {"data\\chs4kvr\\knopka1.bmp", "data\\chs4kvr\\knopka2.bmp"}},
};

// The disconnectors of pantographs 1 and 2, registered after the machine-room
// devices: each starts closed except one load in twenty.
inline constexpr CabControlRow PantographDisconnectorRows[] = {
    {31, 1, StartDraw::Random20, NoKey, 1, 9, 196, 135, 1.0f, false,
     {"data\\chs4kvr\\otkl_tp0.bmp", "data\\chs4kvr\\otkl_tp1.bmp"}},
    {32, 1, StartDraw::Random20, NoKey, 1, 9, 196, 95, 1.0f, false,
     {"data\\chs4kvr\\otkl_tp0.bmp", "data\\chs4kvr\\otkl_tp1.bmp"}},
};

}  // namespace chs4kvr
