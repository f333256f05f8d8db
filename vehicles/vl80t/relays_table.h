// The VL80t's relays and breakers in registration order, each section-1
// relay followed by its section-2 twin at the same place of the twin view:
// the panel 215 (views 2 and 3), then the two relays of the vestibules
// (views 4 and 5). All are found off; the ready state switches them on.
// Relays 3141, 3142, 3152, 31101 and 31102 name no element of the circuit.
#pragma once

#include "vehicles/vl80t/rows.h"

namespace vl80t {

inline constexpr RelayRow RelayRows[] = {
    {2111, 71, 174, 2, 0.84f},   {2112, 71, 174, 3, 0.84f},   {2121, 126, 174, 2, 0.84f},
    {2122, 126, 174, 3, 0.84f},  {2131, 179, 174, 2, 0.84f},  {2132, 179, 174, 3, 0.84f},
    {3141, 232, 174, 2, 0.84f},  {3142, 232, 174, 3, 0.84f},  {3151, 285, 174, 2, 0.84f},
    {3152, 285, 174, 3, 0.84f},  {3161, 338, 174, 2, 0.84f},  {3162, 338, 174, 3, 0.84f},
    {3171, 392, 174, 2, 0.84f},  {3172, 392, 174, 3, 0.84f},  {3181, 445, 174, 2, 0.84f},
    {3182, 445, 174, 3, 0.84f},  {3191, 497, 174, 2, 0.84f},  {3192, 497, 174, 3, 0.84f},
    {31101, 550, 174, 2, 0.84f}, {31102, 550, 174, 3, 0.84f}, {31111, 603, 174, 2, 0.84f},
    {31112, 603, 174, 3, 0.84f}, {31121, 656, 174, 2, 0.84f}, {31122, 656, 174, 3, 0.84f},
    {31211, 473, 1178, 4, 0.75f}, {31212, 473, 1178, 5, 0.75f}, {31221, 520, 1178, 4, 0.75f},
    {31222, 520, 1178, 5, 0.75f},
};

}  // namespace vl80t
