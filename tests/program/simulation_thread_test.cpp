/*
 * Exercises the simulation thread's slot servicing and the once-per-second and 40 Hz steps it
 * runs. A counting vehicle unit, installed as the locomotive type, counts the slow, pneumatics and
 * fast role steps. This lets the handshake on StepRequestA, B and C (0 requested, 1 running, 2
 * done) be checked without a real locomotive. TearDown stops any started thread before removing
 * the counting unit, so no later test runs it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "circuits/heating.h"
#include "dynamics/wagon_brake_force.h"
#include "platform/random.h"
#include "program/program.h"
#include "program/reset.h"
#include "program/simulation_thread.h"
#include "route/track.h"
#include "route/troubles.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/program/helpers/main_road.h"
#include "tests/support/fake_engine.h"

namespace {

// The role counts are reset before the unit is installed, so every count starts from zero in each
// test.
class SimulationThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllState();
        InstallFakeEngine();
        ResetRoleCounts();
        SetVehicleUnitForTests(CountingType, &CountingVehicle);
        LocomotiveType = CountingType;
    }
    void TearDown() override {
        StopSimulationThread();
        SetVehicleUnitForTests(CountingType, nullptr);
    }

    // Writing 0 to all three bytes requests the slow, pneumatics and fast steps at once.
    static void RequestAll() {
        StepRequestA = 0;
        StepRequestB = 0;
        StepRequestC = 0;
    }
};

}  // namespace

// RunStepSlots returns true when it served a slot, runs each requested step once, and writes 2 to
// mark it done. A second pass with nothing requested returns false.
TEST_F(SimulationThreadTest, OnePassServesEveryRequestedSlotAndMarksItDone) {
    RequestAll();
    EXPECT_TRUE(RunStepSlots());
    EXPECT_EQ(Counts.Slow, 1);
    EXPECT_EQ(Counts.Pneumatics, 1);
    EXPECT_EQ(Counts.Fast, 1);
    EXPECT_EQ(TractionStepReady.load(), 1);
    EXPECT_EQ(StepRequestA.load(), 2);
    EXPECT_EQ(StepRequestB.load(), 2);
    EXPECT_EQ(StepRequestC.load(), 2);
    // Done slots stay done until the tick asks again.
    EXPECT_FALSE(RunStepSlots());
    EXPECT_EQ(Counts.Fast, 1);
}

// While paused the slow and pneumatics steps are skipped, yet their bytes still reach 2.
TEST_F(SimulationThreadTest, WhilePausedOnlyTheTractionAndTheFortyHertzStepRun) {
    PauseState = 1;
    RequestAll();
    RunStepSlots();
    EXPECT_EQ(Counts.Slow, 0);
    EXPECT_EQ(Counts.Pneumatics, 0);
    EXPECT_EQ(Counts.Fast, 1);
    EXPECT_EQ(TractionStepReady.load(), 1);
    // The bytes still cycle, so the tick keeps requesting.
    EXPECT_EQ(StepRequestA.load(), 2);
    EXPECT_EQ(StepRequestB.load(), 2);
    EXPECT_EQ(StepRequestC.load(), 2);
}

// RequestStep leaves a byte at 1 (running) untouched and turns a 2 into 0. B maps to the
// pneumatics step, which must not run while its byte is 1.
TEST_F(SimulationThreadTest, ARunningSlotIsNeitherTakenNorReRequested) {
    StepRequestA = 2;
    StepRequestC = 2;
    StepRequestB = 1;  // a 10 Hz step still in progress
    RequestStep(StepRequestB);
    EXPECT_EQ(StepRequestB.load(), 1);
    EXPECT_FALSE(RunStepSlots());
    EXPECT_EQ(Counts.Pneumatics, 0);
    RequestStep(StepRequestC);
    EXPECT_EQ(StepRequestC.load(), 0);
}

// Night runs from 20h to 7h inclusive in winter and from 22h to 4h in summer; hours 0 and 24 both
// count as night.
TEST_F(SimulationThreadTest, NightFollowsTheHourAndTheSeason) {
    struct Row {
        const char* name;
        uint8_t winter;
        int32_t hour;
        uint8_t night;
    };
    const Row rows[] = {
        {"winter 19h", 1, 19, 0}, {"winter 20h", 1, 20, 1}, {"winter 7h", 1, 7, 1},   {"winter 8h", 1, 8, 0},
        {"summer 21h", 0, 21, 0}, {"summer 22h", 0, 22, 1}, {"summer 4h", 0, 4, 1},   {"summer 5h", 0, 5, 0},
        {"summer 0h", 0, 0, 1},   {"summer 24h", 0, 24, 1},
    };
    for (const Row& row : rows) {
        ResetAllState();
        InstallFakeEngine();
        Winter = row.winter;
        Hour = row.hour;
        StepOncePerSecond();
        EXPECT_EQ(NightFlag, row.night) << row.name;
    }
}

// console::reduktor is in tenths (52 gives 5.2) and applies once; a later manual change survives
// the next step.
TEST_F(SimulationThreadTest, ReduktorSetsTheChargingPressureOnce) {
    console::reduktor = 52;
    StepOncePerSecond();
    EXPECT_FLOAT_EQ(ChargingPressure, 5.2f);
    EXPECT_EQ(console::reduktor, 0);
    ChargingPressure = 4.8f;
    StepOncePerSecond();
    EXPECT_FLOAT_EQ(ChargingPressure, 4.8f);
}

// Both expected voltages are 1.1 times the element's electrification code: 3 gives 3.3 and 25
// gives 27.5. The voltage is rewritten only when the code changes.
TEST_F(SimulationThreadTest, CatenaryVoltageFollowsOnlyAChangeOfElectrification) {
    MakeStraightTrack(3);
    EditTrackArrays()[1][2].Electrification = 25;
    CurrentTrackElement = 1;  // code 3: direct current
    StepOncePerSecond();
    EXPECT_DOUBLE_EQ(CatenaryVoltage, 3.3);
    // Knocked out by a crash: stays out while the code stays the same.
    CatenaryVoltage = 0.0;
    StepOncePerSecond();
    EXPECT_DOUBLE_EQ(CatenaryVoltage, 0.0);
    CurrentTrackElement = 2;
    StepOncePerSecond();
    EXPECT_DOUBLE_EQ(CatenaryVoltage, 27.5);
    CurrentTrackElement = 99;  // off the track: nothing read
    StepOncePerSecond();
    EXPECT_DOUBLE_EQ(CatenaryVoltage, 27.5);
}

// The 5001 fault sits on a click device, and the 6001 fault on no listed device. After both delays
// reach 0, only the device fault gets a new delay from the scripted draw 2000, counted down once
// in the same step to 1999.
TEST_F(SimulationThreadTest, AFaultOnAClickDeviceGetsANewDelayWhenItsOwnRunsOut) {
    AddMachineRoomDevice(5001, 1, 1, 0, 1, 0, 0, 1.0f);
    AddLocTrouble(5001, FaultContactOpen, 1);
    AddLocTrouble(6001, FaultContactOpen, 1);
    ScriptRandomDraws({2000});
    StepOncePerSecond();  // both delays reach 0: the faults act
    std::vector<LocTrouble> faults = LocTroublesSnapshot();
    EXPECT_EQ(faults[1].Delay, 0);
    EXPECT_EQ(faults[2].Delay, 0);
    StepOncePerSecond();  // the device's fault is given a new delay, counted once
    faults = LocTroublesSnapshot();
    EXPECT_EQ(faults[1].Delay, 1999);
    EXPECT_EQ(faults[2].Delay, 0);
}

TEST_F(SimulationThreadTest, WheelsetsSlipWhenTheirForceExceedsTheAdhesionLimit) {
    // Limit of each of two wheelsets at standstill with adhesion 0.25:
    // (3 / 50 + 0.25) * 100 t * 1 section * 10 / 2 = 155 kN.
    AddSection(1, 0, 0, 0, 0, 0);
    AddWheelset(0, 0, 1, 0, 0, 0, 0, 1, "", 1.0);
    AddWheelset(0, 0, 1, 0, 0, 0, 0, 1, "", 1.0);
    SectionMass = 100;
    Adhesion = 0.25;
    TractionStepReady = 1;
    struct Row {
        const char* name;
        float traction;
        float brake;
        uint8_t before;
        uint8_t after;
    };
    const Row rows[] = {
        {"slips above limit + number", 157.0f, 0.0f, 0, 2},
        {"holds just below", 155.5f, 0.0f, 0, 0},
        {"keeps slipping in between", 100.0f, 0.0f, 2, 2},
        {"recovers below a fifth", 31.0f, 0.0f, 2, 0},
        {"brake force counts against", 200.0f, 170.0f, 2, 0},
    };
    for (const Row& row : rows) {
        Wheelsets[1].TractionForce = row.traction;
        Wheelsets[1].BrakeForce = row.brake;
        Wheelsets[1].WheelState = row.before;
        StepOncePerSecond();
        EXPECT_EQ(Wheelsets[1].WheelState, row.after) << row.name;
    }
    // A sliding train keeps its flats.
    WagonSkidding = 1;
    Wheelsets[1].TractionForce = 0.0f;
    Wheelsets[1].WheelState = 2;
    StepOncePerSecond();
    EXPECT_EQ(Wheelsets[1].WheelState, 2);
}

// Each wait for C to reach 2 lets the thread finish before the next request. The counts show one
// first pass that served all three slots, then one fast step for each of the 50 requests.
TEST_F(SimulationThreadTest, TheThreadServesRequestsUntilItIsStopped) {
    StartSimulationThread();
    EXPECT_TRUE(SimulationThreadRunning());
    for (int i = 0; i < 50; ++i) {
        while (StepRequestC.load() != 2) std::this_thread::yield();
        RequestStep(StepRequestC);
    }
    while (StepRequestC.load() != 2) std::this_thread::yield();
    StopSimulationThread();
    EXPECT_FALSE(SimulationThreadRunning());
    EXPECT_EQ(Counts.Fast, 51);
    EXPECT_EQ(Counts.Slow, 1);
    EXPECT_EQ(Counts.Pneumatics, 1);
}

// Straight-track posts rise by 100 from 1000, so element 5 has post 1400. The section's offset is
// sqrt(30² + 40²) = 50 m, which is added on rising posts and subtracted on falling ones (8600 -
// 50).
TEST_F(SimulationThreadTest, LineCoordinateIsTheElementsPostPlusTheWayAlongIt) {
    // Ten elements of 100 m; section 1 stands (30, 40) from element 5's start,
    // 50 m away across the ground (its height does not count).
    struct Row {
        const char* name;
        int32_t element;
        bool postsFall;  // the posts count down along the track
        double expected;
    } rows[] = {
        {"posts rising: added", 5, false, 1400 + 50},
        {"posts falling: subtracted", 5, true, 9000 - 400 - 50},
        {"the last but one element: its post alone", 9, false, 1800},
        {"the last element: its post alone", 10, false, 1900},
        {"off the track: unchanged", 11, false, 7.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MakeStraightTrack(10);
        if (row.postsFall) {
            for (int track = 1; track <= 3; ++track)
                for (int32_t i = 1; i <= 10; ++i) EditTrackArrays()[track][i].Position = 9000 - (i - 1) * 100;
        }
        SectionCount = 0;
        LocoSections.assign(1, LocoSection());
        AddSection(1, 0, 0, 0, 0, 0);
        CurrentTrackElement = row.element;
        LocoSections[1].PosX = (row.element - 1) * 100.0 + 30;
        LocoSections[1].PosY = 40;
        LocoSections[1].PosZ = 300;
        LineCoordinate = 7.0;
        StepOncePerSecond();
        EXPECT_DOUBLE_EQ(LineCoordinate, row.expected);
    }
}

TEST_F(SimulationThreadTest, APantographRaisedAboveEightyFiveKilometresAnHourIsDropped) {
    // Every pantograph of every section: the command falls to -1 when it is
    // being raised (command more than 0.3 above a height below 0.2) at speed.
    struct Row {
        const char* name;
        double speedKmh;
        double command, height;
        double expected;
    } rows[] = {
        {"being raised at 90 km/h", 90, 1.0, 0.1, -1.0},
        {"backwards at 90 km/h", -90, 1.0, 0.1, -1.0},
        {"being raised at 85 km/h", 85, 1.0, 0.1, 1.0},
        {"nearly up", 90, 1.0, 0.2, 1.0},
        {"the command only 0.25 above", 90, 0.35, 0.1, 0.35},
        {"lowered", 90, -1.0, 0.0, -1.0},
        {"no air", 90, 0.0, 0.0, 0.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SectionCount = 0;
        LocoSections.assign(1, LocoSection());
        for (int i = 0; i < 2; ++i) AddSection(1, 0, 0, 0, 0, 0);
        TrainSpeedKmh = row.speedKmh;
        TrainSpeedAbsKmh = std::fabs(row.speedKmh);
        for (int32_t i = 1; i <= 2; ++i) {
            LocoSection& section = LocoSections[i];
            section.PantographCommand1 = section.PantographCommand2 = row.command;
            section.PantographHeight1 = section.PantographHeight2 = row.height;
        }
        StepOncePerSecond();
        for (int32_t i = 1; i <= 2; ++i) {
            EXPECT_EQ(LocoSections[i].PantographCommand1, row.expected) << "section " << i;
            EXPECT_EQ(LocoSections[i].PantographCommand2, row.expected) << "section " << i;
            EXPECT_EQ(LocoSections[i].PantographHeight1, row.height) << "section " << i;
        }
    }
}

// The 40 Hz step sets the smoke target to 100 while any element is burnt and to 0 otherwise. The
// once-a-second recount finds none here, so the following 40 Hz step clears it.
TEST_F(SimulationThreadTest, SmokeRisesWhileAnElementIsBurnt) {
    struct Row {
        const char* name;
        int16_t burnt;
        int32_t before;
        int32_t expected;
    } rows[] = {
        {"nothing burnt", 0, 0, 0},
        {"one element burnt", 1, 0, 100},
        {"three burnt", 3, 0, 100},
        {"the last one mended", 0, 100, 0},
    };
    for (const Row& row : rows) {
        BurntElementCount = row.burnt;
        SmokeTarget = row.before;
        StepFortyTimesPerSecond();
        EXPECT_EQ(SmokeTarget, row.expected) << row.name;
    }
    // The once-a-second step counts the burnt elements afresh: none are left
    // without heated elements, and the smoke clears at the next 40 Hz step.
    BurntElementCount = 2;
    StepOncePerSecond();
    EXPECT_EQ(BurntElementCount, 0);
    StepFortyTimesPerSecond();
    EXPECT_EQ(SmokeTarget, 0);
}
