// What the ChS4's loading steps share. Only the unit's own loading files
// include it.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "vehicles/chs4/rows.h"

namespace chs4 {

// Panel pictures (controls, devices, doors) are keyed blue, as every
// equipment picture of the panels is.
constexpr int32_t PanelPictureKey = 0xFF0000;

// "Data\chs4\" + LocNum: the folder of the locomotive's own models, cab
// textures and desk panel picture.
std::string LocoFolder();

// A panel picture loaded once per load: controls and devices that show the
// same file share one texture. 0 for nullptr, an empty name or a failure.
uint16_t PanelPicture(const char* file);
void ForgetPanelPictures();

// The start of a position or state drawn as the row says. Deferred and
// reseeded draws are the caller's: they give the row's start here.
int8_t DrawnStart(int8_t start, StartDraw draw);

// Registers the cab controls of the rows with their pictures and click flags.
// A Deferred start is drawn just before the generator is next reseeded.
void RegisterCabControls(std::span<const CabControlRow> rows);

// Step 7 of the load: the plan's hot rectangles, the views, machines,
// devices, the pantograph disconnectors, doors, the section, bogies,
// wheelsets, hand brakes and heated elements (machine_room.cpp).
void RegisterMachineRoom();

}  // namespace chs4
