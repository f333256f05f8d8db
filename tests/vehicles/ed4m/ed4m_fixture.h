// An ED4m loaded on the fake engine, for the tests of its steps, input and
// cab: two motor cars in five, the brake groups of its cars built; keys,
// controls and pressures are set by hand.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "dynamics/cab_controls.h"
#include "dynamics/train_brakes.h"
#include "platform/random.h"
#include "program/reset.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"
#include "tests/support/fake_engine.h"
#include "vehicles/ed4m/ed4m.h"

class Ed4mTest : public ::testing::Test {
protected:
    void SetUp() override { Load("163"); }
    void TearDown() override {
        FixRandomizeSeed(0);
        ResetAllState();
    }

    static void Load(const std::string& number, int motorCars = 2, int cars = 5) {
        ResetAllState();
        InstallFakeEngine();
        FixRandomizeSeed(7);
        ParseSettingsLines({"LocNum=" + number, "LocomotiveType=3154", "WagonsAmount=" + std::to_string(cars),
                            "WagonsWithCondition=" + std::to_string(motorCars), "TMPressure=5.0",
                            "ChargingPressure=5.0", "BrakePressureOn100=50"});
        ApplySettings();
        WagonMass = 40;
        BuildWagonGroups();
        ed4m_LoadResources();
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
        ed4m_HandleInput();
    }

    // Pantographs up under 3.3 kV with the voltage on the line, the breaker
    // closed and the safety devices on: ready to take traction.
    static void ReadyToDrive() {
        CatenaryVoltage = 3.3;
        Ed4mPantographRaised = 1;
        Ed4mMainBreakerOn = 1;
        Ed4mPantographVoltage = 3.3;
        FindCabControl(ed4m::SafetyDeviceSwitch)->Position = 1;
        Bogies[1].Direction = 1;
    }

    static Reservoir& Air(int32_t id) { return *FindReservoir(id); }
    static float& Level() { return LocoSections[1].TapPosition; }
};

// Key codes the tests press.
namespace keys {
constexpr int32_t Shift = 0x10;
constexpr int32_t A = 0x41, D = 0x44, O = 0x4F, P = 0x50, S = 0x53, T = 0x54, V = 0x56, W = 0x57, Y = 0x59;
}  // namespace keys
