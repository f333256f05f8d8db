// The train behind the locomotive: section 2 of a two-section locomotive and
// every coupled car, each laid a fixed distance further back along the
// driven track, with the grade force of the cars and the element under the
// tail of the train.
#pragma once

#include <array>
#include <cstdint>

#include "dynamics/brake_neighbours.h"
#include "route/route_objects.h"

struct CarPantograph {
    float Offset = 0.0f;       // m along the car
    float BaseHeight = 0.0f;   // m
    float RaiseHeight = 0.0f;  // m; drawn only while above 0
};

// One car. Its WorldObject part holds the car's point on the track (X, Y,
// Z), pitch (AngleX, radians), heading (AngleZ, degrees) and resources; the
// drawn point differs from the track point only on smoothed junctions.
struct Wagon : WorldObject {
    double DrawX = 0.0, DrawY = 0.0;  // m
    // m to the next car behind; the traffic and partner trains space their
    // cars by it, the driven train by WagonLength.
    double Length = 0.0;
    CarPantograph Pantograph1, Pantograph2;
};

// The driven train's cars 1..WagonsAmount; [0] stays empty. The traffic and
// partner trains keep their own tables of this record.
inline std::array<Wagon, MaxWagons + 1> Wagons{};

// smooth = 1: car headings turn towards the track's heading at a rate that
// grows with speed (the frame drawing); 0: they take it at once.
void PlaceTrainCars(uint8_t smooth);

void ResetCarPlacement();
