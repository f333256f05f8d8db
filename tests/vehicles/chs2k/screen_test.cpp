// The real program with the ChS2K on the direct-current line, in a window
// on the test display: the cab with the mouse away, then with the mouse at
// the screen's left edge in its lowest quarter, standing and running, so
// that monitor 1 shows enlarged in the lower-left corner. Each scene is
// kept as a PNG among the build's artefacts; the enlarged monitor differs
// between standing and running, and the run leaves "errors.log" empty.
//
// On the display the screen tests share, another test's window opening or
// closing over this one, or its pointer warp, moves this window's mouse:
// the window has a display of its own. The test starts from a stand-in for
// the shared display and moves that display's pointer over the window's
// place while the monitor shows enlarged, which must not reach the window.
#include <gtest/gtest.h>
#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "dynamics/safety_alsn.h"
#include "program/engine_binding.h"
#include "program/program.h"
#include "program/reset.h"
#include "render/frame.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/support/engine_run.h"
#include "tests/support/own_display.h"
#include "tests/support/screenshot.h"
#include "tests/support/shipped_data.h"
#include "tests/vehicles/helpers/vehicle_runs.h"

namespace {

namespace fs = std::filesystem;

struct Scene {
    const char* Shot;
    int Frames;
    bool MouseAtCorner;
    bool Running;
};

const std::vector<Scene> Scenes = {
    {"chs2k_cab_mouse_away", 60, false, false},
    {"chs2k_monitor_enlarged_standing", 60, true, false},
    {"chs2k_monitor_enlarged_running", 80, true, true},
};
std::map<std::string, Screenshot> Shots;
std::size_t SceneIndex = 0;
int FrameInScene = 0;
const drive::VehicleRun* Row = nullptr;
// The stand-in for the display the screen tests share, and the frame of a
// mouse scene at which another program there moves its pointer: over the
// screen's corner, then its middle, where a window on that display sees it.
const OwnDisplay* SharedDisplay = nullptr;
constexpr int PointerMovedElsewhereFrame = 20;

// Motion events go to the engine's own event queue, as a real mouse's do.
void MoveMouse(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
}

void ProcessTick() {
    {
        std::lock_guard lock(StateMutex);
        if (SceneIndex < Scenes.size() && Scenes[SceneIndex].Running) Row->Shots.Running();
    }
    OnEngineProcess();
}

void DrawScene() {
    if (SceneIndex >= Scenes.size()) {
        DrawFrame();
        return;
    }
    const Scene& scene = Scenes[SceneIndex];
    if (FrameInScene == 0) scene.MouseAtCorner ? MoveMouse(5, ScreenHeight - 40) : MoveMouse(ScreenWidth / 2, 300);
    if (scene.MouseAtCorner && FrameInScene == PointerMovedElsewhereFrame && SharedDisplay) {
        SharedDisplay->MovePointer(1, 1);
        SharedDisplay->MovePointer(640, 512);
    }
    {
        std::lock_guard lock(StateMutex);
        if (scene.Running) Row->Shots.Running();
        DrawFrame();
    }
    if (++FrameInScene == scene.Frames) {
        Shots[scene.Shot] = CaptureFrame();
        SavePng(Shots[scene.Shot], ArtefactPath(std::string(scene.Shot) + ".png"));
        ++SceneIndex;
        FrameInScene = 0;
        if (SceneIndex == Scenes.size()) qb::QuitEngine();
    }
}

drive::VehicleRun Chs2kRowFromTable() {
    for (const drive::VehicleRun& row : drive::VehicleRuns())
        if (row.Drive.Name == "chs2k") return row;
    return {};
}

class Chs2kScreen : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
        shared_.emplace();
        ASSERT_EQ(shared_->Error(), "");
        SharedDisplay = &*shared_;
        display_.emplace();
        ASSERT_EQ(display_->Error(), "");
        previous_ = fs::current_path();
        work_ = fs::temp_directory_path() / ("chs2k_screen_" + std::to_string(::getpid()));
        fs::remove_all(work_);
        CopyShippedData(work_);
        fs::remove(work_ / "errors.log");
        row_ = Chs2kRowFromTable();
        std::ofstream settings(work_ / "Settings.ini", std::ios::binary);
        for (const std::string& line : row_.Drive.Settings) settings << line << "\r\n";
        for (const char* line : {"ScreenWidth=1024", "ScreenHeight=768", "ScreenDepth=32", "ScreenFrequency=60",
                                 "FullScreen=0", "Vsync=0", "WeakComputer=0", "CullFace=1"})
            settings << line << "\r\n";
        settings.close();
        fs::current_path(work_);
        ResetAllState();
        Row = &row_;
        Shots.clear();
        SceneIndex = 0;
        FrameInScene = 0;
    }
    void TearDown() override {
        display_.reset();
        SharedDisplay = nullptr;
        shared_.reset();
        if (previous_.empty()) return;
        fs::current_path(previous_);
        fs::remove_all(work_);
        ResetAllState();
        Row = nullptr;
    }
    std::optional<OwnDisplay> shared_, display_;
    fs::path previous_;
    fs::path work_;
    drive::VehicleRun row_;
};

TEST_F(Chs2kScreen, MonitorOneEnlargedAtTheLowerLeftStandingAndRunning) {
    ASSERT_EQ(row_.Drive.Name, "chs2k");
    ASSERT_TRUE(PrepareProgram());
    ASSERT_EQ(LocomotiveType, 343);
    ASSERT_TRUE(LoadEngine(ChooseEngineLibrary()));
    RunEngine({.Frames = 20000, .Draw = DrawScene, .Process = ProcessTick, .Init = OnEngineInit,
               .Free = OnEngineFree, .Width = ScreenWidth, .Height = ScreenHeight, .Depth = ScreenDepth,
               .Frequency = ScreenFrequency, .ViewAngle = 60.0f, .NearPlane = 0.1f, .FarPlane = 1500.0f});
    ASSERT_EQ(Shots.size(), Scenes.size());

    // The lower-left third in the screen's 4:3 shape: 340 x 256 of 1024 x 768.
    const int x = 0, y = 512, w = 340, h = 256;
    const Screenshot& away = Shots["chs2k_cab_mouse_away"];
    const Screenshot& standing = Shots["chs2k_monitor_enlarged_standing"];
    const Screenshot& running = Shots["chs2k_monitor_enlarged_running"];
    EXPECT_GT(standing.DifferingPixels(away, x, y, w, h), w * h / 4) << "the monitor is not enlarged";
    EXPECT_GT(running.DifferingPixels(standing, x, y, w, h), 300) << "the monitor shows the same standing and running";
    // Outside the corner the mouse changes little.
    EXPECT_LT(standing.DifferingPixels(away, 400, 200, 600, 300), 600 * 300 / 10);

    std::ifstream log(work_ / "errors.log", std::ios::binary);
    std::string logged((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(logged.find_first_not_of("\r\n") == std::string::npos) << logged;
}

}  // namespace
