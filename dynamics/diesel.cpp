#include "dynamics/diesel.h"

#include <algorithm>

#include "sound/sound.h"
#include "state/registries.h"

namespace {

// Transitions of the TEP70's traction motors: full field, then two stages of
// weakened field as the speed rises.
constexpr float FullField = 1.0f;
constexpr float FirstTransition = 1.2f;
constexpr float SecondTransition = 1.4f;

LocoSection& FirstSection() {
    static LocoSection scratch;
    if (SectionCount >= 1 && LocoSections.size() > 1) return LocoSections[1];
    scratch = LocoSection();
    return scratch;
}

void SwitchField(float& field, float to) {
    field = to;
    PlaySoundOnce(FieldTransitionSoundSlot, 1.0f);
}

}  // namespace

float Tep70GeneratorForce(float notch, float speed) {
    LocoSection& section = FirstSection();
    float& field = section.FieldStep;
    if (speed > 75.0f && field < FirstTransition) SwitchField(field, FirstTransition);
    if (speed > 110.0f && field < SecondTransition) SwitchField(field, SecondTransition);
    if (speed < 75.0f && field >= SecondTransition) SwitchField(field, FirstTransition);
    if (speed < 50.0f && field >= FirstTransition) SwitchField(field, FullField);

    double n = notch;
    double power = 3.52 * n * n + 131.9 * n;  // kW
    section.GeneratorPower = static_cast<float>(power);
    // Power over speed, but no more than the adhesion-limited starting force
    // of the notch. The speed is not negative; the 0.01 m/s keeps a standing
    // locomotive finite.
    double ms = std::max(static_cast<double>(speed), 0.0) / 3.6 + 0.01;
    double force = std::min(0.85 * power * field / ms, (1464.3 * n + 7535.7) * 0.00981);
    return static_cast<float>(force / 6.0);
}

void StepDieselTemperatures(float& oil, float& water, float fuelRate) {
    double waterTarget = AmbientTemperature;
    double oilTarget = AmbientTemperature;
    // A negative fuel rate means nothing; it is taken as none, which also
    // keeps the heat's divisors away from zero.
    if (fuelRate > 0.0f) {
        double f = fuelRate;
        double heat = 42.3 * f * (1.0 + 0.09 * f / 0.138);
        double ambientShift = (AmbientTemperature - 20.0) / 1.5;
        waterTarget = 22.62 * heat * (0.05 / (heat + 0.01) + 0.15) + 62.94 + ambientShift;
        oilTarget = 36.1 * heat * (0.04 / (heat + 0.01) + 0.1) + 57.46 + ambientShift;
    }
    water = static_cast<float>(water + (waterTarget - water) / 1000.0);
    oil = static_cast<float>(oil + (oilTarget - oil) / 1200.0);
}

void ResetDiesel() {
    AmbientTemperature = 30.0f;
}
