// A twin-section electric of the VL80t's kind loaded on the fake engine, for
// the tests of its loading, input, steps and drawing; keys, controls, marks
// and pressures are set by hand. Each unit's fixture names its loading,
// running order and input procedures, its type code, and the number it
// loads by default.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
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
#include "tests/vehicles/helpers/unit_fixture.h"

template <void (*LoadResources)(), void (*SetReadyState)(), void (*HandleInput)(), int TypeCode>
class TwinSectionUnitTest : public FreshEngineTest, protected UnitHands {
protected:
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

    // The shell counts the controller's repeat delay for these units, and
    // their cab controls keep debounces.
    static void InputTick(std::initializer_list<int32_t> keys) {
        TickInput(keys, ControllerRepeatDelay, HandleInput, Debounces::CountedDown);
    }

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
