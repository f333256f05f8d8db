// The world drawing on our engine library and Mesa's software renderer, in a
// 1280 x 1024 window (run it under xvfb-run with LIBGL_ALWAYS_SOFTWARE=1):
//   - one frame of the shipped sample route from the driver's seat, the cab
//     hidden (goal: under 8 ms);
//   - one frame of the ChS4's cab with the sample route through its windows
//     (goal: under 8 ms);
//   - one frame of a made-up route of 20,000 objects (goal: under 16 ms);
//   - loading 200 distinct 512 x 512 pictures (goal: under 0.3 s);
//   - the program's start up to its first frame with the ChS8 (goal: under
//     1.5 s), one start a run of the program: the renderer, once loaded,
//     stays loaded.
// A frame is timed from the start of the draw callback until the renderer
// has finished it (glFinish); the swap to the window is not counted.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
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
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"
#include "state/variables.h"

namespace fs = std::filesystem;

namespace {

constexpr int ScreenW = 1280, ScreenH = 1024;
// Frames drawn before timing starts: the near objects bind in the first.
constexpr int WarmUpFrames = 30;

benchmark::State* Running = nullptr;
bool Measured = false;

// A scratch copy of the shipped data (the program's working folder).
struct WorkFolder {
    fs::path Previous = fs::current_path();
    fs::path Path = fs::temp_directory_path() / ("cabsim_world_bench_" + std::to_string(::getpid()));
    WorkFolder() {
        fs::remove_all(Path);
        fs::copy(fs::path(CABSIM_SOURCE_DIR) / "data", Path, fs::copy_options::recursive);
        fs::current_path(Path);
    }
    ~WorkFolder() {
        fs::current_path(Previous);
        fs::remove_all(Path);
    }
};

void SetSetting(const std::string& key, const std::string& value) {
    std::ifstream in("Settings.ini");
    std::string text;
    bool found = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(key + "=", 0) == 0) {
            line = key + "=" + value + "\r";
            found = true;
        }
        text += line + "\n";
    }
    if (!found) text += key + "=" + value + "\r\n";
    std::ofstream("Settings.ini") << text;
}

// The train stands at its start as a vehicle's loader would leave it: one
// section, the driver's eye in the cab. The world alone is seen with the cab
// hidden (Ctrl+F6) from a fixed eye; the cab from the vehicle's own eye.
bool WithCab = false;

void PlaceStandingTrain() {
    // The simulation thread runs by now: it reads the sections under the lock.
    std::lock_guard lock(StateMutex);
    if (SectionCount == 0) AddSection(1, 0, 0, 0, 0, 0);
    if (!WithCab) {
        CabEyeLateral = 0.65;
        CabEyeForward = 8.05;
        CabEyeHeight = 4.0;
    }
    CabInteriorShown = WithCab ? 1 : 0;
    PlaceHeadSectionAt(std::clamp(StartMeter, 1, TrackElementCount));
    LocoSections[1].DrawX = LocoSections[1].PosX;
    LocoSections[1].DrawY = LocoSections[1].PosY;
    PlaceTrainCars(0);
}

// The processor time of every thread of the program (the renderer's own
// included), in seconds: on a shared machine it tells apart what a change
// saves from what other work steals.
double ProcessSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// With CABSIM_BENCH_PICTURE set, the last timed frame is kept in that file
// (binary PPM), so that a change meant only to speed the drawing up can be
// checked to leave every pixel as it was.
void KeepPicture() {
    const char* file = std::getenv("CABSIM_BENCH_PICTURE");
    if (!file || !*file) return;
    std::vector<unsigned char> pixels(std::size_t(ScreenW) * ScreenH * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, ScreenW, ScreenH, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    std::ofstream out(file, std::ios::binary);
    out << "P6\n" << ScreenW << " " << ScreenH << "\n255\n";
    for (int y = ScreenH - 1; y >= 0; --y)
        out.write(reinterpret_cast<const char*>(pixels.data()) + std::size_t(y) * ScreenW * 3, ScreenW * 3);
}

void DrawOneFrame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    OnEngineDraw();
    glFinish();
}

