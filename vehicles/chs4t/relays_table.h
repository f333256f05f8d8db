// The ChS4t's relays and automatic breakers: each marks its element as a
// relay coil; a breaker conducts while it is on. They start on, off one load
// in twenty, unless the row says otherwise.
#pragma once

#include "vehicles/chs4t/rows.h"

namespace chs4t {

// Each row is one AddRelay call: id, x and y in the view, start state, how the start is drawn,
// view, picture kind and scale. With Start 1 and Random20 a relay starts on and is off one load in
// twenty. 8260 always starts on; 5650, 8000 and 8010 always start off. The view numbers are those
// of the cab-view rows: 3 and 5 are the walls behind the cabins, 4 the stabilizer and 17 case 201.
// The ready state leaves 5650 as it is. The once-a-second step closes 211 and 212 only while 2980
// and 2990 are both on.
inline constexpr RelayRow RelayRows[] = {
    {15010, 295, 18, 1, StartDraw::Random20, 3, 1, 0.55f},
    {15020, 330, 18, 1, StartDraw::Random20, 3, 1, 0.55f},
    {8260, 141, 141, 1, StartDraw::Given, 3, 3, 0.38f},
    {8230, 218, 127, 1, StartDraw::Random20, 3, 2, 0.62f},
    {8240, 257, 127, 1, StartDraw::Random20, 3, 2, 0.62f},
    {5650, 1595, 441, 0, StartDraw::Given, 3, 2, 0.69f},
    {3000, 930, 817, 1, StartDraw::Random20, 3, 2, 0.55f},
    {4070, 967, 817, 1, StartDraw::Random20, 3, 2, 0.55f},
    {4090, 1002, 817, 1, StartDraw::Random20, 3, 2, 0.55f},
    {4110, 1039, 817, 1, StartDraw::Random20, 3, 2, 0.55f},
    {8220, 1076, 817, 1, StartDraw::Random20, 3, 2, 0.55f},
    {3550, 1113, 817, 1, StartDraw::Random20, 3, 2, 0.55f},
    {3490, 1151, 817, 1, StartDraw::Random20, 3, 2, 0.55f},
    {4620, 1188, 817, 1, StartDraw::Random20, 3, 2, 0.55f},
    {8130, 1227, 817, 1, StartDraw::Random20, 3, 2, 0.55f},
    {8000, 1265, 817, 0, StartDraw::Given, 3, 2, 0.55f},
    {2760, 1574, 817, 1, StartDraw::Random20, 3, 2, 0.55f},
    {2730, 1613, 817, 1, StartDraw::Random20, 3, 2, 0.55f},
    {2960, 1652, 817, 1, StartDraw::Random20, 3, 2, 0.55f},
    {3010, 1692, 817, 1, StartDraw::Random20, 3, 2, 0.55f},
    {2110, 1731, 817, 1, StartDraw::Random20, 3, 2, 0.55f},
    {2690, 1768, 817, 1, StartDraw::Random20, 3, 2, 0.55f},
    {3150, 932, 1032, 1, StartDraw::Random20, 3, 2, 0.55f},
    {3590, 967, 1032, 1, StartDraw::Random20, 3, 2, 0.55f},
    {4050, 1002, 1032, 1, StartDraw::Random20, 3, 2, 0.55f},
    {4550, 1037, 1032, 1, StartDraw::Random20, 3, 2, 0.55f},
    {5350, 1074, 1032, 1, StartDraw::Random20, 3, 2, 0.55f},
    {6000, 1111, 1032, 1, StartDraw::Random20, 3, 2, 0.55f},
    {6030, 1148, 1032, 1, StartDraw::Random20, 3, 2, 0.55f},
    {6040, 1187, 1032, 1, StartDraw::Random20, 3, 2, 0.55f},
    {8170, 1224, 1032, 1, StartDraw::Random20, 3, 2, 0.55f},
    {8300, 1261, 1032, 1, StartDraw::Random20, 3, 2, 0.55f},
    {3020, 1665, 1128, 1, StartDraw::Random20, 3, 3, 0.82f},
    {8010, 876, 942, 0, StartDraw::Given, 4, 3, 0.52f},
    {8110, 187, 42, 1, StartDraw::Random20, 5, 3, 0.85f},
    {3040, 344, 42, 1, StartDraw::Random20, 5, 3, 0.85f},
    {3030, 110, 432, 1, StartDraw::Random20, 5, 3, 0.62f},
    {8140, 152, 432, 1, StartDraw::Random20, 5, 2, 0.62f},
    {8160, 192, 432, 1, StartDraw::Random20, 5, 2, 0.62f},
    {8180, 232, 432, 1, StartDraw::Random20, 5, 2, 0.62f},
    {2740, 274, 432, 1, StartDraw::Random20, 5, 2, 0.62f},
    {2770, 316, 432, 1, StartDraw::Random20, 5, 2, 0.62f},
    {2970, 355, 432, 1, StartDraw::Random20, 5, 2, 0.62f},
    {2100, 397, 432, 1, StartDraw::Random20, 5, 2, 0.62f},
    {2520, 439, 432, 1, StartDraw::Random20, 5, 2, 0.62f},
    {2980, 286, 632, 1, StartDraw::Random20, 17, 2, 0.91f},
    {2990, 363, 632, 1, StartDraw::Random20, 17, 2, 0.91f},
};

}  // namespace chs4t
