// The retarding force of one wagon group's brake shoes, computed each process
// tick from the group's cylinder pressure for the train dynamics.
#pragma once

#include <cstdint>

// Warm-up of the composite shoes, 5 to 100: below 20 they act with
// warmth / 20 of their force. It rises while the shoes press at speed and
// cools while the train stands or the brake is off, a little with every
// group's call.
inline float CompositeShoeWarmth = 5.0f;

// 1 while the last computed group force exceeded what adhesion can hold;
// the once-per-second step keeps wheel flats only while it is 1.
inline int32_t WagonSkidding = 0;

// Force of one group's shoes: rating is the group's brake rating, cylinder
// its cylinder pressure (atm), speed the train's absolute speed (km/h), the
// two shares how much of the rating cast-iron and composite shoes carry. The
// force falls with speed as each shoe material's friction does; a force
// beyond adhesion slides the wheels and drops to a third.
double CalcWagonBrakeForce(double rating, double cylinder, double speed, double castIronShare,
                           double compositeShare);

void ResetWagonBrakeForce();
