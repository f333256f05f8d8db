// A TEP70 loaded on the fake engine, for the tests of its steps, input and
// cab; keys, controls and pressures are set by hand.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "dynamics/cab_controls.h"
#include "platform/random.h"
#include "program/reset.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"
#include "tests/support/fake_engine.h"
#include "tests/vehicles/helpers/unit_fixture.h"
#include "vehicles/tep70/tep70.h"

class Tep70Test : public ::testing::Test, protected UnitHands {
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

    // The shell counts the key guard for this unit.
    static void InputTick(std::initializer_list<int32_t> keys) { TickInput(keys, KeyRepeatDelay, tep70_HandleInput); }

    static LocoSection& Section() { return LocoSections[1]; }
    static float& Notch() { return LocoSections[1].TapPosition; }
    static Bogie& Front() { return Bogies[1]; }
};

// Key codes the tests press.
namespace keys {
constexpr int32_t Shift = 0x10;
constexpr int32_t A = 0x41, D = 0x44, E = 0x45, H = 0x48, Q = 0x51, S = 0x53, V = 0x56, W = 0x57, X = 0x58;
}  // namespace keys
