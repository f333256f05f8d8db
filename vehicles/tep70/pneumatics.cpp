// The TEP70's 10 Hz air, after the circuit step: the locomotive brake valve
// follows the larger of its handle and the locomotive's own distributor;
// the driver's brake valve, the train's brakes, the safety devices (the
// KLUB where fitted, the cab signal's vigilance device otherwise) and the
// passenger distributor with EPT through the common layer; the bogie
// cylinders and the compressor governor.
#include <algorithm>
#include <cmath>

#include "dynamics/brake_valves.h"
#include "dynamics/distributors.h"
#include "dynamics/safety_alsn.h"
#include "dynamics/safety_speed_control.h"
#include "dynamics/train_brakes.h"
#include "route/signals.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "vehicles/tep70/logic.h"
#include "vehicles/tep70/tep70.h"

namespace tep70 {
namespace {

// The governor's cut-in and cut-out pressures of the main reservoir, atm.
constexpr float GovernorCutIn = 7.5f;
constexpr float GovernorCutOut = 8.5f;
// The passenger distributor's release on a locomotive-hauled train.
constexpr float PassengerRelease = 1.3f;

void StepSafetyDevices(BrakeUnit& brakes, Reservoir& main) {
    const Bogie& front = RecordOrEmpty(Bogies, 1);
    const auto on = static_cast<uint8_t>(PositionOf(SafetyDeviceSwitch));
    if (KlubFitted) {
        StepAlsnSpeedControl(on, 1, front.Direction, std::fabs(RecordOrEmpty(Wheelsets, 1).WheelSpeedKmh),
                             static_cast<uint8_t>(VigilanceButton2), static_cast<uint8_t>(VigilanceButton1),
                             brakes.BrakePipe, main, 1, 1);
        return;
    }
    StepAlsnVigilance(on, 1, AlsnTrackCode, static_cast<float>(TrainSpeedAbsKmh),
                      static_cast<uint8_t>(front.Direction + 1), static_cast<uint8_t>(VigilanceButton2),
                      static_cast<uint8_t>(VigilanceButton1), VigilanceAlarm, VigilanceLateAck, LocoSignalLamp,
                      brakes.BrakePipe, main, 1, 1);
}

}  // namespace
}  // namespace tep70

using namespace tep70;

void tep70_StepPneumatics() {
    LocoSection* section = Section();
    Reservoir* main = FindReservoir(MainReservoir);
    Reservoir* cylinder = FindReservoir(LocoCylinder);
    Reservoir* equalising = FindReservoir(EqualisingReservoir);
    if (!section || !main || !cylinder || !equalising) return;
    BrakeUnit& brakes = section->Brakes;

    const float target = std::max(LocoBrakeHandle, brakes.BrakeCylinder.Pressure);
    StepLocoBrakeValve(LocoValveModel254, 1, 1, target, *main, *cylinder);
    if (LocoBrakeHandle == -1.0f) VentDistributorCylinder(brakes.BrakeCylinder);
    StepDriverBrakeValve(static_cast<uint8_t>(BrakeValvePosition), static_cast<uint8_t>(StateOf(BrakeValveCock)), 1,
                         EptCommand, brakes.BrakePipe, *main, *equalising);
    StepTrainBrakes(static_cast<uint8_t>(StateOf(RearEndCockId)));
    SetPressure(BrakePipeGauge, brakes.BrakePipe.Pressure);
    StepSafetyDevices(brakes, *main);
    // While the shell's '/' key is held the locomotive's distributor works
    // without EPT.
    StepCarDistributorPassenger(EptPowerOn - LocoEptOffButton, EptCommand, brakes, PassengerRelease);
    SetPressure(BogieCylinder1, cylinder->Pressure);
    SetPressure(BogieCylinder2, cylinder->Pressure);

    // Between the two pressures the governor keeps what it last did.
    if (main->Pressure < GovernorCutIn) Tep70CompressorOn = 1;
    if (main->Pressure > GovernorCutOut) Tep70CompressorOn = 0;
}
