/*
 * Tests EvaluateDriving, which adds points to or takes them from DriverScore and sets ScoreLine to
 * the points and text of the last rule that fired. It also tests BuildHintLine, which picks one
 * piece of advice for HintLine. Each rule costs once when its condition appears and stays spent
 * until its release condition re-arms it, and the score line then fades through its alpha. Every
 * language text is set to T followed by its number, so an expected line names the text that was
 * chosen.
 */
#include "render/driving_evaluation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "circuits/heating.h"
#include "dynamics/brake_valves.h"
#include "dynamics/cab_controls.h"
#include "dynamics/safety_alsn.h"
#include "dynamics/safety_epk.h"
#include "dynamics/train_brakes.h"
#include "program/reset.h"
#include "render/world_pass.h"
#include "route/track.h"
#include "state/language.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"
#include "tests/program/helpers/main_road.h"

namespace {

class DrivingEvaluationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears the globals left by any earlier case, since the table tests call SetUp again for
        // each case.
        ResetAllState();
        // Every text names its own number, so a test sees which one was set.
        for (int n = 1; n <= MaxLangTexts; ++n) LangText[static_cast<std::size_t>(n)] = "T" + std::to_string(n);
        // Twenty straight elements with an 80 km/h limit; the head at element 10 and the tail at 8
        // are where the overspeed rule reads its limits.
        MakeStraightTrack(20, 100.0f, 80);
        CurrentTrackElement = 10;
        TailTrackElement = 8;
        // Two wheelsets: the first gives the speed the overspeed rule reads, and the second's
        // WheelState is what the slip rule watches.
        AddSection(2, 0, 0, 0, 0, 0);
        AddWheelset(0, 0, 0, 0, 0, 0, 0, 1, "", 1.0);
        AddWheelset(0, 0, 0, 0, 0, 0, 0, 1, "", 1.0);
        // Ten coupled wagons, since harsh acceleration is not judged for a light engine.
        WagonsAmount = 10;
        WagonsCoupled = 1;
        // An EPK timer of 8 keeps the autostop rule quiet; that case fires at 0.4 and re-arms at
        // 1.6.
        EpkTimer = 8.0;
    }
    void TearDown() override { ResetAllState(); }

    // The score after one evaluation, from 0.
    static void Evaluate(int steps = 1) {
        for (int i = 0; i < steps; ++i) EvaluateDriving();
    }
};

// One rule under test. Fire makes its condition true, and Release clears it far enough to re-arm
// it. Points is what one firing costs or earns, and Line is the expected score text.
struct RuleCase {
    const char* Name;
    std::function<void()> Fire;
    std::function<void()> Release;
    int Points;
    std::string Line;
};

}  // namespace

