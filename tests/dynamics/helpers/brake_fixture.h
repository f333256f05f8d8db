// Common ground of the brake tests: a clean state with the trouble table, the
// settings a brake needs, and cab switches that the test sets by id.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "dynamics/brake_neighbours.h"
#include "program/reset.h"
#include "route/troubles.h"
#include "state/settings.h"

inline std::map<int32_t, int8_t>& StubSwitchStates() {
    static std::map<int32_t, int8_t> states;
    return states;
}

inline int8_t StubSwitchState(int32_t id) {
    auto found = StubSwitchStates().find(id);
    return found == StubSwitchStates().end() ? 0 : found->second;
}

class BrakeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllState();
        RegisterTroubles();
        StubSwitchStates().clear();
        CabSwitchStateHook = StubSwitchState;
        UseSettings({});
    }
    void TearDown() override {
        CabSwitchStateHook = nullptr;
        AdhesionCoefHook = nullptr;
    }

    // Charging pressure 5.0 and tight pipes unless a line says otherwise.
    static void UseSettings(std::vector<std::string> lines) {
        std::vector<std::string> all = {"TMPressure=5.0", "ChargingPressure=5.0", "TMdensity=0",
                                        "BrakePressureOn100=33"};
        all.insert(all.end(), lines.begin(), lines.end());
        ParseSettingsLines(all);
        ApplySettings();
    }

    static void SetSwitch(int32_t id, int8_t state) { StubSwitchStates()[id] = state; }
    static void SetTrouble(int number, int16_t state) { Troubles[static_cast<std::size_t>(number)].State = state; }
};
