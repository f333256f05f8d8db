// A VL82m loaded on the fake engine, for the tests of its loading, input,
// steps and drawing; keys, controls, marks and pressures are set by hand.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/random.h"
#include "state/registries.h"
#include "tests/vehicles/helpers/twin_section_unit.h"
#include "vehicles/vl82/logic.h"
#include "vehicles/vl82/vl82.h"

class Vl82Test : public TwinSectionUnitTest<vl82_LoadResources, vl82_SetReadyState, vl82_HandleInput, 882> {
protected:
    static void Load(const std::vector<std::string>& settings = {}, const char* number = "7") {
        LoadNumbered(number, settings);
    }
    // Every draw of the load, reseeds included, answers value.
    static void LoadWithEveryDraw(int32_t value, const char* number = "7") {
        FixRandomizeSeed(1);
        ScriptRandomDraws(std::vector<int32_t>(400, value));
        Load({}, number);
        ScriptRandomDraws({});
    }
    static void LoadReady(const char* number = "7") { LoadNumberedReady(number, {}); }
    static void SetSwitch(int32_t id, int8_t state) { FindCabSwitch(id)->State = state; }
};

// Key codes the tests press.
namespace keys {
constexpr int32_t Shift = 16;
constexpr int32_t A = 65, D = 68, E = 69, Q = 81, S = 83, W = 87;
}  // namespace keys
