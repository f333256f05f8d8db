// Procedures and values of units that are being built alongside the shell.
// Each line stands in for one name of such a unit, with the unit's own
// signature, and goes away when the unit lands. The stand-ins do the least
// that keeps the shell running: steps do nothing, tables stay empty.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "route/route_objects.h"
#include "shell/id_index.h"

// --- Circuits (circuits/circuit_model.h, circuit_step.h, heating.h) -------
struct CircuitElement {
    int32_t Id = 0;
    uint8_t SupplyMark = 0;
    uint8_t ReturnMark = 0;
    uint8_t Load = 0;
    uint8_t Closed = 0;
    int32_t FeedingId = 0;
    int32_t MakeCoilId = 0;
    int32_t BreakCoilId = 0;
    uint8_t ClickLevel = 0;
    int32_t ControlId = 0;
};
struct TerminalPoint {
    int16_t X = 0, Y = 0;
    int32_t ElementId = 0;
    int8_t Radius = 0;
    int8_t View = 0;
};
struct Jumper {
    int32_t TerminalA = 0;
    int32_t TerminalB = 0;
    int8_t View = 0;
};
inline std::vector<CircuitElement> CircuitElements(1);
inline int32_t SchematicElementCount = 0;
inline IdIndex CircuitElementIndex;
inline std::vector<TerminalPoint> TerminalPoints(1);
inline int32_t TerminalPointCount = 0;
inline std::array<Jumper, 31> Jumpers{};
inline int32_t JumperCount = 0;
inline int16_t BurntElementCount = 0;
inline int32_t SmokeTarget = 0;
inline double CatenaryVoltage = 0.0;
void AddCircuitElement(int32_t id, int32_t feedingId, uint8_t load, uint8_t closed, int32_t makeCoilId,
                       int32_t breakCoilId, uint8_t clickLevel, int32_t controlId);
int32_t TerminalElementId(int32_t terminal);
void StepCircuits();
void StepElementHeating();

// --- Cab controls and switches (dynamics/cab_controls.h) --------------------
struct CabSwitch {
    int32_t Id = 0;
    int8_t State = 0;
};
CabSwitch* FindCabSwitch(int32_t id);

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
