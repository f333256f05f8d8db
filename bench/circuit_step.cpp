// One 10 Hz circuit step on circuits the size of the vehicles': one like the
// ChS4's (about 670 elements, 170 links, a full table of 30 jumpers) and one
// of the largest schematics (1,500 elements, 400 links, 30 jumpers). The
// step has a tenth of a second, shared with the pneumatics and the traction
// physics, and a headless run of a heavy train wants 500 times real time.
//
// Then the ChS4's own schematic as its files register it, with the battery
// on, the main switch in and the controller at its first position (no
// vehicle logic runs yet, so the contacts stand still).
//
// Beside each, the propagation of the same circuit by the plain rules walked
// in full (every link and jumper after every fed element, four rounds), the
// rules the step's marks are checked against: its cost grows with elements x
// (links + jumpers).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "circuits/circuit_model.h"
#include "circuits/circuit_step.h"
#include "circuits/propagation.h"
#include "dynamics/cab_controls.h"
#include "dynamics/reservoirs.h"
#include "program/reset.h"
#include "route/track.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/registries.h"
#include "tests/circuits/plain_rules.h"
#include "vehicles/chs4/chs4.h"

namespace {

constexpr int ChainLength = 10;

struct CircuitSize {
    int ChainCount;
    int LinkCount;
    // One chain in this many hangs off the supply itself: the larger
    // schematic has more separate circuits, so it stays about as live.
    int ChainsPerSupplyRoot;
};
constexpr CircuitSize Chs4Size{67, 170, 3};
constexpr CircuitSize LargestSize{150, 400, 2};
constexpr CircuitSize Chs4Schematic{0, 0, 0};  // the vehicle's own

int32_t ChainElementId(int chain, int position) { return 10000 + chain * 100 + position; }

// Chains of contacts hang off the supply or off earlier chains; each ends in
// a load (a coil, a lamp, a contactor) with a link to the return. Contacts
// follow coils at other chains' ends or the positions of the controller.
void BuildSyntheticCircuit(CircuitSize size) {
    const int ChainCount = size.ChainCount;
    const int LinkCount = size.LinkCount;
    std::mt19937 random(1);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    ResetAllState();
    // Standing under a live contact line.
    EditTrackArrays()[1].assign(2, TrackElement());
    EditTrackArrays()[1][1].Electrification = 25;
    CurrentTrackElement = 1;
    CatenaryVoltage = 27.5;
    AddSupplyAndReturnElements();
    AddCabControl(1, 0, 0, 9, 0, 0, 0, 1.0f);
    for (int chain = 0; chain < ChainCount; ++chain) {
        int32_t root = chain == 0 || pick(size.ChainsPerSupplyRoot) == 0 ? SupplyElementId
                                                   : ChainElementId(pick(chain), pick(ChainLength - 1));
        for (int position = 0; position < ChainLength; ++position) {
            int32_t id = ChainElementId(chain, position);
            int32_t feeder = position == 0 ? root : ChainElementId(chain, position - 1);
            bool last = position == ChainLength - 1;
            int32_t coil = !last && pick(4) == 0 ? ChainElementId(pick(ChainCount), ChainLength - 1) : 0;
            int32_t control = !last && coil == 0 && pick(6) == 0 ? 1 : 0;
            AddCircuitElement(id, feeder, last ? static_cast<uint8_t>(1 + pick(10)) : 0, 1, coil, 0, 5, control);
            if (control) {
                CircuitElement& element = CircuitElements.back();
                for (int notch = 0; notch <= 9; ++notch) element.SetChart(notch, static_cast<uint8_t>(pick(2)));
            }
            if (coil && pick(4) == 0) TimeRelayOf(coil).Delay = 10;
        }
        AddCircuitLink(ChainElementId(chain, ChainLength - 1), ReturnElementId, 1);
    }
    for (int i = ChainCount; i < LinkCount; ++i)
        AddCircuitLink(ChainElementId(pick(ChainCount), pick(ChainLength)),
                       ChainElementId(pick(ChainCount), pick(ChainLength)), static_cast<uint8_t>(pick(2)));
    for (int j = 0; j < MaxJumpers; ++j) {
        AddTerminalPoint(0, 0, ChainElementId(pick(ChainCount), pick(ChainLength)), 5, 7);
        AddTerminalPoint(0, 0, pick(5) == 0 ? ReturnElementId : ChainElementId(pick(ChainCount), pick(ChainLength)), 5,
                         7);
        AddJumper(TerminalPointCount - 1, TerminalPointCount, 5);
    }
    // Breakers on the first contact of some chains.
    for (int chain = 0; chain < ChainCount; chain += 3) AddRelay(ChainElementId(chain, 0), 0, 0, 1, 2, 1, 1.0f);
    AddPropagationRange(static_cast<int16_t>(SchematicElementCount - 100), static_cast<int16_t>(SchematicElementCount));
}

// The ChS4's schematic with the few controls, reservoirs and the battery its
// loader registers around it; control 1 is the one the benchmark works.
void BuildChs4Schematic() {
    ResetAllState();
    EditTrackArrays()[1].assign(2, TrackElement());
    EditTrackArrays()[1][1].Electrification = 25;
    CurrentTrackElement = 1;
    CatenaryVoltage = 27.5;
    AddSupplyAndReturnElements();
    AddCabControl(1, 0, 0, 9, 0, 0, 0, 1.0f);
    chs4_BuildSchematic();
    AddSection(2, 809, 80312, 5760000, 1, 2);
    LocoSections[1].BatteryCharge = 5760000;
    for (int32_t id : {368, 366, 344, 346, 850, 201, 35, 36, 330, 331, 31, 32, 1503, 3401})
        AddCabControl(id, 1, 0, 3, 0, 0, 0, 1.0f);
    AddReservoir(906, 120, 8.0f);
    FindReservoir(906)->SwitchedElement = 63;
    FindReservoir(906)->SwitchOnPressure = 6.9f;
    AddReservoir(377, 5, 5.0f);
    FindReservoir(377)->SwitchedElement = 37712;
    FindReservoir(377)->SwitchOnPressure = 3.8f;
    SetElementClosed(8010, 1);  // battery on
    SetElementClosed(6, 1);     // main switch in
}

void BuildCircuit(CircuitSize size) {
    if (size.ChainCount == 0)
        BuildChs4Schematic();
    else
        BuildSyntheticCircuit(size);
}

// The breakers read the mouse; no engine runs here, so nobody clicks.
void InstallIdleMouse() {
    qb::IsLeftMouseButtonPressed = [] { return uint8_t{0}; };
    qb::GetMousePos = [] { return QbPoint{0, 0}; };
}

// The driver works the controller now and then, so contacts move.
void MoveTheController(int& position) { FindCabControl(1)->Position = static_cast<int8_t>(position++ / 10 % 10); }

int SuppliedElements(const std::vector<CircuitElement>& elements) {
    int supplied = 0;
    for (std::size_t slot = 1; slot < elements.size(); ++slot) supplied += elements[slot].SupplyMark;
    return supplied;
}

// The size of the circuit, and how much of it is live over a hundred more
// steps: a dead circuit would step in no time.
void CountCircuit(benchmark::State& state) {
    state.counters["elements"] = SchematicElementCount;
    state.counters["links"] = CircuitLinkCount;
    state.counters["jumpers"] = JumperCount;
    state.counters["breakers"] = RelayCount;
    int position = 0;
    double supplied = 0;
    for (int step = 0; step < 100; ++step) {
        MoveTheController(position);
        StepCircuits();
        supplied += SuppliedElements(CircuitElements);
    }
    state.counters["supplied"] = supplied / 100;
}

void BM_StepCircuits(benchmark::State& state, CircuitSize size) {
    InstallIdleMouse();
    BuildCircuit(size);
    for (int warm = 0; warm < 20; ++warm) StepCircuits();
    int position = 0;
    for (auto _ : state) {
        MoveTheController(position);
        StepCircuits();
        benchmark::DoNotOptimize(CircuitLoadCurrent);
    }
    CountCircuit(state);
}

std::vector<CircuitElement> PropagationStart;
void KeepPropagationStart(propagation::Moment moment) {
    if (moment == propagation::Moment::Before) PropagationStart = CircuitElements;
}

// The propagation of the same circuit by the plain rules, from the marks and
// flags one step starts its propagation with.
void BM_PlainRules(benchmark::State& state, CircuitSize size) {
    InstallIdleMouse();
    BuildCircuit(size);
    int position = 0;
    for (int warm = 0; warm < 20; ++warm) {
        MoveTheController(position);
        StepCircuits();
    }
    propagation::Watcher = KeepPropagationStart;
    StepCircuits();
    propagation::Watcher = nullptr;
    PlainRules rules;
    for (auto _ : state) benchmark::DoNotOptimize(rules.Run(PropagationStart).data());
    CountCircuit(state);
}

BENCHMARK_CAPTURE(BM_StepCircuits, Chs4Size, Chs4Size)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StepCircuits, Largest, LargestSize)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StepCircuits, Chs4Schematic, Chs4Schematic)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlainRules, Chs4Size, Chs4Size)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlainRules, Largest, LargestSize)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlainRules, Chs4Schematic, Chs4Schematic)->Unit(benchmark::kMicrosecond);

}  // namespace
