// The ChS4t's air, every 10 Hz step after the circuit step. The brake
// valves, the relays' supplies, the speed stage, control, pantograph and
// main-switch air, the drains, governors, sanding, leaks and the safety
// valve are the family's; the ChS4t's own are its distributor driven by the
// EPT contacts, the repeater 915 and the rheostatic brake's valve -3480 in
// the path to the bogies' cylinders, each cylinder on the higher of its relay
// copy and the locomotive brake line, and the reversers and brake switches
// of both bogies.
#include "dynamics/brake_valves.h"
#include "dynamics/distributors.h"
#include "state/process_state.h"
#include "vehicles/chs4_family/family.h"
#include "vehicles/chs4_family/logic.h"
#include "vehicles/chs4t/chs4t.h"

namespace chs4t {
namespace {

using namespace chs4_family;

constexpr int32_t LocoBrakeLine = 9381;  // output of the locomotive brake valve
constexpr int32_t BrakePipeCopy = 377;
constexpr int32_t CylinderRepeater = 915;
constexpr int32_t BrakeValveAir = 3480;  // behind the inverted valve -3480
constexpr int32_t HighSpeedReservoir = 910;
constexpr int32_t RelaySupply1 = 9041, RelaySupply2 = 9042;
constexpr int32_t Relay1 = 9352, Relay2 = 9322;

constexpr int32_t DistributorCock = 983;
constexpr float DistributorReleaseFactor = 1.3f;

void Regulate(int32_t gate, int32_t supply, int32_t target, double setPressure) {
    Reservoir* from = FindReservoir(supply);
    Reservoir* to = FindReservoir(target);
    if (from && to) RegulateReservoir(gate, *from, *to, setPressure, 10.0f);
}

// The EPT contacts 30510 (lap) and 30520 (brake) command the locomotive's
// own distributor; read only while the circuit step is idle.
void StepOwnDistributor(BrakeUnit& brakes) {
    if (!IsOpen(DistributorCock)) return;
    if (CircuitsIdle.load() == 1) {
        LocoEptCommand = static_cast<int8_t>(ReturnOf(30510) == 1 ? 1 : 0);
        if (ReturnOf(30520) == 1) LocoEptCommand = 2;
    }
    StepCarDistributorPassenger(1, LocoEptCommand, brakes, DistributorReleaseFactor);
}

// A bogie's cylinder takes its air from whichever of its relay copy and the
// locomotive brake line stands higher, and releases into it.
void StepBogieCylinder(int32_t copyCock, int32_t relay, int32_t copy, int32_t cylinder, int32_t lineCock) {
    if (IsOpen(copyCock))
        if (Reservoir* relayCopy = FindReservoir(copy)) relayCopy->Pressure = PressureOf(relay);
    if (PressureOf(copy) >= PressureOf(LocoBrakeLine)) Flow(copy, cylinder, 10.0);
    if (IsOpen(lineCock) && PressureOf(LocoBrakeLine) >= PressureOf(copy)) Flow(LocoBrakeLine, cylinder, 10.0);
}

// Each air-driven drum follows the higher of its two valves and stays put
// while they are equal.
void Follow(float one, float minusOne, int8_t& value) {
    if (one > minusOne)
        value = 1;
    else if (one < minusOne)
        value = -1;
}

void SetAirDrivenSwitches() {
    if (Bogie* bogie = RecordAt(Bogies, 1)) {
        Follow(PressureOf(31311), PressureOf(31312), bogie->Direction);
        Follow(PressureOf(71211), PressureOf(71221), bogie->DriveMode);
    }
    if (Bogie* bogie = RecordAt(Bogies, 2)) {
        Follow(PressureOf(31322), PressureOf(31321), bogie->Direction);
        Follow(PressureOf(71212), PressureOf(71222), bogie->DriveMode);
    }
}

}  // namespace
}  // namespace chs4t

using namespace chs4t;

void chs4t_StepPneumatics() {
    using namespace chs4_family;
    LocoSection* first = Section(1);
    if (!first) return;
    BrakeUnit& brakes = first->Brakes;

    StepBrakeValves(*first);
    if (Reservoir* copy = FindReservoir(BrakePipeCopy)) copy->Pressure = brakes.BrakePipe.Pressure;
    FeedCylinderRelaySupplies(brakes.BrakePipe);
    SetClosed(3620, EptCommand > 0);
    SetClosed(322, EptCommand == 2);
    StepOwnDistributor(brakes);
    if (Reservoir* repeater = FindReservoir(CylinderRepeater))
        RegulateReservoir(0, brakes.BrakeCylinder, *repeater, brakes.BrakeCylinder.Pressure, 10.0f);

    StepSpeedStage(brakes);
    Regulate(9911, RelaySupply1, Relay1, (2.0 * PressureOf(HighSpeedReservoir) + 1.0) * PressureOf(BrakeValveAir));
    Regulate(9912, RelaySupply2, Relay2, PressureOf(Relay1));
    StepBogieCylinder(9901, Relay1, 9391, 9111, 9841);
    StepBogieCylinder(9902, Relay2, 9392, 9116, 9842);

    StepAuxiliaryAir();
    OpenDrainCocks(brakes);
    RegulateCompressors();
    SetAirDrivenSwitches();
    SetSanding(*first);
    SetClosed(37734, !IsClosed(37712));
    StepLeaksAndSafetyValve();
}
