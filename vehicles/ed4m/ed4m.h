// The ED4m suburban multiple unit for 3 kV direct-current lines (type 3154):
// the unit's procedures and state. Its procedures are the multiple units'
// (vehicles/emu) run with the ED4m's profile (unit.cpp): 3 kV only, the
// controller -5..+5 with the traction ramp's four effort-limited ceilings,
// the switch click, the headlight switch, 32 models and two desk layouts
// chosen by the unit number.
#pragma once

#include <cstdint>

#include "vehicles/emu/emu.h"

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

using emu::BrakeValveCock;
using emu::DrawnController;
using emu::DrawnReverser;
using emu::EqualisingReservoir;
using emu::FrontEndCock;
using emu::HeadlightSwitch;
using emu::MainReservoir;
using emu::MaxMotorCars;
using emu::MotorCylinder;
using emu::SafetyDeviceSwitch;
using emu::SoundCompressor;
using emu::SoundDoors;
using emu::SoundHorn;
using emu::SoundMotors;
using emu::SoundSwitchClick;
using emu::SoundWhistle;
using emu::UnusedSwitch;

// The first unit number with the second desk layout.
constexpr int16_t SecondLayoutFrom = 164;

inline bool SecondLayout() { return Ed4mLocNum >= SecondLayoutFrom; }

// The ED4m as the multiple units' procedures run it.
const emu::Profile& Profile();

// Puts the unit's own state back to its load-time values.
void ResetState();

}  // namespace ed4m
