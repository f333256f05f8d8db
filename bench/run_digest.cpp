// Not a timing: the simulated run of every vehicle (the ten minutes of
// bench/simulated_run.cpp) with every engine call and its arguments and every draw
// of the random generator folded into one digest a row. A change meant only
// to do the same work more cheaply must leave every digest as it was; a
// picture comparison would not see a draw the generator no longer makes, nor
// a light set in another order. Reading pictures is left out: when a picture
// is read may change, what is drawn with it may not. The digests of the
// loading and of the run are the rows' labels.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <type_traits>

#include "bench/headless_engine.h"
#include "bench/vehicle_driver.h"
#include "program/program.h"
#include "program/reset.h"
#include "program/simulation_thread.h"
#include "render/frame.h"
#include "state/process_state.h"
#include "state/settings.h"

namespace fs = std::filesystem;

// The program's draws, seen on their way through the linker
// (-Wl,--wrap in bench/CMakeLists.txt), and its simulation thread, which is
// never started: the run serves the steps itself, one pass after each tick
// from the first, where a thread started at the end of the initialisation
// would take the first ones at a moment of its own.
extern "C" {
int32_t __real__Z6Randomi(int32_t n);
double __real__Z10RandomRealv();
int32_t __wrap__Z6Randomi(int32_t n);
double __wrap__Z10RandomRealv();
void __wrap__Z21StartSimulationThreadv();
}

namespace {

uint64_t Digest = 0;
bool Folding = false;

void FoldBytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t k = 0; k < size; ++k) Digest = (Digest ^ bytes[k]) * 0x100000001B3ull;  // FNV-1a
}

void FoldText(const char* text) {
    if (text) FoldBytes(text, std::strlen(text) + 1);
}

template <typename T>
void Fold(const T& value) {
    if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
        FoldText(value);
    } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
        FoldBytes(&value, sizeof value);
    } else if constexpr (std::is_same_v<T, QbPoint> || std::is_same_v<T, QbPoint2D>) {
        FoldBytes(&value, sizeof value);
    }
    // Pointers to the program's own memory and callbacks differ from run to
    // run and say nothing of what is drawn.
}

template <typename... A>
void FoldAll(const A&... values) {
    (Fold(values), ...);
}

bool IsPictureRead(const char* name) {
    for (const char* reading : {"LoadTextureFromFile", "LoadTGATexture", "GetTextureInfo"})
        if (std::strcmp(name, reading) == 0) return true;
    return false;
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define QB_DIGEST(ret, name, params, args)   \
    ret Digest_##name params {               \
        if (Folding && !IsPictureRead(#name)) { \
            FoldText(#name);                 \
            FoldAll args;                    \
        }                                    \
        return bench::Nothing<ret>();        \
    }
QB_PROCS(QB_DIGEST)
QB_GL_PROCS(QB_DIGEST)
#undef QB_DIGEST
#pragma GCC diagnostic pop

void InstallDigestEngine() {
    bench::InstallHeadlessEngine();
#define QB_INSTALL(ret, name, params, args) qb::name = Digest_##name;
    QB_PROCS(QB_INSTALL)
    QB_GL_PROCS(QB_INSTALL)
#undef QB_INSTALL
    // The pictures' answers, which the digest leaves out (above).
    bench::InstallPictureAnswers();
    qb::IsKeyPressed = [](int32_t key) {
        if (Folding) {
            FoldText("IsKeyPressed");
            Fold(key);
        }
        return static_cast<uint8_t>(bench::HeldKeys.count(key) ? 1 : 0);
    };
    qb::IsLeftMouseButtonPressed = [] {
        if (Folding) FoldText("IsLeftMouseButtonPressed");
        return static_cast<uint8_t>(bench::LeftButtonHeld ? 1 : 0);
    };
    qb::IsRightMouseButtonPressed = [] {
        if (Folding) FoldText("IsRightMouseButtonPressed");
        return static_cast<uint8_t>(bench::RightButtonHeld ? 1 : 0);
    };
    qb::GetMousePos = [] {
        if (Folding) FoldText("GetMousePos");
        return bench::PointerAt;
    };
}

constexpr int Ticks = 10 * 60 * 40;

void RunDigest(benchmark::State& state, const drive::VehicleRun& row) {
    fs::path home = fs::current_path();
    fs::path folder = bench::MakeWorkFolder("bench_run_digest");
    fs::current_path(folder);
    constexpr uint64_t FnvStart = 0xCBF29CE484222325ull;
    uint64_t loading = 0;
    for (auto _ : state) {
        ResetAllState();
        InstallDigestEngine();
        bench::VehicleDriver driver(row);
        driver.ApplyDriveSettings(false);
        Digest = FnvStart;
        Folding = true;
        OnEngineInit();
        loading = Digest;
        Digest = FnvStart;
        for (int tick = 0; tick < Ticks; ++tick) {
            driver.BeforeTick();
            OnEngineProcess();
            OnEngineDraw();
            RunStepSlots();
            driver.AfterTick();
        }
        OnEngineFree();
        Folding = false;
    }
    char label[64];
    std::snprintf(label, sizeof label, "load=%016llx run=%016llx", static_cast<unsigned long long>(loading),
                  static_cast<unsigned long long>(Digest));
    state.SetLabel(label);
    ResetAllState();
    fs::current_path(home);
    fs::remove_all(folder);
}

const bool Registered = [] {
    for (const drive::VehicleRun& row : drive::VehicleRuns())
        benchmark::RegisterBenchmark(("RunDigest/" + row.Drive.Name).c_str(), RunDigest, row)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    return true;
}();

}  // namespace

extern "C" {
int32_t __wrap__Z6Randomi(int32_t n) {
    const int32_t value = __real__Z6Randomi(n);
    if (Folding) {
        FoldText("Random");
        FoldAll(n, value);
    }
    return value;
}

void __wrap__Z21StartSimulationThreadv() {}

double __wrap__Z10RandomRealv() {
    const double value = __real__Z10RandomRealv();
    if (Folding) {
        FoldText("RandomReal");
        Fold(value);
    }
    return value;
}
}
