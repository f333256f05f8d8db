// The KLUB display with its keypad, the loading screen, the timetable window
// and the debug lines drawn by the real engine on the test display.
// Screenshots are kept under the build folder (screenshots/) for a person to
// look at; the checks make sure each shows what it should: lit texts and
// lamps on the display, the route's problems while it loads, the timetable's
// rows, and the debug lines over a picture that is still there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dynamics/klub.h"
#include "dynamics/safety_alsn.h"
#include "dynamics/safety_speed_control.h"
#include "platform/cp1251.h"
#include "program/engine_binding.h"
#include "program/program.h"
#include "program/reset.h"
#include "render/debug_lines.h"
#include "render/frame.h"
#include "render/frame_layers.h"
#include "render/klub_display.h"
#include "render/world_pass.h"
#include "route/route_objects.h"
#include "route/signals.h"
#include "route/station_table.h"
#include "state/cab_views.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/resources.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/support/screenshot.h"
#include "tests/support/engine_run.h"
#include "tests/support/shipped_data.h"

namespace {

namespace fs = std::filesystem;

Screenshot Capture(const std::string& name) {
    Screenshot shot = CaptureFrame();
    SavePng(shot, ArtefactPath(name + ".png"));
    return shot;
}

// Pixels in the region that pass the test.
template <typename Test>
int Count(const Screenshot& shot, int x0, int y0, int x1, int y1, Test test) {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(shot.Height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(shot.Width, x1); ++x) {
            Screenshot::Colour c = shot.At(x, y);
            n += test(c.R, c.G, c.B);
        }
    return n;
}

// Pixels in the region where the two shots differ by more than a shade.
int Changed(const Screenshot& shot, const Screenshot& before, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Screenshot::Colour a = shot.At(x, y), b = before.At(x, y);
            n += std::abs(a.R - b.R) > 8 || std::abs(a.G - b.G) > 8 || std::abs(a.B - b.B) > 8;
        }
    return n;
}

bool DisplayGreen(int r, int g, int b) { return g > 150 && r < 120 && b < 120; }
bool YellowLight(int r, int g, int b) { return r > 180 && g > 150 && b < 110; }
bool Bright(int r, int g, int b) { return r > 190 && g > 190 && b > 190; }

class LayersScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
        previous_ = fs::current_path();
        work_ = fs::temp_directory_path() / ("layers_screen_" + std::to_string(::getpid()));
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

// --- The KLUB display in its own small scene ---------------------------------

constexpr int Width = 1024;
constexpr int Height = 768;
int Frame = 0;
std::vector<Screenshot> KlubShots;
int16_t KeypadPicture = 0;

void KlubInit() {
    MainFont = qb::LoadFontFromFile("data\\font.wpz");
    Font3D = qb::CreateFont3D("Arial");
    const char* models[] = {"", "Data\\loc\\klub_bil_v.vkx", "Data\\loc\\klub_bil_v_pss.vkx", "", "", "", "", "",
                            "Data\\loc\\klub_ls.vkx", "Data\\loc\\klub_ls_b.vkx", "Data\\loc\\klub_ls_k.vkx",
                            "Data\\loc\\klub_ls_kzh.vkx", "Data\\loc\\klub_ls_zh.vkx", "Data\\loc\\klub_ls_z.vkx"};
    for (const char* model : models) AddResModel(model);
    for (int slot = 1; slot <= 26; ++slot) AddResTexture(slot == 26 ? "Data\\loc\\klub_bil.bmp" : "", -1);
    AddOverlayTexture(static_cast<int16_t>((Height / 4) * 3), 1, KlubKeypadPicture);
    KeypadPicture = static_cast<int16_t>(OverlayPictureCount);
    for (const KlubButtonPlace& place : KlubKeypadButtons)
        AddOverlayButton(1, place.X, place.Y, place.Width, place.Height);

    // A train at 57 km/h under yellow, 80 permitted, 40 ahead, on the map.
    AddSection(1, 0, 0, 0, 0, 0);
    LocoSections[1].Brakes.BrakePipe.Pressure = 5.0f;
    AddWheelset(0, 0, 0, 0, 0, 0, 0, 1, "", 1.0);
    Wheelsets[1].WheelSpeedKmh = 57.4f;
    PermittedSpeed = 80;
    TargetSpeed = 40;
    TargetPosition = 12000;
    LocoSignalLamp = LampYellow;
    AlsnFrequency = 50;
    KlubTrackNumber = 1;
    KlubTrackFlag = 1;
    NextSignalDistance = 1250;
    NextTargetKind = "ПРОХ"_cp;
    NextSignalName = "Ч2"_cp;
    CurrentTrackElement = 400;
    AddTimetableStop(420, "Сосновка"_cp, 0, 0);
    LineCoordinate = 123456;
    Acceleration = 0.34;
    IsWriteStrip = 1;
    Hour = 9;
    Minute = 5;
    Second = 7;
}

