// The two other trains of the route: the traffic train running in the driven
// train's direction on the copy track, and the oncoming (or network partner)
// train on the other track.
//
// The traffic train is a single coach keeping near the driven train in free
// driving, or the removal consist of a scenario; instructor troubles speed it
// up, slow it down, send it away or let it roll back as runaway wagons. The
// oncoming train is a five-car multiple unit started by trouble 43, or in
// network mode the other player's train built from the latest partner record.
// Both trains keep their cars' track points, pitch and heading here; drawing
// them is the world drawing's work.
#pragma once

#include <array>
#include <cstdint>

#include "dynamics/car_placement.h"
#include "route/track.h"

constexpr int MaxOtherTrainCars = 50;

struct OtherTrain {
    uint16_t TrainNumber = 0;  // network partner only: the number its cars were built for
    std::array<Wagon, MaxOtherTrainCars + 1> Cars{};  // [0] unused; car 1 leads in its running direction
    uint8_t CarCount = 0;
    int32_t Element = 0;        // element under car 1
    double Speed = 0.0;         // m/s; the traffic train runs backwards below 0
    double StepDistance = 0.0;  // m per tick
    float HornSounded = 0.0f;   // oncoming train: 1 once its horn has sounded in this run
};

inline OtherTrain TrafficTrain;
inline OtherTrain PartnerTrain;

// Both trains in their single-player starting state: the traffic coach
// 1000 m ahead of the driven train at the free-driving speed of the mode,
// the oncoming multiple unit made up but not placed.
void ResetTraffic();
// One process tick of the traffic and oncoming trains (single player).
void StepTraffic();
// One process tick of the network partner's train, from PartnerMessage.
void StepPartnerTrain();

// True where two elements share a start or an end point (within 2 m in x
// and y): the tracks run together there, as on a single-track stretch.
bool TracksCoincide(const TrackElement& a, const TrackElement& b);

// The cars of a train in use: CarCount, never beyond the car table.
int32_t CarsInUse(const OtherTrain& train);

void ResetTrafficState();
