// The M62's 10 Hz air, after the circuit step: the locomotive brake valve
// follows the larger of its handle and the locomotive's own distributor; the
// driver's brake valve, the train's brakes, the cab signal with its
// vigilance device and the distributor through the common layer; the bogie
// cylinders and the compressor governor. In the release position the
// locomotive brake valve empties the distributor's cylinder, and the
// distributor cannot fill it again while the handle is held there. The driving desk has no brakes of
// its own, so nothing is stepped while it is on.
#include <algorithm>
#include <cmath>

#include "dynamics/brake_valves.h"
#include "dynamics/distributors.h"
#include "dynamics/safety_alsn.h"
#include "dynamics/train_brakes.h"
#include "links/panel.h"
#include "route/signals.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "vehicles/m62/logic.h"
#include "vehicles/m62/m62.h"

namespace m62 {
namespace {

// The governor's cut-in and cut-out pressures of the main reservoir, atm.
constexpr float GovernorCutIn = 7.5f;
constexpr float GovernorCutOut = 8.5f;

}  // namespace
}  // namespace m62

using namespace m62;

void m62_StepPneumatics() {
    if (LptPanelActive != 0) return;
    LocoSection* section = Section();
    Reservoir* main = FindReservoir(MainReservoir);
    Reservoir* cylinder = FindReservoir(LocoCylinder);
    Reservoir* equalising = FindReservoir(EqualisingReservoir);
    if (!section || !main || !cylinder || !equalising) return;
    BrakeUnit& brakes = section->Brakes;

    const float target = std::max(LocoBrakeHandle, brakes.BrakeCylinder.Pressure);
    StepLocoBrakeValve(LocoValveModel254, 1, 1, target, *main, *cylinder);
    const bool releasing = LocoBrakeHandle == -1.0f;
    if (releasing) VentDistributorCylinder(brakes.BrakeCylinder);
    const float vented = brakes.BrakeCylinder.Pressure;
    StepDriverBrakeValve(static_cast<uint8_t>(BrakeValvePosition), static_cast<uint8_t>(StateOf(BrakeValveCock)), 1,
                         EptCommand, brakes.BrakePipe, *main, *equalising);
    StepTrainBrakes(static_cast<uint8_t>(StateOf(RearEndCockId)));
    SetPressure(BrakePipeGauge, brakes.BrakePipe.Pressure);
    const Bogie& front = RecordOrEmpty(Bogies, 1);
    StepAlsnVigilance(static_cast<uint8_t>(PositionOf(SafetyDevice)), 1, AlsnTrackCode,
                      static_cast<float>(TrainSpeedAbsKmh), static_cast<uint8_t>(front.Direction + 1),
                      static_cast<uint8_t>(VigilanceButton2), static_cast<uint8_t>(VigilanceButton1), VigilanceAlarm,
                      VigilanceLateAck, LocoSignalLamp, brakes.BrakePipe, *main, 1, 1);
    StepCarDistributorFreight(brakes);
    // The freight distributor makes up its cylinder's leaks from the
    // auxiliary reservoir; while the release vent is open, what it sends
    // goes out through the vent, so the locomotive releases while the
    // train stays braked.
    if (releasing) brakes.BrakeCylinder.Pressure = std::min(brakes.BrakeCylinder.Pressure, vented);
    SetPressure(BogieCylinder1, cylinder->Pressure);
    SetPressure(BogieCylinder2, cylinder->Pressure);

    // Between the two pressures the governor keeps what it last did.
    if (main->Pressure < GovernorCutIn) M62CompressorOn = 1;
    if (main->Pressure > GovernorCutOut) M62CompressorOn = 0;
}