TEST_F(DrivingEvaluationTest, EachRuleCostsOnceUntilItsReleaseReArmsIt) {
    // Release values lie past the re-arm levels: harsh acceleration fires at 1.2 and is released
    // at 0.1, and smoke fires at 100 and is released at 80.
    const RuleCase cases[] = {
        {"wheel slip", [] { Wheelsets[2].WheelState = 2; }, [] { Wheelsets[2].WheelState = 0; }, -1, "-1 T135"},
        {"overspeed", [] { Wheelsets[1].WheelSpeedKmh = -90.0f; }, [] { Wheelsets[1].WheelSpeedKmh = 60.0f; }, -2,
         "-2 T136"},
        {"harsh acceleration", [] { Acceleration = 1.2; }, [] { Acceleration = 0.1; }, -1, "-1 T137"},
        {"harsh braking", [] { Acceleration = -1.2; }, [] { Acceleration = -0.1; }, -1, "-1 T138"},
        {"safety devices off",
         [] {
             AddCabControl(SafetyDeviceSwitchId, 0, 0, 1, 0, 0, 0, 1.0f);
             TrainSpeedAbsKmh = 20;
         },
         [] { FindCabControl(SafetyDeviceSwitchId)->Position = 1; }, -1, "-1 T140"},
        {"autostop braking",
         [] {
             EpkTimer = 0.4;
             TrainSpeedAbsKmh = 20;
         },
         [] { EpkTimer = 1.6; }, -1, "-1 T141"},
        {"rear end cock shut",
         [] {
             RegisterCabSwitch(9712, 0, 0, 0, 0, 0, 1.0, 1);
             RearEndCockId = 9712;
             TrainSpeedAbsKmh = 20;
         },
         [] { FindCabSwitch(9712)->State = 1; }, -1, "-1 T143"},
        {"cab smoke", [] { SmokeLevel = 100; }, [] { SmokeLevel = 80; }, -1, "-1 T145"},
        {"whistle at a whistle zone",
         [] {
             WhistleOn = 1;
             WhistleZone = 1;
         },
         [] { WhistleZone = 0; }, +1, "+1 T139"},
    };
    for (const RuleCase& c : cases) {
        // Calling SetUp resets everything, so each case starts from a score of 0.
        SetUp();
        c.Fire();
        Evaluate();
        EXPECT_EQ(DriverScore, c.Points) << c.Name;
        EXPECT_EQ(ScoreLine, c.Line) << c.Name;
        EXPECT_EQ(ScoreLineAlpha, 255) << c.Name;
        // Held for many steps it costs nothing more.
        Evaluate(30);
        EXPECT_EQ(DriverScore, c.Points) << c.Name;
        c.Release();
        // Releasing earns nothing back; the score stays at one firing until the rule fires again
        // and doubles it.
        Evaluate();
        EXPECT_EQ(DriverScore, c.Points) << c.Name;
        c.Fire();
        Evaluate();
        EXPECT_EQ(DriverScore, 2 * c.Points) << c.Name;
    }
}

TEST_F(DrivingEvaluationTest, OverspeedIsMeasuredAtHeadAndTailWithTwoKilometresGrace) {
    struct Case {
        const char* name;
        int16_t headLimit, tailLimit;
        float speed;
        int score;
    } cases[] = {
        {"exactly 2 above", 80, 80, 82.0f, 0},
        {"2.01 above", 80, 80, 82.01f, -2},
        {"no limit at the head, the tail's counts", 0, 40, 45.0f, -2},
        {"no limits at all", 0, 0, 300.0f, 0},
        {"backwards counts its magnitude", 80, 80, -85.0f, -2},
    };
    for (const Case& c : cases) {
        SetUp();
        // Track 1, elements 10 and 8: the head and tail places from SetUp. A limit of 0 means no
        // limit at that end.
        EditTrackArrays()[1][10].SpeedLimit = c.headLimit;
        EditTrackArrays()[1][8].SpeedLimit = c.tailLimit;
        Wheelsets[1].WheelSpeedKmh = c.speed;
        Evaluate();
        EXPECT_EQ(DriverScore, c.score) << c.name;
    }
}

TEST_F(DrivingEvaluationTest, SlippingCancelsTheOverspeedRule) {
    // 90 km/h against the 80 limit costs 2. A slip then costs 1 and re-arms overspeed, so once the
    // slip ends the still-high speed costs 2 more: -2, then -3, then -5.
    Wheelsets[1].WheelSpeedKmh = 90.0f;
    Evaluate();
    ASSERT_EQ(DriverScore, -2);
    Wheelsets[2].WheelState = 2;
    Evaluate();
    EXPECT_EQ(DriverScore, -3);  // the slip costs; the overspeed is re-armed
    Wheelsets[2].WheelState = 0;
    Evaluate();
    EXPECT_EQ(DriverScore, -5);
}

