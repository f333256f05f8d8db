// The 2ES5K's keys: the controller's zero zone and steps with their guards
// and clicks, the current limit, the setpoint, the reverser, field
// weakening, and the display's supply, screen and page keys.
#include <gtest/gtest.h>

#include "sound/sound.h"
#include "state/process_state.h"
#include "tests/vehicles/es5k/es5k_fixture.h"
#include "vehicles/es5k/logic.h"

namespace {

using Es5kInput = Es5kTest;

// Empties the key guard by hand without running input, so the next InputTick acts as a fresh
// press. No other state moves meanwhile.
void WaitFree() {
    while (KeyRepeatDelay > 0) {
        --KeyRepeatDelay;
    }
}

// With the reverser forward, one A press jumps from 0 straight to 4, the edge of the zero zone. It
// also marks a click and arms a 10-tick guard.
TEST_F(Es5kInput, ControllerCrossesTheZeroZoneInNotchesAndStepsByHalvesBeyond) {
    Es5kReverser = 1;
    InputTick({keys::A});
    EXPECT_EQ(Es5kControllerPosition, 4.0f);
    EXPECT_EQ(ControlClickPending, 1);
    EXPECT_EQ(KeyRepeatDelay, 10);
    // Counted before the wait so the test can check that the click starts exactly once when the
    // next tick plays it.
    const int clicks = SoundSlotInfo(es5k::SoundSwitchClick).StartCount;
    // The click sounds on the next tick; the next step comes 10 ticks after
    // the notch, then one every 5 ticks.
    int ticks = 0;
    // The cap of 20 ends the loop even if the position never leaves 4.
    while (Es5kControllerPosition == 4.0f && ticks < 20) {
        InputTick({keys::A});
        ++ticks;
    }
    EXPECT_EQ(ticks, 10);
    EXPECT_EQ(Es5kControllerPosition, 4.5f);
    EXPECT_EQ(SoundSlotInfo(es5k::SoundSwitchClick).StartCount, clicks + 1);
    // Past the first step a held A moves by 0.5 every 5 ticks: four ticks leave the position below
    // the target, and the fifth reaches it.
    for (float to : {5.0f, 5.5f}) {
        for (int k = 0; k < 4; ++k) InputTick({keys::A});
        EXPECT_LT(Es5kControllerPosition, to);
        InputTick({keys::A});
        EXPECT_EQ(Es5kControllerPosition, to);
    }
}

TEST_F(Es5kInput, ControllerKeysByPosition) {
    struct Case {
        const char* Name;
        int16_t Reverser;
        float From;
        std::initializer_list<int32_t> Keys;
        float To;
        bool Click;
    };
    const Case cases[] = {
        {"Shift+A leaves 4 where it is", 1, 4.0f, {keys::Shift, keys::A}, 4.0f, false},
        {"Shift+A runs above 4", 1, 10.0f, {keys::Shift, keys::A}, 10.5f, false},
        {"Shift+A stops at 36", 1, 36.0f, {keys::Shift, keys::A}, 36.0f, false},
        {"Shift+D leaves -4", 1, -4.0f, {keys::Shift, keys::D}, -4.5f, false},
        {"Shift+D stops at -36", 1, -36.0f, {keys::Shift, keys::D}, -36.0f, false},
        {"D from -4 steps on", 1, -4.0f, {keys::D}, -4.5f, false},
        {"A from -4 to 0 with a click", 1, -4.0f, {keys::A}, 0.0f, true},
        {"D from 4 to 0 with a click", -1, 4.0f, {keys::D}, 0.0f, true},
        {"A at 36 stays", 1, 36.0f, {keys::A}, 36.0f, false},
        {"A in neutral", 0, 0.0f, {keys::A}, 0.0f, false},
        {"Shift+D in neutral", 0, 10.0f, {keys::Shift, keys::D}, 10.0f, false},
        {"Ctrl+D in neutral", 0, 10.0f, {keys::Ctrl, keys::D}, 0.0f, false},
        {"Ctrl+D from 4: the plain D clicks first", 1, 4.0f, {keys::Ctrl, keys::D}, 0.0f, true},
        {"Ctrl+D from 10", 1, 10.0f, {keys::Ctrl, keys::D}, 0.0f, false},
        {"A from a receiver's 2", 1, 2.0f, {keys::A}, 6.0f, true},
    };
    // Each case clears the guard and the click mark first, so one tick shows only what its keys do
    // from that position.
    for (const Case& c : cases) {
        Es5kReverser = c.Reverser;
        Es5kControllerPosition = c.From;
        KeyRepeatDelay = 0;
        ControlClickPending = 0;
        InputTick(c.Keys);
        EXPECT_EQ(Es5kControllerPosition, c.To) << c.Name;
        EXPECT_EQ(ControlClickPending, c.Click ? 1 : 0) << c.Name;
    }
}

// The limit is 37.5 A for each notch beyond 4 in either direction. For example, 4.5 gives 0.5 x
// 37.5 = 18.75, 16 gives 12 x 37.5 = 450 and 36 gives 32 x 37.5 = 1200, while anything within 4 of
// zero gives 0.
TEST_F(Es5kInput, CurrentLimitIsTheDistanceBeyondTheZeroZone) {
    struct Case {
        float Position, Limit;
    };
    const Case cases[] = {{4.5f, 18.75f}, {-4.5f, 18.75f}, {36.0f, 1200.0f}, {-36.0f, 1200.0f},
                          {-4.0f, 0.0f},  {0.0f, 0.0f},    {4.0f, 0.0f},     {16.0f, 450.0f}};
    for (const Case& c : cases) {
        Es5kControllerPosition = c.Position;
        InputTick({});
        EXPECT_FLOAT_EQ(Es5kCurrentLimit, c.Limit) << c.Position;
    }
}

// Held Shift+Q reaches 140 in 70 ticks and then stops. Plain E lowers the setpoint by 2 and then
// waits 5 ticks, so 140 falls to 138, holds for four ticks and falls to 136 on the fifth.
TEST_F(Es5kInput, SetpointRunsEveryTickWithShiftAndEveryFiveWithout) {
    int ticks = 0;
    while (Es5kSpeedSetpoint < 140 && ticks < 200) {
        InputTick({keys::Shift, keys::Q});
        ++ticks;
    }
    EXPECT_EQ(ticks, 70);
    InputTick({keys::Shift, keys::Q});
    EXPECT_EQ(Es5kSpeedSetpoint, 140);
    WaitFree();
    InputTick({keys::E});
    EXPECT_EQ(Es5kSpeedSetpoint, 138);
    for (int k = 0; k < 4; ++k) InputTick({keys::E});
    EXPECT_EQ(Es5kSpeedSetpoint, 138);
    InputTick({keys::E});
    EXPECT_EQ(Es5kSpeedSetpoint, 136);
    // A receiver's 141 is left; Q does nothing there, E takes it to 139.
    Es5kSpeedSetpoint = 141;
    WaitFree();
    InputTick({keys::Q});
    EXPECT_EQ(Es5kSpeedSetpoint, 141);
    WaitFree();
    InputTick({keys::E});
    EXPECT_EQ(Es5kSpeedSetpoint, 139);
}

// The first W arms a 10-tick guard, and nine more held ticks leave 1 of it. The tick after that
// finds the reverser already at its forward end: it stays at 1 but still marks a click.
TEST_F(Es5kInput, ReverserClicksAlsoAtItsEnd) {
    InputTick({keys::W});
    EXPECT_EQ(Es5kReverser, 1);
    for (int k = 0; k < 9; ++k) InputTick({keys::W});
    EXPECT_EQ(KeyRepeatDelay, 1);
    ControlClickPending = 0;
    InputTick({keys::W});
    EXPECT_EQ(Es5kReverser, 1);
    EXPECT_EQ(ControlClickPending, 1);
    WaitFree();
    // Three fresh S presses from 1 end at -1, the backward end.
    InputTick({keys::S});
    WaitFree();
    InputTick({keys::S});
    WaitFree();
    InputTick({keys::S});
    EXPECT_EQ(Es5kReverser, -1);
}

// At stage 3 FieldUp changes nothing but still arms the 10-tick guard, which blocks the FieldDown
// on the next tick. Once the guard is free, FieldDown takes the stage to 2.
TEST_F(Es5kInput, FieldWeakeningStepsWithItsDelayArmedAtTheEnds) {
    LocoSections[1].FieldStep = 3.0f;
    InputTick({keys::FieldUp});
    EXPECT_EQ(LocoSections[1].FieldStep, 3.0f);
    EXPECT_EQ(KeyRepeatDelay, 10);
    InputTick({keys::FieldDown});
    EXPECT_EQ(LocoSections[1].FieldStep, 3.0f);
    WaitFree();
    InputTick({keys::FieldDown});
    EXPECT_EQ(LocoSections[1].FieldStep, 2.0f);
    // The receiver's button works like the key.
    WaitFree();
    // Setting Es5kFieldUpButton to 1 raises the stage on the next tick, as the key does.
    Es5kFieldUpButton = 1;
    InputTick({});
    EXPECT_EQ(LocoSections[1].FieldStep, 3.0f);
}

// Element 151101's supply mark drives the display: when it comes on, the screen turns on at 1;
// when it goes, the screen turns off. The number keys act only while the display is on, and the
// table gives which key applies on which screen.
TEST_F(Es5kInput, DisplayFollowsItsSupplyAndTheScreenKeys) {
    const int32_t supply = 151101;
    struct Case {
        const char* Name;
        uint8_t Supply, From;
        std::initializer_list<int32_t> Keys;
        uint8_t To;
    };
    const Case cases[] = {
        {"supply comes: screen 1", 1, 0, {}, 1},
        {"no supply: off", 0, 5, {}, 0},
        {"off: keys do nothing", 0, 0, {'4'}, 0},
        {"key 4", 1, 1, {'4'}, 4},
        {"key 3 on screen 4: nothing", 1, 4, {'3'}, 4},
        {"key 3 on screen 7", 1, 7, {'3'}, 3},
        {"key 2 never selects a screen", 1, 4, {'2'}, 4},
        {"key 1", 1, 6, {'1'}, 1},
        {"the last key that applies wins", 1, 1, {'1', '7'}, 7},
    };
    for (const Case& c : cases) {
        Element(supply).SupplyMark = c.Supply;
        Es5kMsudScreen = c.From;
        InputTick(c.Keys);
        EXPECT_EQ(Es5kMsudScreen, c.To) << c.Name;
    }
    // While a circuit step runs the supply is not read.
    Element(supply).SupplyMark = 0;
    Es5kMsudScreen = 4;
    // With CircuitsIdle at 0 the lost supply is not seen, so screen 4 stays. Idle is restored
    // right after the tick.
    CircuitsIdle = 0;
    InputTick({});
    CircuitsIdle = 1;
    EXPECT_EQ(Es5kMsudScreen, 4);
}

// Held '2' on screen 5 flips the page once per 10-tick guard, so sampling at ticks 0, 10, 20 and
// 30 sees 2, 1, 2, 1.
TEST_F(Es5kInput, PageKeyAlternatesOnScreensFiveAndSix) {
    Element(151101).SupplyMark = 1;
    Es5kMsudScreen = 5;
    std::vector<int> pages;
    for (int tick = 0; tick < 31; ++tick) {
        InputTick({'2'});
        if (tick % 10 == 0) pages.push_back(Es5kMsudPage);
    }
    EXPECT_EQ(pages, (std::vector<int>{2, 1, 2, 1}));
    // On screen 4 the key does not turn the page, which stays at the 1 it last had.
    Es5kMsudScreen = 4;
    WaitFree();
    InputTick({'2'});
    EXPECT_EQ(Es5kMsudPage, 1);
}

}  // namespace
