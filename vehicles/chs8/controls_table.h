// The ChS8's cab controls in registration order: where they sit, how they
// start and which pictures show them. What each does is in the code that
// reads it. A maximum of 0 is a push button or a key held; -n cycles through
// 0..n. Controls without a view are moved by the unit's input or logic alone.
#pragma once

#include "vehicles/chs8/rows.h"

namespace chs8 {

inline constexpr CabControlRow CabControlRows[] = {
    // Battery switches of the walls behind the cabs: 0 off, 1 and 2 on.
    {8071, 0, StartDraw::Given, NoKey, 2, 5, 100, 250, 0.5f, true,
     {"data\\chs8\\pak0.bmp", "data\\chs8\\pak1.bmp", "data\\chs8\\pak7.bmp"}, false},
    {8072, 0, StartDraw::Given, NoKey, 2, 6, 100, 250, 0.5f, true,
     {"data\\chs8\\pak0.bmp", "data\\chs8\\pak1.bmp", "data\\chs8\\pak7.bmp"}, false},
    // Switches of the relay cases.
    {3301, 0, StartDraw::Random2, NoKey, 2, 13, 100, 100, 0.75f, true,
     {"data\\chs8\\pak0.bmp", "data\\chs8\\pak1.bmp", "data\\chs8\\pak7.bmp"}, false},
    {3302, 0, StartDraw::Random2, NoKey, 2, 14, 100, 100, 0.75f, true,
     {"data\\chs8\\pak0.bmp", "data\\chs8\\pak1.bmp", "data\\chs8\\pak7.bmp"}, false},
    // The desk panel that pops up from the bottom of the screen.
    {4561, 0, StartDraw::Given, 'G', 3, 27, 80, 30, 0.6f, true,
     {"data\\chs8\\pak0.bmp", "data\\chs8\\pak1.bmp", "data\\chs8\\pak2.bmp", "data\\chs8\\pak3.bmp"}, false},
    // 3961: pantograph.
    {3961, 0, StartDraw::Given, 'I', 1, 27, 220, 30, 0.6f, true,
     {"data\\chs8\\pak0.bmp", "data\\chs8\\pak1.bmp"}, false},
    // 3971: pantograph.
    {3971, 0, StartDraw::Given, 'O', 1, 27, 360, 30, 0.6f, true,
     {"data\\chs8\\pak0.bmp", "data\\chs8\\pak1.bmp"}, false},
    {3681, 0, StartDraw::Given, 'P', 1, 27, 500, 30, 0.6f, true,
     {"data\\chs8\\pak0.bmp", "data\\chs8\\pak1.bmp"}, false},
    // 3691: button.
    {3691, 0, StartDraw::Given, 'K', 0, 27, 640, 30, 1.2f, false,
     {"data\\chs8\\knopka1.bmp", "data\\chs8\\knopka2.bmp"}, false},
    {6081, 0, StartDraw::Given, 'H', 2, 27, 780, 30, 0.6f, true,
     {"data\\chs8\\pak0.bmp", "data\\chs8\\pak1.bmp", "data\\chs8\\pak2.bmp"}, false},
    // Reverser and controller: moved by the unit's input alone.
    {34031, 1, StartDraw::Given, NoKey, 2, 0, 0, 0, 1.0f, false, {}, false},
    {340211, 0, StartDraw::Given, NoKey, 0, 0, 0, 0, 1.0f, false, {}, false},
    // 4181: compressor.
    {4181, 0, StartDraw::Given, 'R', 2, 27, 80, 130, 0.6f, true,
     {"data\\chs8\\pak0.bmp", "data\\chs8\\pak1.bmp", "data\\chs8\\pak2.bmp"}, false},
    // 4191: compressor.
    {4191, 0, StartDraw::Given, 'C', 2, 27, 220, 130, 0.6f, true,
     {"data\\chs8\\pak0.bmp", "data\\chs8\\pak1.bmp", "data\\chs8\\pak2.bmp"}, false},
    // 1505: the safety device's switch.
    {1505, 0, StartDraw::Given, 'N', 1, 2, 300, 300, 1.0f, false, {}, false},
    {3471, 0, StartDraw::Random2, 'Y', 2, 2, 500, 300, 0.6f, true,
     {"data\\chs8\\pak7.bmp", "data\\chs8\\pak0.bmp", "data\\chs8\\pak1.bmp"}, false},
    // 6131: machine-room light.
    {6131, 0, StartDraw::Given, NoKey, 1, 5, 200, 250, 0.3f, true,
     {"data\\chs8\\pak0.bmp", "data\\chs8\\pak1.bmp"}, false},
    // 8192: the packet switch right of the desk.
    {8192, 0, StartDraw::Given, 'V', 1, 0, 0, 0, 1.0f, true, {}, false},
    // Buttons of the walls behind the cabs and of the block-850 views.
    // 2711: overload reset.
    {2711, 0, StartDraw::Given, NoKey, 0, 5, 300, 250, 1.0f, false,
     {"data\\chs8\\knopka1.bmp", "data\\chs8\\knopka2.bmp"}, false},
    // 2712: overload reset.
    {2712, 0, StartDraw::Given, NoKey, 0, 6, 300, 250, 1.0f, false,
     {"data\\chs8\\knopka1.bmp", "data\\chs8\\knopka2.bmp"}, false},
    {8601, 0, StartDraw::Given, NoKey, 0, 7, 100, 400, 0.6f, false,
     {"data\\chs8\\knopka1.bmp", "data\\chs8\\knopka2.bmp"}, false},
    {8602, 0, StartDraw::Given, NoKey, 0, 8, 100, 400, 0.6f, false,
     {"data\\chs8\\knopka1.bmp", "data\\chs8\\knopka2.bmp"}, false},
    {2691, 0, StartDraw::Given, NoKey, 0, 7, 200, 400, 0.6f, false,
     {"data\\chs8\\knopka1.bmp", "data\\chs8\\knopka2.bmp"}, false},
    {2692, 0, StartDraw::Given, NoKey, 0, 8, 200, 400, 0.6f, false,
     {"data\\chs8\\knopka1.bmp", "data\\chs8\\knopka2.bmp"}, false},
    {26901, 0, StartDraw::Given, NoKey, 0, 7, 300, 400, 1.0f, false,
     {"data\\chs8\\knopka1.bmp", "data\\chs8\\knopka2.bmp"}, false},
    {26902, 0, StartDraw::Given, NoKey, 0, 8, 300, 400, 1.0f, false,
     {"data\\chs8\\knopka1.bmp", "data\\chs8\\knopka2.bmp"}, false},
    // Keys held by the driver.
    {5361, 0, StartDraw::Given, KeySpace, 0, 0, 0, 0, 1.0f, false, {}, false},
    {5401, 0, StartDraw::Given, 'B', 0, 0, 0, 0, 1.0f, false, {}, false},
    // 3241: rheostatic-brake handle.
    {3241, 0, StartDraw::Given, NoKey, 2, 0, 0, 0, 1.0f, false, {}, false},
    // Emergency switches of the auxiliary machines, on the plan: 2 at work.
    {2211, 0, StartDraw::Random20, NoKey, 2, 1, 380, 290, 1.0f, false,
     {"data\\chs8\\avar_sw0.bmp", "data\\chs8\\avar_sw1.bmp", "data\\chs8\\avar_sw2.bmp"}, false},
    {2212, 0, StartDraw::Random20, NoKey, 2, 1, 450, 470, 1.0f, false,
     {"data\\chs8\\avar_sw0.bmp", "data\\chs8\\avar_sw1.bmp", "data\\chs8\\avar_sw2.bmp"}, false},
    {8191, 0, StartDraw::Given, NoKey, 2, 5, 400, 250, 0.5f, true,
     {"data\\chs8\\pak0.bmp", "data\\chs8\\pak1.bmp", "data\\chs8\\pak2.bmp"}, false},
    {8193, 0, StartDraw::Random2, NoKey, 1, 5, 500, 250, 0.35f, true,
     {"data\\loc\\tumb1b.bmp", "data\\loc\\tumb0b.bmp"}, false},
    {1503, 1, StartDraw::Flipped, NoKey, 1, 5, 600, 250, 0.5f, true,
     {"data\\chs8\\rog1.bmp", "data\\chs8\\rog2.bmp"}, false},
    {8321, 0, StartDraw::Given, KeySlash, 0, 0, 0, 0, 1.0f, false, {}, false},
    {3191, 0, StartDraw::Given, KeyBackspace, 0, 0, 0, 0, 1.0f, false, {}, false},
    // 8501: block-850 reset.
    {8501, 0, StartDraw::Given, NoKey, 0, 7, 400, 400, 1.0f, false,
     {"data\\chs8\\knopka1.bmp", "data\\chs8\\knopka2.bmp"}, false},
    // 8502: block-850 reset.
    {8502, 0, StartDraw::Given, NoKey, 0, 8, 400, 400, 1.0f, false,
     {"data\\chs8\\knopka1.bmp", "data\\chs8\\knopka2.bmp"}, false},
    // 4141: springs back to 1 from 0.
    {4141, 1, StartDraw::Given, '5', 4, 27, 360, 130, 0.6f, true,
     {"data\\chs8\\pak7.bmp", "data\\chs8\\pak0.bmp", "data\\chs8\\pak1.bmp", "data\\chs8\\pak2.bmp",
      "data\\chs8\\pak3.bmp"}, false},
    // 4151: springs back to 1 from 0.
    {4151, 1, StartDraw::Given, 'F', 4, 27, 500, 130, 0.6f, true,
     {"data\\chs8\\pak7.bmp", "data\\chs8\\pak0.bmp", "data\\chs8\\pak1.bmp", "data\\chs8\\pak2.bmp",
      "data\\chs8\\pak3.bmp"}, false},
    // 22011: converter.
    {22011, 1, StartDraw::Flipped, NoKey, 1, 9, 500, 400, 0.5f, true,
     {"data\\loc\\tumb0a.bmp", "data\\loc\\tumb1a.bmp"}, false},
    // 22012: converter.
    {22012, 1, StartDraw::Flipped, NoKey, 1, 10, 500, 400, 0.5f, true,
     {"data\\loc\\tumb0a.bmp", "data\\loc\\tumb1a.bmp"}, false},
    // 3311: cycles through 0 to 3.
    {3311, 0, StartDraw::Given, 'T', -3, 0, 0, 0, 1.0f, true, {}, false},
    // 2011: high-voltage switch.
    {2011, 1, StartDraw::Flipped, NoKey, 1, 15, 700, 300, 1.0f, false,
     {"data\\chs8\\221_0.bmp", "data\\chs8\\221_1.bmp"}, false},
    // 2012: high-voltage switch.
    {2012, 1, StartDraw::Flipped, NoKey, 1, 16, 700, 300, 1.0f, false,
     {"data\\chs8\\221_0.bmp", "data\\chs8\\221_1.bmp"}, false},
    {5601, 0, StartDraw::Flipped, NoKey, 7, 17, 500, 380, 1.0f, false,
     {"data\\chs8\\p560_0.bmp", "data\\chs8\\p560_1.bmp", "data\\chs8\\p560_0.bmp", "data\\chs8\\p560_1.bmp",
      "data\\chs8\\p560_0.bmp", "data\\chs8\\p560_1.bmp", "data\\chs8\\p560_0.bmp", "data\\chs8\\p560_1.bmp"}, true},
    {5602, 0, StartDraw::Flipped, NoKey, 7, 18, 500, 380, 1.0f, false,
     {"data\\chs8\\p560_0.bmp", "data\\chs8\\p560_1.bmp", "data\\chs8\\p560_0.bmp", "data\\chs8\\p560_1.bmp",
      "data\\chs8\\p560_0.bmp", "data\\chs8\\p560_1.bmp", "data\\chs8\\p560_0.bmp", "data\\chs8\\p560_1.bmp"}, true},
    {4571, 0, StartDraw::Given, 'X', 0, 0, 0, 0, 1.0f, false, {}, false},
    // 3441: held by Ctrl+A.
    {3441, 0, StartDraw::Given, NoKey, 1, 0, 0, 0, 1.0f, false, {}, false},
    // 3461: held by Ctrl+D.
    {3461, 0, StartDraw::Given, NoKey, 1, 0, 0, 0, 1.0f, false, {}, false},
    {6151, 2, StartDraw::Given, KeyBackslash, 5, 27, 640, 130, 0.6f, true,
     {"data\\chs8\\pak6.bmp", "data\\chs8\\pak7.bmp", "data\\chs8\\pak0.bmp", "data\\chs8\\pak1.bmp",
      "data\\chs8\\pak2.bmp", "data\\chs8\\pak3.bmp"}, false},
    // 3661: button.
    {3661, 0, StartDraw::Given, NoKey, 0, 27, 780, 130, 1.2f, false,
     {"data\\chs8\\knopka1.bmp", "data\\chs8\\knopka2.bmp"}, false},
};

}  // namespace chs8
