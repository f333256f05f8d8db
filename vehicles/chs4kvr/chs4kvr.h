// The ChS4 KVR electric locomotive (type 524): the ChS4 with another
// tap-changer control. Built so far: what it registers at load. Its
// schematic on two pages, as data files in schematic/; its panel breakers,
// jumper terminals and fault candidates (circuit_equipment.cpp); its cocks,
// reservoirs, air valves and gauges (air_equipment.cpp); its sounds, models,
// textures, cab constants and cab controls (loading.cpp); and its machine
// room with the views, machines, devices, doors, running gear and heated
// elements (machine_room.cpp). The equipment is data in the *_table.h files,
// which the asset generator reads too. The schematic's files:
//   power.sch                    page 1, the power circuit
//   supply_protection.sch        page 2, supply, protection and main switch
//   tap_changer_auxiliaries.sch  page 2, reverser, tap changer, auxiliaries
//   labels.sch                   the hover labels of both pages
// The rest of the unit follows the ChS4's layout (vehicles/chs4/chs4.h).
#pragma once

#include <vector>

namespace chs4kvr {

// The catenary kilovoltmeter's reading, kV (gauge 10).
inline float LineVoltmeter = 0.0f;

// Back to the state before a load.
void ResetState();

}  // namespace chs4kvr

struct SchematicSource;

// Registers every circuit element with its strokes, links, the three delay
// relays (3710's drawn at each load), the propagation range and the hover
// labels, after the shell's 100 and 999 and before anything of the unit
// looks an element up (schematic.cpp).
void chs4kvr_BuildSchematic();

// The schematic's files as built into the program, in registration order;
// the sheet pictures are painted from the same files (schematic.cpp).
std::vector<SchematicSource> chs4kvr_SchematicSources();

// The 50 panel breakers (breakers_table.h); each closes its element while
// on. The schematic must be built first, so that each marks its element.
void chs4kvr_RegisterBreakers();

// The 263 jumper terminals (terminals_table.h): two strips are found with
// their wires crossed one load in five each, seven terminals loose one load
// in twenty each; the generator is reseeded before the first strip, the case
// PR3's first terminal and its strip of contactors.
void chs4kvr_RegisterTerminalPoints();

// The 104 fault candidates (faults_table.h).
void chs4kvr_RegisterFaultCandidates();

// Everything the KVR needs before the first tick, in its order: sounds, the
// schematic (the main switch opened), the pneumatics, breakers, terminals and
// fault candidates, the cab constants, the two sheets (not on a weak
// computer), the models and textures, the cab controls, the plan and views,
// the machines, devices and disconnectors, doors, the section, the running
// gear, hand brakes and heated elements.
void chs4kvr_LoadResources();
// The 15 sound slots; the opening sound of the main switch counts as played.
void chs4kvr_LoadSounds();
// The shared tables own everything: nothing to free.
void chs4kvr_FreeResources();

// The 37 cocks, 18 reservoirs with their pressure switches, 14 air valves and
// 10 gauges (air_equipment.cpp).
void chs4kvr_RegisterPneumatics();
