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
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "circuits/heating.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "program/program.h"
#include "program/reset.h"
#include "program/simulation_thread.h"
#include "render/frame.h"
#include "state/language.h"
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

// Where the fake engine reports the pointer and its buttons; none leaves
// them as they are.
inline void HoldPointer(const std::optional<Pointer>& pointer) {
    if (!pointer) return;
    std::lock_guard lock(FakeMutex);
    Fake.MouseX = pointer->X;
    Fake.MouseY = pointer->Y;
    Fake.LeftButton = pointer->Left;
    Fake.RightButton = pointer->Right;
}

// The width and height a BMP or TGA picture file declares; 64 x 64 (the fake
// engine's size) for a file that cannot be read.
inline std::pair<int32_t, int32_t> PictureFileSize(const std::string& file) {
    std::pair<int32_t, int32_t> size{64, 64};
    std::FILE* picture = OpenFile(file, "rb");
    if (!picture) return size;
    unsigned char header[26] = {};
    const std::size_t read = std::fread(header, 1, sizeof header, picture);
    std::fclose(picture);
    auto little = [&header](int at, int bytes) {
        uint32_t value = 0;
        for (int i = bytes - 1; i >= 0; --i) value = value << 8 | header[at + i];
        return value;
    };
    if (read >= 26 && header[0] == 'B' && header[1] == 'M')
        size = {static_cast<int32_t>(little(18, 4)), std::abs(static_cast<int32_t>(little(22, 4)))};
    else if (read >= 16 && file.size() > 4 && (file.ends_with(".tga") || file.ends_with(".TGA")))
        size = {static_cast<int32_t>(little(12, 2)), static_cast<int32_t>(little(14, 2))};
    return size;
}

// A folder of its own with every folder of the shipped data (routes, the
// vehicles' files, sounds, language files) linked into it, the program's
// working folder for the run: what it writes (the log, the trip recording)
// stays in the folder. A folder for a run under ThreadSanitizer holds
// everything but the sounds: with no sound file loaded OpenAL starts no
// voice, and its mixer, built without the sanitizer, hands voices over in
// ways the sanitizer cannot see and reports as races.
class WorkFolder {
public:
    enum Contents { AllData, WithoutSounds };
    explicit WorkFolder(const std::string& name, Contents contents = AllData) {
        home_ = std::filesystem::current_path();
        folder_ = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        const std::filesystem::path data = std::filesystem::path(CABSIM_SOURCE_DIR) / "data";
        for (const auto& entry : std::filesystem::directory_iterator(data)) {
            const std::string entryName = entry.path().filename().string();
            if (!entry.is_directory() || entryName == "strips") continue;
            if (contents == WithoutSounds && entryName == "data") {
                // The vehicles' and the world's files, one by one, but the
                // sound folder.
                std::filesystem::create_directory(folder_ / "data");
                for (const auto& file : std::filesystem::directory_iterator(entry.path()))
                    if (file.path().filename() != "sound")
                        std::filesystem::create_symlink(file.path(), folder_ / "data" / file.path().filename());
                continue;
            }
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
    if (run.PictureSizesFromFiles) {
        std::lock_guard lock(FakeMutex);
        Fake.TextureSizeOf = PictureFileSize;
    }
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
            HoldPointer(player.PointerNow());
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
    HoldPointer(Pointer{});
    result.FailedStep = player.FailedStep();
    result.NoSwing = watch.Missing();
    for (int32_t i = 1; i <= MissingFileCount; ++i) result.MissingFiles.push_back(MissingFiles[i]);
    OnEngineFree();
    result.Recording = ReadRecording();
    {
        std::ifstream log("errors.log", std::ios::binary);
        result.ErrorsLog.assign(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>());
    }
    FixRandomizeSeed(0);
    return result;
}

}  // namespace drive
