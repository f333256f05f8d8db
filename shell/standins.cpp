#include "shell/standins.h"

// Traction physics, adhesion and car placement
void StepTractionPhysics() {}
void PlaceTrainCars(uint8_t) {}
double CalcAdhesionCoef(double adhesion) { return adhesion; }
double FifthOfProduct(double a, double b) { return 0.2 * a * b; }

// Input, frame drawing and HUD
void HandleInput() {}

void ResetStandins() {
    Wagons = {};
    CabAccelPitchTarget = 0.0;
    InfoWindowMode = 0;
    EpkHeld = 0;
    LocoSignalLamp = 0;
    AlsnFrequency = 50;
}
