// One full 10 Hz step of the ChS4 hauling 60 coaches at speed, as the
// simulation thread runs it: the unit's circuit logic and the circuit
// propagation, the driving evaluation, the unit's pneumatics with the whole
// train's brakes, and the traction physics. The step has a tenth of a
// second, shared with the 40 Hz and 1 Hz steps; the goal is 0.1 ms.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/chs4_driver.h"
#include "bench/headless_engine.h"
#include "program/program.h"
#include "program/reset.h"
#include "program/simulation_thread.h"
#include "state/process_state.h"
#include "state/settings.h"

namespace fs = std::filesystem;

namespace {

void BM_Chs4TenHertzStep(benchmark::State& state) {
    fs::path home = fs::current_path();
    fs::path folder = bench::MakeWorkFolder("bench_chs4_step");
    fs::current_path(folder);

    ResetAllState();
    bench::InstallHeadlessEngine();
    bench::Chs4Driver driver;
    driver.ApplyDriveSettings(false);
    OnEngineInit();
    StopSimulationThread();
    // A minute and a half of the drive test's driving, so the step is timed
    // with the main switch closed, the motors drawing and the train running.
    for (int tick = 0; tick < 90 * 40; ++tick) {
        driver.BeforeTick();
        OnEngineProcess();
        RunStepSlots();
        driver.AfterTick();
    }
    state.counters["SpeedKmh"] = TrainSpeedAbsKmh;
    state.counters["TapPosition"] = SectionCount >= 1 ? LocoSections[1].TapPosition : 0.0;
    state.counters["MotorCurrentA"] = WheelsetCount >= 1 ? Wheelsets[1].ArmatureCurrent : 0.0;

    for (auto _ : state) StepTenTimesPerSecond();

    OnEngineFree();
    ResetAllState();
    fs::current_path(home);
    fs::remove_all(folder);
}

}  // namespace

BENCHMARK(BM_Chs4TenHertzStep)->Unit(benchmark::kMicrosecond);
