// Five simulated minutes of the whole main road with the real simulation
// thread: init on the sample route, 12000 process ticks and frames driven as
// fast as they go while the thread serves its steps beside them, then the
// shutdown. Built as a program of its own so that the ThreadSanitizer build
// compiles nothing else; any race between the tick, the frame and the steps
// fails it there.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <mutex>
#include <thread>
#include <vector>

#include "dynamics/brake_valves.h"
#include "program/program.h"
#include "program/reset.h"
#include "program/simulation_thread.h"
#include "render/frame.h"
#include "route/troubles.h"
#include "state/dispatch.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/support/fake_engine.h"

namespace fs = std::filesystem;

namespace {

constexpr int32_t DrivingType = 4200;
std::atomic<int> FastSteps{0}, SlowSteps{0}, PneumaticSteps{0};

// A small vehicle whose steps touch what real ones do: its input sets the
// forces the same tick integrates (the traction step of the thread sums the
// motorless wheelsets to zero in between, so forces set in a step would
// depend on how the threads interleave), the pneumatic step reads the speed
// the tick writes and turns the wheels, the slow step counts energy.
const VehicleRoles DrivingVehicle = {
    "driving",
    [] {},
    [] {
        SectionMass = 123;  // not in the table of known vehicles
        AddSection(1, 0, 0, 100, 0, 0);
        for (int i = 0; i < 4; ++i) AddWheelset(0, 0, 1, 0, 0, 0, 0, 1, "", 1.0);
    },
    [] {},
    [] {
        LocoTractionForce = TrainSpeedKmh < 60 ? 120.0 : 0.0;
        LocoBrakeForce = TrainBrakeHandle == 5 ? 80.0 : 0.0;
    },
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    [] {
        ++PneumaticSteps;
        for (int32_t i = 1; i <= WheelsetCount; ++i) {
            Wheelsets[i].WheelSpeedKmh = static_cast<float>(TrainSpeedAbsKmh);
            Wheelsets[i].WheelSpeed = static_cast<float>(TrainSpeedAbsMs);
        }
        LocoSections[1].Brakes.BrakePipe.Pressure = TrainBrakeHandle == 5 ? 3.5f : 5.0f;
    },
    [] { ++FastSteps; },
    [] {
        ++SlowSteps;
        LocoSections[1].EnergyTotal += static_cast<float>(LocoTractionForce * TrainSpeedAbsMs / 3600.0);
    },
};

class SimulatedRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllState();
        InstallFakeEngine();
        SetVehicleUnitForTests(DrivingType, &DrivingVehicle);
        home_ = fs::current_path();
        folder_ = fs::temp_directory_path() / ("simulated_run_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "routes");
        fs::create_directory_symlink(fs::path(CABSIM_SOURCE_DIR) / "data/routes/sample", folder_ / "routes/sample");
        fs::current_path(folder_);
    }
    void TearDown() override {
        ResetAllState();
        SetVehicleUnitForTests(DrivingType, nullptr);
        fs::current_path(home_);
        fs::remove_all(folder_);
    }

    fs::path home_;
    fs::path folder_;
};

}  // namespace

TEST_F(SimulatedRunTest, FiveMinutes) {
    ParseSettingsLines({"LocomotiveType=4200", "Route=1", "RoutePath=sample", "StartMeter=5", "WagonsAmount=12",
                        "WagsName=pass1", "TMPressure=5.0", "ChargingPressure=5.0", "BrakePressureOn100=33",
                        "Hour=10", "IsWriteStrip=1", "Mirrors=1"});
    ApplySettings();
    IsWriteStrip = 1;
    GameClockSeconds = 36000.0;

    OnEngineInit();
    ASSERT_TRUE(SimulationThreadRunning());

    constexpr int Ticks = 5 * 60 * 40;
    for (int tick = 0; tick < Ticks; ++tick) {
        OnEngineProcess();
        OnEngineDraw();
        {
            // What the input handler will do: the driver brakes for a while,
            // and opens the pause menu for ten simulated seconds.
            std::lock_guard lock(StateMutex);
            TrainBrakeHandle = (tick >= 6000 && tick < 6800) ? 5 : 2;
            PauseState = (tick >= 4000 && tick < 4400) ? 1 : 0;
        }
        if (tick % 8 == 0) std::this_thread::yield();
        // The fake engine records every call; five minutes of input and
        // frames would otherwise pile up millions of records.
        if (tick % 400 == 0) ClearFakeCalls();
    }
    OnEngineFree();
    EXPECT_FALSE(SimulationThreadRunning());

    EXPECT_GT(FastSteps.load(), 0);
    EXPECT_GT(PneumaticSteps.load(), 0);
    EXPECT_GT(SlowSteps.load(), 0);
    EXPECT_GT(Odometer, 1000.0);
    EXPECT_NEAR(GameClockSeconds, 36000.0 + 290.0, 1.0);  // ten paused seconds
    EXPECT_TRUE(fs::exists("errors.log"));
    std::vector<fs::path> recordings;
    for (const auto& entry : fs::directory_iterator("strips")) recordings.push_back(entry.path());
    EXPECT_EQ(recordings.size(), 1u);
}
