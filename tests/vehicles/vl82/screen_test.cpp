// The real program on the shipped sample route with the VL82m (type 882,
// number 7), in a window on the test display: the cab at rest and with the
// controller and lamps up, the machine-room plan, a cab breaker panel, a
// tambour panel, a high-voltage chamber and a pneumatic panel. Each scene is
// kept as a PNG among the build's artefacts; the run leaves the
// missing-file list empty.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "dynamics/safety_alsn.h"
#include "program/engine_binding.h"
#include "program/program.h"
#include "program/reset.h"
#include "render/cab_views.h"
#include "render/frame.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/resources.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/support/screenshot.h"
#include "vehicles/vl82/logic.h"
#include "vehicles/vl82/vl82.h"

namespace {

namespace fs = std::filesystem;

struct Scene {
    const char* Shot;
    int Frames;
    std::function<void()> Set;
};

std::vector<Scene> Scenes;
std::map<std::string, Screenshot> Shots;
std::size_t SceneIndex = 0;
int FrameInScene = 0;

void DrawScene() {
    if (SceneIndex >= Scenes.size()) {
        OnEngineDraw();
        return;
    }
    const Scene& scene = Scenes[SceneIndex];
    {
        std::lock_guard lock(StateMutex);
        if (scene.Set) scene.Set();
    }
    OnEngineDraw();
    if (++FrameInScene == scene.Frames) {
        Shots[scene.Shot] = CaptureFrame();
        SavePng(Shots[scene.Shot], ArtefactPath(std::string(scene.Shot) + ".png"));
        ++SceneIndex;
        FrameInScene = 0;
    }
}

class Vl82Screen : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
        previous_ = fs::current_path();
        work_ = fs::temp_directory_path() / ("vl82_screen_" + std::to_string(::getpid()));
        fs::remove_all(work_);
        fs::copy(fs::path(CABSIM_SOURCE_DIR) / "data", work_, fs::copy_options::recursive);
        fs::remove(work_ / "errors.log");
        fs::current_path(work_);
        std::ofstream(work_ / "Settings.ini", std::ios::app) << "\r\nLocomotiveType=882\r\nLocNum=7\r\n";
        ResetAllState();
    }
    void TearDown() override {
        if (previous_.empty()) return;
        fs::current_path(previous_);
        fs::remove_all(work_);
        ResetAllState();
    }
    fs::path previous_;
    fs::path work_;
};

// The cab under way: the controller at 25, field stage 2, the main
// switches' and the fans' lamps out, the desk light on.
void Running() {
    OpenCabView = 0;
    vl82::Vl82ControllerPosition = 25;
    if (CabControl* second = FindCabControl(vl82::SecondHandle)) second->Position = 2;
    if (CabControl* reverser = FindCabControl(vl82::Reverser)) reverser->Position = 2;
    CabLampLevel = 0.8;
    HeadlightLevel = 0.25;
    LocoSignalLamp = LampGreen;
    vl82::Vl82LineVoltageAc = 24.0f;
}

TEST_F(Vl82Screen, CabAndPanels) {
    Scenes = {
        {"vl82_cab", 8, [] { OpenCabView = 0; }},
        {"vl82_cab_running", 20, Running},
        {"vl82_machine_room_plan", 6, [] { OpenCabView = 1; }},
        {"vl82_cab_breakers", 6, [] { OpenCabView = 2; }},
        {"vl82_tambour_panel", 6, [] { OpenCabView = 4; }},
        {"vl82_high_voltage_chamber", 6, [] { OpenCabView = 6; }},
        {"vl82_pneumatic_panel", 6, [] { OpenCabView = 10; }},
    };
    Shots.clear();
    SceneIndex = 0;
    FrameInScene = 0;

    ASSERT_TRUE(PrepareProgram());
    ASSERT_EQ(LocomotiveType, 882);
    ASSERT_TRUE(LoadEngine(ChooseEngineLibrary()));
    BindDirectGlProcedures();
    ::setenv("QUENBRIX_FRAMES", "70", 1);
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
    ASSERT_EQ(Shots.size(), Scenes.size());

    // The run's missing-file list, written at exit, is empty.
    std::ifstream log(work_ / "errors.log", std::ios::binary);
    std::string logged((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(logged.find_first_not_of("\r\n") == std::string::npos) << logged;
    EXPECT_EQ(CabViewCount, 13);
    EXPECT_EQ(SchematicSheetCount, 4);
    const Screenshot& cab = Shots["vl82_cab"];
    const Screenshot& running = Shots["vl82_cab_running"];
    EXPECT_GT(running.DifferingPixels(cab, 0, 0, 1000, 700), 500) << "the handles and needles moved";
    const Screenshot& plan = Shots["vl82_machine_room_plan"];
    EXPECT_GT(plan.DrawnPixels(0, 0, 1000, 500), 50000);
    EXPECT_GT(Shots["vl82_tambour_panel"].DifferingPixels(plan, 0, 0, 1000, 700), 50000);
    EXPECT_GT(Shots["vl82_pneumatic_panel"].DifferingPixels(Shots["vl82_cab_breakers"], 0, 0, 1000, 700), 50000);
}

}  // namespace
