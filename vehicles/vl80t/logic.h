// What the VL80t's input, receiver exchange, steps and drawing share: the
// ids they address, the readers and writers of the equipment
// (vehicles/shared/readers.h) and the state kept between ticks. Only the
// unit's own files include it.
#pragma once

#include <cstdint>
#include <string>

#include "state/registries.h"
#include "vehicles/shared/readers.h"

namespace vl80t {

using namespace readers;

// The two handles of the desk, moved by the unit's own keys.
constexpr int32_t Controller = 1214;  // -1..6
constexpr int32_t Reverser = 1212;    // -1..4
constexpr int32_t SafetyDeviceSwitch = 1505;
constexpr int32_t ThreePositionSwitch = 22315;

constexpr int32_t EqualisingReservoir = 1;
constexpr int32_t PipeCopyReservoir = 2;
constexpr int32_t MainReservoir = 8;
constexpr int32_t LocoBrakeCylinder = 17;
constexpr int32_t BrakeValveCock = 31;

// The tap changer's travel.
constexpr float TapTop = 38.0f;

// Sound slots of the unit's bank.
constexpr int SoundSafetyValve = 8;
constexpr int SoundCompressors = 18;
constexpr int SoundFans = 19;
constexpr int SoundTransformer = 20;
constexpr int SoundMachineStart = 21;
constexpr int SoundWhistle = 22;
constexpr int SoundHorn = 23;
constexpr int SoundPhaseSplitters = 24;
constexpr int SoundMotors = 25;
constexpr int SoundServo = 26;
constexpr int SoundMainSwitchOff = 27;
constexpr int SoundMainSwitchOn = 28;
constexpr int SoundClick = 29;

// A load carrying current.
inline bool Energised(int32_t id) { return ReturnOf(id) == 1; }
inline bool Powered(int32_t id) { return SupplyOf(id) == 1; }

// The bogies 1 to 4 all turn as the reverser (or the receiver) says.
inline void SetBogieDirections(int8_t direction) {
    for (int b = 1; b <= 4; ++b)
        if (Bogie* bogie = RecordAt(Bogies, b)) bogie->Direction = direction;
}

// The start ramps of the five machines of each section (compressor, then
// fans 1 to 4), 0 off, 0.2 to 0.8 starting, 1 running.
constexpr int MachineCount = 5;
inline float Vl80tMachineStart[2][MachineCount] = {};

// Receiver state, kept for the run.
inline std::string ReceiverAcceptedText;
inline int32_t Vl80tReceiverMainSwitch = 0;
constexpr int BrakeHandleSampleCount = 61;
inline int32_t Vl80tBrakeHandleSamples[BrakeHandleSampleCount] = {};
inline int32_t Vl80tBrakeHandleSampleIndex = 0;

// The status answer "wq=..." of the present state (receiver.cpp).
std::string ReceiverAnswer();

// The overlay's two lines: the receiver's and the handles' (cab_drawing.cpp).
std::string ReceiverLine();
std::string PositionLine();

}  // namespace vl80t
