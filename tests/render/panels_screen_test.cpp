// The real program on the shipped sample route, in a window on the test
// display, driving the hand-made panel vehicle: the machine-room plan, a
// pop-up panel, rain on the windscreen with the wiper moving, and the track
// profile strip. Each scene is kept as a PNG under the build folder's
// "screenshots".
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "circuits/circuit_model.h"
#include "platform/cp1251.h"
#include "program/engine_binding.h"
#include "program/program.h"
#include "program/reset.h"
#include "render/frame.h"
#include "render/wiper.h"
#include "route/station_table.h"
#include "route/traffic.h"
#include "state/cab_views.h"
#include "state/dispatch.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/render/helpers/panel_vehicle.h"
#include "tests/support/screenshot.h"
#include "tests/support/engine_run.h"
#include "tests/support/shipped_data.h"

namespace {

namespace fs = std::filesystem;

// The panel vehicle stands in for the ChS4 under its type code.
constexpr int32_t PanelVehicleType = 523;

void LoadPanelVehicle() {
    panel_vehicle::Register();
    // Where a cab of this size puts the driver's eye and the wiper.
    CabEyeLateral = 0.6;
    CabEyeForward = 7.8;
    CabEyeHeight = 3.6;
    WiperEndAngle = 50.0f;
    WiperAngle = 50.0;
    WiperDrawnAngle = 50.0;
}

// The windscreen: a frame round two panes ahead of the driver and a pale
// backdrop beyond it, so the drops and the blades show against something.
void DrawPanelVehicleCab() {
    if (ViewMode != 0 || SectionCount < 1) return;
    const LocoSection& section = LocoSections[1];
    qb::Position3D(static_cast<float>(section.DrawX), static_cast<float>(section.DrawY),
                   static_cast<float>(section.PosZ));
    qb::RotateZ(static_cast<float>(90.0 - CabHeading));
    qb::SetTexture(0);
    struct Box {
        float X, Y, Z, W, D, H;
        uint32_t Colour;
    };
    const Box boxes[] = {
        {0.0f, 40.0f, 4.0f, 60.0f, 1.0f, 30.0f, 0xC8B4A0},  // backdrop
        {0.0f, 9.6f, 2.9f, 2.8f, 0.1f, 0.12f, 0x303030},    // sill
        {0.0f, 9.9f, 4.25f, 2.8f, 0.1f, 0.12f, 0x303030},   // top rail
        {0.0f, 9.75f, 3.6f, 0.1f, 0.1f, 1.4f, 0x303030},    // middle post
        {1.35f, 9.75f, 3.6f, 0.12f, 0.1f, 1.4f, 0x303030},
        {-1.35f, 9.75f, 3.6f, 0.12f, 0.1f, 1.4f, 0x303030},
    };
    for (const Box& box : boxes) {
        qb::BeginObj3D();
        qb::Position3D(box.X, box.Y, box.Z);
        qb::Color3D(box.Colour, 255, 0, 0);
        qb::DrawCube(box.W, box.D, box.H);
        qb::EndObj3D();
    }
    DrawWiperAndDrops(0, 0.54f, 9.5f, 3.0f, 1.45f, 0.8f, -17.0f, 6.0f);
    DrawWiperAndDrops(0, -0.54f, 9.5f, 3.0f, 1.45f, 0.8f, -17.0f, -6.0f);
}

const VehicleRoles PanelVehicle = [] {
    VehicleRoles roles;
    roles.Unit = "panel test vehicle";
    roles.LoadResources = LoadPanelVehicle;
    roles.DrawCab = DrawPanelVehicleCab;
    return roles;
}();

// What the frames show, scene by scene: the state a scene sets before its
// first frame, the frames it runs, and the shot taken after its last.
struct Scene {
    const char* Shot;
    int Frames;
    std::function<void()> Set;
    std::function<void()> EachFrame;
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
        if (scene.EachFrame) scene.EachFrame();
    }
    OnEngineDraw();
    if (++FrameInScene == scene.Frames) {
        Shots[scene.Shot] = CaptureFrame();
        SavePng(Shots[scene.Shot], ArtefactPath(std::string(scene.Shot) + ".png"));
        ++SceneIndex;
        FrameInScene = 0;
    }
}

void ShowThePlan() {
    OpenCabView = 1;
    ShowInfo = 0;
    LocoSections[1].PantographHeight1 = 1.0;
    LocoSections[1].PantographHeight2 = 0.3;
    Handbrakes[1].Applied = 1;
    if (Reservoir* cylinder = FindReservoir(panel_vehicle::BrakeCylinder + 2)) cylinder->Pressure = 3.0f;
}

void ShowThePanel() {
    OpenCabView = panel_vehicle::PanelView;
    ShowInfo = 1;
    JumperCount = 0;
    AddJumper(1, 2, panel_vehicle::PanelView);
    Relays[2].Armed = 0;  // the kind-2 breaker has tripped free
    Doors[1].State = 0;
    AirValves[1].ManualFlag = 2;
    if (Reservoir* cylinder = FindReservoir(panel_vehicle::BrakeCylinder)) cylinder->Pressure = 3.5f;
    Gauges[1].ShownValue = 3.5;
}

