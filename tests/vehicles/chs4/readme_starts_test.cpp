// The README's steps for the ChS4 and the ChS4 KVR on the starts that once
// left them without traction current.
//
// A start whose fan-monitoring relay lets go half a second after its coil
// drops (one load in twenty draws it). Above position 1 of the tap changer
// the main switch holds only while the fans' air-flow relays report every
// fan running; left to the tap changer, the traction-motor fans start only
// on its way to position 2 and their relays answer at the next
// once-a-second step, too late for half a second, so the main switch opens
// at the first notches and no current flows however far the tap changer
// goes. The steps start the fans by hand before taking power, and the drive
// must then go as the vehicles' run-table rows check it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "circuits/circuit_model.h"
#include "state/registries.h"
#include "tests/vehicles/helpers/chs4_drive.h"
#include "tests/vehicles/helpers/drive.h"
#include "tests/vehicles/helpers/readme_steps.h"

namespace {

// The fan-monitoring relay, whose contact lies in the main switch's
// protection chain, and its short drop-out delay (10 Hz steps).
constexpr int32_t FanMonitoringRelay = 3710;
constexpr int8_t ShortDropOut = 5;

class Chs4FamilyReadmeFanStart : public ::testing::TestWithParam<const char*> {};

TEST_P(Chs4FamilyReadmeFanStart, TheMainSwitchHoldsWhenTheFanRelayLetsGoAfterHalfASecond) {
    const std::string blockName = GetParam();
    // The run-table rows' seed, whose own draw is the long delay.
    readme_steps::BlockRun built = readme_steps::RunOfBlock(readme_steps::ReadmeBlock(blockName), 3);
    ASSERT_EQ(built.Error, "");
    auto watch = std::make_shared<chs4_drive::Watch>();
    auto delay = std::make_shared<int>(-1);  // the relay's delay at the last tick
    auto ticks = std::make_shared<long>(0);
    built.Run.EveryTick = [watch, delay, ticks, looking = chs4_drive::Looking(*watch)] {
        if (++*ticks == 1) TimeRelayOf(FanMonitoringRelay).Delay = ShortDropOut;
        *delay = TimeRelayOf(FanMonitoringRelay).Delay;
        looking();
    };
    drive::WorkFolder folder("readme_fan_start_" + blockName);
    const drive::Result result = drive::Drive(built.Run, drive::Steps::Inline);
    ASSERT_EQ(*delay, ShortDropOut) << "the drive did not keep the short delay";
    EXPECT_THAT(chs4_drive::DriveFaults(result, *watch, {.TopSpeed = 40.0, .UnderGreen = false}), testing::IsEmpty());
}

// A cold start of either found with the main reservoir, the pantograph
// reservoir and the main switch's own reservoir down to 7 atm (as after a
// vent left open at the start drained them; the compressors run only once
// the main switch is in). The main switch's drive takes air from its
// reservoir as it closes, and below 6.9 atm that reservoir's pressure switch
// lets the main switch go when the handle springs back: the steps run the
// auxiliary compressor first, until the reservoir's gauge passes 7.9 atm.
class Chs4FamilyReadmeColdAir : public ::testing::TestWithParam<const char*> {};

TEST_P(Chs4FamilyReadmeColdAir, TheMainSwitchHoldsAfterTheReservoirsWereDrained) {
    const std::string blockName = GetParam();
    readme_steps::BlockRun built = readme_steps::RunOfBlock(readme_steps::ReadmeBlock(blockName), 3);
    ASSERT_EQ(built.Error, "");
    auto watch = std::make_shared<chs4_drive::Watch>();
    auto ticks = std::make_shared<long>(0);
    built.Run.EveryTick = [watch, ticks, looking = chs4_drive::Looking(*watch)] {
        if (++*ticks == 1)
            for (int32_t id : {902, 9171, 906})
                if (Reservoir* reservoir = FindReservoir(id)) reservoir->Pressure = 7.0f;
        looking();
    };
    drive::WorkFolder folder("readme_cold_air_" + blockName);
    const drive::Result result = drive::Drive(built.Run, drive::Steps::Inline);
    EXPECT_THAT(chs4_drive::DriveFaults(result, *watch, {.TopSpeed = 40.0, .UnderGreen = false}), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Readme, Chs4FamilyReadmeColdAir, ::testing::Values("chs4_cold", "chs4kvr_cold"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

INSTANTIATE_TEST_SUITE_P(Readme, Chs4FamilyReadmeFanStart, ::testing::Values("chs4", "chs4kvr"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
