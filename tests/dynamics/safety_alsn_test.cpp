/*
 * Drives the cab safety logic of the four ALSN variants through scripted timelines, checking EPK
 * hold, alarm, lamp, the check and reaction countdowns, and the EPK chamber timer. Restart
 * rebuilds shared state between table rows, and Running starts a cab on a code with a given check
 * countdown. RunTimeline steps a variant from starting inputs, applying each row's overrides at
 * its step and checking that row's outputs there; it returns the per-step outputs, and FirstStep
 * finds where a predicate first holds, with 0 meaning never. Step runs one step for tests that
 * read the globals directly. One step is 0.1 s.
 */
#include "dynamics/safety_alsn.h"

#include <gtest/gtest.h>

#include "tests/dynamics/helpers/safety_fixture.h"

namespace {

class AlsnTest : public SafetyTest {
protected:
    // The forward position of a reverser drum that runs 0, 1, 2.
    static constexpr int32_t DrumForward = 2;
    static constexpr int32_t DrumNeutral = 1;

    // A clean state between the rows of a table.
    void Restart() {
        // Rows share the fixture's globals, so each row starts from reset state with troubles
        // registered again, the brake pipe at 5.0, the main reservoir at 9.0 and both EPK cocks
        // open.
        ResetAllState();
        RegisterTroubles();
        pipe.Pressure = 5.0f;
        main.Pressure = 9.0f;
        // epkVent lets the EPK drain the pipe when it vents; epkFollow lets the chamber timer
        // follow the main reservoir instead of only draining.
        epkVent = 1;
        epkFollow = 1;
    }
};

// Inputs of a cab running at 50 km/h with the reverser forward.
SafetyInputs Moving(int32_t code, float speed = 50.0f, int32_t lever = 2) {
    // Tests switch power and active off explicitly, so these inputs are left at their defaults
    // here.
    SafetyInputs in;
    in.code = code;
    in.speed = speed;
    in.lever = lever;
    return in;
}

}  // namespace

TEST_F(AlsnTest, ChangedCodeIsTakenAfterFiveSecondsWithTheLampDarkForTheLastOne) {
    // The new code arrives at step 1 and is taken 50 steps (5 s) later, at step 51. The lamp goes
    // dark at step 41, one second before, and the EPK lets go at step 46. After the change to
    // yellow, button 2 at step 55 holds the EPK again, silences the alarm and starts a 400-step
    // (40 s) yellow check.
    Running(AlsnGreen, 900);
    auto history = RunTimeline(AlsnVariant::Vigilance, Moving(AlsnGreen),
                               {
                                   {1, {.code = AlsnYellow}, {.held = 1, .lamp = LampGreen, .code = AlsnGreen}},
                                   {40, {}, {.held = 1, .lamp = LampGreen, .code = AlsnGreen}},
                                   {45, {}, {.held = 1, .lamp = LampDark, .code = AlsnGreen}},
                                   // The EPK whistles before the change to warn the driver.
                                   {48, {}, {.held = 0, .lamp = LampDark, .code = AlsnGreen}},
                                   // Taken: the less permissive code wants an acknowledgement.
                                   {53, {}, {.held = 0, .lamp = LampYellow, .code = AlsnYellow}},
                                   {55, {.button2 = 1}, {.held = 1, .alarm = 0, .lamp = LampYellow, .period = 399}},
                               },
                               60);

    EXPECT_EQ(FirstStep(history, [](const SafetyOutputs& o) { return o.lamp == LampDark; }), 41);
    EXPECT_DECIMAL_STEP_OR_NEXT(FirstStep(history, [](const SafetyOutputs& o) { return o.held == 0; }), 46);
    const int taken = FirstStep(history, [](const SafetyOutputs& o) { return o.code == AlsnYellow; });
    EXPECT_DECIMAL_STEP_OR_NEXT(taken, 51);
    // The lamp is still dark on the step before the change and shows yellow from the step the
    // change is taken.
    EXPECT_EQ(history[static_cast<std::size_t>(taken) - 1].lamp, LampDark);
    EXPECT_EQ(history[static_cast<std::size_t>(taken)].lamp, LampYellow);
}

