// The ChS2K single-section direct-current passenger locomotive (type 343):
// the unit's procedures and state. Like the ChS7 it has no schematic: its
// steps are its circuits. The tap changer steps the controller position
// 0..46 through the series, series-parallel and parallel groupings, by hand
// or by itself under a current setpoint, and the traction physics turns the
// position, the line voltage and the field-weakening stage into the current
// of every motor wheelset (kind 343). Two monitors on the desk are drawn
// into textures. Laid out one file per role:
//   loading.cpp        chs2k_LoadResources, chs2k_RegisterPneumatics,
//                      chs2k_BuildSchematic, chs2k_FreeResources
//   ready_state.cpp    chs2k_SetReadyState
//   circuit_logic.cpp  chs2k_StepCircuitLogic: breaker, pantographs, line
//                      voltage, compressors, the tap changer and its
//                      automatic notching, the motors' sound
//   hint_line.cpp      chs2k_BuildHints
//   fast_step.cpp      chs2k_StepFast: fans, control supply, cab light, arcing
//   slow_step.cpp      chs2k_StepSlow: the overcurrent trip
//   input.cpp          chs2k_HandleInput
//   pneumatics.cpp     chs2k_StepPneumatics
//   monitors.cpp       chs2k_RenderDisplays, chs2k_RenderDisplays2
//   cab_drawing.cpp    chs2k_DrawCab
//   overlay.cpp        chs2k_DrawOverlay
#pragma once

#include <cstdint>
#include <string>

void chs2k_LoadResources();
void chs2k_FreeResources();
// Reservoirs, cocks and gauges; the first step of the load.
void chs2k_RegisterPneumatics();
// The locomotive has no schematic: nothing to build.
void chs2k_BuildSchematic();
// The front end cock closed and the hand brakes off; nothing else.
void chs2k_SetReadyState();

void chs2k_HandleInput();
void chs2k_StepCircuitLogic();
void chs2k_StepPneumatics();
void chs2k_StepFast();
void chs2k_StepSlow();
void chs2k_BuildHints();

void chs2k_RenderDisplays();
void chs2k_RenderDisplays2();
void chs2k_DrawCab();
void chs2k_DrawOverlay();

// The master controller, following the held key: 1 notch up (A), 2
// automatic up (Q), -1 notch down (D), -2 run-down (E), 0 neutral.
inline int8_t Chs2kControllerHandle = 0;
// Latched automatic mode: 1 notching up to the next running position under
// the setpoint, -1 run-down to the previous running position, -2 run-down
// to 0, 0 none.
inline int8_t Chs2kAutoMode = 0;
// The tap changer's stop: 0 free, 1 after a single notch, 2 at the end of a
// grouping.
inline int8_t Chs2kNotchLock = 0;
// The current the automatic notching holds, A; back to the start value
// whenever the tap changer stands at 0.
constexpr float Chs2kStartSetpoint = 400.0f;
inline float Chs2kCurrentSetpoint = Chs2kStartSetpoint;
// Main-breaker switch: 0 off, 1 on, 2 switching on (springs back to 1).
inline int8_t Chs2kBreakerSwitch = 0;
inline int8_t Chs2kBreakerOn = 0;
// Traction-motor fans: -1 (silent), 0 off, 1.
inline int8_t Chs2kFanSwitch = 0;
// Compressors: 0 off, 1 on the governor.
inline int8_t Chs2kCompressor1Switch = 0;
inline int8_t Chs2kCompressor2Switch = 0;
// The pressure governor: 1 below 7.5 atm, 0 above 9.0 atm.
inline int8_t Chs2kCompressorGovernor = 0;
inline int8_t Chs2kPantograph1Switch = 0;
inline int8_t Chs2kPantograph2Switch = 0;
// Commanded pantograph heights; gauges 10 and 11 follow them and show the
// heights.
inline float Chs2kPantograph1Target = 0.0f;
inline float Chs2kPantograph2Target = 0.0f;
// What the charger gives the control circuits, V.
inline double Chs2kChargingVoltage = 0.0;
// The two monitors' render textures.
inline int32_t Chs2kMonitor1Texture = 0;
inline int32_t Chs2kMonitor2Texture = 0;

namespace chs2k {

// Cab controls: the safety-device switch and the cab light (0 off, 1 desk
// lamp, 2 ceiling lamp), moved by the shell's keys.
constexpr int32_t SafetyDeviceSwitch = 1505;
constexpr int32_t CabLightControl = 5;

// Cab switches.
constexpr int32_t RearEndCock = 3;
constexpr int32_t BrakeValveCock = 1;
constexpr int32_t FrontEndCock = 2;

// Reservoirs of the standard set.
constexpr int32_t EqualisingReservoir = 1;
constexpr int32_t BrakePipeReservoir = 2;
constexpr int32_t MainReservoir = 8;
constexpr int32_t LocoCylinder = 17;
constexpr int32_t Bogie1Cylinder = 91;
constexpr int32_t Bogie2Cylinder = 92;

enum GaugeNumber : int32_t {
    EqualisingGauge = 1,
    BrakePipeGauge = 2,
    MainReservoirGauge = 3,
    LocoCylinderGauge = 4,
    LineVoltageGauge = 5,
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

// The highest controller position and the six motors.
constexpr float TopPosition = 46.0f;
constexpr int MotorCount = 6;
constexpr float TopFieldStage = 5.0f;

// The breaker opens above this armature current of wheelset 1, A.
constexpr float TripCurrent = 900.0f;

// Controller position t is one where the motors run without resistance
// (20, 34, 46).
bool AtRunningPosition(float t);
// Compressor k (1 or 2) pumps: line voltage, breaker, its switch and the
// governor.
bool CompressorRuns(int k);
// Monitor 1's next station: the last stop within 50 track elements, stop 1
// when none is near; empty without the KLUB's map or without a timetable;
// cut to 7 characters.
std::string NextStationName();
// The overlay's line: position, currents, resistance, flux, motor voltage.
std::string HudLine();

// Puts the unit's own state back to its load-time values.
void ResetState();

}  // namespace chs2k
