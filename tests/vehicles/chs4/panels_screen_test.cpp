// The real program on the shipped data with the ChS4: its machine-room plan
// and two of the panels that open from it, drawn from the generated pictures
// with the shared breaker, valve, gauge and cock pictures on them. The
// pictures are kept under the build folder's "screenshots" for a person to
// look at.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "program/engine_binding.h"
#include "program/program.h"
#include "program/reset.h"
#include "render/frame.h"
#include "state/cab_views.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/registries.h"
#include "state/resources.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/support/screenshot.h"
#include "tests/support/engine_run.h"
#include "tests/support/shipped_data.h"

namespace {

namespace fs = std::filesystem;

// The views in the ChS4's order: 1 the plan, 6 the case PR1, 10 the
// pneumatic panel with most of the cocks.
struct Scene {
    const char* File;
    int32_t View;
};
constexpr Scene Scenes[] = {
    {"chs4_machine_room_plan.png", 1},
    {"chs4_case_pr1.png", 6},
    {"chs4_pneumatic_panel.png", 10},
};
constexpr int FramesPerScene = 10;
constexpr int FirstSceneFrame = 20;
constexpr int SceneCount = static_cast<int>(std::size(Scenes));

int FramesDrawn = 0;
Screenshot Shots[SceneCount];

void DrawAndCapture() {
    const int scene = (FramesDrawn - FirstSceneFrame) / FramesPerScene;
    if (FramesDrawn == FirstSceneFrame) {
        // The cases are shown with their doors open, as after a click on each.
        for (int32_t i = 1; i <= DoorCount; ++i) Doors[static_cast<std::size_t>(i)].State = 0;
    }
    if (FramesDrawn >= FirstSceneFrame && scene < SceneCount) OpenCabView = Scenes[scene].View;
    OnEngineDraw();
    ++FramesDrawn;
    // The last frame of each scene is kept: by then the view's picture and
    // the needles have settled.
    if (FramesDrawn >= FirstSceneFrame && (FramesDrawn - FirstSceneFrame) % FramesPerScene == 0 && scene < SceneCount)
        Shots[scene] = CaptureFrame();
}

class Chs4PanelsScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
        previous_ = fs::current_path();
        work_ = fs::temp_directory_path() / ("chs4_panels_screen_" + std::to_string(::getpid()));
        fs::remove_all(work_);
        CopyShippedData(work_);
        fs::current_path(work_);
        ResetAllState();
        FramesDrawn = 0;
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

TEST_F(Chs4PanelsScreenTest, ThePlanAndItsPanelsAreDrawnFromTheGeneratedPictures) {
    ASSERT_TRUE(PrepareProgram());
    ASSERT_EQ(LocomotiveType, 523);
    ASSERT_TRUE(LoadEngine(ChooseEngineLibrary()));
    const int frames = FirstSceneFrame + SceneCount * FramesPerScene + 1;
    RunEngine({.Frames = frames, .Draw = DrawAndCapture, .Process = OnEngineProcess, .Init = OnEngineInit,
               .Free = OnEngineFree, .Width = ScreenWidth, .Height = ScreenHeight, .Depth = ScreenDepth,
               .Frequency = ScreenFrequency, .ViewAngle = 60.0f, .NearPlane = 0.1f, .FarPlane = 1500.0f});

    // Every shared picture of the panels was there to load.
    for (int32_t i = 1; i <= MissingFileCount; ++i) {
        const std::string& message = MissingFiles[static_cast<std::size_t>(i)];
        EXPECT_EQ(message.find("Data\\loc\\"), std::string::npos) << message;
        EXPECT_EQ(message.find("data\\loc\\"), std::string::npos) << message;
    }
    ASSERT_GE(FramesDrawn, frames - 1);
    for (int k = 0; k < SceneCount; ++k) {
        SCOPED_TRACE(Scenes[k].File);
        const Screenshot& shot = Shots[k];
        ASSERT_GT(shot.Width, 0);
        EXPECT_TRUE(SavePng(shot, ArtefactPath(Scenes[k].File)));
        // The view's picture fills much of the screen with its drawing.
        EXPECT_GT(shot.DrawnPixels(0, 0, shot.Width, shot.Height), shot.Width * shot.Height / 20);
        if (k > 0) {
            EXPECT_GT(shot.DifferingPixels(Shots[k - 1], 0, 0, shot.Width, shot.Height / 2), 10000);
        }
    }
}

}  // namespace
