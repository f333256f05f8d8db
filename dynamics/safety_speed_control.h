// The ALSN speed control of the KLUB cabs: the cab signal and vigilance
// checks of safety_alsn.h, plus a permitted speed. The lamp sets the speed
// allowed under it; with the route map entered on the keypad the device also
// takes the track's limits under the locomotive, under the tail of the train
// and ahead of it, and brings the permitted speed down along a braking curve
// towards the next lower limit or the next signal. Running faster than
// permitted releases the EPK until the speed is back below it.
#pragma once

#include <cstdint>

#include "state/reservoir.h"

inline int16_t PermittedSpeed = 0;  // km/h
// The next lower speed the device brakes towards, km/h, and where it lies:
// TargetPosition is the line position (m) of the track element that sets it,
// 0 for a signal; TargetDistance the distance from the locomotive (m).
inline int16_t TargetSpeed = 0;
inline int32_t TargetPosition = 0;
inline float TargetDistance = 0.0f;
// 1 from an overspeed until the speed is back below the permitted one.
inline uint8_t OverspeedLatch = 0;
// Odometer reading at the last lowering of the permitted speed on white, m.
inline float WhiteSpeedOdometerMark = 0.0f;

// One 10 Hz step. active is the safety device's switch; power its supply, by
// which the hold and the lamp are multiplied; reverser is 1 forward, 0
// neutral, -1 backward; speed is the first wheelset's speed (km/h, signed);
// button2 and button1 are the vigilance buttons; brakePipe, reference, vent
// and follow go to the EPK (see StepEpk). The track code comes from
// AlsnTrackCode; LocoSignalLamp, VigilanceAlarm and VigilanceLateAck are
// written directly.
void StepAlsnSpeedControl(uint8_t active, int32_t power, int8_t reverser, float speed, uint8_t button2,
                          uint8_t button1, Reservoir& brakePipe, const Reservoir& reference, uint8_t vent,
                          uint8_t follow);

void ResetSpeedControl();
