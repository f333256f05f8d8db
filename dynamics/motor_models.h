// The traction motor models, one family per kind of locomotive: the ChS4
// family's tractive-effort table by tap and speed, the VL82m characteristic,
// the DC series motors of the ChS7 and ChS2K, the rectifier motors of the
// VL80t (fed by transformer tap) and the 2ES5K (regulated, with
// regeneration), the multiple units' effort curves and the rheostatic
// brakes of the ChS8 and ChS4t. The traction step picks one per wheelset by
// its motor kind.
//
// Units: speeds in km/h unless said, wheel speeds in m/s, forces in kN,
// currents in A, voltages in V. The models run in the 10 Hz step; the
// current lag scales by TicksPerSecond as the rest of the program's smoothing.
#pragma once

#include <array>
#include <cstdint>

#include "state/registries.h"

// The rectified voltage of the VL80t and its three drops (reactance,
// resistance of the transformer, rectifier), shown on the debug line.
inline float Ud = 0.0f;
inline float Udy = 0.0f;
inline float Udrt = 0.0f;
inline float Udr = 0.0f;

// Tractive effort of a whole ChS4-family locomotive at 25 kV scaled to the
// catenary voltage, by tap (0 to 32), wheel speed (m/s) and field step (0 to 5).
float TapTractiveEffort(float tap, float wheelSpeed, float fieldStep);
// The motor current that goes with a locomotive's tractive effort.
float CurrentFromForce(float force);

// VL82m: the characteristic of the current system (1 or 2), divided among
// the starting positions and raised by field weakening.
float Vl82TractiveEffort(uint8_t currentSystem, float position, float wheelSpeed, float fieldStep);
float Vl82MotorCurrent(uint8_t currentSystem, float force, float speed);
// Weakened field loses force below the threshold speed (the callers pass 30).
float LowSpeedForceFactor(float fieldStep, float speed, float threshold);

// DC series motor of the ChS7 and ChS2K fed through a starting resistance:
// writes the wheelset's Flux, ArmatureCurrent, FieldCurrent and
// TractionForce. direction is 1, 0 or -1.
void EmuMotor(int direction, Wheelset& wheelset, float speed, float startResistance, float motorVoltage,
              float fieldFactor);

// Rectifier motor fed from a transformer tap (VL80t): writes Ud and its
// drops, bogie 1's SupplyVoltage and the wheelset's Flux, currents,
// MotorPower and TractionForce. returnMark is the motor element's return mark.
void AcMotorByTap(uint8_t returnMark, int direction, Wheelset& wheelset, float catenaryVoltage, float notch,
                  float fieldFactor);

// Regulated DC motor with regenerative braking (2ES5K): writes bogie 1's
// SupplyVoltage (and, while regenerating, keeps the excitation in the
// wheelset's FieldCurrent) and the wheelset's motor fields.
void DcMotorWithRegen(uint8_t on, int direction, uint8_t regeneration, float catenaryVoltage, float currentLimit,
                      float speedSetpoint, float fieldFactor, uint8_t automaticRegulation, Wheelset& wheelset);

// Force per wheelset of the ED4m and ED9m multiple units by controller
// position; a negative position brakes in proportion to the speed.
float CalcTractiveEffortEd4m(float position, float speed);
float CalcTractiveEffortEd9m(float position, float speed);

// Rheostatic brake force per wheelset of the ChS8 and ChS4t by wheelset
// number (1-based), speed and excitation; currentOut gets the wheelset's
// brake current.
float RheostaticBrakeChs8(int32_t wheelset, float& currentOut, float speed, float excitation);
float RheostaticBrakeChs4t(int32_t wheelset, float& currentOut, float speed, float excitation);

// Motor voltage of a ChS4-family bogie behind the rectifier: the tap's share
// of the line voltage (kV) less the drop of the bogie's current.
float RectifiedBogieVoltage(float lineVoltage, float tap, float bogieCurrent);

double FifthOfProduct(int32_t a, int32_t b);

// Field factors by field step, for the vehicles that show them.
float Chs4FieldFactor(float fieldStep);  // rounded step 0..5
float Chs7FieldFactor(float fieldStep);  // rounded step 0..5 (ChS7 and ChS2K)
float Es5kFieldFactor(float fieldStep);  // whole part of the step 0..7

// Starting resistance (ohm) of the ChS7 and ChS2K by controller position:
// series, series-parallel and parallel connection, each ending at 0.
inline constexpr std::array<float, 57> Chs7StartResistance = {
    2.49325f,  2.49325f,  1.91715f,  1.51175f,  1.26025f,  1.11095f,  0.89895f,  0.77265f,  0.6992f,   0.62575f,
    0.57355f,  0.49585f,  0.44155f,  0.38475f,  0.31555f,  0.2515f,   0.1869f,   0.1223f,   0.0845f,   0.0469f,
    0.0f,      1.246625f, 1.246625f, 0.958575f, 0.755875f, 0.630125f, 0.555475f, 0.449475f, 0.386325f, 0.312875f,
    0.286775f, 0.249175f, 0.192375f, 0.157775f, 0.12575f,  0.06115f,  0.049f,    0.02345f,  0.0f,      2.49325f,
    2.49325f,  1.91715f,  1.51175f,  1.26025f,  1.11095f,  0.89895f,  0.77265f,  0.62575f,  0.57355f,  0.49835f,
    0.38475f,  0.31555f,  0.2515f,   0.1223f,   0.098f,    0.0469f,   0.0f};
inline constexpr std::array<float, 47> Chs2kStartResistance = {
    3.247835f,   3.247835f,   2.8948636f,  2.5739806f,  2.2822685f,  2.017076f,   1.7759918f,  1.5568243f,
    1.3575813f,  1.1764511f,  1.0117874f,  0.8620931f,  0.72600734f, 0.6022931f,  0.4898255f,  0.38758227f,
    0.2946339f,  0.21013536f, 0.1333185f,  0.063485f,   0.0f,        0.67476785f, 0.58841074f, 0.50990427f,
    0.43853477f, 0.37365338f, 0.31467032f, 0.26104936f, 0.21230301f, 0.16798815f, 0.12770192f, 0.09107808f,
    0.05778368f, 0.027516037f, 0.0f,       0.8000125f,  0.69762653f, 0.6045484f,  0.51993185f, 0.44300777f,
    0.37307674f, 0.3095031f,  0.2517089f,  0.1991687f,  0.15140487f, 0.107983224f, 0.0f};

void ResetMotorModels();
