// Every row of the run table driven once more with the real simulation
// thread serving the steps beside the process ticks. Built into the program
// the ThreadSanitizer build of scripts/test runs, so a race between a unit's
// input on the engine thread and its steps on the simulation thread fails
// there. The sounds are left out of the work folder: no sound starts,
// whose mixer the sanitizer cannot see into.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/vehicles/helpers/drive.h"
#include "tests/vehicles/helpers/vehicle_runs.h"

namespace {

class DriveThread : public ::testing::TestWithParam<drive::VehicleRun> {};

TEST_P(DriveThread, FromItsStartToMovingBrakingAndStandingAgain) {
    const drive::VehicleRun& row = GetParam();
    drive::WorkFolder folder("drive_thread_" + row.Drive.Name, drive::WorkFolder::WithoutSounds);
    const drive::Result result = drive::Drive(row.Drive, drive::Steps::Thread, row.Swings);
    EXPECT_EQ(result.FailedStep, "") << "the step that never reached its end";
    EXPECT_THAT(result.NoSwing, testing::IsEmpty());
    EXPECT_EQ(result.BurntElements, 0);
    if (row.Faults) {
        EXPECT_THAT(row.Faults(result), testing::IsEmpty());
    }
}

std::string RowName(const ::testing::TestParamInfo<drive::VehicleRun>& info) { return info.param.Drive.Name; }

INSTANTIATE_TEST_SUITE_P(EveryVehicle, DriveThread, ::testing::ValuesIn(drive::VehicleRuns()), RowName);

}  // namespace
