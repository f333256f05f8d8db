// The ChS4 driven from the keyboard on the sample route, headless, with the
// steps served on this thread in the simulation thread's order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/vehicles/helpers/chs4_drive.h"
#include "tests/vehicles/helpers/drive.h"

namespace {

TEST(Chs4Drive, FromRunningOrderToSpeedAndBackToAStop) {
    drive::WorkFolder folder("chs4_drive");
    chs4_drive::Watch watch;
    drive::Result result = drive::Drive(chs4_drive::Chs4Run(watch), drive::Steps::Inline);
    EXPECT_THAT(chs4_drive::DriveFaults(result, watch), testing::IsEmpty());
}

}  // namespace