TEST_F(AlsnTest, ChangeToGreenHoldsTheEpkAgainByItself) {
    // Unlike the change to yellow, a change to green holds the EPK again by step 53 without any
    // button.
    Running(AlsnYellow, 900);
    auto history = RunTimeline(AlsnVariant::Vigilance, Moving(AlsnYellow),
                               {
                                   {1, {.code = AlsnGreen}, {.held = 1}},
                                   {48, {}, {.held = 0, .code = AlsnYellow}},
                                   {53, {}, {.held = 1, .lamp = LampGreen, .code = AlsnGreen}},
                               },
                               53);
    EXPECT_DECIMAL_STEP_OR_NEXT(FirstStep(history, [](const SafetyOutputs& o) { return o.code == AlsnGreen; }), 51);
}

TEST_F(AlsnTest, CodeThatChangesBackInTimeIsNeverTakenButTheEpkWasReleased) {
    // The code returns to green at step 49, before its five seconds are up. The waiting yellow is
    // dropped and the lamp lights green again, yet the EPK stays released until button 2 at step
    // 71.
    Running(AlsnGreen, 900);
    auto history = RunTimeline(AlsnVariant::Vigilance, Moving(AlsnGreen),
                               {
                                   {1, {.code = AlsnYellow}, {.held = 1, .lamp = LampGreen}},
                                   {48, {}, {.held = 0, .lamp = LampDark, .code = AlsnGreen}},
                                   {49, {.code = AlsnGreen}, {.held = 0, .lamp = LampGreen, .code = AlsnGreen}},
                                   {70, {}, {.held = 0, .lamp = LampGreen, .code = AlsnGreen}},
                                   {71, {.button2 = 1}, {.held = 1}},
                               },
                               80);
    // FirstStep returns 0 because no step ever showed a code other than green.
    EXPECT_EQ(FirstStep(history, [](const SafetyOutputs& o) { return o.code != AlsnGreen; }), 0);
}

TEST_F(AlsnTest, CheckAcknowledgedInTime) {
    // Started with 3 steps left, the check countdown reads 2 after step 1 and 0 after step 3. The
    // alarm sounds at step 4 with 79 of 80 reaction steps left. Button 2 at step 10 silences it,
    // restarts the countdown at 399 and restores the reaction steps without a late mark.
    Running(AlsnYellow, 3);
    RunTimeline(AlsnVariant::Vigilance, Moving(AlsnYellow),
                {
                    {1, {}, {.held = 1, .alarm = 0, .period = 2}},
                    {3, {}, {.held = 1, .alarm = 0, .period = 0}},
                    {4, {}, {.held = 1, .alarm = 1, .reaction = 79}},
                    {9, {}, {.held = 1, .alarm = 1, .reaction = 74}},
                    {10,
                     {.button2 = 1},
                     {.held = 1, .alarm = 0, .lateAck = 0, .period = 399, .reaction = 80, .venting = false}},
                    {11, {}, {.held = 1, .alarm = 0, .period = 398}},
                },
                11);
}

