// An M62 loaded on the fake engine, for the tests of its steps and input;
// keys, controls and pressures are set by hand.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "circuits/circuit_model.h"
#include "dynamics/cab_controls.h"
#include "platform/random.h"
#include "program/reset.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"
#include "tests/support/fake_engine.h"
#include "tests/vehicles/helpers/unit_fixture.h"
#include "vehicles/m62/m62.h"

class M62Test : public ::testing::Test, protected UnitHands {
protected:
    void SetUp() override {
        ResetAllState();
        InstallFakeEngine();
        FixRandomizeSeed(7);
        ParseSettingsLines({"LocNum=001", "LocomotiveType=1462", "TMPressure=5.0", "ChargingPressure=5.0"});
        ApplySettings();
        AddSupplyAndReturnElements();
        m62_LoadResources();
        m62_SetReadyState();
    }
    void TearDown() override {
        FixRandomizeSeed(0);
        ResetAllState();
    }

    // The shell counts the key guard for this unit.
    static void InputTick(std::initializer_list<int32_t> keys) { TickInput(keys, KeyRepeatDelay, m62_HandleInput); }

    static LocoSection& Section() { return LocoSections[1]; }
    static float& Notch() { return LocoSections[1].TapPosition; }
    static Bogie& Front() { return Bogies[1]; }

    // The diesel running and the two switches that let it pull.
    static void RunningWithTraction() {
        M62DieselState = 1.0f;
        SetControl(m62::TractionSwitch, 1);
        SetControl(m62::SafetyDevice, 1);
    }
};

// Key codes the tests press.
namespace keys {
constexpr int32_t Shift = 0x10;
constexpr int32_t A = 0x41, D = 0x44, E = 0x45, H = 0x48, Q = 0x51, S = 0x53, W = 0x57;
}  // namespace keys
