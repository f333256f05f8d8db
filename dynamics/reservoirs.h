// The one primitive of the pneumatic model: air moving through an orifice,
// between two reservoirs or out to the atmosphere, and a regulator built on
// both. Every valve, distributor and vehicle air network is a sequence of
// these calls, once per 10 Hz step.
//
// There is no time step in the formulas: each call moves one 10 Hz step's
// worth of air. Through an orifice of size d, a pressure difference dp (atm)
// passes q = sqrt(6e-6 * dp) * d^2 per step, and a reservoir of volume V that
// gains or loses q changes by q * 20 / V. Pressures never end below 0.
#pragma once

#include <cstdint>

#include "state/reservoir.h"

// Air flows from the reservoir at the higher pressure to the other; the order
// of a and b does not matter. Differences of 0.001 atm or less move nothing,
// and the receiver never ends above the giver. When the giver would lose more
// than a quarter of its pressure in one step, both take the plain mean of the
// two pressures, whatever their volumes (the model's own rule for a giver
// that is small against its orifice).
void FlowBetweenReservoirs(Reservoir& a, Reservoir& b, double orifice);

// Air out of the reservoir into the atmosphere, down to 0 and no further.
void ReservoirVent(Reservoir& reservoir, double orifice);

// Fills the target from the supply, or vents it, towards the set pressure,
// through an orifice proportional to the shortfall (at most the largest
// orifice). Filling happens only when the gate is 0 or the cab switch with
// that id is open (state 1); venting ignores the gate and never uses an
// orifice below 2.0.
void RegulateReservoir(int32_t gateSwitchId, Reservoir& supply, Reservoir& target, double setPressure,
                       float largestOrifice);

// Ids of the standard reservoirs; 8 is the main reservoir of the vehicles that
// use the set, 17 their brake-cylinder line.
constexpr int32_t StandardMainReservoirId = 8;
constexpr int32_t StandardCylinderLineId = 17;

// Registers the standard set of six reservoirs (1, 2, 8, 17, 91, 92) and the
// pressure gauges of 1, 2, 8 and 17. A vehicle calls it once while loading,
// before it registers reservoirs of its own.
void RegisterStandardReservoirs();
