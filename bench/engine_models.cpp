// Frames per second of our engine library drawing 2,000 textured models a
// frame, the load of a busy station seen from the cab. Needs a display (run
// it under xvfb-run); not a test, a number for the record.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "program/engine_binding.h"

namespace {

constexpr int ModelsPerFrame = 2000;

// A unit box with texture coordinates on every face.
const char* const BoxModel = R"(v -0.5 -0.5 -0.5
v 0.5 -0.5 -0.5
v 0.5 0.5 -0.5
v -0.5 0.5 -0.5
v -0.5 -0.5 0.5
v 0.5 -0.5 0.5
v 0.5 0.5 0.5
v -0.5 0.5 0.5
vt 0 0
vt 1 0
vt 1 1
vt 0 1
f 1/1 2/2 6/3 5/4
f 2/1 3/2 7/3 6/4
f 3/1 4/2 8/3 7/4
f 4/1 1/2 5/3 8/4
f 5/1 6/2 7/3 8/4
f 4/1 3/2 2/3 1/4
)";

// A 64 x 64 24-bit picture with a chequer pattern.
void WriteChequerBmp(const std::string& path) {
    const int side = 64, rowBytes = side * 3;
    auto u32 = [](std::ofstream& out, uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& out, uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream out(path, std::ios::binary);
    out.write("BM", 2);
    u32(out, 54 + rowBytes * side);
    u32(out, 0);
    u32(out, 54);
    u32(out, 40);
    u32(out, side);
    u32(out, side);
    u16(out, 1);
    u16(out, 24);
    for (int i = 0; i < 6; ++i) u32(out, 0);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            char shade = ((x / 8 + y / 8) % 2) ? char(220) : char(60);
            const char pixel[3] = {shade, char(160), shade};
            out.write(pixel, 3);
        }
    }
}

struct Scene {
    std::string ModelFile, TextureFile;
    int32_t Model = 0, Texture = 0;
    benchmark::State* State = nullptr;
    int64_t Frames = 0;
};
Scene Bench;

void InitScene() {
    Bench.Model = qb::LoadModel(Bench.ModelFile.c_str(), 0, 0);
    Bench.Texture = qb::LoadTextureFromFile(Bench.TextureFile.c_str(), 0, -1);
    qb::SetLight(0, 0.0f, -50.0f, 30.0f, 0xFFFFFF, 500.0f, 0, 20.0f);
}

// A field of 40 x 50 boxes in front of the camera, each turned its own way.
void DrawScene() {
    qb::GlLookAt(0.0, -10.0, 8.0, 0.0, 40.0, 0.0, 0.0, 0.0, 1.0);
    qb::SetTexture(Bench.Texture);
    qb::Color3D(0xFFFFFF, 255, 0, 0.0f);
    for (int i = 0; i < ModelsPerFrame; ++i) {
        qb::BeginObj3D();
        qb::Position3D(float(i % 40) * 2.0f - 40.0f, float(i / 40) * 2.0f, 0.0f);
        qb::RotateZ(float(i * 7 % 360));
        qb::DrawModel(Bench.Model, 0, 1);
        qb::EndObj3D();
    }
    qb::SetTexture(0);
    ++Bench.Frames;
    if (!Bench.State->KeepRunning()) qb::QuitEngine();
}

}  // namespace

static void BM_EngineDrawsTwoThousandTexturedModels(benchmark::State& state) {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "cabsim_engine_bench";
    std::filesystem::create_directories(folder);
    Bench = Scene{};
    Bench.ModelFile = (folder / "box.vkx").string();
    Bench.TextureFile = (folder / "chequer.bmp").string();
    std::ofstream(Bench.ModelFile) << BoxModel;
    WriteChequerBmp(Bench.TextureFile);
    Bench.State = &state;
    if (!LoadEngine("Quenbrix.so")) {
        state.SkipWithError("the engine library did not load");
        return;
    }
    BindDirectGlProcedures();
    ::unsetenv("QUENBRIX_FRAMES");
    qb::SetViewAngle(60.0f);
    qb::SetCutingPlanes(0.1f, 1500.0f);
    qb::SetGameProcessInterval(25);
    qb::RegProcedure(0, DrawScene);
    qb::RegProcedure(2, InitScene);
    qb::SetEngineInitParametrs(1024, 768, 32, 60, 0, 0, 0, 1);
    qb::StartEngine();
    std::filesystem::remove_all(folder);
    if (Bench.Frames == 0) {
        state.SkipWithError("no display to draw on (run under xvfb-run)");
        return;
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["models_per_frame"] = ModelsPerFrame;
}
BENCHMARK(BM_EngineDrawsTwoThousandTexturedModels)->UseRealTime()->Unit(benchmark::kMillisecond);

// LeakSanitizer takes suppressions from the program itself; third-party only:
// libdbus keeps a buffer of SDL's session-bus connection until the end.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