TEST_F(DrivingEvaluationTest, UncouplingDoesNotReArmHarshAcceleration) {
    Acceleration = 1.5;
    Evaluate();
    ASSERT_EQ(DriverScore, -1);
    // Uncoupling and coupling again do not re-arm the rule. 0.5 lies between the firing and
    // release levels, so the second 1.5 costs nothing.
    WagonsCoupled = 0;
    Evaluate();
    WagonsCoupled = 1;
    Evaluate();
    EXPECT_EQ(DriverScore, -1);
    Acceleration = 0.5;  // below 1.0 but not yet below 0.2
    Evaluate();
    Acceleration = 1.5;
    Evaluate();
    EXPECT_EQ(DriverScore, -1);
    // A light engine is never judged for it.
    SetUp();
    WagonsAmount = 0;
    Acceleration = 1.5;
    Evaluate();
    EXPECT_EQ(DriverScore, 0);
}

TEST_F(DrivingEvaluationTest, ScoreLineFadesOutInFiftyOneSteps) {
    // The alpha starts at 255 and falls by 5 each step: after 50 more steps it is 5, after one
    // more it is 0, and it stays there while the text remains.
    SmokeLevel = 95;
    Evaluate();
    ASSERT_EQ(ScoreLineAlpha, 255);
    Evaluate(50);
    EXPECT_EQ(ScoreLineAlpha, 5);
    Evaluate();
    EXPECT_EQ(ScoreLineAlpha, 0);
    Evaluate();
    EXPECT_EQ(ScoreLineAlpha, 0);
    EXPECT_EQ(ScoreLine, "-1 T145");
}

TEST_F(DrivingEvaluationTest, SeveralRulesInOneStepKeepTheLastLine) {
    // Smoke and harsh acceleration cost 1 each and the whistle earns 1, for -1 in all. The whistle
    // line, written last, is the one kept, and a whistle zone of 3 counts as a zone.
    SmokeLevel = 95;
    Acceleration = 2.0;
    WhistleOn = 1;
    WhistleZone = 3;
    Evaluate();
    EXPECT_EQ(DriverScore, -1);
    EXPECT_EQ(ScoreLine, "+1 T139");
}

TEST_F(DrivingEvaluationTest, VehicleWithoutTheSafetySwitchIsNotJudgedOnIt) {
    // No safety device switch is added here, so vigilance alarm and a released EPK neither cost
    // points nor produce the T158 or T159 hints.
    TrainSpeedAbsKmh = 50;
    EpkHeld = 0;
    VigilanceAlarm = 1;
    Evaluate();
    EXPECT_EQ(DriverScore, 0);
    BuildHintLine(60, " E", 27, 0.0f);
    EXPECT_NE(HintLine, "T158");
    EXPECT_NE(HintLine, "T159");
}

namespace {

// The hint inputs of one case; the defaults give no advice.
struct HintCase {
    // Set changes the state after the base values, and Want is the expected HintLine. The other
    // three fields go to BuildHintLine as yellow speed, supply and traction.
    const char* Name;
    std::function<void()> Set;
    std::string Want;
    int32_t YellowSpeed = 60;
    int8_t SupplyKv = 27;
    float Traction = 0.0f;
};

}  // namespace

