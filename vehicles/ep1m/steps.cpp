// The EP1M's steps around the circuit step. Ten times a second after the
// propagation: the brake valves, the train's brakes, the brake-pipe gauge,
// the safety device, the locomotive's passenger distributor and the
// cylinders the wheelsets brake with. Forty times a second: the cab light,
// the pantographs' arcing, the EPT current and the control voltage. Once a
// second: the overcurrent trip, the compressor with its governor and the
// energy drawn.
#include <algorithm>
#include <cmath>

#include "dynamics/brake_valves.h"
#include "dynamics/distributors.h"
#include "dynamics/motor_models.h"
#include "dynamics/safety_speed_control.h"
#include "dynamics/train_brakes.h"
#include "render/object_lights.h"
#include "route/troubles.h"
#include "sound/sound.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "state/variables.h"
#include "vehicles/ep1m/ep1m.h"
#include "vehicles/ep1m/logic.h"

namespace ep1m {
namespace {

constexpr int16_t LocoValveModel = 254;
constexpr double ArcingHeight = 0.7;
constexpr float TripCurrent = 1500.0f;  // A on any wheelset, excluded
constexpr float GovernorCutIn = 7.5f, GovernorCutOut = 9.0f;
constexpr float CompressorDelivery = 1.0f / 15.0f;  // atm a second
constexpr double FollowRate = 3.0;                  // of the difference a second
constexpr int EptFailureTrouble = 29;
constexpr float PassengerRelease = 1.3f;

// Moves x towards t by rate per second of the difference; a step that would
// leave x farther from t than before ends at t.
void FollowTarget(double& x, double t, double rate) {
    const double d = t - x;
    if (d == 0.0) return;
    const double next = x + d * rate / TicksPerSecond;
    x = std::fabs(t - next) > std::fabs(d) ? t : next;
}

void CabLight() {
    switch (PositionOf(CabLightSwitch)) {
        case 1:
            CabLampX = 0.69f;
            CabLampY = 10.17f;
            CabLampZ = 2.85f;
            CabLampLevel = 1.0;
            break;
        case 2:
            CabLampX = 0.0f;
            CabLampY = 9.4f;
            CabLampZ = 3.5f;
            CabLampLevel = 10.0;
            break;
        default: CabLampLevel = 0.0; break;
    }
}

void Arcing() {
    const LocoSection* first = Section(1);
    if (WeakComputer != 0 || !first) return;
    const double h1 = first->PantographHeight1, h2 = first->PantographHeight2;
    const double i1 = WheelsetOf(1).ArmatureCurrent, i6 = WheelsetOf(WheelsetCount).ArmatureCurrent;
    const bool one = std::fabs(h1 - ArcingHeight) < i1 / 5000.0 + 0.01 && h2 < ArcingHeight;
    const bool two = std::fabs(h2 - ArcingHeight) < i6 / 5000.0 + 0.01 && h1 < ArcingHeight;
    PantographArcing = one || two ? 1 : 0;
}

void OpenMainSwitch() {
    if (Ep1mMainSwitch == 1) PlaySoundOnce(SoundMainSwitchOff, 1.0f);
    Ep1mMainSwitch = 0;
}

// The EPT line's current: the command times the power over the coupled
// wagons, all of them but one when the EPT failure is on.
double EptCurrentTarget() {
    const int32_t n = WagonsAmount * WagonsCoupled;
    const int32_t failed = TroubleState(EptFailureTrouble) != 0 ? 1 : 0;
    return FifthOfProduct(EptCommand * EptPowerOn, n - (n - 1) * failed);
}

double ControlVoltageTarget() {
    const LocoSection* first = Section(1);
    const double battery = first ? first->BatteryVoltage : 0.0;
    return 1.15 * battery * BatteryCharging - 2.0 * EptCurrent;
}

}  // namespace
}  // namespace ep1m

using namespace ep1m;

void ep1m_StepFast() {
    CabLight();
    Arcing();
    FollowTarget(EptCurrent, EptCurrentTarget(), FollowRate);
    FollowTarget(ControlVoltage, ControlVoltageTarget(), FollowRate);
}

void ep1m_StepSlow() {
    for (int32_t k = 1; k <= WheelsetCount; ++k)
        if (WheelsetOf(k).ArmatureCurrent > TripCurrent) OpenMainSwitch();
    Reservoir* main = FindReservoir(MainReservoir);
    if (main) {
        if (main->Pressure < GovernorCutIn) Ep1mCompressorRun = 1;
        if (main->Pressure > GovernorCutOut) Ep1mCompressorRun = 0;
    }
    if (main && LineVoltage() > WorkingLineVoltage && Ep1mCompressorRun == 1 && PositionOf(CompressorSwitch) == 1) {
        main->Pressure += CompressorDelivery;
        SetSoundOnOff(1, SoundCompressor, 1.0);
    } else {
        SetSoundOnOff(0, SoundCompressor, 1.0);
    }
    LocoSection* first = Section(1);
    if (!first) return;
    double current = 0.0;
    for (int32_t k = 1; k <= WheelsetCount; ++k) current += WheelsetOf(k).ArmatureCurrent;
    first->EnergyLastStep = static_cast<float>(current * BogieOf(1).SupplyVoltage / 3600000.0);
    first->EnergyTotal += first->EnergyLastStep;
}

void ep1m_StepPneumatics() {
    LocoSection* first = Section(1);
    Reservoir* main = FindReservoir(MainReservoir);
    Reservoir* equalising = FindReservoir(EqualisingReservoir);
    Reservoir* cylinders = FindReservoir(LocoCylinderLine);
    if (!first || !main || !equalising || !cylinders) return;
    BrakeUnit& bu1 = first->Brakes;
    // The locomotive's cylinders follow the higher of the independent brake
    // and its own distributor.
    StepLocoBrakeValve(LocoValveModel, 1, 1, std::max(LocoBrakeHandle, bu1.BrakeCylinder.Pressure), *main,
                       *cylinders);
    StepDriverBrakeValve(static_cast<uint8_t>(BrakeValvePosition), static_cast<uint8_t>(StateOf(BrakeValveCock)), 1,
                         EptCommand, bu1.BrakePipe, *main, *equalising);
    StepTrainBrakes(static_cast<uint8_t>(StateOf(RearEndCockId)));
    SetPressure(BrakePipeCopy, bu1.BrakePipe.Pressure);
    if (KlubFitted)
        StepAlsnSpeedControl(static_cast<uint8_t>(PositionOf(SafetyDeviceSwitch)), 1, Ep1mReverser,
                             std::fabs(WheelsetOf(1).WheelSpeedKmh), static_cast<uint8_t>(VigilanceButton2),
                             static_cast<uint8_t>(VigilanceButton1), bu1.BrakePipe, *main, 1, 1);
    StepCarDistributorPassenger(EptPowerOn - LocoEptOffButton, EptCommand, bu1, PassengerRelease);
    SetPressure(CylinderGroup1, cylinders->Pressure);
    SetPressure(CylinderGroup2, cylinders->Pressure);
}
