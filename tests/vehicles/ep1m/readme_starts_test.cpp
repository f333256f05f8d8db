// The README's cold start of the EP1M from the start it meets one load in
// twenty: the front end cock found open. The pipe has vented through it by
// the time the steps shut it, and recharges in running only to where the
// train's leaks hold it, below the 5.0 atm the equalising reservoir shows;
// the steps must wait for what running reaches, and the drive must then go
// as the vehicle's run-table row checks it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "dynamics/cab_controls.h"
#include "tests/vehicles/helpers/drive.h"
#include "tests/vehicles/helpers/ep1m_drive.h"

namespace {

constexpr int32_t FrontEndCock = 2;

TEST(Ep1mReadmeColdStart, TheTrainLeavesWhenTheFrontEndCockWasFoundOpen) {
    ep1m_drive::Watch watch;
    drive::Run run = ep1m_drive::Ep1mReadmeRun(watch);
    auto rowTick = run.EveryTick;
    auto ticks = std::make_shared<long>(0);
    auto foundOpen = std::make_shared<bool>(false);
    auto lowestPipe = std::make_shared<double>(10.0);
    run.EveryTick = [rowTick, ticks, foundOpen, lowestPipe] {
        if (++*ticks == 1)
            if (CabSwitch* cock = FindCabSwitch(FrontEndCock)) {
                cock->State = 1;
                *foundOpen = true;
            }
        *lowestPipe = std::min(*lowestPipe, readme_steps::BrakePipe());
        rowTick();
    };
    drive::WorkFolder folder("readme_front_cock_open");
    const drive::Result result = drive::Drive(run, drive::Steps::Inline);
    ASSERT_TRUE(*foundOpen);
    EXPECT_LT(*lowestPipe, 1.0) << "the open cock did not vent the pipe";
    EXPECT_EQ(result.FailedStep, "");
    EXPECT_THAT(ep1m_drive::DriveFaults(result, watch), testing::IsEmpty());
}

}  // namespace
