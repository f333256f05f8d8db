// What the ChS4 KVR's loading steps share. Only the unit's own loading files
// include it.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "vehicles/chs4kvr/rows.h"

namespace chs4kvr {

// Panel pictures (controls, devices, doors) are keyed blue.
constexpr int32_t PanelPictureKey = 0xFF0000;

// "data\chs4kvr\" + LocNum: the folder of the locomotive's own models, cab
// textures and desk panel picture.
std::string LocoFolder();

// A panel picture loaded once per load: controls and devices that show the
// same file share one texture. 0 for nullptr or an empty name.
uint16_t PanelPicture(const char* file);
void ForgetPanelPictures();

// The start of a position or state drawn as the row says.
int8_t DrawnStart(int8_t start, StartDraw draw);

// Registers the cab controls of the rows with their pictures and click flags.
void RegisterCabControls(std::span<const CabControlRow> rows);

// The cocks, reservoirs, air valves and gauges (air_equipment.cpp).
void RegisterPneumatics();

// The plan's rectangles and views, the machines, devices, the pantograph
// disconnectors, doors, the section, bogies, wheelsets, hand brakes and heated
// elements (machine_room.cpp), in the load's order.
void RegisterPlanAndViews();
void RegisterMachinesAndDevices();
void RegisterDoorsAndRunningGear();

}  // namespace chs4kvr
