// An ED4m loaded on the fake engine, for the tests of its steps, input and
// cab: two motor cars in five, the brake groups of its cars built; keys,
// controls and pressures are set by hand.
#pragma once

#include <string>

#include "tests/vehicles/helpers/multiple_unit.h"
#include "vehicles/ed4m/ed4m.h"

class Ed4mTest : public MultipleUnitTest<ed4m_LoadResources, ed4m_HandleInput, 3154> {
protected:
    void SetUp() override { Load("163"); }

    static void Load(const std::string& number, int motorCars = 2, int cars = 5) {
        LoadUnit(number, motorCars, cars);
    }

    // Ready to take traction under 3.3 kV.
    static void ReadyToDrive() {
        ReadyUnder(3.3, Ed4mPantographRaised, Ed4mMainBreakerOn, Ed4mPantographVoltage, ed4m::SafetyDeviceSwitch);
    }
};

// Key codes the tests press.
namespace keys {
constexpr int32_t Shift = 0x10;
constexpr int32_t A = 0x41, D = 0x44, O = 0x4F, P = 0x50, S = 0x53, T = 0x54, V = 0x56, W = 0x57, Y = 0x59;
}  // namespace keys
