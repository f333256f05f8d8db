// The instructor's keyboard entry and the effects of the troubles that no
// other unit carries out.
//
// Holding Ctrl, the instructor types a trouble number on the numeric keypad;
// releasing Ctrl switches that trouble (off to on, anything else to off) and
// clears the other members of its exclusive group. Holding Home, End, Page Up
// or Page Down, a circuit element or reservoir id typed on the keypad becomes
// a locomotive fault on release. Delete repairs the locomotive's faults,
// Ctrl+Delete puts it in running order.
//
// While a trouble number is being typed the entry lamp on the screen is lit
// (the keyboard's own lamps are left alone).
//
// The effects: catenary voltage steps, the car at level crossings, the rear
// end cock, fog and rain, brake-pipe leaks and released brakes, the radio
// message, pantographs burning through at the wire, and the fog's distance
// and colour following their targets. Whenever a trouble the signals depend
// on changes, or an obstacle appears on the line, the signals are updated in
// the same tick.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// Texts of the digits typed so far.
inline std::string TroubleNumberInput;
inline std::string LocTroubleNumberInput;
// The fault kind of the locomotive fault entry: 0 none, 1 Page Up, 2 End,
// 3 Page Down, 10 Home (an open contact).
inline uint8_t LocTroubleKindInput = 0;
// Ticks until each keypad digit is taken again; shared by both entries.
inline std::array<uint8_t, 10> DigitDebounce{};
// 1 while the trouble number typed so far reads as a number above 0.
inline uint8_t TroubleEntryLamp = 0;

// m along the road: the car at level crossings, drawn while within 40 m.
inline double CrossingCarX = -50.0;
// The fog's colour; it steps towards a light haze by day and a dark grey by night.
inline uint32_t FogColor = 0xFFFFDD;

// One process tick of the entry and the effects.
void HandleTroubleEntry();

void ResetTroubleEntry();
