/*
 * Runs the real program under the engine and pictures a list of scenes. StartOnShippedData
 * prepares a private copy of the shipped data and makes it the working folder. RunScenes registers
 * DrawScene in the engine's drawing slot and starts the engine. DrawScene, driven frame by frame
 * through the file-level state, applies each scene's Set, lets the program draw, and captures the
 * frame that ends the scene. TearDown leaves the copy and deletes it.
 */
#include "tests/support/program_scenes.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>

#include "program/engine_binding.h"
#include "program/program.h"
#include "program/reset.h"
#include "render/frame.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/support/shipped_data.h"

namespace fs = std::filesystem;

namespace {

// The engine calls the drawing procedure without a context: the scene run
// in progress lives here.
std::vector<ProgramScene> Scenes;
std::map<std::string, Screenshot> Shots;
std::size_t SceneIndex = 0;
int FrameInScene = 0;

// After the last scene the program keeps drawing plain frames until the engine stops.
void DrawScene() {
    if (SceneIndex >= Scenes.size()) {
        OnEngineDraw();
        return;
    }
    const ProgramScene& scene = Scenes[SceneIndex];
    if (scene.Set && (scene.EveryFrame || FrameInScene == 0)) {
        std::lock_guard lock(StateMutex);
        scene.Set();
    }
    OnEngineDraw();
    // Example: scenes of 3 and 5 frames picture the 3rd and the 8th frame drawn. A second scene
    // with the same Shot name overwrites the first picture, and the count check in RunScenes then
    // fails.
    if (++FrameInScene == scene.Frames) {
        Shots[scene.Shot] = CaptureFrame();
        SavePng(Shots[scene.Shot], ArtefactPath(std::string(scene.Shot) + ".png"));
        ++SceneIndex;
        FrameInScene = 0;
    }
}

}  // namespace

void ProgramScreenTest::StartOnShippedData(const std::string& name, const std::vector<std::string>& settings) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
    previous_ = fs::current_path();
    // The process id keeps test processes running side by side out of each other's copies; a
    // leftover from an earlier run is removed first.
    work_ = fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
    fs::remove_all(work_);
    CopyShippedData(work_);
    fs::remove(work_ / "errors.log");
    fs::current_path(work_);
    std::ofstream added(work_ / "Settings.ini", std::ios::app);
    // Each line starts with CRLF, so the first added line is not joined to a last line that has no
    // line end.
    for (const std::string& line : settings) added << "\r\n" << line;
    added << "\r\n";
    added.close();
    ResetAllState();
}

void ProgramScreenTest::TearDown() {
    // Empty when the start was skipped or never made, so there is nothing to undo.
    if (previous_.empty()) return;
    fs::current_path(previous_);
    fs::remove_all(work_);
    ResetAllState();
}

std::map<std::string, Screenshot> ProgramScreenTest::RunScenes(std::vector<ProgramScene> scenes, int frames) {
    Scenes = std::move(scenes);
    Shots.clear();
    SceneIndex = 0;
    FrameInScene = 0;
    if (!LoadEngine(ChooseEngineLibrary())) {
        ADD_FAILURE() << "the engine library did not load";
        return {};
    }
    // Below, the frame limit is set in the environment for this engine run only, and it is removed
    // once StartEngine returns.
    BindDirectGlProcedures();
    ::setenv("QUENBRIX_FRAMES", std::to_string(frames).c_str(), 1);
    qb::PleaseNoLogo();
    qb::SetViewAngle(60.0f);
    qb::SetCutingPlanes(0.1f, 1500.0f);
    qb::SetGameProcessInterval(25);
    qb::RegProcedure(0, DrawScene);
    qb::RegProcedure(1, OnEngineProcess);
    qb::RegProcedure(2, OnEngineInit);
    qb::RegProcedure(3, OnEngineFree);
    qb::SetEngineInitParametrs(ScreenWidth, ScreenHeight, ScreenDepth, ScreenFrequency, 0, 0, 0, 1);
    qb::StartEngine();
    ::unsetenv("QUENBRIX_FRAMES");
    // Fails when frames is smaller than the scenes' frames added together.
    EXPECT_EQ(Shots.size(), Scenes.size()) << "the run ended before its last scene";
    Scenes.clear();
    return std::move(Shots);
}

std::string ProgramScreenTest::ErrorsLog() const {
    std::ifstream log(work_ / "errors.log", std::ios::binary);
    std::string logged((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    // A missing log, or one holding only line ends, gives an empty string.
    return logged.find_first_not_of("\r\n") == std::string::npos ? std::string() : logged;
}
