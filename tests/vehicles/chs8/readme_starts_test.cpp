// The README's cold start of the ChS8 from the starts it meets one load in
// twenty: a section's main-breaker drain cock found open, and the reservoir
// behind it empty. Once the steps shut the cock, that reservoir fills only
// from the main reservoir, which the standing train has drawn below the
// reservoir's pressure switch (7.0 atm) and which the compressors fill only
// once a main breaker is in. So the first hold of K closes the other
// section's breaker alone; the steps must wait for the air and close the
// second breaker too, and the drive must then go as the vehicle's run-table
// row checks it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>

#include "dynamics/cab_controls.h"
#include "state/registries.h"
#include "tests/vehicles/helpers/chs8_drive.h"
#include "tests/vehicles/helpers/drive.h"

namespace {

struct FoundOpen {
    const char* Name;
    int32_t DrainCock;
    int32_t BreakerAir;  // the reservoir it drains
};

void PrintTo(const FoundOpen& start, std::ostream* out) { *out << start.Name; }

class Chs8ReadmeColdStart : public ::testing::TestWithParam<FoundOpen> {};

TEST_P(Chs8ReadmeColdStart, BothSectionsPullWhenABreakerDrainWasFoundOpen) {
    const FoundOpen start = GetParam();
    chs8_drive::Watch watch;
    drive::Run run = chs8_drive::Chs8ReadmeRun(watch);
    auto rowTick = run.EveryTick;
    auto ticks = std::make_shared<long>(0);
    auto set = std::make_shared<bool>(false);
    run.EveryTick = [rowTick, ticks, set, start] {
        if (++*ticks == 1) {
            CabSwitch* cock = FindCabSwitch(start.DrainCock);
            Reservoir* air = FindReservoir(start.BreakerAir);
            if (cock && air) {
                cock->State = 1;
                air->Pressure = 0.0f;
                *set = true;
            }
        }
        rowTick();
    };
    drive::WorkFolder folder(std::string("readme_breaker_drain_open_") + start.Name);
    const drive::Result result = drive::Drive(run, drive::Steps::Inline);
    ASSERT_TRUE(*set);
    EXPECT_EQ(result.FailedStep, "");
    EXPECT_THAT(chs8_drive::DriveFaults(result, watch), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Readme, Chs8ReadmeColdStart,
                         ::testing::Values(FoundOpen{"section2", 100319, 9062}, FoundOpen{"section1", 10038, 9061}),
                         [](const ::testing::TestParamInfo<FoundOpen>& info) { return std::string(info.param.Name); });

}  // namespace
