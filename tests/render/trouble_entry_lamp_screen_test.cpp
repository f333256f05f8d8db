// The trouble entry lamp in the real program's frame, on the real engine in
// a window on the test display: while the instructor types a trouble number
// the lamp and its caption show at the top right. The frame is kept as
// "screenshots/trouble_entry_lamp.png" in the build folder.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "program/engine_binding.h"
#include "program/program.h"
#include "program/reset.h"
#include "render/frame.h"
#include "route/trouble_entry.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "tests/support/png_file.h"
#include "tests/support/engine_run.h"
#include "tests/support/shipped_data.h"

namespace {

namespace fs = std::filesystem;

constexpr int FramesToRun = 30;
constexpr int FrameToRead = 20;

struct Frame {
    int Width = 0, Height = 0;
    std::vector<uint8_t> Rgb;  // top row first
    const uint8_t* At(int x, int y) const { return &Rgb[(static_cast<std::size_t>(y) * Width + x) * 3]; }
};

Frame Captured;
int FramesDrawn = 0;

void Capture() {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    Captured.Width = viewport[2];
    Captured.Height = viewport[3];
    std::vector<uint8_t> rgb(static_cast<std::size_t>(Captured.Width) * Captured.Height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, Captured.Width, Captured.Height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    Captured.Rgb.assign(rgb.size(), 0);
    const std::size_t row = static_cast<std::size_t>(Captured.Width) * 3;
    for (int y = 0; y < Captured.Height; ++y)
        std::copy_n(&rgb[(Captured.Height - 1 - y) * row], row, &Captured.Rgb[y * row]);
}

void DrawWithTheLampLit() {
    TroubleEntryLamp = 1;
    OnEngineDraw();
    if (++FramesDrawn == FrameToRead) Capture();
}

class TroubleEntryLampScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
        previous_ = fs::current_path();
        work_ = fs::temp_directory_path() / ("trouble_lamp_screen_" + std::to_string(::getpid()));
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

TEST_F(TroubleEntryLampScreenTest, TheLampShowsAtTheTopRightWhileANumberIsTyped) {
    ASSERT_TRUE(PrepareProgram());
    ASSERT_TRUE(LoadEngine(ChooseEngineLibrary()));
    RunEngine({.Frames = FramesToRun, .Draw = DrawWithTheLampLit, .Process = OnEngineProcess, .Init = OnEngineInit,
               .Free = OnEngineFree, .Width = ScreenWidth, .Height = ScreenHeight, .Depth = ScreenDepth,
               .Frequency = ScreenFrequency, .ViewAngle = 60.0f, .NearPlane = 0.1f, .FarPlane = 1500.0f});

    ASSERT_GE(FramesDrawn, FrameToRead);
    ASSERT_EQ(Captured.Width, ScreenWidth);
    EXPECT_TRUE(WritePngFile(ScreenshotFolder() + "/trouble_entry_lamp.png", Captured.Width, Captured.Height,
                             Captured.Rgb));

    // The lamp: green in the 14-pixel square 10 pixels from the top right.
    const uint8_t* lamp = Captured.At(ScreenWidth - 17, 17);
    EXPECT_EQ(lamp[0], 0x60);
    EXPECT_EQ(lamp[1], 0xF0);
    EXPECT_EQ(lamp[2], 0x40);
    // Its caption left of it, pale text on a dark plate whatever lies behind.
    int light = 0, dark = 0;
    for (int x = ScreenWidth - 90; x < ScreenWidth - 34; ++x)
        for (int y = 10; y < 24; ++y) {
            const uint8_t* p = Captured.At(x, y);
            if (p[0] > 150 && p[1] > 150 && p[2] > 150) ++light;
            if (p[0] < 90 && p[1] < 90 && p[2] < 90) ++dark;
        }
    EXPECT_GT(light, 20);
    EXPECT_GT(dark, 200);
}

}  // namespace
