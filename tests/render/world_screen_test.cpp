// The world on the real engine, in a window on the test display: the shipped
// sample route from the driver's seat and from the orbit camera, at noon and
// at night. The pictures are kept under the build folder
// (screenshots/world_*.png) for a person to look at; the test checks that
// each shows something, that day and night differ, and that the lamp of the
// signal ahead shows its aspect's colour where the signal stands.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <mutex>
#include <string>
#include <vector>

#include "dynamics/car_placement.h"
#include "program/engine_binding.h"
#include "program/init.h"
#include "program/program.h"
#include "program/reset.h"
#include "render/cameras.h"
#include "render/frame.h"
#include "render/signal_drawing.h"
#include "route/signals.h"
#include "route/track.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/support/png_file.h"
#include "tests/support/engine_run.h"
#include "tests/support/shipped_data.h"

namespace {

namespace fs = std::filesystem;

struct Shot {
    Shot(const char* name, int32_t view, int32_t hour, int frame)
        : Name(name), View(view), Hour(hour), CaptureFrame(frame) {}
    const char* Name = "";
    int32_t View = 0;
    int32_t Hour = 0;
    int CaptureFrame = 0;
    // What the frame showed.
    std::vector<uint8_t> Rgb;
    int Width = 0, Height = 0;
    CameraPoints Camera;
    double FieldOfViewDegrees = 60.0;
    std::vector<int32_t> Aspects;  // of every signal, as drawn
};

Shot Shots[] = {
    Shot("cab_noon", 0, 12, 8),
    Shot("orbit_noon", 1, 12, 12),
    Shot("cab_night", 0, 23, 16),
    Shot("orbit_night", 1, 23, 20),
};
constexpr int FramesToRun = 21;
int FramesDrawn = 0;

Shot& ShotForFrame(int frame) {
    for (Shot& shot : Shots)
        if (frame <= shot.CaptureFrame) return shot;
    return Shots[std::size(Shots) - 1];
}

void Capture(Shot& shot) {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    shot.Width = viewport[2];
    shot.Height = viewport[3];
    std::vector<uint8_t> rgba(static_cast<size_t>(shot.Width) * shot.Height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, shot.Width, shot.Height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    shot.Rgb.assign(static_cast<size_t>(shot.Width) * shot.Height * 3, 0);
    for (int y = 0; y < shot.Height; ++y)
        for (int x = 0; x < shot.Width; ++x)
            for (int c = 0; c < 3; ++c)
                shot.Rgb[(static_cast<size_t>(y) * shot.Width + x) * 3 + c] =
                    rgba[(static_cast<size_t>(shot.Height - 1 - y) * shot.Width + x) * 4 + c];
    shot.Camera = CameraLookAt;
    shot.FieldOfViewDegrees = FieldOfView;
    shot.Aspects.clear();
    for (const TSvetofor& signal : Signals) shot.Aspects.push_back(signal.Aspect);
}

// The train stands on the route as a vehicle's loader would leave it: one
// section with the driver's eye in its cab. (No vehicle unit is needed to
// see the world.)
void InitWithAStandingTrain() {
    OnEngineInit();
    // The simulation thread runs by now: it reads the sections under the lock.
    std::lock_guard lock(StateMutex);
    if (SectionCount == 0) AddSection(1, 0, 0, 0, 0, 0);
    CabEyeLateral = 0.65;
    CabEyeForward = 8.05;
    CabEyeHeight = 4.0;
    PlaceHeadSectionAt(std::clamp(StartMeter, 1, TrackElementCount));
    LocoSection& head = LocoSections[1];
    head.DrawX = head.PosX;
    head.DrawY = head.PosY;
    PlaceTrainCars(0);
}

void DrawAndCapture() {
    ++FramesDrawn;
    Shot& shot = ShotForFrame(FramesDrawn);
    ViewMode = shot.View;
    // The orbit camera stands ahead and to the right of the locomotive,
    // looking back along the train.
    OrbitDistance = shot.View == 1 ? 45.0 : 25.0;
    CameraYaw = shot.View == 1 ? CabHeading - 30.0 : 0.0;
    CameraPitch = shot.View == 1 ? -25.0 : 0.0;
    GameClockSeconds = shot.Hour * 3600.0;
    Hour = shot.Hour;
    Minute = 0;
    NightFlag = shot.Hour >= NightStartHour || shot.Hour < NightEndHour ? 1 : 0;
    // The world as the driver sees it with the cab hidden (Ctrl+F6); the
    // vehicle's own screen test shows the cab.
    CabInteriorShown = 0;
    OnEngineDraw();
    if (FramesDrawn == shot.CaptureFrame) Capture(shot);
}

struct Rgb {
    int R, G, B;
};

Rgb PixelAt(const Shot& shot, int x, int y) {
    const uint8_t* p = &shot.Rgb[(static_cast<size_t>(y) * shot.Width + x) * 3];
    return {p[0], p[1], p[2]};
}

double MeanBrightness(const Shot& shot) {
    double sum = 0;
    for (uint8_t value : shot.Rgb) sum += value;
    return sum / static_cast<double>(shot.Rgb.size());
}

int DistinctColours(const Shot& shot) {
    std::set<int> colours;
    for (int y = 0; y < shot.Height; y += 2)
        for (int x = 0; x < shot.Width; x += 2) {
            Rgb p = PixelAt(shot, x, y);
            colours.insert((p.R >> 3) << 10 | (p.G >> 3) << 5 | (p.B >> 3));
        }
    return static_cast<int>(colours.size());
}

// Where a world point shows on the screen of a shot; false when behind the eye.
bool Project(const Shot& shot, double x, double y, double z, double& sx, double& sy) {
    const CameraPoints& c = shot.Camera;
    double f[3] = {c.TargetX - c.EyeX, c.TargetY - c.EyeY, c.TargetZ - c.EyeZ};
    double fl = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
    for (double& v : f) v /= fl;
    // right = forward x up (up is +z), then the true up.
    double r[3] = {f[1], -f[0], 0.0};
    double rl = std::sqrt(r[0] * r[0] + r[1] * r[1]);
    for (double& v : r) v /= rl;
    double u[3] = {r[1] * f[2] - r[2] * f[1], r[2] * f[0] - r[0] * f[2], r[0] * f[1] - r[1] * f[0]};
    double d[3] = {x - c.EyeX, y - c.EyeY, z - c.EyeZ};
    double depth = d[0] * f[0] + d[1] * f[1] + d[2] * f[2];
    if (depth <= 0.1) return false;
    double right = d[0] * r[0] + d[1] * r[1] + d[2] * r[2];
    double up = d[0] * u[0] + d[1] * u[1] + d[2] * u[2];
    double t = std::tan(shot.FieldOfViewDegrees * 3.14159265358979 / 360.0);
    double aspect = double(shot.Width) / shot.Height;
    sx = (right / (depth * t * aspect) + 1.0) / 2.0 * shot.Width;
    sy = (1.0 - up / (depth * t)) / 2.0 * shot.Height;
    return true;
}

bool LooksLikeLamp(Rgb p, int32_t code) {
    switch (code) {
        case LampRed: return p.R > 170 && p.R > p.G + 60 && p.R > p.B + 60;
        case LampYellow: return p.R > 170 && p.G > 120 && p.B + 60 < p.G;
        case LampGreen: return p.G > 150 && p.G > p.R + 50 && p.G > p.B + 20;
        default: return false;
    }
}

// The lamp the signal's aspect lights and its height, for the plain aspects.
bool AspectLamp(const TSvetofor& signal, int32_t aspect, int32_t& code, double& height) {
    bool station = signal.Kind.size() >= 4 && (signal.Kind[3] == 'e' || signal.Kind[3] == 'r');
    switch (aspect) {
        case 1: code = LampRed; height = station ? 6.4 : 4.78; return true;
        case 2: code = LampYellow; height = station ? 6.7 : 5.47; return true;
        case 3:
        case 4: code = LampGreen; height = station ? 5.5 : 5.13; return true;
        default: return false;
    }
}

// Pixels of the lamp's colour within a few pixels of where the nearest
// signal of the driven track in view shows its lit lamp.
int LampPixelsOfSignalAhead(const Shot& shot, std::string& which) {
    for (int32_t i = 1; i <= Route1SignalCount; ++i) {
        const TSvetofor& signal = Signals[i];
        double d = std::hypot(signal.X - shot.Camera.EyeX, signal.Y - shot.Camera.EyeY);
        int32_t code = 0;
        double height = 0;
        double sx = 0, sy = 0;
        int32_t aspect = shot.Aspects[static_cast<size_t>(i)];
        if (d > 1000 || d < 30 || !AspectLamp(signal, aspect, code, height)) continue;
        if (!Project(shot, signal.X, signal.Y, signal.Z + height, sx, sy)) continue;
        if (sx < 8 || sy < 8 || sx > shot.Width - 9 || sy > shot.Height - 9) continue;
        which = "signal " + std::to_string(i) + " aspect " + std::to_string(aspect);
        int found = 0;
        for (int y = int(sy) - 6; y <= int(sy) + 6; ++y)
            for (int x = int(sx) - 6; x <= int(sx) + 6; ++x)
                if (LooksLikeLamp(PixelAt(shot, x, y), code)) ++found;
        return found;
    }
    which = "no signal in view";
    return -1;
}

class WorldScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
        previous_ = fs::current_path();
        work_ = fs::temp_directory_path() / ("world_screen_" + std::to_string(::getpid()));
        fs::remove_all(work_);
        CopyShippedData(work_);
        fs::current_path(work_);
        // The train starts at the end of the first platform, with the exit
        // signal 150 m ahead.
        std::string settings;
        {
            std::ifstream in("Settings.ini");
            for (std::string line; std::getline(in, line);)
                settings += (line.rfind("StartMeter=", 0) == 0 ? "StartMeter=14\r" : line) + "\n";
        }
        std::ofstream("Settings.ini") << settings;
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

TEST_F(WorldScreenTest, SampleRouteByDayAndByNight) {
    ASSERT_TRUE(PrepareProgram());
    ASSERT_TRUE(LoadEngine(ChooseEngineLibrary()));
    RunEngine({.Frames = FramesToRun, .Draw = DrawAndCapture, .Process = OnEngineProcess,
               .Init = InitWithAStandingTrain, .Free = OnEngineFree, .Width = ScreenWidth, .Height = ScreenHeight,
               .Depth = ScreenDepth, .Frequency = ScreenFrequency, .ViewAngle = 60.0f, .NearPlane = 0.1f,
               .FarPlane = 1500.0f});
    ASSERT_GE(FramesDrawn, Shots[std::size(Shots) - 1].CaptureFrame);

    for (const Shot& shot : Shots) {
        SCOPED_TRACE(shot.Name);
        ASSERT_FALSE(shot.Rgb.empty());
        EXPECT_TRUE(WritePngFile(ScreenshotFolder() + "/world_" + shot.Name + ".png", shot.Width, shot.Height,
                                 shot.Rgb));
        // Sky, ground, track and scenery: far more than a few flat colours.
        EXPECT_GT(DistinctColours(shot), 150);
    }
    const Shot &cabNoon = Shots[0], &orbitNoon = Shots[1], &cabNight = Shots[2], &orbitNight = Shots[3];
    EXPECT_GT(MeanBrightness(cabNoon), MeanBrightness(cabNight) + 40);
    EXPECT_GT(MeanBrightness(orbitNoon), MeanBrightness(orbitNight) + 40);
    // The sky over the line is blue by day (below the information panel's
    // 150-pixel track profile strip).
    Rgb sky = PixelAt(cabNoon, cabNoon.Width / 2, 160);
    EXPECT_GT(sky.B, sky.R + 40);
    for (const Shot* shot : {&cabNoon, &cabNight}) {
        std::string which;
        int lampPixels = LampPixelsOfSignalAhead(*shot, which);
        EXPECT_GT(lampPixels, 0) << shot->Name << ": " << which;
    }
}

}  // namespace
