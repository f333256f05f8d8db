#include "dynamics/reservoirs.h"

#include <algorithm>
#include <cmath>

#include "dynamics/brake_neighbours.h"
#include "state/registries.h"

namespace {

// Air passed in one step by a pressure difference through an orifice.
double OrificeFlow(double pressureDifference, double orifice) {
    return std::sqrt(6e-6 * pressureDifference) * orifice * orifice;
}

// Pressure change of a reservoir that gains (or loses) that air.
double PressureChange(double air, double volume) {
    return air * 20.0 / volume;
}

}  // namespace

void FlowBetweenReservoirs(Reservoir& a, Reservoir& b, double orifice) {
    Reservoir& giver = a.Pressure >= b.Pressure ? a : b;
    Reservoir& receiver = a.Pressure >= b.Pressure ? b : a;
    const double pg = giver.Pressure;
    const double pr = receiver.Pressure;
    if (pg - pr <= 0.001) return;
    // A reservoir without volume has no air to give or room to take it; a
    // loader that registers one must not turn every pressure into NaN.
    if (!(giver.Volume > 0.0f) || !(receiver.Volume > 0.0f)) return;

    const double q = OrificeFlow(pg - pr, orifice);
    const double nr = std::min(pr + PressureChange(q, receiver.Volume), pg);
    const double moved = std::max(nr - pr, 0.0);
    // pressure x volume is kept: what the receiver gained the giver lost
    const double drop = moved * receiver.Volume / giver.Volume;

    if (pg / 4.0 < drop) {
        const double mean = (pg + pr) / 2.0;
        giver.Pressure = static_cast<float>(mean);
        receiver.Pressure = static_cast<float>(mean);
        return;
    }
    const double ng = std::max(pg - drop, 0.0);
    if (nr > ng) {
        // The step would carry the receiver past the giver: they meet where
        // the air they hold together puts them. Holding the receiver at the
        // giver's new pressure instead would destroy air, and a small
        // reservoir feeding a larger one every step would then drain
        // everything upstream of it.
        const double shared =
            (pg * giver.Volume + pr * receiver.Volume) / (static_cast<double>(giver.Volume) + receiver.Volume);
        giver.Pressure = static_cast<float>(shared);
        receiver.Pressure = static_cast<float>(shared);
        return;
    }
    giver.Pressure = static_cast<float>(ng);
    receiver.Pressure = static_cast<float>(nr);
}

void ReservoirVent(Reservoir& reservoir, double orifice) {
    if (!(reservoir.Volume > 0.0f)) return;
    const double p = reservoir.Pressure;
    // No dead band: a small pressure keeps leaking until it is gone. At or
    // below 0 there is nothing left to let out.
    if (!(p > 0.0)) {
        reservoir.Pressure = 0.0f;
        return;
    }
    const double next = p - PressureChange(OrificeFlow(p, orifice), reservoir.Volume);
    reservoir.Pressure = static_cast<float>(std::max(next, 0.0));
}

void RegulateReservoir(int32_t gateSwitchId, Reservoir& supply, Reservoir& target, double setPressure,
                       float largestOrifice) {
    const double p = target.Pressure;
    const double largest = largestOrifice;
    if (setPressure > p) {
        const bool gateOpen = gateSwitchId == 0 || (gateSwitchId > 0 && CabSwitchStateOf(gateSwitchId) == 1);
        if (gateOpen) FlowBetweenReservoirs(supply, target, std::min((setPressure - p) * largest, largest));
    } else if (setPressure < p) {
        // the exhaust port never closes below 2.0, whatever the largest orifice
        ReservoirVent(target, std::max(std::min((p - setPressure) * largest, largest), 2.0));
    }
}

void RegisterStandardReservoirs() {
    struct StandardReservoir {
        int32_t Id;
        float Pressure;
        float Volume;
    };
    static constexpr StandardReservoir kReservoirs[] = {
        {1, 5.0f, 20.0f}, {2, 5.0f, 10.0f}, {StandardMainReservoirId, 7.0f, 1800.0f},
        {StandardCylinderLineId, 0.0f, 40.0f}, {91, 0.0f, 40.0f}, {92, 0.0f, 40.0f},
    };
    for (const StandardReservoir& r : kReservoirs) AddReservoir(r.Id, r.Volume, r.Pressure);

    // Pressure dials of the 3D cab, bound by id so they keep showing the
    // reservoirs while the vehicle registers more of them.
    static constexpr int32_t kGauged[] = {1, 2, StandardMainReservoirId, StandardCylinderLineId};
    for (int32_t id : kGauged) AddGauge(ReservoirPressure(id), 2, 0, 0, 0, 0.5f, 15.0f);
}
