// Ten simulated minutes of the main road, headless, for every vehicle of the
// run table: the initialisation with 60 coaches (fewer for a vehicle that
// cannot start so many, bench/vehicle_driver.h) on the row's route, then
// 24000 process ticks, each followed by the steps it requested, as the
// simulation thread would serve them, and a frame, with the driver of the
// row's drive test, who gets the train going, runs, brakes and stops, and
// does it again. Reports how many times
// faster than real time the simulation runs ("RealTimeRatio"; below 1 the
// program could not keep its 40 Hz), the same by the processor time of the
// thread that runs it ("RealTimeRatioCpu", which other work on a shared
// machine disturbs less), and the distance and the top speed, so that a
// train that never moved shows.
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "bench/headless_engine.h"
#include "bench/vehicle_driver.h"
#include "program/program.h"
#include "program/reset.h"
#include "program/simulation_thread.h"
#include "render/frame.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "state/variables.h"

namespace fs = std::filesystem;

namespace {

double ThreadSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

void SimulatedTenMinutes(benchmark::State& state, const drive::VehicleRun& row) {
    fs::path home = fs::current_path();
    fs::path folder = bench::MakeWorkFolder("bench_simulated_run");
    fs::current_path(folder);

    constexpr int Ticks = 10 * 60 * 40;
    double simulated = 0.0, spent = 0.0, spentCpu = 0.0, top = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        ResetAllState();
        bench::InstallHeadlessEngine();
        bench::VehicleDriver driver(row);
        driver.ApplyDriveSettings(true);
        IsWriteStrip = 1;
        OnEngineInit();
        // The steps are served here, one pass after each tick.
        StopSimulationThread();
        state.ResumeTiming();

        auto start = std::chrono::steady_clock::now();
        const double startCpu = ThreadSeconds();
        for (int tick = 0; tick < Ticks; ++tick) {
            driver.BeforeTick();
            OnEngineProcess();
            OnEngineDraw();
            RunStepSlots();
            driver.AfterTick();
            top = std::max(top, TrainSpeedAbsKmh);
        }
        spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        spentCpu += ThreadSeconds() - startCpu;
        simulated += Ticks / TicksPerSecond;

        state.PauseTiming();
        OnEngineFree();
        state.ResumeTiming();
    }
    state.counters["RealTimeRatio"] = spent > 0 ? simulated / spent : 0.0;
    state.counters["RealTimeRatioCpu"] = spentCpu > 0 ? simulated / spentCpu : 0.0;
    state.counters["Odometer_m"] = Odometer;
    state.counters["TopSpeedKmh"] = top;

    ResetAllState();
    fs::current_path(home);
    fs::remove_all(folder);
}

const bool Registered = [] {
    for (const drive::VehicleRun& row : drive::VehicleRuns())
        benchmark::RegisterBenchmark(("SimulatedTenMinutes/" + row.Drive.Name).c_str(), SimulatedTenMinutes, row)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    return true;
}();

}  // namespace
