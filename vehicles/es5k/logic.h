// What the 2ES5K's input, steps and drawing share: the ids, keys and sound
// slots they name, the readers of the equipment (vehicles/shared/readers.h)
// and the controller's current limits. Only the unit's own files include
// it.
#pragma once

#include <cstdint>
#include <string>

#include "state/registries.h"
#include "vehicles/shared/readers.h"

namespace es5k {

using namespace readers;

// Keyed cab controls the steps read or the receiver sets.
constexpr int32_t SafetyDeviceSwitch = 1505;
constexpr int32_t CabLightSwitch = 5;
constexpr int32_t HeadlightSwitch = 192021;
constexpr int32_t AutoRegulationSwitch = 193112;
constexpr int32_t AuxMachinesSwitch = 195612;

// Cab switches.
constexpr int32_t BrakeValveCock = 1;

// Reservoirs.
constexpr int32_t EqualisingReservoir = 1;
constexpr int32_t BrakePipeCopy = 2;
constexpr int32_t MainReservoir = 8;
constexpr int32_t LocoCylinderLine = 17;
constexpr int32_t CylinderCopy1 = 91;
constexpr int32_t CylinderCopy2 = 92;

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
constexpr int32_t KeyShift = 0x10, KeyCtrl = 0x11;
constexpr int32_t KeyA = 'A', KeyC = 'C', KeyD = 'D', KeyE = 'E', KeyQ = 'Q', KeyS = 'S', KeyW = 'W';
constexpr int32_t KeyFieldUp = 187, KeyFieldDown = 189;  // = and - of the main keyboard

// The controller: a zero zone from -4 to 4 crossed in notches of 4, then
// steps of 0.5 up to 36 either way; 37.5 A of current limit a position
// beyond the zone.
constexpr float ZeroZone = 4.0f;
constexpr float TopPosition = 36.0f;
constexpr float AmperesPerPosition = 37.5f;
constexpr int16_t TopSetpoint = 140;

// The field-weakening stage (0 to 3) of section 1, 0 before the load.
inline float FieldStage() {
    const LocoSection* first = Section(1);
    return first ? first->FieldStep : 0.0f;
}

// The current limit of a controller position: the distance beyond the zero
// zone times 37.5 A.
inline float CurrentLimitOf(float position) {
    if (position > ZeroZone) return (position - ZeroZone) * AmperesPerPosition;
    if (position < -ZeroZone) return (-position - ZeroZone) * AmperesPerPosition;
    return 0.0f;
}

// The "wq=" answer to the receiver program from the current values
// (receiver.cpp).
std::string ReceiverAnswer();
// The overlay's status line: setpoint, current limit, armature and field
// current of wheelset 1 (display.cpp).
std::string StatusLine();

}  // namespace es5k
