// Registering the rows of the shared equipment tables (rows.h): cab
// controls, cocks, reservoirs, air valves, views, machines, devices and
// doors, with their panel pictures, and the running gear, hand brakes and
// heated elements. The ChS4, the ChS4 KVR and the ChS4t
// load through them; a unit keeps the order of its own load.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "vehicles/chs4_family/rows.h"

namespace chs4_family {

// Panel pictures (controls, devices, doors) are keyed blue unless a unit
// names them among its unkeyed pictures.
constexpr int32_t PanelPictureKey = 0xFF0000;

// File names of panel pictures loaded without a transparent colour.
using UnkeyedPictures = std::span<const char* const>;

// A panel picture loaded once per load: controls and devices that show the
// same file share one texture. 0 for nullptr or an empty name.
uint16_t PanelPicture(const char* file, int32_t key = PanelPictureKey);
uint16_t PanelPicture(const char* file, UnkeyedPictures unkeyed);
void ForgetPanelPictures();

// The start of a position or state drawn as the row says; a Deferred start
// is the unit's to draw, the row's start until then.
int8_t DrawnStart(int8_t start, StartDraw draw);

// The cab controls of the rows with their pictures and click flags.
void RegisterCabControls(std::span<const CabControlRow> rows, UnkeyedPictures unkeyed = {});

// Cocks and switches, reservoirs with their pressure switches (all emptied
// after them with the setting NoAir), and the air valves with the volumes
// of their own reservoirs.
void RegisterCabSwitches(std::span<const CabSwitchRow> rows);
void RegisterReservoirs(std::span<const ReservoirRow> rows);
void RegisterAirValves(std::span<const AirValveRow> rows);

// The views, each picture of a row marked InLocoFolder under locoFolder.
void RegisterCabViews(std::span<const CabViewRow> rows, const std::string& locoFolder);
void RegisterAuxMachines(std::span<const AuxMachineRow> rows);
void RegisterDevices(std::span<const DeviceRow> rows, UnkeyedPictures unkeyed = {});
// A door picture ending in ".tga" keeps its own transparency.
void RegisterDoors(std::span<const DoorRow> rows, UnkeyedPictures unkeyed = {});

// The ChS4's and the KVR's running gear: two three-axle bogies on the plan,
// the first with the picture given, and the wheelsets of the rows.
void RegisterRunningGear(const char* bogiePicture, std::span<const WheelsetRow> rows);
// The two hand brakes, each applied one start in three. The pictures are
// given to the first; the registry lends them to the second, so that it
// shows and can be clicked on the plan as well.
void RegisterHandbrakes(const char* releasedPicture, const char* appliedPicture);
// The elements that heat, each cooled while its cooling element is supplied.
void RegisterHeatedElements(std::span<const HeatedRow> rows);

}  // namespace chs4_family
