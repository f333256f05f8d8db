#include "dynamics/train_brakes.h"

#include <cmath>
#include <string>

#include "dynamics/brake_neighbours.h"
#include "dynamics/brake_valves.h"
#include "dynamics/distributors.h"
#include "dynamics/reservoirs.h"
#include "platform/rounding.h"
#include "route/troubles.h"
#include "state/id_index.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"
#include "state/variables.h"

namespace {

constexpr int TroubleEptDown = 29;     // "ept_down": the EPT wire is broken behind the first group
constexpr int TroublePipeBlocked = 70;  // "probka_TM": the pipe is blocked behind the locomotive

// Release factor of the EPT chamber in locomotive-hauled cars, and in the
// cars of multiple units, whose EPT releases faster.
constexpr float HauledEptRelease = 1.3f;
constexpr float EmuEptRelease = 1.8f;

// Wagons in a group, and the longest train that is one group.
constexpr int PassengerGroupSize = 5;
constexpr int FreightGroupSize = 10;
constexpr int LongFreightGroupSize = 15;
constexpr int LongFreightTrain = 60;
constexpr int PassengerOneGroupMax = 7;
constexpr int FreightOneGroupMax = 14;

BrakeUnit MakeWagonGroup(int wagons, bool freight, bool wholeTrain) {
    const double n = wagons;
    const double charged = GetSetting("TMPressure").ValueDouble;
    // The chambers of a train of several groups start a little short of the
    // pipe, so the distributors settle while the train charges.
    const double chambers = wholeTrain ? charged : 0.97 * charged;
    auto reservoir = [n](double volumePerWagon, double pressure) {
        return Reservoir{0, static_cast<float>(volumePerWagon * n), static_cast<float>(pressure)};
    };
    BrakeUnit group;
    group.BrakePipe = reservoir(freight ? 5.0 : 10.0, charged);
    group.AuxReservoir = reservoir(78.0, charged);
    group.DischargeChamber = reservoir(1.0, 0.0);
    group.EmergencyChamber = reservoir(0.5, charged);
    group.EptChamber = reservoir(1.5, 0.0);
    group.BrakeCylinder = reservoir(23.0, 0.0);
    group.MainChamber = reservoir(6.0, chambers);
    group.WorkingChamber = reservoir(6.0, chambers);
    group.State = freight ? 0 : DistributorRelease;
    group.WagonCount = static_cast<uint8_t>(wagons);
    group.SizeFactor = static_cast<float>(std::sqrt(n));
    group.BrakeRating = static_cast<float>(BrakePressureOn100 / 100.0 * WagonMass * n);
    return group;
}

// The locomotive's section 1, or nullptr before the vehicle has one.
BrakeUnit* LeadingSectionBrakes() {
    LocoSection* section = RecordAt(LocoSections, 1);
    return section ? &section->Brakes : nullptr;
}

// Steps every group's distributor, feeding each group's pipe from the one
// ahead of it first, so a change travels down the train one group a step.
template <typename StepGroup>
void StepGroupsInOrder(double pipeOrifice, StepGroup&& stepGroup) {
    if (WagonGroupCount < 1) return;
    stepGroup(1, WagonGroups[1]);
    for (int32_t i = 2; i <= WagonGroupCount; ++i) {
        FlowBetweenReservoirs(WagonGroups[i - 1].BrakePipe, WagonGroups[i].BrakePipe, pipeOrifice);
        stepGroup(i, WagonGroups[i]);
    }
}

// EPT power of group i: beyond the first group it fails with its wire.
int32_t EptPowerOfGroup(int32_t group) {
    if (group == 1) return EptPowerOn;
    return EptPowerOn * (1 - TroubleState(TroubleEptDown));
}

}  // namespace

void BuildWagonGroups() {
    WagonGroups.assign(1, BrakeUnit());
    WagonGroupCount = 0;
    if (WagonsAmount <= 0) return;
    int wagons = WagonsAmount;
    if (wagons > MaxWagons) {
        AddMissingFile("Too many wagons: only the first " + std::to_string(MaxWagons) + " are coupled");
        wagons = MaxWagons;
    }
    const bool freight = Freight == 1;

    if (wagons <= (freight ? FreightOneGroupMax : PassengerOneGroupMax)) {
        WagonGroups.push_back(MakeWagonGroup(wagons, freight, true));
        WagonGroupCount = 1;
        return;
    }
    int size = PassengerGroupSize;
    if (freight) size = wagons > LongFreightTrain ? LongFreightGroupSize : FreightGroupSize;
    // The last group takes what is left: between half and one and a half groups.
    const int groups = RoundInt(static_cast<double>(wagons) / size);
    for (int i = 1; i <= groups; ++i) {
        const int inGroup = i < groups ? size : wagons - (groups - 1) * size;
        WagonGroups.push_back(MakeWagonGroup(inGroup, freight, false));
    }
    WagonGroupCount = groups;
}

void StepTrainBrakes(uint8_t rearEndCockOpen) {
    BrakeUnit* loco = LeadingSectionBrakes();
    const bool noTrain = WagonsAmount == 0 || WagonsCoupled == 0;
    if (noTrain && rearEndCockOpen == 1) {
        // an open end cock with nothing behind it blows the pipe into the air
        if (loco) ReservoirVent(loco->BrakePipe, 10.0);
    } else if (rearEndCockOpen == 1 && TroubleState(TroublePipeBlocked) == 0 && WagonGroupCount > 0) {
        if (loco) FlowBetweenReservoirs(loco->BrakePipe, WagonGroups[1].BrakePipe, 9.0);
    }

    if (Freight == 1) {
        StepGroupsInOrder(10.0, [](int32_t, BrakeUnit& group) { StepCarDistributorFreight(group); });
    } else {
        StepGroupsInOrder(8.0, [](int32_t i, BrakeUnit& group) {
            StepCarDistributorPassenger(EptPowerOfGroup(i), EptCommand, group, HauledEptRelease);
        });
    }

    if (FrontEndCockId > 0 && CabSwitchStateOf(FrontEndCockId) == 1 && loco) {
        ReservoirVent(loco->BrakePipe, 15.0);
    }
}

void StepEmuTrainBrakes() {
    StepGroupsInOrder(8.0, [](int32_t i, BrakeUnit& group) {
        StepCarDistributorPassenger(EptPowerOfGroup(i), EptCommand, group, EmuEptRelease);
    });
}

void ResetTrainBrakes() {
    WagonGroups.assign(1, BrakeUnit());
    WagonGroupCount = 0;
    RearEndCockId = 0;
    FrontEndCockId = 0;
    EptPowerOn = 0;
}
