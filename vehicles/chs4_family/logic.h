// What the input and steps of the ChS4 family (the ChS4 and the ChS4 KVR)
// share: the ids and ranges of their controls, and the readers and writers
// of the equipment they address by id (vehicles/shared/readers.h). Only the
// family's own files include it.
#pragma once

#include <cstdint>

#include "state/registries.h"
#include "vehicles/shared/readers.h"

namespace chs4_family {

using namespace readers;

// The cab controls the unit's code moves or reads.
constexpr int32_t Controller = 34021;
constexpr int32_t Reverser = 3401;
constexpr int32_t MainSwitchHandle = 368;
constexpr int32_t EpkKey = 1505;

// Reverser positions.
constexpr int8_t ReverserForward = 0;
constexpr int8_t ReverserNeutral = 1;
constexpr int8_t ReverserBackward = 2;

// The tap changer runs from position 0 to 32.
constexpr float TapFirst = 0.0f;
constexpr float TapLast = 32.0f;

// The auxiliary machines count as running only above this line voltage, kV.
constexpr float MachinesRunVoltage = 19.0f;

}  // namespace chs4_family
