// A drive of a vehicle on the sample route, headless: the real main road
// (initialisation, process ticks and the simulation thread's steps in the
// thread's order) with scripted keys held on the fake engine. A drive is
// data: the vehicle, its settings and seed, a script of key steps, and
// checks over what the run recorded, so that one table can hold the drives
// of every vehicle.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "circuits/heating.h"
#include "platform/random.h"
#include "program/program.h"
#include "program/reset.h"
#include "program/simulation_thread.h"
#include "render/frame.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/support/fake_engine.h"

namespace drive {

// One step of a script: the keys are held from the step's first tick to its
// last and released before the next step. A step with a condition ends at
// the first tick it holds and fails when it never does within its seconds; a
// step without one lasts its seconds.
struct Step {
    const char* What;
    std::vector<int32_t> Keys;
    double Seconds;
    std::function<bool()> Until = nullptr;
    // When set, the keys held are chosen anew every tick (with the state
    // locked) in place of Keys: a driver who watches the instruments.
    std::function<std::vector<int32_t>()> KeysNow = nullptr;
};

// What a run notes every 0.1 s of simulated time.
struct Sample {
    double Seconds = 0;
    double SpeedKmh = 0;
    double BrakePipe = 0;  // atm, section 1
    int Step = 0;          // the script step running
};

struct Run {
    std::string Name;
    std::vector<std::string> Settings;  // Settings.ini lines
    uint32_t Seed = 1;
    std::vector<Step> Script;
    // Called after every tick with the state locked, for checks that must
    // hold throughout the run.
    std::function<void()> EveryTick = nullptr;
    // Keys the driver adds in every step whatever it holds, chosen every tick
    // with the state locked: his reflexes (the vigilance button when the
    // alarm sounds).
    std::function<std::vector<int32_t>()> Reflexes = nullptr;
};

struct Result {
    std::vector<Sample> Samples;
    std::string FailedStep;  // empty when every step ended as it should
    int BurntElements = 0;   // the most seen at once
    std::vector<std::string> Recording;  // the trip recording's lines
};

// The keys the fake engine reports held.
inline void HoldKeys(const std::vector<int32_t>& keys) {
    std::lock_guard lock(FakeMutex);
    Fake.KeysDown = std::set<int32_t>(keys.begin(), keys.end());
}

// A folder of its own with the sample route and the language file, the
// program's working folder for the run.
class WorkFolder {
public:
    explicit WorkFolder(const std::string& name) {
        home_ = std::filesystem::current_path();
        folder_ = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "routes");
        const std::filesystem::path data = std::filesystem::path(CABSIM_SOURCE_DIR) / "data";
        std::filesystem::create_directory_symlink(data / "routes/sample", folder_ / "routes/sample");
        std::filesystem::create_directory_symlink(data / "lang", folder_ / "lang");
        std::filesystem::current_path(folder_);
    }
    ~WorkFolder() {
        std::filesystem::current_path(home_);
        std::filesystem::remove_all(folder_);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

private:
    std::filesystem::path home_, folder_;
};

inline std::vector<std::string> ReadRecording() {
    std::vector<std::string> lines;
    if (!std::filesystem::exists("strips")) return lines;
    for (const auto& entry : std::filesystem::directory_iterator("strips")) {
        std::ifstream file(entry.path());
        for (std::string line; std::getline(file, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
    }
    return lines;
}

// How the ticks and the steps interleave: served one after the other on
// this thread, or by the real simulation thread beside the ticks.
enum class Steps { Inline, Thread };

// Runs the drive: settings, init, the script tick by tick, the shutdown.
inline Result Drive(const Run& run, Steps steps) {
    Result result;
    ResetAllState();
    InstallFakeEngine();
    FixRandomizeSeed(run.Seed);
    ParseSettingsLines(run.Settings);
    ApplySettings();
    IsWriteStrip = static_cast<uint8_t>(GetSetting("IsWriteStrip").ValueInt == 1);
    Randomize();
    OnEngineInit();
    if (steps == Steps::Inline) StopSimulationThread();

    // With the real thread, each tick waits until the steps it requested
    // have run, as they would within the engine's 25 ms.
    auto waitForSteps = [] {
        for (int spins = 0; spins < 2000000; ++spins) {
            if (StepRequestA.load() == 2 && StepRequestB.load() == 2 && StepRequestC.load() == 2) return;
            std::this_thread::yield();
        }
    };
    auto tick = [&] {
        OnEngineProcess();
        if (steps == Steps::Inline)
            RunStepSlots();
        else
            waitForSteps();
    };

    int tickCount = 0;
    for (std::size_t index = 0; index < run.Script.size() && result.FailedStep.empty(); ++index) {
        const Step& step = run.Script[index];
        HoldKeys(step.Keys);
        const int ticks = static_cast<int>(std::lround(step.Seconds * TicksPerSecond));
        bool ended = false;
        for (int t = 0; t < ticks; ++t) {
            if (step.KeysNow || run.Reflexes) {
                std::lock_guard lock(StateMutex);
                std::vector<int32_t> keys = step.KeysNow ? step.KeysNow() : step.Keys;
                if (run.Reflexes)
                    for (int32_t key : run.Reflexes()) keys.push_back(key);
                HoldKeys(keys);
            }
            tick();
            ++tickCount;
            std::lock_guard lock(StateMutex);
            if (tickCount % 4 == 0) {
                Sample sample;
                sample.Seconds = tickCount / TicksPerSecond;
                sample.SpeedKmh = TrainSpeedAbsKmh;
                sample.BrakePipe = SectionCount >= 1 ? LocoSections[1].Brakes.BrakePipe.Pressure : 0.0;
                sample.Step = static_cast<int>(index);
                result.Samples.push_back(sample);
                result.BurntElements = std::max(result.BurntElements, static_cast<int>(BurntElementCount));
            }
            if (run.EveryTick) run.EveryTick();
            if (step.Until && step.Until()) {
                ended = true;
                break;
            }
        }
        if (step.Until && !ended) result.FailedStep = step.What;
        HoldKeys({});
        tick();
        ++tickCount;
        // The fake engine records every call; drop them as the run goes.
        ClearFakeCalls();
    }
    OnEngineFree();
    result.Recording = ReadRecording();
    FixRandomizeSeed(0);
    return result;
}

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
    double BrakePipe = 0;
};
inline std::vector<RecordedLine> RecordedLines(const std::vector<std::string>& lines) {
    std::vector<RecordedLine> data;
    for (const std::string& line : lines) {
        if (std::count(line.begin(), line.end(), ';') != 8) continue;
        RecordedLine parsed;
        if (std::sscanf(line.c_str(), "%lf;%d;%*d;%*d;%*d;%lf;", &parsed.Distance, &parsed.Speed, &parsed.BrakePipe) == 3)
            data.push_back(parsed);
    }
    return data;
}

}  // namespace drive
