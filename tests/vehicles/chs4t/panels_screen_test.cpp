// The real program on the shipped sample route with the ChS4t loaded (type
// 621 with its loader and ready state alone, so the panels show as loaded), in a
// window on the test display: the machine-room plan, the relay and terminal
// assembly and the wall behind cab 2 with their jumper terminals, the
// high-voltage chamber and the desk panel. Each scene is kept as a PNG among
// the build's artefacts; the run leaves the missing-file list empty.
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

#include "circuits/circuit_model.h"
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
#include "vehicles/chs4t/chs4t.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t Chs4tType = 621;

const VehicleRoles Chs4tLoader = [] {
    VehicleRoles roles;
    roles.Unit = "chs4t";
    roles.SetReadyState = chs4t_SetReadyState;
    roles.LoadResources = chs4t_LoadResources;
    roles.FreeResources = chs4t_FreeResources;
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

class Chs4tPanelsScreen : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
        previous_ = fs::current_path();
        work_ = fs::temp_directory_path() / ("chs4t_panels_" + std::to_string(::getpid()));
        fs::remove_all(work_);
        fs::copy(fs::path(CABSIM_SOURCE_DIR) / "data", work_, fs::copy_options::recursive);
        fs::remove(work_ / "errors.log");
        fs::current_path(work_);
        std::ofstream(work_ / "Settings.ini", std::ios::app) << "\r\nLocomotiveType=621\r\n";
        ResetAllState();
        SetVehicleUnitForTests(Chs4tType, &Chs4tLoader);
    }
    void TearDown() override {
        SetVehicleUnitForTests(Chs4tType, nullptr);
        if (previous_.empty()) return;
        fs::current_path(previous_);
        fs::remove_all(work_);
        ResetAllState();
    }
    fs::path previous_;
    fs::path work_;
};

TEST_F(Chs4tPanelsScreen, PlanTerminalViewsChamberAndDeskPanel) {
    Scenes = {
        {"chs4t_machine_room_plan", 6, [] { OpenCabView = 1; }},
        {"chs4t_relay_assembly", 6, [] { OpenCabView = 8; }},
        {"chs4t_wall_behind_cab2", 6, [] { OpenCabView = 5; }},
        {"chs4t_high_voltage_chamber", 6,
         [] {
             OpenCabView = 9;
             Doors[3].State = 0;  // the chamber's door open
         }},
        {"chs4t_desk_panel", 6, [] { OpenCabView = 18; }},
    };
    Shots.clear();
    SceneIndex = 0;
    FrameInScene = 0;

    ASSERT_TRUE(PrepareProgram());
    ASSERT_EQ(LocomotiveType, Chs4tType);
    ASSERT_TRUE(LoadEngine(ChooseEngineLibrary()));
    BindDirectGlProcedures();
    ::setenv("QUENBRIX_FRAMES", "36", 1);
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
    EXPECT_EQ(CabViewCount, 18);
    EXPECT_EQ(TerminalPointCount, 324);
    const Screenshot& plan = Shots["chs4t_machine_room_plan"];
    EXPECT_GT(plan.DrawnPixels(0, 0, 1000, 500), 50000);
    const Screenshot& assembly = Shots["chs4t_relay_assembly"];
    EXPECT_GT(assembly.DifferingPixels(plan, 0, 0, 1000, 700), 100000);
    const Screenshot& wall = Shots["chs4t_wall_behind_cab2"];
    EXPECT_GT(wall.DifferingPixels(assembly, 0, 0, 1000, 700), 50000);
    const Screenshot& chamber = Shots["chs4t_high_voltage_chamber"];
    EXPECT_GT(chamber.DifferingPixels(wall, 0, 0, 1000, 700), 50000);
    const Screenshot& desk = Shots["chs4t_desk_panel"];
    EXPECT_GT(desk.DifferingPixels(chamber, 0, 0, 1000, 700), 50000);
}

}  // namespace
