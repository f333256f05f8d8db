// A twin-section electric of the VL80t's kind loaded on the fake engine, for
// the tests of its loading, input, steps and drawing; keys, controls, marks
// and pressures are set by hand. Each unit's fixture names its loading,
// running order and input procedures, its type code, and the number it
// loads by default.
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
#include "state/resources.h"
#include "state/settings.h"
#include "tests/support/fake_engine.h"

template <void (*LoadResources)(), void (*SetReadyState)(), void (*HandleInput)(), int TypeCode>
class TwinSectionUnitTest : public ::testing::Test {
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

    // The unit loaded with the brakes charged to 5 atm and the settings
    // given, as it stands before the driver.
    static void LoadNumbered(const std::string& number, const std::vector<std::string>& settings) {
        std::vector<std::string> lines = {"LocNum=" + number, "LocomotiveType=" + std::to_string(TypeCode),
                                          "TMPressure=5.0", "ChargingPressure=5.0"};
        lines.insert(lines.end(), settings.begin(), settings.end());
        ParseSettingsLines(lines);
        ApplySettings();
        AddSupplyAndReturnElements();
        LoadResources();
    }
    // The same from a fixed seed, then put in running order.
    static void LoadNumberedReady(const std::string& number, const std::vector<std::string>& settings) {
        FixRandomizeSeed(7);
        LoadNumbered(number, settings);
        SetReadyState();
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
        HandleInput();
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

    // The last turn about one axis of each draw of a cab model slot.
    static std::vector<double> TurnsOf(int slot, const char* axis = "RotateZ") {
        std::vector<double> turns;
        for (const auto& frame : FakeFramesOfDraws(LocoModels[static_cast<std::size_t>(slot)])) {
            auto rotations = CallsNamed(frame, axis);
            if (!rotations.empty()) turns.push_back(rotations.back().Args[0]);
        }
        return turns;
    }
    // The alpha of the last colour set by each draw of a cab model slot.
    static std::vector<int32_t> AlphasOf(int slot) {
        std::vector<int32_t> alphas;
        for (const auto& frame : FakeFramesOfDraws(LocoModels[static_cast<std::size_t>(slot)])) {
            auto colours = CallsNamed(frame, "Color3D");
            if (!colours.empty()) alphas.push_back(static_cast<int32_t>(colours.back().Args[1]));
        }
        return alphas;
    }
};
