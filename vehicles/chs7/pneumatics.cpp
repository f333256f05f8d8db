// The ChS7's 10 Hz air, after the circuit step: the locomotive brake valve
// follows the larger of its handle and the locomotive's own distributor;
// the driver's brake valve, both sections' brake pipe, the train's brakes,
// the safety devices (the KLUB with its KON watchdog where fitted, the cab
// signal's vigilance device otherwise), the passenger distributor with EPT
// and the compressor governor.
#include <algorithm>
#include <cmath>

#include "dynamics/brake_valves.h"
#include "dynamics/distributors.h"
#include "dynamics/safety_alsn.h"
#include "dynamics/safety_kon.h"
#include "dynamics/safety_speed_control.h"
#include "dynamics/train_brakes.h"
#include "route/signals.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "vehicles/chs7/chs7.h"
#include "vehicles/chs7/logic.h"

namespace chs7 {
namespace {

// The governor's cut-in and cut-out pressures of the main reservoir, atm.
constexpr float GovernorCutIn = 7.5f;
constexpr float GovernorCutOut = 9.0f;
// The passenger distributor's release on this locomotive.
constexpr float DistributorSize = 1.8f;

void StepSafetyDevices(BrakeUnit& brakes, Reservoir& main) {
    const Bogie& front = RecordOrEmpty(Bogies, 1);
    const auto on = static_cast<uint8_t>(PositionOf(SafetyDeviceSwitch));
    const float speed = RecordOrEmpty(Wheelsets, 1).WheelSpeedKmh;
    if (KlubFitted) {
        StepAlsnSpeedControl(on, 1, front.Direction, speed, static_cast<uint8_t>(VigilanceButton2),
                             static_cast<uint8_t>(VigilanceButton1), brakes.BrakePipe, main, 1, 1);
        StepKonMonitor(on, 1, brakes.BrakeCylinder.Pressure, std::fabs(speed));
        return;
    }
    StepAlsnVigilance(on, 1, AlsnTrackCode, std::fabs(speed), static_cast<uint8_t>(front.Direction + 1),
                      static_cast<uint8_t>(VigilanceButton2), static_cast<uint8_t>(VigilanceButton1), VigilanceAlarm,
                      VigilanceLateAck, LocoSignalLamp, brakes.BrakePipe, main, 1, 1);
}

}  // namespace
}  // namespace chs7

using namespace chs7;

void chs7_StepPneumatics() {
    LocoSection* section = Section();
    Reservoir* main = FindReservoir(MainReservoir);
    Reservoir* cylinder = FindReservoir(LocoCylinder);
    Reservoir* equalising = FindReservoir(EqualisingReservoir);
    if (!section || !main || !cylinder || !equalising) return;
    BrakeUnit& brakes = section->Brakes;

    const float target = std::max(brakes.BrakeCylinder.Pressure, LocoBrakeHandle);
    StepLocoBrakeValve(LocoValveModel254, 1, 1, target, *main, *cylinder);
    StepDriverBrakeValve(static_cast<uint8_t>(BrakeValvePosition), static_cast<uint8_t>(StateOf(BrakeValveCock)), 1,
                         EptCommand, brakes.BrakePipe, *main, *equalising);
    if (LocoSection* second = Section(2)) second->Brakes.BrakePipe.Pressure = brakes.BrakePipe.Pressure;
    StepTrainBrakes(static_cast<uint8_t>(StateOf(RearEndCock)));
    StepSafetyDevices(brakes, *main);
    // While the '/' key is held the locomotive's distributor works without
    // EPT.
    StepCarDistributorPassenger(LocoEptOffButton != 0 ? 0 : EptPowerOn, EptCommand, brakes, DistributorSize);

    // Between the two pressures the governor keeps what it last did.
    if (main->Pressure < GovernorCutIn) Chs7CompressorGovernor = 1;
    if (main->Pressure > GovernorCutOut) Chs7CompressorGovernor = 0;
}
