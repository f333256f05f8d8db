// The EPK autostop valve. While the cab's safety device holds it, nothing
// happens; once released, its timing chamber drains through a whistle, and
// when the chamber is down the valve vents the brake pipe: the train stops
// on an emergency application unless the driver acknowledges in time.
//
// Every ALSN variant ends its 10 Hz step by calling StepEpk, so the valve
// sees the hold its safety device decided on in the same step.
#pragma once

#include <cstdint>

#include "state/reservoir.h"

// 1 while the safety device holds the valve.
inline uint8_t EpkHeld = 0;
// Pressure in the timing chamber, atm. Below EpkReleasePressure the valve can
// no longer be held and it vents the brake pipe.
inline double EpkTimer = 8.0;
// Loudness of the brake pipe's emergency exhaust; the driver's brake valve
// adds it to its own exhaust hiss.
inline float EpkExhaustLevel = 0.0f;

constexpr double EpkReleasePressure = 1.5;

// One step of the valve. active is the safety device's switch; held is the
// hold the device decided on (callers pass EpkHeld; the valve drops it when
// the chamber is down or the instructor has made the valve fail); reference
// is the reservoir the chamber refills from while the feed cock (follow) is
// open; vent is 1 while the valve's cock to the brake pipe is open.
void StepEpk(uint8_t active, uint8_t& held, Reservoir& brakePipe, const Reservoir& reference, uint8_t follow,
             uint8_t vent);

void ResetEpk();
