// The ChS4 KVR electric locomotive (type 524): the ChS4 with another
// tap-changer control. What it registers at load: its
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
// What it runs: the ready state, the input and the air, which the whole
// family shares (vehicles/chs4_family, called from family_roles.cpp); the
// 10 Hz logic with the tap changer's air motor (circuit_logic.cpp), the
// 40 Hz and 1 Hz steps (fast_step.cpp, slow_step.cpp) and the hint line
// (hint_line.cpp); the cab and overlay (cab_drawing.cpp).
#pragma once

#include <vector>

namespace chs4kvr {

// The catenary kilovoltmeter's reading, kV (gauge 10).
inline float Chs4KvrLineVoltmeter = 0.0f;
// The tap changer's air motor: its phase 10, 15 ... 45 (a quarter position
// a step, two positions a turn) and the phase its puff was last decided for.
inline int32_t Chs4KvrTapMotorPhase = 15;
inline int32_t Chs4KvrTapPuffPhase = 15;
// The control circuits' load current as the cab ammeter shows it, A.
inline double Chs4KvrAmmeterCurrent = 0.0;
// The tap-position indicator's needle as the cab draws it.
inline double Chs4KvrTapIndicator = 0.0;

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

// The unit's roles, as the dispatch calls them.
void chs4kvr_SetReadyState();
void chs4kvr_HandleInput();
void chs4kvr_StepPneumatics();
// The 10 Hz logic before the circuit propagation: the hint line, sounds, the
// air motor and tap contacts, the drums, contactors and relays the unit's
// code owns, whistle and typhon, compressors, the safety devices and the
// main breaker's air.
void chs4kvr_StepCircuitLogic();
// The 40 Hz logic: the air motor's cam contacts, ammeter, fan sounds, cab
// lamp, arcing, line voltage and voltmeter.
void chs4kvr_StepFast();
// The 1 Hz logic: energy, fans, heating and cooling, random faults,
// flash-overs, earth relays, charging, sanding contacts, catenary sag.
void chs4kvr_StepSlow();
// The driver's hint line, while the driver is no professional.
void chs4kvr_BuildHints();
// The 3D cab with its needles, lamps and discs; the body from outside.
void chs4kvr_DrawCab();
// The unit's additions to the open 2D view.
void chs4kvr_DrawOverlay();

// The 37 cocks, 18 reservoirs with their pressure switches, 14 air valves and
// 10 gauges (air_equipment.cpp).
void chs4kvr_RegisterPneumatics();
