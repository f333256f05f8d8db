/*
 * Each step moves air between a unit's reservoirs with FlowBetweenReservoirs, ReservoirVent and
 * RegulateReservoir, and every orifice is multiplied by the unit's SizeFactor. The passenger step
 * first acts on the state it kept from the previous step and only then picks the next one from the
 * pipe and auxiliary-reservoir pressures. It then lets the electro-pneumatic chamber take over the
 * cylinder whenever that chamber is above it. The freight step sets its mode from the main chamber
 * against the pipe. Its working chamber's lead over the main chamber gives the cylinder's set
 * pressure.
 */
#include "dynamics/distributors.h"

#include <cmath>

#include "dynamics/reservoirs.h"
#include "platform/rounding.h"
#include "state/settings.h"

namespace {

// The state the passenger distributor answers the pipe with: a pipe above the
// auxiliary reservoir releases (fast beyond 1 atm), a pipe below it laps,
// brakes or, beyond 1 atm, brakes in emergency. Small differences keep the
// state, which gives the distributor its sensitivity thresholds.
int16_t PassengerStateFor(double pipe, double auxiliary, int16_t state) {
    // Worked example: with the pipe at 4.9 and the auxiliary reservoir at 5.0 the fall is 0.1,
    // which gives service. A fall of 0.05 gives lap, and a lead of 0.05 keeps the current state.
    if (pipe > auxiliary) {
        const double lead = pipe - auxiliary;
        if (lead > 1.0) return DistributorFastCharge;
        if (lead > 0.1) return DistributorRelease;
    } else if (pipe < auxiliary) {
        const double fall = auxiliary - pipe;
        if (fall > 1.0) return DistributorEmergency;
        if (fall > 0.075) return DistributorService;
        if (fall > 0.025) return DistributorLap;
    }
    return state;
}

// The brake pipe and the chambers are never quite tight: the setting
// "TMdensity" scales the leaks.
double LeakOrifice(double k) {
    // With TMdensity 1 and a size factor of 2, this gives an orifice of 1.0.
    return 0.5 * TMdensity * k;
}

}  // namespace

void StepCarDistributorPassenger(int32_t eptPower, int32_t eptCommand, BrakeUnit& unit, float releaseFactor) {
    Reservoir& bp = unit.BrakePipe;
    Reservoir& ar = unit.AuxReservoir;
    Reservoir& ad = unit.DischargeChamber;
    Reservoir& ec = unit.EmergencyChamber;
    Reservoir& ep = unit.EptChamber;
    Reservoir& bc = unit.BrakeCylinder;
    const double k = unit.SizeFactor;
    const bool pneumaticControl = unit.ControlSource == ControlPneumatic;

    // This is cleared on every step and set only where the cylinder is vented, so it reads 0 on
    // any step without venting.
    unit.CylinderVentLevel = 0.0;
    // The flows follow the state chosen on the previous step, so a change of pipe pressure shows
    // in the flows one step later.
    switch (unit.State) {
    case DistributorFastCharge:
    case DistributorRelease:
        FlowBetweenReservoirs(ar, bp, 2.17 * k);
        FlowBetweenReservoirs(bp, ec, 0.8 * k);
        if (pneumaticControl) {
            ReservoirVent(bc, 4.0 * k);
            unit.CylinderVentLevel = bc.Pressure;
        }
        ReservoirVent(ad, 1.0 * k);
        break;
    case DistributorService:
        if (pneumaticControl) FlowBetweenReservoirs(ar, bc, 4.0 * k);
        // the discharge chamber takes pipe air, which speeds the fall along the train
        FlowBetweenReservoirs(bp, ad, 1.0 * k);
        break;
    case DistributorEmergency:
        if (pneumaticControl) FlowBetweenReservoirs(ec, bc, 1.0 * k);
        // the emergency valve opens the pipe to the air, so the fall runs
        // down the train
        if (ec.Pressure < bp.Pressure) ReservoirVent(bp, 4.0 * k);
        if (pneumaticControl) FlowBetweenReservoirs(ar, bc, 5.5 * k);
        break;
    default:  // lap, idle
        break;
    }

    unit.State = PassengerStateFor(bp.Pressure, ar.Pressure, unit.State);
    // This is chosen after the switch, yet the relay block below uses it on the same step.
    unit.ControlSource = ep.Pressure > bc.Pressure ? ControlEpt : ControlPneumatic;

    // A command other than 0, 1 or 2 leaves the mode as it was. Lap neither fills nor vents the
    // chamber.
    if (eptPower != 1) {
        unit.EptMode = EptModeRelease;
    } else if (eptCommand == 0) {
        unit.EptMode = EptModeRelease;
    } else if (eptCommand == 1) {
        unit.EptMode = EptModeLap;
    } else if (eptCommand == 2) {
        unit.EptMode = EptModeBrake;
    }
    if (unit.EptMode == EptModeBrake) {
        FlowBetweenReservoirs(ar, ep, 1.5 * k);
    } else if (unit.EptMode == EptModeRelease) {
        ReservoirVent(ep, releaseFactor * k);
    }

    if (unit.ControlSource == ControlEpt) {
        // the EPT relay holds the cylinder within 0.1 atm of its chamber
        if (ep.Pressure > bc.Pressure) {
            unit.RelayState = 3;
        } else if (ep.Pressure < bc.Pressure) {
            unit.RelayState = 1;
        }
        // There is a 0.1 atm dead band. For example, with the chamber at 2.05 and the cylinder at
        // 2.0 the relay holds (2) and moves no air.
        if (std::fabs(static_cast<double>(ep.Pressure) - bc.Pressure) < 0.1) unit.RelayState = 2;
        if (unit.RelayState == 3) {
            FlowBetweenReservoirs(ar, bc, 4.0 * k);
        } else if (unit.RelayState == 1) {
            ReservoirVent(bc, 4.0 * k);
            unit.CylinderVentLevel = bc.Pressure;
        }
    }

    // The leaks act only in the release state.
    if (unit.State == DistributorRelease) {
        ReservoirVent(bp, LeakOrifice(k));
        ReservoirVent(ar, LeakOrifice(k) * 2.8);
        ReservoirVent(bc, LeakOrifice(k) * 1.5);
    }
}

