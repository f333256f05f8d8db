// What the ChS4 KVR's loading steps share. Only the unit's own loading files
// include it.
#pragma once

#include <cstdint>
#include <string>

#include "vehicles/chs4_family/registration.h"
#include "vehicles/chs4kvr/rows.h"

namespace chs4kvr {

// "data\chs4kvr\" + LocNum: the folder of the locomotive's own models, cab
// textures and desk panel picture.
std::string LocoFolder();

// Panel pictures, start draws and cab controls, as the ChS4t loads them.
using chs4_family::DrawnStart;
using chs4_family::ForgetPanelPictures;
using chs4_family::PanelPicture;
using chs4_family::RegisterCabControls;

// The cocks, reservoirs, air valves and gauges (air_equipment.cpp).
void RegisterPneumatics();

// The plan's rectangles and views, the machines, devices, the pantograph
// disconnectors, doors, the section, bogies, wheelsets, hand brakes and heated
// elements (machine_room.cpp), in the load's order.
void RegisterPlanAndViews();
void RegisterMachinesAndDevices();
void RegisterDoorsAndRunningGear();

}  // namespace chs4kvr
