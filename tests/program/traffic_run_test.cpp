// The sample scenario run headless through the main road: the process tick
// and the simulation thread's steps, as the program runs them, without the
// thread. Its freight train sets off ahead of the driven train on the copy of
// track 1 and holds the block it runs in.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "program/process_tick.h"
#include "program/program.h"
#include "program/reset.h"
#include "program/simulation_thread.h"
#include "route/scenario.h"
#include "route/signals.h"
#include "route/track.h"
#include "route/traffic.h"
#include "state/dispatch.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"
#include "tests/support/fake_engine.h"

namespace fs = std::filesystem;

namespace {

// The scenario asks for a ChS4; a vehicle of one section that stands stands in.
const VehicleRoles StandingVehicle = {
    "standing", [] {}, [] { AddSection(2, 0, 0, 100, 0, 0); },
};

class TrafficRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllState();
        InstallFakeEngine();
        SetVehicleUnitForTests(523, &StandingVehicle);
        home_ = fs::current_path();
        folder_ = fs::temp_directory_path() / ("traffic_run_test_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "routes");
        fs::create_directory_symlink(fs::path(CABSIM_SOURCE_DIR) / "data/routes/sample", folder_ / "routes/sample");
        fs::current_path(folder_);
    }
    void TearDown() override {
        ResetAllState();
        SetVehicleUnitForTests(523, nullptr);
        fs::current_path(home_);
        fs::remove_all(folder_);
    }

    static void Seconds(int seconds) {
        for (int tick = 0; tick < seconds * 40; ++tick) {
            OnEngineProcess();
            RunStepSlots();
        }
    }

    // The signal of the driven direction whose block holds the element.
    static int32_t SignalOfBlock(int32_t element) {
        for (int32_t i = 1; i <= Route1SignalCount; ++i)
            for (int32_t k = 1; k <= Signals[i].BlockCount; ++k)
                if (Signals[i].BlockElements[k] == element - 1) return i;
        return 0;
    }

    fs::path home_;
    fs::path folder_;
};

TEST_F(TrafficRunTest, TheSampleScenariosFreightTrainRunsAheadAndHoldsItsBlock) {
    ParseSettingsLines({"LocomotiveType=523", "LocNum=001", "Route=1", "RoutePath=sample", "scenery=4",
                        "SceneryName=trip.sc", "TMPressure=5.0"});
    ApplySettings();
    OnEngineInit();
    StopSimulationThread();
    ASSERT_EQ(RemovalLegCount, 2);
    const int32_t start = TrafficTrain.Element;
    const int32_t driven = CurrentTrackElement;
    ASSERT_GT(start, driven + 30);

    // Up to a moment just after the signals' five-second update.
    Seconds(30);
    while (FiveSecondTickCounter != 0) {
        OnEngineProcess();
        RunStepSlots();
    }

    EXPECT_EQ(CurrentTrackElement, driven);  // the driven train stands
    ASSERT_EQ(TrafficTrain.CarCount, 11);
    EXPECT_EQ(TrafficTrain.Cars[1].Name, "sample_loco");
    EXPECT_DOUBLE_EQ(TrafficTrain.Speed, 60 / 3.6);
    // About 500 m in 30 s at 60 km/h, on the copy of track 1.
    const TrackElement& under = TrackArrays[3][TrafficTrain.Element];
    EXPECT_GT(TrafficTrain.Element, start + 15);
    const Wagon& head = TrafficTrain.Cars[1];
    EXPECT_GE(head.X, std::min(under.X1, under.X2) - 1e-3);
    EXPECT_LE(head.X, std::max(under.X1, under.X2) + 1e-3);
    EXPECT_NEAR(head.Y, under.Y1 + (head.X - under.X1) * (under.Y2 - under.Y1) / (under.X2 - under.X1), 0.01);

    // The signal behind the block it runs in shows stop.
    const int32_t ahead = SignalOfBlock(TrafficTrain.Element);
    ASSERT_GT(ahead, 1);
    EXPECT_EQ(Signals[ahead - 1].Aspect, 1);
    EXPECT_EQ(Signals[ahead - 1].LampCode, 1);
}

}  // namespace
