// The air distributors of a car or a locomotive section: they watch the brake
// pipe against the unit's own reservoirs and fill or vent the brake cylinder.
// Two models: the passenger distributor with its electro-pneumatic part, and
// the freight distributor. Every orifice is scaled by the unit's size factor,
// so a group of wagons answers like one wagon.
#pragma once

#include <cstdint>

#include "state/brake_unit.h"

// States of the passenger distributor.
enum PassengerDistributorStates : int16_t {
    DistributorFastCharge = 1,
    DistributorRelease = 2,
    DistributorLap = 3,
    DistributorIdle = 4,  // never entered by the model
    DistributorService = 5,
    DistributorEmergency = 6,
};

// Who drives the passenger distributor's cylinder.
enum DistributorControlSources : uint8_t {
    ControlPneumatic = 1,
    ControlEpt = 2,
};

// Modes of the electro-pneumatic part.
enum EptModes : uint8_t {
    EptModeRelease = 1,
    EptModeLap = 2,
    EptModeBrake = 3,
};

// Modes of the freight distributor.
enum FreightDistributorModes : int8_t {
    FreightBrake = -1,
    FreightLap = 0,
    FreightRelease = 1,
};

// One 10 Hz step of a passenger distributor. The EPT part acts only while
// eptPower is exactly 1, following eptCommand (0 release, 1 lap, 2 brake);
// releaseFactor sets how fast its chamber empties (1.3 for locomotive-hauled
// cars and sections, 1.8 for multiple units).
void StepCarDistributorPassenger(int32_t eptPower, int32_t eptCommand, BrakeUnit& unit, float releaseFactor);

// One 10 Hz step of a freight distributor. Its state is the cylinder's set
// pressure in tenths of an atm: 2.5 times the working chamber's lead over
// the main chamber.
void StepCarDistributorFreight(BrakeUnit& unit);
