// An ED9m loaded on the fake engine, for the tests of its steps, input and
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
#include "vehicles/ed9m/ed9m.h"

class Ed9mTest : public ::testing::Test {
protected:
    void SetUp() override { Load(); }
    void TearDown() override {
        FixRandomizeSeed(0);
        ResetAllState();
    }

    static void Load(int motorCars = 2, int cars = 5) {
        ResetAllState();
        InstallFakeEngine();
        FixRandomizeSeed(7);
        ParseSettingsLines({"LocNum=001", "LocomotiveType=3159", "WagonsAmount=" + std::to_string(cars),
                            "WagonsWithCondition=" + std::to_string(motorCars), "TMPressure=5.0",
                            "ChargingPressure=5.0", "BrakePressureOn100=50"});
        ApplySettings();
        WagonMass = 40;
        BuildWagonGroups();
        ed9m_LoadResources();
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
        ed9m_HandleInput();
    }

    // Pantographs up under 27.5 kV with the voltage on, the breaker closed
    // and the safety devices on, reverser forward: ready to take traction.
    static void ReadyToDrive() {
        CatenaryVoltage = 27.5;
        Ed9mPantographRaised = 1;
        Ed9mMainBreakerOn = 1;
        Ed9mPantographVoltage = 27.5;
        FindCabControl(ed9m::SafetyDeviceSwitch)->Position = 1;
        Bogies[1].Direction = 1;
    }

    static Reservoir& Air(int32_t id) { return *FindReservoir(id); }
    static float& Level() { return LocoSections[1].TapPosition; }
};

// Key codes the tests press.
namespace keys9 {
constexpr int32_t Shift = 0x10;
constexpr int32_t A = 0x41, D = 0x44, H = 0x48, W = 0x57;
}  // namespace keys9
