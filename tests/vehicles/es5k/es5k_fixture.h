// A 2ES5K loaded on the fake engine, for the tests of its input, steps,
// receiver exchange, display and cab: keys, marks, controls and pressures
// are set by hand.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "circuits/circuit_model.h"
#include "dynamics/cab_controls.h"
#include "platform/random.h"
#include "program/reset.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"
#include "tests/support/fake_engine.h"
#include "tests/vehicles/helpers/unit_fixture.h"
#include "vehicles/es5k/es5k.h"

class Es5kTest : public ::testing::Test, protected UnitHands {
protected:
    void SetUp() override { Load("001"); }
    void TearDown() override {
        FixRandomizeSeed(0);
        ResetAllState();
    }

    // The shell fits the KLUB from the number before the load: not on 57 to 71.
    static void Load(const std::string& number) {
        ResetAllState();
        InstallFakeEngine();
        FixRandomizeSeed(7);
        ParseSettingsLines({"LocNum=" + number, "LocomotiveType=23152"});
        ApplySettings();
        const int n = std::stoi(number);
        KlubFitted = n >= 57 && n <= 71 ? 0 : 1;
        Klub2Fitted = KlubFitted ? 0 : 1;
        AddSupplyAndReturnElements();
        es5k_LoadResources();
        es5k_SetReadyState();
    }

    // The shell counts the key guard for this unit.
    static void InputTick(std::initializer_list<int32_t> keys) { TickInput(keys, KeyRepeatDelay, es5k_HandleInput); }

    static CircuitElement& Element(int32_t id) {
        CircuitElement* element = FindCircuitElement(id);
        EXPECT_NE(element, nullptr) << id;
        static CircuitElement none;
        return element ? *element : none;
    }
    static void SetReturn(int32_t id, uint8_t mark) { Element(id).ReturnMark = mark; }
    static void SetSupply(int32_t id, uint8_t mark) { Element(id).SupplyMark = mark; }
    static CabControl& Control(int32_t id) { return *FindCabControl(id); }
};

// Key codes the tests press.
namespace keys {
constexpr int32_t Shift = 0x10, Ctrl = 0x11;
constexpr int32_t A = 'A', C = 'C', D = 'D', E = 'E', Q = 'Q', S = 'S', W = 'W';
constexpr int32_t FieldUp = 187, FieldDown = 189;
}  // namespace keys
