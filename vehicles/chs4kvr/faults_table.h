// The faults the instructor's random fault and the network mode may give the
// ChS4 KVR, in registration order. Element 3681112 is a candidate twice (open,
// then stuck closed) and so is 484 (a short, then an open contact): a
// uniform draw over the list picks each of them twice as often.
#pragma once

#include "vehicles/chs4kvr/rows.h"

namespace chs4kvr {

constexpr uint8_t ContactOpen = 0;
constexpr uint8_t StuckClosed = 1;
constexpr uint8_t ShortToReturn = 2;
constexpr uint8_t AirLeak = 3;

inline constexpr FaultRow FaultRows[] = {
    {550, ShortToReturn}, {832, ShortToReturn}, {833, ShortToReturn}, {822, ShortToReturn},
    {27101, ContactOpen}, {368910, ContactOpen},
    {1511910, StuckClosed},
    // Protection, interlock and main-switch contacts, the doors.
    {37712, ContactOpen}, {3561, ContactOpen}, {79056, ContactOpen}, {8511, ContactOpen},
    {3800, ContactOpen}, {38012, ContactOpen}, {3802, ContactOpen}, {22000, ContactOpen},
    {3740, ContactOpen}, {3730, ContactOpen}, {3290, ContactOpen}, {3220, ContactOpen},
    {20000, ContactOpen}, {3801, ContactOpen}, {3281, ContactOpen}, {3282, ContactOpen},
    {151113, ContactOpen}, {1571516, ContactOpen}, {3710, ContactOpen}, {37112, ContactOpen},
    {36612, ContactOpen}, {3681112, ContactOpen}, {37556, ContactOpen}, {37578, ContactOpen},
    {3681112, StuckClosed},
    // Fans and compressors, the auxiliary machines' fuses, the air-relay
    // chain, the protected supply, the end relay and the reverser valves.
    {2390, ContactOpen}, {2400, ContactOpen}, {2410, ContactOpen}, {2420, ContactOpen},
    {2430, ContactOpen}, {2440, ContactOpen}, {2450, ContactOpen}, {2460, ContactOpen},
    {2470, ContactOpen}, {2480, ContactOpen}, {2030, ContactOpen}, {2040, ContactOpen},
    {2050, ContactOpen}, {2060, ContactOpen}, {2080, ContactOpen}, {2090, ContactOpen},
    {2100, ContactOpen}, {2110, ContactOpen}, {2120, ContactOpen}, {2130, ContactOpen},
    {2140, ContactOpen}, {2150, ContactOpen}, {2160, ContactOpen}, {2170, ContactOpen},
    {2180, ContactOpen}, {2190, ContactOpen}, {569, ContactOpen}, {570, ContactOpen},
    {571, ContactOpen}, {572, ContactOpen}, {573, ContactOpen}, {576, ContactOpen},
    {575, ContactOpen}, {8130, ContactOpen}, {3750, ContactOpen}, {340112, ContactOpen},
    {340123, ContactOpen},
    // Shorts in the compressor and fan control and the reverser supply.
    {551, ShortToReturn}, {552, ShortToReturn}, {554, ShortToReturn}, {556, ShortToReturn},
    {557, ShortToReturn}, {562, ShortToReturn}, {564, ShortToReturn},
    // The fan and compressor contactors.
    {2210, ContactOpen}, {2220, ContactOpen}, {2230, ContactOpen}, {2240, ContactOpen},
    {2250, ContactOpen}, {2260, ContactOpen},
    {387, ShortToReturn}, {547, ShortToReturn}, {484, ShortToReturn},
    {2510, ContactOpen}, {2520, ContactOpen}, {40634, ContactOpen}, {2211, ContactOpen},
    {2221, ContactOpen}, {2231, ContactOpen}, {2241, ContactOpen}, {2251, ContactOpen},
    {2261, ContactOpen}, {2511, ContactOpen}, {2521, ContactOpen}, {2621, ContactOpen},
    {8101, ContactOpen},
    // Air leaks from the bogies' brake cylinders.
    {9111, AirLeak}, {9116, AirLeak},
    // A short on the heating node: the heating protection trips.
    {700, ShortToReturn},
    {484, ContactOpen},
    {20, ShortToReturn}, {22, ShortToReturn},
};

}  // namespace chs4kvr
