// The VL80t's air at 10 Hz, after the circuit step: the locomotive and the
// driver's brake valves, the whole train's brake, the safety device the
// locomotive is fitted with, both sections' distributors, the main
// reservoir's leak and its safety valve.
#include <algorithm>
#include <cmath>

#include "dynamics/brake_valves.h"
#include "dynamics/distributors.h"
#include "dynamics/safety_alsn.h"
#include "dynamics/safety_kon.h"
#include "dynamics/safety_speed_control.h"
#include "dynamics/train_brakes.h"
#include "route/signals.h"
#include "sound/sound.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "vehicles/vl80t/logic.h"
#include "vehicles/vl80t/vl80t.h"

namespace vl80t {
namespace {

constexpr int16_t LocoBrakeValveModel = 254;
constexpr float SafetyValveOpens = 10.0f;
constexpr float EptReleaseFactor = 1.3f;
constexpr int32_t EpkVentCock = 41, EpkFollowCock = 51;

void StepSafetyDevice(LocoSection& first, Reservoir& main) {
    const auto on = static_cast<uint8_t>(PositionOf(SafetyDeviceSwitch));
    const float speed = WheelsetOf(1).WheelSpeedKmh;
    if (KlubFitted != 0) {
        // Reverser positions 2 to 4 run forward too.
        const auto reverser = static_cast<int8_t>(std::clamp<int>(PositionOf(Reverser), -1, 1));
        StepAlsnSpeedControl(on, 1, reverser, speed, static_cast<uint8_t>(VigilanceButton2),
                             static_cast<uint8_t>(VigilanceButton1), first.Brakes.BrakePipe, main,
                             static_cast<uint8_t>(StateOf(EpkVentCock)), static_cast<uint8_t>(StateOf(EpkFollowCock)));
        StepKonMonitor(on, 1, PressureOf(LocoBrakeCylinder), std::fabs(speed));
        return;
    }
    StepAlsnVigilanceVl8x(on, 1, AlsnTrackCode, speed, PositionOf(Controller), static_cast<uint8_t>(VigilanceButton2),
                          static_cast<uint8_t>(VigilanceButton1), VigilanceAlarm, VigilanceLateAck, LocoSignalLamp,
                          first.Brakes.BrakePipe, main, CabSwitchById(EpkVentCock), CabSwitchById(EpkFollowCock));
}

void StepDistributor(LocoSection& section) {
    if (LocoEquipmentVariant == 1)
        StepCarDistributorPassenger(EptPowerOn, (1 - LocoEptOffButton) * EptCommand, section.Brakes, EptReleaseFactor);
    else
        StepCarDistributorFreight(section.Brakes);
}

}  // namespace
}  // namespace vl80t

using namespace vl80t;

void vl80t_StepPneumatics() {
    LocoSection* first = Section(1);
    LocoSection* second = Section(2);
    Reservoir* main = FindReservoir(MainReservoir);
    Reservoir* cylinders = FindReservoir(LocoBrakeCylinder);
    Reservoir* equalising = FindReservoir(EqualisingReservoir);
    if (!first || !second || !main || !cylinders || !equalising) return;

    // The locomotive's cylinders follow the higher of the independent
    // handle and section 1's distributor.
    const float target = std::max(first->Brakes.BrakeCylinder.Pressure, LocoBrakeHandle);
    StepLocoBrakeValve(LocoBrakeValveModel, 1, 1, target, *main, *cylinders);
    if (LocoBrakeHandle == -1.0f) ReservoirVent(first->Brakes.BrakeCylinder, LocoEquipmentVariant == 1 ? 4.0 : 10.0);
    StepDriverBrakeValve(static_cast<uint8_t>(BrakeValvePosition), static_cast<uint8_t>(StateOf(BrakeValveCock)), 1,
                         EptCommand, first->Brakes.BrakePipe, *main, *equalising);
    // The two sections share one brake pipe.
    second->Brakes.BrakePipe.Pressure = first->Brakes.BrakePipe.Pressure;
    StepTrainBrakes(static_cast<uint8_t>(StateOf(RearEndCockId)));
    SetPressure(PipeCopyReservoir, first->Brakes.BrakePipe.Pressure);
    StepSafetyDevice(*first, *main);
    StepDistributor(*first);
    StepDistributor(*second);

    Vent(MainReservoir, 1.0);  // the leak
    if (PressureOf(MainReservoir) > SafetyValveOpens) {
        PlaySoundOnce(SoundSafetyValve, 1.0f);
        Vent(MainReservoir, 8.0);
    }
}
