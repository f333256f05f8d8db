// How long one whole-train brake step takes for the longest train (100
// wagons): it runs in every 10 Hz step beside the circuits and the traction
// physics, so it must stay far below a millisecond.
#include <benchmark/benchmark.h>

#include "dynamics/brake_valves.h"
#include "dynamics/train_brakes.h"
#include "program/reset.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"

namespace {

// A charged train of 100 wagons behind one section, the brake pipe being
// reduced so the distributors work rather than idle.
void MakeTrain(bool freight, bool ept) {
    ResetAllState();
    ParseSettingsLines({"TMPressure=5.0", "ChargingPressure=5.0", "TMdensity=1.0", "BrakePressureOn100=33"});
    ApplySettings();
    WagonsAmount = 100;
    Freight = freight ? 1 : 0;
    WagonMass = 60;
    WagonsCoupled = 1;
    AddSection(1, 0, 0, 0, 0, 0);
    BuildWagonGroups();
    EptPowerOn = ept ? 1 : 0;
    EptCommand = EptBrake;
}

void BM_StepTrainBrakes(benchmark::State& state) {
    MakeTrain(state.range(0) == 1, state.range(1) == 1);
    Reservoir& pipe = LocoSections[1].Brakes.BrakePipe;
    for (auto _ : state) {
        pipe.Pressure = 4.5f;
        StepTrainBrakes(1);
        benchmark::DoNotOptimize(WagonGroups.back().BrakeCylinder.Pressure);
    }
    state.counters["groups"] = WagonGroupCount;
}

}  // namespace

BENCHMARK(BM_StepTrainBrakes)->ArgNames({"freight", "ept"})->Args({0, 0})->Args({0, 1})->Args({1, 0});
