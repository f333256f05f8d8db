// The objects of the instructor's line troubles on the real engine, in a
// window on the test display, on the shipped sample route: switched on while
// the train stands at the first platform, they are put ahead of it by the
// world pass; the train is then set down a little before each group and the
// cab view is kept as "screenshots/trouble_*.png" under the build folder.
// The test checks that each object shows its own picture where it stands.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
#include "route/route_objects.h"
#include "route/track.h"
#include "route/traffic.h"
#include "route/troubles.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/support/png_file.h"
#include "tests/support/engine_run.h"
#include "tests/support/shipped_data.h"

namespace {

namespace fs = std::filesystem;

// One view: the train is set down this far before the named object in the
// frame after Move, and the frame Capture is kept.
struct Shot {
    Shot(const char* name, const char* before, double distance, int move, int capture)
        : Name(name), Before(before), Distance(distance), Move(move), Capture(capture) {}
    const char* Name;
    const char* Before;
    double Distance;
    int Move;
    int Capture;
    std::vector<uint8_t> Rgb;
    int Width = 0, Height = 0;
    CameraPoints Camera;
    double FieldOfViewDegrees = 60.0;
    // The objects as they stood in that frame (the floating origin moves them).
    std::vector<WorldObject> Objects;
};

Shot Shots[] = {
    Shot("trouble_wagon", "prep_wagon", 60.0, 3, 7),
    Shot("trouble_line", "signalistY", 45.0, 8, 12),
    Shot("trouble_rail", "bad_track", 25.0, 13, 17),
    Shot("trouble_oncoming", "er9_gol", 90.0, 18, 21),
};
constexpr int FramesToRun = 22;
int FramesDrawn = 0;

// A wagon on the line (the chain of 8 to 11 takes 8 first, then 11 on the
// next object), a track worker on the track, the pantograph signs, a
// signalman with a yellow flag and a broken rail.
constexpr int TroublesSwitchedOn[] = {8, 11, 44, 48, 3};
constexpr int TroubleOncoming = 43;
// The free-driving coach ahead is held 15 km away, out of the pictures.
constexpr int TroubleTrafficAway = 69;

void CaptureInto(Shot& shot) {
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
    shot.Objects = WorldObjects;
    // The head car of the oncoming unit, as an object to look for.
    WorldObject head = PartnerTrain.Cars[1];
    shot.Objects.push_back(head);
}

// The last object of that name ([0] is unused).
const WorldObject* Find(const std::vector<WorldObject>& objects, const std::string& name) {
    for (size_t i = objects.size(); i-- > 1;)
        if (objects[i].Name == name) return &objects[i];
    return nullptr;
}

// The driven track's element whose start lies nearest the point.
int32_t NearestElement(double x, double y) {
    const int32_t track = DrivenTrack();
    int32_t best = 1;
    double bestDistance = 1e18;
    for (int32_t e = 1; e <= TrackElementCount; ++e) {
        const TrackElement& element = TrackArrays[track][e];
        double d = std::hypot(element.X1 - x, element.Y1 - y);
        if (d < bestDistance) {
            bestDistance = d;
            best = e;
        }
    }
    return best;
}

// The train stands as a vehicle's loader would leave it: one section with
// the driver's eye in its cab.
void InitWithAStandingTrain() {
    OnEngineInit();
    std::lock_guard lock(StateMutex);
    if (SectionCount == 0) AddSection(1, 0, 0, 0, 0, 0);
    CabEyeLateral = 0.65;
    CabEyeForward = 8.05;
    CabEyeHeight = 4.0;
    PlaceHeadSectionAt(std::clamp(StartMeter, 1, TrackElementCount));
    PlaceTrainCars(0);
}

// Where the named object or car of the oncoming train stands.
bool PointOf(const std::string& name, double& x, double& y) {
    if (const WorldObject* object = Find(WorldObjects, name)) {
        x = object->X;
        y = object->Y;
        return true;
    }
    if (PartnerTrain.CarCount > 0 && PartnerTrain.Cars[1].Name == name) {
        x = PartnerTrain.Cars[1].X;
        y = PartnerTrain.Cars[1].Y;
        return true;
    }
    return false;
}

// Sets the train down about `distance` metres before the object.
void MoveTrainBefore(const std::string& name, double distance) {
    std::lock_guard lock(StateMutex);
    double x = 0, y = 0;
    if (!PointOf(name, x, y)) return;
    int32_t element = NearestElement(x, y);
    PlaceHeadSectionAt(element);
    LocoSection& head = LocoSections[1];
    // From 10 m behind the element's start to the distance before the object.
    double ahead = std::hypot(x - head.PosX, y - head.PosY) - distance - CabEyeForward;
    int32_t at = CurrentTrackElement;
    MoveAlongTrack(head.PosX, head.PosY, head.PosZ, DrivenTrack(), at, head.SectionPitch, head.SectionHeading,
                   ahead * RouteDirection);
    CurrentTrackElement = at;
    CabHeading = head.SectionHeading;
    head.DrawX = head.PosX;
    head.DrawY = head.PosY;
    PlaceTrainCars(0);
}

void DrawAndCapture() {
    ++FramesDrawn;
    if (FramesDrawn == 1) {
        for (int trouble : TroublesSwitchedOn) SetTroubleState(trouble, 1);
        SetTroubleState(TroubleTrafficAway, 1);
    }
    // The multiple unit sets off 900 m ahead on the other track, as the
    // process tick starts it; the train is then put a little before it.
    if (FramesDrawn == Shots[3].Move) {
        std::lock_guard lock(StateMutex);
        SetTroubleState(TroubleOncoming, 1);
        StepTraffic();
    }
    for (Shot& shot : Shots)
        if (FramesDrawn == shot.Move) MoveTrainBefore(shot.Before, shot.Distance);
    ViewMode = 0;
    // The line ahead as the driver sees it with the cab hidden (Ctrl+F6),
    // so no part of the cab stands in front of an object.
    CabInteriorShown = 0;
    GameClockSeconds = 12 * 3600.0;
    Hour = 12;
    Minute = 0;
    NightFlag = 0;
    OnEngineDraw();
    for (Shot& shot : Shots)
        if (FramesDrawn == shot.Capture) CaptureInto(shot);
}

struct Rgb {
    int R, G, B;
};

// Where a world point shows on the screen of a shot; false when behind the eye.
bool Project(const Shot& shot, double x, double y, double z, int& sx, int& sy) {
    const CameraPoints& c = shot.Camera;
    double f[3] = {c.TargetX - c.EyeX, c.TargetY - c.EyeY, c.TargetZ - c.EyeZ};
    double fl = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
    for (double& v : f) v /= fl;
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
    sx = static_cast<int>((right / (depth * t * aspect) + 1.0) / 2.0 * shot.Width);
    sy = static_cast<int>((1.0 - up / (depth * t)) / 2.0 * shot.Height);
    return sx >= 4 && sy >= 4 && sx < shot.Width - 4 && sy < shot.Height - 4;
}

// Pixels within a few of where a point of the object shows that pass the test.
template <typename Test>
int PixelsNear(const Shot& shot, const WorldObject& object, double height, Test test) {
    int sx = 0, sy = 0;
    if (!Project(shot, object.X, object.Y, object.Z + height, sx, sy)) return -1;
    int found = 0;
    for (int y = sy - 4; y <= sy + 4; ++y)
        for (int x = sx - 4; x <= sx + 4; ++x) {
            const uint8_t* p = &shot.Rgb[(static_cast<size_t>(y) * shot.Width + x) * 3];
            if (test(Rgb{p[0], p[1], p[2]})) ++found;
        }
    return found;
}

bool Brown(Rgb p) { return p.R > p.G + 25 && p.G > p.B && p.R < 200; }
bool Orange(Rgb p) { return p.R > 180 && p.G > 70 && p.G < 170 && p.B < 80; }
// The unit's sea green: bluer than the grass, greener than the sky.
bool SeaGreen(Rgb p) { return p.G > p.R + 30 && p.G > p.B + 15 && p.B > p.R + 10 && p.B > 65; }
bool Blue(Rgb p) { return p.B > p.R + 60 && p.B > p.G + 30; }

class TracksideEventsScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
        previous_ = fs::current_path();
        work_ = fs::temp_directory_path() / ("trackside_screen_" + std::to_string(::getpid()));
        fs::remove_all(work_);
        CopyShippedData(work_);
        fs::current_path(work_);
        // The train starts at the end of the first platform, on plain line ahead.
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

TEST_F(TracksideEventsScreenTest, TroubleObjectsStandAheadOnTheLine) {
    ASSERT_TRUE(PrepareProgram());
    ASSERT_TRUE(LoadEngine(ChooseEngineLibrary()));
    RunEngine({.Frames = FramesToRun, .Draw = DrawAndCapture, .Process = OnEngineProcess,
               .Init = InitWithAStandingTrain, .Free = OnEngineFree, .Width = ScreenWidth, .Height = ScreenHeight,
               .Depth = ScreenDepth, .Frequency = ScreenFrequency, .ViewAngle = 60.0f, .NearPlane = 0.1f,
               .FarPlane = 1500.0f});
    ASSERT_GE(FramesDrawn, FramesToRun);

    for (Shot& shot : Shots) {
        ASSERT_FALSE(shot.Rgb.empty()) << shot.Name;
        EXPECT_TRUE(WritePngFile(ScreenshotFolder() + "/" + shot.Name + ".png", shot.Width, shot.Height, shot.Rgb));
    }
    // Every trouble was taken, and its objects are in the route's object list.
    for (int trouble : TroublesSwitchedOn) EXPECT_EQ(TroubleState(trouble), 0) << trouble;
    for (const char* name : {"prep_wagon", "puteec", "prepTPdown", "TPdown", "TPup", "signalistY", "bad_track"})
        EXPECT_NE(Find(WorldObjects, name), nullptr) << name;
    EXPECT_EQ(TroubleState(TroubleOncoming), 2);
    EXPECT_EQ(MissingFileCount, 0) << (MissingFileCount > 0 ? MissingFiles[1] : "");

    struct Seen {
        int Shot;
        const char* Object;
        double Height;  // m above its point
        bool (*Colour)(Rgb);
    };
    const Seen seen[] = {
        {0, "prep_wagon", 2.6, Brown},   // its planks
        {1, "signalistY", 0.6, Orange},  // the vest
        {1, "puteec", 0.4, Orange},      // on the track, in the ballast to the knees
        {1, "prepTPdown", 2.35, Blue},   // the warning board
        {2, "TPup", 2.35, Blue},
        {3, "er9_gol", 2.0, SeaGreen},   // its cab face, below the windscreens
    };
    for (const Seen& row : seen) {
        SCOPED_TRACE(std::string(Shots[row.Shot].Name) + ": " + row.Object);
        const Shot& shot = Shots[row.Shot];
        const WorldObject* object = Find(shot.Objects, row.Object);
        ASSERT_NE(object, nullptr);
        EXPECT_GT(PixelsNear(shot, *object, row.Height, row.Colour), 10);
    }
}

}  // namespace
