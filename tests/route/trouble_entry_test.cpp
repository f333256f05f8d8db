/*
 * Drives HandleTroubleEntry one tick at a time with keys held in the fake input, then checks what
 * the trouble table, the locomotive fault list and the world globals hold. TroubleEntryTest's
 * helpers hold keys, run ticks, type keypad digits under a modifier and build wagon brake groups.
 * State carries over between cases of one test, so each case either resets the table or overwrites
 * the globals it checks. TroubleSignalsTest loads a signals route and checks that aspects follow
 * typed troubles, scenario-set troubles and obstacles, and that network mode leaves them alone.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "dynamics/cab_controls.h"
#include "dynamics/train_brakes.h"
#include "route/scenario.h"
#include "route/signals.h"
#include "route/trouble_entry.h"
#include "route/trouble_objects.h"
#include "route/troubles.h"
#include "sound/sound.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"
#include "tests/route/route_test_support.h"
#include "tests/support/frame_test_support.h"

namespace {

// Windows virtual-key codes for the navigation keys that choose a locomotive fault kind or ask for
// a repair.
constexpr int32_t Home = 0x24, End = 0x23, PageUp = 0x21, PageDown = 0x22, Delete = 0x2E;
// Keypad digit d is NumPad0 + d, so typing '7' holds 0x67.
constexpr int32_t NumPad0 = 0x60;

class TroubleEntryTest : public frame_test::FrameTest {
protected:
    void SetUp() override {
        frame_test::FrameTest::SetUp();
        RegisterTroubles();
    }

    // Replaces the whole set of held keys under FakeMutex, because the fake input is shared with
    // its reader; an empty list releases every key.
    static void Hold(std::initializer_list<int32_t> keys) {
        std::lock_guard lock(FakeMutex);
        Fake.KeysDown = keys;
    }
    // Each call of HandleTroubleEntry counts as one simulation tick.
    static void Ticks(int count) {
        for (int i = 0; i < count; ++i) HandleTroubleEntry();
    }
    // Types the digits on the keypad while the modifier is held, each key
    // down for a tick and up for ten (the time a digit is taken once), then
    // lets the modifier go.
    static void Type(int32_t modifier, const std::string& digits) {
        for (char digit : digits) {
            Hold({modifier, NumPad0 + (digit - '0')});
            Ticks(1);
            Hold({modifier});
            Ticks(10);
        }
        // Letting the modifier go is what applies the typed number, so one more tick is run after
        // the release.
        Hold({});
        Ticks(1);
    }
    // Switches troubles on directly, without the keypad.
    static void SetOn(std::initializer_list<int> troubles) {
        for (int trouble : troubles) SetTroubleState(trouble, 1);
    }
    // Keeps the order of the list passed in, so results can be compared with an ordered vector.
    static std::vector<int> OnAmong(std::initializer_list<int> troubles) {
        std::vector<int> on;
        for (int trouble : troubles)
            if (TroubleState(trouble) != 0) on.push_back(trouble);
        return on;
    }
    static void UseWagonGroups(int count, float pipe) {
        // Groups are used from index 1, so count + 1 records are made and index 0 stays empty.
        // Every cylinder starts at 2, which makes a released-brake trouble show up as a drop to 0.
        WagonGroups.assign(static_cast<std::size_t>(count) + 1, BrakeUnit());
        WagonGroupCount = count;
        for (int k = 1; k <= count; ++k) {
            WagonGroups[k].BrakePipe.Pressure = pipe;
            WagonGroups[k].BrakeCylinder.Pressure = 2.0f;
        }
    }
};

using On = std::vector<int>;

TEST_F(TroubleEntryTest, CtrlAndTheKeypadSwitchTroublesAndTheirGroups) {
    struct Case {
        const char* Name;
        std::initializer_list<int> Before;
        const char* Typed;
        // After lists only the watched troubles that end non-zero. Typing a number toggles that
        // trouble and clears the rest of its group. A leading zero toggles it without touching the
        // group. 72 and 73 clear whole sets of overrides. Numbers above the table, numbers beyond
        // 32 bits and zero change nothing.
        On After;  // of troubles 5, 16-24, 72, 73
    };
    const Case cases[] = {
        {"SeventeenClearsItsGroup", {16, 18, 19, 22}, "17", {17, 22}},
        {"SeventeenAgainSwitchesItOff", {17, 18}, "17", {}},
        {"LeadingZeroTogglesWithoutTheGroup", {16}, "017", {16, 17}},
        {"SeventyTwoClearsAllSignalOverrides", {16, 17, 21}, "72", {21}},
        {"TwentyThreeClearsTheCodeGroup", {21, 22, 24, 18}, "23", {18, 23}},
        {"SeventyThreeClearsAllCodeOverrides", {21, 18}, "73", {18}},
        {"AboveTheTableNothingChanges", {16}, "77", {16}},
        {"BeyondThirtyTwoBitsNothingChanges", {16}, "99999999999", {16}},
        {"ZeroNothingChanges", {16}, "0", {16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh table for each case, since the previous case's typing left troubles on.
        ResetTroubles();
        RegisterTroubles();
        SetOn(c.Before);
        // Ctrl is the modifier that sends keypad digits to trouble numbers.
        Type(VkControl, c.Typed);
        EXPECT_EQ(OnAmong({5, 16, 17, 18, 19, 20, 21, 22, 23, 24, 72, 73}), c.After);
        // The typed buffer must be emptied after the release, even when the number was refused.
        EXPECT_TRUE(TroubleNumberInput.empty());
    }
    // A trouble taken up by its part (state 2) is switched off too.
    SetTroubleState(43, 2);
    Type(VkControl, "43");
    EXPECT_EQ(TroubleState(43), 0);
}

// Works key by key instead of using Type, so the lamp and the buffer can be checked between keys.
// While Ctrl stays down, even for 20 ticks, the number waits; only the release applies trouble 4.
TEST_F(TroubleEntryTest, TheEntryLampIsLitWhileANumberIsTyped) {
    Hold({VkControl, NumPad0});
    Ticks(1);
    EXPECT_EQ(TroubleEntryLamp, 0);  // "0" reads as no number yet
    Hold({VkControl, NumPad0 + 4});
    Ticks(1);
    // Each digit went down in its own tick, so the buffer keeps the leading zero as typed.
    EXPECT_EQ(TroubleNumberInput, "04");
    EXPECT_EQ(TroubleEntryLamp, 1);
    Hold({VkControl});
    Ticks(20);
    EXPECT_EQ(TroubleEntryLamp, 1);
    Hold({});
    Ticks(1);
    EXPECT_EQ(TroubleEntryLamp, 0);
    EXPECT_EQ(TroubleState(4), 1);

    // A held digit is taken again after ten ticks.
    Hold({VkControl, NumPad0 + 1});
    // One held key gives '11': it is taken on the first tick and again when the ten-tick repeat
    // runs out.
    Ticks(11);
    EXPECT_EQ(TroubleNumberInput, "11");
}

TEST_F(TroubleEntryTest, InNetworkModeTheKeypadEntryIsOff) {
    // With MultiPlayer set, typing must neither switch a trouble nor light the lamp.
    MultiPlayer = 1;
    Type(VkControl, "17");
    EXPECT_EQ(TroubleState(17), 0);
    EXPECT_EQ(TroubleEntryLamp, 0);
}

TEST_F(TroubleEntryTest, HomeEndAndThePageKeysQueueLocomotiveFaults) {
    struct Case {
        const char* Name;
        std::initializer_list<int32_t> Keys;
        const char* Typed;
        uint8_t Kind;
    };
    // Each navigation key selects a fault kind and the digits build the element id. The fault is
    // queued only when every key is let go. With both PageDown and PageUp held, the air leak is
    // expected.
    const Case cases[] = {
        {"HomeOpensAContact", {Home}, "123", FaultContactOpen},
        {"PageUpClosesIt", {PageUp}, "45", FaultContactClosed},
        {"EndPutsItToItsReturn", {End}, "7", FaultContactReturn},
        {"PageDownLeaksAReservoir", {PageDown}, "3001", FaultAirLeak},
        {"TheLastHeldOfTheOrderWins", {PageDown, PageUp}, "9", FaultAirLeak},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Empties the list first, so exactly one fault at index 1 can be expected below.
        ClearLocTroubles();
        for (char digit : std::string(c.Typed)) {
            // The kind key stays held while each digit goes down for one tick and up for ten, as
            // Type does with Ctrl.
            std::set<int32_t> keys(c.Keys);
            keys.insert(NumPad0 + (digit - '0'));
            {
                std::lock_guard lock(FakeMutex);
                Fake.KeysDown = keys;
            }
            Ticks(1);
            {
                std::lock_guard lock(FakeMutex);
                Fake.KeysDown = std::set<int32_t>(c.Keys);
            }
            Ticks(10);
        }
        EXPECT_EQ(LocTroubleCount(), 0);  // nothing until the key is let go
        Hold({});
        Ticks(1);
        ASSERT_EQ(LocTroubleCount(), 1);
        // Index 1 is the first fault; the snapshot keeps an unused slot 0 in front of it.
        const LocTrouble fault = LocTroublesSnapshot()[1];
        EXPECT_EQ(fault.ElementId, std::stoi(c.Typed));
        EXPECT_EQ(fault.FaultKind, c.Kind);
        // A keyed fault is queued with no delay, and the kind and number inputs are cleared for
        // the next entry.
        EXPECT_EQ(fault.Delay, 0);
        EXPECT_EQ(LocTroubleKindInput, 0);
        EXPECT_TRUE(LocTroubleNumberInput.empty());
    }
}

TEST_F(TroubleEntryTest, DeleteRepairsUnlessForbiddenAndCtrlDeleteReadiesTheLocomotive) {
    struct Case {
        const char* Name;
        uint8_t Network, NoRepair;
        int32_t Guard;
        int32_t FaultsLeft, GuardAfter;
    };
    // Delete repairs only when network mode, the scenario's no-repair flag and a running
    // KeyRepeatDelay are all absent. A repair sets that guard to 10, and a guard that is already
    // running is not counted down in that tick.
    const Case cases[] = {
        {"Repairs", 0, 0, 0, 0, 10},
        {"NotWhileTheGuardRuns", 0, 0, 3, 1, 3},
        {"NotWhenTheScenarioForbidsIt", 0, 1, 0, 1, 0},
        {"NotInNetworkMode", 1, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ClearLocTroubles();
        AddLocTrouble(123, FaultContactOpen, 0);
        MultiPlayer = c.Network;
        ScenarioNoRepair = c.NoRepair;
        KeyRepeatDelay = c.Guard;
        Hold({Delete});
        Ticks(1);
        Hold({});
        EXPECT_EQ(LocTroubleCount(), c.FaultsLeft);
        EXPECT_EQ(KeyRepeatDelay, c.GuardAfter);
    }
    // Restores the conditions of the Repairs case before checking Ctrl+Delete.
    MultiPlayer = 0;
    ScenarioNoRepair = 0;
    KeyRepeatDelay = 0;
    ClearLocTroubles();
    AddLocTrouble(123, FaultContactOpen, 0);
    Hold({VkControl, Delete});
    Ticks(1);
    Hold({});
    // Ctrl+Delete calls vehicle.SetReadyState once and sets the guard to 50, but repairs nothing.
    EXPECT_EQ(FakeCallsOf("vehicle.SetReadyState").size(), 1u);
    EXPECT_EQ(KeyRepeatDelay, 50);
    EXPECT_EQ(LocTroubleCount(), 1);
}

TEST_F(TroubleEntryTest, TroublesStepTheVoltageFogAndRain) {
    struct Case {
        const char* Name;
        int Trouble;
        double Voltage, Fog;
        int16_t Rain;
        double VoltageAfter, FogAfter;
        int16_t RainAfter;
    };
    // Troubles 5 and 6 move a voltage of 27.5 by 1 and a voltage of 3.3 by 0.3, and never go below
    // 0. Fog 33 lengthens the target 30→100, 500→1000, anything else→4500. Fog 34 shortens
    // 2000→1000, 1000→500, 100→30 and leaves any other value. Rain 61 takes off 80 (floored at 0)
    // and sets the fog to 4500; rain 62 adds 80 up to 240 and sets the fog to 2000.
    const Case cases[] = {
        {"VoltageDownOnAlternatingCurrent", 5, 27.5, 700, 0, 26.5, 700, 0},
        {"VoltageDownOnDirectCurrent", 5, 3.3, 700, 0, 3.0, 700, 0},
        {"VoltageDownNeverBelowZero", 5, 0.2, 700, 0, 0.0, 700, 0},
        {"VoltageDownAtZeroStays", 5, 0.0, 700, 0, 0.0, 700, 0},
        {"VoltageUpOnAlternatingCurrent", 6, 27.5, 700, 0, 28.5, 700, 0},
        {"VoltageUpOnDirectCurrent", 6, 3.3, 700, 0, 3.6, 700, 0},
        {"FogThickerFrom30", 33, 0, 30, 0, 0, 100, 0},
        {"FogThickerFrom500", 33, 0, 500, 0, 0, 1000, 0},
        {"FogThickerFromAnyOther", 33, 0, 700, 0, 0, 4500, 0},
        {"FogThinnerFromFar", 34, 0, 2000, 0, 0, 1000, 0},
        {"FogThinnerFrom1000", 34, 0, 1000, 0, 0, 500, 0},
        {"FogThinnerFrom100", 34, 0, 100, 0, 0, 30, 0},
        {"FogThinnerFromAnyOtherStays", 34, 0, 700, 0, 0, 700, 0},
        {"LessRain", 61, 0, 700, 100, 0, 4500, 20},
        {"LessRainNotBelowNone", 61, 0, 700, 50, 0, 4500, 0},
        {"MoreRain", 62, 0, 700, 200, 0, 2000, 280},
        {"MoreRainAtMost", 62, 0, 700, 240, 0, 2000, 240},
    };
    // The table is not reset between cases, so each case sets all three globals it checks.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        CatenaryVoltage = c.Voltage;
        FogTargetDistance = c.Fog;
        RainTarget = c.Rain;
        SetTroubleState(c.Trouble, 1);
        Ticks(1);
        EXPECT_NEAR(CatenaryVoltage, c.VoltageAfter, 1e-9);
        EXPECT_EQ(FogTargetDistance, c.FogAfter);
        EXPECT_EQ(RainTarget, c.RainAfter);
        EXPECT_EQ(TroubleState(c.Trouble), 0);  // each acts once
    }
    // Typed by the instructor, the trouble acts in the same tick.
    CatenaryVoltage = 27.5;
    Type(VkControl, "5");
    // Exact comparison is fine here, because 27.5 - 1 is representable.
    EXPECT_EQ(CatenaryVoltage, 26.5);
}

TEST_F(TroubleEntryTest, BrakePipeTroublesTouchOnlyGroupsThatExist) {
    struct Case {
        const char* Name;
        int Trouble;
        int Groups;
        float LastPipe;
        std::vector<float> Pipes;      // after 10 ticks
        std::vector<float> Cylinders;  // after 10 ticks
    };
    // Trouble 26 leaks the last group by 0.005 a tick (5 → 4.95 over ten ticks). Trouble 27 leaks
    // a middle group by 0.05 a tick, or the only group when there is one, but does nothing once
    // the last group's pipe is empty. Trouble 28 empties every cylinder. Unlike the one-shot
    // troubles, all three stay on.
    const Case cases[] = {
        {"SlowLeakAtTheTail", 26, 3, 5.0f, {5.0f, 5.0f, 4.95f}, {2, 2, 2}},
        {"FastLeakInTheMiddle", 27, 4, 5.0f, {5.0f, 4.5f, 5.0f, 5.0f}, {2, 2, 2, 2}},
        {"FastLeakOfASingleGroup", 27, 1, 5.0f, {4.5f}, {2}},
        {"NoFastLeakOnceTheTailIsEmpty", 27, 4, 0.0f, {5.0f, 5.0f, 5.0f, 0.0f}, {2, 2, 2, 2}},
        {"ReleasedBrakes", 28, 2, 5.0f, {5.0f, 5.0f}, {0, 0}},
        {"NoWagons", 27, 0, 5.0f, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ResetTroubles();
        RegisterTroubles();
        UseWagonGroups(c.Groups, 5.0f);
        WagonGroups[0].BrakePipe.Pressure = 5.0f;  // the empty record stays untouched
        // Only the last group's pipe varies between cases, to show the fast leak stops once the
        // tail is empty.
        if (c.Groups > 0) WagonGroups[c.Groups].BrakePipe.Pressure = c.LastPipe;
        SetTroubleState(c.Trouble, 1);
        Ticks(10);
        for (int k = 1; k <= c.Groups; ++k) {
            EXPECT_NEAR(WagonGroups[k].BrakePipe.Pressure, c.Pipes[k - 1], 1e-4) << "group " << k;
            EXPECT_EQ(WagonGroups[k].BrakeCylinder.Pressure, c.Cylinders[k - 1]) << "group " << k;
        }
        EXPECT_EQ(WagonGroups[0].BrakePipe.Pressure, 5.0f);
        EXPECT_EQ(TroubleState(c.Trouble), 1);  // these stay on
    }
    // A leak ends at an empty pipe.
    UseWagonGroups(1, 0.003f);
    SetTroubleState(26, 1);
    Ticks(2);
    EXPECT_EQ(WagonGroups[1].BrakePipe.Pressure, 0.0f);
}

TEST_F(TroubleEntryTest, APantographAtTheWireBurnsThroughAfterTwoKilometres) {
    struct Case {
        const char* Name;
        int Trouble;
        int Sections;
        int Section, Pantograph;  // the one that wears
    };
    // Troubles 63 and 64 pick which pantograph wears. Wear grows only while the height is 1.0, at
    // 0.5 m a tick, so four ticks give 2 m. From 1999.5 the next tick reaches exactly 2000 and the
    // pantograph stays up; the tick after goes past 2000 and the command becomes -1.
    const Case cases[] = {
        {"FirstPantograph", 63, 2, 1, 1},
        {"SecondPantographOfOneSection", 64, 1, 1, 2},
        {"FirstPantographOfTheLastSection", 64, 2, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts from a fully reset state and builds its own sections.
        ResetAllState();
        InstallFakeEngine();
        RegisterTroubles();
        AddSections(c.Sections);
        LocoSection& section = LocoSections[c.Section];
        // References to the chosen pantograph's height, wear and command let the rest of the case
        // be written once.
        double& height = c.Pantograph == 1 ? section.PantographHeight1 : section.PantographHeight2;
        float& wear = c.Pantograph == 1 ? section.PantographWearDistance1 : section.PantographWearDistance2;
        double& command = c.Pantograph == 1 ? section.PantographCommand1 : section.PantographCommand2;
        command = 1.0;
        TrainSpeedAbsMs = 20.0;  // 0.5 m a tick
        SetTroubleState(c.Trouble, 1);
        height = 0.9;  // not at the wire yet
        Ticks(1);
        EXPECT_EQ(wear, 0.0f);
        height = 1.0;
        Ticks(4);
        EXPECT_FLOAT_EQ(wear, 2.0f);
        wear = 1999.5f;
        Ticks(1);
        EXPECT_EQ(command, 1.0);  // exactly 2000 m
        Ticks(1);
        EXPECT_EQ(command, -1.0);
    }
}

TEST_F(TroubleEntryTest, FogFollowsItsTargetAndItsColourReachesIt) {
    FogDistance = 4500;
    FogTargetDistance = 100;
    Ticks(1);
    // Each tick closes 1/40 of the gap to the target: from 4500 towards 100, the first step is
    // 4400 / 40 = 110.
    EXPECT_NEAR(FogDistance, 4500 - 4400 / 40.0, 1e-9);
    Ticks(2000);
    EXPECT_NEAR(FogDistance, 100, 1e-6);

    // Each channel steps by one: from night grey to the day's haze in 204
    // ticks (the red and green channels), and there it stays.
    FogColor = 0x333333;
    NightFlag = 0;
    Ticks(170);
    EXPECT_EQ(FogColor, 0xDDDDDDu);
    Ticks(34);
    EXPECT_EQ(FogColor, 0xFFFFDDu);
    Ticks(10);
    EXPECT_EQ(FogColor, 0xFFFFDDu);
    NightFlag = 1;
    Ticks(300);
    EXPECT_EQ(FogColor, 0x333333u);
}

TEST_F(TroubleEntryTest, TheCarAtLevelCrossingsCrossesUnlessTheTroubleStopsItOnTheRoad) {
    // The car starts at -50 and moves 0.1 a tick (ten ticks: -50 → -49); from 49.95 it wraps to
    // -50. With trouble 7 on it is expected at exactly 0, reached from 0.25 within five ticks and
    // from -0.15 within three.
    EXPECT_EQ(CrossingCarX, -50.0);
    Ticks(10);
    EXPECT_NEAR(CrossingCarX, -49.0, 1e-9);
    CrossingCarX = 49.95;
    Ticks(1);
    EXPECT_EQ(CrossingCarX, -50.0);  // round again
    CrossingCarX = 0.25;
    SetTroubleState(7, 1);
    Ticks(5);
    EXPECT_EQ(CrossingCarX, 0.0);
    CrossingCarX = -0.15;
    Ticks(3);
    EXPECT_EQ(CrossingCarX, 0.0);
}

TEST_F(TroubleEntryTest, TheRearEndCockIsClosed) {
    RegisterCabSwitch(4401, 0, 0, 1, 0, 0, 1.0, 1);
    RearEndCockId = 4401;
    // Switch 4401 starts in state 1, so trouble 31 moving it to 0 can be seen.
    ASSERT_EQ(CabSwitchById(4401).State, 1);
    SetTroubleState(31, 1);
    Ticks(1);
    EXPECT_EQ(CabSwitchById(4401).State, 0);
    EXPECT_EQ(TroubleState(31), 0);
    RearEndCockId = 0;  // none: the trouble only goes off
    SetTroubleState(31, 1);
    Ticks(1);
    EXPECT_EQ(TroubleState(31), 0);
}

TEST_F(TroubleEntryTest, TheRadioMessageWaitsWhileTheCallSounds) {
    ScreenMessage = "Radio";
    ScreenMessageAlpha = 255;
    // Trouble 54 hides the screen message and starts sound slot 9 once, then uses its own state as
    // a timer, one count a tick: 2 after the first tick, 219 after 217 more. On the next tick it
    // goes to 0, the message comes back at alpha 255, and the sound is not started again.
    SetTroubleState(54, 1);
    Ticks(1);
    EXPECT_EQ(ScreenMessageAlpha, 0);
    EXPECT_EQ(SoundSlotInfo(9).StartCount, 1);
    EXPECT_EQ(TroubleState(54), 2);
    Ticks(217);
    EXPECT_EQ(TroubleState(54), 219);
    EXPECT_EQ(ScreenMessageAlpha, 0);
    Ticks(1);
    EXPECT_EQ(TroubleState(54), 0);
    EXPECT_EQ(ScreenMessageAlpha, 255);
    EXPECT_EQ(SoundSlotInfo(9).StartCount, 1);
}

TEST_F(TroubleEntryTest, TrainSparksStopWithTheTrain) {
    // Trouble 60 stays on at 5 km/h and goes off once the speed has dropped to 0.5 km/h.
    SetTroubleState(60, 1);
    TrainSpeedAbsKmh = 5;
    Ticks(1);
    EXPECT_EQ(TroubleState(60), 1);
    TrainSpeedAbsKmh = 0.5;
    Ticks(1);
    EXPECT_EQ(TroubleState(60), 0);
}

// The signals fixture: track 1's six signals on two straight tracks.
class TroubleSignalsTest : public TroubleEntryTest {
protected:
    void SetUp() override {
        TroubleEntryTest::SetUp();
        Route = 1;
        RouteDirection = 1;
        LoadTrack(RouteFixture("signals"));
        LoadSignals(RouteFixture("signals"));
        // Any file the route could not load fails the setup. With the train on element 29 and the
        // aspects updated, one tick settles the entry before aspects are read.
        ASSERT_EQ(MissingFileCount, 0);
        CurrentTrackElement = 29;
        UpdateSignalAspects();
        Ticks(1);
    }
    static std::vector<int32_t> Aspects() {
        std::vector<int32_t> aspects;
        // Route 1's signals, read from index 1.
        for (int i = 1; i <= Route1SignalCount; ++i) aspects.push_back(Signals[i].Aspect);
        return aspects;
    }
};

TEST_F(TroubleSignalsTest, TheSignalsAnswerATroubleAtOnce) {
    const std::vector<int32_t> free = Aspects();
    // On a free line the aspects read 4, 4, 4, 3, 2, 1 from signal 1 to signal 6.
    ASSERT_EQ(free, (std::vector<int32_t>{4, 4, 4, 3, 2, 1}));
    // Typed by the instructor: every signal red in the same tick.
    Type(VkControl, "17");
    EXPECT_EQ(Aspects(), (std::vector<int32_t>{1, 1, 1, 1, 1, 1}));
    Type(VkControl, "72");
    EXPECT_EQ(Aspects(), free);
    // Set by a scenario on the other thread: at the next tick.
    SetTroubleState(58, 1);  // exit signals closed
    Ticks(1);
    EXPECT_EQ(Signals[4].Aspect, 1);
    SetTroubleState(58, 0);
    Ticks(1);
    EXPECT_EQ(Aspects(), free);
    // An obstacle on the line closes the signal behind its block.
    BadTrackElement = 15;  // in the block of signal 4 (elements 13 to 16)
    Ticks(1);
    EXPECT_EQ(Signals[3].Aspect, 1);
    // In network mode the server sets the aspects.
    MultiPlayer = 1;
    BadTrackElement = 0;
    Ticks(1);
    // With the obstacle gone but MultiPlayer set, signal 3 stays at 1 instead of being worked out
    // again.
    EXPECT_EQ(Signals[3].Aspect, 1);
}

}  // namespace
