// The air brake of one locomotive section or one group of wagons: eight
// reservoirs addressed by their place in the unit, and the state of the
// distributor that steps them.
#pragma once

#include <cstdint>

#include "state/reservoir.h"

struct BrakeUnit {
    Reservoir BrakePipe;
    Reservoir AuxReservoir;      // charged from the pipe, feeds the cylinder
    Reservoir DischargeChamber;  // additional discharge: takes pipe air as braking begins
    Reservoir EmergencyChamber;
    Reservoir EptChamber;        // working chamber of the electro-pneumatic part
    Reservoir BrakeCylinder;
    Reservoir MainChamber;       // follows the pipe in the freight distributor
    Reservoir WorkingChamber;    // the freight distributor's reference pressure

    // Passenger distributor: 1 fast charge, 2 release, 3 lap, 4 idle,
    // 5 service braking, 6 emergency. Freight distributor: the cylinder's set
    // pressure in tenths of an atm, 0 released.
    int16_t State = 0;
    // Passenger only: 1 the pneumatic part drives the cylinder, 2 the EPT part.
    uint8_t ControlSource = 0;
    // Passenger: the EPT relay, 1 vent, 2 hold, 3 fill the cylinder.
    // Freight: the distributor mode, 1 release, 0 lap, -1 brake.
    int8_t RelayState = 0;
    uint8_t EptMode = 0;  // 1 release, 2 lap, 3 brake
    // Wagon groups: BrakePressureOn100 / 100 x WagonMass x wagons; 0 in sections.
    float BrakeRating = 0.0f;
    uint8_t WagonCount = 0;
    // Every orifice is scaled by it: the square root of the wagon count, so a
    // group's flows grow with the count just as its volumes do.
    float SizeFactor = 0.0f;
    double CylinderVentLevel = 0.0;  // loudness of the cylinder's release
};
