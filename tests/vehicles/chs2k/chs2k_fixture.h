// A ChS2K loaded on the fake engine, for the tests of its steps, input,
// monitors and cab; keys, controls and pressures are set by hand.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "dynamics/cab_controls.h"
#include "dynamics/traction_step.h"
#include "platform/random.h"
#include "program/reset.h"
#include "sound/sound.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/resources.h"
#include "state/settings.h"
#include "tests/support/fake_engine.h"
#include "tests/vehicles/helpers/unit_fixture.h"
#include "vehicles/chs2k/chs2k.h"

class Chs2kTest : public ::testing::Test, protected UnitHands {
protected:
    void SetUp() override { Load("001"); }
    void TearDown() override {
        FixRandomizeSeed(0);
        ResetAllState();
    }

    static void Load(const std::string& number) {
        ResetAllState();
        InstallFakeEngine();
        FixRandomizeSeed(7);
        ParseSettingsLines({"LocNum=" + number, "LocomotiveType=343", "TMPressure=5.0", "ChargingPressure=5.0"});
        ApplySettings();
        KlubFitted = 1;
        chs2k_LoadResources();
    }

    // The shell counts the key guard for this unit.
    static void InputTick(std::initializer_list<int32_t> keys) { TickInput(keys, KeyRepeatDelay, chs2k_HandleInput); }
    static void InputTicks(int n, std::initializer_list<int32_t> keys) {
        for (int k = 0; k < n; ++k) InputTick(keys);
    }

    static void SetSafetyDevices(int8_t position) { SetControl(chs2k::SafetyDeviceSwitch, position); }
    // Pantograph 1 shown raised under a catenary of kv kilovolts, the
    // breaker closed, the safety devices on and the reverser forward.
    static void Energise(double kv = 3.0) {
        CatenaryVoltage = kv;
        PantographVoltage = static_cast<float>(kv * 1000.0);
        Gauges[chs2k::Pantograph1Gauge].ShownValue = 1.0;
        Chs2kBreakerOn = 1;
        Chs2kBreakerSwitch = 1;
        SetSafetyDevices(1);
        Bogies[1].Direction = 1;
    }

    static LocoSection& Section() { return LocoSections[1]; }
    static float& Position() { return LocoSections[1].TapPosition; }
    static float& Current() { return Wheelsets[1].ArmatureCurrent; }
    static int Starts(int slot) { return SoundSlotInfo(slot).StartCount; }
};

// Key codes the tests press.
namespace keys {
constexpr int32_t Shift = 0x10;
constexpr int32_t A = 0x41, C = 0x43, D = 0x44, E = 0x45, F = 0x46, H = 0x48, I = 0x49, O = 0x4F, P = 0x50,
                  Q = 0x51, R = 0x52, S = 0x53, V = 0x56, W = 0x57;
}  // namespace keys
