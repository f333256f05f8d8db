// A ChS4 loaded on the fake engine and put in running order, for the tests
// of its input and steps.
#pragma once

#include <cstdint>

#include "tests/vehicles/helpers/loaded_unit.h"
#include "vehicles/chs4/chs4.h"

using Chs4Test = LoadedUnitTest<chs4_LoadResources, chs4_SetReadyState, chs4_HandleInput, 523>;

// Key codes the tests press.
namespace keys {
constexpr int32_t Shift = 0x10, Ctrl = 0x11;
constexpr int32_t A = 0x41, D = 0x44, E = 0x45, P = 0x50, Q = 0x51, S = 0x53, W = 0x57;
}  // namespace keys
