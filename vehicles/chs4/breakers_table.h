// The ChS4's automatic breakers on the panels, in registration order: the two
// of the wall behind cab 1 first, the others by ascending id. A breaker
// marked Random20 starts on and is found off one start in twenty.
#pragma once

#include "vehicles/chs4/rows.h"

namespace chs4 {

// Fifty rows; after the first two, the ids rise strictly from 2660 to 8300, so a new breaker goes
// in at the place of its id to keep the registration order. The cab drawing reads breaker 8010's
// supply as a factor of the battery voltmeter's reading, so while 8010 is off that needle eases
// towards zero.
inline constexpr BreakerRow BreakerRows[] = {
    {15010, 930, 292, StartDraw::Random20, 4, 2, 0.75f},
    {15020, 978, 292, StartDraw::Random20, 4, 2, 0.75f},
    {2660, 152, 115, StartDraw::Random20, 5, 1, 0.5f},
    {2670, 89, 115, StartDraw::Random20, 5, 1, 0.5f},
    {2680, 20, 115, StartDraw::Random20, 5, 1, 0.5f},
    {2720, 336, 496, StartDraw::Given, 12, 2, 0.5f},
    {2730, 368, 496, StartDraw::Given, 12, 2, 0.5f},
    {2740, 370, 582, StartDraw::Given, 3, 2, 0.68f},
    {2750, 413, 582, StartDraw::Given, 3, 2, 0.68f},
    {2760, 457, 582, StartDraw::Given, 3, 2, 0.68f},
    {2770, 501, 582, StartDraw::Given, 3, 2, 0.68f},
    {2780, 545, 582, StartDraw::Given, 3, 2, 0.68f},
    {2790, 592, 582, StartDraw::Given, 3, 2, 0.68f},
    {2800, 656, 582, StartDraw::Given, 3, 1, 0.6f},
    {2960, 457, 496, StartDraw::Given, 12, 2, 0.5f},
    {2980, 37, 635, StartDraw::Given, 12, 2, 0.5f},
    {3000, 105, 635, StartDraw::Given, 12, 2, 0.5f},
    {3020, 137, 635, StartDraw::Given, 12, 2, 0.5f},
    {3030, 172, 635, StartDraw::Given, 12, 2, 0.5f},
    {3040, 293, 635, StartDraw::Given, 12, 1, 0.4f},
    {3360, 778, 582, StartDraw::Random20, 3, 2, 0.68f},
    {3370, 460, 635, StartDraw::Random20, 12, 2, 0.5f},
    {3480, 825, 582, StartDraw::Random20, 3, 2, 0.68f},
    {3550, 428, 496, StartDraw::Random20, 12, 2, 0.5f},
    {3590, 920, 582, StartDraw::Random20, 3, 2, 0.68f},
    {3950, 696, 582, StartDraw::Random20, 3, 2, 0.68f},
    {4050, 834, 411, StartDraw::Random20, 3, 2, 0.68f},
    {4070, 879, 411, StartDraw::Random20, 3, 2, 0.68f},
    {4080, 920, 411, StartDraw::Random20, 3, 2, 0.68f},
    {4090, 328, 635, StartDraw::Given, 12, 2, 0.5f},
    {4100, 365, 635, StartDraw::Given, 12, 2, 0.5f},
    {4110, 400, 635, StartDraw::Random20, 12, 2, 0.5f},
    {4550, 303, 496, StartDraw::Random20, 12, 2, 0.5f},
    {5350, 130, 496, StartDraw::Random20, 12, 2, 0.5f},
    {6000, 544, 411, StartDraw::Random20, 3, 2, 0.68f},
    {6010, 590, 411, StartDraw::Random20, 3, 2, 0.68f},
    {6020, 655, 411, StartDraw::Given, 3, 2, 0.68f},
    {6030, 706, 411, StartDraw::Random20, 3, 2, 0.68f},
    {6040, 747, 411, StartDraw::Given, 3, 2, 0.68f},
    {6050, 790, 411, StartDraw::Random20, 3, 2, 0.68f},
    {6270, 165, 496, StartDraw::Given, 12, 2, 0.5f},
    {6280, 200, 496, StartDraw::Given, 12, 2, 0.5f},
    {6290, 265, 496, StartDraw::Given, 12, 2, 0.5f},
    {8000, 330, 411, StartDraw::Given, 3, 2, 0.68f},
    {8010, 235, 265, StartDraw::Given, 12, 1, 0.63f},  // the battery breaker
    {8110, 218, 115, StartDraw::Random20, 5, 1, 0.5f},
    {8130, 383, 411, StartDraw::Random20, 3, 2, 0.68f},
    {8230, 83, 496, StartDraw::Random20, 12, 2, 0.5f},
    {8240, 872, 582, StartDraw::Random20, 3, 1, 0.68f},
    {8300, 495, 411, StartDraw::Random20, 3, 2, 0.68f},
};

}  // namespace chs4
