// The faults the instructor's random fault and the network mode may give the
// ChS8, in registration order, which is the order of the draw over the list.
// 5601910 is a candidate twice, so a uniform draw picks it twice as often.
#pragma once

#include "vehicles/chs8/rows.h"

namespace chs8 {

// These are the kinds a candidate can carry, handed unchanged to AddFaultCandidate as the row's
// Kind. ContactOpen rows include 22501 and 22502, whose supply raises the main reservoir in the 10
// Hz logic, and 313112, 313212, 1313112 and 1313212, the reverser contacts that logic sets from
// each bogie's direction.
constexpr uint8_t ContactOpen = 0;
// Only 364112 and 364212 carry this kind.
constexpr uint8_t StuckClosed = 1;
// ShortToReturn rows include 2181 and 2182, whose supply lets the protection block's test buttons
// trip breakers and elements at random.
constexpr uint8_t ShortToReturn = 2;
// Only 9061 and 9062 carry this kind. These are the reservoirs that DriveMainBreaker vents when a
// closed main breaker opens, and that it flows into the breaker's cylinder while the closing coil
// is fed.
constexpr uint8_t AirLeak = 3;

// chs8_RegisterFaultCandidates registers these rows one for one, in this order. Inserting or
// moving a row therefore shifts which fault each draw position lands on. Each row is its own
// candidate, so an id listed twice or under two kinds gets separate entries.
inline constexpr FaultRow FaultRows[] = {
    {22201, ContactOpen}, {22301, ContactOpen}, {22401, ContactOpen}, {22501, ContactOpen},
    {22202, ContactOpen}, {22302, ContactOpen}, {22402, ContactOpen}, {22502, ContactOpen},
    {43701, ContactOpen}, {43801, ContactOpen}, {43901, ContactOpen}, {42001, ContactOpen},
    {43702, ContactOpen}, {43802, ContactOpen}, {43902, ContactOpen}, {42002, ContactOpen},
    {20301, ContactOpen}, {20302, ContactOpen}, {20401, ContactOpen}, {20402, ContactOpen},
    {406178, ContactOpen}, {406278, ContactOpen},
    {1851, ShortToReturn}, {1852, ShortToReturn}, {221111, ShortToReturn}, {221211, ShortToReturn},
    {2181, ShortToReturn}, {2182, ShortToReturn}, {550, ShortToReturn}, {510, ShortToReturn},
    {562, ShortToReturn}, {563, ShortToReturn}, {569, ShortToReturn}, {570, ShortToReturn},
    {573, ShortToReturn}, {574, ShortToReturn}, {575, ShortToReturn}, {576, ShortToReturn},
    {456112, ContactOpen}, {456156, ContactOpen}, {808112, ContactOpen}, {808212, ContactOpen},
    {81101, ContactOpen}, {81102, ContactOpen}, {2111, ContactOpen}, {2112, ContactOpen}, {3811, ContactOpen},
    {38021, ContactOpen}, {3741, ContactOpen}, {3742, ContactOpen}, {38101, ContactOpen},
    {38102, ContactOpen}, {37301, ContactOpen}, {3732, ContactOpen}, {3812, ContactOpen},
    {38022, ContactOpen}, {3721, ContactOpen}, {3722, ContactOpen}, {320112, ContactOpen},
    {320212, ContactOpen}, {5601910, ContactOpen}, {368115, ContactOpen}, {368117, ContactOpen},
    {368119, ContactOpen}, {368129, ContactOpen}, {375156, ContactOpen}, {375178, ContactOpen},
    {375256, ContactOpen}, {375278, ContactOpen}, {2521112, ContactOpen}, {2522112, ContactOpen},
    {2521212, ContactOpen}, {2522212, ContactOpen}, {790156, ContactOpen}, {790256, ContactOpen},
    {4521, ContactOpen}, {4522, ContactOpen}, {15161, ContactOpen}, {15162, ContactOpen},
    {371112, ContactOpen}, {371212, ContactOpen}, {366234, ContactOpen}, {366134, ContactOpen},
    {366112, ContactOpen}, {366212, ContactOpen}, {37501, ContactOpen}, {37502, ContactOpen},
    {822, ShortToReturn}, {864, ShortToReturn},
    {5601910, ContactOpen}, {396134, ContactOpen}, {31137, ContactOpen}, {39801, ContactOpen},
    {397134, ContactOpen}, {31237, ContactOpen}, {39802, ContactOpen}, {1511112, ContactOpen},
    {1511212, ContactOpen}, {1511115, ContactOpen}, {1511215, ContactOpen}, {27101, ContactOpen},
    {27102, ContactOpen}, {3403112, ContactOpen}, {3403123, ContactOpen}, {313112, ContactOpen},
    {313212, ContactOpen}, {1313112, ContactOpen}, {1313212, ContactOpen}, {326112, ContactOpen},
    {326212, ContactOpen}, {328112, ContactOpen}, {328212, ContactOpen}, {329134, ContactOpen},
    {329156, ContactOpen}, {329234, ContactOpen}, {329256, ContactOpen},
    {364112, StuckClosed}, {364212, StuckClosed},
    {3001, ShortToReturn}, {3002, ShortToReturn}, {301, ShortToReturn}, {302, ShortToReturn},
    {34901, ContactOpen}, {34902, ContactOpen}, {368111, ContactOpen}, {368112, ContactOpen},
    {368134, ContactOpen},
    {4001, ShortToReturn}, {405, ShortToReturn}, {4311, ShortToReturn}, {4321, ShortToReturn},
    {4312, ShortToReturn}, {4322, ShortToReturn},
    {81901, ContactOpen},
    {819112, ShortToReturn},
    {9061, AirLeak}, {9062, AirLeak},
};

}  // namespace chs8
