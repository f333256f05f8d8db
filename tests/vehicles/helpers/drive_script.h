// A drive of a vehicle as data: its settings and seed, a script of key
// steps, and what a run of it recorded. A player walks the script tick by
// tick; whoever runs the ticks (the headless drive tests with the fake
// engine, the benchmarks with theirs) holds the keys it names. Nothing here
// knows a test framework or an engine, so that one table can hold the drives
// of every vehicle and the benchmarks can drive as the tests do.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dynamics/safety_alsn.h"
#include "dynamics/safety_epk.h"
#include "state/input_state.h"
#include "state/variables.h"

namespace drive {

// Where the mouse pointer rests, in window pixels, and which of its buttons
// are down.
struct Pointer {
    int32_t X = 0, Y = 0;
    bool Left = false, Right = false;
};

// One step of a script: the keys are held from the step's first tick to its
// last and released for one tick before the next step. A step with a
// condition ends at the first tick it holds and fails when it never does
// within its seconds; a step without one lasts its seconds.
struct Step {
    std::string What;
    std::vector<int32_t> Keys;
    double Seconds;
    std::function<bool()> Until = nullptr;
    // When set, the keys held are chosen anew every tick (with the state
    // locked) in place of Keys: a driver who watches the instruments.
    std::function<std::vector<int32_t>()> KeysNow = nullptr;
    // When set, the pointer of every tick of the step, asked right after
    // KeysNow in the same tick: a driver who clicks on the panels. Between
    // steps the pointer stays where it was with its buttons up.
    std::function<Pointer()> PointerNow = nullptr;
};

// The driver's watchfulness, added to the keys he holds: the vigilance
// button (Z) while the vigilance device sounds its alarm or the EPK whistles
// (a new cab signal code to acknowledge).
inline std::vector<int32_t> Vigilant(std::vector<int32_t> keys = {}) {
    if (VigilanceAlarm != 0 || EpkHeld == 0) keys.push_back(VkZ);
    return keys;
}

// The same, and M under a red-yellow code, with which he leaves under it.
inline std::vector<int32_t> Watchful(std::vector<int32_t> keys = {}) {
    keys = Vigilant(std::move(keys));
    if (LocoSignalLamp == LampRedYellow) keys.push_back(VkM);
    return keys;
}

// A drive's settings: what is the drive's own, the rest every drive's (the
// route's first trip from 10 in the morning, passenger coaches, the brakes
// charged to 5 atm, the sample train's adhesion and shoes, the trip
// recorded).
struct DriveSettings {
    int32_t Type = 0;  // LocomotiveType
    std::string Number = "001";
    std::string RoutePath = "sample";
    int32_t StartMeter = 5;
    int32_t Wagons = 5;
    int32_t WagonsWithCondition = 0;  // none: the line is left out
    int32_t BrakePressureOn100 = 33;
    int32_t WheelDiameter = 1250;
    bool Professional = true;
};

// The Settings.ini lines of a drive's settings.
inline std::vector<std::string> SettingsLines(const DriveSettings& own) {
    std::vector<std::string> lines = {"LocomotiveType=" + std::to_string(own.Type),
                                      "LocNum=" + own.Number,
                                      "Route=1",
                                      "RoutePath=" + own.RoutePath,
                                      "Lang=Russian.lng",
                                      "Hour=10",
                                      "Minute=0",
                                      "StartMeter=" + std::to_string(own.StartMeter),
                                      "WagonsAmount=" + std::to_string(own.Wagons),
                                      "WagsName=pass",
                                      "Freight=0",
                                      "BrakePressureOn100=" + std::to_string(own.BrakePressureOn100),
                                      "ChargingPressure=5.0",
                                      "TMPressure=5.0",
                                      "TMdensity=1.0",
                                      "Adhesion=0.25",
                                      "CompoundPercent=0.5",
                                      "WheelDiametr=" + std::to_string(own.WheelDiameter),
                                      "SpeedometerWearFactor=1",
                                      own.Professional ? "Professional=1" : "Professional=0",
                                      "NoAir=0",
                                      "scenery=0",
                                      "IsWriteStrip=1",
                                      "student=test"};
    if (own.WagonsWithCondition != 0)
        lines.push_back("WagonsWithCondition=" + std::to_string(own.WagonsWithCondition));
    return lines;
}

struct Run {
    std::string Name;
    std::vector<std::string> Settings;  // Settings.ini lines
    uint32_t Seed = 1;
    std::vector<Step> Script;
    // The first step of the part that can be driven again from where the
    // script ends (move off, run, brake, stop): the benchmarks drive it over
    // and over.
    std::size_t DriveAgainFrom = 0;
    // Called after every tick of a step with the state locked, for checks
    // that must hold throughout the run.
    std::function<void()> EveryTick = nullptr;
    // Keys the driver adds in every step whatever it holds, chosen every tick
    // with the state locked: his reflexes (the vigilance button when the
    // alarm sounds).
    std::function<std::vector<int32_t>()> Reflexes = nullptr;
    // The panels' pictures take the sizes of their files, so that a click
    // lands where the program draws what it clicks (else every picture
    // counts as 64 x 64).
    bool PictureSizesFromFiles = false;
};

// What a run notes every 0.1 s of simulated time.
struct Sample {
    double Seconds = 0;
    double SpeedKmh = 0;
    double BrakePipe = 0;  // atm, section 1
    int Step = 0;          // the script step running
};

// A value that must swing during a run: first past First (above it when
// Rises, below it otherwise), then, later, back past Then the other way.
struct Swing {
    const char* What;
    std::function<double()> Value;
    bool Rises;
    double First;
    double Then;
};

struct Result {
    std::vector<Sample> Samples;
    std::string FailedStep;  // empty when every step ended as it should
    int BurntElements = 0;   // the most seen at once
    std::vector<std::string> Recording;     // the trip recording's lines
    std::vector<std::string> NoSwing;       // the swings asked for that did not happen
    std::vector<std::string> MissingFiles;  // what "errors.log" would list
    std::string ErrorsLog;                  // what the shutdown wrote into it
};

// Follows the swings of a run, one look per tick with the state locked.
class SwingWatch {
public:
    explicit SwingWatch(const std::vector<Swing>& swings)
        : swings_(swings), first_(swings.size(), false), then_(swings.size(), false), extreme_(swings.size(), 0.0) {}

