// The VL80t driven headless by a scripted receiver program: the driver
// walks the machine rooms and raises the pantographs by keys, then the
// program closes the main switches, starts the machines, turns the bogies
// forward, runs the taps up while the answer's ammeter allows, above
// 40 km/h, runs them down and brakes to a stop. The program has no field
// for the handles, and the servo still follows the controller: the driver
// holds it at 4 while the program runs the taps up, at 0 while it runs them
// down. The program's window and
// the clipboard are a fake desktop; each exchange it reads the "wq=" answer
// the locomotive left and puts its next "d9" reply, in which it presses
// vigilance button 1 whenever the answer shows the alarm.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "links/receiver.h"
#include "tests/vehicles/helpers/drive.h"
#include "tests/vehicles/helpers/receiver_program.h"
#include "tests/vehicles/helpers/vl80t_drive.h"

namespace {

// The receiver program's "d9" reply: 24 one-digit fields, at the odd
// offsets 3 to 49; button 1 (field 23) answers the alarm the answer's value
// 2 shows.
drive::ScriptedReceiver NewReceiver() { return drive::ScriptedReceiver("d9_", 24, 2, 23); }

drive::ScriptedReceiver Receiver;

// Fields of the reply.
constexpr int SafetyDevice = 8, Hold = 9, Pantograph1 = 10, TapUp = 11, TapRun = 12, Compressor = 13, FanGroup1 = 14,
              TractionGroup1 = 18, MainSwitchOn = 22, TrainHandle = 24, Direction = 4;
// Values of the answer.
constexpr int AnsweredSpeed = 4, AnsweredCurrent = 5;

using Keys = std::vector<int32_t>;

drive::Step Reply(const char* what, drive::ReplyFields fields, double seconds, std::function<bool()> until = nullptr) {
    return drive::Reply(Receiver, what, std::move(fields), seconds, std::move(until));
}

int AnsweredInt(int value) { return std::atoi(Receiver.Read(value).c_str()); }

// The program runs the taps up while the answer's ammeter shows less than
// 700 A and the speed is below the target, and stops them otherwise.
drive::Step RunUpTo(const char* what, int speed, double seconds) {
    return {what, {}, seconds, [speed] { return AnsweredInt(AnsweredSpeed) > speed; }, [] {
                const bool up = AnsweredInt(AnsweredCurrent) < 700;
                Receiver.Set(TapUp, "1");
                Receiver.Set(TapRun, up ? "1" : "0");
                return Keys{};
            }};
}

drive::Run ReceiverRun() {
    drive::Run run;
    run.Name = "vl80t_receiver";
    run.Seed = 80;
    run.Settings = vl80t_drive::Settings();
    run.Script = vl80t_drive::FromCold();
    run.Script.insert(run.Script.begin(), {"the receiver program starts", {}, 0.1, nullptr, [] {
                                               Receiver = NewReceiver();
                                               // The safety device's switch is the program's from the start.
                                               Receiver.Set(SafetyDevice, "1");
                                               Receiver.Set(TrainHandle, "1");
                                               UseReceiverDesktop(&Receiver);
                                               return Keys{};
                                           }});
    drive::ReplyFields machines = {{SafetyDevice, "1"}, {Hold, "1"},        {Pantograph1, "1"}, {Compressor, "1"},
                                   {MainSwitchOn, "1"}, {TrainHandle, "1"}, {Direction, "1"}};
    for (int group = 0; group < 4; ++group) machines.push_back({FanGroup1 + group, "1"});
    drive::ReplyFields traction;
    for (int group = 0; group < 4; ++group) traction.push_back({TractionGroup1 + group, "1"});
    const std::vector<drive::Step> rest = {
        Reply("main switches on, machines, bogies forward", machines, 3.0,
              [] { return vl80t_drive::Closed(41) && vl80t_drive::Closed(42); }),
        {"brake pipe charged", {}, 90.0, [] { return vl80t_drive::BrakePipe() > 4.8; }},
        // The program has no field for the handles: the driver puts the
        // reverser forward and the controller at 4, where the servo holds
        // the taps the program moves.
        {"reverser forward (W)", {'W'}, 0.5, [] { return vl80t_drive::Position(1212) == 1; }},
        {"controller to hold (Ctrl+Q)", {VkControl, 'Q'}, 0.2, [] { return vl80t_drive::Position(1214) == 4; }},
        Reply("traction contactors in", traction, 1.0),
        RunUpTo("taps up as the ammeter allows, above 40 km/h", 40, 240.0),
        {"controller to 0 (Ctrl+D)", {VkControl, 'D'}, 0.2, [] { return vl80t_drive::Position(1214) == 0; }},
        Reply("taps down", {{TapUp, "0"}, {TapRun, "1"}}, 40.0, [] { return vl80t_drive::Tap() == 0.0f; }),
        Reply("traction off, train brake to service", {{TrainHandle, "5"}, {TractionGroup1, "0"}}, 30.0,
              [] { return vl80t_drive::BrakePipe() < 3.9; }),
        Reply("lap", {{TrainHandle, "3"}}, 300.0, [] { return TrainSpeedAbsKmh < 0.05; }),
        {"standing", {}, 1.0},
    };
    run.Script.insert(run.Script.end(), rest.begin(), rest.end());
    return run;
}

TEST(Vl80tReceiverDrive, AScriptedReceiverStartsStopsAndReadsTheAnswer) {
    drive::WorkFolder folder("vl80t_receiver_drive");
    const drive::Result result = drive::Drive(ReceiverRun(), drive::Steps::Inline);
    UseReceiverDesktop(nullptr);

    EXPECT_EQ(result.FailedStep, "") << "the step that never reached its end";
    EXPECT_EQ(result.BurntElements, 0);
    EXPECT_TRUE(result.MissingFiles.empty());
    EXPECT_GT(drive::TopSpeed(result), 40.0);
    ASSERT_FALSE(result.Samples.empty());
    EXPECT_LT(result.Samples.back().SpeedKmh, 0.1) << "the run ends standing";
    // The program read the answer every tenth of a second, all 19 values.
    EXPECT_GT(Receiver.Answers, 100);
    EXPECT_EQ(Receiver.Answer.size(), 19u);
}

}  // namespace