void StepCarDistributorFreight(BrakeUnit& unit) {
    Reservoir& bp = unit.BrakePipe;
    Reservoir& ar = unit.AuxReservoir;
    Reservoir& ad = unit.DischargeChamber;
    Reservoir& bc = unit.BrakeCylinder;
    Reservoir& mc = unit.MainChamber;
    Reservoir& wc = unit.WorkingChamber;
    const double k = unit.SizeFactor;

    if (bp.Pressure > ar.Pressure) FlowBetweenReservoirs(bp, ar, 1.3 * k);

    // There is a 0.02 atm dead band on each side, so small ripples in the pipe keep the mode at
    // lap.
    if (mc.Pressure + 0.02 < bp.Pressure) {
        unit.RelayState = FreightRelease;
    } else if (mc.Pressure - 0.02 > bp.Pressure) {
        unit.RelayState = FreightBrake;
    } else {
        unit.RelayState = FreightLap;
    }
    const int8_t mode = unit.RelayState;

    if (mode == FreightRelease) FlowBetweenReservoirs(bp, mc, 0.8 * k);
    if (mc.Pressure > 3.5 && ad.Pressure < 0.5) FlowBetweenReservoirs(bp, mc, 0.9 * k);
    if (unit.State == 0) FlowBetweenReservoirs(mc, wc, 0.5 * k);
    if (mode == FreightRelease && wc.Pressure > 3.5) FlowBetweenReservoirs(mc, wc, 0.6 * k);
    if (mode == FreightBrake) {
        FlowBetweenReservoirs(mc, ad, 0.7 * k);
        FlowBetweenReservoirs(bp, ad, 0.7 * k);
    }
    if (unit.State == 0 || mode == FreightRelease) ReservoirVent(ad, 5.0 * k);

    const double working = wc.Pressure;
    const double main = mc.Pressure;
    // Worked example: a working chamber at 5.0 and a main chamber at 4.6 give a lead of 0.4, so
    // the state is 10 and the set pressure is 1.0 atm. A lead of exactly 0.1 keeps the state as it
    // was.
    if (working - 0.1 > main) {
        unit.State = static_cast<int16_t>(RoundInt((working - main) * 25.0));
    } else if (working - 0.1 < main) {
        unit.State = 0;
    }
    const double setPressure = unit.State / 10.0;
    RegulateReservoir(0, ar, bc, setPressure, static_cast<float>(5.0 * k));
    // This is how far the cylinder stands above its set pressure, or 0 when it is at or below it.
    unit.CylinderVentLevel = bc.Pressure > setPressure ? bc.Pressure - setPressure : 0.0;

    ReservoirVent(bp, LeakOrifice(k));
    ReservoirVent(bc, LeakOrifice(k) * 1.5);
}
