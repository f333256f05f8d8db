// The ED4m suburban multiple unit for 3 kV direct-current lines (type 3154):
// the unit's procedures and state. The driven vehicle is the head car with
// the cab; behind it run WagonsAmount cars, the first WagonsWithCondition of
// them motor cars and the last the tail car. There is no circuit: the steps
// work on the unit's own variables and the traction physics turns the one
// traction level (section 1's TapPosition) into every motor wheelset's
// force. Laid out one file per role:
//   loading.cpp        ed4m_LoadResources, ed4m_RegisterPneumatics, the
//                      sounds, models, consist, running gear and controls;
//                      ed4m_FreeResources
//   fast_step.cpp      ed4m_StepFast: the line voltage behind the pantographs
//   circuit_logic.cpp  ed4m_StepCircuitLogic: traction enable, compressor,
//                      electric brake and the traction ramp
//   hint_line.cpp      ed4m_BuildHints
//   slow_step.cpp      ed4m_StepSlow: the traction motors' sound
//   input.cpp          ed4m_HandleInput
//   pneumatics.cpp     ed4m_StepPneumatics
//   cab_drawing.cpp    ed4m_DrawCab, ed4m_DrawExterior, ed4m_DrawOverlay,
//                      ed4m_DrawModelAt
#pragma once

#include <cstdint>

void ed4m_LoadResources();
void ed4m_FreeResources();
// Reservoirs, cocks and gauges; the first step of the load.
void ed4m_RegisterPneumatics();

void ed4m_HandleInput();
void ed4m_StepCircuitLogic();
void ed4m_StepPneumatics();
void ed4m_StepFast();
void ed4m_StepSlow();
void ed4m_BuildHints();

void ed4m_DrawCab();
void ed4m_DrawExterior();
void ed4m_DrawOverlay();
void ed4m_DrawModelAt(int32_t model, int32_t texture, float x, float y, float z, float angleX, float angleY,
                      float angleZ, float scale, int32_t frame, int32_t alpha, uint32_t colour);

// The driver's controller: -5..-1 electric brake, 0 off, 1..5 traction.
inline int8_t Ed4mControllerPosition = 0;
// The high-speed circuit breaker closed.
inline uint8_t Ed4mMainBreakerOn = 0;
// The pantographs of every motor car raised (one switch for all).
inline uint8_t Ed4mPantographRaised = 0;
// The governor calls for air.
inline uint8_t Ed4mCompressorCommand = 0;
// The instrument lighting.
inline uint8_t Ed4mPanelLightOn = 0;
// The unit number from the setting LocNum; from 164 on the cab has the
// second desk layout.
inline int16_t Ed4mLocNum = 0;
// The line voltage behind the pantographs, kV.
inline double Ed4mPantographVoltage = 0.0;

namespace ed4m {

// Cab controls (keyed; the shell moves them).
constexpr int32_t HeadlightSwitch = 1;
constexpr int32_t SafetyDeviceSwitch = 1505;

// Cab switches.
constexpr int32_t UnusedSwitch = 3;
constexpr int32_t BrakeValveCock = 1;
constexpr int32_t FrontEndCock = 2;

// Reservoirs.
constexpr int32_t EqualisingReservoir = 1;
constexpr int32_t MotorCylinder = 17;  // the head car's cylinder, which every motor wheelset brakes with
constexpr int32_t MainReservoir = 8;

// Sound slots.
constexpr int SoundWhistle = 18;
constexpr int SoundMotors = 19;
constexpr int SoundHorn = 20;
constexpr int SoundCompressor = 21;
constexpr int SoundDoors = 22;
constexpr int SoundSwitchClick = 23;

// The motor cars the running gear has room for: two bogies and four
// wheelsets each in tables of 20 bogies and 60 wheelsets.
constexpr int32_t MaxMotorCars = 10;
// The first unit number with the second desk layout.
constexpr int16_t SecondLayoutFrom = 164;

// Slots of the smoothed drawn values the cab keeps.
enum DrawnValue : int {
    DrawnController = 1,
    DrawnReverser = 2,
};

inline bool SecondLayout() { return Ed4mLocNum >= SecondLayoutFrom; }

// Puts the unit's own state back to its load-time values.
void ResetState();

}  // namespace ed4m
