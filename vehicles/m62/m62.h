// The M62 diesel-electric locomotive (type 1462): the unit's procedures and
// state. One section, one diesel driving a main generator that feeds six
// traction motors in parallel. The unit is laid out one file per role, as
// the ChS4 is:
//   transmission.cpp   m62_StepTransmission and m62_VoltageStep: generator,
//                      motors, diesel speed and fuel rate
//   loading.cpp        m62_LoadResources, m62_RegisterPneumatics, the sound
//                      slots, models, running gear and controls;
//                      m62_FreeResources
//   schematic.cpp      m62_BuildSchematic (a one-element place holder)
//   ready_state.cpp    m62_SetReadyState
//   circuit_logic.cpp  m62_StepCircuitLogic: sounds, compressor air, fuel
//                      priming, whistle and horn
//   hint_line.cpp      m62_BuildHints
//   slow_step.cpp      m62_StepSlow: the diesel's start and ramp
//   fast_step.cpp      m62_StepFast: cab shake and cab light
//   input.cpp          m62_HandleInput: reverser, controller, headlight and
//                      the driving desk
//   pneumatics.cpp     m62_StepPneumatics
//   cab_drawing.cpp    m62_DrawCab, m62_DrawModelAt
//   overlay.cpp        m62_DrawOverlay
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vehicles/diesel_electric/air_set.h"

struct SchematicSource;

void m62_LoadResources();
void m62_FreeResources();
// Reservoirs, cocks and gauges; the first step of the load.
void m62_RegisterPneumatics();
// The one-element schematic page; the second step of the load.
void m62_BuildSchematic();
std::vector<SchematicSource> m62_SchematicSources();
// Front end cock closed and the hand brakes off; nothing else: the diesel
// stays stopped and every control at 0.
void m62_SetReadyState();

void m62_HandleInput();
void m62_StepCircuitLogic();
void m62_StepPneumatics();
void m62_StepFast();
void m62_StepSlow();
void m62_BuildHints();

// The generator, the six motors, the diesel speed and the fuel rate; once
// per 10 Hz step.
void m62_StepTransmission();
// The generator voltage's change in one step from the power deficit (kW)
// and the current deficit (A): the smaller over 40, at most 10 V, nothing
// when the two are exactly equal.
float m62_VoltageStep(float powerDeficit, float currentDeficit);

void m62_DrawCab();
void m62_DrawOverlay();
void m62_DrawModelAt(int32_t model, int32_t texture, float x, float y, float z, float angleX, float angleY,
                     float angleZ, float scale, int32_t frame, int32_t alpha, uint32_t colour);

// The diesel: 0 stopped, 0.2 at firing and +0.2 a second while it starts,
// 1 running. Traction is gated from 0.2 on; it counts as running only at 1.
inline float M62DieselState = 0.0f;
inline float M62DieselRpm = 0.0f;     // 1/min
inline float M62PowerLimit = 0.0f;    // kW, of the notch
inline float M62CurrentLimit = 0.0f;  // A, of the six motors together
inline float M62VoltageLimit = 0.0f;  // V, of the generator
inline float M62MotorCurrent = 0.0f;  // A, the six armature currents summed
// The fuel pump's priming, 0 to just above 10; a start needs more than 9.
inline float M62FuelPrime = 0.0f;
// The compressor governor's output.
inline uint8_t M62CompressorOn = 0;
// The blink counters of the driving desk's cab-signal and speed lamps.
inline double M62AlsnLampTimer = 0.0;
inline double M62SpeedLampTimer = 0.0;

namespace m62 {

// Cab controls (keyed; the shell moves them).
constexpr int32_t FuelPump = 1;
constexpr int32_t StartButton = 2;
constexpr int32_t WhistleButton = 3;
constexpr int32_t HornButton = 4;
constexpr int32_t CabLightSwitch = 5;
constexpr int32_t TractionSwitch = 6;
constexpr int32_t SafetyDevice = 1505;
constexpr int32_t FieldWeakeningSwitch = 7;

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
constexpr int SoundDiesel1 = 18;  // notches 1-5
constexpr int SoundDiesel2 = 19;  // notches 6-10
constexpr int SoundCompressor = 20;
constexpr int SoundFuelPump = 21;
constexpr int SoundStart = 22;
constexpr int SoundStop = 23;
constexpr int SoundDiesel3 = 24;  // notches 11-15
constexpr int SoundWhistle = 25;
constexpr int SoundHorn = 26;
constexpr int SoundIdle = 27;

constexpr int MotorCount = 6;
constexpr float TopNotch = 15.0f;

// Slots of the smoothed drawn values the cab keeps.
enum DrawnValue : int {
    DrawnController = 1,
    DrawnReverser = 2,
    DrawnDarkLamp = 3,
    DrawnCylinderLamp = 4,
    DrawnAlarmLamp = 5,
    DrawnLateAckLamp = 6,
};

// The cab view's read-out: reservoirs 1 and 2, the notch, the diesel's
// speed, the fuel rate in kg/h and the field ratio.
std::string ReadoutLine();

// Puts the unit's own state back to its load-time values.
void ResetState();

}  // namespace m62
