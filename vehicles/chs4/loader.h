// What the ChS4's loading steps share. Only the unit's own loading files
// include it.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "vehicles/chs4/rows.h"
#include "vehicles/chs4_family/registration.h"

namespace chs4 {

// Panel pictures (controls, devices, doors) are keyed blue, as every
// equipment picture of the panels is, and loaded once per load; the family
// draws the start positions and registers the rows it shares.
using chs4_family::DrawnStart;
using chs4_family::ForgetPanelPictures;
using chs4_family::PanelPicture;

// "Data\chs4\" + LocNum: the folder of the locomotive's own models, cab
// textures and desk panel picture.
std::string LocoFolder();

// Registers the cab controls of the rows with their pictures and click flags.
// A Deferred start is drawn just before the generator is next reseeded.
void RegisterCabControls(std::span<const CabControlRow> rows);

// Step 7 of the load: the plan's hot rectangles, the views, machines,
// devices, the pantograph disconnectors, doors, the section, bogies,
// wheelsets, hand brakes and heated elements (machine_room.cpp).
void RegisterMachineRoom();

}  // namespace chs4
