// What the EP1M's input, steps and drawing share: the ids of the controls,
// cocks and reservoirs they address, the sound slots and keys, the readers
// of the records (vehicles/shared/readers.h) and the controller's current
// limits. Only the unit's own files include it.
#pragma once

#include <cstdint>

#include "state/registries.h"
#include "vehicles/shared/readers.h"

namespace ep1m {

using namespace readers;

// Cab controls.
constexpr int32_t FanSwitch1 = 1, FanSwitch2 = 2, FanSwitch3 = 3;
constexpr int32_t CompressorSwitch = 4;
constexpr int32_t CabLightSwitch = 5;
constexpr int32_t TractionSwitch = 6;
constexpr int32_t MsudPowerSwitch = 7;
constexpr int32_t PantographSwitch1 = 8, PantographSwitch2 = 9;
constexpr int32_t MainSwitchButton = 10;
constexpr int32_t MainSwitchHold = 11;
constexpr int32_t AutoRegulationSwitch = 12;
constexpr int32_t EptSwitch = 8192;
constexpr int32_t SafetyDeviceSwitch = 1505;

// Cab switches.
constexpr int32_t BrakeValveCock = 1;

// Reservoirs.
constexpr int32_t EqualisingReservoir = 1;
constexpr int32_t BrakePipeCopy = 2;
constexpr int32_t MainReservoir = 8;
constexpr int32_t LocoCylinderLine = 17;
constexpr int32_t CylinderGroup1 = 91, CylinderGroup2 = 92;

// Sound slots.
constexpr int SoundCompressor = 18;
constexpr int SoundMainSwitchOn = 19;
constexpr int SoundMainSwitchOff = 20;
constexpr int SoundWhistle = 21;
constexpr int SoundHorn = 22;
constexpr int SoundTransformer = 23;
constexpr int SoundFans = 24;
constexpr int SoundSwitchClick = 29;

// Virtual-key codes.
constexpr int32_t KeyShift = 0x10, KeyCtrl = 0x11, KeySpace = 0x20;
constexpr int32_t KeyA = 'A', KeyB = 'B', KeyD = 'D', KeyE = 'E', KeyH = 'H', KeyQ = 'Q', KeyS = 'S',
                  KeyV = 'V', KeyW = 'W', KeyX = 'X';
constexpr int32_t KeyFieldUp = 187, KeyFieldDown = 189;  // = and - of the main keyboard

// The controller: a zero zone from -4 to 4 crossed in notches of 4, then
// steps of 1 up to 36 either way; 37.5 A of current limit a step beyond the
// zone.
constexpr float ZeroZone = 4.0f;
constexpr float TopPosition = 36.0f;
constexpr float AmperesPerPosition = 37.5f;
constexpr int16_t TopSetpoint = 160;

// The line voltage (kV, excluded) that feeds the machines and traction.
constexpr float WorkingLineVoltage = 19.0f;

inline float LineVoltage() {
    const LocoSection* first = Section(1);
    return first ? first->LineVoltage : 0.0f;
}

// The current limit of a controller position: the distance beyond the zero
// zone times 37.5 A.
inline float CurrentLimitOf(float position) {
    if (position > ZeroZone) return (position - ZeroZone) * AmperesPerPosition;
    if (position < -ZeroZone) return (-position - ZeroZone) * AmperesPerPosition;
    return 0.0f;
}

}  // namespace ep1m
