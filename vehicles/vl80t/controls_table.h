// The VL80t's cab controls in registration order. The driver's desk is
// worked by keys (Shift with the key steps up); the reverser and the
// controller are moved by the unit's input alone. The panel switches sit on
// the plan, the corridors and the reverser chambers; a switch of section 1
// and its section-2 copy share a place on twin views. The generator is
// reseeded before the panel switches.
#pragma once

#include "vehicles/vl80t/rows.h"

namespace vl80t {

inline constexpr CabControlRow KeyboardControlRows[] = {
    {1505, 0, StartDraw::Given, 'N', 1, 0, 0, 0, 1.0f, true, {}, -1},  // safety-device power
    {2235, 0, StartDraw::Given, 'U', 1, 0, 0, 0, 1.0f, true, {}, -1},
    {2237, 0, StartDraw::Given, 'I', 1, 0, 0, 0, 1.0f, true, {}, -1},
    {2239, 0, StartDraw::Given, 'O', 1, 0, 0, 0, 1.0f, true, {}, -1},
    {2231, 0, StartDraw::Given, 'P', 1, 0, 0, 0, 1.0f, true, {}, -1},
    {2233, 0, StartDraw::Given, 'K', 0, 0, 0, 0, 1.0f, true, {}, -1},  // push button
    {22311, 0, StartDraw::Given, 'J', 1, 0, 0, 0, 1.0f, true, {}, -1},
    {22315, 0, StartDraw::Given, 'H', 2, 0, 0, 0, 1.0f, true, {}, -1},
    {2241, 0, StartDraw::Given, 'T', 1, 0, 0, 0, 1.0f, true, {}, -1},
    {2243, 0, StartDraw::Given, 'C', 1, 0, 0, 0, 1.0f, true, {}, -1},
    {2245, 0, StartDraw::Given, 'F', 1, 0, 0, 0, 1.0f, true, {}, -1},
    {2247, 0, StartDraw::Given, 'R', 1, 0, 0, 0, 1.0f, true, {}, -1},
    {2249, 0, StartDraw::Given, '6', 1, 0, 0, 0, 1.0f, true, {}, -1},
    {22411, 0, StartDraw::Given, 'Y', 1, 0, 0, 0, 1.0f, true, {}, -1},
    {22413, 0, StartDraw::Given, '5', 1, 0, 0, 0, 1.0f, true, {}, -1},
    {2259, 0, StartDraw::Given, KeyBackslash, 2, 0, 0, 0, 1.0f, true, {}, -1},
    {2281, 0, StartDraw::Given, KeySpace, 0, 0, 0, 0, 1.0f, true, {}, -1},  // push button
    {2283, 0, StartDraw::Given, 'B', 0, 0, 0, 0, 1.0f, true, {}, -1},       // push button
    {2285, 0, StartDraw::Given, 'X', 0, 0, 0, 0, 1.0f, true, {}, -1},       // push button
    {1212, 0, StartDraw::Given, NoKey, 0, 0, 0, 0, 1.0f, false, {}, -1},    // reverser, -1..4
    {1213, 0, StartDraw::Given, NoKey, 0, 0, 0, 0, 1.0f, false, {}, -1},
    {1214, 0, StartDraw::Given, NoKey, 0, 0, 0, 0, 1.0f, false, {}, -1},    // controller, -1..6
};

// The switch of the electro-pneumatic brake, only on the locomotives that
// have it, registered between 3162 and 1111.
inline constexpr CabControlRow EptSwitchRow = {8192, 0, StartDraw::Given, 'V', 2, 0, 0, 0, 1.0f, false, {}, -1};
constexpr int32_t EptSwitchFollows = 3162;

inline constexpr CabControlRow PanelControlRows[] = {
    // Blinds of the cab windows, on the plan.
    {1101, 1, StartDraw::Random20, NoKey, 1, 1, 316, 178, 1.0f, false,
     {"data\\vl80t\\blok_shtor0.bmp", "data\\vl80t\\blok_shtor1.bmp"}, -1},
    {1102, 1, StartDraw::Random20, NoKey, 1, 1, 1572, 178, 1.0f, false,
     {"data\\vl80t\\blok_shtor0.bmp", "data\\vl80t\\blok_shtor1.bmp"}, -1},
    // Toggles of corridor 1 (section 1 on view 8, section 2 on view 9).
    {22711, 0, StartDraw::Given, NoKey, 1, 8, 1609, 1696, 1.0f, false,
     {"data\\vl80t\\tumb0.bmp", "data\\vl80t\\tumb1.bmp"}, -1},
    {22721, 0, StartDraw::Given, NoKey, 1, 9, 1609, 1696, 1.0f, false,
     {"data\\vl80t\\tumb0.bmp", "data\\vl80t\\tumb1.bmp"}, -1},
    {22713, 0, StartDraw::Given, NoKey, 1, 8, 1502, 1696, 1.0f, false,
     {"data\\vl80t\\tumb0.bmp", "data\\vl80t\\tumb1.bmp"}, -1},
    {22723, 0, StartDraw::Given, NoKey, 1, 9, 1502, 1696, 1.0f, false,
     {"data\\vl80t\\tumb0.bmp", "data\\vl80t\\tumb1.bmp"}, -1},
    {22715, 1, StartDraw::Random20, NoKey, 1, 8, 1389, 1696, 1.0f, false,
     {"data\\vl80t\\tumb0.bmp", "data\\vl80t\\tumb1.bmp"}, -1},
    {22725, 1, StartDraw::Random20, NoKey, 1, 9, 1389, 1696, 1.0f, false,
     {"data\\vl80t\\tumb0.bmp", "data\\vl80t\\tumb1.bmp"}, -1},
    {22717, 1, StartDraw::Random20, NoKey, 1, 8, 1292, 1696, 1.0f, false,
     {"data\\vl80t\\tumb0.bmp", "data\\vl80t\\tumb1.bmp"}, -1},
    {22727, 1, StartDraw::Random20, NoKey, 1, 9, 1292, 1696, 1.0f, false,
     {"data\\vl80t\\tumb0.bmp", "data\\vl80t\\tumb1.bmp"}, -1},
    {22719, 1, StartDraw::Random20, NoKey, 1, 8, 1188, 1696, 1.0f, false,
     {"data\\vl80t\\tumb0.bmp", "data\\vl80t\\tumb1.bmp"}, -1},
    {22729, 1, StartDraw::Random20, NoKey, 1, 9, 1188, 1696, 1.0f, false,
     {"data\\vl80t\\tumb0.bmp", "data\\vl80t\\tumb1.bmp"}, -1},
    // Toggles of corridor 2 (views 12 and 13).
    {22611, 1, StartDraw::Random20, NoKey, 1, 12, 1141, 533, 0.85f, false,
     {"data\\vl80t\\tumb0a.bmp", "data\\vl80t\\tumb1a.bmp"}, -1},
    {22621, 1, StartDraw::Random20, NoKey, 1, 13, 1141, 533, 0.85f, false,
     {"data\\vl80t\\tumb0a.bmp", "data\\vl80t\\tumb1a.bmp"}, -1},
    {22613, 1, StartDraw::Random20, NoKey, 1, 12, 1141, 627, 0.85f, false,
     {"data\\vl80t\\tumb0a.bmp", "data\\vl80t\\tumb1a.bmp"}, -1},
    {22623, 1, StartDraw::Random20, NoKey, 1, 13, 1141, 627, 0.85f, false,
     {"data\\vl80t\\tumb0a.bmp", "data\\vl80t\\tumb1a.bmp"}, -1},
    {22615, 1, StartDraw::Random20, NoKey, 1, 12, 1141, 717, 0.85f, false,
     {"data\\vl80t\\tumb0a.bmp", "data\\vl80t\\tumb1a.bmp"}, -1},
    {22625, 1, StartDraw::Random20, NoKey, 1, 13, 1141, 717, 0.85f, false,
     {"data\\vl80t\\tumb0a.bmp", "data\\vl80t\\tumb1a.bmp"}, -1},
    // Battery knife switches and the three-pole switches of corridor 1.
    {2161, 1, StartDraw::Given, NoKey, 1, 8, 1132, 833, 1.0f, false,
     {"data\\vl80t\\rub_ab_0.bmp", "data\\vl80t\\rub_ab_1.bmp"}, -1},
    {2162, 1, StartDraw::Given, NoKey, 1, 9, 1132, 833, 1.0f, false,
     {"data\\vl80t\\rub_ab_0.bmp", "data\\vl80t\\rub_ab_1.bmp"}, -1},
    {3161, 0, StartDraw::Given, NoKey, 1, 8, 1538, 855, 1.0f, false,
     {"data\\vl80t\\rub_3p_1.bmp", "data\\vl80t\\rub_3p_2.bmp"}, -1},
    {3162, 0, StartDraw::Given, NoKey, 1, 9, 1538, 855, 1.0f, false,
     {"data\\vl80t\\rub_3p_1.bmp", "data\\vl80t\\rub_3p_2.bmp"}, -1},
    // Knife switches of corridor 2, once on the locomotive.
    {1111, 1, StartDraw::Given, NoKey, 1, 12, 298, 410, 1.0f, false,
     {"data\\vl80t\\rubilnik2.bmp", "data\\vl80t\\rubilnik1.bmp"}, 0xFF0000},
    {1261, 0, StartDraw::Given, NoKey, 1, 12, 527, 502, 1.0f, false,
     {"data\\vl80t\\rubilnik2.bmp", "data\\vl80t\\rubilnik1.bmp"}, 0xFF0000},
};

}  // namespace vl80t
