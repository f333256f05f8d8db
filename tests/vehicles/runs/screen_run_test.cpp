// Each row of the run table in the real program on a copy of the shipped
// data, in a window on the test display: the cab standing (and running,
// for a row that says how to set it running), the schematic pages and 2D
// views the row names, and the vehicle from outside with the orbit camera.
// Each picture is kept under the build folder's "screenshots" as
// "run_<vehicle>_<what>.png" for a person to look at; none may be a single
// colour, and the run leaves "errors.log" empty.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "program/engine_binding.h"
#include "program/program.h"
#include "program/reset.h"
#include "render/cab_views.h"
#include "render/frame.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/support/screenshot.h"
#include "tests/vehicles/helpers/vehicle_runs.h"
#include "tests/support/engine_run.h"

namespace {

namespace fs = std::filesystem;

// What one scene shows: the orbit camera or the cab, a schematic page or a
// 2D view (0 for none), the vehicle standing or running, and for how many
// frames and at least how many process ticks before its last frame is kept.
struct Scene {
    std::string What;
    bool Orbit = false;
    int32_t Page = 0;
    int32_t View = 0;
    bool Running = false;
    int Frames = 8;
    int Ticks = 0;
    // The mouse rests at the row's place for this scene.
    bool Mouse = false;
};

// The cab standing, then, for a row that can be set running, the cab
// running; the pages and views; the outside last, with the vehicle running
// when it can, so that its exhaust has had time to smoke.
std::vector<Scene> ScenesOf(const drive::VehicleRun& run) {
    const bool running = static_cast<bool>(run.Shots.Running);
    std::vector<Scene> scenes = {{"cab"}};
    // Two seconds for the needles to follow.
    if (running) scenes.push_back({"cab_running", false, 0, 0, true, 8, 2 * 40});
    if (running && run.Shots.MouseX >= 0) {
        const std::string where = run.Shots.MouseView == 0 ? "cab" : "view" + std::to_string(run.Shots.MouseView);
        scenes.push_back({where + "_mouse", false, 0, run.Shots.MouseView, true, 8, 40, true});
    }
    for (int32_t page : run.Shots.SchematicPages)
        scenes.push_back({"page" + std::to_string(page), false, page, 0, running});
    for (int32_t view : run.Shots.CabViews) scenes.push_back({"view" + std::to_string(view), false, 0, view, running});
    scenes.push_back({"orbit", true, 0, 0, running, 8, run.Shots.OrbitTicks});
    return scenes;
}

// The row's drive settings in a window of the test display's size, with
// every detail drawn.
std::vector<std::string> ScreenSettings(const drive::VehicleRun& run) {
    std::vector<std::string> lines = run.Drive.Settings;
    for (const char* line : {"ScreenWidth=1024", "ScreenHeight=768", "ScreenDepth=32", "ScreenFrequency=60",
                             "FullScreen=0", "Vsync=0", "WeakComputer=0", "Mirrors=1", "CullFace=1",
                             "MipMapping=1", "TextureCompr=0"})
        lines.emplace_back(line);
    return lines;
}

// The first frames let the loading settle.
constexpr int FirstSceneFrame = 20;
// However slow the drawing, the run ends after this many frames.
constexpr int MostFrames = 20000;

// The engine calls the frame and the process tick on its one thread.
const drive::VehicleRun* Current = nullptr;
std::vector<Scene> Scenes;
std::vector<Screenshot> Shots;
int FramesDrawn = 0;
std::size_t SceneIndex = 0;
int SceneFrames = 0;
int TicksRun = 0;
int SceneFirstTick = 0;

// A running scene's values are set before every tick too, so that the
// train keeps its speed however the brakes and the grade pull at it.
void ProcessTick() {
    {
        std::lock_guard lock(StateMutex);
        if (FramesDrawn > FirstSceneFrame && SceneIndex < Scenes.size() && Scenes[SceneIndex].Running)
            Current->Shots.Running();
    }
    OnEngineProcess();
    ++TicksRun;
}

void DrawScene() {
    std::lock_guard lock(StateMutex);
    ++FramesDrawn;
    if (FramesDrawn <= FirstSceneFrame || SceneIndex >= Scenes.size()) {
        DrawFrame();
        return;
    }
    const Scene& scene = Scenes[SceneIndex];
    if (SceneFrames == 0) {
        SceneFirstTick = TicksRun;
        // The pointer is moved in the window as a hand would move it; the
        // engine reads it from the motion that follows.
        const bool mouse = scene.Mouse || (SceneIndex > 0 && Scenes[SceneIndex - 1].Mouse);
        if (mouse) {
            SDL_Window* window = SDL_GL_GetCurrentWindow();
            int width = 0, height = 0;
            if (window) SDL_GetWindowSize(window, &width, &height);
            const int x = scene.Mouse ? Current->Shots.MouseX : ScreenWidth / 2;
            const int y = scene.Mouse ? Current->Shots.MouseY : ScreenHeight / 2;
            if (window && ScreenWidth > 0 && ScreenHeight > 0)
                SDL_WarpMouseInWindow(window, x * width / ScreenWidth, y * height / ScreenHeight);
        }
    }
    if (scene.Running) Current->Shots.Running();
    ViewMode = scene.Orbit ? 1 : 0;
    if (scene.Orbit) {
        CameraYaw = Current->Shots.OrbitYaw;
        CameraPitch = Current->Shots.OrbitPitch;
        OrbitDistance = Current->Shots.OrbitDistance;
    }
    SchematicPage = scene.Page;
    OpenCabView = scene.View;
    DrawFrame();
    ++SceneFrames;
    if (SceneFrames >= scene.Frames && TicksRun - SceneFirstTick >= scene.Ticks) {
        Shots[SceneIndex] = CaptureFrame();
        ++SceneIndex;
        SceneFrames = 0;
        if (SceneIndex == Scenes.size()) qb::QuitEngine();
    }
}

class ScreenRun : public ::testing::TestWithParam<drive::VehicleRun> {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
        previous_ = fs::current_path();
        work_ = fs::temp_directory_path() / ("screen_run_" + GetParam().Drive.Name + "_" +
                                             std::to_string(::getpid()));
        fs::remove_all(work_);
        fs::copy(fs::path(CABSIM_SOURCE_DIR) / "data", work_, fs::copy_options::recursive);
        fs::remove(work_ / "errors.log");
        std::ofstream settings(work_ / "Settings.ini", std::ios::binary);
        for (const std::string& line : ScreenSettings(GetParam())) settings << line << "\r\n";
        fs::current_path(work_);
        ResetAllState();
        FramesDrawn = 0;
        SceneIndex = 0;
        SceneFrames = 0;
        TicksRun = 0;
    }
    void TearDown() override {
        if (previous_.empty()) return;
        fs::current_path(previous_);
        fs::remove_all(work_);
        ResetAllState();
        Current = nullptr;
    }
    fs::path previous_;
    fs::path work_;
};

