// The ChS4 KVR's automatic breakers on the panels, in registration order.
// Every one shows kind 1: its element is closed while it is on. The spares
// (Off) name no element apart from 6000, 6030 and 8010, so they switch
// nothing.
#pragma once

#include "vehicles/chs4kvr/rows.h"

namespace chs4kvr {

// id, x, y, start, view, scale.
inline constexpr BreakerRow BreakerRows[] = {
    {15010, 930, 292, BreakerStart::Random20, 4, 0.46f},
    {15020, 978, 292, BreakerStart::Random20, 4, 0.46f},
    {2660, 152, 115, BreakerStart::Random20, 5, 0.5f},
    {2670, 89, 115, BreakerStart::Random20, 5, 0.5f},
    {2680, 20, 115, BreakerStart::Random20, 5, 0.5f},
    {2720, 336, 496, BreakerStart::Off, 12, 0.5f},
    {2730, 368, 496, BreakerStart::Off, 12, 0.5f},
    {2740, 370, 582, BreakerStart::Off, 3, 0.5f},
    {2750, 413, 582, BreakerStart::Off, 3, 0.5f},
    {2760, 457, 582, BreakerStart::Off, 3, 0.5f},
    {2770, 501, 582, BreakerStart::Off, 3, 0.5f},
    {2780, 545, 582, BreakerStart::Off, 3, 0.5f},
    {2790, 592, 582, BreakerStart::Off, 3, 0.5f},
    {2800, 656, 582, BreakerStart::Off, 3, 0.5f},
    {2960, 457, 496, BreakerStart::Off, 12, 0.5f},
    {2980, 37, 635, BreakerStart::Off, 12, 0.5f},
    {3000, 105, 635, BreakerStart::Off, 12, 0.5f},
    {3020, 137, 635, BreakerStart::Off, 12, 0.5f},
    {3030, 172, 635, BreakerStart::Off, 12, 0.5f},
    {3040, 293, 635, BreakerStart::Off, 12, 0.5f},
    {3360, 778, 582, BreakerStart::Random20, 3, 0.5f},
    {3370, 460, 635, BreakerStart::Random20, 12, 0.5f},
    {3480, 825, 582, BreakerStart::Random20, 3, 0.5f},
    {3550, 428, 496, BreakerStart::Random20, 12, 0.5f},
    {3590, 920, 582, BreakerStart::Random20, 3, 0.5f},
    {3950, 696, 582, BreakerStart::Random20, 3, 0.5f},
    {4050, 834, 411, BreakerStart::Random20, 3, 0.5f},
    {4070, 879, 411, BreakerStart::Random20, 3, 0.5f},
    {4080, 920, 411, BreakerStart::Random20, 3, 0.5f},
    {4090, 328, 635, BreakerStart::Off, 12, 0.5f},
    {4100, 365, 635, BreakerStart::Off, 12, 0.5f},
    {4110, 400, 635, BreakerStart::Random20, 12, 0.5f},
    {4550, 303, 496, BreakerStart::Random20, 12, 0.5f},
    {5350, 130, 496, BreakerStart::Random20, 12, 0.5f},
    {6000, 544, 411, BreakerStart::Off, 3, 0.5f},
    {6010, 590, 411, BreakerStart::Random20, 3, 0.5f},
    {6020, 655, 411, BreakerStart::Off, 3, 0.5f},
    {6030, 706, 411, BreakerStart::Off, 3, 0.5f},
    {6040, 747, 411, BreakerStart::Off, 3, 0.5f},
    {6050, 790, 411, BreakerStart::Random20, 3, 0.5f},
    {6270, 165, 496, BreakerStart::Off, 12, 0.5f},
    {6280, 200, 496, BreakerStart::Off, 12, 0.5f},
    {6290, 265, 496, BreakerStart::Off, 12, 0.5f},
    {8000, 330, 411, BreakerStart::Off, 3, 0.5f},
    {8010, 60, 300, BreakerStart::Off, 11, 0.43f},
    {8110, 218, 115, BreakerStart::Random20, 5, 0.5f},
    {8130, 383, 411, BreakerStart::Random20, 3, 0.5f},
    {8230, 83, 496, BreakerStart::Random20, 12, 0.5f},
    {8240, 872, 582, BreakerStart::Random20, 3, 0.5f},
    {8300, 495, 411, BreakerStart::Random20, 3, 0.5f},
};

}  // namespace chs4kvr
