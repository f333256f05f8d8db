// The real program's callbacks on the real engine, in a window on the test
// display: after some frames on the shipped sample route, the HUD's corner
// of the screen holds the drawn pressure graph and force panel.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "program/engine_binding.h"
#include "program/program.h"
#include "program/reset.h"
#include "render/frame.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "tests/support/engine_run.h"
#include "tests/support/shipped_data.h"

namespace {

namespace fs = std::filesystem;

constexpr int FramesToRun = 40;
constexpr int FrameToRead = 30;

struct Region {
    int X, Y, Width, Height;
};

struct Rgb {
    int R, G, B;
    bool operator<(const Rgb& other) const {
        return std::tie(R, G, B) < std::tie(other.R, other.G, other.B);
    }
};

std::vector<Rgb> Screenshot;
int ScreenshotWidth = 0;
int ScreenshotHeight = 0;
int FramesDrawn = 0;

// The whole frame as drawn so far, top row first.
void TakeScreenshot() {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    ScreenshotWidth = viewport[2];
    ScreenshotHeight = viewport[3];
    std::vector<unsigned char> rgba(static_cast<size_t>(ScreenshotWidth) * ScreenshotHeight * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, ScreenshotWidth, ScreenshotHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    Screenshot.assign(rgba.size() / 4, Rgb{});
    for (int y = 0; y < ScreenshotHeight; ++y)
        for (int x = 0; x < ScreenshotWidth; ++x) {
            const unsigned char* p = &rgba[(static_cast<size_t>(ScreenshotHeight - 1 - y) * ScreenshotWidth + x) * 4];
            Screenshot[static_cast<size_t>(y) * ScreenshotWidth + x] = {p[0], p[1], p[2]};
        }
}

void DrawAndCapture() {
    OnEngineDraw();
    if (++FramesDrawn == FrameToRead) TakeScreenshot();
}

// Pixels of the region that differ from its most common colour: the
// background of an empty region is one colour (or a smooth sky).
int DrawnPixels(const Region& region) {
    std::map<Rgb, int> counts;
    for (int y = region.Y; y < region.Y + region.Height; ++y)
        for (int x = region.X; x < region.X + region.Width; ++x)
            ++counts[Screenshot[static_cast<size_t>(y) * ScreenshotWidth + x]];
    int most = 0;
    int total = 0;
    for (const auto& [colour, count] : counts) {
        most = std::max(most, count);
        total += count;
    }
    return total - most;
}

class HudScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
        previous_ = fs::current_path();
        work_ = fs::temp_directory_path() / ("hud_screen_" + std::to_string(::getpid()));
        fs::remove_all(work_);
        CopyShippedData(work_);
        fs::current_path(work_);
        ResetAllState();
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

TEST_F(HudScreenTest, SampleRouteShowsTheHud) {
    ASSERT_TRUE(PrepareProgram());
    ASSERT_TRUE(LoadEngine(ChooseEngineLibrary()));
    RunEngine({.Frames = FramesToRun, .Draw = DrawAndCapture, .Process = OnEngineProcess, .Init = OnEngineInit,
               .Free = OnEngineFree, .Width = ScreenWidth, .Height = ScreenHeight, .Depth = ScreenDepth,
               .Frequency = ScreenFrequency, .ViewAngle = 60.0f, .NearPlane = 0.1f, .FarPlane = 1500.0f});

    ASSERT_GE(FramesDrawn, FrameToRead);
    ASSERT_EQ(ScreenshotWidth, ScreenWidth);
    ASSERT_EQ(ScreenshotHeight, ScreenHeight);
    // The pressure graph at the top left: its grid and the locomotive's
    // reservoir levels.
    EXPECT_GT(DrawnPixels({8, 8, 60, 76}), 60);
    ASSERT_NE(MainFont, 0);
    // The force panel's texts at the right of the top band.
    EXPECT_GT(DrawnPixels({3 * (ScreenWidth / 4), 45, ScreenWidth / 4 - 1, 95}), 100);
    // The grade, speed, acceleration and clock lines at the left.
    EXPECT_GT(DrawnPixels({5, 85, 200, 60}), 100);
}

}  // namespace

// LeakSanitizer takes suppressions from the program itself. Only third-party
// libraries belong here: SDL's video start-up connects to the session bus,
// and libdbus keeps a buffer of that connection until the process ends.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
