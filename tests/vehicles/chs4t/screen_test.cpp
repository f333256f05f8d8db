// The real program on the shipped sample route driving the ChS4t (type 621)
// in a window on the test display: the cab at rest, the cab with its lamps
// and the controller in the weakening, from outside, the high-voltage
// chamber's overlay with a crank hint, the signal panel behind cab 1 and the
// power sheet with its tap diagram. Each scene is kept as a PNG among the
// build's artefacts; the run leaves the missing-file list empty.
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
#include "dynamics/cab_controls.h"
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

struct Scene {
    const char* Shot;
    int Frames;
    std::function<void()> Set;
};

// The mouse over the crank's right half of the high-voltage chamber's view.
QbPoint MouseOnCrank() { return QbPoint{100, 600}; }
QbPoint (*RealMouse)() = nullptr;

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

class Chs4tScreen : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
        previous_ = fs::current_path();
        work_ = fs::temp_directory_path() / ("chs4t_screen_" + std::to_string(::getpid()));
        fs::remove_all(work_);
        fs::copy(fs::path(CABSIM_SOURCE_DIR) / "data", work_, fs::copy_options::recursive);
        fs::remove(work_ / "errors.log");
        fs::current_path(work_);
        std::ofstream(work_ / "Settings.ini", std::ios::app) << "\r\nLocomotiveType=621\r\n";
        ResetAllState();
    }
    void TearDown() override {
        if (RealMouse) qb::GetMousePos = RealMouse;
        if (previous_.empty()) return;
        fs::current_path(previous_);
        fs::remove_all(work_);
        ResetAllState();
    }
    fs::path previous_;
    fs::path work_;
};

TEST_F(Chs4tScreen, CabOutsideOverlaySignalPanelAndTapDiagram) {
    Scenes = {
        {"chs4t_cab", 8, [] { OpenCabView = 0; }},
        {"chs4t_cab_lit", 8,
         [] {
             FindCabControl(34021)->Position = 7;
             FindCabControl(3401)->Position = 0;
             CircuitsIdle = 0;  // keep the marks set here
             for (int32_t id : {4240, 3360, 3380, 8890, 4370, 4390, 4480, 4500})
                 if (CircuitElement* lamp = FindCircuitElement(id)) lamp->ReturnMark = 1;
             Gauges[1].ShownValue = 9.0;
             Gauges[2].ShownValue = 3.5;
         }},
        {"chs4t_outside", 8,
         [] {
             CircuitsIdle = 1;
             CabEyeLateralShift = 3.0;
         }},
        {"chs4t_high_voltage_overlay", 6,
         [] {
             CabEyeLateralShift = 0.0;
             OpenCabView = 9;
             Doors[3].State = 0;
             RealMouse = qb::GetMousePos;
             qb::GetMousePos = MouseOnCrank;
         }},
        {"chs4t_signal_panel", 6,
         [] {
             qb::GetMousePos = RealMouse;
             OpenCabView = 3;
         }},
        {"chs4t_power_sheet", 6,
         [] {
             OpenCabView = 0;
             SchematicPage = 1;
             LocoSections[1].TapPosition = 5.0f;
         }},
    };
    Shots.clear();
    SceneIndex = 0;
    FrameInScene = 0;

    ASSERT_TRUE(PrepareProgram());
    ASSERT_EQ(LocomotiveType, Chs4tType);
    ASSERT_NE(FindVehicleUnit(Chs4tType), nullptr);
    ASSERT_TRUE(LoadEngine(ChooseEngineLibrary()));
    BindDirectGlProcedures();
    ::setenv("QUENBRIX_FRAMES", "60", 1);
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

    std::ifstream log(work_ / "errors.log", std::ios::binary);
    std::string logged((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(logged.find_first_not_of("\r\n") == std::string::npos) << logged;

    const Screenshot& cab = Shots["chs4t_cab"];
    EXPECT_GT(cab.DrawnPixels(0, 0, 1000, 700), 200000) << "the cab fills the picture";
    EXPECT_GT(Shots["chs4t_cab_lit"].DifferingPixels(cab, 0, 0, 1000, 700), 200);
    EXPECT_GT(Shots["chs4t_outside"].DifferingPixels(cab, 0, 0, 1000, 700), 50000);
    const Screenshot& chamber = Shots["chs4t_high_voltage_overlay"];
    const Screenshot& panel = Shots["chs4t_signal_panel"];
    EXPECT_GT(panel.DifferingPixels(chamber, 0, 0, 1000, 700), 50000);
    EXPECT_GT(Shots["chs4t_power_sheet"].DifferingPixels(panel, 0, 0, 1000, 700), 50000);
}

}  // namespace