    void Look() {
        for (std::size_t i = 0; i < swings_.size(); ++i) {
            const Swing& swing = swings_[i];
            const double value = swing.Value();
            const bool pastFirst = swing.Rises ? value > swing.First : value < swing.First;
            const bool pastThen = swing.Rises ? value < swing.Then : value > swing.Then;
            // Before the value gets past First, the report names the
            // furthest it went towards it; after, the furthest back.
            if (!first_[i]) {
                const bool towards = swing.Rises ? value > extreme_[i] : value < extreme_[i];
                if (!looked_ || towards) extreme_[i] = value;
                if (pastFirst) first_[i] = true;
            } else {
                const bool back = swing.Rises ? value < extreme_[i] : value > extreme_[i];
                if (back) extreme_[i] = value;
                if (pastThen) then_[i] = true;
            }
        }
        looked_ = true;
    }

    // The swings that did not happen, each with the value it reached.
    std::vector<std::string> Missing() const {
        std::vector<std::string> missing;
        for (std::size_t i = 0; i < swings_.size(); ++i) {
            const Swing& swing = swings_[i];
            if (first_[i] && then_[i]) continue;
            missing.push_back(std::string(swing.What) +
                              (first_[i] ? ": never came back past " : ": never went past ") +
                              std::to_string(first_[i] ? swing.Then : swing.First) + " (reached " +
                              std::to_string(extreme_[i]) + ")");
        }
        return missing;
    }

private:
    std::vector<Swing> swings_;
    std::vector<bool> first_, then_;
    std::vector<double> extreme_;
    bool looked_ = false;
};

// The instructor's trouble that sends the traffic train away.
constexpr int TroubleSentAway = 69;
constexpr int32_t VkNumPad0 = 0x60;

// The keys an instructor holds to switch a trouble, watching what has been
// typed so far: Ctrl with the next digit on the keypad until the number is
// complete, then nothing, so that Ctrl's release enters it.
inline std::vector<int32_t> TroubleKeys(const std::string& typed, const std::string& number) {
    if (typed.size() >= number.size() || number.compare(0, typed.size(), typed) != 0) return {};
    return {VkControl, VkNumPad0 + (number[typed.size()] - '0')};
}

// Walks a script: Keys() before each tick, Ticked() after it, both with the
// state locked, until Done().
class Player {
public:
    // A player that keeps going stops at no failed step; the benchmarks
    // drive on whatever happens.
    explicit Player(const Run& run, std::size_t firstStep = 0, bool keepGoing = false)
        : run_(run), index_(firstStep), keepGoing_(keepGoing) {}

