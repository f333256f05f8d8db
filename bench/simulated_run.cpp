// Ten simulated minutes of the main road, headless: the initialisation of
// the ChS4 with 60 coaches on the sample route, then 24000 process ticks,
// each followed by the steps it requested, as the simulation thread would
// serve them, with a driver who closes the main switch and notches up.
// Reports how many times faster than real time the simulation runs
// ("RealTimeRatio"); below 1 the program could not keep its 40 Hz.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "bench/chs4_driver.h"
#include "bench/headless_engine.h"
#include "program/program.h"
#include "program/reset.h"
#include "program/simulation_thread.h"
#include "render/frame.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "state/variables.h"

namespace fs = std::filesystem;

namespace {

void SimulatedTenMinutes(benchmark::State& state) {
    fs::path home = fs::current_path();
    fs::path folder = fs::temp_directory_path() / ("bench_simulated_run_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "routes");
    fs::create_directory_symlink(fs::path(CABSIM_SOURCE_DIR) / "data/routes/sample", folder / "routes/sample");
    fs::current_path(folder);

    constexpr int Ticks = 10 * 60 * 40;
    double simulated = 0.0, spent = 0.0, top = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        ResetAllState();
        bench::InstallHeadlessEngine();
        ParseSettingsLines({"LocomotiveType=523", "LocNum=001", "Route=1", "RoutePath=sample", "StartMeter=5",
                            "WagonsAmount=60", "WagsName=pass", "TMPressure=5.0", "ChargingPressure=5.0",
                            "BrakePressureOn100=33", "Adhesion=0.25", "WheelDiametr=1250", "Hour=10",
                            "IsWriteStrip=1"});
        ApplySettings();
        IsWriteStrip = 1;
        OnEngineInit();
        // The steps are served here, one pass after each tick.
        StopSimulationThread();
        state.ResumeTiming();

        auto start = std::chrono::steady_clock::now();
        for (int tick = 0; tick < Ticks; ++tick) {
            bench::DriveChs4(tick);
            OnEngineProcess();
            OnEngineDraw();
            RunStepSlots();
            top = std::max(top, TrainSpeedAbsKmh);
        }
        spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += Ticks / TicksPerSecond;

        state.PauseTiming();
        OnEngineFree();
        state.ResumeTiming();
    }
    state.counters["RealTimeRatio"] = spent > 0 ? simulated / spent : 0.0;
    state.counters["Odometer_m"] = Odometer;
    state.counters["TopSpeedKmh"] = top;

    ResetAllState();
    fs::current_path(home);
    fs::remove_all(folder);
}

}  // namespace

BENCHMARK(SimulatedTenMinutes)->Unit(benchmark::kMillisecond)->Iterations(3);
