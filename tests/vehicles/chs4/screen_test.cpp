// The real program on the shipped data and the generated ChS4 assets, in a
// window on the test display: the ChS4 loads every file of its own without
// a missing-file message; its cab standing and at speed, with the reverser
// thrown forward and backward, its overlay and the locomotive from outside
// with a pantograph raised and lowered are kept as pictures under the build
// folder for a person to look at.
#include <GL/gl.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "dynamics/brake_valves.h"
#include "dynamics/cab_controls.h"
#include "dynamics/safety_alsn.h"
#include "program/engine_binding.h"
#include "program/program.h"
#include "program/reset.h"
#include "render/frame.h"
#include "render/vehicle_drawing.h"
#include "state/cab_views.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"
#include "state/variables.h"
#include "state/quenbrix_header.h"
#include "state/resources.h"
#include "tests/support/png_file.h"
#include "tests/support/shipped_data.h"
#include "vehicles/chs4/chs4.h"
#include "tests/support/engine_run.h"

namespace {

namespace fs = std::filesystem;

// The cab drawing, scripted frame by frame: the values a frame should show
// are set under the state lock right before it is drawn, so neither the
// process tick nor the simulation thread moves them in between.
constexpr int RestFrame = 30;           // the cab standing
constexpr int RestNoNeedleFrame = 31;   // the same without the speedometer's needle and pens
// The reverser thrown forward, then backward, then forward again, each
// pictured on the last of its frames.
constexpr int ReverserForwardFrame = 34;
constexpr int ReverserBackwardFrame = 37;
constexpr int ReverserForwardAgainFrame = 38;
constexpr int SpeedFrame = 60;          // the speedometer at 80 km/h
constexpr int SpeedNoNeedleFrame = 61;  // the same without the needle and pens
// Then the driver's keys move the handles: the frames this takes depend on
// the process ticks between them. Counted from the frame that showed them:
constexpr int RaisedAfterKeys = 30;   // orbit view, pantograph 1 raised
constexpr int LoweredAfterKeys = 31;  // both lowered
constexpr int OverlayAfterKeys = 40;  // the high-voltage chamber with the tap drive
constexpr int MostKeyFrames = 2000;
constexpr int FramesToRun = SpeedNoNeedleFrame + MostKeyFrames + OverlayAfterKeys + 5;

struct Picture {
    std::vector<uint8_t> Pixels;
    int Width = 0, Height = 0;
};

int FramesDrawn = 0;
Picture CabRest, CabRestNoNeedle, CabSpeed, CabSpeedNoNeedle, CabHandles, OrbitRaised, OrbitLowered, Overlay;
Picture ReverserForward, ReverserBackward, ReverserForwardAgain;

std::vector<uint8_t> ReadFrame(int& width, int& height) {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    width = viewport[2];
    height = viewport[3];
    std::vector<uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<uint8_t> bottomUp(rgb.size());
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row), row,
                    rgb.begin() + static_cast<std::ptrdiff_t>(y * row));
    return rgb;
}

void Capture(Picture& picture) { picture.Pixels = ReadFrame(picture.Width, picture.Height); }

// Pixels that differ clearly between two pictures of one size.
int DifferingPixels(const Picture& a, const Picture& b) {
    if (a.Pixels.size() != b.Pixels.size()) return -1;
    int count = 0;
    for (std::size_t i = 0; i + 2 < a.Pixels.size(); i += 3) {
        int d = 0;
        for (std::size_t c = 0; c < 3; ++c) d += std::abs(int(a.Pixels[i + c]) - int(b.Pixels[i + c]));
        count += d > 30;
    }
    return count;
}

// The same within the bottom sixth of the left half of the pictures: the
// left of the desk, where the reverser stands, below the gauges and the
// loading line, whose needles and percentage move on their own.
int DifferingPixelsLowerLeft(const Picture& a, const Picture& b) {
    if (a.Pixels.size() != b.Pixels.size()) return -1;
    int count = 0;
    for (int y = a.Height * 5 / 6; y < a.Height; ++y)
        for (int x = 0; x < a.Width / 2; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * a.Width + x) * 3;
            int d = 0;
            for (std::size_t c = 0; c < 3; ++c) d += std::abs(int(a.Pixels[i + c]) - int(b.Pixels[i + c]));
            count += d > 30;
        }
    return count;
}

// The pixels that differ clearly between two pictures of one size.
std::vector<bool> DifferingMask(const Picture& a, const Picture& b) {
    std::vector<bool> mask(a.Pixels.size() / 3, false);
    if (a.Pixels.size() != b.Pixels.size()) return mask;
    for (std::size_t i = 0; i + 2 < a.Pixels.size(); i += 3) {
        int d = 0;
        for (std::size_t c = 0; c < 3; ++c) d += std::abs(int(a.Pixels[i + c]) - int(b.Pixels[i + c]));
        mask[i / 3] = d > 30;
    }
    return mask;
}

