// How long one traction step takes for a two-section locomotive with 12
// wheelsets: it runs last in every 10 Hz step, after the circuits and the
// brakes, so it must stay far below a millisecond. Two kinds are measured:
// the ChS8's table motors with rheostatic braking on one section, and the
// VL80t's rectifier motors, the heaviest model.
#include <benchmark/benchmark.h>

#include "circuits/circuit_model.h"
#include "dynamics/traction_step.h"
#include "program/reset.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"

namespace {

void BuildTwoSections(int16_t motorKind, int32_t type) {
    ResetAllState();
    LocomotiveType = static_cast<int16_t>(type);
    CatenaryVoltage = 25.0;
    LocoBrakeForceFactor = 12.0f;
    TrainSpeedMs = TrainSpeedAbsMs = 20.0;
    TrainSpeedKmh = TrainSpeedAbsKmh = 72.0;
    AddReservoir(91, 1.0f, 1.5f);
    AddReservoir(92, 1.0f, 0.0f);
    for (int section = 1; section <= 2; ++section) {
        AddSection(static_cast<uint8_t>(section), 0, 0, 0, 0, 0);
        LocoSections[section].LineVoltage = 25.0f;
        LocoSections[section].TapPosition = 24.0f;
        for (int b = 0; b < 2; ++b) {
            AddBogie(0, 0, 3, static_cast<uint8_t>(section), "", 1.0f);
            Bogies[BogieCount].ElectricBrake = section == 2 ? 1 : 0;
            Bogies[BogieCount].Excitation = 0.8f;
            for (int w = 0; w < 3; ++w) {
                int32_t motor = 3000 + WheelsetCount + 1;
                AddWheelset(0, 0, motorKind, 1200, motor, 4000 + WheelsetCount + 1, section == 1 ? 91 : 92,
                            static_cast<uint8_t>(BogieCount), "", 1.0);
                AddCircuitElement(motor, motor, 0, 1, 0, 0, 0, 0);
                FindCircuitElement(motor)->SupplyMark = 1;
                FindCircuitElement(motor)->ReturnMark = 2;
                AddCircuitElement(4000 + WheelsetCount, 4000 + WheelsetCount, 0, 0, 0, 0, 0, 0);
            }
        }
    }
    AddHandbrake(0, 1, 0, 0, 1.0f, 1);
}

void BM_TractionStepChs8(benchmark::State& state) {
    BuildTwoSections(207, 812);
    for (auto _ : state) {
        StepTractionPhysics();
        benchmark::DoNotOptimize(LocoTractionForce);
    }
    state.counters["wheelsets"] = WheelsetCount;
}
BENCHMARK(BM_TractionStepChs8);

void BM_TractionStepVl80t(benchmark::State& state) {
    BuildTwoSections(880, 880);
    for (auto _ : state) {
        StepTractionPhysics();
        benchmark::DoNotOptimize(LocoTractionForce);
    }
    state.counters["wheelsets"] = WheelsetCount;
}
BENCHMARK(BM_TractionStepVl80t);

}  // namespace
