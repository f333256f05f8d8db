// What the multiple units' steps share: the readers of the equipment they
// address by id (vehicles/shared/readers.h) and the traction level. Only
// the units' own files include it.
#pragma once

#include <cstdint>

#include "state/registries.h"
#include "vehicles/shared/readers.h"

namespace emu {

using namespace readers;

// The one traction level of every motor wheelset: traction above 0,
// electric braking below.
inline float TractionLevel() {
    const LocoSection* section = Section();
    return section ? section->TapPosition : 0.0f;
}

}  // namespace emu