// Where two pictures differ: the box around the differing pixels, for the
// failure messages.
std::string DifferenceBox(const Picture& a, const Picture& b) {
    if (a.Pixels.size() != b.Pixels.size() || a.Width == 0) return "different sizes";
    int left = a.Width, top = a.Height, right = -1, bottom = -1;
    for (int y = 0; y < a.Height; ++y)
        for (int x = 0; x < a.Width; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * a.Width + x) * 3;
            int d = 0;
            for (std::size_t c = 0; c < 3; ++c) d += std::abs(int(a.Pixels[i + c]) - int(b.Pixels[i + c]));
            if (d <= 30) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    if (right < 0) return "no difference";
    return "differing within x " + std::to_string(left) + ".." + std::to_string(right) + ", y " +
           std::to_string(top) + ".." + std::to_string(bottom);
}

uint16_t SavedNeedle = 0, SavedPen = 0;
int8_t SavedReverser = 0;

// The reverser is thrown by hand for a few frames, then put back.
void ThrowReverser(int frame) {
    CabControl* reverser = FindCabControl(3401);
    if (!reverser) return;
    if (frame == RestNoNeedleFrame + 1) SavedReverser = reverser->Position;
    if (frame > RestNoNeedleFrame && frame <= ReverserForwardAgainFrame)
        reverser->Position = frame > ReverserForwardFrame && frame <= ReverserBackwardFrame ? 2 : 0;
    if (frame == ReverserForwardAgainFrame + 1) reverser->Position = SavedReverser;
}

// The driver's keys go through the window's event queue, as a keyboard's
// would: the engine holds them down until they are let go.
void PushKey(SDL_Scancode key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = key;
    SDL_PushEvent(&event);
}

// The frame that showed the handles after the keys, 0 until then.
int KeysDoneFrame = 0;

// A key held until the handle it moves has reached a notch.
struct HeldKey {
    SDL_Scancode Key;
    double (*Handle)();
    double Target;
    bool Released = false;
    double Reached = 0.0;
};

HeldKey Keys[] = {
    {SDL_SCANCODE_RIGHTBRACKET, [] { return double(LocoBrakeHandle); }, 2.0},  // locomotive brake to 2
    {SDL_SCANCODE_APOSTROPHE, [] { return double(TrainBrakeHandle); }, 4.0},    // train brake to notch 4
};

// The driver's keys move the brake handles; the frame that shows them waits
// until the drawn handles have caught up with them.
void PressKeys(int frame) {
    bool released = true;
    for (HeldKey& key : Keys) {
        if (frame == SpeedNoNeedleFrame + 1) PushKey(key.Key, true);
        if (!key.Released && key.Handle() >= key.Target) {
            PushKey(key.Key, false);
            key.Released = true;
            key.Reached = key.Handle();
        }
        released = released && key.Released;
    }
    const double trainHandle = TrainBrakeHandle == 0 ? -1.2 : TrainBrakeHandle == 6 ? 7.3 : TrainBrakeHandle;
    const bool settled = released && std::fabs(LocoBrakeHandleDrawPos - LocoBrakeHandle) < 0.01 &&
                         std::fabs(TrainBrakeHandleDrawPos - trainHandle) < 0.01;
    if (settled || frame >= SpeedNoNeedleFrame + MostKeyFrames) KeysDoneFrame = frame;
}

void ScriptFrame(int frame) {
    // The time of day and the train stand still for the whole run.
    GameClockSeconds = 10 * 3600.0 + 0.83;
    Hour = 10;
    Minute = 0;
    Second = 0;
    ThrowReverser(frame);
    const bool atSpeed = frame > ReverserForwardAgainFrame && frame <= SpeedNoNeedleFrame;
    if (WheelsetCount >= 1) Wheelsets[1].WheelSpeedKmh = atSpeed ? 80.0f : 0.0f;
    SpeedoResampleCounter = 0;
    const bool noNeedle = frame == RestNoNeedleFrame || frame == SpeedNoNeedleFrame;
    if (noNeedle) {
        SavedNeedle = ResModels[3];
        SavedPen = ResModels[5];
        ResModels[3] = ResModels[5] = 0;
    }
    if (frame == RestNoNeedleFrame + 1 || frame == SpeedNoNeedleFrame + 1) {
        ResModels[3] = SavedNeedle;
        ResModels[5] = SavedPen;
    }
    if (frame > SpeedNoNeedleFrame && KeysDoneFrame == 0) PressKeys(frame);
    const int afterKeys = KeysDoneFrame > 0 ? frame - KeysDoneFrame : 0;
    if (afterKeys > 0 && afterKeys < OverlayAfterKeys - 5) {
        ViewMode = 1;  // orbit around the locomotive, as NumPad / does
        CameraYaw = 60.0;
        CameraPitch = -25.0;
        OrbitDistance = 16.0;
    } else {
        ViewMode = 0;
    }
    if (SectionCount >= 1) {
        LocoSections[1].PantographHeight1 = afterKeys <= RaisedAfterKeys ? 1.0 : 0.0;
        LocoSections[1].PantographHeight2 = 0.0;
    }
    OpenCabView = afterKeys >= OverlayAfterKeys - 5 ? 9 : 0;
    LocoSignalLamp = LampGreen;
}

