// A unit of the ChS4 family loaded on the fake engine and put in running
// order, for the tests of its input, steps and drawing; keys, mouse and
// marks are set by hand. Each unit's fixture names its loading, running
// order and input procedures and its type code.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "circuits/circuit_model.h"
#include "dynamics/cab_controls.h"
#include "platform/random.h"
#include "program/reset.h"
#include "state/registries.h"
#include "state/settings.h"
#include "tests/support/fake_engine.h"

template <void (*LoadResources)(), void (*SetReadyState)(), void (*HandleInput)(), int TypeCode>
class LoadedUnitTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllState();
        InstallFakeEngine();
        FixRandomizeSeed(7);
        ParseSettingsLines(Settings());
        ApplySettings();
        AddSupplyAndReturnElements();
        LoadResources();
        SetReadyState();
    }
    void TearDown() override {
        FixRandomizeSeed(0);
        ResetAllState();
    }
    virtual std::vector<std::string> Settings() const {
        return {"LocNum=001", "LocomotiveType=" + std::to_string(TypeCode)};
    }

    static void HoldKeys(std::initializer_list<int32_t> keys) {
        std::lock_guard lock(FakeMutex);
        Fake.KeysDown = std::set<int32_t>(keys);
    }
    static void HoldMouse(bool left, int32_t x, int32_t y) {
        std::lock_guard lock(FakeMutex);
        Fake.LeftButton = left;
        Fake.MouseX = x;
        Fake.MouseY = y;
    }
    // One process tick of the input: the panel code counts every control's
    // debounce down, then the unit reads the keys held.
    static void InputTick(std::initializer_list<int32_t> keys) {
        HoldKeys(keys);
        for (int32_t i = 1; i <= CabControlCount; ++i)
            if (CabControls[static_cast<std::size_t>(i)].Debounce > 0) --CabControls[static_cast<std::size_t>(i)].Debounce;
        HandleInput();
    }

    static CabControl& Control(int32_t id) { return *FindCabControl(id); }
    static CircuitElement& Element(int32_t id) { return *FindCircuitElement(id); }
    static Reservoir& Air(int32_t id) { return *FindReservoir(id); }
    static LocoSection& Section() { return LocoSections[1]; }
};
