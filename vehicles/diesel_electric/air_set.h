// The air equipment the diesel-electric units (the M62, the 2TE10U and the
// TEP70) register alike: the equalising reservoir, the brake pipe's gauge
// reservoir, the main reservoir and the cylinders, the two end cocks and
// the brake valve's cut-out cock, and the four air gauges of the cab. What
// differs is where the end cocks stand on the plan.
#pragma once

#include <cstdint>

namespace diesel_electric {

// Ids of the air set.
constexpr int32_t BrakeValveCock = 1;
constexpr int32_t FrontEndCock = 2;
constexpr int32_t RearEndCock = 3;
constexpr int32_t EqualisingReservoir = 1;
constexpr int32_t BrakePipeGauge = 2;
constexpr int32_t MainReservoir = 8;
constexpr int32_t LocoCylinder = 17;
constexpr int32_t BogieCylinder1 = 91;
constexpr int32_t BogieCylinder2 = 92;

// The end cocks' places on the plan and their pictures' scale.
struct EndCockPlaces {
    int16_t RearX, RearY;
    int16_t FrontX, FrontY;
    double Scale;
};

// Registers the reservoirs, the cocks (the front end cock closed but one
// start in twenty) and gauges 1 to 4, the air needles of the cab.
void RegisterAirSet(const EndCockPlaces& places);

}  // namespace diesel_electric
