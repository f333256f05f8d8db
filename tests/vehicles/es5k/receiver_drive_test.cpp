// The 2ES5K driven headless from standstill to moving and back to a stop by
// a scripted receiver program alone: no key is held. The program's window
// and the clipboard are a fake desktop; each exchange the program reads the
// "wq=" answer the locomotive left and puts its next "k2" reply, which the
// script sets step by step (desk switches, pantograph, the main switches'
// button, reverser, current limit and setpoint, brake handle) and in which
// it presses vigilance button 1 whenever the answer shows the alarm.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "links/receiver.h"
#include "tests/vehicles/helpers/drive.h"
#include "tests/vehicles/helpers/es5k_drive.h"
#include "tests/vehicles/helpers/receiver_program.h"

namespace {

// The receiver program's "k2" reply: 32 fields; button 1 (field 5)
// answers the alarm the answer's value 8 shows.
drive::ScriptedReceiver NewReceiver() { return drive::ScriptedReceiver("k2=", 32, 8, 5); }

drive::ScriptedReceiver Receiver;

// Fields of the "k2" reply.
constexpr int TrainHandle = 1, SafetyDevice = 3, Reverser = 6, Compressors = 8, MainSwitches = 12,
              MainSwitchButton = 13, Pantograph1 = 14, ControlCircuits = 16, Fans1 = 17, Fans2 = 18, Display = 19,
              CurrentLimit = 21, AutoRegulation = 23, Signalling = 24, AuxMachines = 25, Setpoint = 30;
// Values of the "wq=" answer.
constexpr int AnsweredSpeed = 6, AnsweredRegulation = 35, AnsweredDirection = 36;

using Keys = std::vector<int32_t>;

drive::Step Reply(const char* what, drive::ReplyFields fields, double seconds, std::function<bool()> until = nullptr) {
    return drive::Reply(Receiver, what, std::move(fields), seconds, std::move(until));
}

drive::Run ReceiverRun() {
    drive::Run run;
    run.Name = "es5k_receiver";
    run.Seed = 5;
    run.Settings = es5k_drive::Settings();
    run.Script = es5k_drive::FromCold();
    // The program starts with everything off: the state's reset before the
    // drive points the link back at the system's desktop.
    run.Script.insert(run.Script.begin(), {"the receiver program starts", {}, 0.1, nullptr, [] {
                                               Receiver = NewReceiver();
                                               UseReceiverDesktop(&Receiver);
                                               return Keys{};
                                           }});
    const std::vector<drive::Step> rest = {
        Reply("desk switches on, pantograph 1 up",
              {{SafetyDevice, "1"}, {Compressors, "1"}, {MainSwitches, "1"}, {Pantograph1, "1"},
               {ControlCircuits, "1"}, {Fans1, "1"}, {Fans2, "1"}, {Display, "1"}, {AutoRegulation, "1"},
               {Signalling, "1"}, {AuxMachines, "1"}, {TrainHandle, "1"}},
              5.0, [] { return Es5kPantographHeight1 > 0.95f; }),
        Reply("main switches closed by their button", {{MainSwitchButton, "1"}}, 3.0,
              [] { return Es5kMainSwitch1 == 1 && Es5kMainSwitch2 == 1; }),
        Reply("button let go, line voltage up", {{MainSwitchButton, "0"}}, 10.0,
              [] { return Es5kLineVoltage > 20.0; }),
        Reply("reverser forward", {{Reverser, "1"}}, 3.0,
              [] { return Receiver.Read(AnsweredDirection) == "1"; }),
        {"brake pipe charged", {}, 90.0, [] { return es5k_drive::BrakePipe() > 4.8; }},
        {"the cab signal shows green", {}, 30, [] { return LocoSignalLamp == LampGreen; }},
        // A limit of 1 A puts the controller on its notch of 4, where the
        // traction circuit assembles.
        Reply("controller to the notch of 4", {{CurrentLimit, "1"}}, 1.0),
        Reply("600 A and 60 km/h: the regulation starts the train", {{CurrentLimit, "600"}, {Setpoint, "60"}},
              120.0, [] { return std::atoi(Receiver.Read(AnsweredSpeed).c_str()) > 30; }),
        Reply("controller to 0, train brake to service", {{CurrentLimit, "0"}, {Setpoint, "0"}, {TrainHandle, "5"}},
              30.0, [] { return es5k_drive::BrakePipe() < 3.9; }),
        Reply("lap", {{TrainHandle, "3"}}, 300.0, [] { return TrainSpeedAbsKmh < 0.05; }),
        {"standing", {}, 1.0},
    };
    run.Script.insert(run.Script.end(), rest.begin(), rest.end());
    return run;
}

TEST(Es5kReceiverDrive, AScriptedReceiverStartsStopsAndReadsTheAnswer) {
    drive::WorkFolder folder("es5k_receiver_drive");
    const drive::Result result = drive::Drive(ReceiverRun(), drive::Steps::Inline);
    UseReceiverDesktop(nullptr);

    EXPECT_EQ(result.FailedStep, "") << "the step that never reached its end";
    EXPECT_EQ(result.BurntElements, 0);
    EXPECT_TRUE(result.MissingFiles.empty());
    EXPECT_GT(drive::TopSpeed(result), 30.0);
    ASSERT_FALSE(result.Samples.empty());
    EXPECT_LT(result.Samples.back().SpeedKmh, 0.1) << "the run ends standing";
    // The program read every tenth of a second's answer, all 39 values, with
    // the regulation it switched on.
    EXPECT_GT(Receiver.Answers, 100);
    EXPECT_EQ(Receiver.Answer.size(), 39u);
    EXPECT_EQ(Receiver.Read(AnsweredRegulation), "1");
}

}  // namespace
