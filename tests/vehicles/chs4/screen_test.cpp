// The real program on the shipped data and the generated ChS4 assets, in a
// window on the test display: the ChS4 loads every file of its own without
// a missing-file message, and the cab and outside views are kept as
// pictures under the build folder for a person to look at.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "program/engine_binding.h"
#include "program/program.h"
#include "program/reset.h"
#include "render/frame.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "state/variables.h"
#include "state/quenbrix_header.h"
#include "state/resources.h"
#include "tests/support/png_file.h"
#include "vehicles/chs4/chs4.h"

namespace {

namespace fs = std::filesystem;

constexpr int CabFrame = 40;
constexpr int OrbitFrame = 80;
constexpr int FramesToRun = 85;

int FramesDrawn = 0;
std::vector<uint8_t> CabPicture, OrbitPicture;
int PictureWidth = 0, PictureHeight = 0;

std::vector<uint8_t> ReadFrame() {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    PictureWidth = viewport[2];
    PictureHeight = viewport[3];
    std::vector<uint8_t> rgb(static_cast<std::size_t>(PictureWidth) * PictureHeight * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<uint8_t> bottomUp(rgb.size());
    glReadPixels(0, 0, PictureWidth, PictureHeight, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    const std::size_t row = static_cast<std::size_t>(PictureWidth) * 3;
    for (int y = 0; y < PictureHeight; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>((PictureHeight - 1 - y) * row), row,
                    rgb.begin() + static_cast<std::ptrdiff_t>(y * row));
    return rgb;
}

void DrawAndCapture() {
    OnEngineDraw();
    ++FramesDrawn;
    if (FramesDrawn == CabFrame) {
        CabPicture = ReadFrame();
        ViewMode = 1;  // orbit around the locomotive, as NumPad / does
    }
    if (FramesDrawn == OrbitFrame) OrbitPicture = ReadFrame();
}

// The generated models drawn on their own, before the cab drawing exists: the
// body from outside, and the cab from the driver's seat with the needles and
// the controller handle where the cab drawing will pose them, with the cab
// drawing's own turns: the desk frame is turned by -90 about z, so that its
// x points forward, and each item is turned about z, then y, then x.
constexpr int PreviewOutsideFrame = 10;
constexpr int PreviewCabFrame = 20;
std::vector<uint8_t> OutsidePreview, CabPreview;

void DrawModelAt(int32_t model, int32_t texture, float x, float y, float z, float aboutX, float aboutY, float aboutZ) {
    qb::BeginObj3D();
    qb::Position3D(x, y, z);
    qb::RotateZ(aboutZ);
    qb::RotateY(aboutY);
    qb::RotateX(aboutX);
    qb::SetTexture(texture);
    qb::Color3D(0xFFFFFF, 255, 0, 0);
    qb::DrawModel(model, 0, 1);
    qb::EndObj3D();
}

void DrawPreview() {
    ++FramesDrawn;
    const bool outside = FramesDrawn <= PreviewOutsideFrame;
    qb::BeginObj3D();
    if (outside)
        qb::GlLookAt(11.0, 13.0, 5.0, 0.0, 2.0, 1.5, 0, 0, 1);
    else
        qb::GlLookAt(0.6, 7.75, 3.3, 0.45, 9.0, 2.95, 0, 0, 1);
    DrawModelAt(chs4::Models.Body, chs4::BodyTexture, 0, 0, 0, 0, 0, 0);
    qb::BeginObj3D();
    qb::Position3D(0.55f, 7.8f, 3.45f);
    qb::RotateZ(-90.0f);
    DrawModelAt(chs4::Models.Walls, chs4::InteriorTexture, 0, 0, 0, 0, 0, 0);
    DrawModelAt(chs4::Models.Desk, chs4::DeskTexture, 0, 0, 0, 0, 0, 0);
    DrawModelAt(chs4::Models.PacketSwitch, chs4::DeskTexture, 0, 0, 0, 0, 0, 0);
    DrawModelAt(chs4::Models.ReverserHandle, chs4::DeskTexture, 0, 0, 0, 0, 0, 0);
    DrawModelAt(chs4::Models.RadioSet, chs4::DeskTexture, 0, 0, 0, 0, 0, 0);
    DrawModelAt(chs4::Models.ControllerHandle, chs4::DeskTexture, 0.727f, 0.057f, -0.585f, 0, 0, -30);
    DrawModelAt(chs4::Models.MainSwitchDial, chs4::DeskTexture, 0.926f, 0.55f, -0.592f, 0, 0, 0);
    // Main reservoir at 9 atm, brake cylinder 0, equalising and pipe 5.
    const float pressures[][2] = {{0.045f, 130 - 16.4f * 9}, {-0.1f, 130}, {-0.244f, 130 - 25.8f * 5},
                                  {-0.385f, 130 - 25.8f * 5}};
    for (const auto& [y, angle] : pressures)
        DrawModelAt(chs4::Models.PressureNeedle, chs4::DeskTexture, 1.034f, y, -0.457f, angle, -20, 0);
    DrawModelAt(chs4::Models.TapIndicatorNeedle, chs4::DeskTexture, 1.035f, 0.502f, -0.457f, 141, -20, 0);
    for (float y : {0.297f, 0.197f, 0.598f, 0.399f, 0.756f, 0.855f, 1.049f, 0.953f})
        DrawModelAt(chs4::Models.AmmeterNeedle, chs4::DeskTexture, 1.034f, y, -0.457f, 115, -20, 0);
    const float lamps[] = {-0.42f, 0.73f, 0.21f, 0.412f, 1.145f};
    for (int k = 0; k < 5; ++k)
        DrawModelAt(chs4::Models.Lamp, chs4::LampTextures[static_cast<std::size_t>(k * 3)], 0, lamps[k], 0, 0, 0, 0);
    qb::EndObj3D();
    qb::EndObj3D();
    if (FramesDrawn == PreviewOutsideFrame) OutsidePreview = ReadFrame();
    if (FramesDrawn == PreviewCabFrame) CabPreview = ReadFrame();
}

class Chs4ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
        previous_ = fs::current_path();
        work_ = fs::temp_directory_path() / ("chs4_screen_" + std::to_string(::getpid()));
        fs::remove_all(work_);
        fs::copy(fs::path(CABSIM_SOURCE_DIR) / "data", work_, fs::copy_options::recursive);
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

TEST_F(Chs4ScreenTest, LoadsItsOwnFilesAndShowsTheCabAndTheOutside) {
    ASSERT_TRUE(PrepareProgram());
    ASSERT_EQ(LocomotiveType, 523);
    ASSERT_TRUE(LoadEngine(ChooseEngineLibrary()));
    BindDirectGlProcedures();
    ::setenv("QUENBRIX_FRAMES", std::to_string(FramesToRun).c_str(), 1);
    qb::PleaseNoLogo();
    qb::SetViewAngle(60.0f);
    qb::SetCutingPlanes(0.1f, 1500.0f);
    qb::SetGameProcessInterval(25);
    qb::RegProcedure(0, DrawAndCapture);
    qb::RegProcedure(1, OnEngineProcess);
    qb::RegProcedure(2, OnEngineInit);
    qb::RegProcedure(3, OnEngineFree);
    qb::SetEngineInitParametrs(ScreenWidth, ScreenHeight, ScreenDepth, ScreenFrequency, 0, 0, 0, 1);
    qb::StartEngine();
    ::unsetenv("QUENBRIX_FRAMES");

    // Nothing of the ChS4, its sounds or the shared cab parts is missing.
    for (int32_t i = 1; i <= MissingFileCount; ++i) {
        const std::string& message = MissingFiles[static_cast<std::size_t>(i)];
        for (const char* own : {"chs4", "Data\\loc\\", "Data\\sound", "dvornik", "drop_on_glass", "Cab view"})
            EXPECT_EQ(message.find(own), std::string::npos) << message;
    }

    ASSERT_GE(FramesDrawn, OrbitFrame);
    ASSERT_TRUE(WritePngFile(ScreenshotFolder() + "/chs4_cab.png", PictureWidth, PictureHeight, CabPicture));
    ASSERT_TRUE(WritePngFile(ScreenshotFolder() + "/chs4_orbit.png", PictureWidth, PictureHeight, OrbitPicture));
}

TEST_F(Chs4ScreenTest, GeneratedModelsDrawOnTheirOwn) {
    ASSERT_TRUE(PrepareProgram());
    ASSERT_TRUE(LoadEngine(ChooseEngineLibrary()));
    BindDirectGlProcedures();
    ::setenv("QUENBRIX_FRAMES", std::to_string(PreviewCabFrame + 1).c_str(), 1);
    qb::PleaseNoLogo();
    qb::SetViewAngle(60.0f);
    qb::SetCutingPlanes(0.05f, 1500.0f);
    qb::SetGameProcessInterval(25);
    qb::RegProcedure(0, DrawPreview);
    qb::RegProcedure(1, [] {});
    qb::RegProcedure(2, OnEngineInit);
    qb::RegProcedure(3, OnEngineFree);
    qb::SetEngineInitParametrs(ScreenWidth, ScreenHeight, ScreenDepth, ScreenFrequency, 0, 0, 0, 1);
    qb::StartEngine();
    ::unsetenv("QUENBRIX_FRAMES");

    ASSERT_NE(chs4::Models.Body, 0);
    ASSERT_NE(chs4::Models.Desk, 0);
    ASSERT_GE(FramesDrawn, PreviewCabFrame);
    ASSERT_TRUE(WritePngFile(ScreenshotFolder() + "/chs4_body_preview.png", PictureWidth, PictureHeight,
                             OutsidePreview));
    ASSERT_TRUE(WritePngFile(ScreenshotFolder() + "/chs4_cab_preview.png", PictureWidth, PictureHeight, CabPreview));
    // The body's red fills much of the outside picture.
    int red = 0;
    for (std::size_t i = 0; i + 2 < OutsidePreview.size(); i += 3)
        red += OutsidePreview[i] > 110 && OutsidePreview[i + 1] < 70 && OutsidePreview[i + 2] < 70;
    EXPECT_GT(red, PictureWidth * PictureHeight / 50);
}

}  // namespace