    bool Done() const { return index_ >= run_.Script.size(); }
    std::size_t StepIndex() const { return index_; }
    const std::string& FailedStep() const { return failed_; }

    // The keys to hold in the coming tick: none in the tick between steps.
    std::vector<int32_t> Keys() const {
        if (Done() || releasing_) return {};
        const Step& step = run_.Script[index_];
        std::vector<int32_t> keys = step.KeysNow ? step.KeysNow() : step.Keys;
        if (run_.Reflexes)
            for (int32_t key : run_.Reflexes()) keys.push_back(key);
        return keys;
    }

    // The pointer for the coming tick, asked after Keys(): none until a
    // step has moved it, then where it was left with the buttons up, or
    // where the running step puts it.
    std::optional<Pointer> PointerNow() {
        if (pointer_) pointer_->Left = pointer_->Right = false;
        if (!Done() && !releasing_ && run_.Script[index_].PointerNow) pointer_ = run_.Script[index_].PointerNow();
        return pointer_;
    }

    // After a tick: the step's checks, its end, the tick between steps.
    void Ticked() {
        if (Done()) return;
        if (releasing_) {
            releasing_ = false;
            ticks_ = 0;
            index_ = failed_.empty() || keepGoing_ ? index_ + 1 : run_.Script.size();
            return;
        }
        const Step& step = run_.Script[index_];
        ++ticks_;
        if (run_.EveryTick) run_.EveryTick();
        const bool ended = step.Until && step.Until();
        if (ended || ticks_ >= std::max(1L, std::lround(step.Seconds * TicksPerSecond))) {
            if (step.Until && !ended && failed_.empty()) failed_ = step.What;
            releasing_ = true;
        }
    }

private:
    const Run& run_;
    std::size_t index_;
    bool keepGoing_;
    bool releasing_ = false;
    long ticks_ = 0;
    std::string failed_;
    std::optional<Pointer> pointer_;
};

// The highest speed of the samples from a step on.
inline double TopSpeed(const Result& result, int fromStep = 0) {
    double top = 0;
    for (const Sample& sample : result.Samples)
        if (sample.Step >= fromStep) top = std::max(top, sample.SpeedKmh);
    return top;
}

// The recording's data lines: distance;speed;EPK;lamp;clock;pipe;joints;limit;
struct RecordedLine {
    double Distance = 0;
    int Speed = 0;
    int Lamp = 0;
    double BrakePipe = 0;
};
inline std::vector<RecordedLine> RecordedLines(const std::vector<std::string>& lines) {
    std::vector<RecordedLine> data;
    for (const std::string& line : lines) {
        if (std::count(line.begin(), line.end(), ';') != 8) continue;
        RecordedLine parsed;
        if (std::sscanf(line.c_str(), "%lf;%d;%*d;%d;%*d;%lf;", &parsed.Distance, &parsed.Speed, &parsed.Lamp,
                        &parsed.BrakePipe) == 4)
            data.push_back(parsed);
    }
    return data;
}

}  // namespace drive
