// A 2ES5K loaded on the fake engine, for the tests of its input, steps,
// receiver exchange, display and cab: keys, marks, controls and pressures
// are set by hand.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <mutex>
#include <set>
#include <string>

#include "circuits/circuit_model.h"
#include "dynamics/cab_controls.h"
#include "platform/random.h"
#include "program/reset.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"
#include "tests/support/fake_engine.h"
#include "vehicles/es5k/es5k.h"

class Es5kTest : public ::testing::Test {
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

    static void HoldKeys(std::initializer_list<int32_t> keys) {
        std::lock_guard lock(FakeMutex);
        Fake.KeysDown = std::set<int32_t>(keys);
    }
    // One process tick of the input: the shell counts the key guard down,
    // then the unit reads the keys held.
    static void InputTick(std::initializer_list<int32_t> keys) {
        HoldKeys(keys);
        if (KeyRepeatDelay > 0) --KeyRepeatDelay;
        es5k_HandleInput();
    }

    static CircuitElement& Element(int32_t id) {
        CircuitElement* element = FindCircuitElement(id);
        EXPECT_NE(element, nullptr) << id;
        static CircuitElement none;
        return element ? *element : none;
    }
    static void SetReturn(int32_t id, uint8_t mark) { Element(id).ReturnMark = mark; }
    static void SetSupply(int32_t id, uint8_t mark) { Element(id).SupplyMark = mark; }
    static bool Closed(int32_t id) { return CircuitElementById(id).Closed == 1; }
    static CabControl& Control(int32_t id) { return *FindCabControl(id); }
    static Reservoir& Air(int32_t id) { return *FindReservoir(id); }
};

// Key codes the tests press.
namespace keys {
constexpr int32_t Shift = 0x10, Ctrl = 0x11;
constexpr int32_t A = 'A', C = 'C', D = 'D', E = 'E', Q = 'Q', S = 'S', W = 'W';
constexpr int32_t FieldUp = 187, FieldDown = 189;
}  // namespace keys
