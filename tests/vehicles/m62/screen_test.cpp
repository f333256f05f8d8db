// The real program on the shipped data with the M62 chosen, in a window on
// the test display: the M62 loads every file it asks for without a
// missing-file message; its cab standing and running, the locomotive from
// outside with its exhaust smoking, the machine-room plan and the schematic
// page are kept as pictures under the build folder for a person to look at.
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
#include "render/cab_views.h"
#include "render/frame.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/registries.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/support/png_file.h"
#include "vehicles/m62/m62.h"

namespace {

namespace fs = std::filesystem;

// The frames pictured, each after the values it shows have been set for a
// few frames (the drawn handles and needles follow); the outside view comes
// last, when the running diesel's smoke has had time to rise.
enum Shot : int { CabAtRest, CabRunning, MachineRoom, Schematic, Orbit, ShotCount };
constexpr int FramesPerShot = 40;
constexpr int LastShotFrames = 120;
constexpr const char* ShotNames[ShotCount] = {"m62_cab.png", "m62_cab_running.png", "m62_machine_room.png",
                                              "m62_schematic.png", "m62_orbit.png"};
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
    M62DieselState = running ? 1.0f : 0.0f;
    if (SectionCount >= 1) LocoSections[1].TapPosition = running ? 8.0f : 0.0f;
    if (BogieCount >= 1) Bogies[1].Direction = running ? 1 : 0;
    if (WheelsetCount >= 1) Wheelsets[1].WheelSpeedKmh = running ? 60.0f : 0.0f;
    HeadlightLevel = running ? 0.25 : 0.0;
    ViewMode = shot == Orbit ? 1 : 0;
    if (shot == Orbit) {
        CameraYaw = 60.0;
        CameraPitch = -25.0;
        OrbitDistance = 16.0;
    }
    OpenCabView = shot == MachineRoom ? 1 : 0;
    SchematicPage = shot == Schematic ? 1 : 0;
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

class M62ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
        previous_ = fs::current_path();
        work_ = fs::temp_directory_path() / ("m62_screen_" + std::to_string(::getpid()));
        fs::remove_all(work_);
        fs::copy(fs::path(CABSIM_SOURCE_DIR) / "data", work_, fs::copy_options::recursive);
        fs::current_path(work_);
        // The shipped settings with the M62 chosen.
        std::ofstream(work_ / "Settings.ini", std::ios::app) << "LocomotiveType=1462\r\nLocNum=001\r\n";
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

TEST_F(M62ScreenTest, CabOutsideMachineRoomAndSchematic) {
    ASSERT_TRUE(PrepareProgram());
    ASSERT_EQ(LocomotiveType, 1462);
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

    // A fresh run of the shipped data misses nothing.
    EXPECT_EQ(MissingFileCount, 0);
    for (int32_t i = 1; i <= MissingFileCount; ++i) ADD_FAILURE() << MissingFiles[static_cast<std::size_t>(i)];

    for (int shot = 0; shot < ShotCount; ++shot) {
        ASSERT_FALSE(Shots[shot].Pixels.empty()) << ShotNames[shot];
        EXPECT_TRUE(WritePngFile(ScreenshotFolder() + "/" + ShotNames[shot], Shots[shot].Width, Shots[shot].Height,
                                 Shots[shot].Pixels));
        EXPECT_GT(ColourCount(Shots[shot]), 20u) << ShotNames[shot] << " is nearly uniform";
    }
    // The body's green fills much of the outside picture.
    int green = 0;
    const Picture& orbit = Shots[Orbit];
    for (std::size_t i = 0; i + 2 < orbit.Pixels.size(); i += 3) {
        const int r = orbit.Pixels[i], g = orbit.Pixels[i + 1], b = orbit.Pixels[i + 2];
        green += g > 60 && g > r + 25 && g > b + 10;
    }
    EXPECT_GT(green, orbit.Width * orbit.Height / 30);
}

}  // namespace
