// An EP1M loaded on the fake engine, for the tests of its regulator, input,
// steps, display and cab: keys, controls and pressures are set by hand.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "dynamics/cab_controls.h"
#include "dynamics/traction_step.h"
#include "dynamics/train_brakes.h"
#include "render/driving_evaluation.h"
#include "platform/random.h"
#include "program/reset.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"
#include "tests/support/fake_engine.h"
#include "tests/vehicles/helpers/unit_fixture.h"
#include "vehicles/ep1m/ep1m.h"
#include "vehicles/ep1m/logic.h"

class Ep1mTest : public ::testing::Test, protected UnitHands {
protected:
    void SetUp() override { Load(); }
    void TearDown() override {
        FixRandomizeSeed(0);
        ResetAllState();
    }

    static void Load() {
        ResetAllState();
        InstallFakeEngine();
        FixRandomizeSeed(7);
        ParseSettingsLines({"LocNum=001", "LocomotiveType=31714"});
        ApplySettings();
        KlubFitted = 1;
        ep1m_LoadResources();
        ep1m_SetReadyState();
    }

    // The shell counts the key guard for this unit.
    static void InputTick(std::initializer_list<int32_t> keys) { TickInput(keys, KeyRepeatDelay, ep1m_HandleInput); }
    // Presses a key once: held for one tick, then released until the guard
    // has run out.
    static void Press(std::initializer_list<int32_t> keys) {
        InputTick(keys);
        for (int i = 0; i < 12; ++i) InputTick({});
    }

    static CabControl& Control(int32_t id) { return *FindCabControl(id); }
    static LocoSection& First() { return LocoSections[1]; }
    static Bogie& FirstBogie() { return Bogies[1]; }

    // Every switch the regulator asks for in position 1, the main switch
    // closed and the line live.
    static void ReadyForTraction() {
        for (int32_t id : {ep1m::TractionSwitch, ep1m::FanSwitch1, ep1m::FanSwitch2, ep1m::FanSwitch3,
                           ep1m::MsudPowerSwitch, ep1m::SafetyDeviceSwitch, ep1m::MainSwitchHold,
                           ep1m::PantographSwitch1, ep1m::CompressorSwitch})
            Control(id).Position = 1;
        Ep1mMainSwitch = 1;
        CatenaryVoltage = 25.0;
        First().PantographHeight1 = 1.0;
        First().LineVoltage = 25.0f;
        PantographVoltage = 25000.0f;
    }
    static void SetSpeed(double kmh) {
        TrainSpeedAbsKmh = std::abs(kmh);
        for (int32_t k = 1; k <= WheelsetCount; ++k) {
            Wheelsets[static_cast<std::size_t>(k)].WheelSpeedKmh = static_cast<float>(kmh);
            Wheelsets[static_cast<std::size_t>(k)].WheelSpeed = static_cast<float>(kmh / 3.6);
        }
    }
};

namespace keys {
constexpr int32_t Shift = 0x10, Ctrl = 0x11;
constexpr int32_t A = 'A', D = 'D', E = 'E', H = 'H', Q = 'Q', S = 'S', V = 'V', W = 'W';
constexpr int32_t FieldUp = 187, FieldDown = 189;
}  // namespace keys
