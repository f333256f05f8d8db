// The real program on the shipped sample route with the VL80t (type 880,
// number 1422, with the electro-pneumatic brake), in a window on the test
// display: the cab at rest, the cab under way with the handles, needles,
// tap indicator and lamps up, the overlay's two lines with the receiver
// there, and both sections from the orbit camera. Each scene is kept as a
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

#include "dynamics/safety_alsn.h"
#include "links/receiver.h"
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
#include "vehicles/vl80t/logic.h"
#include "vehicles/vl80t/vl80t.h"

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

class Vl80tScreen : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
        previous_ = fs::current_path();
        work_ = fs::temp_directory_path() / ("vl80t_screen_" + std::to_string(::getpid()));
        fs::remove_all(work_);
        fs::copy(fs::path(CABSIM_SOURCE_DIR) / "data", work_, fs::copy_options::recursive);
        fs::remove(work_ / "errors.log");
        fs::current_path(work_);
        std::ofstream(work_ / "Settings.ini", std::ios::app) << "\r\nLocomotiveType=880\r\nLocNum=1422\r\n";
        ResetAllState();
    }
    void TearDown() override {
        ReceiverPresent = 0;
        if (previous_.empty()) return;
        fs::current_path(previous_);
        fs::remove_all(work_);
        ResetAllState();
    }
    fs::path previous_;
    fs::path work_;
};

void SetMark(int32_t id, uint8_t mark) {
    if (CircuitElement* element = FindCircuitElement(id)) element->ReturnMark = mark;
}

// Under way: controller at run-up, reverser forward, the tap at 20, the
// needles on their readings and some of the signal panel lit.
void Running() {
    OpenCabView = 0;
    ViewMode = 0;
    if (CabControl* controller = FindCabControl(vl80t::Controller)) controller->Position = 5;
    if (CabControl* reverser = FindCabControl(vl80t::Reverser)) reverser->Position = 1;
    for (int32_t id : {2231, 2233, 2235, 2237, 2239, 22311, 2241, 2243, 2245, 2247, 2249, 22411, 22413})
        if (CabControl* toggle = FindCabControl(id)) toggle->Position = 1;
    if (LocoSection* first = vl80t::Section(1)) first->TapPosition = 20.0f;
    const double shown[] = {5.0, 5.0, 9.0, 0.0, 700.0, 650.0, 25000.0, 900.0};
    for (int g = 1; g <= 8 && g < static_cast<int>(Gauges.size()); ++g)
        Gauges[static_cast<std::size_t>(g)].ShownValue = shown[g - 1];
    for (int32_t lamp : {30101, 30601, 311001}) SetMark(lamp, 1);
    CabLampLevel = 0.8;
    LocoSignalLamp = LampGreen;
    VigilanceLateAck = 1;
}

void WithReceiver() {
    Running();
    ReceiverPresent = 1;
    vl80t::ReceiverAcceptedText = "d9_0_0_1_1_0_0_0_1_1_1_1_1_1_1_1_1_1_1_1_1_1_1_0_0";
}

void Orbit() {
    ReceiverPresent = 0;
    OpenCabView = 0;
    ViewMode = 1;  // orbit around the locomotive, as NumPad / does
    CameraYaw = 60.0;
    CameraPitch = -20.0;
    OrbitDistance = 30.0;
    if (LocoSection* first = vl80t::Section(1)) first->PantographHeight1 = 1.0;
    if (LocoSection* second = vl80t::Section(2)) second->PantographHeight1 = 1.0;
}

TEST_F(Vl80tScreen, CabOverlayAndBothSections) {
    Scenes = {
        {"vl80t_cab", 8, [] { OpenCabView = 0; }},
        {"vl80t_cab_running", 20, Running},
        {"vl80t_overlay_receiver", 8, WithReceiver},
        {"vl80t_orbit", 12, Orbit},
    };
    Shots.clear();
    SceneIndex = 0;
    FrameInScene = 0;

    ASSERT_TRUE(PrepareProgram());
    ASSERT_EQ(LocomotiveType, 880);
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
    EXPECT_EQ(LocoEquipmentVariant, 1);
    const Screenshot& cab = Shots["vl80t_cab"];
    const Screenshot& running = Shots["vl80t_cab_running"];
    EXPECT_GT(cab.DrawnPixels(0, 0, 1000, 700), 200000);
    EXPECT_GT(running.DifferingPixels(cab, 0, 0, 1000, 700), 500) << "the handles and needles moved";
    EXPECT_GT(Shots["vl80t_overlay_receiver"].DifferingPixels(running, 0, 0, 1000, 40), 200) << "the receiver line";
    EXPECT_GT(Shots["vl80t_orbit"].DifferingPixels(running, 0, 0, 1000, 700), 100000);
}

}  // namespace
