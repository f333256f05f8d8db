// The ChS4 drive once more with the real simulation thread serving the
// steps beside the process ticks. Built into the program the
// ThreadSanitizer build of scripts/test runs, so a race between the unit's
// input on the engine thread and its steps on the simulation thread fails
// there.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/vehicles/helpers/chs4_drive.h"
#include "tests/vehicles/helpers/drive.h"

namespace {

TEST(Chs4DriveThread, FromRunningOrderToSpeedAndBackToAStop) {
    drive::WorkFolder folder("chs4_drive_thread", drive::WorkFolder::RoutesAndLanguage);
    chs4_drive::Watch watch;
    drive::Result result = drive::Drive(chs4_drive::Chs4Run(watch), drive::Steps::Thread);
    EXPECT_THAT(chs4_drive::DriveFaults(result, watch), testing::IsEmpty());
}

}  // namespace
