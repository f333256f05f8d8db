// The ChS8's breakers and relays on the panels, in registration order,
// section 1 before section 2 in each pair: the battery switches of the walls
// behind the cabs (kind 1, always found off), then the automatic breakers of
// the two "automatic control units and block 850" views, the wall behind
// cab 1 and the high-voltage chambers, each found tripped one start in
// twenty. The generator is reseeded between the two groups.
#pragma once

#include "vehicles/chs8/rows.h"

namespace chs8 {

inline constexpr BreakerRow BreakerRows[] = {
    {80101, 825, 120, StartDraw::Given, 5, 1, 0.36f},
    {80102, 825, 120, StartDraw::Given, 6, 1, 0.36f},
    {31401, 632, 30, StartDraw::ReseededRandom20, 7, 2, 0.5f},
    {31402, 632, 30, StartDraw::Random20, 8, 2, 0.5f},
    {34901, 664, 30, StartDraw::Random20, 7, 2, 0.5f},
    {34902, 664, 30, StartDraw::Random20, 8, 2, 0.5f},
    {35501, 695, 30, StartDraw::Random20, 7, 2, 0.5f},
    {35502, 695, 30, StartDraw::Random20, 8, 2, 0.5f},
    {53501, 949, 177, StartDraw::Random20, 7, 2, 0.5f},
    {53502, 949, 177, StartDraw::Random20, 8, 2, 0.5f},
    {60010, 917, 30, StartDraw::Random20, 7, 2, 0.5f},
    {60020, 917, 30, StartDraw::Random20, 8, 2, 0.5f},
    {60101, 949, 30, StartDraw::Random20, 7, 2, 0.5f},
    {60102, 949, 30, StartDraw::Random20, 8, 2, 0.5f},
    {60201, 981, 30, StartDraw::Random20, 7, 2, 0.5f},
    {60202, 981, 30, StartDraw::Random20, 8, 2, 0.5f},
    {60301, 602, 177, StartDraw::Random20, 7, 2, 0.5f},
    {60302, 602, 177, StartDraw::Random20, 8, 2, 0.5f},
    {60401, 634, 177, StartDraw::Random20, 7, 2, 0.5f},
    {60402, 634, 177, StartDraw::Random20, 8, 2, 0.5f},
    {81301, 760, 177, StartDraw::Random20, 7, 2, 0.5f},
    {81302, 760, 177, StartDraw::Random20, 8, 2, 0.5f},
    {81801, 854, 177, StartDraw::Random20, 7, 2, 0.5f},
    {81802, 854, 177, StartDraw::Random20, 8, 2, 0.5f},
    {81701, 823, 177, StartDraw::Random20, 7, 2, 0.5f},
    {81702, 823, 177, StartDraw::Random20, 8, 2, 0.5f},
    {81401, 791, 177, StartDraw::Random20, 7, 2, 0.5f},
    {81402, 791, 177, StartDraw::Random20, 8, 2, 0.5f},
    {40501, 759, 30, StartDraw::Random20, 7, 2, 0.5f},
    {40502, 759, 30, StartDraw::Random20, 8, 2, 0.5f},
    {40701, 790, 30, StartDraw::Random20, 7, 2, 0.5f},
    {40702, 790, 30, StartDraw::Random20, 8, 2, 0.5f},
    {41101, 854, 30, StartDraw::Random20, 7, 2, 0.5f},
    {41102, 854, 30, StartDraw::Random20, 8, 2, 0.5f},
    {40901, 822, 30, StartDraw::Random20, 7, 2, 0.5f},
    {40902, 822, 30, StartDraw::Random20, 8, 2, 0.5f},
    {35901, 727, 30, StartDraw::Random20, 7, 2, 0.5f},
    {35902, 727, 30, StartDraw::Random20, 8, 2, 0.5f},
    {45501, 885, 30, StartDraw::Random20, 7, 2, 0.5f},
    {45502, 885, 30, StartDraw::Random20, 8, 2, 0.5f},
    {82401, 433, 310, StartDraw::Random20, 5, 2, 0.35f},
    {82301, 456, 310, StartDraw::Random20, 5, 2, 0.35f},
    {15010, 497, 310, StartDraw::Random20, 5, 2, 0.35f},
    {15020, 520, 310, StartDraw::Random20, 5, 2, 0.35f},
    {20801, 882, 705, StartDraw::Random20, 15, 2, 0.39f},
    {20802, 882, 705, StartDraw::Random20, 16, 2, 0.39f},
    {20901, 906, 705, StartDraw::Random20, 15, 2, 0.39f},
    {20902, 906, 705, StartDraw::Random20, 16, 2, 0.39f},
};

}  // namespace chs8
