// The ChS4 KVR electric locomotive (type 524): the ChS4 with another
// tap-changer control. Built so far: its schematic on two pages, as data
// files in schematic/, and its panel breakers, jumper terminals and fault
// candidates (circuit_equipment.cpp, from the *_table.h files). The
// schematic's files:
//   power.sch                    page 1, the power circuit
//   supply_protection.sch        page 2, supply, protection and main switch
//   tap_changer_auxiliaries.sch  page 2, reverser, tap changer, auxiliaries
//   labels.sch                   the hover labels of both pages
// The rest of the unit follows the ChS4's layout (vehicles/chs4/chs4.h).
#pragma once

#include <vector>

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
