// The VL82m's air at 10 Hz, after the circuit step: the locomotive and the
// driver's brake valves, the whole train's brake, both sections'
// distributors, the compressor governor, the air of the pantographs and
// panels through their cocks, the main reservoir's vents and leak and the
// safety valve.
#include <algorithm>

#include "dynamics/brake_valves.h"
#include "dynamics/distributors.h"
#include "dynamics/train_brakes.h"
#include "sound/sound.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "vehicles/vl82/logic.h"
#include "vehicles/vl82/vl82.h"

namespace vl82 {
namespace {

constexpr int16_t LocoBrakeValveModel = 254;
constexpr int32_t Governor = 23012;
constexpr float GovernorOn = 7.5f, GovernorOff = 9.0f;
constexpr float SafetyValveOpens = 10.0f;
constexpr float AuxReservoirFull = 5.0f;
constexpr float EptReleaseFactor = 1.3f;

// One section's panel air: its auxiliary reservoir and the cock from the
// main reservoir, its panel reservoir with the three-position cock and the
// cock in front of it, the reservoir behind the blocking control, the
// reservoir of the main switch with its cock.
struct SectionAir {
    int32_t Aux, AuxCock;
    int32_t Panel, PanelCock, PanelView, PanelFeedCock;
    int32_t Blocked, BlockingControl;
    int32_t Switch, SwitchCock;
};
constexpr SectionAir Air[2] = {{3, 851, 5, 31, 10, 881, 33, 1101, 71, 871},
                                 {4, 852, 6, 32, 11, 882, 44, 1102, 72, 872}};;

// The three-position cock on the section's pneumatic panel. Section 1's
// shares its id with the brake valve's cut-out cock, which every lookup of
// the id finds; the panel reads its own record, the one on its view.
int8_t PanelCockState(const SectionAir& air) {
    for (int32_t i = 1; i <= CabSwitchCount; ++i) {
        const CabSwitch& cock = CabSwitches[static_cast<std::size_t>(i)];
        if (cock.Id == air.PanelCock && cock.View == air.PanelView) return cock.State;
    }
    return StateOf(air.PanelCock);
}

void StepSectionAir(const SectionAir& air) {
    if (StateOf(air.AuxCock) == 1 && PressureOf(MainReservoir) > PressureOf(air.Aux) &&
        PressureOf(air.Aux) < AuxReservoirFull)
        Flow(MainReservoir, air.Aux, 20.0);
    const int8_t panelCock = PanelCockState(air);
    if (panelCock == 0 && StateOf(air.PanelFeedCock) == 1) Flow(air.Aux, air.Panel, 10.0);
    if (panelCock == 2 && StateOf(air.PanelFeedCock) == 1) Flow(MainReservoir, air.Panel, 10.0);
    SetPressure(air.Blocked, PositionOf(air.BlockingControl) == 1 ? PressureOf(air.Aux) : 0.0f);
}

void StepSwitchAir(const SectionAir& air) {
    if (StateOf(air.SwitchCock) != 1) return;
    if (PressureOf(MainReservoir) > PressureOf(air.Switch)) Flow(MainReservoir, air.Switch, 10.0);
    if (PressureOf(air.Aux) > PressureOf(air.Switch)) Flow(air.Aux, air.Switch, 10.0);
}

void StepDistributor(int32_t cutInCock, LocoSection& section) {
    if (StateOf(cutInCock) != 1) return;
    if (LocoEquipmentVariant == 1)
        StepCarDistributorPassenger(EptPowerOn, EptCommand * (1 - LocoEptOffButton), section.Brakes, EptReleaseFactor);
    else
        StepCarDistributorFreight(section.Brakes);
}

}  // namespace
}  // namespace vl82

using namespace vl82;

void vl82_StepPneumatics() {
    LocoSection* first = Section(1);
    LocoSection* second = Section(2);
    Reservoir* mainReservoir = FindReservoir(MainReservoir);
    Reservoir* cylinder = FindReservoir(LocoBrakeCylinder);
    Reservoir* equalising = FindReservoir(1);
    if (!first || !second || !mainReservoir || !cylinder || !equalising) return;

    const float target = std::max(first->Brakes.BrakeCylinder.Pressure, LocoBrakeHandle);
    StepLocoBrakeValve(LocoBrakeValveModel, 1, 1, target, *mainReservoir, *cylinder);
    if (LocoBrakeHandle == -1.0f) ReservoirVent(first->Brakes.BrakeCylinder, LocoEquipmentVariant == 0 ? 10.0 : 4.0);
    StepDriverBrakeValve(static_cast<uint8_t>(BrakeValvePosition), static_cast<uint8_t>(StateOf(BrakeValveCock)), 1,
                         EptCommand, first->Brakes.BrakePipe, *mainReservoir, *equalising);
    second->Brakes.BrakePipe.Pressure = first->Brakes.BrakePipe.Pressure;
    StepTrainBrakes(static_cast<uint8_t>(StateOf(RearEndCockId)));
    SetPressure(2, first->Brakes.BrakePipe.Pressure);
    StepDistributor(111, *first);
    StepDistributor(112, *second);

    if (PressureOf(MainReservoir) < GovernorOn) SetClosed(Governor, true);
    if (PressureOf(MainReservoir) > GovernorOff) SetClosed(Governor, false);

    StepSectionAir(Air[0]);
    StepSectionAir(Air[1]);
    StepSwitchAir(Air[0]);
    StepSwitchAir(Air[1]);

    if (StateOf(9993) == 1) Vent(MainReservoir, 10.0);
    if (StateOf(9994) == 1) Vent(MainReservoir, 10.0);
    Vent(MainReservoir, 1.0);
    if (PressureOf(MainReservoir) > SafetyValveOpens) {
        PlaySoundOnce(SoundSafetyValve, 1.0f);
        Vent(MainReservoir, 8.0);
    }
}
