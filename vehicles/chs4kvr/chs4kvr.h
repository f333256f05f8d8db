// The ChS4 KVR electric locomotive (type 524): the ChS4 with another
// tap-changer control. Built so far: its schematic on two pages, as data
// files in schematic/:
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
