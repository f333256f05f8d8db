// The real program on the shipped data with the ChS8 chosen, in a window on
// the test display: the ChS8 loads every file it asks for without a
// missing-file message; its cab, the plan of both sections, the
// high-voltage chamber with its tap drive, a terminal assembly and the two
// sections from outside are kept as pictures under the build folder for a
// person to look at.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "dynamics/safety_alsn.h"
#include "program/engine_binding.h"
#include "program/program.h"
#include "program/reset.h"
#include "render/frame.h"
#include "state/cab_views.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/registries.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/support/png_file.h"
#include "tests/support/shipped_data.h"
#include "vehicles/chs8/chs8.h"
#include "tests/support/engine_run.h"

namespace {

namespace fs = std::filesystem;

// The frames pictured, each after the values it shows have been set for a
// few frames.
enum Shot : int { Cab, Plan, HighVoltage, Terminals, Orbit, ShotCount };
constexpr int FramesPerShot = 40;
constexpr int LastShotFrames = 60;
constexpr const char* ShotNames[ShotCount] = {"chs8_cab.png", "chs8_plan.png", "chs8_high_voltage.png",
                                              "chs8_terminals.png", "chs8_orbit.png"};
constexpr int FramesToRun = (ShotCount - 1) * FramesPerShot + LastShotFrames;

struct Picture {
    std::vector<uint8_t> Pixels;
    int Width = 0, Height = 0;
};

int FramesDrawn = 0;
Picture Shots[ShotCount];

void Capture(Picture& picture) {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    picture.Width = viewport[2];
    picture.Height = viewport[3];
    std::vector<uint8_t> bottomUp(static_cast<std::size_t>(picture.Width) * picture.Height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, picture.Width, picture.Height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    picture.Pixels.resize(bottomUp.size());
    const std::size_t row = static_cast<std::size_t>(picture.Width) * 3;
    for (int y = 0; y < picture.Height; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>((picture.Height - 1 - y) * row), row,
                    picture.Pixels.begin() + static_cast<std::ptrdiff_t>(y * row));
}

// The colours of a picture, coarsely: a uniform picture has one.
std::size_t ColourCount(const Picture& picture) {
    std::set<int> colours;
    for (std::size_t i = 0; i + 2 < picture.Pixels.size(); i += 3)
        colours.insert((picture.Pixels[i] >> 4) << 8 | (picture.Pixels[i + 1] >> 4) << 4 | (picture.Pixels[i + 2] >> 4));
    return colours.size();
}

// The driver's state for each shot, set under the state lock before the
// frame is drawn.
void ScriptFrame(int shot) {
    GameClockSeconds = 10 * 3600.0;
    Hour = 10;
    Minute = 0;
    ViewMode = shot == Orbit ? 1 : 0;
    if (shot == Orbit) {
        CameraYaw = 60.0;
        CameraPitch = -25.0;
        OrbitDistance = 16.0;
    }
    OpenCabView = shot == Plan ? 1 : shot == HighVoltage ? 15 : shot == Terminals ? 11 : 0;
    LocoSignalLamp = LampGreen;
}

void DrawScripted() {
    std::lock_guard lock(StateMutex);
    const int shot = std::min(FramesDrawn / FramesPerShot, ShotCount - 1);
    ++FramesDrawn;
    ScriptFrame(shot);
    DrawFrame();
    if (shot < ShotCount - 1 && FramesDrawn % FramesPerShot == 0) Capture(Shots[shot]);
    if (FramesDrawn == FramesToRun) {
        Capture(Shots[shot]);
        qb::QuitEngine();
    }
}

class Chs8ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
        previous_ = fs::current_path();
        work_ = fs::temp_directory_path() / ("chs8_screen_" + std::to_string(::getpid()));
        fs::remove_all(work_);
        CopyShippedData(work_);
        fs::current_path(work_);
        // The shipped settings with the ChS8 chosen.
        std::ofstream(work_ / "Settings.ini", std::ios::app) << "LocomotiveType=812\r\nLocNum=001\r\n";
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

TEST_F(Chs8ScreenTest, CabPlanViewsAndBothSections) {
    ASSERT_TRUE(PrepareProgram());
    ASSERT_EQ(LocomotiveType, 812);
    ASSERT_TRUE(LoadEngine(ChooseEngineLibrary()));
    RunEngine({.Frames = FramesToRun + 5, .Draw = DrawScripted, .Process = OnEngineProcess, .Init = OnEngineInit,
               .Free = OnEngineFree, .Width = ScreenWidth, .Height = ScreenHeight, .Depth = ScreenDepth,
               .Frequency = ScreenFrequency, .ViewAngle = 60.0f, .NearPlane = 0.1f, .FarPlane = 1500.0f});

    // A fresh run of the shipped data misses nothing.
    EXPECT_EQ(MissingFileCount, 0);
    for (int32_t i = 1; i <= MissingFileCount; ++i) ADD_FAILURE() << MissingFiles[static_cast<std::size_t>(i)];

    for (int shot = 0; shot < ShotCount; ++shot) {
        ASSERT_FALSE(Shots[shot].Pixels.empty()) << ShotNames[shot];
        EXPECT_TRUE(WritePngFile(ScreenshotFolder() + "/" + ShotNames[shot], Shots[shot].Width, Shots[shot].Height,
                                 Shots[shot].Pixels));
        EXPECT_GT(ColourCount(Shots[shot]), 20u) << ShotNames[shot] << " is nearly uniform";
    }
    // The bodies' blue fills much of the outside picture.
    int blue = 0;
    const Picture& orbit = Shots[Orbit];
    for (std::size_t i = 0; i + 2 < orbit.Pixels.size(); i += 3) {
        const int r = orbit.Pixels[i], g = orbit.Pixels[i + 1], b = orbit.Pixels[i + 2];
        blue += b > 90 && b > r + 40 && b > g + 20;
    }
    EXPECT_GT(blue, orbit.Width * orbit.Height / 40);
}

}  // namespace
