// The traction physics step: once per 10 Hz step, last in the step, it turns
// the driven locomotive's circuits, controllers and brake cylinders into the
// tractive and braking force of every wheelset, trips the motors' overload
// relays, sums the forces for the process tick, sets the bogie voltages of
// the rectifier locomotives, works the pantograph contacts and drives the
// brake noise.
//
// The simulation thread clears TractionStepReady (state/process_state.h)
// before the step and sets it again afterwards; the process tick rolls the
// wheels only while it is set.
#pragma once

#include <cstdint>

// V at the pantograph: the catenary voltage less the drop of the current the
// locomotive draws (ChS7, ChS2K, VL80t, 2ES5K); never negative.
inline float PantographVoltage = 0.0f;
// kN of shoe force per atm of cylinder pressure and wheelset, scaled; set by
// the vehicle's loader (the ChS4 uses 12).
inline float LocoBrakeForceFactor = 0.0f;
// The wheel-slip threshold some loaders set (the ChS4 15); no step reads it.
inline float WheelSlipThreshold = 0.0f;

// Motor kinds of the wheelsets: the type code whose motor model applies.
enum MotorKindCode : int16_t {
    MotorChs4 = 202,  // ChS4 and ChS4 KVR
    MotorChs4t = 203,
    MotorChs8 = 207,
    MotorChs2k = 343,
    MotorChs7 = 822,
    MotorVl80t = 880,
    MotorVl82 = 882,
    MotorM62 = 1462,  // the diesels and the EP1M compute their own forces
    MotorTep70 = 2070,
    MotorEd4m = 3154,
    MotorEd9m = 3159,
    MotorTe10u = 21014,
    MotorEs5k = 23152,
    MotorEp1m = 31714,
};

// Shoe force of a hand brake on its wheelset, kN.
constexpr float HandbrakeForce = 5.0f;
// A wheelset's brake heat at which it counts as a burnt item.
constexpr float BrakeHeatLimit = 100.0f;

void StepTractionPhysics();

// For the units' own motors (the StepMotor of their row in the role table):
// bogie 1, to which the vehicles with one regulated voltage write it (a
// vehicle without bogies gets a scratch record instead of the empty one), and
// the pantograph voltage while the locomotive draws drawnPower kW, the line
// sagging dropPerKw V a kW below the catenary's.
struct Bogie;
Bogie& FirstBogie();
float PantographVoltageAfter(double drawnPower, double dropPerKw);

// Puts the traction state (the values above, the motor models' and the
// diesel's) back to its load-time values.
void ResetTraction();
