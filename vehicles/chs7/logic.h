// What the ChS7's steps share: the readers of the equipment they address
// by id (vehicles/shared/readers.h), the controller position and the tap
// changer's layout. Only the unit's own files include it.
#pragma once

#include <cstdint>

#include "state/registries.h"
#include "vehicles/chs7/tap_changer.h"
#include "vehicles/shared/readers.h"

namespace chs7 {

using namespace readers;

// The controller position 0..56 in quarters.
inline float Position() {
    const LocoSection* section = Section();
    return section ? section->TapPosition : 0.0f;
}

// Series to 20, series-parallel to 38, parallel to 56.
constexpr tap_changer::Layout TapLayout = {56.0f, {20.0f, 38.0f}};

}  // namespace chs7
