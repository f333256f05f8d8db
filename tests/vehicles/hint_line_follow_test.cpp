// The hint line as a beginner reads it: from the shipped settings, only the
// type code changed (and the route or number where the vehicle's README
// section asks for one), a driver who presses whatever keys the hint line
// ends with, one hint at a time, must be led from the load to the line that
// says all is in order, and every hint on the way must say in words what the
// keys it names do. The hint texts come from the shipped language file, so
// an empty text there shows as a bare key.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "dynamics/safety_alsn.h"
#include "dynamics/safety_epk.h"
#include "render/driving_evaluation.h"
#include "route/trouble_entry.h"
#include "route/troubles.h"
#include "state/input_state.h"
#include "state/language.h"
#include "tests/vehicles/helpers/drive.h"

namespace {

using Keys = std::vector<int32_t>;

// One key of a hint ("Shift+P", "K", "'", the Cyrillic С the VL80t's hint
// names, which sits on the C key) as virtual keys; empty when the word is no
// key.
Keys KeyOf(std::string word) {
    Keys keys;
    for (;;) {
        if (word.starts_with("Shift+")) {
            keys.push_back(VkShift);
            word.erase(0, 6);
        } else if (word.starts_with("Ctrl+")) {
            keys.push_back(VkControl);
            word.erase(0, 5);
        } else {
            break;
        }
    }
    if (word == "\xD1") word = "C";
    if (word.size() != 1) return {};
    const unsigned char c = static_cast<unsigned char>(word[0]);
    if (std::isupper(c) || std::isdigit(c))
        keys.push_back(c);
    else if (c == '\'')
        keys.push_back(VkQuote);
    else if (c == ';')
        keys.push_back(VkSemicolon);
    else
        return {};
    return keys;
}

// What one hint asks: the keys of its last advice in the order named
// ("Shift+P, K": Shift+P, then K), and the word just before them.
struct Advice {
    std::vector<Keys> Presses;
    std::string Before;
};

Advice Read(const std::string& hint) {
    std::vector<std::string> words;
    std::istringstream in(hint);
    for (std::string word; in >> word;) words.push_back(word);
    Advice advice;
    // The keys close the hint, joined by commas; a key in brackets is the
    // one a sentence names ("(клавиша ')").
    std::size_t first = words.size();
    while (first > 0) {
        std::string word = words[first - 1];
        const bool last = first == words.size();
        if (last && word.ends_with(')')) word.pop_back();
        if (last && word.starts_with('(')) word.erase(0, 1);
        const bool joined = word.ends_with(',');
        if (joined) word.pop_back();
        if (!last && !joined) break;
        const Keys keys = KeyOf(word);
        if (keys.empty()) break;
        advice.Presses.insert(advice.Presses.begin(), keys);
        --first;
    }
    if (first > 0) advice.Before = words[first - 1];
    return advice;
}

// The driver: reads the hint line when he is free, presses its keys one
// after the other (a held button, K, for three seconds), then watches a
// second for the next hint. Every hint he reads is kept.
class HintFollower {
public:
    Keys KeysNow() {
        if (held_ > 0) {
            --held_;
            return presses_.front();
        }
        if (!presses_.empty()) {
            presses_.erase(presses_.begin());
            if (!presses_.empty()) {
                held_ = HoldTicks(presses_.front());
                return {};
            }
            watch_ = 40;
        }
        if (watch_ > 0) {
            --watch_;
            return {};
        }
        Seen.push_back(HintLine);
        presses_ = Read(HintLine).Presses;
        if (presses_.empty())
            watch_ = 40;
        else
            held_ = HoldTicks(presses_.front());
        return {};
    }
    std::vector<std::string> Seen;

private:
    static int HoldTicks(const Keys& keys) { return keys == Keys{'K'} ? 3 * 40 : 6; }
    std::vector<Keys> presses_;
    int held_ = 0;
    int watch_ = 0;
};

std::vector<std::string> ShippedSettings() {
    std::vector<std::string> lines;
    std::ifstream file(std::string(CABSIM_SOURCE_DIR) + "/data/Settings.ini");
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

struct Vehicle {
    const char* Name;
    std::vector<std::string> Settings;  // added to the shipped ones
};

class HintLineFollow : public ::testing::TestWithParam<Vehicle> {};

TEST_P(HintLineFollow, LeadsFromTheLoadToTheRunningOrderInWords) {
    const Vehicle& vehicle = GetParam();
    drive::WorkFolder folder(std::string("hint_follow_") + vehicle.Name);
    drive::Run run;
    run.Name = vehicle.Name;
    run.Settings = ShippedSettings();
    run.Settings.insert(run.Settings.end(), vehicle.Settings.begin(), vehicle.Settings.end());
    run.Seed = 5;
    run.Reflexes = [] { return drive::Watchful(); };
    auto follower = std::make_shared<HintFollower>();
    run.Script = {
        {"traffic train sent away (Ctrl, keypad 6 9)", {}, 2,
         [] { return TroubleState(drive::TroubleSentAway) == 1; },
         [] { return drive::TroubleKeys(TroubleNumberInput, "69"); }},
        {"the hint line followed", {}, 150, [] { return HintLine == LangText[160]; },
         [follower] { return follower->KeysNow(); }},
    };
    const drive::Result result = drive::Drive(run, drive::Steps::Inline);

    EXPECT_EQ(result.FailedStep, "") << "the last hint: " << (follower->Seen.empty() ? "" : follower->Seen.back());
    for (const std::string& hint : follower->Seen) {
        // A key stands as a word of its own, not run into the next advice.
        std::istringstream in(hint);
        for (std::string word; in >> word;) {
            if (!word.starts_with("Shift+") && !word.starts_with("Ctrl+")) continue;
            while (word.ends_with(',') || word.ends_with('.')) word.pop_back();
            EXPECT_FALSE(KeyOf(word).empty()) << "a key runs into the next advice: \"" << hint << "\"";
        }
        const Advice advice = Read(hint);
        if (advice.Presses.empty()) continue;
        // A word of the language file (code page 1251 letters) says what
        // the keys do.
        bool words = false;
        for (char c : advice.Before) words = words || static_cast<unsigned char>(c) >= 0xC0;
        EXPECT_TRUE(words) << "a hint names keys without saying what they do: \"" << hint << "\"";
    }
}

void PrintTo(const Vehicle& vehicle, std::ostream* out) { *out << vehicle.Name; }

std::string VehicleName(const ::testing::TestParamInfo<Vehicle>& info) { return info.param.Name; }

INSTANTIATE_TEST_SUITE_P(
    Vehicles, HintLineFollow,
    ::testing::Values(Vehicle{"chs8", {"LocomotiveType=812"}}, Vehicle{"vl80t", {"LocomotiveType=880"}},
                      Vehicle{"chs7", {"LocomotiveType=822", "RoutePath=sample_dc"}},
                      Vehicle{"chs4t", {"LocomotiveType=621"}},
                      Vehicle{"vl82", {"LocomotiveType=882", "LocNum=42"}},
                      Vehicle{"ep1m", {"LocomotiveType=31714"}}),
    VehicleName);

}  // namespace
