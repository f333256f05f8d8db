// Ten simulated minutes of the main road, headless: the initialisation on
// the sample route, then 24000 process ticks, each followed by the steps it
// requested, as the simulation thread would serve them. Reports how many
// times faster than real time the simulation runs ("RealTimeRatio"); below
// 1 the program could not keep its 40 Hz.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <type_traits>

#include "program/program.h"
#include "program/reset.h"
#include "program/simulation_thread.h"
#include "program/trip_recording.h"
#include "render/frame.h"
#include "state/dispatch.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/registries.h"
#include "state/settings.h"
#include "state/variables.h"

namespace fs = std::filesystem;

namespace {

// An engine that draws nothing and answers every question with zero.
template <typename R>
R Nothing() {
    if constexpr (!std::is_void_v<R>) return R{};
}
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define QB_NOTHING(ret, name, params, args) \
    ret Nothing_##name params { return Nothing<ret>(); }
QB_PROCS(QB_NOTHING)
QB_GL_PROCS(QB_NOTHING)
#undef QB_NOTHING
#pragma GCC diagnostic pop

void InstallHeadlessEngine() {
#define QB_INSTALL(ret, name, params, args) qb::name = Nothing_##name;
    QB_PROCS(QB_INSTALL)
    QB_GL_PROCS(QB_INSTALL)
#undef QB_INSTALL
}

constexpr int32_t BenchVehicleType = 4300;

// A vehicle with one section and four wheelsets whose steps drive it up to
// 60 km/h.
const VehicleRoles BenchVehicle = {
    "bench",
    nullptr,
    [] {
        SectionMass = 123;
        AddSection(1, 0, 0, 100, 0, 0);
        for (int i = 0; i < 4; ++i) AddWheelset(0, 0, 1, 0, 0, 0, 0, 1, "", 1.0);
    },
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    [] {
        for (int32_t i = 1; i <= WheelsetCount; ++i) Wheelsets[i].WheelSpeedKmh = static_cast<float>(TrainSpeedAbsKmh);
    },
    [] { LocoTractionForce = TrainSpeedKmh < 60 ? 120.0 : 0.0; },
    nullptr,
};

void SimulatedTenMinutes(benchmark::State& state) {
    fs::path home = fs::current_path();
    fs::path folder = fs::temp_directory_path() / ("bench_simulated_run_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "routes");
    fs::create_directory_symlink(fs::path(CABSIM_SOURCE_DIR) / "data/routes/sample", folder / "routes/sample");
    fs::current_path(folder);
    SetVehicleUnitForTests(BenchVehicleType, &BenchVehicle);

    constexpr int Ticks = 10 * 60 * 40;
    double simulated = 0.0, spent = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        ResetAllState();
        InstallHeadlessEngine();
        ParseSettingsLines({"LocomotiveType=4300", "Route=1", "RoutePath=sample", "StartMeter=5",
                            "WagonsAmount=30", "WagsName=pass", "TMPressure=5.0", "ChargingPressure=5.0",
                            "BrakePressureOn100=33", "Hour=10", "IsWriteStrip=1"});
        ApplySettings();
        IsWriteStrip = 1;
        OnEngineInit();
        // The steps are served here, one pass after each tick.
        StopSimulationThread();
        state.ResumeTiming();

        auto start = std::chrono::steady_clock::now();
        for (int tick = 0; tick < Ticks; ++tick) {
            OnEngineProcess();
            OnEngineDraw();
            RunStepSlots();
        }
        spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += Ticks / TicksPerSecond;

        state.PauseTiming();
        OnEngineFree();
        state.ResumeTiming();
    }
    state.counters["RealTimeRatio"] = spent > 0 ? simulated / spent : 0.0;
    state.counters["Odometer_m"] = Odometer;

    ResetAllState();
    SetVehicleUnitForTests(BenchVehicleType, nullptr);
    fs::current_path(home);
    fs::remove_all(folder);
}

}  // namespace

BENCHMARK(SimulatedTenMinutes)->Unit(benchmark::kMillisecond)->Iterations(3);
