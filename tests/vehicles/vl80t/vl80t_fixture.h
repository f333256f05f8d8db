// A VL80t loaded on the fake engine, for the tests of its input, receiver
// exchange, steps and drawing; keys, controls, marks and pressures are set by
// hand.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "circuits/circuit_model.h"
#include "links/receiver.h"
#include "state/registries.h"
#include "tests/vehicles/helpers/twin_section_unit.h"
#include "vehicles/vl80t/logic.h"
#include "vehicles/vl80t/vl80t.h"

class Vl80tTest : public TwinSectionUnitTest<vl80t_LoadResources, vl80t_SetReadyState, vl80t_HandleInput, 880> {
protected:
    static void Load(const std::vector<std::string>& settings = {}, const char* number = "1423") {
        LoadNumbered(number, settings);
    }
    static void LoadReady(const char* number = "1423", const std::vector<std::string>& settings = {}) {
        LoadNumberedReady(number, settings);
    }
    // No element carries a mark of a previous propagation.
    static void ClearMarks() {
        for (int32_t i = 1; i <= SchematicElementCount; ++i) {
            CircuitElements[static_cast<std::size_t>(i)].ReturnMark = 0;
            CircuitElements[static_cast<std::size_t>(i)].SupplyMark = 0;
        }
    }
};

// Key codes the tests press.
namespace keys {
constexpr int32_t Ctrl = 17;
constexpr int32_t A = 65, D = 68, E = 69, Q = 81, S = 83, W = 87;
}  // namespace keys
