// A multiple unit of the ED4m's kind loaded on the fake engine with the
// brake groups of its cars built, for the tests of its steps, input and cab;
// keys, controls and pressures are set by hand. Each unit's fixture names its
// loading and input procedures and its type code.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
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
#include "tests/vehicles/helpers/unit_fixture.h"

// The place's height, the rotations and the colour's alpha in force at one
// DrawModel of a cab model.
struct CabDrawing {
    double X = 0, Y = 0, Z = 0;
    double PlaceZ = 0;
    double Alpha = 0;
};

// Every DrawModel of the model among the fake engine's calls.
inline std::vector<CabDrawing> DrawingsOf(int32_t model) {
    std::vector<CabDrawing> drawings;
    CabDrawing current;
    for (const FakeCall& call : Fake.Calls) {
        if (call.Name == "BeginObj3D") current = {};
        if (call.Name == "Position3D") current.PlaceZ = call.Args[2];
        if (call.Name == "RotateX") current.X = call.Args[0];
        if (call.Name == "RotateY") current.Y = call.Args[0];
        if (call.Name == "RotateZ") current.Z = call.Args[0];
        if (call.Name == "Color3D") current.Alpha = call.Args[1];
        if (call.Name == "DrawModel" && static_cast<int32_t>(call.Args[0]) == model) drawings.push_back(current);
    }
    return drawings;
}

template <void (*LoadResources)(), void (*HandleInput)(), int TypeCode>
class MultipleUnitTest : public ::testing::Test, protected UnitHands {
protected:
    void TearDown() override {
        FixRandomizeSeed(0);
        ResetAllState();
    }

    // The unit of that number loaded from a fixed seed with motorCars of its
    // cars motor cars, the brakes charged to 5 atm.
    static void LoadUnit(const std::string& number, int motorCars, int cars) {
        ResetAllState();
        InstallFakeEngine();
        FixRandomizeSeed(7);
        ParseSettingsLines({"LocNum=" + number, "LocomotiveType=" + std::to_string(TypeCode),
                            "WagonsAmount=" + std::to_string(cars), "WagonsWithCondition=" + std::to_string(motorCars),
                            "TMPressure=5.0", "ChargingPressure=5.0", "BrakePressureOn100=50"});
        ApplySettings();
        WagonMass = 40;
        BuildWagonGroups();
        LoadResources();
    }

    // The shell counts the key guard for these units.
    static void InputTick(std::initializer_list<int32_t> keys) { TickInput(keys, KeyRepeatDelay, HandleInput); }

    // Pantographs up under the line's kV with the voltage on, the breaker
    // closed and the safety devices on, reverser forward: ready to take
    // traction. The unit's own flags and voltage are named by the fixture.
    static void ReadyUnder(double kV, uint8_t& pantographRaised, uint8_t& mainBreakerOn, double& pantographVoltage,
                           int32_t safetyDeviceSwitch) {
        CatenaryVoltage = kV;
        pantographRaised = 1;
        mainBreakerOn = 1;
        pantographVoltage = kV;
        FindCabControl(safetyDeviceSwitch)->Position = 1;
        Bogies[1].Direction = 1;
    }

    static float& Level() { return LocoSections[1].TapPosition; }
};
