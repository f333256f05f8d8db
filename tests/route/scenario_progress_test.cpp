// The once-per-second progress: stops passed in free driving, the random
// events by scripted draws, and the scenario's stops, consist legs, oncoming
// trains, departure, event levels and position-triggered troubles, on a
// straight 200-element track (10 m elements along +x).
#include <gtest/gtest.h>

#include <functional>

#include "platform/cp1251.h"
#include "platform/random.h"
#include "program/reset.h"
#include "route/scenario.h"
#include "route/scenario_progress.h"
#include "route/station_table.h"
#include "route/track.h"
#include "route/traffic.h"
#include "route/troubles.h"
#include "sound/sound.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/route/route_test_support.h"
#include "tests/support/fake_engine.h"

namespace {

// Each test begins from Start, which wipes all global state and places the train on one fixed
// straight layout. The helpers append entries to global vectors and set the counts to size minus
// one, so entries are read from index 1 and index 0 is never counted.
class ScenarioProgressTest : public ::testing::Test {
protected:
    // Track 1 in mode 4, so tests that do not call Start themselves get the scenario's stops, legs
    // and troubles rather than free driving.
    void SetUp() override { Start(1, 4); }

    // A clean state on track 1 or 2 in the given mode, at 8:20, element 50.
    static void Start(int route, int mode) {
        // Resetting first matters because the case loops call Start again for each case. Without
        // it, timetable stops, legs and trouble states from the case before would carry over.
        ResetAllState();
        InstallFakeEngine();
        RegisterTroubles();
        // A fixed seed keeps any draw that a case does not script the same from run to run.
        RandomSeed(7);
        Route = route;
        // Track 2 is driven toward lower element numbers. So "beyond" a stop at element 60 means
        // 59 there and 61 on track 1.
        RouteDirection = route == 2 ? -1 : 1;
        // Both line sets are 200 elements of 10 m, and element e starts at x = (e − 1) × 10, so
        // element 30 begins at 290. When the second set is built without its third argument, as in
        // NoOncomingTrainWhereTheTracksRunTogether, the draws that start an oncoming train start
        // none.
        UseTrackLines(StraightTrackLines(200, 10.0), StraightTrackLines(200, 10.0, 4.0));
        // The scenery byte holds the mode that RandomEventsByMode varies; NoneInModeZero shows
        // that mode 0 gives no random event even with draws scripted.
        scenery = static_cast<uint8_t>(mode);
        Hour = 8;
        Minute = 20;
        // The clock must agree with Hour and Minute: 8 × 3600 + 20 × 60 = 30000 s.
        GameClockSeconds = 8 * 3600 + 20 * 60;
        CurrentTrackElement = 50;
        // The tail is ten elements behind the train on track 1. Legs with a negative element are
        // placed relative to it, as TheNextLegStartsWhereItsElementIsReached checks.
        TailTrackElement = 40;
        WagonsAmount = 5;
        // StationStops shows that with WagonsCoupled at 0 neither an arrival nor a departure is
        // recorded.
        WagonsCoupled = 1;
        // A locomotive keeps its doors open: a stop counts once it stands.
        DoorsClosedSide1 = DoorsClosedSide2 = 0;
    }

    // Each call is one progress step, and scenario timers lose one per step. That is why checks
    // after a single step expect a drawn timer length minus one.
    static void Steps(int n) {
        for (int i = 0; i < n; ++i) StepScenario();
    }

    // Cars go in from index 1, so WagonCount equals the last filled index. A positive rule is a
    // speed in km/h (60 gives 60 / 3.6 m/s). A negative rule is counted up toward 0, one per step.
    // Setting RemovalLegIndex to 1 makes the first leg the active one after every call.
    static void AddLeg(int16_t element, int16_t rule, std::vector<std::pair<std::string, float>> cars) {
        TSceneryTraffic leg;
        int k = 0;
        for (const auto& [name, length] : cars) {
            ++k;
            leg.WagonNames[k] = name;
            leg.WagonLengths[k] = length;
        }
        leg.WagonCount = static_cast<int8_t>(k);
        RemovalTraffic.push_back(leg);
        RemovalTrafficElements.push_back(element);
        RemovalTrafficSpeeds.push_back(rule);
        RemovalLegCount = static_cast<int16_t>(RemovalTraffic.size() - 1);
        RemovalLegIndex = 1;
    }