// Runs inside the engine's init callback, where the window and its context
// exist: the program's own initialisation, the warm-up, then the timed frames.
void TimeFrames() {
    OnEngineInit();
    PlaceStandingTrain();
    for (int i = 0; i < WarmUpFrames; ++i) {
        OnEngineProcess();
        DrawOneFrame();
    }
    double processTime = 0.0;
    for (auto _ : *Running) {
        auto start = std::chrono::steady_clock::now();
        const double processStart = ProcessSeconds();
        DrawOneFrame();
        processTime += ProcessSeconds() - processStart;
        auto end = std::chrono::steady_clock::now();
        Running->SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    Running->counters["objects"] = WorldObjectCount;
    // Milliseconds of processor time a frame takes over all threads.
    Running->counters["all_threads_ms"] =
        benchmark::Counter(processTime * 1000.0, benchmark::Counter::kAvgIterations);
    KeepPicture();
    Measured = true;
    qb::QuitEngine();
}

// Starts the real program's engine on the working folder's settings, with the
// measurement in place of its init callback.
void RunMeasured(benchmark::State& state, void (*measure)()) {
    Running = &state;
    Measured = false;
    ResetAllState();
    if (!PrepareProgram() || !LoadEngine(ChooseEngineLibrary())) {
        state.SkipWithError("the program or its engine library did not start");
        return;
    }
    BindDirectGlProcedures();
    ::unsetenv("QUENBRIX_FRAMES");
    qb::PleaseNoLogo();
    qb::SetViewAngle(60.0f);
    qb::SetCutingPlanes(0.1f, 1500.0f);
    qb::SetGameProcessInterval(25);
    qb::RegProcedure(0, [] {});
    qb::RegProcedure(1, [] {});
    qb::RegProcedure(2, measure);
    qb::RegProcedure(3, OnEngineFree);
    qb::SetEngineInitParametrs(ScreenW, ScreenH, 32, 60, 0, 0, 0, 1);
    qb::StartEngine();
    ResetAllState();
    if (!Measured) state.SkipWithError("no display to draw on (run under xvfb-run)");
}

void WriteLines(const fs::path& file, const std::vector<std::string>& lines) {
    std::ofstream out(file, std::ios::binary);
    for (const std::string& line : lines) out << line << "\r\n";
}

// A straight double-track line of 20 km with 20,000 objects beside it: trees,
// houses, lamp posts and signs, 1 m apart along the line, 8 to 157 m to
// either side, using the sample route's models and pictures.
void WriteSyntheticRoute() {
    const fs::path route = fs::path("routes") / "synthetic";
    const fs::path sample = fs::path("routes") / "sample";
    fs::create_directories(route);
    fs::copy(sample / "models", route / "models", fs::copy_options::recursive);
    fs::copy(sample / "textures", route / "textures", fs::copy_options::recursive);
    constexpr int Elements = 800;
    constexpr double ElementLength = 25.0;
    for (int track = 1; track <= 2; ++track) {
        std::vector<std::string> lines;
        double y = track == 1 ? 0.0 : 4.1;
        for (int i = 1; i <= Elements; ++i) {
            double x1 = (i - 1) * ElementLength, x2 = i * ElementLength;
            lines.push_back(std::to_string(x1) + "," + std::to_string(y) + ",100," + std::to_string(x2) + "," +
                            std::to_string(y) + ",100," + std::to_string(i == 1 ? -1 : i - 1) + "," +
                            std::to_string(i == Elements ? -2 : i + 1) + ",,25," + std::to_string(int(x1)) + ",0");
        }
        WriteLines(route / ("route" + std::to_string(track) + ".trk"), lines);
        WriteLines(route / ("speeds" + std::to_string(track) + ".dat"), {"1\t800\t120\tline"});
        WriteLines(route / ("svetofor" + std::to_string(track) + ".dat"), {"; no signals"});
    }
    WriteLines(route / "start_kilometers.dat", {"[stations]"});
    WriteLines(route / "objects.ref", {"[mipmap]", "tree\tmodels\\tree.vkx\ttextures\\tree.bmp",
                                       "building\tmodels\\building.vkx\ttextures\\building.bmp",
                                       "light\tmodels\\lamp_post.vkx\ttextures\\lamp_post.bmp",
                                       "sign\tmodels\\sign.vkx\ttextures\\sign.bmp"});
    const char* kinds[] = {"tree", "tree", "tree", "building", "light", "sign", "tree"};
    std::vector<std::string> map;
    for (int i = 0; i < 20000; ++i) {
        double along = i * 1.0;
        double side = (i % 2 == 0 ? -1.0 : 1.0) * (8.0 + (i * 37 % 150));
        map.push_back(std::string(kinds[i % 7]) + "," + std::to_string(along) + "," + std::to_string(side) +
                      ",99.2,0,0," + std::to_string(i * 13 % 360));
        map.push_back(kinds[i % 7] == std::string("light") ? "40" : "");
    }
    WriteLines(route / "route1.map", map);
}

// 200 distinct 512 x 512 pictures, 24-bit BMP.
std::vector<std::string> WritePictures(int count) {
    std::vector<std::string> files;
    const int side = 512, rowBytes = side * 3;
    for (int k = 0; k < count; ++k) {
        std::string name = "picture" + std::to_string(k) + ".bmp";
        std::ofstream out(name, std::ios::binary);
        auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        out.write("BM", 2);
        u32(54 + rowBytes * side);
        u32(0);
        u32(54);
        u32(40);
        u32(side);
        u32(side);
        u16(1);
        u16(24);
        for (int i = 0; i < 6; ++i) u32(0);
        std::vector<char> row(rowBytes);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                row[x * 3] = char((x + k * 7) & 0xFF);
                row[x * 3 + 1] = char((y * 3 + k) & 0xFF);
                row[x * 3 + 2] = char(((x ^ y) + k * 13) & 0xFF);
            }
            out.write(row.data(), rowBytes);
        }
        files.push_back(name);
    }
    return files;
}

