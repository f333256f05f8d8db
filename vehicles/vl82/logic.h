// What the VL82m's input and steps share: the ids they address, the readers
// and writers of the equipment (vehicles/shared/readers.h) and the loads'
// and breakers' states. Only the unit's own files include it.
#pragma once

#include <cstdint>

#include "state/registries.h"
#include "vehicles/shared/readers.h"

namespace vl82 {

using namespace readers;

// The cab controls the unit's code moves.
constexpr int32_t Reverser = 340;
constexpr int32_t SecondHandle = 341;
constexpr int8_t ReverserNeutral = 1;

constexpr int8_t ControllerTop = 38;
// The second run of the controller starts above this notch; the Shift jumps
// stop here and at the top.
constexpr int8_t FirstRunTop = 25;
// Ticks the controller and the reverser wait after a move.
constexpr int32_t ControllerDelay = 10;
// Ticks the second handle waits after a move.
constexpr uint8_t SecondHandleDelay = 8;

constexpr int32_t MainReservoir = 8;
constexpr int32_t LocoBrakeCylinder = 17;
// The cock that cuts the driver's brake valve out; the three-position cock
// of section 1's pneumatic panel was registered under the same id first.
constexpr int32_t BrakeValveCock = 31;
constexpr int32_t RearEndCock = 22;
constexpr int32_t FrontEndCock = 21;

// Sound slots of the unit's bank.
constexpr int SoundSafetyValve = 8;
constexpr int SoundCompressors = 18;
constexpr int SoundFans = 19;
constexpr int SoundAuxCompressors = 20;
constexpr int SoundWhistle = 21;
constexpr int SoundHorn = 22;
constexpr int SoundTransformer = 23;
constexpr int SoundMotors = 24;
constexpr int SoundMainSwitchOff = 25;
constexpr int SoundMainSwitchOn = 26;
constexpr int SoundClick = 27;

// A load carrying current.
inline bool Energised(int32_t id) { return ReturnOf(id) == 1; }
inline bool Dead(int32_t id) { return ReturnOf(id) == 0; }
inline bool Powered(int32_t id) { return SupplyOf(id) == 1; }

// The on state of the breaker bound to that element; false for none.
inline bool RelayIsOn(int32_t elementId) {
    for (int32_t i = 1; i <= RelayCount; ++i) {
        const Relay& relay = Relays[static_cast<std::size_t>(i)];
        if (relay.ElementId == elementId) return relay.On == 1;
    }
    return false;
}

inline double BatteryVoltageOf(int32_t section) {
    const LocoSection* s = Section(section);
    return s ? s->BatteryVoltage : 0.0;
}

// A section-1 element and its section-2 twin.
struct Pair {
    int32_t First, Second;
    int32_t Of(int section) const { return section == 0 ? First : Second; }
};

// The cab drawing's smoothed part values back to 0 (cab_drawing.cpp).
void ResetDrawing();

}  // namespace vl82
