// The ChS7's 40 Hz step: the fans' sound, the four traction ammeters by the
// motors' grouping, the arc at a pantograph passing the wire's height, and
// the charger's voltage for the control circuits.
#include <algorithm>
#include <cmath>

#include "render/object_lights.h"
#include "sound/sound.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "vehicles/chs7/chs7.h"
#include "vehicles/chs7/family.h"
#include "vehicles/chs7/logic.h"

namespace chs7 {
namespace {

constexpr float FanFadeStep = 0.005f;
// The faster fan speed (switch at -1) is the louder.
constexpr double FanVolumePerKv[] = {1.0 / 3.0, 0.0, 1.0 / 5.0};  // by switch -1, 0, 1

void StepFanSound(double lineVoltage) {
    const double target = Chs7BreakerOn * lineVoltage * FanVolumePerKv[std::clamp<int>(Chs7FanSwitch, -1, 1) + 1];
    FadeSound(SoundFans, FanFadeStep, target);
}

// Which ammeters read wheelset 1's current in each grouping; above 56 the
// needles stay.
void StepAmmeters(float position) {
    const float i = ArmatureCurrentOf(1);
    if (position > TopPosition) return;
    if (position <= 20.0f)
        Chs7Ammeters = {0.0f, i, 0.0f, 0.0f};
    else if (position < 38.0f)
        Chs7Ammeters = {i, 0.0f, 0.0f, i};
    else if (position == 38.0f)
        Chs7Ammeters = {0.0f, i, 0.0f, i};
    else
        Chs7Ammeters = {i, i, i, i};
}

void StepArcing() {
    if (WeakComputer != 0) return;
    const double h1 = ShownValueOf(Pantograph1Gauge), h2 = ShownValueOf(Pantograph2Gauge);
    PantographArcing = dc_family::PantographArcs(h1, h2, ArmatureCurrentOf(1), ArmatureCurrentOf(WheelsetCount)) ? 1 : 0;
}

// The battery is held at the charger's voltage, so that the control line
// (and whatever reads the battery) sees it on every step.
void StepChargingVoltage(LocoSection& section) {
    Chs7ChargingVoltage = dc_family::ChargingVoltage(Chs7FanSwitch, section.LineVoltage);
    section.BatteryVoltage = Chs7ChargingVoltage;
    if (section.BatteryCapacity > 0.0f)
        section.BatteryCharge = static_cast<float>(section.BatteryCapacity * Chs7ChargingVoltage / 56.0);
}

}  // namespace
}  // namespace chs7

using namespace chs7;

void chs7_StepFast() {
    LocoSection* section = Section();
    if (!section) return;
    StepFanSound(section->LineVoltage);
    StepAmmeters(section->TapPosition);
    StepArcing();
    StepChargingVoltage(*section);
}
