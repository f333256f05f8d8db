// The ChS8's plan of both sections and what hangs on it: the views that open
// from it, the animated machines, the doors and covers, the wheelsets and the
// elements that heat up. Coordinates are pixels of the view; section 1 lies
// in the upper half of the plan (y 113 to 278), section 2 in the lower.
#pragma once

#include "vehicles/chs8/rows.h"

namespace chs8 {

// View 1 is the plan; views 2 to 26 open from their rectangles on it; view
// 27, the desk panel, pops up from the bottom of the screen.
inline constexpr CabViewRow CabViewRows[] = {
    {0, 0, 0, 0, 0, "data\\chs8\\chs8_sections.bmp", "", false},
    {1, 22, 197, 91, 273, "data\\chs8\\cabdown.bmp", "", false},
    {1, 794, 152, 913, 278, "data\\chs8\\pnevmo1.bmp", "pneumatic panel 1", false},
    {1, 111, 532, 230, 658, "data\\chs8\\pnevmo2.bmp", "pneumatic panel 2", false},
    {1, 127, 155, 148, 278, "data\\chs8\\zadcab1.bmp", "wall behind a cabin", false},
    {1, 875, 535, 896, 658, "data\\chs8\\zadcab2.bmp", "wall behind a cabin", false},
    {1, 758, 152, 789, 178, "data\\chs8\\azv_850blok1.bmp", "automatic control units and block 850", false},
    {1, 234, 533, 265, 584, "data\\chs8\\azv_850blok2.bmp", "automatic control units and block 850", false},
    {1, 185, 155, 217, 268, "data\\chs8\\unipuls1.bmp", "Unipuls", false},
    {1, 806, 535, 838, 646, "data\\chs8\\unipuls2.bmp", "Unipuls", false},
    {1, 1006, 215, 1017, 278, "data\\chs8\\klem_sborka1.bmp", "Terminal assembly №1", false},
    {1, 6, 595, 17, 658, "data\\chs8\\klem_sborka2.bmp", "Terminal assembly №2", false},
    {1, 758, 209, 797, 278, "data\\chs8\\relays1.bmp", "Relay case", false},
    {1, 230, 588, 265, 658, "data\\chs8\\relays2.bmp", "Relay case", false},
    {1, 411, 113, 600, 278, "data\\chs8\\vvk.bmp", "The high-voltage", false},
    {1, 425, 492, 613, 658, "data\\chs8\\vvk.bmp", "The high-voltage", false},
    {1, 988, 159, 1017, 188, "data\\chs8\\pum_skoda.bmp", "PUM Skoda", false},
    {1, 6, 539, 35, 568, "data\\chs8\\pum_skoda.bmp", "PUM Skoda", false},
    {1, 265, 152, 326, 278, "data\\chs8\\pr1.bmp", "case PR1", false},
    {1, 626, 158, 728, 272, "data\\chs8\\pr2.bmp", "case PR2", false},
    {1, 679, 538, 771, 653, "data\\chs8\\pr1.bmp", "case PR1", false},
    {1, 313, 538, 402, 653, "data\\chs8\\pr2.bmp", "case PR2", false},
    {1, 218, 155, 260, 223, "data\\chs8\\reversora.bmp", "Reverser and contactors", false},
    {1, 729, 153, 757, 277, "data\\chs8\\reversora.bmp", "Reverser and contactors", false},
    {1, 772, 533, 802, 658, "data\\chs8\\reversora.bmp", "Reverser and contactors", false},
    {1, 266, 532, 310, 657, "data\\chs8\\reversora.bmp", "Reverser and contactors", false},
    {255, 0, 0, 0, 0, "\\pult_mouse.bmp", "", true},
};

// The two compressors turn while their contactors' elements have supply;
// the auxiliary compressor while its motor carries current.
inline constexpr AuxMachineRow AuxMachineRows[] = {
    {22501, MachineMark::Supply, 820, 215, 1, "data\\chs4kvr\\compressor", 0.55f},
    {22502, MachineMark::Supply, 136, 595, 1, "data\\chs4kvr\\compressor", 0.55f},
    {81201, MachineMark::Return, 915, 246, 1, "data\\chs8\\vspom", 1.0f},
};

// A door with an element holds it open while it is open.
inline constexpr DoorRow DoorRows[] = {
    {1, StartDraw::Given, 5, 620, 587, 940, 704, 0, 0, "data\\chs8\\door_stab.bmp", DoorPicture::Auto},
    {1, StartDraw::Given, 6, 620, 587, 940, 704, 0, 0, "", DoorPicture::Previous},
    // The high-voltage chambers.
    {1, StartDraw::Random20, 15, 0, 0, 1024, 768, 3741, 1, "data\\chs8\\door4.bmp", DoorPicture::RedKey},
    {1, StartDraw::Random20, 16, 0, 0, 1024, 768, 3742, 1, "data\\chs8\\door4.bmp", DoorPicture::RedKey},
    // The cases PR1 and PR2, two leaves each.
    {1, StartDraw::Random20, 19, 0, 0, 360, 768, 3811, 0, "data\\chs8\\door_pr.tga", DoorPicture::Auto},
    {1, StartDraw::Random20, 19, 361, 0, 720, 768, 5211, 1, "", DoorPicture::Previous},
    {1, StartDraw::Random20, 20, 0, 0, 360, 768, 3812, 0, "", DoorPicture::Previous},
    {1, StartDraw::Random20, 20, 361, 0, 720, 768, 5251, 1, "", DoorPicture::Previous},
    {1, StartDraw::Random20, 21, 0, 0, 360, 768, 38021, 0, "", DoorPicture::Previous},
    {1, StartDraw::Random20, 21, 361, 0, 720, 768, 5212, 1, "", DoorPicture::Previous},
    {1, StartDraw::Random20, 22, 0, 0, 360, 768, 38022, 0, "", DoorPicture::Previous},
    {1, StartDraw::Random20, 22, 361, 0, 720, 768, 5252, 1, "", DoorPicture::Previous},
    // The reverser cases.
    {1, StartDraw::Random20, 23, 0, 0, 532, 768, 5201, 0, "", DoorPicture::Previous},
    {1, StartDraw::Random20, 24, 0, 0, 532, 768, 5241, 0, "", DoorPicture::Previous},
    {1, StartDraw::Random20, 25, 0, 0, 532, 768, 5202, 0, "", DoorPicture::Previous},
    {1, StartDraw::Random20, 26, 0, 0, 532, 768, 5242, 0, "", DoorPicture::Previous},
};

// Wheelsets 1 to 8 with their motors' overcurrent limits in amperes.
inline constexpr WheelsetRow WheelsetRows[] = {
    {155, 348, 2075, 511, 25111, 91212, 1, "data\\chs8\\koleso.bmp"},
    {344, 348, 2050, 521, 26111, 91212, 1, ""},
    {668, 348, 2025, 531, 26121, 91234, 2, ""},
    {857, 348, 2000, 541, 25121, 91234, 2, ""},
    {166, 727, 2000, 542, 25122, 91256, 3, ""},
    {355, 727, 2025, 532, 26122, 91256, 3, ""},
    {679, 727, 2050, 522, 26112, 91278, 4, ""},
    {868, 727, 2075, 512, 25112, 91278, 4, ""},
};

// The chargers, and the motors cooled while their fans run.
inline constexpr HeatedRow HeatedRows[] = {
    {8211, 123, 186, 153, 253, 0, 0, 0},  {8061, 871, 566, 900, 630, 0, 0, 0},
    {511, 145, 306, 195, 356, 2, 2, 22301}, {521, 305, 306, 355, 356, 2, 2, 22301},
    {531, 660, 306, 710, 356, 2, 2, 22401}, {541, 815, 306, 865, 356, 2, 2, 22401},
    {542, 155, 685, 205, 725, 2, 2, 22402}, {532, 315, 685, 365, 725, 2, 2, 22402},
    {522, 670, 685, 720, 725, 2, 2, 22302}, {512, 830, 685, 880, 725, 2, 2, 22302},
};

}  // namespace chs8