std::vector<std::string> Pictures;

void TimePictureLoading() {
    qb::TextureMipMapping(1);
    // The renderer's first picture sets up what every later one uses.
    auto firstStart = std::chrono::steady_clock::now();
    int32_t first = qb::LoadTextureFromFile(Pictures.back().c_str(), 0, -1);
    glFinish();
    Running->counters["first_picture_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - firstStart).count();
    qb::FreeTexture(first);
    int failed = 0;
    bool firstRound = true;
    for (auto _ : *Running) {
        std::vector<int32_t> ids;
        auto start = std::chrono::steady_clock::now();
        for (std::size_t k = 0; k + 1 < Pictures.size(); ++k) ids.push_back(qb::LoadTextureFromFile(Pictures[k].c_str(), 0, -1));
        glFinish();
        auto end = std::chrono::steady_clock::now();
        Running->SetIterationTime(std::chrono::duration<double>(end - start).count());
        // The first round also takes the memory the pictures live in from the
        // system; later rounds reuse what the ones before freed.
        if (firstRound) Running->counters["first_round_ms"] = std::chrono::duration<double, std::milli>(end - start).count();
        firstRound = false;
        for (int32_t id : ids) {
            if (id == 0) ++failed;
            qb::FreeTexture(id);
        }
    }
    if (failed > 0) Running->SkipWithError("a picture did not load");
    // What this machine takes to hand out as much fresh memory as the first
    // round's textures fill (1.4 MB a picture with its mipmaps), for scale.
    auto touchStart = std::chrono::steady_clock::now();
    std::vector<std::vector<uint8_t>> blocks;
    for (std::size_t k = 0; k + 1 < Pictures.size(); ++k) blocks.emplace_back(1400 * 1024, uint8_t(k));
    Running->counters["fresh_memory_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - touchStart).count();
    Measured = true;
    qb::QuitEngine();
}

std::chrono::steady_clock::time_point FirstFrameAt;
double FirstFrameProcessSeconds = 0.0;

}  // namespace

static void BM_SampleRouteFrameFromTheCab(benchmark::State& state) {
    WorkFolder folder;
    SetSetting("ScreenWidth", std::to_string(ScreenW));
    SetSetting("ScreenHeight", std::to_string(ScreenH));
    SetSetting("StartMeter", "14");
    WithCab = false;
    RunMeasured(state, TimeFrames);
}
BENCHMARK(BM_SampleRouteFrameFromTheCab)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

static void BM_Chs4CabFrame(benchmark::State& state) {
    WorkFolder folder;
    SetSetting("ScreenWidth", std::to_string(ScreenW));
    SetSetting("ScreenHeight", std::to_string(ScreenH));
    SetSetting("StartMeter", "14");
    SetSetting("LocomotiveType", "523");
    WithCab = true;
    RunMeasured(state, TimeFrames);
    WithCab = false;
}
BENCHMARK(BM_Chs4CabFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same from the ChS8's cab: its desk with thirteen meters, five
// pressure gauges and its lamps, the second section behind.
static void BM_Chs8CabFrame(benchmark::State& state) {
    WorkFolder folder;
    SetSetting("ScreenWidth", std::to_string(ScreenW));
    SetSetting("ScreenHeight", std::to_string(ScreenH));
    SetSetting("StartMeter", "14");
    SetSetting("LocomotiveType", "812");
    WithCab = true;
    RunMeasured(state, TimeFrames);
    WithCab = false;
}
BENCHMARK(BM_Chs8CabFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

static void BM_TwentyThousandObjectsFrame(benchmark::State& state) {
    WorkFolder folder;
    WriteSyntheticRoute();
    SetSetting("ScreenWidth", std::to_string(ScreenW));
    SetSetting("ScreenHeight", std::to_string(ScreenH));
    SetSetting("RoutePath", "synthetic");
    SetSetting("StartMeter", "400");
    SetSetting("WagonsAmount", "0");
    RunMeasured(state, TimeFrames);
}
BENCHMARK(BM_TwentyThousandObjectsFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

static void BM_LoadTwoHundredPictures(benchmark::State& state) {
    WorkFolder folder;
    Pictures = WritePictures(201);
    RunMeasured(state, [] {
        OnEngineInit();
        TimePictureLoading();
    });
    state.counters["pictures"] = 200;
}
BENCHMARK(BM_LoadTwoHundredPictures)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// From the start (the engine library not yet loaded, nothing read) until the
// first frame with the vehicle has been drawn, as the program's own loop
// would draw it after the initialisation.
static void BM_Chs8StartToFirstFrame(benchmark::State& state) {
    WorkFolder folder;
    SetSetting("ScreenWidth", std::to_string(ScreenW));
    SetSetting("ScreenHeight", std::to_string(ScreenH));
    SetSetting("LocomotiveType", "812");
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double processStart = ProcessSeconds();
        RunMeasured(state, [] {
            OnEngineInit();
            OnEngineProcess();
            DrawOneFrame();
            FirstFrameAt = std::chrono::steady_clock::now();
            FirstFrameProcessSeconds = ProcessSeconds();
            Measured = true;
            qb::QuitEngine();
        });
        state.SetIterationTime(std::chrono::duration<double>(FirstFrameAt - start).count());
        // Processor seconds of all the program's threads until then.
        state.counters["cpu_s"] = FirstFrameProcessSeconds - processStart;
    }
}
BENCHMARK(BM_Chs8StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// LeakSanitizer takes suppressions from the program itself; third-party only:
// libdbus keeps a buffer of SDL's session-bus connection until the end.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
