// The ED4m's keys: the level keys with and without Shift, the doors and
// their sound, the stepped reverser and controller with their guards, the
// repeat delay and the click, and no stepped key while a 10 Hz step runs.
#include <gtest/gtest.h>

#include "dynamics/cab_controls.h"
#include "dynamics/train_brakes.h"
#include "sound/sound.h"
#include "state/process_state.h"
#include "tests/vehicles/ed4m/ed4m_fixture.h"

namespace {

using Ed4mInput = Ed4mTest;

TEST_F(Ed4mInput, LevelKeysSwitchOnWithShiftAndOffWithout) {
    struct Case {
        const char* Name;
        int32_t Key;
        uint8_t* Value;
    };
    const Case cases[] = {
        {"EPT (V)", keys::V, nullptr},
        {"pantographs (O)", keys::O, &Ed4mPantographRaised},
        {"breaker (P)", keys::P, &Ed4mMainBreakerOn},
    };
    for (const Case& c : cases) {
        auto value = [&c] { return c.Value ? *c.Value : static_cast<uint8_t>(EptPowerOn); };
        InputTick({keys::Shift, c.Key});
        EXPECT_EQ(value(), 1) << c.Name;
        InputTick({});
        EXPECT_EQ(value(), 1) << c.Name << ": held without the key";
        InputTick({c.Key});
        EXPECT_EQ(value(), 0) << c.Name;
    }
    // The breaker closes only with the controller at 0; Shift+P off it opens.
    Ed4mControllerPosition = 2;
    Ed4mMainBreakerOn = 1;
    InputTick({keys::Shift, keys::P});
    EXPECT_EQ(Ed4mMainBreakerOn, 0);
}

TEST_F(Ed4mInput, DoorsSoundOnlyWhenTheyChange) {
    const int before = SoundSlotInfo(ed4m::SoundDoors).StartCount;
    InputTick({keys::T});  // open at the start: closes
    EXPECT_EQ(DoorsClosedSide1, 1);
    EXPECT_EQ(SoundSlotInfo(ed4m::SoundDoors).StartCount, before + 1);
    InputTick({keys::T});  // already closed: no sound
    EXPECT_EQ(SoundSlotInfo(ed4m::SoundDoors).StartCount, before + 1);
    InputTick({keys::Shift, keys::T});
    EXPECT_EQ(DoorsClosedSide1, 0);
    EXPECT_EQ(SoundSlotInfo(ed4m::SoundDoors).StartCount, before + 2);
    InputTick({keys::Y});
    EXPECT_EQ(DoorsClosedSide2, 1);
    EXPECT_EQ(DoorsClosedSide1, 0);
    EXPECT_EQ(SoundSlotInfo(ed4m::SoundDoors).StartCount, before + 3);
}

TEST_F(Ed4mInput, ControllerStepsOncePerDelayWithTheReverserSet) {
    // In neutral nothing happens and no delay is taken.
    InputTick({keys::A});
    EXPECT_EQ(Ed4mControllerPosition, 0);
    EXPECT_EQ(KeyRepeatDelay, 0);

    InputTick({keys::W});
    EXPECT_EQ(Bogies[1].Direction, 1);
    InputTick({});
    while (KeyRepeatDelay > 0) InputTick({});
    const int clicks = SoundSlotInfo(ed4m::SoundSwitchClick).StartCount;
    int ticks = 0;
    for (int8_t to = 1; to <= 5; ++to) {
        InputTick({keys::A});
        ++ticks;
        EXPECT_EQ(Ed4mControllerPosition, to) << "tick " << ticks;
        EXPECT_EQ(ControlClickPending, 1) << to;
        for (int k = 0; k < 9; ++k) InputTick({keys::A});
        ticks += 9;
        EXPECT_EQ(Ed4mControllerPosition, to) << "held, tick " << ticks;
    }
    // Each step clicked on the tick after it.
    EXPECT_EQ(SoundSlotInfo(ed4m::SoundSwitchClick).StartCount, clicks + 5);
    // At the top the delay is still taken, with no step and no click.
    InputTick({keys::A});
    EXPECT_EQ(Ed4mControllerPosition, 5);
    EXPECT_EQ(KeyRepeatDelay, 10);
    EXPECT_EQ(ControlClickPending, 0);

    // The reverser moves only with the controller at 0.
    while (KeyRepeatDelay > 0) InputTick({});
    InputTick({keys::S});
    EXPECT_EQ(Bogies[1].Direction, 1);
    EXPECT_EQ(KeyRepeatDelay, 0);
    for (int k = 0; k < 100; ++k) InputTick({keys::D});
    EXPECT_EQ(Ed4mControllerPosition, -5);
}

TEST_F(Ed4mInput, NoSteppedKeyWhileATenHertzStepRuns) {
    StepRequestB = 1;
    InputTick({keys::W});
    EXPECT_EQ(Bogies[1].Direction, 0);
    EXPECT_EQ(KeyRepeatDelay, 0);
    // The level keys still act.
    InputTick({keys::Shift, keys::O});
    EXPECT_EQ(Ed4mPantographRaised, 1);
    StepRequestB = 0;
    InputTick({keys::W});
    EXPECT_EQ(Bogies[1].Direction, 1);
}

TEST_F(Ed4mInput, HeadlightFollowsItsSwitch) {
    const double levels[] = {0.0, 0.25, 0.5};
    for (int8_t position = 0; position <= 2; ++position) {
        FindCabControl(ed4m::HeadlightSwitch)->Position = position;
        InputTick({});
        EXPECT_DOUBLE_EQ(HeadlightLevel, levels[position]) << int(position);
    }
}

}  // namespace
