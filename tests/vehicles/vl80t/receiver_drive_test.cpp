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
#include "platform/desktop.h"
#include "tests/vehicles/helpers/drive.h"
#include "tests/vehicles/helpers/vl80t_drive.h"

namespace {

// The 24 one-digit fields of a "d9" reply, at the odd offsets 3 to 49.
constexpr int FieldCount = 24;

struct ScriptedReceiver final : DesktopServices {
    std::string Fields = std::string(FieldCount, '0');
    std::vector<std::string> Answer;
    int Answers = 0;

    void Set(int field, char digit) { Fields[static_cast<std::size_t>(field - 1)] = digit; }
    std::string Read(int value) const {
        return value >= 1 && value <= static_cast<int>(Answer.size()) ? Answer[static_cast<std::size_t>(value - 1)]
                                                                      : "";
    }

    bool WindowExists(const std::string& title) override { return title == ReceiverWindowTitle; }
    bool OpenClipboard() override { return true; }
    bool ReadClipboardText(std::string& utf8) override {
        Set(23, Read(2) == "1" ? '1' : '0');  // button 1 answers the alarm
        utf8 = "d9";
        for (char digit : Fields) {
            utf8 += '_';
            utf8 += digit;
        }
        return true;
    }
    bool WriteClipboardText(const std::string& utf8) override {
        if (utf8.rfind("wq=", 0) != 0) return true;
        Answer.clear();
        std::size_t start = 3;
        for (std::size_t end; (end = utf8.find('_', start)) != std::string::npos; start = end + 1)
            Answer.push_back(utf8.substr(start, end - start));
        Answer.push_back(utf8.substr(start));
        ++Answers;
        return true;
    }
    void CloseClipboard() override {}
};

ScriptedReceiver Receiver;

// Fields of the reply.
constexpr int SafetyDevice = 8, Hold = 9, Pantograph1 = 10, TapUp = 11, TapRun = 12, Compressor = 13, FanGroup1 = 14,
              TractionGroup1 = 18, MainSwitchOn = 22, TrainHandle = 24, Direction = 4;
// Values of the answer.
constexpr int AnsweredSpeed = 4, AnsweredCurrent = 5;

using Keys = std::vector<int32_t>;

drive::Step Reply(const char* what, std::vector<std::pair<int, char>> fields, double seconds,
                  std::function<bool()> until = nullptr) {
    return {what, {}, seconds, std::move(until), [fields] {
                for (const auto& [field, digit] : fields) Receiver.Set(field, digit);
                return Keys{};
            }};
}

int AnsweredInt(int value) { return std::atoi(Receiver.Read(value).c_str()); }

// The program runs the taps up while the answer's ammeter shows less than
// 700 A and the speed is below the target, and stops them otherwise.
drive::Step RunUpTo(const char* what, int speed, double seconds) {
    return {what, {}, seconds, [speed] { return AnsweredInt(AnsweredSpeed) > speed; }, [] {
                const bool up = AnsweredInt(AnsweredCurrent) < 700;
                Receiver.Set(TapUp, '1');
                Receiver.Set(TapRun, up ? '1' : '0');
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
                                               Receiver = ScriptedReceiver();
                                               // The safety device's switch is the program's from the start.
                                               Receiver.Set(SafetyDevice, '1');
                                               Receiver.Set(TrainHandle, '1');
                                               UseReceiverDesktop(&Receiver);
                                               return Keys{};
                                           }});
    std::vector<std::pair<int, char>> machines = {{SafetyDevice, '1'}, {Hold, '1'},        {Pantograph1, '1'},
                                                  {Compressor, '1'},   {MainSwitchOn, '1'}, {TrainHandle, '1'},
                                                  {Direction, '1'}};
    for (int group = 0; group < 4; ++group) machines.push_back({FanGroup1 + group, '1'});
    std::vector<std::pair<int, char>> traction;
    for (int group = 0; group < 4; ++group) traction.push_back({TractionGroup1 + group, '1'});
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
        Reply("taps down", {{TapUp, '0'}, {TapRun, '1'}}, 40.0, [] { return vl80t_drive::Tap() == 0.0f; }),
        Reply("traction off, train brake to service", {{TrainHandle, '5'}, {TractionGroup1, '0'}}, 30.0,
              [] { return vl80t_drive::BrakePipe() < 3.9; }),
        Reply("lap", {{TrainHandle, '3'}}, 300.0, [] { return TrainSpeedAbsKmh < 0.05; }),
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
