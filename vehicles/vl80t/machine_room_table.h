// The VL80t's machine room: the plan (view 1) and the views it opens, each
// section-1 view on the left half of the plan and its section-2 twin
// mirrored on the right; the auxiliary machines drawn running while their
// motors carry current; the battery charger's breaker of panel 215.
#pragma once

#include "vehicles/vl80t/rows.h"

namespace vl80t {

inline constexpr CabViewRow CabViewRows[] = {
    {0, 0, 0, 0, 0, "data\\vl80t\\machinnoe.bmp", ""},
    {1, 106, 204, 181, 264, "data\\vl80t\\azv215.bmp", "automatic control units panel 215"},
    {1, 1771, 204, 1846, 264, "data\\vl80t\\azv215.bmp", "automatic control units panel 215"},
    {1, 208, 179, 292, 298, "data\\vl80t\\tambur.bmp", ""},
    {1, 1661, 179, 1744, 298, "data\\vl80t\\tambur.bmp", ""},
    {1, 292, 209, 406, 298, "data\\vl80t\\revers1.bmp", ""},
    {1, 1547, 209, 1661, 298, "data\\vl80t\\revers1.bmp", ""},
    {1, 408, 179, 493, 298, "data\\vl80t\\korridor1.bmp", ""},
    {1, 1460, 179, 1545, 298, "data\\vl80t\\korridor1.bmp", ""},
    {1, 494, 179, 652, 298, "data\\vl80t\\vvk.bmp", ""},
    {1, 1301, 179, 1459, 298, "data\\vl80t\\vvk.bmp", ""},
    {1, 653, 179, 758, 298, "data\\vl80t\\korridor2.bmp", ""},
    {1, 1195, 179, 1300, 298, "data\\vl80t\\korridor2.bmp", ""},
    {1, 759, 179, 900, 298, "data\\vl80t\\revers2.bmp", ""},
    {1, 1052, 179, 1193, 298, "data\\vl80t\\revers2.bmp", ""},
    {1, 901, 179, 950, 298, "data\\vl80t\\pneumo.bmp", ""},
    {1, 1006, 179, 1051, 298, "data\\vl80t\\pneumo.bmp", ""},
};

// Fans (1431x1 to 1434x2), compressors (14120x) and phase splitters
// (23180x); each phase splitter also large on its section's vestibule.
inline constexpr AuxMachineRow AuxMachineRows[] = {
    {143101, 333, 241, 1, "data\\vl80t\\vent", 1.0f, 128},
    {143102, 1560, 241, 1, "", 1.0f, 128},
    {143301, 348, 150, 1, "", 1.0f, 128},
    {143302, 1549, 150, 1, "", 1.0f, 128},
    {143401, 609, 150, 1, "", 1.0f, 128},
    {143402, 1287, 150, 1, "", 1.0f, 128},
    {143201, 653, 241, 1, "", 1.0f, 128},
    {143202, 1240, 241, 1, "", 1.0f, 128},
    {141201, 760, 221, 1, "data\\vl80t\\compr", 0.85f, 255},
    {141202, 1136, 221, 1, "", 0.85f, 255},
    {231801, 261, 200, 1, "data\\vl80t\\vent", 0.5f, 160},
    {231802, 1661, 200, 1, "", 0.5f, 160},
    {231801, 1558, 502, 4, "data\\vl80t\\fr", 1.0f, 255},
    {231802, 1558, 502, 5, "", 1.0f, 255},
};

inline constexpr DeviceRow DeviceRows[] = {
    {230112, 2, 0, 0, 1, 1299, 189, 0.75f, "data\\loc\\ak11b_1.bmp", "data\\loc\\ak11b_0.bmp"},
};

}  // namespace vl80t
