// What the ChS8's input and steps share: the ids they address, the readers
// and writers of the equipment (vehicles/shared/readers.h), and the state
// the steps keep between ticks. Only the unit's own files include it.
#pragma once

#include <cstdint>

#include "state/registries.h"
#include "vehicles/shared/readers.h"

namespace chs8 {

using namespace readers;

// The cab controls the unit's code moves or reads.
constexpr int32_t Reverser = 34031;
constexpr int32_t Controller = 340211;
constexpr int32_t RheostaticHandle = 3241;

// Reverser positions.
constexpr int8_t ReverserForward = 0;
constexpr int8_t ReverserNeutral = 1;
constexpr int8_t ReverserBackward = 2;

// The tap changers' air motors: their angle in quarter-position steps, 10
// to 45, two tap positions a turn.
inline int32_t Chs8TapMotorPhase1 = 15;
inline int32_t Chs8TapMotorPhase2 = 15;
// The last section-1 phase for which the air motor's puff was decided.
inline int32_t Chs8TapPuffPhase = 15;
// Each section's static converter runs (set once a second).
inline uint8_t Chs8UnipulsRunning1 = 0;
inline uint8_t Chs8UnipulsRunning2 = 0;
// The load current the cab ammeters show, smoothed, A.
inline double Chs8AmmeterCurrent = 0.0;

constexpr int32_t MainReservoir = 902;
constexpr int32_t MainBreaker1 = 60001, MainBreaker2 = 60002;

// Sound slots of the unit's bank.
constexpr int SoundSafetyValve = 8;
constexpr int SoundFansStart = 18;
constexpr int SoundFans = 19;
constexpr int SoundBreakerOn = 20;
constexpr int SoundBreakerOff = 21;
constexpr int SoundClick = 22;
constexpr int SoundConverter = 23;
constexpr int SoundAuxCompressor = 24;
constexpr int SoundTransformer = 25;
constexpr int SoundAirMotor = 26;
constexpr int SoundCompressors = 27;
constexpr int SoundMotors = 28;
constexpr int SoundWhistle = 29;
constexpr int SoundHorn = 30;

// The tap changers' position contacts that follow the tap position once a
// second, in the two groups the slow step sets apart (tap_changer.cpp); the
// others follow it ten times a second.
void SetSlowTapZeroContacts();
void SetSlowTapRangeContacts();
// Ten times a second: both air motors' phase steps, then the fast position
// contacts; forty times a second: both motors' cam contacts.
void StepTapChangers();
void SetCamContacts();

// The driver's hint line, rebuilt by the control logic while the driver is
// no professional (slow_step.cpp).
void BuildHints();

}  // namespace chs8
