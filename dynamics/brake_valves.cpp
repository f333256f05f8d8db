#include "dynamics/brake_valves.h"

#include <algorithm>
#include <cmath>

#include "dynamics/brake_neighbours.h"
#include "dynamics/reservoirs.h"
#include "dynamics/safety_epk.h"
#include "dynamics/train_brakes.h"
#include "route/troubles.h"
#include "sound/sound.h"
#include "state/id_index.h"
#include "state/registries.h"
#include "state/settings.h"

namespace {

// Instructor troubles the valve reads.
constexpr int TroubleReducerLeak = 25;  // "kran_over_reduktor": the reducer overcharges
constexpr int TroubleSpoolLeak = 74;    // "kran_over_zolotnik": the spool leaks into the equalising reservoir

// What one call of the train valve shares with its relay part. It starts
// afresh in every call: the orifice is only read while a flag is set, and a
// flag is only set together with the orifice.
struct ValveRelay {
    Reservoir& BrakePipe;
    Reservoir& MainReservoir;
    uint8_t SupplyOpen;
    double Orifice = 0.0;
    uint8_t StrongCharge = 0;
    uint8_t StrongDischarge = 0;
};

// The relay part: the brake pipe follows the target pressure, charging from
// the main reservoir or venting, with an orifice that opens with the error.
void DriverValveRelay(ValveRelay& relay, double target) {
    const double p = relay.BrakePipe.Pressure;
    if (p < target) {
        relay.Orifice = target - p > 0.4 ? 8.0 : 20.0 * (target - p);
        if (relay.Orifice > 1.1) relay.StrongCharge = 1;
        if (relay.Orifice < 1.0) relay.Orifice = 1.0;
        if (relay.SupplyOpen == 1) FlowBetweenReservoirs(relay.MainReservoir, relay.BrakePipe, relay.Orifice);
    } else if (p > target) {
        relay.Orifice = p - target > 0.4 ? 5.0 : 12.5 * (p - target);
        if (relay.Orifice > 0.5) relay.StrongDischarge = 1;
        if (relay.Orifice < 0.4) relay.Orifice = 0.4;
        ReservoirVent(relay.BrakePipe, relay.Orifice);
    }
}

// The equalising reservoir's own small leak in the release and train positions.
void LeakEqualisingReservoir(Reservoir& ur) {
    if (ur.Pressure > 0.0f) ur.Pressure = std::max(ur.Pressure - 0.0002f, 0.0f);
}

// Loudness of the locomotive cylinders' release, heard through the valve.
double CylinderReleaseLevel() {
    double level = 0.0;
    if (LocoValveFlow > 0.1f) {
        level = LocoValveFlow / 8.0;
    } else if (LocoValveFlow < -0.1f) {
        level = -LocoValveFlow;
    }
    level += RecordOrEmpty(LocoSections, 1).Brakes.CylinderVentLevel;
    if (WagonGroupCount > 0) level += RecordOrEmpty(WagonGroups, 1).CylinderVentLevel / 10.0;
    return level;
}

}  // namespace

int32_t BrakeValvePositionOfNotch(int32_t notch) {
    static constexpr int32_t kPositions[] = {
        ValveReleaseAndCharge, ValveTrain, ValveLapNoFeed, ValveLapWithFeed, ValveSlowService, ValveService,
        ValveEmergency,
    };
    if (notch < 0 || notch > 6) return 0;
    return kPositions[notch];
}