void DrawScripted() {
    std::lock_guard lock(StateMutex);
    ++FramesDrawn;
    ScriptFrame(FramesDrawn);
    DrawFrame();
    switch (FramesDrawn) {
        case RestFrame: Capture(CabRest); break;
        case RestNoNeedleFrame: Capture(CabRestNoNeedle); break;
        case ReverserForwardFrame: Capture(ReverserForward); break;
        case ReverserBackwardFrame: Capture(ReverserBackward); break;
        case ReverserForwardAgainFrame: Capture(ReverserForwardAgain); break;
        case SpeedFrame: Capture(CabSpeed); break;
        case SpeedNoNeedleFrame: Capture(CabSpeedNoNeedle); break;
        default: break;
    }
    if (KeysDoneFrame == 0) return;
    const int afterKeys = FramesDrawn - KeysDoneFrame;
    if (afterKeys == 0) Capture(CabHandles);
    if (afterKeys == RaisedAfterKeys) Capture(OrbitRaised);
    if (afterKeys == LoweredAfterKeys) Capture(OrbitLowered);
    if (afterKeys == OverlayAfterKeys) {
        Capture(Overlay);
        qb::QuitEngine();
    }
}

// The generated models drawn on their own, before the cab drawing exists: the
// body from outside, and the cab from the driver's seat with the needles and
// the controller handle where the cab drawing will pose them, with the cab
// drawing's own turns: the desk frame is turned by -90 about z, so that its
// x points forward, and each item is turned about z, then y, then x.
constexpr int PreviewOutsideFrame = 10;
constexpr int PreviewCabFrame = 20;
Picture OutsidePreview, CabPreview;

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
    if (FramesDrawn == PreviewOutsideFrame) Capture(OutsidePreview);
    if (FramesDrawn == PreviewCabFrame) Capture(CabPreview);
}

class Chs4ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
        previous_ = fs::current_path();
        work_ = fs::temp_directory_path() / ("chs4_screen_" + std::to_string(::getpid()));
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

bool WritePicture(const std::string& name, const Picture& picture) {
    return WritePngFile(ScreenshotFolder() + "/" + name, picture.Width, picture.Height, picture.Pixels);
}

