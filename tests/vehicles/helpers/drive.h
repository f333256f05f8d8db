// A drive of a vehicle on the sample route, headless: the real main road
// (initialisation, process ticks and the simulation thread's steps in the
// thread's order) with a script's keys held on the fake engine
// (tests/vehicles/helpers/drive_script.h holds the script's form).
#pragma once

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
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
#include "render/language.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/support/fake_engine.h"
#include "tests/vehicles/helpers/drive_script.h"

namespace drive {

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
    // The language file, for the texts of the hint line and the messages.
    LoadLanguageFile("lang\\" + GetSetting("Lang").ValueText);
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
    Player player(run);
    while (!player.Done()) {
        {
            std::lock_guard lock(StateMutex);
            HoldKeys(player.Keys());
        }
        const std::size_t index = player.StepIndex();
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
        player.Ticked();
        // The fake engine records every call; drop them as the run goes.
        if (player.StepIndex() != index) ClearFakeCalls();
    }
    result.FailedStep = player.FailedStep();
    OnEngineFree();
    result.Recording = ReadRecording();
    FixRandomizeSeed(0);
    return result;
}

}  // namespace drive
