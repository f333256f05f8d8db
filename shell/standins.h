// Procedures and values of units that are being built alongside the shell.
// Each line stands in for one name of such a unit, with the unit's own
// signature, and goes away when the unit lands. The stand-ins do the least
// that keeps the shell running: steps do nothing, tables stay empty.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "route/route_objects.h"

// --- Traction physics, adhesion and car placement ---------------------------
struct CarPantograph {
    float Offset = 0.0f, BaseHeight = 0.0f, RaiseHeight = 0.0f;
};
struct Wagon : WorldObject {
    double DrawX = 0.0, DrawY = 0.0;
    double Length = 0.0;
    CarPantograph Pantograph1, Pantograph2;
};
inline std::array<Wagon, 101> Wagons{};
void StepTractionPhysics();
void PlaceTrainCars(uint8_t smooth);
double CalcAdhesionCoef(double adhesion);
double FifthOfProduct(double a, double b);

// --- Input, frame drawing and HUD -------------------------------------------
inline double CabAccelPitchTarget = 0.0;
inline uint8_t InfoWindowMode = 0;
void HandleInput();

// --- Safety devices EPK and ALSN --------------------------------------------
inline uint8_t EpkHeld = 0;
inline int16_t LocoSignalLamp = 0;
inline uint8_t AlsnFrequency = 50;

void ResetStandins();