TEST_F(Chs4ScreenTest, CabAtRestAndAtSpeedOverlayAndTheLocomotiveFromOutside) {
    KeysDoneFrame = 0;
    for (HeldKey& key : Keys) key.Released = false;
    ASSERT_TRUE(PrepareProgram());
    ASSERT_EQ(LocomotiveType, 523);
    ASSERT_TRUE(LoadEngine(ChooseEngineLibrary()));
    RunEngine({.Frames = FramesToRun, .Draw = DrawScripted, .Process = OnEngineProcess, .Init = OnEngineInit,
               .Free = OnEngineFree, .Width = ScreenWidth, .Height = ScreenHeight, .Depth = ScreenDepth,
               .Frequency = ScreenFrequency, .ViewAngle = 60.0f, .NearPlane = 0.1f, .FarPlane = 1500.0f});

    // Nothing of the ChS4, its sounds or the shared cab parts is missing.
    for (int32_t i = 1; i <= MissingFileCount; ++i) {
        const std::string& message = MissingFiles[static_cast<std::size_t>(i)];
        for (const char* own : {"chs4", "Data\\loc\\", "Data\\sound", "dvornik", "drop_on_glass", "Cab view"})
            EXPECT_EQ(message.find(own), std::string::npos) << message;
    }

    ASSERT_FALSE(Overlay.Pixels.empty());
    ASSERT_TRUE(WritePicture("chs4_cab.png", CabRest));
    ASSERT_TRUE(WritePicture("chs4_cab_at_speed.png", CabSpeed));
    ASSERT_TRUE(WritePicture("chs4_cab_handles.png", CabHandles));
    ASSERT_TRUE(WritePicture("chs4_orbit.png", OrbitRaised));
    ASSERT_TRUE(WritePicture("chs4_orbit_lowered.png", OrbitLowered));
    ASSERT_TRUE(WritePicture("chs4_overlay.png", Overlay));
    ASSERT_TRUE(WritePicture("chs4_cab_reverser_forward.png", ReverserForward));
    ASSERT_TRUE(WritePicture("chs4_cab_reverser_backward.png", ReverserBackward));

    // The speedometer's needle (with its pen) is where a picture differs
    // from the next one drawn without them; standing and at speed those
    // places are not the same: the needle has moved.
    const std::vector<bool> needleAtRest = DifferingMask(CabRest, CabRestNoNeedle);
    const std::vector<bool> needleAtSpeed = DifferingMask(CabSpeed, CabSpeedNoNeedle);
    int atRest = 0, atSpeed = 0, both = 0;
    for (std::size_t i = 0; i < needleAtRest.size() && i < needleAtSpeed.size(); ++i) {
        atRest += needleAtRest[i];
        atSpeed += needleAtSpeed[i];
        both += needleAtRest[i] && needleAtSpeed[i];
    }
    EXPECT_GT(atRest, 30) << DifferenceBox(CabRest, CabRestNoNeedle);
    EXPECT_GT(atSpeed, 30) << DifferenceBox(CabSpeed, CabSpeedNoNeedle);
    EXPECT_LT(both, std::min(atRest, atSpeed) / 2);
    // The reverser's lever is drawn in the frame of its position: thrown
    // backward it shows elsewhere than forward, and forward again where it
    // was.
    EXPECT_GT(DifferingPixelsLowerLeft(ReverserForward, ReverserBackward), 200)
        << DifferenceBox(ReverserForward, ReverserBackward);
    EXPECT_LT(DifferingPixelsLowerLeft(ReverserForward, ReverserForwardAgain), 50)
        << DifferenceBox(ReverserForward, ReverserForwardAgain);
    // The keys moved the brake handles, and the drawing followed them.
    for (const HeldKey& key : Keys) EXPECT_GE(key.Reached, key.Target) << SDL_GetScancodeName(key.Key);
    EXPECT_GT(DifferingPixels(CabRest, CabHandles), 200) << DifferenceBox(CabRest, CabHandles);
    // The raised pantograph shows against the sky.
    EXPECT_GT(DifferingPixels(OrbitRaised, OrbitLowered), 200) << DifferenceBox(OrbitRaised, OrbitLowered);
    // The body's red fills much of the outside picture.
    int red = 0;
    for (std::size_t i = 0; i + 2 < OrbitLowered.Pixels.size(); i += 3) {
        const int r = OrbitLowered.Pixels[i], g = OrbitLowered.Pixels[i + 1], b = OrbitLowered.Pixels[i + 2];
        red += r > 90 && r > 2 * g && r > 2 * b;
    }
    EXPECT_GT(red, OrbitLowered.Width * OrbitLowered.Height / 20);
}

TEST_F(Chs4ScreenTest, GeneratedModelsDrawOnTheirOwn) {
    ASSERT_TRUE(PrepareProgram());
    ASSERT_TRUE(LoadEngine(ChooseEngineLibrary()));
    RunEngine({.Frames = PreviewCabFrame + 1, .Draw = DrawPreview, .Process = [] {}, .Init = OnEngineInit,
               .Free = OnEngineFree, .Width = ScreenWidth, .Height = ScreenHeight, .Depth = ScreenDepth,
               .Frequency = ScreenFrequency, .ViewAngle = 60.0f, .NearPlane = 0.05f, .FarPlane = 1500.0f});

    ASSERT_NE(chs4::Models.Body, 0);
    ASSERT_NE(chs4::Models.Desk, 0);
    ASSERT_GE(FramesDrawn, PreviewCabFrame);
    ASSERT_TRUE(WritePicture("chs4_body_preview.png", OutsidePreview));
    ASSERT_TRUE(WritePicture("chs4_cab_preview.png", CabPreview));
    // The body's red fills much of the outside picture.
    int red = 0;
    for (std::size_t i = 0; i + 2 < OutsidePreview.Pixels.size(); i += 3)
        red += OutsidePreview.Pixels[i] > 110 && OutsidePreview.Pixels[i + 1] < 70 && OutsidePreview.Pixels[i + 2] < 70;
    EXPECT_GT(red, OutsidePreview.Width * OutsidePreview.Height / 50);
}

}  // namespace
