// A ChS7 loaded on the fake engine, for the tests of its steps, input and
// cab; keys, controls and pressures are set by hand.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

#include "dynamics/cab_controls.h"
#include "platform/random.h"
#include "program/reset.h"
#include "sound/sound.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/resources.h"
#include "state/settings.h"
#include "tests/support/fake_engine.h"
#include "tests/vehicles/helpers/unit_fixture.h"
#include "vehicles/chs7/chs7.h"

class Chs7Test : public ::testing::Test, protected UnitHands {
protected:
    void SetUp() override { Load("001"); }
    void TearDown() override {
        FixRandomizeSeed(0);
        ResetAllState();
    }

    // Number 001 has the KLUB, 120 the speedometer and the plain cab signal;
    // sharedModels empty shared model slots stand ready as the program's
    // init leaves them.
    static void Load(const std::string& number, int sharedModels = 0) {
        ResetAllState();
        InstallFakeEngine();
        FixRandomizeSeed(7);
        ParseSettingsLines({"LocNum=" + number, "LocomotiveType=822", "TMPressure=5.0", "ChargingPressure=5.0"});
        ApplySettings();
        KlubFitted = number == "001" ? 1 : 0;
        if (sharedModels > 0) {
            ResModels.assign(static_cast<std::size_t>(sharedModels) + 1, 0);
            ResModelCount = static_cast<int16_t>(sharedModels);
        }
        chs7_LoadResources();
    }

    // The shell counts the key guard for this unit.
    static void InputTick(std::initializer_list<int32_t> keys) { TickInput(keys, KeyRepeatDelay, chs7_HandleInput); }
    static void InputTicks(int n, std::initializer_list<int32_t> keys) {
        for (int k = 0; k < n; ++k) InputTick(keys);
    }

    static void SetSafetyDevices(int8_t position) { FindCabControl(chs7::SafetyDeviceSwitch)->Position = position; }
    // Both pantographs shown raised under a catenary of kv kilovolts, the
    // breaker closed and the safety devices on.
    static void Energise(double kv = 3.0) {
        CatenaryVoltage = kv;
        Gauges[chs7::Pantograph1Gauge].ShownValue = 1.0;
        Chs7BreakerOn = Chs7BreakerOn2 = 1;
        Chs7BreakerSwitch = 1;
        SetSafetyDevices(1);
        Bogies[1].Direction = 1;
    }

    static LocoSection& Section() { return LocoSections[1]; }
    static float& Position() { return LocoSections[1].TapPosition; }
    static int Starts(int slot) { return SoundSlotInfo(slot).StartCount; }
};

// Key codes the tests press.
namespace keys {
constexpr int32_t Shift = 0x10;
constexpr int32_t A = 0x41, C = 0x43, D = 0x44, E = 0x45, F = 0x46, I = 0x49, O = 0x4F, P = 0x50, Q = 0x51,
                  R = 0x52, S = 0x53, T = 0x54, W = 0x57, Y = 0x59;
}  // namespace keys
