// A driver new to the ChS4 who does only what the hint line says: from the
// start in running order, with every switch of the cab off, he presses the
// key each advice names until the advice changes. When the line has no key
// left to give, the locomotive must be able to move: notched up, it runs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "circuits/circuit_model.h"
#include "render/driving_evaluation.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "tests/vehicles/helpers/chs4_drive.h"
#include "tests/vehicles/helpers/drive.h"

namespace {

using Keys = std::vector<int32_t>;

// The keys an advice names: the key in brackets that ends the common
// advice ("(клавиша ;)", "(M)"), or the last word when it is a key
// ("Shift+N", "W").
Keys KeysOfAdvice(const std::string& advice) {
    if (advice.ends_with(";)")) return {VkSemicolon};
    if (advice.ends_with("')")) return {VkQuote};
    if (advice.ends_with("(M)")) return {VkM};
    const std::size_t space = advice.find_last_of(' ');
    std::string word = space == std::string::npos ? advice : advice.substr(space + 1);
    Keys keys;
    if (word.starts_with("Shift+")) {
        keys.push_back(VkShift);
        word.erase(0, 6);
    }
    if (word.size() != 1 || word[0] < 'A' || word[0] > 'Z') return {};
    keys.push_back(word[0]);
    return keys;
}

TEST(Chs4HintWalk, TheKeysTheAdviceNamesReadyTheLocomotiveToMove) {
    struct Case {
        const char* Advice;
        Keys Expected;
    };
    const Case cases[] = {
        {" Shift+N", {VkShift, 'N'}},
        {" W", {'W'}},
        {"Переведите ручку крана машиниста во 2-е положение (клавиша ;)", {VkSemicolon}},
        {"Переведите ручку крана машиниста во 2-е положение (клавиша ')", {VkQuote}},
        {"Нажмите кнопку бдительности (M)", {VkM}},
        {"", {}},
        {"Поезд тормозит: следите за скоростью", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(KeysOfAdvice(c.Advice), c.Expected) << c.Advice;

    // What the driver has followed: the advices in order, each once.
    struct Follower {
        std::string Advice;
        std::vector<std::string> Followed;
    };
    auto follower = std::make_shared<Follower>();

    drive::WorkFolder folder("chs4_hint_walk");
    drive::Run run;
    run.Name = "chs4 hint walk";
    run.Settings = chs4_drive::Chs4Settings();
    run.Seed = 3;
    run.Script = {
        {"settle", {}, 1.0},
        // The line ahead is cleared first, as in the drive: the hint line
        // itself has no key for a restrictive signal.
        chs4_drive::SendTrafficTrainAway(),
        // A new advice gets one tick with the hands off; then its keys are
        // held until it changes.
        {"follow the hint line",
         {},
         120,
         [follower] { return !follower->Followed.empty() && KeysOfAdvice(HintLine).empty(); },
         [follower]() -> Keys {
             if (HintLine == follower->Advice) return KeysOfAdvice(HintLine);
             follower->Advice = HintLine;
             if (!KeysOfAdvice(HintLine).empty()) follower->Followed.push_back(HintLine);
             return {};
         }},
        {"notch up watching the ammeter (Q)",
         {},
         60,
         [] { return TrainSpeedAbsKmh > 5.0; },
         [] { return chs4_drive::MotorCurrent() < 1100.0f ? Keys{'Q'} : Keys{}; }},
    };
    drive::Result result = drive::Drive(run, drive::Steps::Inline);

    EXPECT_EQ(result.FailedStep, "") << "the step that never reached its end";
    EXPECT_GT(drive::TopSpeed(result), 4.0) << "the locomotive moved under power";
    // Every switch of the start-up was named by the line.
    std::vector<std::string> keys;
    for (const std::string& advice : follower->Followed) {
        const std::size_t space = advice.find_last_of(' ');
        keys.push_back(space == std::string::npos ? advice : advice.substr(space + 1));
    }
    EXPECT_THAT(keys, testing::IsSupersetOf({"Shift+L", "Shift+N", "Shift+R", "Shift+C", "Shift+O", "Shift+P", "W"}));
}

}  // namespace
