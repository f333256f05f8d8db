// The EP1M's keys: the controller across its zero zone, the reverser, the
// setpoint, field weakening, the headlight, EPT, the display's screens and
// the pantographs' rise.
#include <gtest/gtest.h>

#include <vector>

#include "dynamics/train_brakes.h"
#include "state/process_state.h"
#include "tests/vehicles/ep1m/ep1m_fixture.h"

namespace {

using namespace ep1m;

// Adds nothing to the fixture: each test starts from the loaded unit in its ready state.
class Ep1mInput : public Ep1mTest {};

TEST_F(Ep1mInput, ControllerWaitsForTheReverserThenCrossesTheZeroZone) {
    Press({keys::A});
    EXPECT_EQ(Ep1mController, 0.0f) << "neutral reverser";
    Press({keys::W});
    EXPECT_EQ(Ep1mReverser, 1);
    std::vector<float> seen;
    // The first of the 34 presses jumps from 0 over the zero zone straight to 4. The next 32 climb
    // one notch each to 36, and the last stays at the top, where the current limit is 1200 A.
    for (int i = 0; i < 34; ++i) {
        Press({keys::A});
        seen.push_back(Ep1mController);
    }
    std::vector<float> expected = {4.0f};
    for (int x = 5; x <= 36; ++x) expected.push_back(static_cast<float>(x));
    expected.push_back(36.0f);
    EXPECT_EQ(seen, expected);
    EXPECT_FLOAT_EQ(Ep1mCurrentLimit, 1200.0f);

    // Going down, 4 falls to 0 in one press and the next goes straight to -4. Only at -5 does the
    // limit become 37.5 A and the first bogie brake electrically, and one press back to -4 ends
    // that.
    Ep1mController = 4.0f;
    Press({keys::D});
    EXPECT_EQ(Ep1mController, 0.0f);
    Press({keys::D});
    EXPECT_EQ(Ep1mController, -4.0f);
    Press({keys::D});
    EXPECT_EQ(Ep1mController, -5.0f);
    EXPECT_FLOAT_EQ(Ep1mCurrentLimit, 37.5f);
    EXPECT_EQ(FirstBogie().ElectricBrake, 1) << "below -4 the motors regenerate";
    Press({keys::A});
    EXPECT_EQ(Ep1mController, -4.0f);
    EXPECT_EQ(FirstBogie().ElectricBrake, 0);
    Press({keys::A});
    EXPECT_EQ(Ep1mController, 0.0f);
}

TEST_F(Ep1mInput, ShiftStepsEveryTickOutsideTheZoneAndCtrlDZeroes) {
    Ep1mReverser = 1;
    // Shift+A is refused in the zero zone. Outside it, it steps one notch per tick without waiting
    // for the key guard, so 3 ticks take 4 to 7 and 40 more stop at 36. Ctrl+D returns to 0 even
    // with the reverser neutral.
    InputTick({keys::Shift, keys::A});
    EXPECT_EQ(Ep1mController, 0.0f) << "Shift+A does nothing in the zero zone";
    Ep1mController = 4.0f;
    for (int i = 0; i < 3; ++i) InputTick({keys::Shift, keys::A});
    EXPECT_EQ(Ep1mController, 7.0f);
    for (int i = 0; i < 40; ++i) InputTick({keys::Shift, keys::A});
    EXPECT_EQ(Ep1mController, 36.0f);
    Ep1mReverser = 0;
    InputTick({keys::Ctrl, keys::D});
    EXPECT_EQ(Ep1mController, 0.0f);
}

TEST_F(Ep1mInput, SetpointRunsInTwosWithinItsRange) {
    // Held Q raises the setpoint by 2 every 3 ticks and stops at 160. Five ticks of Shift+E bring
    // 6 down to 0 and no lower.
    for (int i = 0; i < 300; ++i) InputTick({keys::Q});
    EXPECT_EQ(Ep1mSpeedSetpoint, 160);
    Ep1mSpeedSetpoint = 0;
    for (int i = 0; i < 9; ++i) InputTick({keys::Q});
    EXPECT_EQ(Ep1mSpeedSetpoint, 6) << "every 3 ticks without Shift";
    for (int i = 0; i < 5; ++i) InputTick({keys::Shift, keys::E});
    EXPECT_EQ(Ep1mSpeedSetpoint, 0);
}

TEST_F(Ep1mInput, FieldStageHeadlightAndEpt) {
    for (int i = 0; i < 6; ++i) Press({keys::FieldUp});
    EXPECT_EQ(First().FieldStep, 3.0f);
    // A press at stage 3 changes nothing but still sets the key guard to 10 ticks.
    InputTick({keys::FieldUp});
    EXPECT_EQ(KeyRepeatDelay, 10) << "the delay is set even at the limit";
    for (int i = 0; i < 6; ++i) Press({keys::FieldDown});
    EXPECT_EQ(First().FieldStep, 0.0f);

    // Shift+H raises the headlight by 0.25 up to 0.5, and H lowers it by 0.25. Shift+V and V
    // switch EPT on and off in a single tick.
    for (double level : {0.25, 0.5, 0.5}) {
        Press({keys::Shift, keys::H});
        EXPECT_DOUBLE_EQ(HeadlightLevel, level);
    }
    Press({keys::H});
    EXPECT_DOUBLE_EQ(HeadlightLevel, 0.25);

    InputTick({keys::Shift, keys::V});
    EXPECT_EQ(EptPowerOn, 1);
    InputTick({keys::V});
    EXPECT_EQ(EptPowerOn, 0);
}

TEST_F(Ep1mInput, DisplayScreensFollowPowerAndKeys) {
    // Screen keys are ignored while the display's power switch is off. Turning it on shows screen
    // 1 on the next tick, and screen 3 is reached only from screen 7.
    InputTick({'4'});
    EXPECT_EQ(Ep1mMsudScreen, 0) << "dark without power";
    Control(MsudPowerSwitch).Position = 1;
    InputTick({});
    EXPECT_EQ(Ep1mMsudScreen, 1);
    InputTick({'3'});
    EXPECT_EQ(Ep1mMsudScreen, 1) << "3 only from screen 7";
    InputTick({'7'});
    InputTick({'3'});
    EXPECT_EQ(Ep1mMsudScreen, 3);
    InputTick({'5'});
    EXPECT_EQ(Ep1mMsudScreen, 5);
    Control(MsudPowerSwitch).Position = 0;
    InputTick({});
    EXPECT_EQ(Ep1mMsudScreen, 0);
}

TEST_F(Ep1mInput, PantographRisesTowardsItsCommand) {
    Control(PantographSwitch1).Position = 1;
    int ticks = 0;
    while (First().PantographHeight1 <= 0.9 && ticks < 1000) {
        InputTick({});
        ++ticks;
    }
    // The ticks counted until the first pantograph passes 0.9 come to about 2.3 s at 40 ticks per
    // second. The second pantograph is never commanded, and 400 ticks with the switch off lower
    // the first below 0.001.
    EXPECT_NEAR(ticks / 40.0, 2.3, 0.1);
    EXPECT_EQ(First().PantographCommand2, 0.0);
    Control(PantographSwitch1).Position = 0;
    for (int i = 0; i < 400; ++i) InputTick({});
    EXPECT_LT(First().PantographHeight1, 0.001);
}

}  // namespace