TEST_F(AlsnTest, CheckAcknowledgedLateIsRecordedAndClearedByTheNextOneInTime) {
    // With the feed cock closed, the chamber timer drains 0.18 per step from 8.0 once the EPK lets
    // go at step 81, reaching 8.0 − 9·0.18 = 6.38 by step 89. Button 1 at step 90 is late but
    // accepted, recorded as lateAck 1, and the timer keeps its value while the EPK is held.
    Running(AlsnYellow, 1);
    epkFollow = 0;
    RunTimeline(AlsnVariant::Vigilance, Moving(AlsnYellow),
                {
                    {2, {}, {.held = 1, .alarm = 1, .reaction = 79}},
                    {80, {}, {.held = 1, .alarm = 1, .reaction = 1, .timer = 8.0}},
                    // The reaction time is up: the EPK lets go and drains.
                    {81, {}, {.held = 0, .alarm = 1, .reaction = 0, .timer = 7.82}},
                    {89, {}, {.held = 0, .timer = 8.0 - 9 * 0.18, .venting = false}},
                    {90,
                     {.button1 = 1},
                     {.held = 1, .alarm = 0, .lateAck = 1, .period = 399, .reaction = 80, .timer = 8.0 - 9 * 0.18}},
                    // Pressing before a check is due restarts the interval but
                    // does not wipe the record.
                    {100, {.button2 = 1}, {.held = 1, .alarm = 0, .lateAck = 1, .period = 399}},
                    {499, {}, {.held = 1, .alarm = 0, .lateAck = 1, .period = 0}},
                    {500, {}, {.held = 1, .alarm = 1, .lateAck = 1, .reaction = 79}},
                    {505, {.button2 = 1}, {.held = 1, .alarm = 0, .lateAck = 0, .period = 399}},
                },
                505);
}

TEST_F(AlsnTest, CheckNeverAcknowledgedBrakesTheTrain) {
    // Left alone, the chamber drains 0.18 per step from step 81. At 1.52 (step 116) the pipe is
    // still kept; at 1.34 (step 117) venting starts. By step 160 the pipe has fallen to between
    // 1.0 and 2.0.
    Running(AlsnYellow, 1);
    epkFollow = 0;
    RunTimeline(AlsnVariant::Vigilance, Moving(AlsnYellow),
                {
                    {81, {}, {.held = 0, .alarm = 1, .reaction = 0, .timer = 7.82, .venting = false}},
                    {116, {}, {.held = 0, .timer = 8.0 - 36 * 0.18, .venting = false}},
                    {117, {}, {.held = 0, .alarm = 1, .timer = 8.0 - 37 * 0.18, .venting = true}},
                },
                160);
    EXPECT_LE(pipe.Pressure, 2.0f);
    EXPECT_GT(pipe.Pressure, 1.0f);
}

