// The ChS2K's 40 Hz step: the fans' sound, the charger's voltage for the
// control circuits, the cab light by its control and the arc at a
// pantograph passing the wire's height.
#include "render/object_lights.h"
#include "sound/sound.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "vehicles/chs2k/chs2k.h"
#include "vehicles/chs2k/logic.h"
#include "vehicles/chs7/family.h"

namespace chs2k {
namespace {

constexpr float FanFadeStep = 0.005f;
constexpr double FanVolumePerKv = 1.0 / 5.0;

struct CabLamp {
    float X, Y, Z;
    double Level;
};
constexpr CabLamp DeskLamp = {0.77f, 8.39f, 2.8f, 0.75};
constexpr CabLamp CeilingLamp = {0.0f, 7.7f, 3.5f, 10.0};

// The fans' position -1 runs silent.
void StepFanSound(double lineVoltage) {
    const double target = Chs2kFanSwitch == 1 ? Chs2kBreakerOn * lineVoltage * FanVolumePerKv : 0.0;
    FadeSound(SoundFans, FanFadeStep, target);
}

// The battery is held at the charger's voltage, so that the control line
// sees it on every step.
void StepChargingVoltage(LocoSection& section) {
    Chs2kChargingVoltage = dc_family::ChargingVoltage(Chs2kFanSwitch, section.LineVoltage);
    section.BatteryVoltage = Chs2kChargingVoltage;
    if (section.BatteryCapacity > 0.0f)
        section.BatteryCharge = static_cast<float>(section.BatteryCapacity * Chs2kChargingVoltage / 56.0);
}

// The lamp's colour stays the loader's.
void StepCabLight() {
    const int8_t position = PositionOf(CabLightControl);
    if (position == 1 || position == 2) {
        const CabLamp& lamp = position == 1 ? DeskLamp : CeilingLamp;
        CabLampX = lamp.X;
        CabLampY = lamp.Y;
        CabLampZ = lamp.Z;
        CabLampLevel = lamp.Level;
    } else {
        CabLampLevel = 0.0;
    }
}

void StepArcing() {
    if (WeakComputer != 0) return;
    const bool arcing = dc_family::PantographArcs(ShownValueOf(Pantograph1Gauge), ShownValueOf(Pantograph2Gauge),
                                                  ArmatureCurrentOf(1), ArmatureCurrentOf(WheelsetCount));
    PantographArcing = arcing ? 1 : 0;
}

}  // namespace
}  // namespace chs2k

using namespace chs2k;

void chs2k_StepFast() {
    LocoSection* section = Section();
    if (!section) return;
    StepFanSound(section->LineVoltage);
    StepChargingVoltage(*section);
    StepCabLight();
    StepArcing();
}
