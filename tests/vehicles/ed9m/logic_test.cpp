// The ED9m where it differs from the ED4m: its effort curve, the line
// voltage on an alternating-current line only, the traction enable without
// the voltage, the compressor above 19 kV and its governor above 10 kV, the
// controller -5..+2 and its ramp, the hint's voltage class, the keys without
// a click and the headlight set by keys, and its load: 14 models, one keyed
// control, its own motor type, every file generated.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "dynamics/brake_valves.h"
#include "dynamics/car_placement.h"
#include "dynamics/motor_models.h"
#include "dynamics/safety_alsn.h"
#include "dynamics/safety_epk.h"
#include "dynamics/traction_step.h"
#include "dynamics/train_brakes.h"
#include "render/driving_evaluation.h"
#include "sound/sound.h"
#include "state/language.h"
#include "state/process_state.h"
#include "state/resources.h"
#include "state/variables.h"
#include "tests/vehicles/ed9m/ed9m_fixture.h"

namespace {

using Ed9mLogic = Ed9mTest;

// The effort of a motor wheelset by level and speed (relative to 1e-3),
// finite however close the speed comes to 0.
TEST(Ed9mEffort, ByLevelAndSpeed) {
    struct Case {
        float Level, Speed;
        double Effort;
    };
    const Case cases[] = {
        {1.8f, 0, 17.879}, {1.6f, 0, 15.128}, {1.0f, 0, 9.25}, {5, 20, 5.308}, {-1, 30, -7.5}, {0, 40, 0.0},
    };
    for (const Case& c : cases) {
        const double effort = CalcTractiveEffortEd9m(c.Level, c.Speed);
        EXPECT_NEAR(effort, c.Effort, std::fabs(c.Effort) * 1e-3 + 1e-9) << c.Level << " at " << c.Speed;
    }
    for (float speed : {1e-6f, 1e-3f, 0.01f})
        for (float level = 0.2f; level <= 23.0f; level += 0.2f)
            EXPECT_TRUE(std::isfinite(CalcTractiveEffortEd9m(level, speed))) << level << " at " << speed;
}

TEST_F(Ed9mLogic, LineVoltageFollowsAnAlternatingCurrentLineOnly) {
    struct Case {
        const char* Name;
        double Line;
        uint8_t Raised;
        double Before, After;
    };
    const Case cases[] = {
        {"raised under 27.5 kV: 3 per second of the difference", 27.5, 1, 0.0, 2.0625},
        {"lowered: falls the same way", 27.5, 0, 27.5, 27.5 - 2.0625},
        {"15 kV: above 10, followed", 15.0, 1, 0.0, 1.125},
        {"10 kV: not above it", 10.0, 1, 5.0, 0.0},
        {"3.3 kV: nothing at once", 3.3, 1, 2.0, 0.0},
    };
    for (const Case& c : cases) {
        CatenaryVoltage = c.Line;
        Ed9mPantographRaised = c.Raised;
        Ed9mPantographVoltage = c.Before;
        ed9m_StepFast();
        EXPECT_NEAR(Ed9mPantographVoltage, c.After, 1e-9) << c.Name;
    }
}

// The switches alone enable traction: on a direct-current or dead line the
// motors still take it.
TEST_F(Ed9mLogic, TractionEnableFollowsTheSwitchesWhateverTheVoltage) {
    struct Case {
        const char* Name;
        uint8_t Breaker, Raised, Safety;
        double Voltage;
        int8_t After;
    };
    const Case cases[] = {
        {"all on under 25 kV", 1, 1, 1, 25.0, 1},
        {"all on, no voltage", 1, 1, 1, 0.0, 1},
        {"breaker open, no voltage", 0, 1, 1, 0.0, 0},
        {"safety devices off under 25 kV", 1, 1, 0, 25.0, 0},
    };
    for (const Case& c : cases) {
        Ed9mMainBreakerOn = c.Breaker;
        Ed9mPantographRaised = c.Raised;
        FindCabControl(ed9m::SafetyDeviceSwitch)->Position = static_cast<int8_t>(c.Safety);
        Ed9mPantographVoltage = c.Voltage;
        Bogies[1].DriveMode = static_cast<int8_t>(1 - c.After);
        Bogies[1].Direction = 1;
        ed9m_StepCircuitLogic();
        for (int32_t k = 1; k <= BogieCount; ++k) {
            EXPECT_EQ(Bogies[static_cast<std::size_t>(k)].DriveMode, c.After) << c.Name << ", bogie " << k;
            EXPECT_EQ(Bogies[static_cast<std::size_t>(k)].Direction, 1) << c.Name << ", bogie " << k;
        }
    }
    // On the 3.3 kV line with everything on, the motors take traction.
    FindCabControl(ed9m::SafetyDeviceSwitch)->Position = 1;
    CatenaryVoltage = 3.3;
    Ed9mControllerPosition = 1;
    for (int k = 0; k < 40; ++k) ed9m_StepFast();
    for (int k = 0; k < 5; ++k) ed9m_StepCircuitLogic();
    EXPECT_EQ(Ed9mPantographVoltage, 0.0);
    EXPECT_EQ(Bogies[1].DriveMode, 1);
    EXPECT_NEAR(Level(), 1.0f, 1e-3);
}

TEST_F(Ed9mLogic, CompressorRunsAbove19Kv) {
    struct Case {
        const char* Name;
        double Voltage;
        uint8_t Command;
        bool Runs;
    };
    const Case cases[] = {
        {"27.5 kV", 27.5, 1, true}, {"19.5 kV", 19.5, 1, true},   {"19 kV: not above it", 19.0, 1, false},
        {"15 kV", 15.0, 1, false},  {"40 kV: no upper limit", 40.0, 1, true}, {"no command", 27.5, 0, false},
    };
    for (const Case& c : cases) {
        Ed9mPantographRaised = 1;
        Ed9mMainBreakerOn = 1;
        Ed9mPantographVoltage = c.Voltage;
        Ed9mCompressorCommand = c.Command;
        Air(ed9m::MainReservoir).Pressure = 6.0f;
        ed9m_StepCircuitLogic();
        EXPECT_FLOAT_EQ(Air(ed9m::MainReservoir).Pressure, c.Runs ? 6.002f : 6.0f) << c.Name;
        EXPECT_EQ(SoundSlotInfo(ed9m::SoundCompressor).Playing, c.Runs) << c.Name;
    }
}

TEST_F(Ed9mLogic, GovernorCallsForAirOnlyAbove10Kv) {
    struct Case {
        const char* Name;
        float Main;
        double Voltage;
        uint8_t Before, After;
    };
    const Case cases[] = {
        {"6.4 atm at 15 kV", 6.4f, 15.0, 0, 1},
        {"6.4 atm at 10 kV", 6.4f, 10.0, 0, 0},
        {"6.4 atm, no voltage", 6.4f, 0.0, 0, 0},
        {"above 8.0: off", 8.1f, 27.5, 1, 0},
    };
    for (const Case& c : cases) {
        Air(ed9m::MainReservoir).Pressure = c.Main;
        Ed9mPantographVoltage = c.Voltage;
        Ed9mCompressorCommand = c.Before;
        ed9m_StepPneumatics();
        EXPECT_EQ(Ed9mCompressorCommand, c.After) << c.Name;
    }
}

TEST_F(Ed9mLogic, TractionRampsToThePositionsCeilingOrTheCurrentLimit) {
    struct Case {
        const char* Name;
        int8_t Position;
        float Speed;
        int Steps;  // to the level reached
        float Reached;
    };
    const Case cases[] = {
        {"position 1 standing", 1, 0.0f, 5, 1.0f},
        {"position 2 standing: the current limit", 2, 0.0f, 9, 1.8f},
        {"position 2 at 100 km/h: its ceiling", 2, 100.0f, 115, 23.0f},
    };
    for (const Case& c : cases) {
        Load();
        ReadyToDrive();
        Wheelsets[1].WheelSpeedKmh = c.Speed;
        Ed9mControllerPosition = c.Position;
        for (int k = 0; k < c.Steps; ++k) ed9m_StepCircuitLogic();
        EXPECT_NEAR(Level(), c.Reached, 1e-3) << c.Name;
        for (int k = 0; k < 5; ++k) ed9m_StepCircuitLogic();
        EXPECT_NEAR(Level(), c.Reached, 1e-3) << c.Name << ": and stays";
    }
    // The electric brake as on the ED4m.
    Ed9mControllerPosition = -2;
    ed9m_StepCircuitLogic();
    EXPECT_FLOAT_EQ(Level(), -0.625f);
}

// A train slowing under the level it reached keeps the level, and pulls the
// harder for it: no traction position lowers the level. Only within a
// kilometre an hour of the effort curve's pole (level 23: 43.25 km/h), where
// the curve gives hundreds to millions a wheelset, and past it, where it
// gives none, does the level ease back to the lowest that still holds the
// current limit; then it climbs again as the speed rises.
TEST_F(Ed9mLogic, SlowingUnderTheLevelKeepsItButNearThePole) {
    struct Case {
        const char* Name;
        float Speed;
        bool Eased;
    };
    const Case cases[] = {
        {"60 km/h, effort 25.7", 60.0f, false},
        {"50 km/h, effort 69", 50.0f, false},
        {"45 km/h, 1.75 above the pole", 45.0f, false},
        {"44 km/h, 0.75 above the pole", 44.0f, true},
        {"43.5 km/h, at its foot", 43.5f, true},
        {"43.25 km/h, on the pole", 43.25f, true},
        {"40 km/h, past it", 40.0f, true},
        {"5 km/h", 5.0f, true},
        {"standing", 0.0f, true},
    };
    for (const Case& c : cases) {
        Load();
        ReadyToDrive();
        Ed9mControllerPosition = 2;
        Wheelsets[1].WheelSpeedKmh = 100.0f;
        for (int k = 0; k < 120; ++k) ed9m_StepCircuitLogic();
        ASSERT_NEAR(Level(), 23.0f, 1e-3) << c.Name;
        Wheelsets[1].WheelSpeedKmh = c.Speed;
        ed9m_StepCircuitLogic();
        if (!c.Eased) {
            EXPECT_NEAR(Level(), 23.0f, 1e-3) << c.Name;
            continue;
        }
        EXPECT_GE(CalcTractiveEffortEd9m(Level(), c.Speed), 17.0f) << c.Name;
        EXPECT_LT(CalcTractiveEffortEd9m(Level() - 0.2f, c.Speed), 17.0f) << c.Name;
    }
    // Eased back standing, the level climbs again at 30 km/h to the limit.
    EXPECT_NEAR(Level(), 1.8f, 1e-3);
    Wheelsets[1].WheelSpeedKmh = 30.0f;
    for (int k = 0; k < 100; ++k) ed9m_StepCircuitLogic();
    EXPECT_GT(Level(), 9.0f);
    EXPECT_LT(CalcTractiveEffortEd9m(Level() - 0.2f, 30.0f), 17.0f);
}

// The common advice warns of a direct-current line: the unit's class is 25.
TEST_F(Ed9mLogic, HintWarnsOfTheWrongLine) {
    for (int k = 1; k <= MaxLangTexts; ++k) LangText[static_cast<std::size_t>(k)] = "t" + std::to_string(k);
    FindCabControl(ed9m::SafetyDeviceSwitch)->Position = 1;
    EpkHeld = 1;
    VigilanceAlarm = 0;
    TrainBrakeHandle = 1;
    CatenaryVoltage = 3.3;
    ed9m_BuildHints();
    EXPECT_EQ(HintLine, "t157");
    CatenaryVoltage = 27.5;
    ed9m_BuildHints();
    EXPECT_NE(HintLine, "t157");
    // The unit's own rules as the ED4m's.
    Ed9mPantographRaised = 1;
    EptPowerOn = 1;
    ed9m_BuildHints();
    EXPECT_EQ(HintLine.substr(0, 8), "t172 Shi");
}

TEST_F(Ed9mLogic, ControllerGoesUpToTwoWithoutAClick) {
    InputTick({keys9::W});
    ASSERT_EQ(Bogies[1].Direction, 1);
    std::vector<int> seen;
    for (int tick = 0; tick < 40; ++tick) {
        InputTick({keys9::A});
        if (seen.empty() || seen.back() != Ed9mControllerPosition) seen.push_back(Ed9mControllerPosition);
        EXPECT_EQ(ControlClickPending, 0) << tick;
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
    for (int tick = 0; tick < 100; ++tick) InputTick({keys9::D});
    EXPECT_EQ(Ed9mControllerPosition, -5);
    EXPECT_EQ(ControlClickPending, 0);
}

TEST_F(Ed9mLogic, HeadlightSetByShiftHAndH) {
    InputTick({keys9::Shift, keys9::H});
    EXPECT_EQ(HeadlightLevel, 0.25);
    InputTick({});
    EXPECT_EQ(HeadlightLevel, 0.25);
    InputTick({keys9::H});
    EXPECT_EQ(HeadlightLevel, 0.0);
}

TEST_F(Ed9mLogic, RegistersTheUnitsEquipment) {
    struct Count {
        const char* What;
        int64_t Actual;
        int64_t Expected;
    };
    const Count counts[] = {
        {"reservoirs", ReservoirCount, 3}, {"cab switches", CabSwitchCount, 3}, {"gauges", GaugeCount, 4},
        {"cab controls", CabControlCount, 1}, {"sections", SectionCount, 1},   {"models", LocoModelCount, 14},
        {"textures", LocoTextureCount, 4},  {"bogies", BogieCount, 4},        {"wheelsets", WheelsetCount, 8},
    };
    for (const Count& count : counts) EXPECT_EQ(count.Actual, count.Expected) << count.What;
    const CabControl& safety = CabControls[1];
    EXPECT_EQ(safety.Id, 1505);
    EXPECT_EQ(safety.KeyCode, 0x4E);
    EXPECT_EQ(safety.MaxPosition, 1);
    EXPECT_EQ(safety.ClickSound, 0);
    for (int32_t k = 1; k <= WheelsetCount; ++k) {
        EXPECT_EQ(Wheelsets[static_cast<std::size_t>(k)].MotorKind, MotorEd9m) << k;
        EXPECT_EQ(Wheelsets[static_cast<std::size_t>(k)].BrakeCylinderId, 17) << k;
    }
    EXPECT_EQ(BrakeValveCockId, 1);
    EXPECT_EQ(FrontEndCockId, 2);
    EXPECT_EQ(Wagons[5].Model, LocoModels[11]);
    EXPECT_EQ(Wagons[1].Model, LocoModels[10]);
    EXPECT_EQ(Wagons[3].Model, LocoModels[9]);
    EXPECT_EQ(MissingFileCount, 0);

    // Motor cars beyond what the running gear holds are lowered and told.
    Load(12, 15);
    EXPECT_EQ(WagonsWithCondition, 10);
    EXPECT_EQ(WheelsetCount, 40);
    ASSERT_EQ(MissingFileCount, 1);
    EXPECT_EQ(MissingFiles[1].rfind("ED9m: ", 0), 0u) << MissingFiles[1];
}

// Every model, picture and sound the ED9m asks for is in the generated data.
TEST_F(Ed9mLogic, EveryFileItAsksForIsGenerated) {
    const std::filesystem::path home = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::path(CABSIM_SOURCE_DIR) / "data");
    Load();
    std::vector<std::string> asked;
    for (const FakeCall& call : Fake.Calls)
        if (call.Name == "LoadModel" || call.Name == "LoadTextureFromFile" || call.Name == "LoadTGATexture")
            asked.push_back(call.Text);
    EXPECT_EQ(asked.size(), 18u);
    for (const std::string& file : asked) EXPECT_TRUE(FileIsReadable(file)) << file;
    for (int32_t k = 1; k <= MissingFileCount; ++k) ADD_FAILURE() << MissingFiles[static_cast<std::size_t>(k)];
    for (const char* file : {"Data\\sound\\ed4m\\ezda.wav", "Data\\sound\\ed4m\\doors.wav",
                             "Data\\sound\\ed4m\\compr.wav", "data\\ed9m\\001\\_395ruk.vkx",
                             "data\\ed9m\\001\\_epk.bmp", "data\\ed9m\\001\\_254_395.bmp"})
        EXPECT_TRUE(FileIsReadable(file)) << file;
    std::filesystem::current_path(home);
}

}  // namespace
