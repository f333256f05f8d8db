#include "shell/standins.h"

// Circuits
void AddCircuitElement(int32_t id, int32_t feedingId, uint8_t load, uint8_t closed, int32_t makeCoilId, int32_t breakCoilId, uint8_t clickLevel, int32_t controlId) { CircuitElements.push_back({id, 0, 0, load, static_cast<uint8_t>(closed > 1 ? 1 : closed), feedingId, makeCoilId, breakCoilId, clickLevel, controlId}); SchematicElementCount = static_cast<int32_t>(CircuitElements.size()) - 1; CircuitElementIndex.Set(id, SchematicElementCount); }
int32_t TerminalElementId(int32_t terminal) { return terminal >= 1 && terminal <= TerminalPointCount && terminal < static_cast<int32_t>(TerminalPoints.size()) ? TerminalPoints[terminal].ElementId : 0; }
void StepCircuits() {}
void StepElementHeating() {}

// Cab controls and switches
CabSwitch* FindCabSwitch(int32_t) { return nullptr; }

// Traction physics, adhesion and car placement
void StepTractionPhysics() {}
void PlaceTrainCars(uint8_t) {}
double CalcAdhesionCoef(double adhesion) { return adhesion; }
double FifthOfProduct(double a, double b) { return 0.2 * a * b; }

// Input, frame drawing and HUD
void HandleInput() {}

void ResetStandins() {
    CircuitElements.assign(1, CircuitElement());
    SchematicElementCount = 0;
    CircuitElementIndex.Clear();
    TerminalPoints.assign(1, TerminalPoint());
    TerminalPointCount = 0;
    Jumpers = {};
    JumperCount = 0;
    BurntElementCount = 0;
    SmokeTarget = 0;
    CatenaryVoltage = 0.0;
    Wagons = {};
    CabAccelPitchTarget = 0.0;
    InfoWindowMode = 0;
    EpkHeld = 0;
    LocoSignalLamp = 0;
    AlsnFrequency = 50;
}
