// What the vehicle fixtures share on the fake engine: a fresh state around
// each test, keys held and one input tick as the shell runs it, and short
// ways to the loaded unit's controls, reservoirs, sections and circuit
// elements. Each fixture keeps what is its own: which repeat delay the shell
// counts for it, whether its cab controls' debounces count, and its input
// procedure.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <set>

#include "circuits/circuit_model.h"
#include "dynamics/cab_controls.h"
#include "platform/random.h"
#include "program/reset.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "tests/support/fake_engine.h"

// A test that starts from a fresh state on the fake engine and leaves the
// random draws as it found them.
class FreshEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllState();
        InstallFakeEngine();
    }
    void TearDown() override {
        ScriptRandomDraws({});
        FixRandomizeSeed(0);
        ResetAllState();
    }
};

// Whether the shell counts the cab controls' debounces down with the repeat
// delay: only where the unit's controls keep them.
enum class Debounces { Kept, CountedDown };

// Mixed into a fixture: keys, the input tick and the short readers.
struct UnitHands {
    static void HoldKeys(std::initializer_list<int32_t> keys) {
        std::lock_guard lock(FakeMutex);
        Fake.KeysDown = std::set<int32_t>(keys);
    }
    // One process tick of the input: the shell counts the unit's repeat
    // delay (and the debounces, where they count) down, then the unit reads
    // the keys held.
    static void TickInput(std::initializer_list<int32_t> keys, int32_t& repeatDelay, void (*handleInput)(),
                          Debounces debounces = Debounces::Kept) {
        HoldKeys(keys);
        if (repeatDelay > 0) --repeatDelay;
        if (debounces == Debounces::CountedDown) {
            for (int32_t k = 1; k <= CabControlCount; ++k) {
                CabControl& control = CabControls[static_cast<std::size_t>(k)];
                if (control.Debounce > 0) --control.Debounce;
            }
        }
        handleInput();
    }

    static int8_t Position(int32_t id) { return CabControlById(id).Position; }
    static void SetControl(int32_t id, int8_t position) { FindCabControl(id)->Position = position; }
    static void SetSwitch(int32_t id, int8_t state) { FindCabSwitch(id)->State = state; }
    static Reservoir& Air(int32_t id) { return *FindReservoir(id); }
    static LocoSection& Sec(int n) { return LocoSections[static_cast<std::size_t>(n)]; }
    static CircuitElement& Element(int32_t id) { return *FindCircuitElement(id); }
    static bool Closed(int32_t id) { return CircuitElementById(id).Closed == 1; }
};
