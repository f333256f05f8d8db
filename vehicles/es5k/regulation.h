// The 2ES5K's regulation values, which its input and circuit logic set and
// its motors read (es5k_StepMotor): the driver's speed setpoint, the current
// limit the controller gives, the automatic regulation on or off and the
// power the motors draw, from which the line voltage sags.
#pragma once

#include <cstdint>

inline int16_t Es5kSpeedSetpoint = 0;   // km/h, 0 to 140 in steps of 2
inline float Es5kCurrentLimit = 0.0f;   // A, 0 to 1200 from the controller position
inline uint8_t Es5kAutoRegulation = 0;  // 1 while the automatic speed regulation is on
inline float Es5kTractionPower = 0.0f;  // kW drawn, negative while regenerating
