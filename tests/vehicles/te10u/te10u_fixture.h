// A 2TE10U loaded on the fake engine, for the tests of its steps and input;
// keys, controls and pressures are set by hand.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "circuits/circuit_model.h"
#include "dynamics/cab_controls.h"
#include "links/receiver.h"
#include "platform/desktop.h"
#include "platform/random.h"
#include "program/reset.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"
#include "tests/support/fake_engine.h"
#include "tests/vehicles/helpers/unit_fixture.h"
#include "vehicles/te10u/te10u.h"

class Te10uTest : public ::testing::Test, protected UnitHands {
protected:
    void SetUp() override { Load({}); }
    void TearDown() override {
        FixRandomizeSeed(0);
        ResetAllState();
    }
    // A fresh load with these settings added, in running order.
    // A receiver desktop given stands in for the system's during the load.
    static void Load(std::initializer_list<std::string> extra, bool ready = true, uint32_t seed = 7,
                     DesktopServices* desktop = nullptr) {
        ResetAllState();
        InstallFakeEngine();
        FixRandomizeSeed(seed);
        UseReceiverDesktop(desktop);
        std::vector<std::string> lines = {"LocNum=001", "LocomotiveType=21014", "TMPressure=5.0",
                                          "ChargingPressure=5.0"};
        lines.insert(lines.end(), extra.begin(), extra.end());
        ParseSettingsLines(lines);
        ApplySettings();
        AddSupplyAndReturnElements();
        te10u_LoadResources();
        UseReceiverDesktop(nullptr);
        if (ready) te10u_SetReadyState();
    }

    // The shell counts the key guard for this unit.
    static void InputTick(std::initializer_list<int32_t> keys) { TickInput(keys, KeyRepeatDelay, te10u_HandleInput); }

    static float& Notch(int s) { return LocoSections[static_cast<std::size_t>(s)].TapPosition; }
};

// Key codes the tests press.
namespace keys {
constexpr int32_t Shift = 0x10, Control = 0x11;
constexpr int32_t A = 0x41, D = 0x44, E = 0x45, H = 0x48, Q = 0x51, S = 0x53, V = 0x56, W = 0x57, X = 0x58;
}  // namespace keys
