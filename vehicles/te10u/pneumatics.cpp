// The 2TE10U's 10 Hz air, after the circuit step: the locomotive brake
// valve follows the larger of its handle and section 1's distributor; the
// driver's brake valve on section 1's pipe, which section 2's pipe copies;
// the train's brakes, the cab signal with its vigilance device, the
// locomotive's passenger distributor with its electro-pneumatic part, the
// bogie cylinders and the compressor governor.
#include <algorithm>

#include "dynamics/brake_valves.h"
#include "dynamics/distributors.h"
#include "dynamics/safety_alsn.h"
#include "dynamics/train_brakes.h"
#include "route/signals.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "vehicles/te10u/logic.h"
#include "vehicles/te10u/te10u.h"

namespace te10u {
namespace {

// The governor's cut-in and cut-out pressures of the main reservoir, atm.
constexpr float GovernorCutIn = 7.5f;
constexpr float GovernorCutOut = 8.5f;
// The passenger distributor's release speed on this locomotive.
constexpr float DistributorSize = 1.3f;

}  // namespace
}  // namespace te10u

using namespace te10u;

void te10u_StepPneumatics() {
    LocoSection* first = Section(1);
    LocoSection* second = Section(2);
    Reservoir* main = FindReservoir(MainReservoir);
    Reservoir* cylinder = FindReservoir(LocoCylinder);
    Reservoir* equalising = FindReservoir(EqualisingReservoir);
    if (!first || !second || !main || !cylinder || !equalising) return;
    BrakeUnit& brakes = first->Brakes;

    const float target = std::max(LocoBrakeHandle, brakes.BrakeCylinder.Pressure);
    StepLocoBrakeValve(LocoValveModel254, 1, 1, target, *main, *cylinder);
    if (LocoBrakeHandle == -1.0f) VentDistributorCylinder(brakes.BrakeCylinder);
    StepDriverBrakeValve(static_cast<uint8_t>(BrakeValvePosition), static_cast<uint8_t>(StateOf(BrakeValveCock)), 1,
                         EptCommand, brakes.BrakePipe, *main, *equalising);
    second->Brakes.BrakePipe.Pressure = brakes.BrakePipe.Pressure;
    StepTrainBrakes(static_cast<uint8_t>(StateOf(RearEndCockId)));
    SetPressure(BrakePipeGauge, brakes.BrakePipe.Pressure);
    const Bogie& front = RecordOrEmpty(Bogies, 1);
    StepAlsnVigilance(static_cast<uint8_t>(PositionOf(SafetyDevice)), 1, AlsnTrackCode,
                      static_cast<float>(TrainSpeedAbsKmh), static_cast<uint8_t>(front.Direction + 1),
                      static_cast<uint8_t>(VigilanceButton2), static_cast<uint8_t>(VigilanceButton1), VigilanceAlarm,
                      VigilanceLateAck, LocoSignalLamp, brakes.BrakePipe, *main, 1, 1);
    StepCarDistributorPassenger(EptPowerOn - LocoEptOffButton, EptCommand, brakes, DistributorSize);
    SetPressure(BogieCylinder1, cylinder->Pressure);
    SetPressure(BogieCylinder2, cylinder->Pressure);

    // Between the two pressures the governor keeps what it last did.
    if (main->Pressure < GovernorCutIn) Te10uCompressorOn = 1;
    if (main->Pressure > GovernorCutOut) Te10uCompressorOn = 0;
}
