// The TEP70's once-a-second step: the diesel's start once the fuel system
// is primed and its run-up, the stop when the fuel pump is switched off,
// which motors are connected, and the fuel the diesel burns.
#include "sound/sound.h"
#include "state/registries.h"
#include "vehicles/tep70/logic.h"
#include "vehicles/tep70/tep70.h"

namespace tep70 {
namespace {

constexpr float StartPrime = 13.0f;
// The idling diesel's fuel rate, kg/s.
constexpr float IdleFuelRate = 0.0067f;

}  // namespace

// Fitted to the diesel's fuel curve over its power range: about 0.26 kg/kWh
// at 1000 kW. Its terms cancel heavily at full power, so it is summed in
// double.
double SpecificConsumption(double p) {
    constexpr double Coefficients[] = {-8.050554e-29, 1.0812647e-24, -6.190631e-21, 1.9726477e-17, -3.8319364e-14,
                                       4.6752502e-11, -3.5677158e-8, 1.6611098e-5,  -0.0046401,    0.9989331};
    double g = 0.0;
    for (double c : Coefficients) g = g * p + c;
    return g;
}

}  // namespace tep70

using namespace tep70;

void tep70_StepSlow() {
    // The start fires the diesel at 0.2; the run-up below adds the first
    // 0.2 in the same second, then 0.2 a second up to 1.
    if (Tep70FuelPrime > StartPrime) {
        if (Tep70DieselState == 0.0f) PlaySoundOnce(SoundStart, 1.0f);
        Tep70DieselState = 0.2f;
        Tep70FuelPrime = 0.0f;
    }
    if (Tep70DieselState > 0.0f && Tep70DieselState < 1.0f) Tep70DieselState += 0.2f;
    if (PositionOf(FuelPumpSwitch) == 0) Tep70DieselState = 0.0f;

    // 1 only with the diesel fully running and both switches on.
    const auto connected = static_cast<int32_t>(static_cast<float>(PositionOf(SafetyDeviceSwitch)) * Tep70DieselState *
                                                static_cast<float>(PositionOf(ExcitationSwitch)));
    for (int32_t k = 1; k <= MotorCount; ++k)
        if (Wheelset* wheelset = RecordAt(Wheelsets, k)) wheelset->MotorElement = connected;

    LocoSection* section = Section();
    if (!section) return;
    const float power = section->GeneratorPower;
    float rate = 0.0f;
    if (Tep70DieselState == 1.0f)
        rate = power != 0.0f ? static_cast<float>(SpecificConsumption(power) * power / 3600.0) : IdleFuelRate;
    section->EnergyLastStep = rate;  // kg/s
    section->EnergyTotal += rate;    // kg
}
