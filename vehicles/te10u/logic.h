// What the 2TE10U's steps share: the readers of the equipment they address
// by id (vehicles/shared/readers.h) and each section's controller notch.
// Only the unit's own files include it.
#pragma once

#include <cstdint>

#include "state/registries.h"
#include "state/variables.h"
#include "vehicles/shared/readers.h"

namespace te10u {

using namespace readers;

// The controller notch of section s, 0 to 15.
inline float NotchOf(int s) {
    const LocoSection* section = Section(s);
    return section ? section->TapPosition : 0.0f;
}

}  // namespace te10u
