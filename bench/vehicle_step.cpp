// One full 10 Hz step of every vehicle of the run table hauling 60 coaches
// (fewer for a vehicle that cannot start so many) under power, as the simulation thread runs it: the unit's circuit logic
// and the circuit propagation, the driving evaluation, the unit's
// pneumatics with the whole train's brakes, and the traction physics. The
// row's drive is played until the driver has moved off under power and the
// train runs above 5 km/h, so the step is timed with the vehicle drawing
// current and the train moving. The
// step has a tenth of a second, shared with the 40 Hz and 1 Hz steps; the
// goal is 0.1 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/headless_engine.h"
#include "bench/vehicle_driver.h"
#include "program/program.h"
#include "program/reset.h"
#include "program/simulation_thread.h"
#include "state/process_state.h"
#include "tests/vehicles/helpers/vehicle_runs.h"

namespace fs = std::filesystem;

namespace {

void TenHertzStep(benchmark::State& state, const drive::VehicleRun& row) {
    fs::path home = fs::current_path();
    fs::path folder = bench::MakeWorkFolder("bench_vehicle_step");
    fs::current_path(folder);

    ResetAllState();
    bench::InstallHeadlessEngine();
    {
        bench::VehicleDriver driver(row);
        driver.ApplyDriveSettings(false);
        OnEngineInit();
        StopSimulationThread();
        auto moving = [&driver] { return driver.UnderPower() && TrainSpeedAbsKmh > 5.0; };
        for (int tick = 0; tick < 600 * 40 && !moving(); ++tick) {
            driver.BeforeTick();
            OnEngineProcess();
            RunStepSlots();
            driver.AfterTick();
        }
        bench::HeldKeys.clear();
        if (!moving()) state.SkipWithError("the driver never moved off under power");
    }
    state.counters["SpeedKmh"] = TrainSpeedAbsKmh;
    state.counters["MotorCurrentA"] = drive::probes::MotorCurrent();

    for (auto _ : state) StepTenTimesPerSecond();

    OnEngineFree();
    ResetAllState();
    fs::current_path(home);
    fs::remove_all(folder);
}

const bool Registered = [] {
    for (const drive::VehicleRun& row : drive::VehicleRuns())
        benchmark::RegisterBenchmark(("TenHertzStep/" + row.Drive.Name).c_str(), TenHertzStep, row)
            ->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace
