// A VL82m loaded on the fake engine, for the tests of its loading, input,
// steps and drawing; keys, controls, marks and pressures are set by hand.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "circuits/circuit_model.h"
#include "dynamics/cab_controls.h"
#include "platform/random.h"
#include "program/reset.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"
#include "tests/support/fake_engine.h"
#include "vehicles/vl82/logic.h"
#include "vehicles/vl82/vl82.h"

class Vl82Test : public ::testing::Test {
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

    static void Load(const std::vector<std::string>& settings = {}, const char* number = "7") {
        std::vector<std::string> lines = {std::string("LocNum=") + number, "LocomotiveType=882", "TMPressure=5.0",
                                          "ChargingPressure=5.0"};
        lines.insert(lines.end(), settings.begin(), settings.end());
        ParseSettingsLines(lines);
        ApplySettings();
        AddSupplyAndReturnElements();
        vl82_LoadResources();
    }
    // Every draw of the load, reseeds included, answers value.
    static void LoadWithEveryDraw(int32_t value, const char* number = "7") {
        FixRandomizeSeed(1);
        ScriptRandomDraws(std::vector<int32_t>(400, value));
        Load({}, number);
        ScriptRandomDraws({});
    }
    static void LoadReady(const char* number = "7") {
        FixRandomizeSeed(7);
        Load({}, number);
        vl82_SetReadyState();
    }

    static void HoldKeys(std::initializer_list<int32_t> keys) {
        std::lock_guard lock(FakeMutex);
        Fake.KeysDown = std::set<int32_t>(keys);
    }
    // One process tick of the input: the shell counts the guards down, then
    // the unit reads the keys held.
    static void InputTick(std::initializer_list<int32_t> keys) {
        HoldKeys(keys);
        if (ControllerRepeatDelay > 0) --ControllerRepeatDelay;
        for (int32_t k = 1; k <= CabControlCount; ++k) {
            CabControl& control = CabControls[static_cast<std::size_t>(k)];
            if (control.Debounce > 0) --control.Debounce;
        }
        vl82_HandleInput();
    }

    static int8_t Position(int32_t id) { return CabControlById(id).Position; }
    static void SetControl(int32_t id, int8_t position) { FindCabControl(id)->Position = position; }
    static Reservoir& Air(int32_t id) { return *FindReservoir(id); }
    static LocoSection& Sec(int n) { return LocoSections[static_cast<std::size_t>(n)]; }
    static CircuitElement& Element(int32_t id) { return *FindCircuitElement(id); }
    static bool Closed(int32_t id) { return CircuitElementById(id).Closed == 1; }
    // A load carrying current, or one without.
    static void Energise(int32_t id, bool on = true) { Element(id).ReturnMark = on ? 1 : 0; }
    static void Power(int32_t id, bool on = true) { Element(id).SupplyMark = on ? 1 : 0; }
    static void SetSwitch(int32_t id, int8_t state) { FindCabSwitch(id)->State = state; }
};

// Key codes the tests press.
namespace keys {
constexpr int32_t Shift = 16;
constexpr int32_t A = 65, D = 68, E = 69, Q = 81, S = 83, W = 87;
}  // namespace keys