void StartTheRain() {
    OpenCabView = 0;
    ShowInfo = 0;
    RainIntensity = 250;
    RainTarget = 250;
    WiperSpeed = 8.0f;
    for (int k = 1; k <= RainDropCount; k += 2) RainDrops[static_cast<std::size_t>(k)].Alpha = 190;
}

// The wiper sweeps on between frames whatever the frame rate; the frame rate
// the process tick counts stays 0 for the first second, and the drops show
// only above 20 frames a second.
void SweepTheWiper() {
    FramesPerSecond = 30;
    UpdateWiperAndRain();
    UpdateWiperAndRain();
}

void ShowTheProfile() {
    RainIntensity = 0;
    RainTarget = 0;
    WiperSpeed = 0.0f;
    ShowInfo = 1;
    SchematicPage = 0;
    Timetable.resize(1);
    Timetable.push_back({CurrentTrackElement + 11, 0, 0, 0, 0, "Берёзовая"_cp});
    Timetable.push_back({CurrentTrackElement + 90, 0, 0, 0, 0, "Липки"_cp});
    TimetableCount = 2;
    TrafficTrain.Element = CurrentTrackElement + 55;
}

class PanelsScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
        previous_ = fs::current_path();
        work_ = fs::temp_directory_path() / ("panels_screen_" + std::to_string(::getpid()));
        fs::remove_all(work_);
        CopyShippedData(work_);
        fs::current_path(work_);
        // The vehicle's own pictures, painted here.
        fs::path fixtures = fs::path(CABSIM_SOURCE_DIR) / "tests" / "fixtures" / "render";
        std::string paint = std::string(CABSIM_BINARY_DIR) + "/bin/painter " +
                            (fixtures / "panel_vehicle_pictures.txt").string() + " > /dev/null";
        ASSERT_EQ(std::system(paint.c_str()), 0);
        ResetAllState();
        SetVehicleUnitForTests(PanelVehicleType, &PanelVehicle);
    }
    void TearDown() override {
        SetVehicleUnitForTests(PanelVehicleType, nullptr);
        if (previous_.empty()) return;
        fs::current_path(previous_);
        fs::remove_all(work_);
        ResetAllState();
    }
    fs::path previous_;
    fs::path work_;
};

}  // namespace

TEST_F(PanelsScreenTest, PlanPanelRainAndProfile) {
    Scenes = {
        {"panels_machine_room_plan", 6, ShowThePlan, nullptr},
        {"panels_popup_panel", 6, ShowThePanel, nullptr},
        {"windscreen_rain_1", 6, StartTheRain, SweepTheWiper},
        {"windscreen_rain_2", 3, nullptr, SweepTheWiper},
        {"track_profile", 6, ShowTheProfile, nullptr},
    };
    Shots.clear();
    SceneIndex = 0;
    FrameInScene = 0;

    ASSERT_TRUE(PrepareProgram());
    ASSERT_TRUE(LoadEngine(ChooseEngineLibrary()));
    RunEngine({.Frames = 40, .Draw = DrawScene, .Process = OnEngineProcess, .Init = OnEngineInit, .Free = OnEngineFree,
               .Width = ScreenWidth, .Height = ScreenHeight, .Depth = ScreenDepth, .Frequency = ScreenFrequency,
               .ViewAngle = 60.0f, .NearPlane = 0.1f, .FarPlane = 1500.0f});
    ASSERT_EQ(Shots.size(), Scenes.size());

    // The plan: its picture over most of the screen, the wheels on it.
    const Screenshot& plan = Shots["panels_machine_room_plan"];
    ASSERT_EQ(plan.Width, ScreenWidth);
    EXPECT_GT(plan.DrawnPixels(0, 0, 1000, 500), 50000);
    // Wheel 1's picture (centre 170, 440) is drawn over the plan's frame.
    EXPECT_GT(plan.DrawnPixels(150, 420, 40, 40), 200);
    // The pop-up panel differs from the plan where it lies.
    const Screenshot& panel = Shots["panels_popup_panel"];
    EXPECT_GT(panel.DifferingPixels(plan, 0, 0, 640, 480), 100000);
    // The tripped breaker's red flag at its foot (x 90..122, y 40..120).
    int red = 0;
    for (int y = 100; y < 120; ++y)
        for (int x = 92; x < 120; ++x) {
            Screenshot::Colour c = panel.At(x, y);
            red += c.R > 180 && c.G < 90 && c.B < 90;
        }
    EXPECT_GT(red, 50);
    // Rain: the drops show on the glass ahead, and the blade has moved
    // between the two shots.
    const Screenshot& rain1 = Shots["windscreen_rain_1"];
    const Screenshot& rain2 = Shots["windscreen_rain_2"];
    EXPECT_GT(rain1.DrawnPixels(ScreenWidth / 4, ScreenHeight / 3, ScreenWidth / 2, ScreenHeight / 2), 5000);
    EXPECT_GT(rain2.DifferingPixels(rain1, 0, ScreenHeight / 3, ScreenWidth, 2 * ScreenHeight / 3), 2000);
    // The profile strip across the top 150 rows.
    const Screenshot& profile = Shots["track_profile"];
    EXPECT_GT(profile.DrawnPixels(275, 0, ScreenWidth - 275, 150), 1000);
}
