// One 10 Hz circuit step over the ChS8's schematic as its builder registers
// it: 1,467 records, 389 links, nine delay relays, five propagation ranges.
// The locomotive stands under a live line with both batteries on, the main
// breakers closed and the controls in their running positions, so most of
// the circuit carries supply; the controller and the flasher move contacts
// from step to step. Argument 1 adds the 30 jumpers a driver may place.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "circuits/circuit_model.h"
#include "circuits/circuit_step.h"
#include "dynamics/cab_controls.h"
#include "program/reset.h"
#include "route/track.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/registries.h"
#include "vehicles/chs8/chs8.h"

namespace {

void BuildChs8Standing(bool jumpers) {
    ResetAllState();
    EditTrackArrays()[1].assign(2, TrackElement());
    EditTrackArrays()[1][1].Electrification = 25;
    CurrentTrackElement = 1;
    CatenaryVoltage = 27.5;
    AddSupplyAndReturnElements();
    chs8_BuildSchematic();
    for (int32_t s : {1, 2}) {
        AddSection(static_cast<uint8_t>(s), s == 1 ? 8021 : 8022, s == 1 ? 8211 : 8061, 5760000, 11, 12);
        LocoSections[static_cast<std::size_t>(s)].BatteryCharge = 5760000;
    }
    std::vector<int32_t> controls;
    for (int32_t slot = 3; slot <= SchematicElementCount; ++slot)
        if (CircuitElements[slot].ControlId > 0) controls.push_back(CircuitElements[slot].ControlId);
    std::sort(controls.begin(), controls.end());
    controls.erase(std::unique(controls.begin(), controls.end()), controls.end());
    for (int32_t id : controls) AddCabControl(id, 0, 0, 13, 0, 0, 0, 1.0f);
    for (int32_t id : {8071, 8072, 8191, 1503, 2011, 2012, 3681, 3961, 3971}) FindCabControl(id)->Position = 1;
    for (int32_t id : {2211, 2212}) FindCabControl(id)->Position = 2;
    SetElementClosed(60001, 1);
    SetElementClosed(60002, 1);
    if (!jumpers) return;
    std::mt19937 random(1);
    for (int j = 0; j < MaxJumpers; ++j) {
        for (int end = 0; end < 2; ++end) {
            int32_t slot = 3 + static_cast<int32_t>(random() % static_cast<unsigned>(SchematicElementCount - 2));
            AddTerminalPoint(0, 0, CircuitElements[slot].Id, 5, 7);
        }
        AddJumper(TerminalPointCount - 1, TerminalPointCount, 5);
    }
}

void BM_StepCircuitsChs8(benchmark::State& state) {
    qb::IsLeftMouseButtonPressed = [] { return uint8_t{0}; };
    qb::GetMousePos = [] { return QbPoint{0, 0}; };
    BuildChs8Standing(state.range(0) != 0);
    for (int warm = 0; warm < 20; ++warm) StepCircuits();
    int step = 0;
    CabControl* controller = FindCabControl(340211);
    for (auto _ : state) {
        controller->Position = static_cast<int8_t>(step++ / 10 % 3);
        StepCircuits();
        benchmark::DoNotOptimize(CircuitLoadCurrent);
    }
    state.counters["elements"] = SchematicElementCount;
    state.counters["links"] = CircuitLinkCount;
    state.counters["jumpers"] = JumperCount;
    int supplied = 0;
    for (int32_t slot = 1; slot <= SchematicElementCount; ++slot) supplied += CircuitElements[slot].SupplyMark;
    state.counters["supplied"] = supplied;
}
BENCHMARK(BM_StepCircuitsChs8)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
