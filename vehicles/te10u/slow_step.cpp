// The 2TE10U's once-a-second step: each section's water and oil
// temperatures from its fuel rate, the firing of a cranked diesel and its
// run-up, which motors are connected, the fuel rate from the diesel's load
// and the fuel used.
#include <cmath>

#include "dynamics/diesel.h"
#include "state/registries.h"
#include "vehicles/te10u/logic.h"
#include "vehicles/te10u/te10u.h"

namespace te10u {
namespace {

// The counter value past which a cranked diesel fires.
constexpr int16_t FiringCount = 90;
// The two pieces of the fuel curve meet here, kW.
constexpr float CurveJoin = 285.0f;

void StepStartAndRamp(int s) {
    if (Te10uStartCounter[s] > FiringCount) {
        Te10uDieselState[s] = 0.2f;
        Te10uStartCounter[s] = 0;
    }
    if (Te10uDieselState[s] > 0.0f && Te10uDieselState[s] < 1.0f) Te10uDieselState[s] += 0.2f;
}

}  // namespace
}  // namespace te10u

using namespace te10u;

// kg/h at a diesel load in kW. Below the join a power law that gives 0 for
// a stopped diesel (not 0 x infinity); above it a quartic specific
// consumption.
float te10u::FuelRateKgPerHour(float load) {
    if (load <= 0.0f) return 0.0f;
    if (load < CurveJoin) return 4.439f * std::pow(load, 0.5470223f);
    const float p = load;
    return p * (7.548e-14f * p * p * p * p - 3.856e-10f * p * p * p + 7.088e-7f * p * p - 5.436e-4f * p + 0.4487869f);
}

void te10u_StepSlow() {
    for (int s = 1; s <= 2; ++s)
        if (LocoSection* section = Section(s))
            StepDieselTemperatures(Te10uOilTemperature[s], Te10uWaterTemperature[s], section->EnergyLastStep);
    for (int s = 1; s <= 2; ++s) StepStartAndRamp(s);
    // The safety device alone cuts the motors; the traction switch acts on
    // the generator.
    for (int s = 1; s <= 2; ++s) {
        const auto connected =
            static_cast<int32_t>(static_cast<float>(PositionOf(SafetyDevice)) * Te10uDieselState[s]);
        for (int32_t k = (s - 1) * MotorsPerSection + 1; k <= s * MotorsPerSection; ++k)
            if (Wheelset* wheelset = RecordAt(Wheelsets, k)) wheelset->MotorElement = connected;
    }
    for (int s = 1; s <= 2; ++s)
        if (LocoSection* section = Section(s))
            section->EnergyLastStep = FuelRateKgPerHour(Te10uDieselLoad[s]) / 3600.0f;
    for (int s = 1; s <= 2; ++s)
        if (LocoSection* section = Section(s)) section->EnergyTotal += section->EnergyLastStep;
}
