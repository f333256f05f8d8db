// The real program on the shipped sample route with the 2ES5K loaded (type
// 23152 with its loader alone, until the unit drives), in a window on the
// test display: the machine-room plan, a vestibule panel and the relay
// panels of both sections with their terminal strips. Each scene is kept as
// a PNG among the build's artefacts; the run leaves the missing-file list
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
#include "vehicles/es5k/es5k.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t Es5kType = 23152;

const VehicleRoles Es5kLoader = [] {
    VehicleRoles roles;
    roles.Unit = "es5k";
    roles.LoadResources = es5k_LoadResources;
    roles.SetReadyState = es5k_SetReadyState;
    roles.FreeResources = es5k_FreeResources;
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

class Es5kPanelsScreen : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
        previous_ = fs::current_path();
        work_ = fs::temp_directory_path() / ("es5k_panels_" + std::to_string(::getpid()));
        fs::remove_all(work_);
        fs::copy(fs::path(CABSIM_SOURCE_DIR) / "data", work_, fs::copy_options::recursive);
        fs::remove(work_ / "errors.log");
        fs::current_path(work_);
        std::ofstream(work_ / "Settings.ini", std::ios::app) << "\r\nLocomotiveType=23152\r\nLocNum=57\r\n";
        ResetAllState();
        SetVehicleUnitForTests(Es5kType, &Es5kLoader);
    }
    void TearDown() override {
        SetVehicleUnitForTests(Es5kType, nullptr);
        if (previous_.empty()) return;
        fs::current_path(previous_);
        fs::remove_all(work_);
        ResetAllState();
    }
    fs::path previous_;
    fs::path work_;
};

TEST_F(Es5kPanelsScreen, PlanVestibuleAndRelayPanels) {
    Scenes = {
        {"es5k_machine_room_plan", 6, [] { OpenCabView = 1; }},
        {"es5k_vestibule_panel_section1", 6, [] { OpenCabView = 2; }},
        {"es5k_relay_panel_section1", 6, [] { OpenCabView = 6; }},
        {"es5k_relay_panel_section2", 6, [] { OpenCabView = 7; }},
    };
    Shots.clear();
    SceneIndex = 0;
    FrameInScene = 0;

    ASSERT_TRUE(PrepareProgram());
    ASSERT_EQ(LocomotiveType, Es5kType);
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
    EXPECT_EQ(CabViewCount, 7);
    EXPECT_EQ(SchematicSheetCount, 2);
    const Screenshot& plan = Shots["es5k_machine_room_plan"];
    EXPECT_GT(plan.DrawnPixels(0, 0, 1000, 500), 50000);
    const Screenshot& relays = Shots["es5k_relay_panel_section1"];
    EXPECT_GT(relays.DifferingPixels(plan, 0, 0, 1000, 700), 100000);
    const Screenshot& vestibule = Shots["es5k_vestibule_panel_section1"];
    EXPECT_GT(vestibule.DifferingPixels(relays, 0, 0, 1000, 700), 50000);
}

}  // namespace