TEST_P(ScreenRun, CabOutsidePagesAndViewsAreDrawnAndTheLogStaysEmpty) {
    const drive::VehicleRun& run = GetParam();
    Current = &run;
    Scenes = ScenesOf(run);
    Shots.assign(Scenes.size(), Screenshot());
    ASSERT_TRUE(PrepareProgram());
    ASSERT_TRUE(LoadEngine(ChooseEngineLibrary()));
    RunEngine({.Frames = MostFrames, .Draw = DrawScene, .Process = ProcessTick, .Init = OnEngineInit,
               .Free = OnEngineFree, .Width = ScreenWidth, .Height = ScreenHeight, .Depth = ScreenDepth,
               .Frequency = ScreenFrequency, .ViewAngle = 60.0f, .NearPlane = 0.1f, .FarPlane = 1500.0f});

    ASSERT_EQ(SceneIndex, Scenes.size()) << "the run ended before its last scene";
    for (std::size_t k = 0; k < Scenes.size(); ++k) {
        SCOPED_TRACE(Scenes[k].What);
        const Screenshot& shot = Shots[k];
        ASSERT_GT(shot.Width, 0);
        EXPECT_TRUE(SavePng(shot, ArtefactPath("run_" + run.Drive.Name + "_" + Scenes[k].What + ".png")));
        // Not a single colour: something is drawn over a good part of it
        // (a schematic page is a line drawing: half as much will do).
        const int share = Scenes[k].Page > 0 ? 100 : 50;
        EXPECT_GT(shot.DrawnPixels(0, 0, shot.Width, shot.Height), shot.Width * shot.Height / share);
        // Each scene shows something else than the one before.
        if (k > 0) {
            EXPECT_GT(shot.DifferingPixels(Shots[k - 1], 0, 0, shot.Width, shot.Height), 5000);
        }
    }
    // The program rewrote "errors.log" at exit, and nothing was missing.
    ASSERT_TRUE(fs::exists("errors.log"));
    EXPECT_EQ(fs::file_size("errors.log"), 0u) << std::ifstream("errors.log").rdbuf();
}

std::string RowName(const ::testing::TestParamInfo<drive::VehicleRun>& info) { return info.param.Drive.Name; }

INSTANTIATE_TEST_SUITE_P(EveryVehicle, ScreenRun, ::testing::ValuesIn(drive::VehicleRuns()), RowName);

}  // namespace
