// The ED4m's steps: the line voltage, the traction enable, the traction
// level's ramp and the electric brake, the compressor and its governor,
// the EPT command of the brake positions, the front end cock, the hint line
// and the motor sound.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "dynamics/brake_valves.h"
#include "dynamics/motor_models.h"
#include "dynamics/safety_alsn.h"
#include "dynamics/safety_epk.h"
#include "dynamics/train_brakes.h"
#include "render/driving_evaluation.h"
#include "sound/sound.h"
#include "state/language.h"
#include "state/process_state.h"
#include "state/variables.h"
#include "tests/vehicles/ed4m/ed4m_fixture.h"

namespace {

using Ed4mSteps = Ed4mTest;

// The effort of a motor wheelset by level and speed, which the ramp tests
// against 17 (relative to 1e-3).
TEST(Ed4mEffort, ByLevelAndSpeed) {
    struct Case {
        float Level, Speed;
        double Effort;
    };
    const Case cases[] = {
        {7.8f, 0, 17.333}, {7.6f, 0, 16.889}, {0.8f, 0, 1.778},      {10, 40, 5.326}, {16, 50, 15.558},
        {18, 60, 16.228},  {-0.625f, 40, -6.25}, {0, 30, 0.0},       {19, 30, 0.0},
    };
    for (const Case& c : cases) {
        const double effort = CalcTractiveEffortEd4m(c.Level, c.Speed);
        EXPECT_NEAR(effort, c.Effort, std::fabs(c.Effort) * 1e-3 + 1e-9) << c.Level << " at " << c.Speed;
    }
}

// Each case is one fast step at 40 ticks a second from the value Before; the voltage moves by 3
// per second of the difference, so from 0 toward 3.3 it rises 3 × 3.3 / 40 = 0.2475, and lowered
// it falls toward 0 by the same amount.
TEST_F(Ed4mSteps, LineVoltageFollowsADirectCurrentLineOnly) {
    struct Case {
        const char* Name;
        double Line;
        uint8_t Raised;
        double Before, After;
    };
    // The 27.5 kV case shows that a line the unit does not take drops the voltage straight to 0
    // rather than ramping it down from 2.0.
    const Case cases[] = {
        {"raised under 3.3 kV: 3 per second of the difference", 3.3, 1, 0.0, 0.2475},
        {"lowered: falls the same way", 3.3, 0, 3.3, 3.3 - 0.2475},
        {"under 27.5 kV: nothing at once", 27.5, 1, 2.0, 0.0},
        {"at the target: stays", 3.3, 1, 3.3, 3.3},
    };
    for (const Case& c : cases) {
        CatenaryVoltage = c.Line;
        Ed4mPantographRaised = c.Raised;
        Ed4mPantographVoltage = c.Before;
        ed4m_StepFast();
        EXPECT_NEAR(Ed4mPantographVoltage, c.After, 1e-9) << c.Name;
    }
    // The ramp never passes the target at a slow tick rate.
    TicksPerSecond = 2.0;
    CatenaryVoltage = 3.3;
    Ed4mPantographRaised = 1;
    Ed4mPantographVoltage = 0.0;
    ed4m_StepFast();
    EXPECT_DOUBLE_EQ(Ed4mPantographVoltage, 3.3);
    // Puts back the 40 ticks a second that the cases above were worked out at.
    TicksPerSecond = 40.0;
}

TEST_F(Ed4mSteps, TractionEnableNeedsTheBreakerThePantographsAndTheSafetyDevices) {
    struct Case {
        const char* Name;
        uint8_t Breaker, Raised, Safety;
        double Voltage;
        int8_t Before, After;
    };
    // Before differs from After wherever the switches decide, so a missed write shows; with no
    // voltage the mode keeps what it had, whether that was 0 or 1.
    const Case cases[] = {
        {"all three on", 1, 1, 1, 3.3, 0, 1},
        {"breaker open", 0, 1, 1, 3.3, 1, 0},
        {"safety devices off", 1, 1, 0, 3.3, 1, 0},
        {"no voltage: keeps what it had", 1, 1, 1, 0.0, 0, 0},
        {"no voltage, pantographs down: keeps", 1, 0, 1, 0.0, 1, 1},
    };
    for (const Case& c : cases) {
        Ed4mMainBreakerOn = c.Breaker;
        Ed4mPantographRaised = c.Raised;
        FindCabControl(ed4m::SafetyDeviceSwitch)->Position = static_cast<int8_t>(c.Safety);
        Ed4mPantographVoltage = c.Voltage;
        Bogies[1].DriveMode = c.Before;
        // The reverser is set to -1 so the checks can show that deciding the mode leaves the
        // direction alone.
        Bogies[1].Direction = -1;
        ed4m_StepCircuitLogic();
        // Only bogie 1 was set, yet every bogie is expected to match it, in mode and in direction.
        for (int32_t k = 1; k <= BogieCount; ++k) {
            EXPECT_EQ(Bogies[static_cast<std::size_t>(k)].DriveMode, c.After) << c.Name << ", bogie " << k;
            EXPECT_EQ(Bogies[static_cast<std::size_t>(k)].Direction, -1) << c.Name << ", bogie " << k;
        }
    }
}

// Standing, each position ramps 0.2 a step up to where the effort of
// wheelset 1 reaches 17 or the position's ceiling, whichever comes first.
TEST_F(Ed4mSteps, TractionRampsToThePositionsCeilingOrTheCurrentLimit) {
    struct Case {
        const char* Name;
        int8_t Position;
        float Speed;
        int Steps;  // to the level reached
        float Reached;
    };
    // Position 1 stops at its ceiling 0.8 after 4 steps of 0.2. Standing, positions 5 and 2 both
    // stop at 7.8, the first level whose effort (17.333) reaches 17, because 7.6 still gives only
    // 16.889. Moving, the effort falls, so position 2 reaches its ceiling of 9.0 and position 5
    // reaches 18.
    const Case cases[] = {
        {"position 1 standing", 1, 0.0f, 4, 0.8f},
        {"position 5 standing: the current limit", 5, 0.0f, 39, 7.8f},
        {"position 2 standing: the same limit", 2, 0.0f, 39, 7.8f},
        {"position 2 at 80 km/h: its ceiling", 2, 80.0f, 45, 9.0f},
        {"position 5 at 90 km/h: the top", 5, 90.0f, 90, 18.0f},
    };
    for (const Case& c : cases) {
        // Reloads for each case so that the level starts again from zero.
        Load("163");
        ReadyToDrive();
        Wheelsets[1].WheelSpeedKmh = c.Speed;
        Ed4mControllerPosition = c.Position;
        for (int k = 0; k < c.Steps; ++k) ed4m_StepCircuitLogic();
        EXPECT_NEAR(Level(), c.Reached, 1e-4) << c.Name;
        // Five more steps check that the level holds and does not creep past where it stopped.
        for (int k = 0; k < 5; ++k) ed4m_StepCircuitLogic();
        EXPECT_NEAR(Level(), c.Reached, 1e-4) << c.Name << ": and stays";
    }
}

TEST_F(Ed4mSteps, OnlyPositionZeroAndTheBrakeLowerTheLevel) {
    ReadyToDrive();
    Wheelsets[1].WheelSpeedKmh = 70.0f;
    Level() = 14.0f;
    // A lower traction position leaves the level where it was.
    Ed4mControllerPosition = 2;  // back from 5
    ed4m_StepCircuitLogic();
    EXPECT_FLOAT_EQ(Level(), 14.0f);
    // Position 0 drops the level to 0 in a single step rather than ramping it.
    Ed4mControllerPosition = 0;
    ed4m_StepCircuitLogic();
    EXPECT_FLOAT_EQ(Level(), 0.0f);

    struct Case {
        const char* Name;
        int8_t Position;
        float Cylinder;
        float Level;
    };
    // Each brake position sets a fixed negative level: -1 gives -0.25, -2 gives -0.625 and both -3
    // and -5 give -1. The motor cylinder at 1.0 atm still allows the electric brake, but at 1.2
    // atm it cuts it to 0.
    const Case cases[] = {
        {"-1", -1, 0.0f, -0.25f},     {"-2", -2, 0.5f, -0.625f}, {"-3", -3, 0.0f, -1.0f},
        {"-5", -5, 1.0f, -1.0f},      {"-2 cut out by the air brake", -2, 1.2f, 0.0f},
    };
    for (const Case& c : cases) {
        Ed4mControllerPosition = c.Position;
        Air(ed4m::MotorCylinder).Pressure = c.Cylinder;
        ed4m_StepCircuitLogic();
        EXPECT_FLOAT_EQ(Level(), c.Level) << c.Name;
    }
    // Out of the brake a traction position ramps up from the negative level.
    Air(ed4m::MotorCylinder).Pressure = 0.0f;
    Ed4mControllerPosition = -3;
    ed4m_StepCircuitLogic();
    Ed4mControllerPosition = 1;
    ed4m_StepCircuitLogic();
    EXPECT_FLOAT_EQ(Level(), -0.8f);
}

TEST_F(Ed4mSteps, CompressorRunsOnADirectCurrentLineOnly) {
    struct Case {
        const char* Name;
        double Voltage;
        uint8_t Command, Breaker;
        bool Runs;
    };
    // The voltage must be above 1 kV, but 10 kV is already too much. Each running step adds 0.002
    // atm to the main reservoir from 6.0, and the compressor sound plays exactly when it runs.
    const Case cases[] = {
        {"3.3 kV", 3.3, 1, 1, true},          {"1 kV: not above it", 1.0, 1, 1, false},
        {"1.1 kV", 1.1, 1, 1, true},          {"10 kV", 10.0, 1, 1, false},
        {"no command", 3.3, 0, 1, false},     {"breaker open", 3.3, 1, 0, false},
    };
    for (const Case& c : cases) {
        Ed4mPantographRaised = 1;
        Ed4mPantographVoltage = c.Voltage;
        Ed4mCompressorCommand = c.Command;
        Ed4mMainBreakerOn = c.Breaker;
        Air(ed4m::MainReservoir).Pressure = 6.0f;
        ed4m_StepCircuitLogic();
        EXPECT_FLOAT_EQ(Air(ed4m::MainReservoir).Pressure, c.Runs ? 6.002f : 6.0f) << c.Name;
        EXPECT_EQ(SoundSlotInfo(ed4m::SoundCompressor).Playing, c.Runs) << c.Name;
    }
}

TEST_F(Ed4mSteps, GovernorCallsForAirBelowItsCutInWithLineVoltage) {
    struct Case {
        const char* Name;
        float Main;
        double Voltage;
        uint8_t Before, After;
    };
    // Below the cut-in, 6.4 atm with voltage turns the command on. Between the limits, at 7.0 atm,
    // the command keeps its previous state either way, and above 8.0 atm it turns off.
    const Case cases[] = {
        {"6.4 atm with voltage", 6.4f, 3.3, 0, 1},
        {"6.4 atm, pantographs down", 6.4f, 0.0, 0, 0},
        {"between: keeps on", 7.0f, 3.3, 1, 1},
        {"between: keeps off", 7.0f, 3.3, 0, 0},
        {"above 8.0: off", 8.1f, 3.3, 1, 0},
    };
    for (const Case& c : cases) {
        Air(ed4m::MainReservoir).Pressure = c.Main;
        Ed4mPantographVoltage = c.Voltage;
        Ed4mCompressorCommand = c.Before;
        ed4m_StepPneumatics();
        EXPECT_EQ(Ed4mCompressorCommand, c.After) << c.Name;
    }
}

// The controller's brake positions hold the cars' EPT at lap (-1 to -3) or
// brake (-4, -5) whatever the valve's handle says; the cars then brake
// through EPT.
TEST_F(Ed4mSteps, BrakePositionsOverrideTheValvesEptCommand) {
    struct Case {
        const char* Name;
        int8_t Position;
        uint8_t Command;
    };
    const Case cases[] = {{"0: the valve's release", 0, EptRelease},
                          {"3: the valve's release", 3, EptRelease},
                          {"-1: lap", -1, EptLap},
                          {"-3: lap", -3, EptLap},
                          {"-4: brake", -4, EptBrake},
                          {"-5: brake", -5, EptBrake}};
    for (const Case& c : cases) {
        // The valve is at train position, so whenever the controller does not override, the
        // command is the valve's release.
        BrakeValvePosition = ValveTrain;
        Ed4mControllerPosition = c.Position;
        ed4m_StepPneumatics();
        EXPECT_EQ(EptCommand, c.Command) << c.Name;
    }
    // With EPT powered, 50 steps at -4 must fill both the trailer group's cylinder and the motor
    // car's, and the motor cylinder must read the same pressure as section 1's brake cylinder.
    EptPowerOn = 1;
    Ed4mControllerPosition = -4;
    for (int k = 0; k < 50; ++k) ed4m_StepPneumatics();
    EXPECT_GT(WagonGroups[1].BrakeCylinder.Pressure, 0.5f);
    EXPECT_GT(Air(ed4m::MotorCylinder).Pressure, 0.5f);
    EXPECT_FLOAT_EQ(Air(ed4m::MotorCylinder).Pressure, LocoSections[1].Brakes.BrakeCylinder.Pressure);
}

TEST_F(Ed4mSteps, OpenFrontEndCockVentsTheBrakePipe) {
    // Lap with no feed keeps the valve from refilling the pipe, so any fall seen comes from the
    // open cock.
    BrakeValvePosition = ValveLapNoFeed;
    Reservoir& pipe = LocoSections[1].Brakes.BrakePipe;
    const float before = pipe.Pressure;
    FindCabSwitch(ed4m::FrontEndCock)->State = 1;
    for (int k = 0; k < 20; ++k) ed4m_StepPneumatics();
    // Over 20 steps the pipe must lose more than 1 atm without ever going below 0.
    EXPECT_LT(pipe.Pressure, before - 1.0f);
    EXPECT_GE(pipe.Pressure, 0.0f);
}

// The last rule that holds wins: doors open over the reverser in neutral,
// EPT over the doors, the pantographs over EPT, the breaker over the
// pantographs, a controller position with the breaker open over the
// breaker.
TEST_F(Ed4mSteps, HintLineShowsTheLastRuleThatHolds) {
    // Filling every language text with "t" plus its index makes each expected line name the text
    // it should show.
    for (int k = 1; k <= MaxLangTexts; ++k) LangText[static_cast<std::size_t>(k)] = "t" + std::to_string(k);
    struct Case {
        const char* Name;
        std::function<void()> Set;
        std::string Line;
    };
    // The Set actions build on one another. Each one changes a single thing on top of the earlier
    // cases, so each expected line is the rule that now wins.
    const Case cases[] = {
        {"doors open, reverser neutral",
         [] {
             EptPowerOn = 1;
             Ed4mPantographRaised = 1;
             Ed4mMainBreakerOn = 1;
             DoorsClosedSide1 = 0;
             DoorsClosedSide2 = 1;
         },
         "t193 T"},
        {"EPT off", [] { EptPowerOn = 0; }, "t184 Shift+V"},
        {"pantographs down", [] { Ed4mPantographRaised = 0; }, "t170 Shift+O"},
        {"breaker open", [] { Ed4mMainBreakerOn = 0; }, "t172 Shift+P"},
        {"breaker open, controller at 2", [] { Ed4mControllerPosition = 2; }, "t175 D"},
        {"breaker open, controller at -1", [] { Ed4mControllerPosition = -1; }, "t175 A"},
    };
    // The safety devices on and quiet, so that the common advice leaves the
    // unit's line.
    FindCabControl(ed4m::SafetyDeviceSwitch)->Position = 1;
    EpkHeld = 1;
    VigilanceAlarm = 0;
    TrainBrakeHandle = 1;
    for (const Case& c : cases) {
        c.Set();
        ed4m_BuildHints();
        // Only the start of the line is compared, the text index and its key.
        EXPECT_EQ(HintLine.substr(0, c.Line.size()), c.Line) << c.Name;
    }
}

TEST_F(Ed4mSteps, MotorsSoundWhilePullingOnTheMove) {
    struct Case {
        const char* Name;
        float Force;
        double Speed;
        bool Sounds;
    };
    // The motors sound only when the unit is moving and the force is large enough. Both pulling at
    // 20 and braking at -10 count, but 0.5 does not, and standing still never does.
    const Case cases[] = {{"pulling on the move", 20.0f, 30.0, true},
                          {"braking on the move", -10.0f, 30.0, true},
                          {"standing", 20.0f, 0.0, false},
                          {"coasting", 0.5f, 30.0, false}};
    for (const Case& c : cases) {
        Wheelsets[1].TractionForce = c.Force;
        TrainSpeedAbsKmh = c.Speed;
        ed4m_StepSlow();
        EXPECT_EQ(SoundSlotInfo(ed4m::SoundMotors).Playing, c.Sounds) << c.Name;
    }
}

}  // namespace
