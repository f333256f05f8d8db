// The real program on the shipped data with the ED4m chosen on the
// direct-current line, in a window on the test display, once with each desk
// layout (number 163 the first, 164 the second): it loads every file it
// asks for without a missing-file message; its cab standing and under
// power and the unit from outside with the pantographs of its motor cars
// raised are kept as pictures under the build folder for a person to look
// at.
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
#include "dynamics/train_brakes.h"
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
#include "vehicles/ed4m/ed4m.h"

namespace {

namespace fs = std::filesystem;

// The frames pictured, each after the values it shows have been set for a
// few frames (the drawn handles and needles follow).
enum Shot : int { CabAtRest, CabRunning, Orbit, ShotCount };
constexpr int FramesPerShot = 40;
constexpr int LastShotFrames = 60;
constexpr const char* ShotNames[ShotCount] = {"cab", "cab_running", "orbit"};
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
    const bool running = shot != CabAtRest;
    Ed4mPantographRaised = running ? 1 : 0;
    Ed4mMainBreakerOn = running ? 1 : 0;
    Ed4mControllerPosition = running ? 3 : 0;
    Ed4mPantographVoltage = running ? 3.3 : 0.0;
    Ed4mPanelLightOn = 1;
    if (SectionCount >= 1) LocoSections[1].TapPosition = running ? 10.0f : 0.0f;
    if (BogieCount >= 1) Bogies[1].Direction = running ? 1 : 0;
    if (WheelsetCount >= 1) Wheelsets[1].WheelSpeedKmh = running ? 60.0f : 0.0f;
    DoorsClosedSide1 = DoorsClosedSide2 = running ? 1 : 0;
    EptPowerOn = running ? 1 : 0;
    HeadlightLevel = running ? 0.5 : 0.0;
    ViewMode = shot == Orbit ? 1 : 0;
    if (shot == Orbit) {
        CameraYaw = 80.0;
        CameraPitch = -20.0;
        OrbitDistance = 34.0;
    }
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

class Ed4mScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
        previous_ = fs::current_path();
        work_ = fs::temp_directory_path() / ("ed4m_screen_" + std::to_string(::getpid()));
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

    // The shipped settings with the ED4m of this number on the
    // direct-current line; the pictures are kept as
    // ed4m_<layout>_<shot>.png.
    void RunAndKeep(const std::string& number, const std::string& layout) {
        std::ofstream(work_ / "Settings.ini", std::ios::app)
            << "LocomotiveType=3154\r\nLocNum=" << number
            << "\r\nRoutePath=sample_dc\r\nWagonsAmount=4\r\nWagonsWithCondition=2\r\n";
        ASSERT_TRUE(PrepareProgram());
        ASSERT_EQ(LocomotiveType, 3154);
        ASSERT_TRUE(LoadEngine(ChooseEngineLibrary()));
        BindDirectGlProcedures();
        ::setenv("QUENBRIX_FRAMES", std::to_string(FramesToRun + 5).c_str(), 1);
        qb::PleaseNoLogo();
        qb::SetViewAngle(60.0f);
        qb::SetCutingPlanes(0.1f, 1500.0f);
        qb::SetGameProcessInterval(25);
        qb::RegProcedure(0, DrawScripted);
        qb::RegProcedure(1, OnEngineProcess);
        qb::RegProcedure(2, OnEngineInit);
        qb::RegProcedure(3, OnEngineFree);
        qb::SetEngineInitParametrs(ScreenWidth, ScreenHeight, ScreenDepth, ScreenFrequency, 0, 0, 0, 1);
        qb::StartEngine();
        ::unsetenv("QUENBRIX_FRAMES");

        EXPECT_EQ(ed4m::SecondLayout(), layout == "b");
        // A fresh run of the shipped data misses nothing.
        EXPECT_EQ(MissingFileCount, 0);
        for (int32_t i = 1; i <= MissingFileCount; ++i) ADD_FAILURE() << MissingFiles[static_cast<std::size_t>(i)];

        for (int shot = 0; shot < ShotCount; ++shot) {
            const std::string name = "ed4m_" + layout + "_" + ShotNames[shot] + ".png";
            ASSERT_FALSE(Shots[shot].Pixels.empty()) << name;
            EXPECT_TRUE(WritePngFile(ScreenshotFolder() + "/" + name, Shots[shot].Width, Shots[shot].Height,
                                     Shots[shot].Pixels));
            EXPECT_GT(ColourCount(Shots[shot]), 20u) << name << " is nearly uniform";
        }
        // The red stripe along the cars shows from outside.
        int red = 0;
        const Picture& orbit = Shots[Orbit];
        for (std::size_t i = 0; i + 2 < orbit.Pixels.size(); i += 3) {
            const int r = orbit.Pixels[i], g = orbit.Pixels[i + 1], b = orbit.Pixels[i + 2];
            red += r > 100 && r > g + 50 && r > b + 50;
        }
        EXPECT_GT(red, orbit.Width * orbit.Height / 400);
    }

    fs::path previous_;
    fs::path work_;
};

TEST_F(Ed4mScreenTest, FirstLayoutCabAndTheUnitOutside) { RunAndKeep("163", "a"); }

TEST_F(Ed4mScreenTest, SecondLayoutCabAndTheUnitOutside) { RunAndKeep("164", "b"); }

}  // namespace
