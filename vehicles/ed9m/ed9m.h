// The ED9m suburban multiple unit for 25 kV alternating-current lines (type
// 3159), the ED4m's twin: the same consist, brakes and procedures
// (vehicles/emu) run with the ED9m's profile (unit.cpp): alternating
// current only, the controller -5..+2 with its own effort curve, no switch
// click, the headlight set by keys, 14 models from "data\ed9m\<LocNum>\",
// one desk on the ED4m's second layout with the gauge block and the
// timetable holder and without the desk switches, buttons, vigilance lamp
// and windows. It keeps no unit number.
#pragma once

#include <cstdint>

#include "vehicles/emu/emu.h"

void ed9m_LoadResources();
void ed9m_FreeResources();
// Reservoirs, cocks and gauges; the first step of the load.
void ed9m_RegisterPneumatics();

void ed9m_HandleInput();
void ed9m_StepCircuitLogic();
void ed9m_StepPneumatics();
void ed9m_StepFast();
void ed9m_StepSlow();
void ed9m_BuildHints();

void ed9m_DrawCab();
void ed9m_DrawExterior();
void ed9m_DrawOverlay();
void ed9m_DrawModelAt(int32_t model, int32_t texture, float x, float y, float z, float angleX, float angleY,
                      float angleZ, float scale, int32_t frame, int32_t alpha, uint32_t colour);

// The driver's controller: -5..-1 electric brake, 0 off, 1 and 2 traction.
inline int8_t Ed9mControllerPosition = 0;
// The main circuit breaker closed.
inline uint8_t Ed9mMainBreakerOn = 0;
// The pantographs of every motor car raised (one switch for all).
inline uint8_t Ed9mPantographRaised = 0;
// The governor calls for air.
inline uint8_t Ed9mCompressorCommand = 0;
// The instrument lighting.
inline uint8_t Ed9mPanelLightOn = 0;
// The line voltage behind the pantographs, kV.
inline double Ed9mPantographVoltage = 0.0;

namespace ed9m {

using emu::BrakeValveCock;
using emu::EqualisingReservoir;
using emu::FrontEndCock;
using emu::MainReservoir;
using emu::MotorCylinder;
using emu::SafetyDeviceSwitch;
using emu::SoundCompressor;
using emu::SoundDoors;
using emu::SoundHorn;
using emu::SoundMotors;
using emu::SoundWhistle;

// The ED9m as the multiple units' procedures run it.
const emu::Profile& Profile();
// Its one desk.
const emu::CabLayout& Layout();

// Puts the unit's own state back to its load-time values.
void ResetState();

}  // namespace ed9m
