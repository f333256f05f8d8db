// A ChS4t loaded on the fake engine and put in running order, for the
// tests of its input, steps and drawing.
#pragma once

#include <cstdint>

#include "tests/vehicles/helpers/loaded_unit.h"
#include "vehicles/chs4t/chs4t.h"

using Chs4tTest = LoadedUnitTest<chs4t_LoadResources, chs4t_SetReadyState, chs4t_HandleInput, 621>;

// Key codes the tests press.
namespace chs4t_keys {
constexpr int32_t Shift = 0x10, Ctrl = 0x11;
constexpr int32_t A = 0x41, D = 0x44, E = 0x45, F = 0x46, P = 0x50, Q = 0x51, S = 0x53, W = 0x57;
constexpr int32_t Comma = 0xBC, Period = 0xBE;
}  // namespace chs4t_keys
