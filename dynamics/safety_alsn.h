// The ALSN cab signal and its vigilance checks.
//
// The track sends the cab a code for the block ahead. The cab device takes a
// changed code only after a delay of about 5 s, shows it on the cab-signal
// lamp, and asks the driver at intervals to acknowledge with a vigilance
// button; the more restrictive the code, the shorter the interval. A driver
// who does not acknowledge within the reaction time loses the EPK hold, and
// the EPK brakes the train.
//
// Three variants serve the cabs without the KLUB speed control:
// - StepAlsnVigilance: ChS4, ChS4 KVR, ChS4t, ChS7, ChS8, M62, 2TE10U, TEP70;
// - StepAlsnVigilanceEs5k: 2ES5K, with no record of late acknowledgements;
// - StepAlsnVigilanceVl8x: VL82m and VL80t, with a fixed interval and a
//   departure check on the vigilance handle.
// The KLUB cabs use StepAlsnSpeedControl (safety_speed_control.h), which
// shares the state below. Each cab calls one of them once per 10 Hz step;
// all timers count those steps.
#pragma once

#include <cstdint>

#include "dynamics/cab_controls.h"
#include "state/reservoir.h"

// Codes the track sends.
constexpr int32_t AlsnNoCode = 0;
constexpr int32_t AlsnRedYellow = 1;
constexpr int32_t AlsnYellow = 2;
constexpr int32_t AlsnGreen = 3;

// Cab-signal lamps.
constexpr int16_t LampDark = 0;
constexpr int16_t LampWhite = 1;
constexpr int16_t LampRed = 2;
constexpr int16_t LampRedYellow = 3;
constexpr int16_t LampYellow = 4;
constexpr int16_t LampGreen = 5;

// The code the cab device has taken.
inline int32_t AlsnCode = AlsnNoCode;
// Countdown before a changed track code is taken; 5.0 while the codes agree.
inline double AlsnCodeChangeDelay = 6.0;
// 1 when a cab signal without code shows white rather than red: after any
// code has been taken, after the white permission, or set on the KLUB keypad;
// 0 after the code dropped from red-yellow to none.
inline int16_t AlsnWhiteAllowed = 0;
inline int16_t LocoSignalLamp = LampDark;
// Steps until the next vigilance check falls due.
inline int32_t VigilancePeriodTimer = 0;
// Steps left to acknowledge a check that is due.
inline int32_t VigilanceReactionTimer = 80;
// 1 while a check is due: the alarm sounds and the vigilance lamps light.
inline int16_t VigilanceAlarm = 0;
// 1 after an acknowledgement that came after the reaction time.
inline int16_t VigilanceLateAck = 0;
// 0 after arming at standstill until the train moves or button 1 is pressed.
inline uint8_t AlsnMovedFlag = 1;

// A changed track code is taken when AlsnCodeChangeDelay, falling by the
// step from the full delay, has run out: about 5 s. In the last half-second
// the driver is warned (the EPK whistles, or the speed control calls a check).
constexpr double AlsnFullChangeDelay = 5.0;
constexpr double AlsnChangeDelayStep = 0.1;
constexpr double AlsnChangeWarning = 0.5;

constexpr int32_t VigilanceReactionSteps = 80;  // 8 s
constexpr int32_t VigilanceArmedPeriod = 600;   // first check after arming, 60 s

// The lamp that shows a taken code: green, yellow and red-yellow for codes
// 3, 2 and 1; with no code white or red as AlsnWhiteAllowed says.
int16_t CabSignalLampOf(int32_t code);
// Steps between checks for a taken code: 900 on green and with no code, 400
// on yellow, 200 on red-yellow; any other code keeps the current count.
int32_t VigilancePeriodOf(int32_t code, int32_t current);
// What taking a new code does to the white permission.
void TakeWhitePermission(int32_t newCode);

// The common arguments: active is the safety device's switch (1 on); power
// is the supply of the device, by which the hold and the lamp are multiplied;
// trackCode is AlsnTrackCode; speed is in km/h; button2 and button1 are the
// vigilance buttons; alarm, lateAck and lamp are written (the cabs pass
// VigilanceAlarm, VigilanceLateAck and LocoSignalLamp); brakePipe is the pipe
// the EPK vents and reference the reservoir its chamber refills from; vent
// and follow are the EPK's pipe and feed cocks (1 open).
//
// reverser is the reverser drum position as the cab has it; only 1 is
// neutral (the drums run 0, 1, 2).
void StepAlsnVigilance(uint8_t active, int32_t power, int32_t trackCode, float speed, uint8_t reverser,
                       uint8_t button2, uint8_t button1, int16_t& alarm, int16_t& lateAck, int16_t& lamp,
                       Reservoir& brakePipe, const Reservoir& reference, uint8_t vent, uint8_t follow);

void StepAlsnVigilanceEs5k(uint8_t active, int32_t power, int32_t trackCode, float speed, uint8_t reverser,
                           uint8_t button2, uint8_t button1, int16_t& alarm, int16_t& lamp, Reservoir& brakePipe,
                           const Reservoir& reference, uint8_t vent, uint8_t follow);

// handle is the vigilance handle or pedal, or the controller position the
// cab passes in its place: above 0 while pressed (a controller below zero
// does not count). departure records how the train started: 0 standing,
// 1 moved off without the handle (the EPK is released), 2 moved off
// properly; the cabs pass VigilanceLateAck. The EPK cocks are the cab's
// switch records; a cock is open in state 1.
void StepAlsnVigilanceVl8x(uint8_t active, int32_t power, int32_t trackCode, float speed, int32_t handle,
                           uint8_t button2, uint8_t button1, int16_t& alarm, int16_t& departure, int16_t& lamp,
                           Reservoir& brakePipe, const Reservoir& reference, const CabSwitch& ventCock,
                           const CabSwitch& followCock);

void ResetAlsn();
