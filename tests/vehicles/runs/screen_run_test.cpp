// Each row of the run table in the real program on a copy of the shipped
// data, in a window on the test display: the cab standing (and running,
// for a row that says how to set it running), the schematic pages and 2D
// views the row names, and the vehicle from outside with the orbit camera.
// Each picture is kept under the build folder's "screenshots" as
// "run_<vehicle>_<what>.png" for a person to look at; none may be a single
// colour, and the run leaves "errors.log" empty. The same frames carry the
// seat-view check (seat_views.h): the seat's frames are drawn once more with
// the cab hidden ("_world.png") and kept with what the check looked at drawn
// over them ("_check.png"). A row whose scenes rest the mouse somewhere has a
// display of its own: its pointer warps then move no other test's mouse,
// and no other test's window moves its own.
#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "program/engine_binding.h"
#include "program/program.h"
#include "program/reset.h"
#include "render/frame.h"
#include "route/scenario.h"
#include "state/cab_views.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/support/engine_run.h"
#include "tests/support/frame_recording.h"
#include "tests/support/own_display.h"
#include "tests/support/screenshot.h"
#include "tests/support/shipped_data.h"
#include "tests/vehicles/helpers/vehicle_runs.h"
#include "tests/vehicles/runs/seat_views.h"

namespace {

namespace fs = std::filesystem;

// What one scene shows: the orbit camera or the cab, a schematic page or a
// 2D view (0 for none), the vehicle standing or running, and for how many
// frames and at least how many process ticks before its last frame is kept.
struct Scene {
    std::string What;
    bool Orbit = false;
    int32_t Page = 0;
    int32_t View = 0;
    bool Running = false;
    int Frames = 8;
    int Ticks = 0;
    // The mouse rests at the row's place for this scene.
    bool Mouse = false;
    // The seat view is checked on this scene's last frame: it is drawn once
    // more before, with the cab hidden.
    bool Seat = false;
    // Set for the scene only, for the texts they show: the debug lines on,
    // or the beginner's hint line (the row may drive as a professional)
    // with the sample scenario's briefing.
    bool DebugLines = false;
    bool HintAndBriefing = false;
};

// The cab standing, then, for a row that can be set running, the cab
// running; the pages and views; the outside last, with the vehicle running
// when it can, so that its exhaust has had time to smoke.
std::vector<Scene> ScenesOf(const drive::VehicleRun& run) {
    const bool running = static_cast<bool>(run.Shots.Running);
    std::vector<Scene> scenes = {{.What = "cab", .Seat = true}};
    // Two seconds for the needles to follow.
    if (running) scenes.push_back({"cab_running", false, 0, 0, true, 8, 2 * 40, false, true});
    if (running && run.Shots.MouseX >= 0) {
        const std::string where = run.Shots.MouseView == 0 ? "cab" : "view" + std::to_string(run.Shots.MouseView);
        scenes.push_back({where + "_mouse", false, 0, run.Shots.MouseView, true, 8, 40, true});
    }
    for (int32_t page : run.Shots.SchematicPages)
        scenes.push_back({"page" + std::to_string(page), false, page, 0, running});
    for (int32_t view : run.Shots.CabViews) scenes.push_back({"view" + std::to_string(view), false, 0, view, running});
    scenes.push_back({"orbit", true, 0, 0, running, 8, run.Shots.OrbitTicks});
    // Last, for their texts, the cab with the debug lines over it, and with
    // the hint line (a tenth of a second for the hint procedure to write it)
    // and the briefing.
    scenes.push_back({.What = "debug_lines", .Running = running, .Frames = 2, .DebugLines = true});
    scenes.push_back(
        {.What = "briefing_and_hint", .Running = running, .Frames = 2, .Ticks = 8, .HintAndBriefing = true});
    return scenes;
}

// The row's drive settings in a window of the test display's size, with
// every detail drawn.
std::vector<std::string> ScreenSettings(const drive::VehicleRun& run) {
    std::vector<std::string> lines = run.Drive.Settings;
    for (const char* line : {"ScreenWidth=1024", "ScreenHeight=768", "ScreenDepth=32", "ScreenFrequency=60",
                             "FullScreen=0", "Vsync=0", "WeakComputer=0", "Mirrors=1", "CullFace=1",
                             "MipMapping=1", "TextureCompr=0"})
        lines.emplace_back(line);
    return lines;
}

// The sample scenario's briefing and restriction lines, as its file has them.
void OpenSampleBriefing() {
    std::vector<std::string> lines;
    if (!ReadTextLines(ScenarioPath("trip.sc"), lines)) return;
    BriefingLines.assign(1, std::string());
    RestrictionLines.assign(1, std::string());
    std::vector<std::string>* into = nullptr;
    for (const std::string& line : lines) {
        if (line.rfind('[', 0) == 0)
            into = line == "[briefing]" ? &BriefingLines : line == "[restrictions]" ? &RestrictionLines : nullptr;
        else if (into && !line.empty())
            into->push_back(line);
    }
    BriefingLineCount = static_cast<uint8_t>(BriefingLines.size() - 1);
    RestrictionLineCount = static_cast<uint8_t>(RestrictionLines.size() - 1);
    InfoWindowMode = 1;
}

// The first frames let the loading settle.
constexpr int FirstSceneFrame = 20;
// However slow the drawing, the run ends after this many frames.
constexpr int MostFrames = 20000;

// The engine calls the frame and the process tick on its one thread.
const drive::VehicleRun* Current = nullptr;
std::vector<Scene> Scenes;
std::vector<Screenshot> Shots;
// Per scene: the frame's record, and for a seat scene the world alone.
std::vector<FrameRecord> Records;
std::vector<Screenshot> WorldShots;
std::vector<std::vector<Point3>> TrackAhead;
int FramesDrawn = 0;
std::size_t SceneIndex = 0;
int SceneFrames = 0;
int TicksRun = 0;
int SceneFirstTick = 0;

// A running scene's values are set before every tick too, so that the
// train keeps its speed however the brakes and the grade pull at it.
void ProcessTick() {
    {
        std::lock_guard lock(StateMutex);
        if (FramesDrawn > FirstSceneFrame && SceneIndex < Scenes.size() && Scenes[SceneIndex].Running)
            Current->Shots.Running();
    }
    OnEngineProcess();
    ++TicksRun;
}

void DrawScene() {
    std::lock_guard lock(StateMutex);
    ++FramesDrawn;
    if (FramesDrawn <= FirstSceneFrame || SceneIndex >= Scenes.size()) {
        DrawFrame();
        return;
    }
    const Scene& scene = Scenes[SceneIndex];
    if (SceneFrames == 0) {
        SceneFirstTick = TicksRun;
        // The pointer is moved in the window as a hand would move it; the
        // engine reads it from the motion that follows.
        const bool mouse = scene.Mouse || (SceneIndex > 0 && Scenes[SceneIndex - 1].Mouse);
        if (mouse) {
            SDL_Window* window = SDL_GL_GetCurrentWindow();
            int width = 0, height = 0;
            if (window) SDL_GetWindowSize(window, &width, &height);
            const int x = scene.Mouse ? Current->Shots.MouseX : ScreenWidth / 2;
            const int y = scene.Mouse ? Current->Shots.MouseY : ScreenHeight / 2;
            if (window && ScreenWidth > 0 && ScreenHeight > 0)
                SDL_WarpMouseInWindow(window, x * width / ScreenWidth, y * height / ScreenHeight);
        }
    }
    if (scene.Running) Current->Shots.Running();
    ShowDebugText = scene.DebugLines ? 1 : 0;
    if (scene.HintAndBriefing) {
        Professional = 0;
        if (InfoWindowMode != 1) OpenSampleBriefing();
    }
    ViewMode = scene.Orbit ? 1 : 0;
    if (scene.Orbit) {
        CameraYaw = Current->Shots.OrbitYaw;
        CameraPitch = Current->Shots.OrbitPitch;
        OrbitDistance = Current->Shots.OrbitDistance;
    }
    SchematicPage = scene.Page;
    OpenCabView = scene.View;
    // The process ticks run on this thread between frames: whether this
    // frame is the scene's last is known before it is drawn.
    const bool last = SceneFrames + 1 >= scene.Frames && TicksRun - SceneFirstTick >= scene.Ticks;
    if (last && scene.Seat) {
        // The same camera with the cab left out: the drawn place the frame
        // moves towards the track's is put back for the seat's frame.
        LocoSection& head = LocoSections[1];
        const double drawX = head.DrawX, drawY = head.DrawY;
        HideCab();
        DrawFrame();
        ShowCab();
        WorldShots[SceneIndex] = CaptureFrame();
        head.DrawX = drawX;
        head.DrawY = drawY;
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        TrackAhead[SceneIndex] = seat::PointsAhead({50.0, 200.0});
    }
    if (last) StartFrameRecord();
    DrawFrame();
    if (last) {
        Records[SceneIndex] = TakeFrameRecord();
        seat::MarkLayers(Records[SceneIndex].Texts);
    }
    ShowDebugText = 0;
    ++SceneFrames;
    if (last) {
        Shots[SceneIndex] = CaptureFrame();
        ++SceneIndex;
        SceneFrames = 0;
        if (SceneIndex == Scenes.size()) qb::QuitEngine();
    }
}

class ScreenRun : public ::testing::TestWithParam<drive::VehicleRun> {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
        const std::vector<Scene> scenes = ScenesOf(GetParam());
        if (std::any_of(scenes.begin(), scenes.end(), [](const Scene& scene) { return scene.Mouse; })) {
            display_.emplace();
            ASSERT_EQ(display_->Error(), "");
        }
        previous_ = fs::current_path();
        work_ = fs::temp_directory_path() / ("screen_run_" + GetParam().Drive.Name + "_" +
                                             std::to_string(::getpid()));
        fs::remove_all(work_);
        CopyShippedData(work_);
        fs::remove(work_ / "errors.log");
        std::ofstream settings(work_ / "Settings.ini", std::ios::binary);
        for (const std::string& line : ScreenSettings(GetParam())) settings << line << "\r\n";
        fs::current_path(work_);
        ResetAllState();
        FramesDrawn = 0;
        SceneIndex = 0;
        SceneFrames = 0;
        TicksRun = 0;
    }
    void TearDown() override {
        display_.reset();
        if (previous_.empty()) return;
        fs::current_path(previous_);
        fs::remove_all(work_);
        ResetAllState();
        Current = nullptr;
    }
    std::optional<OwnDisplay> display_;
    fs::path previous_;
    fs::path work_;
};

