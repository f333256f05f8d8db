/*
 * Drives the per-tick process function OnEngineProcess and the blocks it schedules, on a straight
 * fake track, and checks the globals those blocks write. Each test, or each table row where state
 * would leak, starts again with ResetAllState and InstallFakeEngine. The request bytes
 * StepRequestA, B and C form a handshake with the simulation thread. The tick writes 0 to ask for
 * a step, and the test plays the thread by writing 2 for done or 1 for still running. Tables give
 * each case with its expected value built from the row's own numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "circuits/circuit_model.h"
#include "dynamics/brake_valves.h"
#include "dynamics/car_placement.h"
#include "dynamics/train_brakes.h"
#include "program/init.h"
#include "program/process_tick.h"
#include "program/program.h"
#include "platform/random.h"
#include "program/reset.h"
#include "route/signals.h"
#include "route/track.h"
#include "route/traffic.h"
#include "route/trouble_objects.h"
#include "route/troubles.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/program/helpers/main_road.h"
#include "tests/support/fake_engine.h"

namespace {

// The fixture gives a 50-element straight track on route 1 with the train at element 5, so later
// blocks always find a current element to read.
class ProcessTickTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllState();
        InstallFakeEngine();
        MakeStraightTrack(50);
        Route = 1;
        CurrentTrackElement = 5;
    }

    // One section of the given mass placed on the track.
    static void AddLocomotive(int32_t mass, int32_t element = 5) {
        AddSection(1, 0, 0, 0, 0, 0);
        SectionMass = mass;
        PlaceHeadSectionAt(element);
    }

    // Keeps the signed and absolute speeds in both units consistent, plus the distance per tick.
    // For example, -36 km/h gives TrainSpeedMs -10, TrainSpeedAbsKmh 36, and TickDistance -10 /
    // TicksPerSecond.
    static void SetSpeedKmh(double kmh) {
        TrainSpeedMs = kmh / 3.6;
        TrainSpeedAbsMs = std::fabs(TrainSpeedMs);
        TrainSpeedKmh = kmh;
        TrainSpeedAbsKmh = std::fabs(kmh);
        TickDistance = TrainSpeedMs / TicksPerSecond;
    }
};

}  // namespace

// All three request bytes start at 2 (done). A 0 after a tick means that tick asked for the step,
// and the test sets it back to 2 as the thread would. This yields B on every fourth tick (51 times
// in 205), A on every 41st, C on every tick, and one animation-factor change at tick 201.
TEST_F(ProcessTickTest, BlocksRunEveryFourthFortyFirstAndTwoHundredFirstTick) {
    StepRequestA = 2;
    StepRequestB = 2;
    StepRequestC = 2;
    std::vector<int> tenth, second, fifth;
    int fortyHertz = 0;
    for (int tick = 1; tick <= 205; ++tick) {
        // Taken before the tick so that only ticks which change the factor are recorded.
        float factorBefore = AnimationFrameFactor;
        OnEngineProcess();
        // The comma operator records the tick and marks the step done in one statement, so the
        // next due tick can ask again.
        if (StepRequestB == 0) tenth.push_back(tick), StepRequestB = 2;
        if (StepRequestA == 0) second.push_back(tick), StepRequestA = 2;
        if (StepRequestC == 0) ++fortyHertz, StepRequestC = 2;
        if (AnimationFrameFactor != factorBefore) fifth.push_back(tick);
    }
    ASSERT_EQ(tenth.size(), 51u);
    // The i-th request must come at tick 4, 8, ..., up to 204 for i = 50.
    for (std::size_t i = 0; i < tenth.size(); ++i) EXPECT_EQ(tenth[i], 4 * static_cast<int>(i + 1));
    EXPECT_EQ(second, (std::vector<int>{41, 82, 123, 164, 205}));
    EXPECT_EQ(fifth, (std::vector<int>{201}));
    EXPECT_EQ(fortyHertz, 205);
    EXPECT_FLOAT_EQ(AnimationFrameFactor, 850.0f / 61.0f);
}

// While B is 1, the twelve ticks cover three due points of the four-tick cadence, and the tick
// must leave the 1 alone. Once B turns 2, the first due tick requests it. The test then writes 1,
// as a thread that took the step and is busy again would, so no second request can follow in the
// twelve ticks.
TEST_F(ProcessTickTest, AnOverrunningStepIsRequestedOnceWhenItEnds) {
    StepRequestB = 1;  // the 10 Hz step takes 0.3 s
    for (int tick = 1; tick <= 12; ++tick) OnEngineProcess();
    EXPECT_EQ(StepRequestB.load(), 1);
    StepRequestB = 2;  // it ends
    int requests = 0;
    for (int tick = 1; tick <= 12; ++tick) {
        OnEngineProcess();
        if (StepRequestB == 0) ++requests, StepRequestB = 1;  // taken by the thread, running again
    }
    EXPECT_EQ(requests, 1);
}

// 86399.95 plus one tenth passes 86400. The wrapping block reports hour 24 and sets the clock to
// exactly 1.0 s, and the next block shows 00:00:01 in both numbers and text.
TEST_F(ProcessTickTest, ClockWrapsPastMidnightToOneSecond) {
    GameClockSeconds = 86399.95;
    RunTenthSecondBlock();
    EXPECT_EQ(Hour, 24);
    EXPECT_DOUBLE_EQ(GameClockSeconds, 1.0);
    RunTenthSecondBlock();
    EXPECT_EQ(Hour, 0);
    EXPECT_EQ(Minute, 0);
    EXPECT_EQ(Second, 1);
    EXPECT_EQ(HourText, "00");
    EXPECT_EQ(MinuteText, "00");
    EXPECT_EQ(SecondText, "01");

    // console::hour is a one-shot command: the block sets the hour from it and clears it to 0.
    console::hour = 13;
    RunTenthSecondBlock();
    EXPECT_EQ(Hour, 13);
    EXPECT_EQ(console::hour, 0);
    EXPECT_EQ(HourText, "13");
}

// Each row writes the marker of element 5, the current element, and expects the joint flag and
// rail length derived from that text.
TEST_F(ProcessTickTest, RailJointsFollowTheMarkerOfTheCurrentElement) {
    struct Row {
        const char* marker;
        int32_t perestuk;
        int16_t railLength;
    };
    const Row rows[] = {{"2000", 0, 25}, {"-500", 1, 50}, {"1+22", 1, 50}, {"300", 1, 25}, {"0", 1, 25}};
    for (const Row& row : rows) {
        EditTrackArrays()[1][5].Marker = row.marker;
        RunTenthSecondBlock();
        EXPECT_EQ(Perestuk, row.perestuk) << row.marker;
        EXPECT_EQ(RailLength, row.railLength) << row.marker;
    }
}

// Each expected force is a coefficient times mass times 0.0098. For the locomotive the coefficient
// is 1.9 at standstill and 3.28 at 60 km/h. For wagons it is 2.7704 per wagon at 60 km/h, plus 136
// · (8/11) / 750 by day when conditioned coaches run.
TEST_F(ProcessTickTest, RunningResistanceOfLocomotiveAndWagons) {
    struct Row {
        const char* name;
        double speed;
        uint8_t freight;
        int32_t wagons;
        int16_t wagonMass;
        int32_t conditioned;
        uint8_t night;
        double loco;
        double wagonsResistance;
    };
    const Row rows[] = {
        {"standing locomotive", 0, 0, 0, 60, 0, 0, 1.9 * 123 * 0.0098, 0.0},
        {"locomotive at 60", 60, 0, 0, 60, 0, 0, 3.28 * 123 * 0.0098, 0.0},
        {"passenger at 60", 60, 0, 10, 50, 0, 0, 3.28 * 123 * 0.0098, 10 * 2.7704 * 50 * 0.0098},
        {"conditioned coaches by day", 60, 0, 10, 50, 4, 0, 3.28 * 123 * 0.0098,
         10 * (2.7704 + 136 * (8.0 / 11) / 750) * 50 * 0.0098},
        {"conditioned coaches by night", 60, 0, 10, 50, 4, 1, 3.28 * 123 * 0.0098, 10 * 2.7704 * 50 * 0.0098},
        {"freight at 40", 40, 1, 20, 80, 0, 0, (1.9 + 0.32 + 0.4) * 123 * 0.0098, 20 * 1.19 * 80 * 0.0098},
    };
    // One 123 t locomotive serves all rows; each row changes only the globals the dynamics step
    // reads.
    AddLocomotive(123);
    for (const Row& row : rows) {
        SetSpeedKmh(row.speed);
        Freight = row.freight;
        WagonsAmount = row.wagons;
        WagonMass = row.wagonMass;
        WagonsWithCondition = row.conditioned;
        NightFlag = row.night;
        StepLongitudinalDynamics();
        EXPECT_NEAR(LocoResistanceForce, row.loco, 1e-9) << row.name;
        EXPECT_NEAR(WagonsResistanceForce, row.wagonsResistance, 1e-9) << row.name;
    }
}

// The last argument of MakeStraightTrack gives a grade of 0.01. A 20 kN brake exceeds the roughly
// 9.8 kN grade force, so the train must stand still.
TEST_F(ProcessTickTest, ATrainOnAGradeStandsWhileBrakedAndRollsBackWhenReleased) {
    MakeStraightTrack(50, 100.0f, 0, "0", 0.01f);
    AddLocomotive(100, 20);
    LocoBrakeForce = 20.0;  // more than the grade force of about 9.8 kN
    for (int tick = 0; tick < 80; ++tick) OnEngineProcess();
    // 0.01 / sqrt(1 + 0.01²) is the sine of the slope angle, so 100 t gives about -9.7995 kN.
    EXPECT_NEAR(LocoGradeForce, -100 * 9.8 * 0.01 / std::sqrt(1.0001), 1e-4);
    EXPECT_EQ(TrainSpeedMs, 0.0);
    double x = LocoSections[1].PosX;

    LocoBrakeForce = 0.0;
    for (int tick = 0; tick < 80; ++tick) OnEngineProcess();
    EXPECT_LT(TrainSpeedMs, 0.0);
    EXPECT_LT(LocoSections[1].PosX, x);
    EXPECT_LT(Odometer, 0.0);

    // Turned round, the same grade pulls the other way.
    LocoReversed = 1;
    OnEngineProcess();
    EXPECT_GT(LocoGradeForce, 0.0);
}

// With zero mass, the step must yield zero acceleration instead of dividing by zero and leaving a
// NaN speed.
TEST_F(ProcessTickTest, ATrainWithoutMassDoesNotAccelerate) {
    SectionMass = 0;
    LocoTractionForce = 50.0;
    SetSpeedKmh(10);
    StepLongitudinalDynamics();
    EXPECT_EQ(Acceleration, 0.0);
    EXPECT_FALSE(std::isnan(TrainSpeedMs));
}

// Negative speed backs the locomotive toward car 1, placed gap metres behind it along X. Each row
// resets everything, because a coupling or crash changes globals the next row would read.
TEST_F(ProcessTickTest, RunningIntoTheUncoupledCarsCouplesGentlyAndCrashesFast) {
    struct Row {
        const char* name;
        double speedKmh;   // negative: backing onto the cars
        double gap;        // m between the locomotive's point and car 1
        int32_t wagons;
        uint8_t coupled;
        float crash;
    };
    const Row rows[] = {
        {"5 km/h couples", -5, 10, 1, 1, 0.0f},
        {"8 km/h crashes", -8, 10, 1, 0, 1.0f},
        {"too far yet", -5, 30, 1, 0, 0.0f},
        {"moving away", 5, 10, 1, 0, 0.0f},
        {"no cars to couple", -5, 10, 0, 0, 0.0f},
    };
    for (const Row& row : rows) {
        ResetAllState();
        InstallFakeEngine();
        MakeStraightTrack(50);
        AddLocomotive(123);
        SectionLength = 20.0f;
        WagonLength = 25.0f;
        WagonsAmount = row.wagons;
        WagonMass = 60;
        // The total wagon mass is kept consistent with the row's wagon count.
        weight = 60 * row.wagons;
        WagonsCoupled = 0;
        Wagons[1].X = LocoSections[1].PosX - row.gap;
        Wagons[1].Y = LocoSections[1].PosY;
        SetSpeedKmh(row.speedKmh);
        StepLongitudinalDynamics();
        EXPECT_EQ(WagonsCoupled, row.coupled) << row.name;
        EXPECT_EQ(CrashLevel, row.crash) << row.name;
        // Coupling and crashing both stop the train within the same step.
        if (row.coupled || row.crash > 0) {
            EXPECT_EQ(TrainSpeedMs, 0.0) << row.name;
        }
    }
}

// console::speed is in km/h and applies once: -36 gives -10 m/s and 36 km/h absolute, then it is
// cleared.
TEST_F(ProcessTickTest, ConsoleSpeedSetsTheSpeedForOneTick) {
    console::speed = -36;
    StepLongitudinalDynamics();
    EXPECT_DOUBLE_EQ(TrainSpeedMs, -10.0);
    EXPECT_DOUBLE_EQ(TrainSpeedAbsKmh, 36.0);
    EXPECT_EQ(console::speed, 0);
}

// The third argument sets a 10 km/h limit, and 25 km/h is far over it. Nine second blocks leave
// the level between 0.85 and 1, and the tenth reaches 1.
TEST_F(ProcessTickTest, TenSecondsFarOverTheLimitCrashTheTrain) {
    MakeStraightTrack(50, 100.0f, 10);
    SetSpeedKmh(25);
    for (int second = 1; second <= 9; ++second) RunSecondBlock();
    EXPECT_LT(CrashLevel, 1.0f);
    EXPECT_GT(CrashLevel, 0.85f);
    RunSecondBlock();
    EXPECT_EQ(CrashLevel, 1.0f);

    // Below 1 the level is forgiven as soon as the train slows down.
    CrashLevel = 0.5f;
    SetSpeedKmh(15);
    RunSecondBlock();
    EXPECT_EQ(CrashLevel, 0.0f);
    // The debug switch forgives too.
    CrashLevel = 0.5f;
    SetSpeedKmh(25);
    console::d = 1;
    RunSecondBlock();
    EXPECT_EQ(CrashLevel, 0.0f);
}

// An over-limit tail element derails only the last wagon, without raising the crash level.
TEST_F(ProcessTickTest, OverspeedAtTheTailDerailsTheLastWagon) {
    EditTrackArrays()[1][3].SpeedLimit = 10;
    TailTrackElement = 3;
    SetSpeedKmh(25);
    RunSecondBlock();
    EXPECT_EQ(LastWagonDerailed, 1);
    EXPECT_EQ(CrashLevel, 0.0f);
}

// The report fields map back to the arguments: Prev 100, R 2, Opened 1, DependZ 4052, DependO 4053
// and Sw 1505. Element 77 is unknown, and either way the command is cleared.
TEST_F(ProcessTickTest, ConsoleElementReport) {
    AddCircuitElement(4051, 100, 2, 1, 4052, 4053, 0, 1505);
    console::elem = 4051;
    RunSecondBlock();
    console::elem = 77;
    RunSecondBlock();
    std::vector<FakeCall> lines = FakeCallsOf("AddStringToConsole");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Text, "Opened=1, Prev=100 R=2 DependZ=4052 DependO=4053 Sw=1505 U=0 I=0");
    EXPECT_EQ(lines[1].Text, "Element Not found");
    EXPECT_EQ(console::elem, 0);
}

// With no wagons, a crash still cuts the section's line voltage and builds no wagon group.
TEST_F(ProcessTickTest, CrashEffectsWithoutWagonsTouchNoWagonGroup) {
    AddLocomotive(123);
    LocoSections[1].LineVoltage = 3.0f;
    CrashLevel = 1.0f;
    OnEngineProcess();
    EXPECT_EQ(LocoSections[1].LineVoltage, 0.0f);
    EXPECT_EQ(WagonGroupCount, 0);
}

// A derailed last wagon vents only the last group's brake pipe; the first keeps its 5.0 and the
// catenary is cut.
TEST_F(ProcessTickTest, CrashVentsTheLastWagonGroupsPipe) {
    AddLocomotive(123);
    WagonsAmount = 20;
    WagonMass = 60;
    BuildWagonGroups();
    ASSERT_GT(WagonGroupCount, 1);
    for (int32_t i = 1; i <= WagonGroupCount; ++i) WagonGroups[i].BrakePipe.Pressure = 5.0f;
    float first = WagonGroups[1].BrakePipe.Pressure;
    float last = WagonGroups[WagonGroupCount].BrakePipe.Pressure;
    LastWagonDerailed = 1;
    ApplyCrashEffects();
    EXPECT_EQ(WagonGroups[1].BrakePipe.Pressure, first);
    EXPECT_LT(WagonGroups[WagonGroupCount].BrakePipe.Pressure, last);
    EXPECT_EQ(CatenaryVoltage, 0.0);
}

// A jump target past the track is clamped to its last element, 50; a target within range is kept.
TEST_F(ProcessTickTest, AJumpTargetBeyondTheTrackIsHeldAtItsLastElement) {
    console::goto_ = 10000;
    OnEngineProcess();
    EXPECT_EQ(console::goto_, 50);
    console::goto_ = 20;
    OnEngineProcess();
    EXPECT_EQ(console::goto_, 20);
}

// A pause must freeze speed, clock, odometer and position despite traction. Once resumed, forty
// ticks at 10 m/s and rising must move the section more than 9 m.
TEST_F(ProcessTickTest, WhilePausedTheTrainAndTheClockStandStill) {
    AddLocomotive(123);
    SetSpeedKmh(36);
    LocoTractionForce = 200.0;
    GameClockSeconds = 36000.0;
    PauseState = 1;
    double x = LocoSections[1].PosX;
    for (int tick = 0; tick < 40; ++tick) OnEngineProcess();
    EXPECT_DOUBLE_EQ(TrainSpeedMs, 10.0);
    EXPECT_DOUBLE_EQ(GameClockSeconds, 36000.0);
    EXPECT_EQ(Odometer, 0.0);
    EXPECT_EQ(LocoSections[1].PosX, x);
    PauseState = 0;
    for (int tick = 0; tick < 40; ++tick) OnEngineProcess();
    EXPECT_GT(TrainSpeedMs, 10.0);
    EXPECT_GT(LocoSections[1].PosX, x + 9.0);
}

// Each test is per axis, not by distance. (1004.9, 5.9) lies 4.9 m off on both axes, so it is
// within the 5 m bound. At 72 km/h = 20 m/s the obstacle bound grows to 7 m, so 1006.9 hits. A
// kink at 36 km/h turns the heading by -10, and at 60 km/h by -16.67.
TEST_F(ProcessTickTest, CollisionsWithTheObstacleTheTrafficTrainAndAKink) {
    // Section 1 stands at (1000, 1). The obstacle's bound is 5 m plus a tenth
    // of the speed in m/s; the traffic train's last car 3 m; a kink 5 m, and
    // it turns the heading by the speed in m/s.
    struct Row {
        const char* name;
        double speedKmh;
        uint8_t d;            // console "d": skips the obstacle and the traffic train
        double obstacleX, obstacleY;
        int lastCar;          // number of traffic cars; the last one stands at (carX, carY)
        double carX, carY;
        double kinkX, kinkY;
        int32_t draw;         // the chance draw of a kink (13 crashes)
        bool crash;
        double headingChange;
    } rows[] = {
        {"nothing near", 36, 0, 0, 0, 0, 0, 0, 0, 0, 13, false, 0},
        {"obstacle within 5 m", 0, 0, 1004.9, 5.9, 0, 0, 0, 0, 0, 13, true, 0},
        {"obstacle 5 m away", 0, 0, 1005, 1, 0, 0, 0, 0, 0, 13, false, 0},
        {"the bound grows with speed", 72, 0, 1006.9, 1, 0, 0, 0, 0, 0, 13, true, 0},
        {"obstacle at y 0 is none", 0, 0, 1000, 0, 0, 0, 0, 0, 0, 13, false, 0},
        {"obstacle at x 0 is none", 0, 0, 0, 1, 0, 0, 0, 0, 0, 13, false, 0},
        {"console d skips the obstacle", 0, 1, 1000, 1, 0, 0, 0, 0, 0, 13, false, 0},
        {"traffic train's last car within 3 m", 0, 0, 0, 0, 3, 1002.9, 3.9, 0, 0, 13, true, 0},
        {"traffic train's last car 3 m away", 0, 0, 0, 0, 3, 1003, 1, 0, 0, 13, false, 0},
        {"only the last car counts", 0, 0, 0, 0, 0, 1000, 1, 0, 0, 13, false, 0},
        {"console d skips the traffic train", 0, 1, 0, 0, 3, 1000, 1, 0, 0, 13, false, 0},
        {"a kink jerks the heading by the speed", 36, 0, 0, 0, 0, 0, 0, 1004.9, 5.9, 13, false, -10},
        {"a kink 5 m away does nothing", 36, 0, 0, 0, 0, 0, 0, 1005, 1, 13, false, 0},
        {"a kink at y 0 is none", 36, 0, 0, 0, 0, 0, 0, 1000, 0, 13, false, 0},
        {"a kink above 60 km/h crashes on the draw", 72, 0, 0, 0, 0, 0, 0, 1000, 1, 13, true, -20},
        {"a kink above 60 km/h without the draw", 72, 0, 0, 0, 0, 0, 0, 1000, 1, 12, false, -20},
        {"a kink at 60 km/h never crashes", 60, 0, 0, 0, 0, 0, 0, 1000, 1, 13, false, -60 / 3.6},
        {"a kink ignores console d", 36, 1, 0, 0, 0, 0, 0, 1000, 1, 13, false, -10},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ResetAllState();
        AddSection(1, 0, 0, 0, 0, 0);
        LocoSections[1].PosX = 1000;
        LocoSections[1].PosY = 1;
        LocoSections[1].SectionHeading = 90;
        SetSpeedKmh(row.speedKmh);
        console::d = row.d;
        ObstacleX = row.obstacleX;
        ObstacleY = row.obstacleY;
        // The first car stands on the section itself, yet no row expects a crash from it, which
        // shows only car 3 is tested.
        TrafficTrain.CarCount = 3;
        TrafficTrain.Cars[1].X = 1000;  // the first car is never tested
        TrafficTrain.Cars[1].Y = 1;
        if (row.lastCar > 0) {
            TrafficTrain.Cars[3].X = row.carX;
            TrafficTrain.Cars[3].Y = row.carY;
        }
        TrackKinkX = row.kinkX;
        TrackKinkY = row.kinkY;
        // The kink's crash chance reads this scripted draw, so 13 crashes and 12 does not.
        ScriptRandomDraws({row.draw});
        TestCollisions();
        EXPECT_EQ(CrashLevel, row.crash ? 1.0f : 0.0f);
        EXPECT_NEAR(LocoSections[1].SectionHeading, 90 + row.headingChange, 1e-9);
    }
}

// Troubles 36, 37 and 38 jolt the view by +2 pitch, -2 pitch and -90 heading. After one tick only
// the first smoothing step shows: 2 · 3 / 40 = 0.15, or -90 · 0.3 / 40 = -0.675. A lower trouble
// number wins.
TEST_F(ProcessTickTest, JoltsShakeTheCabForOneTenthOfASecond) {
    // A jolt moves section 1 before the view smooths towards it; the move
    // along the track then puts the section back on the track. What stays is
    // the cab view's first step towards the jolt (rate 3, and 0.3 for the
    // heading at a standstill, per 40th of a second).
    struct Row {
        const char* name;
        std::vector<std::pair<int, int16_t>> troubles;
        bool crashed;
        double cabPitch, cabHeading;
    } rows[] = {
        {"none", {}, false, 0.0, 0.0},
        {"36 pitches up", {{36, 1}}, false, 2.0 * 3 / 40, 0.0},
        {"37 pitches down", {{37, 1}}, false, -2.0 * 3 / 40, 0.0},
        {"38 throws sideways", {{38, 1}}, false, 0.0, -90.0 * 0.3 / 40},
        {"36 before 37 and 38", {{36, 1}, {37, 1}, {38, 1}}, false, 2.0 * 3 / 40, 0.0},
        {"37 before 38", {{37, 1}, {38, 1}}, false, -2.0 * 3 / 40, 0.0},
        {"only state 1 jolts", {{36, 2}, {38, 3}}, false, 0.0, 0.0},
        {"a crashed train turns away", {}, true, 0.0, -20.0 * 0.3 / 40},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ResetAllState();
        InstallFakeEngine();
        RegisterTroubles();
        MakeStraightTrack(50);
        Route = 1;
        AddLocomotive(123);
        // The cab heading starts on the section heading, so only the jolt's step shows in the
        // difference.
        CabHeading = LocoSections[1].SectionHeading;
        double heading = CabHeading;
        for (const auto& [number, state] : row.troubles) SetTroubleState(number, state);
        if (row.crashed) {
            CrashLevel = 1.0f;
            LastCrashLevel = 1.0f;
        }
        OnEngineProcess();
        EXPECT_NEAR(CabPitch, row.cabPitch, 1e-9);
        EXPECT_NEAR(CabHeading - heading, row.cabHeading, 1e-9);
        // The 0.1 s block (every fourth tick) ends every jolt.
        for (int tick = 0; tick < 3; ++tick) OnEngineProcess();
        for (int jolt : {36, 37, 38}) EXPECT_EQ(TroubleState(jolt), 0) << jolt;
    }
    // A change of the crash level jolts the cab once more (37, state 2).
    ResetAllState();
    InstallFakeEngine();
    RegisterTroubles();
    MakeStraightTrack(50);
    AddLocomotive(123);
    CrashLevel = 1.0f;
    OnEngineProcess();
    EXPECT_EQ(LastCrashLevel, 1.0f);
    EXPECT_EQ(TroubleState(37), 2);
}

// The track gives code 3. Troubles 21 to 24 force 0, 1, 2 and 3, and the last active one in number
// order wins. A reversed locomotive gets 0 unless a trouble sets the code.
TEST_F(ProcessTickTest, CabSignalTroublesOverrideTheTrackCode) {
    struct Row {
        const char* name;
        std::vector<int> troublesOn;
        int32_t reversed;
        int32_t code;
    } rows[] = {
        {"none: the track's code", {}, 0, 3},
        {"21 takes the code", {21}, 0, 0},
        {"a reversed locomotive gets no code", {}, 1, 0},
        {"22 red", {22}, 0, 1},
        {"23 yellow", {23}, 0, 2},
        {"24 green", {24}, 0, 3},
        {"21 then 22", {21, 22}, 0, 1},
        {"the later wins: 22 and 23", {22, 23}, 0, 2},
        {"the later wins: 22, 23 and 24", {22, 23, 24}, 0, 3},
        {"reversed, yet 23 gives yellow", {23}, 1, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ResetAllState();
        InstallFakeEngine();
        RegisterTroubles();
        MakeStraightTrack(50);
        AddLocomotive(123);
        LocoReversed = row.reversed;
        for (int number : row.troublesOn) SetTroubleState(number, 1);
        AlsnTrackCode = 3;
        OnEngineProcess();
        EXPECT_EQ(AlsnTrackCode, row.code);
    }
    // A state other than 1 does not act.
    SetTroubleState(21, 2);
    SetTroubleState(22, 2);
    LocoReversed = 0;
    AlsnTrackCode = 2;
    OnEngineProcess();
    EXPECT_EQ(AlsnTrackCode, 2);
}

// Braking counts double lap and release counts nothing. For ten cars braking the target is 0.2 ·
// 10 · 2 = 4, so the first tick from zero gives 4 · 3 / 40 = 0.3.
TEST_F(ProcessTickTest, TheEptCurrentFollowsTheCarsTheCommandAndTheTrouble) {
    // Target: a fifth of (cars, or one car with trouble 29) x command x power;
    // the current approaches it at rate 3.
    struct Row {
        const char* name;
        int32_t wagons;
        uint8_t coupled;
        uint8_t command;
        int32_t power;
        int16_t trouble29;
        double target;
    } rows[] = {
        {"ten cars braking", 10, 1, EptBrake, 1, 0, 0.2 * 10 * 2},
        {"ten cars in lap", 10, 1, EptLap, 1, 0, 0.2 * 10 * 1},
        {"released", 10, 1, EptRelease, 1, 0, 0.0},
        {"power off", 10, 1, EptBrake, 0, 0, 0.0},
        {"trouble 29 leaves one car", 10, 1, EptBrake, 1, 1, 0.2 * 1 * 2},
        {"uncoupled cars draw nothing", 10, 0, EptBrake, 1, 0, 0.0},
        {"no cars", 0, 1, EptBrake, 1, 0, 0.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ResetAllState();
        InstallFakeEngine();
        RegisterTroubles();
        MakeStraightTrack(50);
        AddLocomotive(123);
        WagonsAmount = row.wagons;
        WagonsCoupled = row.coupled;
        EptCommand = row.command;
        EptPowerOn = row.power;
        SetTroubleState(29, row.trouble29);
        OnEngineProcess();
        // After 400 more ticks the exponential approach has settled on the target within 1e-6.
        EXPECT_NEAR(EptCurrent, row.target * 3 / 40, 1e-9);
        for (int tick = 0; tick < 400; ++tick) OnEngineProcess();
        EXPECT_NEAR(EptCurrent, row.target, 1e-6);
    }
}
