// What the ChS4t's loading steps share. Only the unit's own loading files
// include it.
#pragma once

#include <string>

#include "vehicles/chs4_family/registration.h"
#include "vehicles/chs4t/rows.h"

namespace chs4t {

// "data\chs4t\" + LocNum: the folder of the locomotive's own models, cab
// textures, lamp pictures and desk panel picture.
std::string LocoFolder();

// The cocks, reservoirs and their switches, air valves, gauges and pressure
// lines (air_equipment.cpp).
void RegisterPneumatics();

// The plan's rectangles and views, the doors, machines and devices; the
// section, bogies, wheelsets, hand brakes and heated elements
// (machine_room.cpp), in the load's order.
void RegisterPlanAndViews();
void RegisterRunningGear();

}  // namespace chs4t
