// The screen tests that run the real program on a copy of the shipped data
// in a window on the test display and picture a script of shots: before
// every frame the shot's values are set under the state lock, and each shot
// is pictured after FramesPerShot frames (the last after its own count, for
// what needs longer to settle). The pictures are kept under the build folder
// for a person to look at.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "program/engine_binding.h"
#include "program/program.h"
#include "program/reset.h"
#include "render/frame.h"
#include "state/quenbrix_header.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/support/engine_run.h"
#include "tests/support/screenshot.h"
#include "tests/support/shipped_data.h"

namespace scripted_shots {

// The frames each shot but the last is drawn before it is pictured (the
// drawn handles and needles follow).
constexpr int FramesPerShot = 40;

struct Script {
    int Shots = 1;
    int LastShotFrames = 60;
    // Sets the values shot shows, under the state lock before its frames.
    void (*Frame)(int shot) = nullptr;
};

// The running script and what it has pictured (the engine's draw procedure
// takes no arguments).
inline Script Running;
inline int FramesDrawn = 0;
inline std::vector<Screenshot> Pictures;

inline int FramesToRun() { return (Running.Shots - 1) * FramesPerShot + Running.LastShotFrames; }

inline void DrawScripted() {
    std::lock_guard lock(StateMutex);
    const int shot = std::min(FramesDrawn / FramesPerShot, Running.Shots - 1);
    ++FramesDrawn;
    Running.Frame(shot);
    DrawFrame();
    if (shot < Running.Shots - 1 && FramesDrawn % FramesPerShot == 0)
        Pictures[static_cast<std::size_t>(shot)] = CaptureFrame();
    if (FramesDrawn == FramesToRun()) {
        Pictures[static_cast<std::size_t>(shot)] = CaptureFrame();
        qb::QuitEngine();
    }
}

// The colours of a picture, coarsely (16 levels a channel): a uniform
// picture has one.
inline std::size_t ColourCount(const Screenshot& picture) {
    std::set<int> colours;
    for (std::size_t i = 0; i + 2 < picture.Rgb.size(); i += 3)
        colours.insert((picture.Rgb[i] >> 4) << 8 | (picture.Rgb[i + 1] >> 4) << 4 | (picture.Rgb[i + 2] >> 4));
    return colours.size();
}

// The pixels of a picture whose red, green and blue pass the test.
inline int PixelsWhere(const Screenshot& picture, const std::function<bool(int, int, int)>& test) {
    int n = 0;
    for (std::size_t i = 0; i + 2 < picture.Rgb.size(); i += 3)
        n += test(picture.Rgb[i], picture.Rgb[i + 1], picture.Rgb[i + 2]) ? 1 : 0;
    return n;
}

class ScriptedShotsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
        previous_ = std::filesystem::current_path();
        const std::string suite = ::testing::UnitTest::GetInstance()->current_test_suite()->name();
        work_ = std::filesystem::temp_directory_path() / (suite + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(work_);
        CopyShippedData(work_);
        std::filesystem::current_path(work_);
        ResetAllState();
        FramesDrawn = 0;
    }
    void TearDown() override {
        if (previous_.empty()) return;
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(work_);
        ResetAllState();
    }

    // Adds the lines (each ending in CR LF) to the copy's shipped settings.
    void AddSettings(const std::string& lines) const {
        std::ofstream(work_ / "Settings.ini", std::ios::app) << lines;
    }

    // The engine started on the prepared program with the script drawing
    // its frames, until the last shot is pictured.
    static void RunScript(const Script& script) {
        Running = script;
        FramesDrawn = 0;
        Pictures.assign(static_cast<std::size_t>(script.Shots), Screenshot{});
        ASSERT_TRUE(LoadEngine(ChooseEngineLibrary()));
        RunEngine({.Frames = FramesToRun() + 5, .Draw = DrawScripted, .Process = OnEngineProcess,
                   .Init = OnEngineInit, .Free = OnEngineFree, .Width = ScreenWidth, .Height = ScreenHeight,
                   .Depth = ScreenDepth, .Frequency = ScreenFrequency, .ViewAngle = 60.0f, .NearPlane = 0.1f,
                   .FarPlane = 1500.0f});
    }

    // A fresh run of the shipped data misses nothing; every shot is
    // pictured, kept as the file of its name and not nearly uniform.
    static void KeepPictures(const std::vector<std::string>& fileNames) {
        EXPECT_EQ(MissingFileCount, 0);
        for (int32_t i = 1; i <= MissingFileCount; ++i) ADD_FAILURE() << MissingFiles[static_cast<std::size_t>(i)];
        for (std::size_t shot = 0; shot < Pictures.size(); ++shot) {
            ASSERT_FALSE(Pictures[shot].Rgb.empty()) << fileNames[shot];
            EXPECT_TRUE(SavePng(Pictures[shot], ArtefactPath(fileNames[shot])));
            EXPECT_GT(ColourCount(Pictures[shot]), 20u) << fileNames[shot] << " is nearly uniform";
        }
    }

    std::filesystem::path previous_;
    std::filesystem::path work_;
};

}  // namespace scripted_shots
