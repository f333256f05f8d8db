// A ChS8 loaded on the fake engine and put in running order, for the tests
// of its input and steps; keys, controls, marks and pressures are set by hand.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "circuits/circuit_model.h"
#include "dynamics/cab_controls.h"
#include "links/panel.h"
#include "links/receiver.h"
#include "platform/random.h"
#include "program/reset.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"
#include "tests/support/fake_engine.h"
#include "tests/vehicles/helpers/unit_fixture.h"
#include "vehicles/chs8/chs8.h"
#include "vehicles/chs8/logic.h"

class Chs8Test : public ::testing::Test, protected UnitHands {
protected:
    void SetUp() override {
        ResetAllState();
        InstallFakeEngine();
        FixRandomizeSeed(7);
        ParseSettingsLines({"LocNum=001", "LocomotiveType=812", "TMPressure=5.0", "ChargingPressure=5.0"});
        ApplySettings();
        AddSupplyAndReturnElements();
        chs8_LoadResources();
        chs8_SetReadyState();
    }
    void TearDown() override {
        LptPanelActive = 0;
        LptInputs.fill(0);
        ReceiverReply.clear();
        FixRandomizeSeed(0);
        ScriptRandomDraws({});
        ResetAllState();
    }

    // The shell counts the key guard for this unit, and its cab controls
    // keep debounces.
    static void InputTick(std::initializer_list<int32_t> keys) {
        TickInput(keys, KeyRepeatDelay, chs8_HandleInput, Debounces::CountedDown);
    }
};

// Key codes the tests press.
namespace keys {
constexpr int32_t Shift = 0x10, Ctrl = 0x11;
constexpr int32_t A = 0x41, D = 0x44, E = 0x45, F = 0x46, Q = 0x51, S = 0x53, W = 0x57, Five = 0x35;
constexpr int32_t Comma = 188, Period = 190;
}  // namespace keys
