// The real program on the shipped sample route with the VL80t loaded (type
// 880, number 1422, with its loader and running order alone until the unit
// drives), in a window on the test display: the machine-room plan, the
// relay panels 215 of both sections, and corridor 1 with its terminal
// strips (the view placed so that its upper strip shows). Each scene is kept as a
// PNG among the build's artefacts; the run leaves the missing-file list
// empty.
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

#include "program/engine_binding.h"
#include "program/program.h"
#include "program/reset.h"
#include "render/cab_views.h"
#include "render/frame.h"
#include "state/dispatch.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/resources.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/support/screenshot.h"
#include "vehicles/vl80t/vl80t.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t Vl80tType = 880;

const VehicleRoles Vl80tLoader = [] {
    VehicleRoles roles;
    roles.Unit = "vl80t";
    roles.SetReadyState = vl80t_SetReadyState;
    roles.LoadResources = vl80t_LoadResources;
    roles.FreeResources = vl80t_FreeResources;
    return roles;
}();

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
        if (FrameInScene == 0 && scene.Set) scene.Set();
    }
    OnEngineDraw();
    if (++FrameInScene == scene.Frames) {
        Shots[scene.Shot] = CaptureFrame();
        SavePng(Shots[scene.Shot], ArtefactPath(std::string(scene.Shot) + ".png"));
        ++SceneIndex;
        FrameInScene = 0;
    }
}

class Vl80tPanelsScreen : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
        previous_ = fs::current_path();
        work_ = fs::temp_directory_path() / ("vl80t_panels_" + std::to_string(::getpid()));
        fs::remove_all(work_);
        fs::copy(fs::path(CABSIM_SOURCE_DIR) / "data", work_, fs::copy_options::recursive);
        fs::remove(work_ / "errors.log");
        fs::current_path(work_);
        std::ofstream(work_ / "Settings.ini", std::ios::app) << "\r\nLocomotiveType=880\r\nLocNum=1422\r\n";
        ResetAllState();
        SetVehicleUnitForTests(Vl80tType, &Vl80tLoader);
    }
    void TearDown() override {
        SetVehicleUnitForTests(Vl80tType, nullptr);
        if (previous_.empty()) return;
        fs::current_path(previous_);
        fs::remove_all(work_);
        ResetAllState();
    }
    fs::path previous_;
    fs::path work_;
};

TEST_F(Vl80tPanelsScreen, PlanRelayPanelsAndCorridor) {
    Scenes = {
        {"vl80t_machine_room_plan", 6, [] { OpenCabView = 1; }},
        {"vl80t_relay_panel_215", 6, [] { OpenCabView = 2; }},
        {"vl80t_relay_panel_215_section2", 6, [] { OpenCabView = 3; }},
        {"vl80t_corridor1", 6,
         [] {
             OpenCabView = 8;
             CabViews[8].Y = -650;
         }},
    };
    Shots.clear();
    SceneIndex = 0;
    FrameInScene = 0;

    ASSERT_TRUE(PrepareProgram());
    ASSERT_EQ(LocomotiveType, Vl80tType);
    ASSERT_TRUE(LoadEngine(ChooseEngineLibrary()));
    BindDirectGlProcedures();
    ::setenv("QUENBRIX_FRAMES", "30", 1);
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
    EXPECT_EQ(CabViewCount, 17);
    EXPECT_EQ(LocoEquipmentVariant, 1);
    const Screenshot& plan = Shots["vl80t_machine_room_plan"];
    EXPECT_GT(plan.DrawnPixels(0, 0, 1000, 500), 50000);
    const Screenshot& panel = Shots["vl80t_relay_panel_215"];
    EXPECT_GT(panel.DifferingPixels(plan, 0, 0, 1000, 700), 100000);
    const Screenshot& second = Shots["vl80t_relay_panel_215_section2"];
    EXPECT_GT(second.DifferingPixels(plan, 0, 0, 1000, 700), 100000);
    const Screenshot& corridor = Shots["vl80t_corridor1"];
    EXPECT_GT(corridor.DifferingPixels(panel, 0, 0, 1000, 700), 50000);
}

}  // namespace