void StepDriverBrakeValve(uint8_t position, uint8_t connected, uint8_t supplyOpen, uint8_t& eptCommand,
                          Reservoir& brakePipe, Reservoir& mainReservoir, Reservoir& equalisingReservoir) {
    Reservoir& bp = brakePipe;
    Reservoir& mr = mainReservoir;
    Reservoir& ur = equalisingReservoir;
    const double charging = ChargingPressure;
    const bool toPipe = connected == 1;
    const bool supply = supplyOpen == 1;
    ValveRelay relay{bp, mr, supplyOpen};

    switch (position) {
    case ValveReleaseAndCharge:
        // the pipe is fed straight from the main reservoir, past the relay
        if (toPipe && supply) {
            FlowBetweenReservoirs(mr, bp, 10.0);
            SetDriverValveSounds(0, mr.Pressure / 9.0);
        }
        if (supply) FlowBetweenReservoirs(mr, ur, 2.13);
        LeakEqualisingReservoir(ur);
        eptCommand = EptRelease;
        break;
    case ValveTrain: {
        if (ur.Pressure < charging && supply) {
            FlowBetweenReservoirs(mr, ur, charging - ur.Pressure <= 0.1 ? 1.0 : 2.13);
        }
        double target = mr.Pressure < charging && supply ? mr.Pressure : charging;
        if (ur.Pressure > target) target = ur.Pressure;
        // While the equalising reservoir is still short of the charging
        // pressure the pipe is overcharged by the same amount.
        if (ur.Pressure < charging) target += charging - ur.Pressure;
        if (toPipe) DriverValveRelay(relay, target);
        eptCommand = EptRelease;
        LeakEqualisingReservoir(ur);
        SetDriverValveSounds(1, 1.0);
        break;
    }
    case ValveLapNoFeed:
        if (toPipe) {
            if (ur.Pressure - 0.2 > bp.Pressure) {
                FlowBetweenReservoirs(ur, bp, 4.0);
            } else if (bp.Pressure < ur.Pressure) {
                FlowBetweenReservoirs(ur, bp, 1.5);
            }
            DriverValveRelay(relay, ur.Pressure);
        }
        eptCommand = EptLap;
        SetDriverValveSounds(2, 1.0);
        break;
    case ValveLapWithFeed:
        eptCommand = EptLap;
        if (toPipe) DriverValveRelay(relay, ur.Pressure);
        SetDriverValveSounds(3, 1.0);
        break;
    case ValveSlowService:
        ReservoirVent(ur, 0.75);
        if (toPipe) DriverValveRelay(relay, ur.Pressure);
        eptCommand = EptBrake;
        SetDriverValveSounds(4, ur.Pressure / 9.0);
        break;
    case ValveService:
        ReservoirVent(ur, 2.3);
        if (toPipe) DriverValveRelay(relay, ur.Pressure);
        eptCommand = EptBrake;
        SetDriverValveSounds(5, ur.Pressure / 7.0);
        break;
    case ValveEmergency:
        ReservoirVent(ur, 4.0);
        if (toPipe) {
            // the emergency port and the relay both vent the pipe
            ReservoirVent(bp, 10.0);
            DriverValveRelay(relay, 0.0);
            relay.Orifice = bp.Pressure * 4.0 + 1.0;
        }
        eptCommand = EptBrake;
        SetDriverValveSounds(6, ur.Pressure / 9.0);
        // putting the handle into emergency clears a leaking spool
        if (Trouble* spool = RecordAt(Troubles, TroubleSpoolLeak)) spool->State = 0;
        break;
    default:
        break;
    }

    SetSoundOnOff(1, 15, relay.StrongCharge * (relay.Orifice - 1.0) / 30.0);
    SetSoundOnOff(1, 16, relay.StrongDischarge * (relay.Orifice - 0.5) / 7.0 + EpkExhaustLevel);
    FadeSound(14, 0.1f, CylinderReleaseLevel() / 2.0);

    const bool releaseOrTrain = position == ValveReleaseAndCharge || position == ValveTrain;
    if (TroubleState(TroubleReducerLeak) == 1 && releaseOrTrain) FlowBetweenReservoirs(mr, ur, 0.5);
    if (TroubleState(TroubleSpoolLeak) > 0) FlowBetweenReservoirs(mr, ur, 0.5);
    if (Trouble* spool = RecordAt(Troubles, TroubleSpoolLeak); spool && spool->State > 3) spool->State = 0;
}

void StepLocoBrakeValve(int16_t valveModel, int32_t connected, int32_t supplyOpen, float handle,
                        Reservoir& mainReservoir, Reservoir& cylinderLine) {
    LocoValveFlow = 0.0f;
    if (connected != 1) return;
    const double h = handle;
    Reservoir& cl = cylinderLine;
    if (h >= cl.Pressure) {
        // within 0.2 atm of the handle the valve holds
        if (supplyOpen == 1 && h - 0.2 > cl.Pressure) FlowBetweenReservoirs(mainReservoir, cl, h + 1.0);
    } else {
        // The 254's release position vents through a fixed port; otherwise
        // the port opens wider the lower the handle stands.
        const double orifice = h < 0.0 && valveModel == LocoValveModel254 ? 6.0 : 6.0 - h;
        ReservoirVent(cl, orifice);
    }
    LocoValveFlow = static_cast<float>(h >= 0.0 ? h - cl.Pressure : -1.2 * cl.Pressure);
}

void ResetBrakeValves() {
    LocoBrakeHandle = 0.0f;
    TrainBrakeHandle = 0;
    BrakeValvePosition = 0;
    EptCommand = EptRelease;
    LocoValveFlow = 0.0f;
    BrakeValveCockId = 0;
}

void VentDistributorCylinder(Reservoir& cylinder) {
    const double p = cylinder.Pressure;
    double vented = p - std::sqrt(6e-6 * p) * 16.0 * 20.0 / cylinder.Volume;
    cylinder.Pressure = static_cast<float>(std::max(vented, 0.0));
}
