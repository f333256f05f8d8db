// Every block of driving steps in README.md, read from the README itself and
// followed as a person would: the shipped settings with the block's changes,
// the keys held and the panels clicked through the program's own input, on
// the real main road headless (ticks, the simulation steps in their order,
// a frame after every tick). The train passes 40 km/h and stops on the train
// brake, the EPK never trips and the safety device is on whenever the train
// moves, the driver loses no points, and "errors.log" stays empty. A block
// that a row of the run table takes for its script is checked here with the
// row's swings and checks as well (the row's inline drive is this one).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "render/driving_evaluation.h"
#include "state/language.h"
#include "tests/vehicles/helpers/drive.h"
#include "tests/vehicles/helpers/readme_steps.h"
#include "tests/vehicles/helpers/vehicle_runs.h"

namespace {

using readme_steps::Block;

// What a driver who follows the README must never meet, looked at every
// tick; each event noted by the simulated second it happened at.
struct Watch {
    long Ticks = 0;
    double TopSpeed = 0;
    double EpkTripped = -1;           // the EPK's chamber fell to its trip level
    double WithoutSafetyDevice = -1;  // the train moved with the safety device off
    std::vector<std::pair<double, std::string>> PointsLost;
    int32_t Score = 0;
    bool Stopped = false;   // stood still again after passing 40 km/h
    double PipeAtStop = 0;  // the brake pipe then, and the pipe's charging pressure
    double Charging = 0;
    int32_t HandleAtStop = 0;  // the train brake handle then
};

constexpr double PassSpeed = 40.0;
// The EPK vents the brake pipe once its chamber is below this (atm).
constexpr double EpkTripLevel = 1.5;

void Look(Watch& watch) {
    const double now = ++watch.Ticks / TicksPerSecond;
    watch.TopSpeed = std::max(watch.TopSpeed, TrainSpeedAbsKmh);
    const bool deviceOn = readme_steps::SafetyDeviceOn() == 1.0;
    if (deviceOn && EpkTimer < EpkTripLevel && watch.EpkTripped < 0) watch.EpkTripped = now;
    if (FindCabControl(readme_steps::SafetyDeviceSwitch) && !deviceOn && TrainSpeedAbsKmh > 1.0 &&
        watch.WithoutSafetyDevice < 0)
        watch.WithoutSafetyDevice = now;
    if (DriverScore < watch.Score) watch.PointsLost.emplace_back(now, ScoreLine);
    watch.Score = DriverScore;
    if (!watch.Stopped && watch.TopSpeed > PassSpeed && TrainSpeedAbsKmh < 0.1) {
        watch.Stopped = true;
        watch.PipeAtStop = readme_steps::BrakePipe();
        watch.Charging = ChargingPressure;
        watch.HandleAtStop = TrainBrakeHandle;
    }
}

// "at 12.3 s, in the step <its README line>"; "" for an event that did not happen.
std::string When(double seconds, const drive::Result& result, const drive::Run& run) {
    if (seconds < 0) return "";
    std::size_t step = 0;
    for (const drive::Sample& sample : result.Samples)
        if (sample.Seconds <= seconds) step = static_cast<std::size_t>(sample.Step);
    char at[32];
    std::snprintf(at, sizeof at, "at %.1f s", seconds);
    return std::string(at) + ", in " + (step < run.Script.size() ? run.Script[step].What : "?");
}

// The run-table row that takes the block for its script, if any.
const drive::VehicleRun* RowOf(const Block& block) {
    static const std::vector<drive::VehicleRun> rows = drive::VehicleRuns();
    for (const drive::VehicleRun& row : rows)
        if (row.ReadmeBlock == block.Name) return &row;
    return nullptr;
}

class ReadmeSteps : public ::testing::TestWithParam<Block> {};

TEST_P(ReadmeSteps, DriveAsTheReadmeSays) {
    const Block& block = GetParam();
    const drive::VehicleRun* row = RowOf(block);
    readme_steps::BlockRun built = readme_steps::RunOfBlock(block);
    ASSERT_EQ(built.Error, "") << "the block at README line " << block.FirstLine;
    drive::Run run = row ? row->Drive : built.Run;
    ASSERT_FALSE(run.Script.empty());

    auto watch = std::make_shared<Watch>();
    auto rowTick = run.EveryTick;
    run.EveryTick = [watch, rowTick] {
        if (rowTick) rowTick();
        Look(*watch);
    };
    drive::WorkFolder folder("readme_" + block.Name);
    const drive::Result result =
        drive::Drive(run, drive::Steps::Inline, row ? row->Swings : std::vector<drive::Swing>{});

    EXPECT_EQ(result.FailedStep, "") << "the step that never reached its end";
    ASSERT_FALSE(result.Samples.empty());
    std::printf("%s: %.0f simulated seconds, top speed %.1f km/h\n", block.Name.c_str(), result.Samples.back().Seconds,
                drive::TopSpeed(result));
    // With README_STEPS_TRACE set, when each step began, at what speed and
    // brake pipe: for the one who writes a block.
    if (std::getenv("README_STEPS_TRACE")) {
        int last = -1;
        for (const drive::Sample& sample : result.Samples)
            if (sample.Step != last) {
                last = sample.Step;
                std::printf("%7.1f s %5.1f km/h %4.2f atm  %s\n", sample.Seconds, sample.SpeedKmh, sample.BrakePipe,
                            run.Script[static_cast<std::size_t>(sample.Step)].What.c_str());
            }
    }
    EXPECT_GT(watch->TopSpeed, PassSpeed);
    EXPECT_EQ(When(watch->EpkTripped, result, run), "") << "the EPK tripped";
    EXPECT_EQ(When(watch->WithoutSafetyDevice, result, run), "") << "the train moved with the safety device off";
    for (const auto& [seconds, line] : watch->PointsLost)
        ADD_FAILURE() << "points lost " << When(seconds, result, run) << ": " << line;
    EXPECT_TRUE(watch->Stopped) << "the train never stood again after passing 40 km/h";
    EXPECT_LT(watch->PipeAtStop, watch->Charging - 0.3) << "the train did not stop on the train brake";
    EXPECT_GE(watch->HandleAtStop, 3) << "the train brake handle was not at lap or braking when the train stopped";
    EXPECT_LT(result.Samples.back().SpeedKmh, 0.1) << "the drive ends standing";
    EXPECT_EQ(result.BurntElements, 0);
    EXPECT_THAT(result.MissingFiles, testing::IsEmpty());
    EXPECT_EQ(result.ErrorsLog.find_first_not_of("\r\n"), std::string::npos) << result.ErrorsLog;

    // The trip recording follows the speedometer (which reads with the
    // settings' wheel diameter) and the distance run.
    const std::vector<drive::RecordedLine> lines = drive::RecordedLines(result.Recording);
    ASSERT_FALSE(lines.empty()) << "no data lines in the trip recording";
    int topRecorded = 0;
    for (const drive::RecordedLine& line : lines) topRecorded = std::max(topRecorded, line.Speed);
    EXPECT_GT(topRecorded, 0.75 * drive::TopSpeed(result));
    EXPECT_GT(lines.back().Distance, lines.front().Distance + 50.0);

    if (row) {
        EXPECT_THAT(result.NoSwing, testing::IsEmpty());
        if (row->Faults) {
            EXPECT_THAT(row->Faults(result), testing::IsEmpty());
        }
    }
}

std::string BlockName(const ::testing::TestParamInfo<Block>& info) { return info.param.Name; }

INSTANTIATE_TEST_SUITE_P(Readme, ReadmeSteps, ::testing::ValuesIn(readme_steps::ReadmeBlocks()), BlockName);

// What the README says of the EPK at the start, on the ChS4 from the shipped
// settings: under the first code, red-yellow, W alone lets the EPK run down
// and brake at a standstill, and the hint line then gives the recovery; the
// recovery it gives (reverser to neutral, the EPK key out and in) holds the
// EPK again, and with M held the train leaves.
TEST(EpkAtTheStart, WAloneTripsItAndTheRecoveryTheReadmeGivesWorks) {
    Block block;
    block.Name = "epk_at_the_start";
    block.Settings = {"LocomotiveType=523"};
    int number = 0;
    for (const char* step : {"whenever vigilance alarm = on press Z",
                             "press Shift+L",
                             "press Shift+N",
                             "press '",
                             "press Shift+R",
                             "press Shift+C",
                             "press Shift+O",
                             "press Shift+F",
                             "wait until pantograph 2 = 1 within 20 s",
                             "press Shift+P",
                             "hold Shift+P until main switch = on within 5 s",
                             "wait until cab signal = red-yellow within 20 s",
                             "press W",
                             "wait until brake pipe < 2 within 20 s",
                             "press S",
                             "press N",
                             "wait 5 s",
                             "press Shift+N",
                             "wait until brake pipe > 4.6 within 60 s",
                             "hold M+W for 0.5 s",
                             "hold Q while motor current < 1100 until speed > 5 within 60 s"})
        block.Steps.push_back({++number, step});
    readme_steps::BlockRun built = readme_steps::RunOfBlock(block);
    ASSERT_EQ(built.Error, "");
    // The hint line while the EPK has run down at a standstill, and whether
    // it ran down again once the key was put back in.
    auto hint = std::make_shared<std::string>();
    auto trippedAgain = std::make_shared<bool>(false);
    auto keyBackIn = std::make_shared<bool>(false);
    built.Run.EveryTick = [hint, trippedAgain, keyBackIn] {
        const bool tripped = readme_steps::SafetyDeviceOn() == 1.0 && EpkTimer < EpkTripLevel;
        // A second after the chamber ran down (the hint line is built at
        // the next step).
        if (tripped && EpkTimer < EpkTripLevel - 1.0 && TrainSpeedAbsKmh < 0.1 && hint->empty()) *hint = HintLine;
        if (readme_steps::SafetyDeviceOn() == 0.0 && !hint->empty()) *keyBackIn = true;
        if (*keyBackIn && tripped) *trippedAgain = true;
    };
    drive::WorkFolder folder("readme_epk_at_the_start");
    const drive::Result result = drive::Drive(built.Run, drive::Steps::Inline);
    EXPECT_EQ(result.FailedStep, "");
    EXPECT_EQ(*hint, LangText[159]) << "the hint line while the EPK brakes at a standstill";
    EXPECT_THAT(*hint, testing::HasSubstr("Shift+N"));
    EXPECT_TRUE(*keyBackIn);
    EXPECT_FALSE(*trippedAgain) << "the EPK ran down again after the recovery";
    EXPECT_GT(drive::TopSpeed(result), 5.0);
}

// The KLUB keypad's steps of a cold start, from a start that finds the KLUB
// in shunting mode (the drives of the README test and of the run table
// start where it is not, and the run beside the simulation thread draws no
// frames, in which the keypad slides in): "РМП" takes it out and the train
// leaves under its code on the line's carrier.
TEST(ReadmeKlubKeypad, AColdStartInShuntingModeLeavesItOnTheKeypad) {
    readme_steps::BlockRun built = readme_steps::RunOfBlock(readme_steps::ReadmeBlock("ep1m_cold"), 22);
    ASSERT_EQ(built.Error, "");
    auto foundShunting = std::make_shared<bool>(false);
    auto ticks = std::make_shared<int>(0);
    auto carrier = std::make_shared<int>(0);
    auto shunting = std::make_shared<int>(0);
    built.Run.EveryTick = [foundShunting, ticks, carrier, shunting] {
        if (++*ticks == 1) *foundShunting = KlubShuntingMode == 1;
        *carrier = AlsnFrequency;
        *shunting = KlubShuntingMode;
    };
    drive::WorkFolder folder("readme_klub_keypad");
    const drive::Result result = drive::Drive(built.Run, drive::Steps::Inline);
    ASSERT_TRUE(*foundShunting) << "the start no longer finds the KLUB in shunting mode: pick another seed";
    EXPECT_EQ(result.FailedStep, "");
    EXPECT_EQ(*shunting, 0);
    EXPECT_EQ(*carrier, 25);
    EXPECT_GT(drive::TopSpeed(result), PassSpeed);
}

// What the README says of the ChS4's A: a tap shorter than the air motor's
// turn to the next position is taken back to the position it left (five
// such taps give no current), while A held about half a second takes the
// tap changer up one position. The cab is readied by the README's own
// steps up to the controller.
TEST(Chs4KeyA, AShortTapIsTakenBackAndHalfASecondHeldTakesOnePosition) {
    Block block = readme_steps::ReadmeBlock("chs4");
    ASSERT_EQ(block.Error, "");
    const auto controller = std::find_if(block.Steps.begin(), block.Steps.end(),
                                         [](const Block::Line& line) { return line.Text.starts_with("hold Q"); });
    ASSERT_NE(controller, block.Steps.end());
    block.Steps.erase(controller, block.Steps.end());
    readme_steps::BlockRun built = readme_steps::RunOfBlock(block);
    ASSERT_EQ(built.Error, "");

    using Keys = std::vector<int32_t>;
    // The highest current from the first tap on, and the position the tap
    // changer rests at after each tap and after A held.
    auto topCurrent = std::make_shared<double>(0.0);
    auto rests = std::make_shared<std::vector<float>>(6, -1.0f);
    const readme_steps::Reading current = *readme_steps::FindReading("motor current", 523);
    auto watching = [topCurrent, current] {
        *topCurrent = std::max(*topCurrent, current());
        return Keys{};
    };
    auto rest = [rests](std::size_t index) {
        return [rests, index] {
            (*rests)[index] = LocoSections[1].TapPosition;
            return Keys{};
        };
    };
    for (std::size_t tap = 0; tap < 5; ++tap) {
        built.Run.Script.push_back({"tap A", {'A'}, 0.15, nullptr, watching});
        built.Run.Script.push_back({"let the air motor settle", {}, 2.0, nullptr, watching});
        built.Run.Script.push_back({"the tap changer rests", {}, 0.01, nullptr, rest(tap)});
    }
    built.Run.Script.push_back({"hold A half a second", {'A'}, 0.5});
    built.Run.Script.push_back({"let the air motor settle", {}, 2.0});
    built.Run.Script.push_back({"the tap changer rests", {}, 0.01, nullptr, rest(5)});
    built.Run.Reflexes = [] { return drive::Vigilant(); };

    drive::WorkFolder folder("readme_chs4_key_a");
    const drive::Result result = drive::Drive(built.Run, drive::Steps::Inline);
    EXPECT_EQ(result.FailedStep, "");
    const std::vector<float> taps(rests->begin(), rests->end() - 1);
    EXPECT_THAT(taps, testing::Each(0.0f)) << "a short tap of A left the tap changer off position 0";
    EXPECT_LT(*topCurrent, 1.0) << "five taps of A gave current";
    EXPECT_EQ(rests->back(), 1.0f) << "A held half a second took the tap changer elsewhere than position 1";
}

// The step form as the README's blocks use it: the numbers count up, the
// settings gather, comments go, and a line that is not a step is named.
TEST(ReadmeStepForm, ReadsTheBlocksAsWritten) {
    const std::string markdown =
        "text\n"
        "```steps first\n"
        "settings LocomotiveType=523 Professional=1\n"
        " 1. press Shift+L      # the brake valve cut in\n"
        "    # a reader's line\n"
        " 2. hold Q until speed > 40 within 60 s\n"
        "```\n"
        "```steps second\n"
        " 1. press W\n"
        " 3. press S\n"
        "```\n";
    const std::vector<Block> blocks = readme_steps::ReadBlocks(markdown);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].Name, "first");
    EXPECT_EQ(blocks[0].FirstLine, 2);
    EXPECT_THAT(blocks[0].Settings, testing::ElementsAre("LocomotiveType=523", "Professional=1"));
    ASSERT_EQ(blocks[0].Steps.size(), 2u);
    EXPECT_EQ(blocks[0].Steps[0].Text, "press Shift+L");
    EXPECT_EQ(blocks[0].Steps[1].Number, 6);
    EXPECT_EQ(blocks[0].Error, "");
    EXPECT_EQ(blocks[1].Error, "line 10: step number 3 where 2 was due");

    struct Case {
        const char* Step;
        const char* Error;  // the part of the error that names the fault, "" when the step reads
    };
    const Case cases[] = {
        {"press Shift+L", ""},
        {"press ' 3 times", ""},
        {"hold M+W for 0.5 s", ""},
        {"hold Q while motor current < 1100 until speed > 45 within 200 s", ""},
        {"wait until cab signal = red-yellow within 20 s", ""},
        {"click cock 996 on \"pneumatic panel\" until cock 996 = open", ""},
        {"click hand brake 1 on plan", ""},
        {"click breaker 1962101 on view 4 until breaker 1962101 = on", ""},
        {"back to the cab", ""},
        {"trouble 69", ""},
        {"whenever vigilance alarm = on press Z", ""},
        {"press Shift+Q9", "is not a key"},
        {"hold Q", "hold takes"},
        {"wait until nothing = 3", "no reading \"nothing\""},
        {"wait until speed = fast", "no value \"fast\""},
        {"click cock 996 on pneumatic panel", "the view is"},
        {"click cock 996 on view four", "the view is"},
        {"click button 2 on KLUB keypad until KLUB shunting = off", ""},
        {"click button 3 on KLUB keypad until ALSN carrier = 25", ""},
        {"click button 2 on plan", "only a button"},
        {"click cock 996 on KLUB keypad", "only a button"},
        {"jump", "no such step"},
    };
    for (const Case& c : cases) {
        Block block;
        block.Name = "case";
        block.Settings = {"LocomotiveType=523"};
        block.Steps = {{1, c.Step}};
        const std::string error = readme_steps::RunOfBlock(block).Error;
        if (std::string(c.Error).empty())
            EXPECT_EQ(error, "") << c.Step;
        else
            EXPECT_THAT(error, testing::HasSubstr(c.Error)) << c.Step;
    }
}

}  // namespace
