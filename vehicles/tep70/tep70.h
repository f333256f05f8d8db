// The TEP70 passenger diesel locomotive (type 2070): the unit's procedures
// and state. One section, one diesel whose generator feeds six traction
// motors; the tractive effort itself comes from the traction physics
// (Tep70GeneratorForce) for every wheelset of motor kind 2070, from the
// notch, the connection flags and the reverser set here. Laid out one file
// per role, as the M62 is:
//   loading.cpp        tep70_LoadResources, tep70_RegisterPneumatics, the
//                      sound slots, models, running gear and controls;
//                      tep70_FreeResources
//   schematic.cpp      tep70_BuildSchematic (the TEP70 has no circuit)
//   ready_state.cpp    tep70_SetReadyState
//   circuit_logic.cpp  tep70_StepCircuitLogic: sounds, compressor air, fuel
//                      priming, stop, whistle, horn and the load ammeter
//   hint_line.cpp      tep70_BuildHints
//   slow_step.cpp      tep70_StepSlow: start, run-up, motors, fuel
//   fast_step.cpp      tep70_StepFast: cab shake and cab light
//   input.cpp          tep70_HandleInput: reverser, controller, headlight,
//                      EPT and sand
//   pneumatics.cpp     tep70_StepPneumatics
//   cab_drawing.cpp    tep70_DrawCab, tep70_DrawModelAt
//   overlay.cpp        tep70_DrawOverlay
#pragma once

#include <cstdint>
#include <string>

#include "vehicles/diesel_electric/air_set.h"

void tep70_LoadResources();
void tep70_FreeResources();
// Reservoirs, cocks and gauges; the first step of the load.
void tep70_RegisterPneumatics();
// Nothing: the TEP70 has no schematic and no circuit elements.
void tep70_BuildSchematic();
// Front end cock closed and the hand brakes off; nothing else.
void tep70_SetReadyState();

void tep70_HandleInput();
void tep70_StepCircuitLogic();
void tep70_StepPneumatics();
void tep70_StepFast();
void tep70_StepSlow();
void tep70_BuildHints();

void tep70_DrawCab();
void tep70_DrawOverlay();
void tep70_DrawModelAt(int32_t model, int32_t texture, float x, float y, float z, float angleX, float angleY,
                       float angleZ, float scale, int32_t frame, int32_t alpha, uint32_t colour);

// The diesel: 0 stopped; 0.2 to 0.8 running up, a fifth a second; 1.0
// running. Only a fully running diesel sounds, makes air and pulls.
inline float Tep70DieselState = 0.0f;
// The fuel system's priming, 0 to just above 14; a start needs above 13.
inline float Tep70FuelPrime = 0.0f;
// The controller notch as the diesel's sound follows it.
inline float Tep70SmoothedNotch = 0.0f;
// The compressor governor's output.
inline uint8_t Tep70CompressorOn = 0;
// The load ammeter's value (gauge 5).
inline float Tep70LoadCurrent = 0.0f;

namespace tep70 {

// Cab controls (keyed; the shell moves them).
constexpr int32_t FuelPumpSwitch = 1;
constexpr int32_t DieselStartButton = 2;
constexpr int32_t WhistleButton = 3;
constexpr int32_t HornButton = 4;
constexpr int32_t CabLightSwitch = 5;
constexpr int32_t ExcitationSwitch = 6;
constexpr int32_t SafetyDeviceSwitch = 1505;

// The cocks and reservoirs of the air set (vehicles/diesel_electric/air_set.h).
using diesel_electric::BrakeValveCock;
using diesel_electric::FrontEndCock;
using diesel_electric::RearEndCock;
using diesel_electric::EqualisingReservoir;
using diesel_electric::BrakePipeGauge;
using diesel_electric::MainReservoir;
using diesel_electric::LocoCylinder;
using diesel_electric::BogieCylinder1;
using diesel_electric::BogieCylinder2;

// Sound slots.
constexpr int SoundMiddle = 18;
constexpr int SoundCompressor = 20;
constexpr int SoundPriming = 21;
constexpr int SoundStart = 22;
constexpr int SoundStop = 23;
constexpr int SoundTurbo = 24;
constexpr int SoundWhistle = 25;
constexpr int SoundHorn = 26;
constexpr int SoundIdle = 27;
constexpr int SoundSwitchClick = 28;

constexpr int MotorCount = 6;
constexpr float TopNotch = 15.0f;

// Slots of the smoothed drawn values the cab keeps.
enum DrawnValue : int {
    DrawnController = 1,
    DrawnReverser = 2,
    DrawnBatteryLamp = 3,
    DrawnCylinderLamp = 4,
    DrawnAlarmLamp = 5,
    DrawnLateAckLamp = 6,
};

// The overlay's line: the notch and the transition stage (0, 1 or 2).
std::string StatusLine();

// The diesel's specific consumption at power p (kW), kg per kWh.
double SpecificConsumption(double p);

// Puts the unit's own state back to its load-time values.
void ResetState();

}  // namespace tep70
