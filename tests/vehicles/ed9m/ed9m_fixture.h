// An ED9m loaded on the fake engine, for the tests of its steps, input and
// cab: two motor cars in five, the brake groups of its cars built; keys,
// controls and pressures are set by hand.
#pragma once

#include "tests/vehicles/helpers/multiple_unit.h"
#include "vehicles/ed9m/ed9m.h"

class Ed9mTest : public MultipleUnitTest<ed9m_LoadResources, ed9m_HandleInput, 3159> {
protected:
    void SetUp() override { Load(); }

    static void Load(int motorCars = 2, int cars = 5) { LoadUnit("001", motorCars, cars); }

    // Ready to take traction under 27.5 kV.
    static void ReadyToDrive() {
        ReadyUnder(27.5, Ed9mPantographRaised, Ed9mMainBreakerOn, Ed9mPantographVoltage, ed9m::SafetyDeviceSwitch);
    }
};

// Key codes the tests press.
namespace keys9 {
constexpr int32_t Shift = 0x10;
constexpr int32_t A = 0x41, D = 0x44, H = 0x48, W = 0x57;
}  // namespace keys9
