// The ChS7's keys: the reverser and the handle only with the reverser set,
// field weakening at the running positions, the spring positions of the
// breaker and pantograph switches, the louvres over the resistor
// positions, and the governor of the pneumatics step.
#include <gtest/gtest.h>

#include "dynamics/brake_valves.h"
#include "dynamics/cab_controls.h"
#include "tests/vehicles/chs7/chs7_fixture.h"

namespace {

using namespace keys;

class Chs7Input : public Chs7Test {
protected:
    void SetUp() override {
        Chs7Test::SetUp();
        KeyRepeatDelay = 0;
    }
};

// With the reverser at 0 no handle key acts; W and S turn it only with the
// handle at 0 and the tap changer exactly at 0.
TEST_F(Chs7Input, ReverserGatesTheHandleAndTurnsOnlyAtZero) {
    Position() = 38.0f;
    for (std::initializer_list<int32_t> held :
         {std::initializer_list<int32_t>{A}, {Q}, {D}, {E}, {Shift, A}, {Shift, D}}) {
        InputTicks(12, held);
        EXPECT_EQ(Chs7ControllerHandle, 0);
    }
    InputTicks(12, {W});
    EXPECT_EQ(Bogies[1].Direction, 0) << "the tap changer is off 0";
    Position() = 0.0f;
    InputTicks(12, {W});
    EXPECT_EQ(Bogies[1].Direction, 1);
    InputTicks(30, {W});
    EXPECT_EQ(Bogies[1].Direction, 1) << "no further than forward";
    KeyRepeatDelay = 0;
    InputTick({A});
    EXPECT_EQ(Chs7ControllerHandle, 1);
    InputTicks(10, {S});  // S once the handle is back at neutral
    EXPECT_EQ(Chs7ControllerHandle, 0);
    EXPECT_EQ(Bogies[1].Direction, 0);
}

// The handle follows the held key every tick; E latches the run-down to 0.
TEST_F(Chs7Input, HandleFollowsTheHeldKey) {
    Bogies[1].Direction = 1;
    struct Case {
        std::initializer_list<int32_t> Held;
        int8_t Handle;
    };
    const Case cases[] = {{{A}, 1}, {{Q}, 2}, {{D}, -1}, {{}, 0}, {{A, Q}, 1}, {{E}, -2}, {{}, -2}, {{Q}, 2}};
    for (const Case& c : cases) {
        InputTick(c.Held);
        EXPECT_EQ(Chs7ControllerHandle, c.Handle);
    }
}

// Shift+A at a running position takes the handle to field stage 1, and on
// to 5; Shift+D steps back with the notch sound and from 5 straight to 0
// without it. Off a running position Shift+A does nothing.
TEST_F(Chs7Input, FieldWeakeningAtTheRunningPositions) {
    Bogies[1].Direction = 1;
    Position() = 37.0f;
    InputTicks(12, {Shift, A});
    EXPECT_EQ(Section().FieldStep, 0.0f);
    EXPECT_LT(Chs7ControllerHandle, 5);
    InputTicks(12, {});
    Position() = 38.0f;
    const int notches = Starts(chs7::SoundNotch);
    for (int stage = 1; stage <= 5; ++stage) {
        InputTicks(10, {Shift, A});
        EXPECT_EQ(Chs7ControllerHandle, 4 + stage);
        EXPECT_EQ(Section().FieldStep, static_cast<float>(stage));
    }
    InputTicks(10, {Shift, A});
    EXPECT_EQ(Chs7ControllerHandle, 9);
    EXPECT_EQ(Starts(chs7::SoundNotch) - notches, 5);
    EXPECT_EQ(Position(), 38.0f);

    InputTicks(10, {Shift, D});
    EXPECT_EQ(Chs7ControllerHandle, 8);
    EXPECT_EQ(Starts(chs7::SoundNotch) - notches, 6);
    Chs7ControllerHandle = 5;
    InputTicks(10, {Shift, D});
    EXPECT_EQ(Chs7ControllerHandle, 0);
    EXPECT_EQ(Section().FieldStep, 0.0f);
    EXPECT_EQ(Starts(chs7::SoundNotch) - notches, 6);
}

// The breaker and pantograph switches rest at 1 after their raise
// position once the key is let go and the delay has run out.
TEST_F(Chs7Input, BreakerAndPantographSwitchesSpringBack) {
    struct Case {
        const char* Name;
        int32_t Key;
        int8_t* Switch;
        int8_t From;
    };
    const Case cases[] = {{"breaker", P, &Chs7BreakerSwitch, 0},
                          {"pantograph 1", I, &Chs7Pantograph1Switch, -1},
                          {"pantograph 2", O, &Chs7Pantograph2Switch, -1}};
    for (const Case& c : cases) {
        *c.Switch = c.From;
        InputTicks(40, {Shift, c.Key});
        EXPECT_EQ(*c.Switch, 2) << c.Name << " held";
        KeyRepeatDelay = 5;
        InputTick({});
        EXPECT_EQ(*c.Switch, 2) << c.Name << " within the delay";
        InputTicks(12, {});
        EXPECT_EQ(*c.Switch, 1) << c.Name << " let go";
        InputTicks(10, {c.Key});
        EXPECT_EQ(*c.Switch, 0) << c.Name << " one down";
    }
    // Fans and compressors keep their positions; each move clicks.
    InputTicks(30, {Shift, keys::F});
    EXPECT_EQ(Chs7FanSwitch, 1);
    InputTicks(30, {keys::F});
    EXPECT_EQ(Chs7FanSwitch, -1);
    InputTicks(30, {Shift, R});
    InputTicks(30, {Shift, C});
    EXPECT_EQ(Chs7Compressor1Switch, 2);
    EXPECT_EQ(Chs7Compressor2Switch, 2);
    const int clicks = Starts(chs7::SoundSwitchClick);
    InputTicks(10, {R});
    InputTick({});
    EXPECT_EQ(Chs7Compressor1Switch, 1);
    EXPECT_EQ(Starts(chs7::SoundSwitchClick) - clicks, 1);
}

// The louvres open on every resistor position and close at the running
// positions, unless their switch holds them open; each change sounds.
TEST_F(Chs7Input, LouvresOpenOnTheResistorPositions) {
    struct Case {
        float Position;
        int8_t Open;
    };
    const Case cases[] = {{0.0f, 0}, {0.25f, 1}, {19.0f, 1}, {20.0f, 0}, {21.0f, 1},
                          {38.0f, 0}, {45.0f, 1}, {56.0f, 0}, {0.0f, 0}};
    const int sounds = Starts(chs7::SoundLouvres);
    int changes = 0;
    int8_t last = 0;
    for (const Case& c : cases) {
        Position() = c.Position;
        InputTick({});
        EXPECT_EQ(Chs7LouvresOpen, c.Open) << c.Position;
        changes += c.Open != last ? 1 : 0;
        last = c.Open;
    }
    EXPECT_EQ(Starts(chs7::SoundLouvres) - sounds, changes);
    InputTick({Shift, Y});
    EXPECT_EQ(Chs7LouvresOpen, 1);
}

// The governor: on below 7.5 atm, off above 9.0, between them as it was.
TEST_F(Chs7Input, GovernorCutsInAndOut) {
    struct Case {
        float Pressure;
        int8_t Governor;
    };
    const Case cases[] = {{7.4f, 1}, {8.0f, 1}, {9.3f, 0}, {8.0f, 0}, {7.49f, 1}};
    for (const Case& c : cases) {
        Air(chs7::MainReservoir).Pressure = c.Pressure;
        chs7_StepPneumatics();
        // The step itself may draw a little air; the governor saw the value.
        EXPECT_EQ(Chs7CompressorGovernor, c.Governor) << c.Pressure;
    }
}

}  // namespace
