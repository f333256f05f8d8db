// What the TEP70's steps share: the readers of the equipment they address
// by id (vehicles/shared/readers.h) and the controller notch. Only the
// unit's own files include it.
#pragma once

#include <cstdint>

#include "state/registries.h"
#include "vehicles/shared/readers.h"

namespace tep70 {

using namespace readers;

// The controller notch, 0 to 15.
inline float Notch() {
    const LocoSection* section = Section();
    return section ? section->TapPosition : 0.0f;
}

}  // namespace tep70
