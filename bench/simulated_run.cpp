// Ten simulated minutes of the main road, headless: the initialisation of
// the ChS4 with 60 coaches on the sample route, then 24000 process ticks,
// each followed by the steps it requested, as the simulation thread would
// serve them, with the driver of the ChS4's drive test, who gets the train
// going, runs, brakes and stops, and does it again. Reports how many times
// faster than real time the simulation runs ("RealTimeRatio"; below 1 the
// program could not keep its 40 Hz), and the distance and the top speed,
// so that a train that never moved shows.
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
    fs::path folder = bench::MakeWorkFolder("bench_simulated_run");
    fs::current_path(folder);

    constexpr int Ticks = 10 * 60 * 40;
    double simulated = 0.0, spent = 0.0, top = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        ResetAllState();
        bench::InstallHeadlessEngine();
        bench::Chs4Driver driver;
        driver.ApplyDriveSettings(true);
        IsWriteStrip = 1;
        OnEngineInit();
        // The steps are served here, one pass after each tick.
        StopSimulationThread();
        state.ResumeTiming();

        auto start = std::chrono::steady_clock::now();
        for (int tick = 0; tick < Ticks; ++tick) {
            driver.BeforeTick();
            OnEngineProcess();
            OnEngineDraw();
            RunStepSlots();
            driver.AfterTick();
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