void KlubDraw() {
    ++Frame;
    qb::BeginObj3D();
    qb::GlLookAt(-0.005, -0.42, 0.21, -0.005, 0.0, 0.21, 0, 0, 1);
    qb::GlAlphaTest(0, 0.5f);
    // The case the vehicles draw around the display.
    qb::BeginObj3D();
    qb::SetTexture(ResTextures[26]);
    qb::Color3D(0xFFFFFF, 255, 0, 0.0f);
    qb::DrawModel(ResModels[2], 0, 0);
    qb::EndObj3D();
    DrawKlubDisplay(1, 1, 1, 0, 0, 0, 0, 8.6f);
    qb::EndObj3D();
    // The keypad slid in from the right edge.
    qb::Begin2D();
    const OverlayPicture& keypad = OverlayPictures[static_cast<std::size_t>(KeypadPicture)];
    qb::DrawTexture2D(keypad.Texture, static_cast<float>(Width - keypad.Width), keypad.Y, keypad.Width,
                      keypad.Height, 0, 255, 0xFFFFFF, 0, 0, 0);
    qb::End2D();
    if (Frame == 4) KlubShots.push_back(Capture("klub_display"));
}

void Nothing() {}

// --- The real program on the sample route ------------------------------------

constexpr int LoadingFrame = 4;
constexpr int PlainFrame = 22;
constexpr int TimetableFrame = 25;
constexpr int DebugFrame = 32;
std::vector<Screenshot> ProgramShots;
int ProgramFrames = 0;

void ProgramDraw() {
    ++ProgramFrames;
    // The HUD panel off, as the timetable sits at the top when it is.
    if (ProgramFrames == PlainFrame - 3) ShowInfo = 0;
    // The far textures preload a few a frame, so over the whole route they
    // take hundreds of frames; bind them all at once, as the preloading ends,
    // so that the plain frame shows loading finished whatever the pace.
    if (ProgramFrames == PlainFrame - 3) {
        for (std::size_t i = 1; i < WorldObjects.size(); ++i) {
            if (!WorldObjects[i].Name.empty() && !WorldObjects[i].TextureBound)
                BindObjectResources(WorldObjects[i], BindTextures);
        }
    }
    if (ProgramFrames == TimetableFrame - 2) {
        // The timetable of a trip: the second stop is next, the first left late.
        ResetStationTable();
        auto at = [](int hour, int minute) { return (hour * 60 + minute) / 1440.0; };
        AddTimetableStop(5, "Сосновка"_cp, at(9, 0), at(9, 5));
        AddTimetableStop(40, "Берёзовая Роща"_cp, at(10, 20), at(10, 25));
        AddTimetableStop(90, "Дальняя"_cp, at(11, 0), at(11, 2));
        Timetable[1].ActualArrival = at(9, 1);
        Timetable[1].ActualDeparture = at(9, 12);
        NextStop = 2;
        InfoWindowMode = 2;
    }
    if (ProgramFrames == DebugFrame - 3) ShowDebugText = 1;
    OnEngineDraw();
    if (ProgramFrames == LoadingFrame) ProgramShots.push_back(Capture("loading_screen"));
    if (ProgramFrames == PlainFrame) ProgramShots.push_back(Capture("sample_route_plain"));
    if (ProgramFrames == TimetableFrame) ProgramShots.push_back(Capture("timetable_window"));
    if (ProgramFrames == DebugFrame) ProgramShots.push_back(Capture("debug_lines"));
}

}  // namespace