// Each refused press at step 90 silences the alarm but leaves the EPK released and the reaction
// count at 0. The chamber therefore drains as if nothing were pressed, and venting still starts at
// step 117.
TEST_F(AlsnTest, LateAcknowledgementsThatAreRefusedLeaveTheTrainBraking) {
    struct Case {
        const char* name;
        AlsnVariant variant;
        int32_t code;
        int16_t lateBefore;
        uint8_t button2, button1;
    } cases[] = {
        {"second late acknowledgement", AlsnVariant::Vigilance, AlsnYellow, 1, 0, 1},
        {"late on red-yellow", AlsnVariant::Vigilance, AlsnRedYellow, 0, 0, 1},
        {"2ES5K: late on red-yellow", AlsnVariant::Es5k, AlsnRedYellow, 0, 0, 1},
        {"2ES5K: late with button 2 alone", AlsnVariant::Es5k, AlsnYellow, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Running(c.code, 1);
        // In the first row a late acknowledgement already on record makes the next late one
        // refused.
        VigilanceLateAck = c.lateBefore;
        epkFollow = 0;
        auto history = RunTimeline(c.variant, Moving(c.code),
                                   {
                                       {81, {}, {.held = 0, .reaction = 0}},
                                       {90,
                                        {.button2 = c.button2, .button1 = c.button1},
                                        {.held = 0, .alarm = 0, .reaction = 0}},
                                       {91, {}, {.held = 0}},
                                   },
                                   130);
        EXPECT_EQ(FirstStep(history, [](const SafetyOutputs& o) { return o.venting; }), 117);
    }
}

TEST_F(AlsnTest, Es5kTakesALateAcknowledgementOnlyFromButtonOne) {
    // On 2ES5K a late press of button 2 silences the alarm and restarts the 400-step count but
    // leaves the EPK released. Only button 1 at step 90 holds it again and restores the 80
    // reaction steps.
    Running(AlsnYellow, 1);
    RunTimeline(AlsnVariant::Es5k, Moving(AlsnYellow),
                {
                    {81, {}, {.held = 0, .alarm = 1, .reaction = 0}},
                    {85, {.button2 = 1}, {.held = 0, .alarm = 0, .period = 399, .reaction = 0}},
                    {86, {}, {.held = 0, .alarm = 0, .period = 398}},
                    {90, {.button1 = 1}, {.held = 1, .alarm = 0, .period = 399, .reaction = 80}},
                },
                90);
}

TEST_F(AlsnTest, FirstAlarmAfterAnAcknowledgementByVariantCodeAndSpeed) {
    // Acknowledged at step 1; 0 = no alarm within 2000 steps. The vigilance
    // cabs check every 90 s on green and with no code, 40 s on yellow and
    // 20 s on red-yellow, but never on green above 20 km/h; the VL cabs every
    // 20 s, counted only without a permissive code (and on yellow above
    // 50 km/h); the speed control never on green, where it watches the speed.
    struct Case {
        const char* name;
        AlsnVariant variant;
        int32_t code;
        float speed;
        int firstAlarm;
    } cases[] = {
        {"green at 20", AlsnVariant::Vigilance, AlsnGreen, 20.0f, 901},
        {"green above 20", AlsnVariant::Vigilance, AlsnGreen, 21.0f, 0},
        {"yellow", AlsnVariant::Vigilance, AlsnYellow, 15.0f, 401},
        {"red-yellow", AlsnVariant::Vigilance, AlsnRedYellow, 15.0f, 201},
        {"no code", AlsnVariant::Vigilance, AlsnNoCode, 15.0f, 901},
        {"green at 20", AlsnVariant::Es5k, AlsnGreen, 20.0f, 901},
        {"green above 20", AlsnVariant::Es5k, AlsnGreen, 21.0f, 0},
        {"yellow", AlsnVariant::Es5k, AlsnYellow, 15.0f, 401},
        {"red-yellow", AlsnVariant::Es5k, AlsnRedYellow, 15.0f, 201},
        {"no code", AlsnVariant::Es5k, AlsnNoCode, 15.0f, 901},
        {"red-yellow", AlsnVariant::Vl8x, AlsnRedYellow, 15.0f, 201},
        {"no code", AlsnVariant::Vl8x, AlsnNoCode, 15.0f, 201},
        {"red-yellow at 5", AlsnVariant::Vl8x, AlsnRedYellow, 5.0f, 0},
        {"yellow at 50", AlsnVariant::Vl8x, AlsnYellow, 50.0f, 0},
        {"yellow above 50", AlsnVariant::Vl8x, AlsnYellow, 60.0f, 201},
        {"green", AlsnVariant::Vl8x, AlsnGreen, 60.0f, 0},
        {"green at 5", AlsnVariant::SpeedControl, AlsnGreen, 5.0f, 0},
        {"green at 100", AlsnVariant::SpeedControl, AlsnGreen, 100.0f, 0},
        {"yellow", AlsnVariant::SpeedControl, AlsnYellow, 15.0f, 401},
        {"red-yellow", AlsnVariant::SpeedControl, AlsnRedYellow, 15.0f, 201},
        {"no code", AlsnVariant::SpeedControl, AlsnNoCode, 15.0f, 901},
        {"yellow at 1", AlsnVariant::SpeedControl, AlsnYellow, 1.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(VariantName(c.variant)) + ", " + c.name);
        Restart();
        Running(c.code, 5);
        // Handle pressed on the VL cabs, reverser forward on the others.
        const int32_t lever =
            c.variant == AlsnVariant::Vl8x || c.variant == AlsnVariant::SpeedControl ? 1 : DrumForward;
        // Every row acknowledges with button 2 at step 1, so a count of N steps alarms at step N +
        // 1: 900 steps (90 s) gives 901, 400 (40 s) gives 401 and 200 (20 s) gives 201.
        auto history =
            RunTimeline(c.variant, Moving(c.code, c.speed, lever), {{1, {.button2 = 1}, {.alarm = 0}}}, 2000);
        EXPECT_EQ(FirstStep(history, [](const SafetyOutputs& o) { return o.alarm == 1; }), c.firstAlarm);
    }
}

// Only neutral at standstill with power arms the device: the EPK is held, the check restarts at
// 599, and the late mark and alarm clear. Unpowered, the same position still restarts the check
// and clears both marks, but the EPK stays released and the lamp dark. Neutral while rolling
// releases the EPK. In every row but the two standstill-neutral ones the countdown runs from 50 to
// 49 and both marks stay.
TEST_F(AlsnTest, ArmingNeedsTheReverserDrumInNeutralAtStandstill) {
    struct Case {
        const char* name;
        int32_t drum;
        float speed;
        int32_t power;
        int held, period, lateAck, alarm, lamp;
    } cases[] = {
        {"neutral at standstill", DrumNeutral, 0.0f, 1, 1, 599, 0, 0, LampYellow},
        {"neutral, device unpowered", DrumNeutral, 0.0f, 0, 0, 599, 0, 0, LampDark},
        {"drum forward", DrumForward, 0.0f, 1, 1, 49, 1, 1, LampYellow},
        {"drum backward", 0, 0.0f, 1, 1, 49, 1, 1, LampYellow},
        {"neutral while rolling", DrumNeutral, 3.0f, 1, 0, 49, 1, 1, LampYellow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Running(AlsnYellow, 50);
        VigilanceLateAck = 1;
        VigilanceAlarm = 1;
        SafetyInputs in = Moving(AlsnYellow, c.speed, c.drum);
        in.power = c.power;
        Step(AlsnVariant::Vigilance, in);
        EXPECT_EQ(EpkHeld, c.held);
        EXPECT_EQ(VigilancePeriodTimer, c.period);
        EXPECT_EQ(VigilanceLateAck, c.lateAck);
        EXPECT_EQ(VigilanceAlarm, c.alarm);
        EXPECT_EQ(LocoSignalLamp, c.lamp);
    }
}

TEST_F(AlsnTest, LeavingUnderRedYellowAfterArmingNeedsButtonOne) {
    // After arming under red-yellow, moving the drum forward drops the EPK. Button 2 does not
    // restore it but button 1 does, after which running at 10 km/h keeps it held.
    Running(AlsnRedYellow, 50);
    RunTimeline(AlsnVariant::Vigilance, Moving(AlsnRedYellow, 0.0f, DrumNeutral),
                {
                    {1, {}, {.held = 1, .lamp = LampRedYellow}},
                    {2, {.lever = DrumForward}, {.held = 0}},
                    {3, {.button2 = 1}, {.held = 0}},
                    {4, {.button1 = 1}, {.held = 1}},
                    {5, {.speed = 10.0f}, {.held = 1}},
                },
                5);

    Restart();
    Running(AlsnRedYellow, 50);
    // Button 1 pressed in the same step as the drum moves forward keeps the EPK held throughout.
    RunTimeline(AlsnVariant::Vigilance, Moving(AlsnRedYellow, 0.0f, DrumNeutral),
                {
                    {2, {.lever = DrumForward, .button1 = 1}, {.held = 1}},
                    {3, {}, {.held = 1}},
                },
                3);
}

// One step at each speed. On the vigilance cab, red-yellow allows 60 km/h but not 60.5, no code
// allows 20 but not 21, and yellow still holds at 150. The VL cabs allow only up to 50 on
// red-yellow.
TEST_F(AlsnTest, TooFastForTheLampReleasesTheEpk) {
    struct Case {
        AlsnVariant variant;
        int32_t code;
        float speed;
        int held;
    } cases[] = {
        {AlsnVariant::Vigilance, AlsnRedYellow, 60.0f, 1}, {AlsnVariant::Vigilance, AlsnRedYellow, 60.5f, 0},
        {AlsnVariant::Vigilance, AlsnNoCode, 20.0f, 1},    {AlsnVariant::Vigilance, AlsnNoCode, 21.0f, 0},
        {AlsnVariant::Vigilance, AlsnYellow, 150.0f, 1},   {AlsnVariant::Es5k, AlsnRedYellow, 61.0f, 0},
        {AlsnVariant::Es5k, AlsnNoCode, 21.0f, 0},         {AlsnVariant::Vl8x, AlsnRedYellow, 50.0f, 1},
        {AlsnVariant::Vl8x, AlsnRedYellow, 51.0f, 0},      {AlsnVariant::Vl8x, AlsnNoCode, 21.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(VariantName(c.variant)) + ", code " + std::to_string(c.code) + " at " +
                     std::to_string(c.speed));
        Restart();
        Running(c.code, 500);
        AlsnWhiteAllowed = 0;  // no code shows red
        Step(c.variant, Moving(c.code, c.speed, c.variant == AlsnVariant::Vl8x ? 1 : DrumForward));
        EXPECT_EQ(EpkHeld, c.held);
    }
}

// Each row takes the new code in one step at 10 km/h and checks the lamp and the white permission
// that result.
TEST_F(AlsnTest, WhitePermissionAndTheLampWithoutCode) {
    struct Case {
        const char* name;
        int32_t from, to;
        int16_t whiteBefore;
        uint8_t button2, button1;
        int lamp;
        int16_t whiteAfter;
    } cases[] = {
        {"red-yellow to none: a stop signal, red", AlsnRedYellow, AlsnNoCode, 1, 0, 0, LampRed, 0},
        {"yellow to none keeps white", AlsnYellow, AlsnNoCode, 1, 0, 0, LampWhite, 1},
        {"any code taken allows white", AlsnNoCode, AlsnRedYellow, 0, 0, 0, LampRedYellow, 1},
        {"both buttons on red: white", AlsnNoCode, AlsnNoCode, 0, 1, 1, LampWhite, 1},
        {"one button on red stays red", AlsnNoCode, AlsnNoCode, 0, 0, 1, LampRed, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Running(c.from, 500);
        AlsnWhiteAllowed = c.whiteBefore;
        AlsnCodeChangeDelay = 0.0;  // a waiting change is taken in this step
        // The lamp starts as the one the starting code shows, so only this step's change can move
        // it.
        LocoSignalLamp = CabSignalLampOf(c.from);
        SafetyInputs in = Moving(c.to, 10.0f);
        in.button2 = c.button2;
        in.button1 = c.button1;
        Step(AlsnVariant::Vigilance, in);
        EXPECT_EQ(AlsnCode, c.to);
        EXPECT_EQ(LocoSignalLamp, c.lamp);
        EXPECT_EQ(AlsnWhiteAllowed, c.whiteAfter);
    }
}

// One step switched off must leave every variant released, silent and dark, with the reaction
// count back at its full VigilanceReactionSteps.
TEST_F(AlsnTest, SwitchedOffEveryVariantDropsTheEpkAndDarkensTheLamp) {
    for (AlsnVariant variant :
         {AlsnVariant::Vigilance, AlsnVariant::Es5k, AlsnVariant::Vl8x, AlsnVariant::SpeedControl}) {
        SCOPED_TRACE(VariantName(variant));
        Restart();
        Running(AlsnYellow, 0);
        VigilanceAlarm = 1;
        VigilanceReactionTimer = 30;
        VigilanceLateAck = 1;
        LocoSignalLamp = LampYellow;
        PermittedSpeed = 100;
        SafetyInputs in = Moving(AlsnYellow);
        in.active = 0;
        Step(variant, in);
        EXPECT_EQ(EpkHeld, 0);
        EXPECT_EQ(VigilanceAlarm, 0);
        EXPECT_EQ(VigilanceReactionTimer, VigilanceReactionSteps);
        EXPECT_EQ(LocoSignalLamp, LampDark);
        // Off, the chamber is not drained: it follows the main reservoir.
        EXPECT_NEAR(EpkTimer, 8.07, 1e-9);
        EXPECT_FALSE(SoundSlotInfo(WhistleSlot).Playing);
        // Only these two variants clear lateAck when switched off.
        if (variant == AlsnVariant::Vigilance || variant == AlsnVariant::Vl8x) {
            EXPECT_EQ(VigilanceLateAck, 0);
        }
        // The speed control also clears its permitted speed and stops its beep.
        if (variant == AlsnVariant::SpeedControl) {
            EXPECT_EQ(PermittedSpeed, 0);
            EXPECT_FALSE(SoundSlotInfo(BeepSlot).Playing);
        }
    }
}

TEST_F(AlsnTest, Vl8xMovingOffNeedsTheHandleOrButtonOne) {
    // lateAck holds the departure state: 0 standing, 1 moved off without
    // the handle, 2 moved off properly. lever is the controller position.
    Running(AlsnYellow, 500);
    // From standstill at controller 0, rolling at 6 km/h without the handle releases the EPK with
    // state 1. The handle (lever 1) or button 1 holds it again with state 2, and slowing to 4 km/h
    // returns the state to 0 while the EPK stays held.
    RunTimeline(AlsnVariant::Vl8x, Moving(AlsnYellow, 0.0f, 0),
                {
                    {1, {}, {.held = 1, .lateAck = 0}},
                    {2, {.speed = 6.0f}, {.held = 0, .lateAck = 1}},
                    {5, {}, {.held = 0, .lateAck = 1}},
                    {6, {.lever = 1}, {.held = 1, .lateAck = 2}},
                    {7, {.lever = 0}, {.held = 1, .lateAck = 2}},
                    {8, {.speed = 4.0f}, {.held = 1, .lateAck = 0}},
                    {9, {.speed = 6.0f}, {.held = 0, .lateAck = 1}},
                    {10, {.button1 = 1}, {.held = 1, .lateAck = 2}},
                    {11, {.speed = 4.0f}, {.held = 1, .lateAck = 0}},
                    // The controller's momentary position below zero is not a
                    // pressed handle.
                    {12, {.speed = 6.0f, .lever = -1}, {.lateAck = 0}},
                    {13, {.lever = 0}, {.held = 0, .lateAck = 1}},
                },
                13);
}

// The cab switch records map to epkVent and epkFollow. With the device off, an open vent cock lets
// the pipe fall below 5.0. An open feed cock moves the chamber timer from 1.0 to 1.07 in one step,
// and a closed one leaves it at 1.0.
TEST_F(AlsnTest, Vl8xTakesItsEpkCocksFromTheCabSwitchRecords) {
    struct Case {
        const char* name;
        uint8_t vent, follow;
        bool vented;
        double timer;
    } cases[] = {
        {"both open", 1, 1, true, 1.07},
        {"vent cock closed", 0, 1, false, 1.07},
        {"feed cock closed", 1, 0, true, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Running(AlsnYellow, 500);
        EpkTimer = 1.0;
        epkVent = c.vent;
        epkFollow = c.follow;
        SafetyInputs in = Moving(AlsnYellow);
        in.active = 0;
        Step(AlsnVariant::Vl8x, in);
        EXPECT_EQ(pipe.Pressure < 5.0f, c.vented);
        EXPECT_NEAR(EpkTimer, c.timer, 1e-9);
    }
}
