// A VL80t loaded on the fake engine, for the tests of its input, receiver
// exchange, steps and drawing; keys, controls, marks and pressures are set by
// hand.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "circuits/circuit_model.h"
#include "dynamics/cab_controls.h"
#include "links/receiver.h"
#include "platform/random.h"
#include "program/reset.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"
#include "tests/support/fake_engine.h"
#include "vehicles/vl80t/logic.h"
#include "vehicles/vl80t/vl80t.h"

class Vl80tTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllState();
        InstallFakeEngine();
    }
    void TearDown() override {
        ScriptRandomDraws({});
        FixRandomizeSeed(0);
        ResetAllState();
    }

    static void Load(const std::vector<std::string>& settings = {}, const char* number = "1423") {
        std::vector<std::string> lines = {std::string("LocNum=") + number, "LocomotiveType=880", "TMPressure=5.0",
                                          "ChargingPressure=5.0"};
        lines.insert(lines.end(), settings.begin(), settings.end());
        ParseSettingsLines(lines);
        ApplySettings();
        AddSupplyAndReturnElements();
        vl80t_LoadResources();
    }
    static void LoadReady(const char* number = "1423", const std::vector<std::string>& settings = {}) {
        FixRandomizeSeed(7);
        Load(settings, number);
        vl80t_SetReadyState();
    }
    // No element carries a mark of a previous propagation.
    static void ClearMarks() {
        for (int32_t i = 1; i <= SchematicElementCount; ++i) {
            CircuitElements[static_cast<std::size_t>(i)].ReturnMark = 0;
            CircuitElements[static_cast<std::size_t>(i)].SupplyMark = 0;
        }
    }

    static void HoldKeys(std::initializer_list<int32_t> keys) {
        std::lock_guard lock(FakeMutex);
        Fake.KeysDown = std::set<int32_t>(keys);
    }
    // One process tick of the input: the shell counts the repeat delay and
    // the debounces down, then the unit reads the keys held.
    static void InputTick(std::initializer_list<int32_t> keys) {
        HoldKeys(keys);
        if (ControllerRepeatDelay > 0) --ControllerRepeatDelay;
        for (int32_t k = 1; k <= CabControlCount; ++k) {
            CabControl& control = CabControls[static_cast<std::size_t>(k)];
            if (control.Debounce > 0) --control.Debounce;
        }
        vl80t_HandleInput();
    }

    static int8_t Position(int32_t id) { return CabControlById(id).Position; }
    static void SetControl(int32_t id, int8_t position) { FindCabControl(id)->Position = position; }
    static Reservoir& Air(int32_t id) { return *FindReservoir(id); }
    static LocoSection& Sec(int n) { return LocoSections[static_cast<std::size_t>(n)]; }
    static CircuitElement& Element(int32_t id) { return *FindCircuitElement(id); }
    static bool Closed(int32_t id) { return CircuitElementById(id).Closed == 1; }
    static void Energise(int32_t id, bool on = true) { Element(id).ReturnMark = on ? 1 : 0; }
    static void Power(int32_t id, bool on = true) { Element(id).SupplyMark = on ? 1 : 0; }
};

// Key codes the tests press.
namespace keys {
constexpr int32_t Ctrl = 17;
constexpr int32_t A = 65, D = 68, E = 69, Q = 81, S = 83, W = 87;
}  // namespace keys
