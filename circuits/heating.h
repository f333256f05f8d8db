// Devices that overheat (traction motors, resistors, machines): once a
// second each heats while its circuit element is supplied and cools
// otherwise or while its fan runs; at heat 100 it burns, and a burnt device
// shorts its element to the return whenever it is supplied. Burnt devices
// fill the cab with smoke.
#pragma once

#include <cstdint>

// Burnt items counted since the start of the current 1 Hz slot (the slot
// clears it before the heating step; the traction step adds overheated
// wheelsets).
inline int16_t BurntElementCount = 0;
// 100 while anything is burnt, else 0; set by the 40 Hz slot.
inline int32_t SmokeTarget = 0;
// Cab smoke, 0 to 100, one notch of 10 per second towards the target.
inline int32_t SmokeLevel = 0;

constexpr float BurnHeat = 100.0f;

void StepElementHeating();

void ResetHeating();
