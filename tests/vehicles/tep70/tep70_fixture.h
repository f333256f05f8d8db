// A TEP70 loaded on the fake engine, for the tests of its steps, input and
// cab; keys, controls and pressures are set by hand.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "dynamics/cab_controls.h"
#include "platform/random.h"
#include "program/reset.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"
#include "tests/support/fake_engine.h"
#include "vehicles/tep70/tep70.h"

class Tep70Test : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllState();
        InstallFakeEngine();
        FixRandomizeSeed(7);
        ParseSettingsLines({"LocNum=001", "LocomotiveType=2070", "TMPressure=5.0", "ChargingPressure=5.0"});
        ApplySettings();
        tep70_LoadResources();
        tep70_SetReadyState();
    }
    void TearDown() override {
        FixRandomizeSeed(0);
        ResetAllState();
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
        tep70_HandleInput();
    }

    static void SetControl(int32_t id, int8_t position) { FindCabControl(id)->Position = position; }
    static Reservoir& Air(int32_t id) { return *FindReservoir(id); }
    static LocoSection& Section() { return LocoSections[1]; }
    static float& Notch() { return LocoSections[1].TapPosition; }
    static Bogie& Front() { return Bogies[1]; }
};

// Key codes the tests press.
namespace keys {
constexpr int32_t Shift = 0x10;
constexpr int32_t A = 0x41, D = 0x44, E = 0x45, H = 0x48, Q = 0x51, S = 0x53, V = 0x56, W = 0x57, X = 0x58;
}  // namespace keys
