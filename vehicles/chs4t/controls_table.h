// The ChS4t's cab controls. What each control does is in the code that reads
// it; here are where they sit, how they start and which pictures show them.
#pragma once

#include "vehicles/chs4t/rows.h"

namespace chs4t {

// The desk panel (view 18), the walls and the high-voltage chamber, in
// registration order up to the changeover 330, after whose draw the
// generator is reseeded. A maximum of 0 is a push button, -n a rotary
// switch cycling through 0..n.
inline constexpr CabControlRow CabControlRowsTo330[] = {
    // Main-switch handle: 0 off, 1 on, 2 closing (springs back to 1).
    {368, 0, StartDraw::Given, NoKey, 2, 18, 435, 6, 0.6f, false,
     {"data\\chs4t\\pak0b.bmp", "data\\chs4t\\pak1b.bmp", "data\\chs4t\\pak2b.bmp"}},
    // Pantograph packet switches 1 and 2.
    {396, 0, StartDraw::Given, 'I', 1, 18, 346, 6, 0.6f, true,
     {"data\\chs4t\\pak0b.bmp", "data\\chs4t\\pak1b.bmp", "data\\chs4t\\pak2b.bmp"}},
    {402, 0, StartDraw::Given, 'O', 1, 18, 346, 133, 0.6f, true,
     {"data\\chs4t\\pak0b.bmp", "data\\chs4t\\pak1b.bmp", "data\\chs4t\\pak2b.bmp"}},
    // Compressor switches 2 and 1, positions 0..3.
    {418, 1, StartDraw::Given, 'C', 3, 18, 255, 133, 0.6f, true,
     {"data\\chs4t\\pak7b.bmp", "data\\chs4t\\pak0b.bmp", "data\\chs4t\\pak1b.bmp", "data\\chs4t\\pak2b.bmp"}},
    {420, 1, StartDraw::Given, 'R', 3, 18, 255, 6, 0.6f, true,
     {"data\\chs4t\\pak7b.bmp", "data\\chs4t\\pak0b.bmp", "data\\chs4t\\pak1b.bmp", "data\\chs4t\\pak2b.bmp"}},
    // Fan switch; the unit springs it back to 1.
    {414, 0, StartDraw::Given, 'F', 2, 18, 168, 133, 0.6f, true,
     {"data\\chs4t\\pak7b.bmp", "data\\chs4t\\pak0b.bmp", "data\\chs4t\\pak1b.bmp", "data\\chs4t\\pak2b.bmp"}},
    // Whistle and typhon.
    {536, 0, StartDraw::Given, KeySpace, 0, 0, 0, 0, 1.0f, false,
     {}},
    {538, 0, StartDraw::Given, 'B', 0, 0, 0, 0, 1.0f, false,
     {}},
    // Reverser (0 forward, 1 neutral, 2 backward) and the master controller, driven by the unit over -2..9.
    {3401, 1, StartDraw::Given, NoKey, 2, 0, 0, 0, 1.0f, false,
     {}},
    {34021, 0, StartDraw::Given, NoKey, 1, 0, 0, 0, 1.0f, false,
     {}},
    // Battery switch on the stabiliser wall: 2 on.
    {807, 1, StartDraw::Given, NoKey, 2, 4, 645, 930, 0.8f, true,
     {"data\\chs4t\\pak7a.bmp", "data\\chs4t\\pak0a.bmp", "data\\chs4t\\pak1a.bmp"}},
    // Emergency notching changeover: 0, or Random(2) one load in twenty.
    {330, 0, StartDraw::TwoDraws, NoKey, 2, 8, 226, 1, 0.95f, true,
     {"data\\chs4t\\pak0b.bmp", "data\\chs4t\\pak7b.bmp", "data\\chs4t\\pak1b.bmp"}},
};

// The rest of the cab controls, after the reseed.
inline constexpr CabControlRow CabControlRowsAfter330[] = {
    // Emergency notching packet switch, cycling through 0..3.
    {331, 0, StartDraw::Given, 'T', -3, 18, 526, 219, 0.6f, true,
     {"data\\chs4t\\pak0b.bmp", "data\\chs4t\\pak2b.bmp", "data\\chs4t\\pak4b.bmp", "data\\chs4t\\pak6b.bmp"}},
    // Sanding.
    {458, 0, StartDraw::Given, 'X', 0, 0, 0, 0, 1.0f, false,
     {}},
    // Switch of the loads 81901 and 81902.
    {8191, 0, StartDraw::Given, NoKey, 2, 3, 395, 203, 0.8f, true,
     {"data\\chs4t\\pak0b.bmp", "data\\chs4t\\pak7b.bmp", "data\\chs4t\\pak2b.bmp"}},
    // Headlight: off, dim, bright.
    {608, 0, StartDraw::Given, 'H', 2, 18, 346, 219, 0.6f, true,
     {"data\\chs4t\\pak0b.bmp", "data\\chs4t\\pak1b.bmp", "data\\chs4t\\pak2b.bmp"}},
    // Sanding and auxiliary-compressor selector.
    {456, 1, StartDraw::Given, 'G', 3, 18, 435, 133, 0.6f, true,
     {"data\\chs4t\\pak7b.bmp", "data\\chs4t\\pak0b.bmp", "data\\chs4t\\pak1b.bmp", "data\\chs4t\\pak2b.bmp"}},
    // Changeover 201 and the flexible shunts 35 and 36: on, off one load in twenty.
    {201, 1, StartDraw::Random20, NoKey, 1, 17, 279, 223, 1.0f, false,
     {"data\\chs4t\\201ruk2.bmp", "data\\chs4t\\201ruk1.bmp"}},
    {35, 1, StartDraw::Random20, NoKey, 1, 9, 174, 242, 1.0f, false,
     {"data\\chs4\\shunt0.bmp", "data\\chs4\\shunt1.bmp"}},
    {36, 1, StartDraw::Random20, NoKey, 1, 9, 828, 222, 1.0f, false,
     {"data\\chs4\\shunt0.bmp", "data\\chs4\\shunt1.bmp"}},
    // EPT supply.
    {8192, 0, StartDraw::Given, 'V', 1, 18, 168, 6, 0.6f, true,
     {"data\\chs4t\\pak0b.bmp", "data\\chs4t\\pak1b.bmp", "data\\chs4t\\pak2b.bmp"}},
    // Off, on one load in twenty.
    {1503, 0, StartDraw::OneIn20, NoKey, 1, 3, 398, 54, 0.8f, true,
     {"data\\chs4t\\pak0b.bmp", "data\\chs4t\\pak1b.bmp"}},
    // Machine-room lighting at cab 1 and cab 2.
    {606, 2, StartDraw::Given, NoKey, 2, 4, 1055, 440, 1.0f, true,
     {"data\\chs4t\\pak7b.bmp", "data\\chs4t\\pak0b.bmp", "data\\chs4t\\pak1b.bmp"}},
    {635, 1, StartDraw::Given, NoKey, 2, 10, 1041, 410, 0.67f, true,
     {"data\\chs4t\\pak7b.bmp", "data\\chs4t\\pak0b.bmp", "data\\chs4t\\pak1b.bmp"}},
    // EPK key.
    {1505, 0, StartDraw::Given, 'N', 1, 2, 0, 0, 1.0f, false,
     {}},
    // Toggles of the wall behind cab 1.
    {1506, 0, StartDraw::Given, NoKey, 1, 3, 232, 541, 0.7f, false,
     {"data\\loc\\tumb0a.bmp", "data\\loc\\tumb1a.bmp"}},
    {1507, 0, StartDraw::Given, NoKey, 1, 3, 391, 1061, 0.55f, false,
     {"data\\loc\\tumb0a.bmp", "data\\loc\\tumb1a.bmp"}},
    // Push buttons.
    {850, 0, StartDraw::Given, NoKey, 0, 5, 955, 428, 1.0f, false,
     {"data\\chs4t\\knopka1.bmp", "data\\chs4t\\knopka2.bmp"}},
    {271, 0, StartDraw::Given, NoKey, 0, 4, 715, 457, 1.3f, false,
     {"data\\chs4t\\knopka1.bmp", "data\\chs4t\\knopka2.bmp"}},
    {860, 0, StartDraw::Given, NoKey, 0, 5, 808, 92, 0.6f, false,
     {"data\\chs4t\\knopka1.bmp", "data\\chs4t\\knopka2.bmp"}},
    // The manual tap-drive buttons (Ctrl+A, Ctrl+D).
    {344, 0, StartDraw::Given, NoKey, 1, 0, 0, 0, 1.0f, false,
     {}},
    {346, 0, StartDraw::Given, NoKey, 1, 0, 0, 0, 1.0f, false,
     {}},
    // Cab lighting, positions 0..4.
    {611, 2, StartDraw::Given, KeyBackslash, 4, 18, 435, 219, 0.6f, true,
     {"data\\chs4t\\pak6b.bmp", "data\\chs4t\\pak7b.bmp", "data\\chs4t\\pak0b.bmp", "data\\chs4t\\pak1b.bmp", "data\\chs4t\\pak2b.bmp"}},
    {426, 0, StartDraw::Given, 'Y', 2, 18, 82, 133, 0.6f, true,
     {"data\\chs4t\\pak0b.bmp", "data\\chs4t\\pak1b.bmp", "data\\chs4t\\pak2b.bmp"}},
    // Moved by the comma and period keys.
    {324, 0, StartDraw::Given, NoKey, 2, 0, 0, 0, 1.0f, false,
     {}},
    // Slash: the EPT cut-out.
    {832, 0, StartDraw::Given, KeySlash, 0, 0, 0, 0, 1.0f, false,
     {}},
    // Backspace: the wiper.
    {318, 0, StartDraw::Given, KeyBackspace, 0, 0, 0, 0, 1.0f, false,
     {}},
    // Test selector of the test panel: 0, or 1 one load in twenty.
    {560, 0, StartDraw::OneIn20, NoKey, 7, 3, 624, 424, 1.0f, true,
     {"data\\chs4t\\p560_0.bmp", "data\\chs4t\\p560_1.bmp", "data\\chs4t\\p560_0.bmp", "data\\chs4t\\p560_1.bmp", "data\\chs4t\\p560_0.bmp", "data\\chs4t\\p560_1.bmp", "data\\chs4t\\p560_0.bmp", "data\\chs4t\\p560_1.bmp"}},
    // The test panel's seven toggles of the lamp rows.
    {5611, 0, StartDraw::Given, NoKey, 1, 3, 1631, 58, 0.8f, true,
     {"data\\chs4t\\pak0a.bmp", "data\\chs4t\\pak2a.bmp"}},
    {5612, 0, StartDraw::Given, NoKey, 1, 3, 1632, 194, 0.8f, true,
     {"data\\chs4t\\pak0a.bmp", "data\\chs4t\\pak2a.bmp"}},
    {5613, 0, StartDraw::Given, NoKey, 1, 3, 1633, 327, 0.8f, true,
     {"data\\chs4t\\pak0a.bmp", "data\\chs4t\\pak2a.bmp"}},
    {5614, 0, StartDraw::Given, NoKey, 1, 3, 1759, 59, 0.8f, true,
     {"data\\chs4t\\pak0a.bmp", "data\\chs4t\\pak2a.bmp"}},
    {5615, 0, StartDraw::Given, NoKey, 1, 3, 1761, 194, 0.8f, true,
     {"data\\chs4t\\pak0a.bmp", "data\\chs4t\\pak2a.bmp"}},
    {5616, 0, StartDraw::Given, NoKey, 1, 3, 1761, 327, 0.8f, true,
     {"data\\chs4t\\pak0a.bmp", "data\\chs4t\\pak2a.bmp"}},
    {5617, 0, StartDraw::Given, NoKey, 1, 3, 1762, 460, 0.8f, true,
     {"data\\chs4t\\pak0a.bmp", "data\\chs4t\\pak2a.bmp"}},
    // Push button of the test panel.
    {564, 0, StartDraw::Given, NoKey, 0, 3, 1236, 488, 1.5f, false,
     {"data\\chs4t\\knopka1.bmp", "data\\chs4t\\knopka2.bmp"}},
    // The test panel's eighteen lamp toggles.
    {5661, 0, StartDraw::Given, NoKey, 1, 3, 716, 135, 0.8f, true,
     {"data\\chs4t\\pak2c.bmp", "data\\chs4t\\pak1c.bmp"}},
    {5662, 0, StartDraw::Given, NoKey, 1, 3, 756, 325, 0.8f, true,
     {"data\\chs4t\\pak2c.bmp", "data\\chs4t\\pak1c.bmp"}},
    {5663, 0, StartDraw::Given, NoKey, 1, 3, 798, 135, 0.8f, true,
     {"data\\chs4t\\pak2c.bmp", "data\\chs4t\\pak1c.bmp"}},
    {5664, 0, StartDraw::Given, NoKey, 1, 3, 844, 325, 0.8f, true,
     {"data\\chs4t\\pak2c.bmp", "data\\chs4t\\pak1c.bmp"}},
    {5665, 0, StartDraw::Given, NoKey, 1, 3, 880, 135, 0.8f, true,
     {"data\\chs4t\\pak2c.bmp", "data\\chs4t\\pak1c.bmp"}},
    {5666, 0, StartDraw::Given, NoKey, 1, 3, 924, 325, 0.8f, true,
     {"data\\chs4t\\pak2c.bmp", "data\\chs4t\\pak1c.bmp"}},
    {5667, 0, StartDraw::Given, NoKey, 1, 3, 964, 135, 0.8f, true,
     {"data\\chs4t\\pak2c.bmp", "data\\chs4t\\pak1c.bmp"}},
    {5668, 0, StartDraw::Given, NoKey, 1, 3, 1008, 325, 0.8f, true,
     {"data\\chs4t\\pak2c.bmp", "data\\chs4t\\pak1c.bmp"}},
    {5669, 0, StartDraw::Given, NoKey, 1, 3, 1050, 135, 0.8f, true,
     {"data\\chs4t\\pak2c.bmp", "data\\chs4t\\pak1c.bmp"}},
    {56610, 0, StartDraw::Given, NoKey, 1, 3, 1098, 325, 0.8f, true,
     {"data\\chs4t\\pak2c.bmp", "data\\chs4t\\pak1c.bmp"}},
    {56611, 0, StartDraw::Given, NoKey, 1, 3, 1140, 135, 0.8f, true,
     {"data\\chs4t\\pak2c.bmp", "data\\chs4t\\pak1c.bmp"}},
    {56612, 0, StartDraw::Given, NoKey, 1, 3, 1189, 325, 0.8f, true,
     {"data\\chs4t\\pak2c.bmp", "data\\chs4t\\pak1c.bmp"}},
    {56613, 0, StartDraw::Given, NoKey, 1, 3, 1230, 135, 0.8f, true,
     {"data\\chs4t\\pak2c.bmp", "data\\chs4t\\pak1c.bmp"}},
    {56614, 0, StartDraw::Given, NoKey, 1, 3, 1279, 325, 0.8f, true,
     {"data\\chs4t\\pak2c.bmp", "data\\chs4t\\pak1c.bmp"}},
    {56615, 0, StartDraw::Given, NoKey, 1, 3, 1323, 135, 0.8f, true,
     {"data\\chs4t\\pak2c.bmp", "data\\chs4t\\pak1c.bmp"}},
    {56616, 0, StartDraw::Given, NoKey, 1, 3, 1371, 325, 0.8f, true,
     {"data\\chs4t\\pak2c.bmp", "data\\chs4t\\pak1c.bmp"}},
    {56617, 0, StartDraw::Given, NoKey, 1, 3, 1416, 135, 0.8f, true,
     {"data\\chs4t\\pak2c.bmp", "data\\chs4t\\pak1c.bmp"}},
    {56618, 0, StartDraw::Given, NoKey, 1, 3, 1466, 325, 0.8f, true,
     {"data\\chs4t\\pak2c.bmp", "data\\chs4t\\pak1c.bmp"}},
    // Push button of the desk panel.
    {366, 0, StartDraw::Given, NoKey, 0, 18, 549, 154, 1.0f, false,
     {"data\\chs4t\\knopka1.bmp", "data\\chs4t\\knopka2.bmp"}},
};

// The pantograph disconnectors 31 and 32 in the high-voltage chamber,
// registered after the machine-room devices: on, off one load in twenty.
inline constexpr CabControlRow TapDriveDisconnectorRows[] = {
    {31, 1, StartDraw::Random20, NoKey, 1, 9, 196, 135, 1.0f, false,
     {"data\\chs4\\otkl_tp0.bmp", "data\\chs4\\otkl_tp1.bmp"}},
    {32, 1, StartDraw::Random20, NoKey, 1, 9, 196, 95, 1.0f, false,
     {"data\\chs4\\otkl_tp0.bmp", "data\\chs4\\otkl_tp1.bmp"}},
};

// Panel pictures shown without a transparent colour. The flexible shunts'
// pictures are the ChS4's, drawn on the blue key, so they are keyed as the
// ChS4 shows them.
inline constexpr const char* UnkeyedPictures[] = {
    "data\\chs4t\\201nozh1.bmp",
    "data\\chs4t\\201nozh2.bmp",
    "data\\chs4t\\31_nz.bmp",
    "data\\chs4t\\7101_hod.bmp",
    "data\\chs4t\\7101_otkl.bmp",
    "data\\chs4t\\7101_torm.bmp",
    "data\\chs4t\\7102_hod.bmp",
    "data\\chs4t\\7102_otkl.bmp",
    "data\\chs4t\\7102_torm.bmp",
    "data\\chs4t\\7103_hod.bmp",
    "data\\chs4t\\7103_otkl.bmp",
    "data\\chs4t\\7103_torm.bmp",
    "data\\chs4t\\7118_hod.bmp",
    "data\\chs4t\\7118_otkl.bmp",
    "data\\chs4t\\7118_torm.bmp",
    "data\\chs4t\\door_stab.bmp",
    "data\\chs4t\\p560_0.bmp",
    "data\\chs4t\\p560_1.bmp",
    "data\\chs4t\\rn-1.bmp",
    "data\\chs4t\\rn0.bmp",
    "data\\chs4t\\rn1.bmp",
    "data\\chs4t\\rn2.bmp",
};

}  // namespace chs4t
