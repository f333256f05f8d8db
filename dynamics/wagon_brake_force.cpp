#include "dynamics/wagon_brake_force.h"

#include <algorithm>

#include "dynamics/brake_neighbours.h"
#include "route/troubles.h"
#include "state/id_index.h"
#include "state/settings.h"

namespace {

constexpr int TroubleDraggingBrake = 30;   // "brake_wags": a wagon's brake drags
constexpr int TroubleWeakCylinders = 32;   // "low_brake_pressure": the cast-iron force divides by state + 1

constexpr float WarmthStep = 0.02f;

}  // namespace

double CalcWagonBrakeForce(double rating, double cylinder, double speed, double castIronShare,
                           double compositeShare) {
    const double p = std::max(cylinder, 0.0);
    const double v = speed;
    double force = 0.0;
    if (v > 0.0 && p > 0.2) {
        // A scenario may write any value into the trouble; a negative one
        // would make the divisor 0 or turn the force round, so it counts as off.
        const int weakness = std::max<int>(TroubleState(TroubleWeakCylinders), 0);
        const double castIron = (p / 4.0) * castIronShare * rating / (weakness + 1) * 0.27 * 10.0 * (v + 100.0) /
                                (5.0 * v + 100.0);
        if (CompositeShoeWarmth < 100.0f) CompositeShoeWarmth += WarmthStep;
        const double warmth = CompositeShoeWarmth > 20.0f ? 1.0 : CompositeShoeWarmth / 20.0;
        const double composite = (p / 4.0) * compositeShare * warmth * rating * 0.667 * 0.36 * 10.0 * (v + 150.0) /
                                 (2.0 * v + 150.0);
        force = castIron + composite;
    }
    if ((v < 1.0 || p == 0.0) && CompositeShoeWarmth > 5.0f) CompositeShoeWarmth -= WarmthStep;

    if (force > AdhesionCoefOf(Adhesion) * 150.0 * 4.0 * WagonsAmount) {
        WagonSkidding = 1;
        force /= 3.0;
    } else {
        WagonSkidding = 0;
    }
    if (TroubleState(TroubleDraggingBrake) == 1) force += 270.0 * (v + 100.0) / (5.0 * v + 100.0);
    return force;
}

void ResetWagonBrakeForce() {
    CompositeShoeWarmth = 5.0f;
    WagonSkidding = 0;
}
