// The ChS7 two-section direct-current passenger locomotive (type 822): the
// unit's procedures and state. There is no schematic: the steps below are
// its circuits. The tap changer steps the controller position 0..56 through
// the series, series-parallel and parallel groupings, and the traction
// physics turns that position, the line voltage and the field-weakening
// stage into the current of every motor wheelset (kind 822). Laid out one
// file per role:
//   tap_changer.h/.cpp the tap changer's stepping and run-down, written for
//                      any locomotive of this family by its running positions
//   loading.cpp        chs7_LoadResources, chs7_RegisterPneumatics, the
//                      sounds, models, running gear, plan and controls;
//                      chs7_FreeResources
//   ready_state.cpp    chs7_SetReadyState
//   circuit_logic.cpp  chs7_StepCircuitLogic: breaker, pantographs, line
//                      voltage, compressors, the tap changer, cab light
//   hint_line.cpp      chs7_BuildHints
//   fast_step.cpp      chs7_StepFast: fans, ammeters, arcing, control supply
//   slow_step.cpp      chs7_StepSlow: the overcurrent trip
//   input.cpp          chs7_HandleInput
//   pneumatics.cpp     chs7_StepPneumatics
//   cab_drawing.cpp    chs7_DrawCab, chs7_DrawModelAt
//   exterior.cpp       chs7_DrawExterior
//   overlay.cpp        chs7_DrawOverlay
#pragma once

#include <array>
#include <cstdint>
#include <string>

void chs7_LoadResources();
void chs7_FreeResources();
// Reservoirs, cocks and gauges; the first step of the load.
void chs7_RegisterPneumatics();
// Main reservoir at 9 atm and the hand brakes off; nothing else.
void chs7_SetReadyState();

void chs7_HandleInput();
void chs7_StepCircuitLogic();
void chs7_StepPneumatics();
void chs7_StepFast();
void chs7_StepSlow();
void chs7_BuildHints();

void chs7_DrawCab();
void chs7_DrawExterior();
void chs7_DrawOverlay();
void chs7_DrawModelAt(int32_t model, int32_t texture, int32_t frame, float x, float y, float z, float angleX,
                      float angleY, float angleZ, float scale, int32_t alpha, uint32_t colour, int32_t smooth);

// The master controller: -2 run down to zero (latched), -1 one notch down,
// 0 neutral, 1 one notch up, 2 up to the end of the grouping, 5..9 the
// field-weakening positions 1..5.
inline int8_t Chs7ControllerHandle = 0;
// Main-breaker switch: 0 off, 1 on, 2 switching on (springs back to 1).
inline int8_t Chs7BreakerSwitch = 0;
// The main breaker closed; the second flag turns the cab's second lever.
inline int8_t Chs7BreakerOn = 0;
inline int8_t Chs7BreakerOn2 = 0;
// Traction-motor fans: 0 off, 1 and -1 the two running speeds.
inline int8_t Chs7FanSwitch = 0;
// Compressors: 0 off, 1 on the governor, 2 forced on.
inline int8_t Chs7Compressor1Switch = 0;
inline int8_t Chs7Compressor2Switch = 0;
// The pressure governor: 1 below 7.5 atm, 0 above 9.0 atm.
inline int8_t Chs7CompressorGovernor = 0;
// Cab light: 0 off, 1 dim, 2 bright.
inline int8_t Chs7CabLightSwitch = 0;
// The tap changer's stop: 0 free, 1 after a single notch, 2 at the end of a
// grouping.
inline int8_t Chs7NotchLock = 0;
// Run-down to the previous running position: 0 idle, 1 asked (T), 2 running.
inline int8_t Chs7RunDown = 0;
// Pantograph switches: -1 lower, 0 off, 1 up, 2 raise (springs back to 1).
inline int8_t Chs7Pantograph1Switch = 0;
inline int8_t Chs7Pantograph2Switch = 0;
// Commanded pantograph heights (1 raised, -0.01 lowered and latched down);
// gauges 10 and 11 follow them and show the heights.
inline float Chs7Pantograph1Target = 0.0f;
inline float Chs7Pantograph2Target = 0.0f;
// The needles of the four traction ammeters (gauges 6 to 9), A.
inline std::array<float, 4> Chs7Ammeters{};
inline int8_t Chs7LouvreSwitch = 0;
inline int8_t Chs7LouvresOpen = 0;
// What the charger gives the control circuits, V (the control voltmeter
// needle follows it).
inline double Chs7ChargingVoltage = 0.0;

namespace chs7 {

// Cab control moved by the shell's keys.
constexpr int32_t SafetyDeviceSwitch = 1505;

// Cab switches.
constexpr int32_t RearEndCock = 3;
constexpr int32_t BrakeValveCock = 1;
constexpr int32_t FrontEndCock = 2;

// Reservoirs.
constexpr int32_t EqualisingReservoir = 1;
constexpr int32_t LocoCylinder = 17;
constexpr int32_t MainReservoir = 8;

// Gauges in the loader's order.
enum GaugeNumber : int32_t {
    BrakePipeGauge = 1,
    MainReservoirGauge = 2,
    LocoCylinderGauge = 3,
    EqualisingGauge = 4,
    LineVoltageGauge = 5,
    FirstAmmeterGauge = 6,  // 6..9
    Pantograph1Gauge = 10,
    Pantograph2Gauge = 11,
    DistributorCylinderGauge = 12,
};

// Sound slots.
constexpr int SoundFans = 19;
constexpr int SoundBreaker = 20;
constexpr int SoundSwitchClick = 21;
constexpr int SoundCompressor = 22;
constexpr int SoundMotors = 23;
constexpr int SoundWhistle = 24;
constexpr int SoundHorn = 25;
constexpr int SoundNotch = 26;
constexpr int SoundLouvres = 27;

constexpr float NotchGain = 0.25f;

// The highest controller position and the eight motors.
constexpr float TopPosition = 56.0f;
constexpr int MotorCount = 8;
// The first handle position of field weakening (stage 1).
constexpr int8_t FirstFieldHandle = 5;
constexpr int8_t LastFieldHandle = 9;

// The breaker opens above this armature current of wheelset 1, A.
constexpr float TripCurrent = 900.0f;

// Slots of the smoothed drawn values the cab keeps.
enum DrawnValue : int {
    DrawnController = 1,
    DrawnReverser = 2,
    DrawnBreaker1 = 3,
    DrawnBreaker2 = 4,
    DrawnChargingVoltmeter = 5,
};

// Controller position t is one where the motors run without resistance
// (20, 38, 56).
bool AtRunningPosition(float t);
// Compressor k (1 or 2) pumps: line voltage, breaker and its switch.
bool CompressorRuns(int k);
// The rear section's sway about its length, degrees.
double RearSectionSway(double odometer, double speedMs);
// The overlay's line: position, currents, resistance, flux, motor voltage.
std::string HudLine();

// Puts the unit's own state back to its load-time values.
void ResetState();

}  // namespace chs7