TEST_F(DrivingEvaluationTest, HintLineGivesTheAdviceThatAppliesLast) {
    // Sets the red-yellow lamp with a speed, handle position and brake pipe pressure. The cases
    // vary handle and pressure to choose between brake, lap and braking-under-way advice.
    auto redYellow = [](double speed, int32_t handle, float pipe) {
        LocoSignalLamp = LampRedYellow;
        TrainSpeedAbsKmh = speed;
        TrainBrakeHandle = handle;
        LocoSections[1].Brakes.BrakePipe.Pressure = pipe;
    };
    const HintCase cases[] = {
        {"nothing to say", [] {}, "vehicle"},
        {"headlight off at night", [] { NightFlag = 1; LocoSignalLamp = LampGreen; }, "T198 Shift+H"},
        {"handle beyond running", [] { TrainBrakeHandle = 3; }, "T165"},
        {"handle in charging", [] { TrainBrakeHandle = 0; }, "T166"},
        {"limit reached", [] { TrainSpeedAbsKmh = 80; }, "T148 E"},
        {"red-yellow: brake", [&] { redYellow(40, 2, 5.0f); }, "T149"},
        {"red-yellow: brake, handle short of service", [&] { redYellow(40, 4, 5.0f); }, "T149"},
        {"red-yellow: lap", [&] { redYellow(40, 5, 4.0f); }, "T150"},
        {"red-yellow: braking under way", [&] { redYellow(40, 3, 4.0f); }, "T151"},
        {"red-yellow: lap from the slow service notch", [&] { redYellow(40, 4, 4.3f); }, "T150"},
        {"red-yellow: released train, handle in service", [&] { redYellow(40, 5, 5.0f); }, ""},
        {"red-yellow: power on", [&] { redYellow(40, 4, 5.0f); }, "T152,  E", 60, 27, 3.0f},
        {"red-yellow standing: handle advice", [&] { redYellow(1, 3, 5.0f); }, "T165"},
        {"yellow too fast: brake", [] { LocoSignalLamp = LampYellow; TrainSpeedAbsKmh = 61; LocoSections[1].Brakes.BrakePipe.Pressure = 5.0f; TrainBrakeHandle = 2; }, "T153", 60},
        {"yellow at the yellow speed", [] { LocoSignalLamp = LampYellow; TrainSpeedAbsKmh = 50; TrainBrakeHandle = 2; }, "T165", 50},
        {"far over the limit", [] { TrainSpeedAbsKmh = 86; TrainBrakeHandle = 1; LocoSections[1].Brakes.BrakePipe.Pressure = 5.0f; }, "T153"},
        {"electro-pneumatic brake moves the threshold", [] { TrainSpeedAbsKmh = 86; TrainBrakeHandle = 5; EptPowerOn = 1; LocoSections[1].Brakes.BrakePipe.Pressure = 4.7f; }, "T154"},
        {"AC vehicle under DC", [] { CatenaryVoltage = 3.3; }, "T157", 60, 27},
        {"DC vehicle under AC", [] { CatenaryVoltage = 27.5; }, "T157", 60, 3},
        {"any supply", [] { CatenaryVoltage = 3.3; }, "vehicle", 60, 0},
        {"a nominal 15 kV names neither", [] { CatenaryVoltage = 27.5; }, "vehicle", 60, 15},
        {"vigilance due", [] { AddCabControl(SafetyDeviceSwitchId, 1, 0, 1, 0, 0, 0, 1.0f); VigilanceAlarm = 1; }, "T158"},
        {"autostop under way", [] { AddCabControl(SafetyDeviceSwitchId, 1, 0, 1, 0, 0, 0, 1.0f); EpkTimer = 1.0; }, "T159"},
        {"safety devices switched off", [] { AddCabControl(SafetyDeviceSwitchId, 0, 0, 1, 0, 0, 0, 1.0f); EpkHeld = 0; }, "vehicle"},
        {"crash", [] { CrashLevel = 1; TrainSpeedAbsKmh = 80; }, "T146"},
        {"derailed last wagon wins", [] { CrashLevel = 1; LastWagonDerailed = 1; }, "T147"},
    };
    // For supply, 27 under 3.3 kV and 3 under 27.5 kV both give T157, while 0 and 15 give no
    // mismatch advice.
    for (const HintCase& c : cases) {
        SetUp();
        // Base state: charging pressure 5.0, handle in position 1, 27.5 kV overhead and EPK held,
        // which by itself gives no advice.
        ChargingPressure = 5.0f;
        TrainBrakeHandle = 1;
        CatenaryVoltage = 27.5;
        EpkHeld = 1;
        c.Set();
        // Preset so that a case where nothing applies leaves vehicle, while an expected empty
        // string shows the line was cleared.
        HintLine = "vehicle";
        // The same E suffix is passed every time; it appears in the limit and power-on advice.
        BuildHintLine(c.YellowSpeed, " E", c.SupplyKv, c.Traction);
        EXPECT_EQ(HintLine, c.Want) << c.Name;
    }
}