TEST_F(LayersScreenTest, KlubDisplayShowsSpeedSignalAndTexts) {
    ASSERT_TRUE(fs::exists(work_ / "data" / "loc" / "klub_buttons.bmp")) << "the assets step draws the keypad";
    ScreenWidth = Width;
    ScreenHeight = Height;
    ASSERT_TRUE(LoadEngine("Quenbrix.so"));
    RunEngine({.Frames = 6, .Draw = KlubDraw, .Process = Nothing, .Init = KlubInit, .Free = Nothing, .Width = Width,
               .Height = Height, .Depth = 32, .Frequency = 60, .ViewAngle = 60.0f, .NearPlane = 0.05f,
               .FarPlane = 100.0f});

    ASSERT_EQ(KlubShots.size(), 1u);
    const Screenshot& shot = KlubShots[0];
    EXPECT_EQ(MissingFileCount, 0) << MissingFiles[1];
    EXPECT_NE(ResModels[13], 0) << "the yellow lens";
    // The display's green texts and dots fill its middle; the yellow lens
    // lights at its left.
    EXPECT_GT(Count(shot, 150, 50, 900, 700, DisplayGreen), 1500);
    EXPECT_GT(Count(shot, 100, 150, 500, 500, YellowLight), 100);
    // The keypad at the bottom right with its light buttons.
    EXPECT_GT(Count(shot, Width - 340, 576, Width, 712, Bright), 5000);
    EXPECT_EQ(KlubMapActive, 1);
}

TEST_F(LayersScreenTest, LoadingScreenTimetableWindowAndDebugLinesOverTheSampleRoute) {
    // A broken copy of the sample route: a map object the reference file does
    // not know, and a reference entry whose model and picture are missing.
    std::ofstream(work_ / "routes" / "sample" / "route1.map", std::ios::app)
        << "pavilion,300.00,6.00,0.00,0,0,0.0\r\n\r\nkiosk,320.00,6.00,0.00,0,0,0.0\r\n\r\n";
    std::ofstream(work_ / "routes" / "sample" / "objects.ref", std::ios::app)
        << "kiosk\tmodels\\kiosk.vkx\ttextures\\kiosk.bmp\r\n";
    ASSERT_TRUE(PrepareProgram());
    ASSERT_TRUE(LoadEngine(ChooseEngineLibrary()));
    RunEngine({.Frames = DebugFrame + 2, .Draw = ProgramDraw, .Process = OnEngineProcess, .Init = OnEngineInit,
               .Free = OnEngineFree, .Width = ScreenWidth, .Height = ScreenHeight, .Depth = ScreenDepth,
               .Frequency = ScreenFrequency, .ViewAngle = 60.0f, .NearPlane = 0.1f, .FarPlane = 1500.0f});

    ASSERT_EQ(ProgramShots.size(), 4u);
    const Screenshot& loading = ProgramShots[0];
    const Screenshot& plain = ProgramShots[1];
    const Screenshot& timetable = ProgramShots[2];
    const Screenshot& debug = ProgramShots[3];
    // The route's problems are listed under "Loading", newest first.
    std::vector<std::string> problems;
    for (int32_t i = 1; i <= MissingFileCount; ++i) problems.push_back(MissingFiles[i]);
    auto listed = [&](const std::string& text) {
        return std::any_of(problems.begin(), problems.end(),
                           [&](const std::string& p) { return p.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(listed("pavilion")) << "the unknown object";
    EXPECT_TRUE(listed("kiosk.vkx")) << "the missing model";
    const int top = 3 * loading.Height / 4;
    EXPECT_GT(Changed(loading, plain, 0, top + 15, 500, top + 15 + 15 * static_cast<int>(problems.size())), 300)
        << "the list is gone once loading has finished";
    EXPECT_GE(LoadingPercent, 99);
    // The window darkens the top left, and its rows of names and times show
    // on it, the next stop's brightest.
    EXPECT_GT(Changed(timetable, plain, 0, 16, 350, 66), 8000);
    EXPECT_GT(Count(timetable, 0, 16, 350, 66, Bright), 250);
    EXPECT_LT(Count(plain, 0, 16, 350, 66, Bright), 50);
    // The debug lines along the top left, and the picture beneath them as it
    // was (not blanked).
    EXPECT_GT(Changed(debug, plain, 0, 0, 700, 95), 8000);
    EXPECT_LT(Changed(debug, plain, 0, 100, debug.Width, 560), debug.Width * 460 / 100)
        << "the picture under the lines stays";
}