TEST_P(ScreenRun, CabOutsidePagesAndViewsAreDrawnAndTheLogStaysEmpty) {
    const drive::VehicleRun& run = GetParam();
    Current = &run;
    Scenes = ScenesOf(run);
    Shots.assign(Scenes.size(), Screenshot());
    WorldShots.assign(Scenes.size(), Screenshot());
    Records.assign(Scenes.size(), FrameRecord());
    TrackAhead.assign(Scenes.size(), {});
    ASSERT_TRUE(PrepareProgram());
    ASSERT_TRUE(LoadEngine(ChooseEngineLibrary()));
    RecordBesideEngine();
    RunEngine({.Frames = MostFrames, .Draw = DrawScene, .Process = ProcessTick, .Init = OnEngineInit,
               .Free = OnEngineFree, .Width = ScreenWidth, .Height = ScreenHeight, .Depth = ScreenDepth,
               .Frequency = ScreenFrequency, .ViewAngle = 60.0f, .NearPlane = 0.1f, .FarPlane = 1500.0f});

    ASSERT_EQ(SceneIndex, Scenes.size()) << "the run ended before its last scene";
    for (std::size_t k = 0; k < Scenes.size(); ++k) {
        SCOPED_TRACE(Scenes[k].What);
        const Screenshot& shot = Shots[k];
        ASSERT_GT(shot.Width, 0);
        EXPECT_TRUE(SavePng(shot, ArtefactPath("run_" + run.Drive.Name + "_" + Scenes[k].What + ".png")));
        // Not a single colour: something is drawn over a good part of it
        // (a schematic page is a line drawing: half as much will do).
        const int share = Scenes[k].Page > 0 ? 100 : 50;
        EXPECT_GT(shot.DrawnPixels(0, 0, shot.Width, shot.Height), shot.Width * shot.Height / share);
        // Each scene shows something else than the one before.
        if (k > 0) {
            EXPECT_GT(shot.DifferingPixels(Shots[k - 1], 0, 0, shot.Width, shot.Height), 5000);
        }
        if (Scenes[k].Seat) {
            EXPECT_TRUE(SavePng(WorldShots[k], ArtefactPath("run_" + run.Drive.Name + "_" + Scenes[k].What +
                                                            "_world.png")));
        }
    }

    // The seat view: the world through the windscreen, the instruments in
    // the window, the texts inside it and apart.
    const seat::SeatView& view = seat::SeatViewOf(run.Drive.Name);
    ASSERT_FALSE(view.Windscreens.empty()) << "the row has no seat view";
    seat::Findings found;
    for (std::size_t k = 0; k < Scenes.size(); ++k) {
        const seat::Frame frame{Scenes[k].What, &Records[k], &Shots[k], &WorldShots[k], TrackAhead[k]};
        if (Scenes[k].Seat) {
            seat::CheckWindscreen(view, frame, found);
            seat::CheckInstruments(view, frame, found);
            EXPECT_TRUE(SavePng(seat::CheckPicture(view, frame),
                                ArtefactPath("run_" + run.Drive.Name + "_" + Scenes[k].What + "_check.png")));
        }
        seat::CheckTexts(view, frame, found);
    }
    for (const char* check : seat::Checks) {
        // An instrument out of the window standing is out of it running too:
        // it is named once.
        const bool byInstrument = std::string(check) == "instruments";
        std::set<std::string> seen;
        std::string list;
        for (const std::string& fault : found[check])
            if (seen.insert(byInstrument ? fault.substr(0, fault.find(':')) : fault).second) list += "\n  " + fault;
        const seat::KnownFault* known = nullptr;
        for (const seat::KnownFault& fault : seat::KnownFaults())
            if (fault.Row == run.Drive.Name && fault.Check == check) known = &fault;
        if (known && seen.empty())
            ADD_FAILURE() << "the " << check << " check passes now: remove it from the known faults (" << known->Why
                          << ")";
        else if (known)
            std::printf("Known fault of the %s check (%s):%s\n", check, known->Why.c_str(), list.c_str());
        else if (!seen.empty())
            ADD_FAILURE() << "the " << check << " check fails:" << list;
    }
    // The program rewrote "errors.log" at exit, and nothing was missing.
    ASSERT_TRUE(fs::exists("errors.log"));
    EXPECT_EQ(fs::file_size("errors.log"), 0u) << std::ifstream("errors.log").rdbuf();
}

std::string RowName(const ::testing::TestParamInfo<drive::VehicleRun>& info) { return info.param.Drive.Name; }

INSTANTIATE_TEST_SUITE_P(EveryVehicle, ScreenRun, ::testing::ValuesIn(drive::VehicleRuns()), RowName);

}  // namespace
