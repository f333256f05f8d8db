// The air brake of the whole train. The wagons are lumped into wagon groups,
// each one brake unit that behaves like one wagon with its volumes and
// orifices scaled up: 5 wagons a group in passenger trains, 10 in freight
// trains (15 beyond 60 wagons), a short train being one group. Once per
// 10 Hz step, after the driver's valves and the section's own distributor,
// the vehicle's pneumatic step links the locomotive's brake pipe to the first
// group, the groups to each other, and steps every group's distributor.
#pragma once

#include <cstdint>
#include <vector>

#include "state/brake_unit.h"

// Wagon groups, 1-based with the empty group 0; built at initialisation.
inline std::vector<BrakeUnit> WagonGroups(1);
inline int32_t WagonGroupCount = 0;

// Cab switch ids of the two end cocks of the locomotive's brake pipe, set by
// the vehicle while it loads: the rear one between locomotive and train, the
// front one at the free end. 0: the vehicle has none.
inline int32_t RearEndCockId = 0;
inline int32_t FrontEndCockId = 0;

// 1 while the electro-pneumatic brake has power (the cab's EPT supply);
// written by the vehicle's cab logic.
inline int32_t EptPowerOn = 0;

// Builds the wagon groups from the train make-up: WagonsAmount, Freight,
// WagonMass, BrakePressureOn100 and the setting "TMPressure". A train longer
// than the table of wagons is cut to its capacity, with a line in the
// missing-file list.
void BuildWagonGroups();

// One step of the whole-train brake of a locomotive-hauled train.
// rearEndCockOpen is the state of the rear end cock's switch.
void StepTrainBrakes(uint8_t rearEndCockOpen);

// One step of the whole-train brake of a multiple unit, whose groups are its
// cars; the unit's own step links its pipe to the first car beforehand.
void StepEmuTrainBrakes();

void ResetTrainBrakes();
