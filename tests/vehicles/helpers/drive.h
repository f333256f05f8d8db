// A drive of a vehicle, headless: the real main road (initialisation,
// process ticks, the simulation thread's steps in the thread's order, and
// the frame's draw callbacks against the fake engine) with a script's keys
// held on the fake engine (tests/vehicles/helpers/drive_script.h holds the
// script's form). Some vehicles set simulation values only while drawing,
// so every tick draws a frame as the engine would.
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
#include "state/resources.h"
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

// A folder of its own with every folder of the shipped data (routes, the
// vehicles' files, sounds, language files) linked into it, the program's
// working folder for the run: what it writes (the log, the trip recording)
// stays in the folder. A folder for a run under ThreadSanitizer holds only
// the routes and the language files: with no sound file loaded OpenAL
// starts no voice, and its mixer, built without the sanitizer, hands voices
// over in ways the sanitizer cannot see and reports as races.
class WorkFolder {
public:
    enum Contents { AllData, RoutesAndLanguage };
    explicit WorkFolder(const std::string& name, Contents contents = AllData) {
        home_ = std::filesystem::current_path();
        folder_ = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        const std::filesystem::path data = std::filesystem::path(CABSIM_SOURCE_DIR) / "data";
        for (const auto& entry : std::filesystem::directory_iterator(data)) {
            const std::string entryName = entry.path().filename().string();
            if (!entry.is_directory() || entryName == "strips") continue;
            if (contents == RoutesAndLanguage && entryName != "routes" && entryName != "lang") continue;
            std::filesystem::create_directory_symlink(entry.path(), folder_ / entry.path().filename());
        }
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

// Runs the drive: settings, init, the script tick by tick (a frame drawn
// after each tick when the steps are served inline), the shutdown; the
// swings asked for are watched.
inline Result Drive(const Run& run, Steps steps, const std::vector<Swing>& swings = {}) {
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
    SwingWatch watch(swings);
    while (!player.Done()) {
        {
            std::lock_guard lock(StateMutex);
            HoldKeys(player.Keys());
        }
        const std::size_t index = player.StepIndex();
        tick();
        // Beside the real thread the frames are left out: the simulated run
        // of tests/program draws them beside the thread already, and here
        // the check is the unit's input against its steps.
        if (steps == Steps::Inline) OnEngineDraw();
        ++tickCount;
        std::lock_guard lock(StateMutex);
        watch.Look();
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
        if (player.StepIndex() != index || tickCount % 40 == 0) ClearFakeCalls();
    }
    HoldKeys({});
    result.FailedStep = player.FailedStep();
    result.NoSwing = watch.Missing();
    for (int32_t i = 1; i <= MissingFileCount; ++i) result.MissingFiles.push_back(MissingFiles[i]);
    OnEngineFree();
    result.Recording = ReadRecording();
    FixRandomizeSeed(0);
    return result;
}

}  // namespace drive
