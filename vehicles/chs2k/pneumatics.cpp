// The ChS2K's 10 Hz air, after the circuit step: the locomotive brake valve
// follows the larger of its handle and the locomotive's own distributor;
// the driver's brake valve, the train's brakes, the KLUB (the only safety
// device it carries), the passenger distributor with EPT, the bogies'
// cylinders and the compressor governor.
#include <algorithm>
#include <cmath>

#include "dynamics/brake_valves.h"
#include "dynamics/distributors.h"
#include "dynamics/safety_speed_control.h"
#include "dynamics/train_brakes.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "vehicles/chs2k/chs2k.h"
#include "vehicles/chs2k/logic.h"

namespace chs2k {
namespace {

// The governor's cut-in and cut-out pressures of the main reservoir, atm.
constexpr float GovernorCutIn = 7.5f;
constexpr float GovernorCutOut = 9.0f;
// The passenger distributor's release on this locomotive.
constexpr float DistributorSize = 1.3f;

}  // namespace
}  // namespace chs2k

using namespace chs2k;

void chs2k_StepPneumatics() {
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
    StepTrainBrakes(static_cast<uint8_t>(StateOf(RearEndCock)));
    // Reservoir 2 carries the brake pipe to its gauge and the monitors.
    SetPressure(BrakePipeReservoir, brakes.BrakePipe.Pressure);

    if (KlubFitted) {
        const Bogie& front = RecordOrEmpty(Bogies, 1);
        const float speed = std::fabs(RecordOrEmpty(Wheelsets, 1).WheelSpeedKmh);
        StepAlsnSpeedControl(static_cast<uint8_t>(PositionOf(SafetyDeviceSwitch)), 1, front.Direction, speed,
                             static_cast<uint8_t>(VigilanceButton2), static_cast<uint8_t>(VigilanceButton1),
                             brakes.BrakePipe, *main, 1, 1);
    }
    // While the EPT-off button is held the locomotive's distributor works
    // without EPT.
    const uint8_t ept = EptPowerOn == 1 && LocoEptOffButton == 0 ? 1 : 0;
    StepCarDistributorPassenger(ept, EptCommand, brakes, DistributorSize);
    SetPressure(Bogie1Cylinder, cylinder->Pressure);
    SetPressure(Bogie2Cylinder, cylinder->Pressure);

    // Between the two pressures the governor keeps what it last did.
    if (main->Pressure < GovernorCutIn) Chs2kCompressorGovernor = 1;
    if (main->Pressure > GovernorCutOut) Chs2kCompressorGovernor = 0;
}
