// Each row of the run table driven headless on the real main road (but those
// that take their script from the README, which its test drives): the
// script from the vehicle's start to moving, braking and standing again,
// with the steps served on this thread in the simulation thread's order and
// a frame drawn after every tick against the fake engine. Every step ends as
// it should, what must rise and fall does, no element burns, no file is
// missing, the vehicle's own checks hold, and the trip recording holds the
// run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/vehicles/helpers/drive.h"
#include "tests/vehicles/helpers/vehicle_runs.h"

namespace {

class DriveRun : public ::testing::TestWithParam<drive::VehicleRun> {};

TEST_P(DriveRun, FromItsStartToMovingBrakingAndStandingAgain) {
    const drive::VehicleRun& row = GetParam();
    drive::WorkFolder folder("drive_run_" + row.Drive.Name);
    const drive::Result result = drive::Drive(row.Drive, drive::Steps::Inline, row.Swings);

    EXPECT_EQ(result.FailedStep, "") << "the step that never reached its end";
    EXPECT_THAT(result.NoSwing, testing::IsEmpty());
    EXPECT_EQ(result.BurntElements, 0);
    EXPECT_THAT(result.MissingFiles, testing::IsEmpty());
    if (row.Faults) {
        EXPECT_THAT(row.Faults(result), testing::IsEmpty());
    }
    ASSERT_FALSE(result.Samples.empty());
    std::printf("%s: %.0f simulated seconds, top speed %.1f km/h\n", row.Drive.Name.c_str(),
                result.Samples.back().Seconds, drive::TopSpeed(result));
    EXPECT_LT(result.Samples.back().SpeedKmh, 0.1) << "the run ends standing";

    // The trip recording follows the speed and the distance run.
    const std::vector<drive::RecordedLine> lines = drive::RecordedLines(result.Recording);
    ASSERT_FALSE(lines.empty()) << "no data lines in the trip recording";
    int topRecorded = 0;
    for (const drive::RecordedLine& line : lines) topRecorded = std::max(topRecorded, line.Speed);
    EXPECT_GE(topRecorded, static_cast<int>(drive::TopSpeed(result)) - 2);
    EXPECT_GT(lines.back().Distance, lines.front().Distance + 50.0);
}

std::string RowName(const ::testing::TestParamInfo<drive::VehicleRun>& info) { return info.param.Drive.Name; }

// The rows whose scripts come from the README are driven by its test.
std::vector<drive::VehicleRun> RowsWithScriptsOfTheirOwn() {
    std::vector<drive::VehicleRun> rows = drive::VehicleRuns();
    std::erase_if(rows, [](const drive::VehicleRun& row) { return !row.ReadmeBlock.empty(); });
    return rows;
}

INSTANTIATE_TEST_SUITE_P(EveryVehicle, DriveRun, ::testing::ValuesIn(RowsWithScriptsOfTheirOwn()), RowName);

}  // namespace