    // The fifth field is Done. It starts at 0 and becomes 1 when the trouble fires, as
    // ScenarioTroublesFireAfterTheirDelay checks.
    static void AddTrouble(int16_t element, uint8_t number, uint8_t value, int32_t delay, const std::string& text) {
        SceneryTroubles.push_back({element, number, value, delay, 0, text});
        SceneryTroubleCount = static_cast<uint8_t>(SceneryTroubles.size() - 1);
    }
};

// Timetable times are fractions of a day, 30000 / 86400 here, while ScenarioDepartureTime and an
// oncoming StartTime are in seconds.
double Now() { return (8 * 3600 + 20 * 60) / 86400.0; }

}  // namespace

// In mode 0 a stop counts as passed once the train is past its element in the driving direction
// and moving fast enough. Passing records the departure and moves NextStop on.
TEST_F(ScenarioProgressTest, FreeDrivingRecordsTheStopsPassed) {
    struct Case {
        const char* Name;
        int Route;
        int32_t Element;  // of the train
        double Speed;
        bool Left;
    };
    // Stop A is at element 60. On track 1, element 61 is past it and 60 is not, and 3 km/h at 61
    // is too slow where 5 km/h counts. On track 2, which runs downward, 59 is past it and 61 is
    // still before it.
    const Case cases[] = {
        {"BeyondOnTrack1", 1, 61, 5, true},   {"AtTheStop", 1, 60, 5, false},
        {"BeyondButSlow", 1, 61, 3, false},   {"BeyondOnTrack2", 2, 59, 5, true},
        {"BeforeOnTrack2", 2, 61, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Start(c.Route, 0);
        AddTimetableStop(60, "A", 0, 0);
        AddTimetableStop(120, "B", 0, 0);
        NextStop = 1;
        CurrentTrackElement = c.Element;
        TrainSpeedAbsKmh = c.Speed;
        StepScenario();
        // A passed stop gets Now as its departure and NextStop moves to 2; otherwise both are left
        // as they were.
        EXPECT_EQ(Timetable[1].ActualDeparture, c.Left ? Now() : 0.0);
        EXPECT_EQ(NextStop, c.Left ? 2 : 1);
    }
    // The last stop stays the next one once passed.
    Start(1, 0);
    AddTimetableStop(60, "A", 0, 0);
    NextStop = 1;
    CurrentTrackElement = 70;
    TrainSpeedAbsKmh = 50;
    StepScenario();
    EXPECT_EQ(NextStop, 1);
}

// Each case takes a single step with its draws scripted. The checks show which trouble, weather or
// traffic speed results, and any timer started in that step already shows its drawn length minus
// one.
TEST_F(ScenarioProgressTest, RandomEventsByMode) {
    struct Case {
        const char* Name;
        int Mode;
        double Speed;
        std::vector<int32_t> Draws;  // 400, 500, [300], the event, its own draws
        std::function<void()> Check;
    };
    // In mode 2, event 19 with draws 1 and 100 sets rain 180, fog 1000, trouble 35 and a rain
    // timer left at 99. Event 21 picks the entry signal (57) on a 0 and the exit signal (58) on a
    // 1. Event 17 sets trouble 21 only at 30 km/h, not at 10. In mode 3, event 28 with a 0 sets
    // trouble 4 rather than 3.
    const Case cases[] = {
        {"NoneInModeZero", 0, 50, {10, 10, 5, 19, 1, 100},
         [] {
             EXPECT_EQ(TroubleState(43), 0);
             EXPECT_EQ(RainTarget, 0);
             EXPECT_EQ(TrafficTrain.Speed, 0.0);
         }},
        {"OncomingTrain", 1, 50, {10, 0, 0}, [] { EXPECT_EQ(TroubleState(43), 1); }},
        {"RainAndSlipperyRail", 2, 50, {0, 0, 19, 1, 100},
         [] {
             EXPECT_EQ(RainTarget, 180);
             EXPECT_EQ(FogTargetDistance, 1000);
             EXPECT_EQ(TroubleState(35), 1);
             EXPECT_EQ(ScenarioTimers[RainTimer], 100 - 1);
         }},
        {"EntrySignalClosed", 1, 0, {0, 0, 21, 0, 50},
         [] {
             EXPECT_EQ(TroubleState(57), 1);
             EXPECT_EQ(ScenarioTimers[EntrySignalTimer], 49);
         }},
        {"ExitSignalClosed", 1, 0, {0, 0, 21, 1, 50}, [] { EXPECT_EQ(TroubleState(58), 1); }},
        {"NoCodeNeedsSpeed", 1, 10, {0, 0, 17, 1}, [] { EXPECT_EQ(TroubleState(21), 0); }},
        {"NoCodeAtSpeed", 1, 30, {0, 0, 17, 1, 40},
         [] {
             EXPECT_EQ(TroubleState(21), 1);
             EXPECT_EQ(ScenarioTimers[NoCodeTimer], 39);
         }},
        {"RailBreakSecondDraw", 3, 30, {0, 0, 28, 0, 2}, [] {
             EXPECT_EQ(TroubleState(3), 0);
             EXPECT_EQ(TroubleState(4), 1);
         }},
        {"TrafficSlowsDown", 2, 50, {0, 10, 200, 0},
         [] {
             // Traffic speed is kept in m/s: 70 km/h is 70 / 3.6 ≈ 19.44, held for the drawn 200
             // steps, one of which has already run.
             EXPECT_DOUBLE_EQ(TrafficTrain.Speed, 70 / 3.6);
             EXPECT_EQ(ScenarioTimers[SlowTrafficTimer], 199);
         }},
        {"TrafficAtNormalSpeed", 3, 50, {0, 0, 0}, [] { EXPECT_DOUBLE_EQ(TrafficTrain.Speed, 125 / 3.6); }},
        {"TrafficBehindASlowTrain", 3, 5, {0, 0, 0}, [] { EXPECT_DOUBLE_EQ(TrafficTrain.Speed, 20 / 3.6); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Start(1, c.Mode);
        TrainSpeedAbsKmh = c.Speed;
        CatenaryVoltage = 27.5;
        // The scripted values are handed out in order to the step's random draws.
        ScriptRandomDraws(c.Draws);
        StepScenario();
        c.Check();
    }
}

// Same draws as the OncomingTrain case, but with both line sets built alike, trouble 43 stays 0.
TEST_F(ScenarioProgressTest, NoOncomingTrainWhereTheTracksRunTogether) {
    Start(1, 1);
    UseTrackLines(StraightTrackLines(200, 10.0), StraightTrackLines(200, 10.0));
    ScriptRandomDraws({10, 0, 0});
    StepScenario();
    EXPECT_EQ(TroubleState(43), 0);
}

// With the timer at 2, the first step brings it to 1 and the rain stays at 180. The second step
// runs it out, so the rain target drops to 0, the fog target goes back to 2000 and trouble 35 is
// cleared.
TEST_F(ScenarioProgressTest, WeatherEndsWhenItsTimerRunsOut) {
    Start(1, 2);
    SetTroubleState(35, 1);
    RainTarget = 180;
    FogTargetDistance = 1000;
    ScenarioTimers[RainTimer] = 2;
    ScriptRandomDraws({0, 0, 0, 0, 0, 0});
    StepScenario();
    EXPECT_EQ(RainTarget, 180);
    StepScenario();
    EXPECT_EQ(RainTarget, 0);
    EXPECT_EQ(FogTargetDistance, 2000);
    EXPECT_EQ(TroubleState(35), 0);
}

// Stop A at element 60 plans its departure at 0.4 of a day. A planned arrival of 0 makes it a
// departure station, which in DepartureStationLeft is left without any arrival being recorded.
TEST_F(ScenarioProgressTest, StationStops) {
    struct Case {
        const char* Name;
        double PlannedArrival;
        double ActualArrival;
        int32_t Element;  // of the train; the stop is at 60
        double Speed;
        uint8_t Doors1, Doors2;
        uint8_t Coupled;
        bool Arrives, Leaves;
    };
    // The train arrives standing at 58 with at least one door side open; both sides closed is no
    // arrival. It leaves past the stop at 61 or 62 while moving, but only after an arrival or at a
    // departure station. Element 63 is too far, and nothing counts with the wagons uncoupled.
    const Case cases[] = {
        {"DepartureStationLeft", 0, 0, 62, 5, 0, 0, 1, false, true},
        {"ArrivalWithDoorsOpen", 0.3, 0, 58, 0, 1, 0, 1, true, false},
        {"EmuWithDoorsClosedHasNotArrived", 0.3, 0, 58, 0, 1, 1, 1, false, false},
        {"LeftAfterArriving", 0.3, 0.35, 61, 10, 1, 1, 1, false, true},
        {"PassingWithoutStopping", 0.3, 0, 61, 10, 0, 0, 1, false, false},
        {"ThreeElementsAway", 0, 0, 63, 5, 0, 0, 1, false, false},
        {"WagonsUncoupled", 0, 0, 61, 5, 0, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Start(1, 4);
        AddTimetableStop(60, "A", c.PlannedArrival, 0.4);
        AddTimetableStop(120, "B", 0.5, 0);
        Timetable[1].ActualArrival = c.ActualArrival;
        NextStop = 1;
        CurrentTrackElement = c.Element;
        TrainSpeedAbsKmh = c.Speed;
        DoorsClosedSide1 = c.Doors1;
        DoorsClosedSide2 = c.Doors2;
        WagonsCoupled = c.Coupled;
        StepScenario();
        // An arrival is stamped with Now; otherwise the given ActualArrival, 0 or 0.35, must be
        // untouched.
        EXPECT_EQ(Timetable[1].ActualArrival, c.Arrives ? Now() : c.ActualArrival);
        EXPECT_EQ(Timetable[1].ActualDeparture, c.Leaves ? Now() : 0.0);
        EXPECT_EQ(NextStop, c.Leaves ? 2 : 1);
    }
}

TEST_F(ScenarioProgressTest, AStandingLegKeepsItsSpeedThenStartsSlowly) {
    AddLeg(30, -30, {{"loco", 18}});
    TrafficTrain.CarCount = 1;
    // CarCount 1 marks the consist as already built, so the steps act only on the speed.
    TrafficTrain.Element = 30;
    TrafficTrain.Speed = 5.0;
    Steps(30);
    EXPECT_EQ(RemovalTrafficSpeeds[1], 0);
    EXPECT_DOUBLE_EQ(TrafficTrain.Speed, 5.0);
    Steps(1);
    EXPECT_DOUBLE_EQ(TrafficTrain.Speed, 5.1);
    TrafficTrain.Speed = 11.0;
    Steps(1);
    EXPECT_EQ(TrafficTrain.Speed, 0.0);
}

// CarCount 0 asks for the consist to be built. One step copies leg 1's cars from index 1, sets the
// speed from its 60 km/h rule and clears car 3 left from before. Car 1's X stays 290, the start of
// element 30.
TEST_F(ScenarioProgressTest, TheConsistIsBuiltFromItsLegWhereItStands) {
    AddLeg(30, 60, {{"loco", 18}, {"boxcar", 15}});
    TrafficTrain.CarCount = 0;
    TrafficTrain.Element = 30;
    TrafficTrain.Cars[1].X = 290;
    TrafficTrain.Cars[3].Name = "old";
    Steps(1);
    EXPECT_DOUBLE_EQ(TrafficTrain.Speed, 60 / 3.6);
    ASSERT_EQ(TrafficTrain.CarCount, 2);
    EXPECT_EQ(TrafficTrain.Cars[1].Name, "loco");
    EXPECT_EQ(TrafficTrain.Cars[2].Length, 15.0);
    EXPECT_EQ(TrafficTrain.Cars[3].Name, "");
    EXPECT_EQ(TrafficTrain.Cars[1].X, 290.0);
}

// Leg 2 takes over when the traffic reaches the next leg's element: 80 on track 1, or 120 on track
// 2 going down; 79 is one short. A negative next element puts the traffic behind the tail at 40,
// at 30 on track 1 and 50 on track 2. A next element behind the traffic restarts it there: 40,
// with car X 390 = (40 − 1) × 10.
TEST_F(ScenarioProgressTest, TheNextLegStartsWhereItsElementIsReached) {
    struct Case {
        const char* Name;
        int Route;
        int16_t First, Next;
        int32_t TrafficAt;
        int16_t Leg;
        int32_t TrafficElement;
        double CarX;
    };
    const Case cases[] = {
        {"NotYetReached", 1, 30, 80, 79, 1, 79, 0},
        {"ReachedOnTrack1", 1, 30, 80, 80, 2, 80, 0},
        {"ReachedOnTrack2", 2, 150, 120, 120, 2, 120, 0},
        {"BehindTheTailOnTrack1", 1, 30, -50, 50, 2, 30, 290},
        {"BehindTheTailOnTrack2", 2, 150, -50, 50, 2, 50, 490},
        {"StartsOverFromBehind", 1, 100, 40, 100, 2, 40, 390},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Start(c.Route, 4);
        // The tail is at element 40 on both tracks, so the behind-the-tail cases differ only by
        // direction.
        TailTrackElement = c.Route == 2 ? 40 : 40;
        AddLeg(c.First, 60, {{"loco", 18}});
        AddLeg(c.Next, 60, {{"gondola", 14}});
        TrafficTrain.CarCount = 1;
        TrafficTrain.Element = c.TrafficAt;
        Steps(1);
        EXPECT_EQ(RemovalLegIndex, c.Leg);
        EXPECT_EQ(TrafficTrain.Element, c.TrafficElement);
        EXPECT_EQ(TrafficTrain.Cars[1].X, c.CarX);
        // A new leg with cars has its consist built at the next step.
        EXPECT_EQ(TrafficTrain.CarCount, c.Leg == 2 ? 0 : 1);
    }
}

// The train started at 8:19, so one step at 8:20 makes its Elapsed 60 s. With 200 m driven, 1200 +
// 200 = 1400 m falls short of the 1500, and trouble 43 at 2 holds it back. Once started, it hands
// its two cars and 20 m/s to PartnerTrain and the index drops to 0.
TEST_F(ScenarioProgressTest, AnOncomingTrainStartsWhenTheTrainsMeet) {
    struct Case {
        const char* Name;
        double Odometer;
        int16_t Trouble43;
        bool Starts;
    };
    const Case cases[] = {
        {"Met", 400, 0, true},  // 60 s at 20 m/s and 400 m driven: beyond the 1500 m
        {"NotYet", 200, 0, false},
        {"AnotherStillRunning", 400, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Start(1, 4);
        TSceneryTraffic train;
        train.StartTime = 8 * 3600 + 19 * 60;
        train.Speed = 20.0f;
        train.Distance = 1500;
        train.WagonCount = 2;
        train.WagonNames[1] = "er9_gol";
        train.WagonNames[2] = "er9_hv";
        OncomingTraffic.push_back(train);
        OncomingTrafficCount = 1;
        OncomingTrafficIndex = 1;
        Odometer = c.Odometer;
        SetTroubleState(43, c.Trouble43);
        StepScenario();
        EXPECT_EQ(OncomingTraffic[1].Elapsed, 60.0);
        EXPECT_EQ(TroubleState(43), c.Starts ? 1 : c.Trouble43);
        EXPECT_EQ(OncomingTrafficIndex, c.Starts ? 0 : 1);
        EXPECT_EQ(PartnerTrain.CarCount, c.Starts ? 2 : 0);
        EXPECT_EQ(PartnerTrain.Speed, c.Starts ? 20.0 : 0.0);
    }
}

// Departure times here are seconds of the day: 8:19 is due at 8:20 and 8:21 is not. Trouble 58 is
// cleared only near StartMeter 50: at element 53 it opens, at 54 it stays closed.
TEST_F(ScenarioProgressTest, TheExitSignalOpensAtDepartureWhereTheTrainStarted) {
    struct Case {
        const char* Name;
        double Departure;
        int32_t Element;
        int16_t Expected;
    };
    const Case cases[] = {
        {"Due", 8 * 3600 + 19 * 60, 53, 0},
        {"NotYetDue", 8 * 3600 + 21 * 60, 50, 1},
        {"AwayFromTheStart", 8 * 3600 + 19 * 60, 54, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Start(1, 4);
        StartMeter = 50;
        ScenarioDepartureTime = c.Departure;
        SetTroubleState(58, 1);
        CurrentTrackElement = c.Element;
        StepScenario();
        EXPECT_EQ(TroubleState(58), c.Expected);
    }
}

// The values sit one above (level − 1) × 1000; only level 3's edge is checked exactly, where 2000
// does not fire and 2001 does. Level 3 sets trouble 9 only at speed, level 9 sets 31 while
// standing, level 10 sets 64 at speed, and level 8 brings the fog target to 100 instead of 4500.
TEST_F(ScenarioProgressTest, EventLevelsFireAboveTheirThresholds) {
    struct Case {
        const char* Name;
        int Level;
        int32_t Value;
        double Speed;
        int Trouble;  // 0: the fog is checked instead
        bool Fires;
    };
    const Case cases[] = {
        {"TrackWorkerAtTheThreshold", 3, 2000, 30, 9, false},
        {"TrackWorkerAboveIt", 3, 2001, 30, 9, true},
        {"TrackWorkerNeedsSpeed", 3, 2001, 10, 9, false},
        {"RearCockWhileStanding", 9, 8001, 0, 31, true},
        {"PantographAtSpeed", 10, 9001, 30, 64, true},
        {"ThickFog", 8, 7001, 30, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Start(1, 4);
        ScenarioEventLevels[c.Level] = c.Value;
        TrainSpeedAbsKmh = c.Speed;
        ScriptRandomDraws({150});  // the fog's timer
        StepScenario();
        if (c.Trouble) {
            EXPECT_EQ(TroubleState(c.Trouble), c.Fires ? 1 : 0);
        } else {
            EXPECT_EQ(FogTargetDistance, c.Fires ? 100 : 4500);
        }
    }
}

// A trouble at the train's element 50 with delay 20 fires in step 21, not step 20. Holding Ctrl+Up
// halves the wait, so it fires by step 11. With no delay, element 51 is still ahead on track 1 but
// already behind on track 2, where 49 is ahead. Firing sets the state and Done and shows the text.
TEST_F(ScenarioProgressTest, ScenarioTroublesFireAfterTheirDelay) {
    struct Case {
        const char* Name;
        int Route;
        int16_t Element;
        int32_t Delay;
        bool Hurry;  // Ctrl+Up held
        int Steps;
        bool Fired;
    };
    const Case cases[] = {
        {"TwentyStepsAfterTheElement", 1, 50, 20, false, 20, false},
        {"FiresInTheNextStep", 1, 50, 20, false, 21, true},
        {"CtrlUpHalvesTheWait", 1, 50, 20, true, 11, true},
        {"NotYetReached", 1, 51, 0, false, 5, false},
        {"ReachedOnTrack2", 2, 51, 0, false, 1, true},
        {"AheadOnTrack2", 2, 49, 0, false, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Start(c.Route, 4);
        // The value 1, not the text, becomes the state of trouble 47.
        AddTrouble(c.Element, 47, 1, c.Delay, "Петарда"_cp);
        if (c.Hurry) Fake.KeysDown = {VkControl, VkUp};
        Steps(c.Steps);
        EXPECT_EQ(TroubleState(47), c.Fired ? 1 : 0);
        EXPECT_EQ(SceneryTroubles[1].Done, c.Fired ? 1 : 0);
        EXPECT_EQ(ScreenMessage, c.Fired ? "Петарда"_cp : "");
    }
}

// Element 40 is already behind the train at 50, so the entry fires in the first step. Its value
// 255 becomes −1, its text goes to RadioMessageFile instead of the screen, and ScreenMessageAlpha
// is 255.
TEST_F(ScenarioProgressTest, ARadioMessagePlaysItsFileAndAValueOf255IsMinusOne) {
    AddTrouble(40, 54, 255, 0, "radio1.wav");
    StepScenario();
    EXPECT_EQ(TroubleState(54), -1);
    EXPECT_EQ(RadioMessageFile, "radio1.wav");
    EXPECT_EQ(ScreenMessage, "");
    EXPECT_EQ(ScreenMessageAlpha, 255);
}

// With WagonsUncoupled set, the entry at positive element 40 is skipped though the train is past
// it. Of the negative entries, −50 fires in this step and −49 does not, and the radio entry's text
// is shown on screen instead of played.
TEST_F(ScenarioProgressTest, UncoupledWagonsTriggerOnlyTheirOwnTroubles) {
    AddTrouble(40, 9, 1, 0, "");
    AddTrouble(-50, 54, 255, 0, "radio1.wav");
    AddTrouble(-49, 12, 1, 0, "");
    WagonsUncoupled = 1;
    StepScenario();
    EXPECT_EQ(TroubleState(9), 0);
    EXPECT_EQ(TroubleState(54), -1);
    EXPECT_EQ(RadioMessageFile, "");  // no radio rule for the uncoupled wagons
    EXPECT_EQ(ScreenMessage, "radio1.wav");
    EXPECT_EQ(TroubleState(12), 0);
}
