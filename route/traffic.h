// The two other trains of the route: the traffic train running in the driven
// train's direction on the copy track, and the oncoming (or network partner)
// train on the other track.
#pragma once

#include <array>
#include <cstdint>

#include "dynamics/car_placement.h"
#include "route/track.h"

constexpr int MaxOtherTrainCars = 50;

struct OtherTrain {
    uint16_t TrainNumber = 0;
    std::array<Wagon, MaxOtherTrainCars + 1> Cars{};  // [0] unused
    uint8_t CarCount = 0;
    int32_t Element = 0;
    double Speed = 0.0;         // m/s
    double StepDistance = 0.0;  // m per tick
    float HornSounded = 0.0f;
};

inline OtherTrain TrafficTrain;
inline OtherTrain PartnerTrain;

// Both trains in their single-player starting state.
void ResetTraffic();
// One process tick of the traffic and oncoming trains (single player).
void StepTraffic();
// One process tick of the network partner's train.
void StepPartnerTrain();

// True where two elements share a start or an end point (within 2 m in x
// and y): the tracks run together there, as on a single-track stretch.
bool TracksCoincide(const TrackElement& a, const TrackElement& b);

void ResetTrafficState();
