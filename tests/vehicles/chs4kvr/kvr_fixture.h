// A ChS4 KVR loaded on the fake engine and put in running order, for the
// tests of its input, steps and drawing.
#pragma once

#include <cstdint>

#include "tests/vehicles/helpers/loaded_unit.h"
#include "vehicles/chs4kvr/chs4kvr.h"

using Chs4KvrTest = LoadedUnitTest<chs4kvr_LoadResources, chs4kvr_SetReadyState, chs4kvr_HandleInput, 524>;

// Key codes the tests press.
namespace kvr_keys {
constexpr int32_t Shift = 0x10, Ctrl = 0x11;
constexpr int32_t A = 0x41, D = 0x44, E = 0x45, P = 0x50, Q = 0x51, S = 0x53, W = 0x57;
}  // namespace kvr_keys
