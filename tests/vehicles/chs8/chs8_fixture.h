// A ChS8 loaded on the fake engine and put in running order, for the tests
// of its input and steps; keys, controls, marks and pressures are set by hand.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <mutex>
#include <set>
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
#include "vehicles/chs8/chs8.h"
#include "vehicles/chs8/logic.h"

class Chs8Test : public ::testing::Test {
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

    static void HoldKeys(std::initializer_list<int32_t> keys) {
        std::lock_guard lock(FakeMutex);
        Fake.KeysDown = std::set<int32_t>(keys);
    }
    // One process tick of the input: the shell counts the guards down, then
    // the unit reads the keys held.
    static void InputTick(std::initializer_list<int32_t> keys) {
        HoldKeys(keys);
        if (KeyRepeatDelay > 0) --KeyRepeatDelay;
        for (int32_t k = 1; k <= CabControlCount; ++k) {
            CabControl& control = CabControls[static_cast<std::size_t>(k)];
            if (control.Debounce > 0) --control.Debounce;
        }
        chs8_HandleInput();
    }

    static int8_t Position(int32_t id) { return CabControlById(id).Position; }
    static void SetControl(int32_t id, int8_t position) { FindCabControl(id)->Position = position; }
    static Reservoir& Air(int32_t id) { return *FindReservoir(id); }
    static LocoSection& Sec(int n) { return LocoSections[static_cast<std::size_t>(n)]; }
    static CircuitElement& Element(int32_t id) { return *FindCircuitElement(id); }
    static bool Closed(int32_t id) { return CircuitElementById(id).Closed == 1; }
    static void SetSwitch(int32_t id, int8_t state) { FindCabSwitch(id)->State = state; }
};

// Key codes the tests press.
namespace keys {
constexpr int32_t Shift = 0x10, Ctrl = 0x11;
constexpr int32_t A = 0x41, D = 0x44, E = 0x45, F = 0x46, Q = 0x51, S = 0x53, W = 0x57, Five = 0x35;
constexpr int32_t Comma = 188, Period = 190;
}  // namespace keys
