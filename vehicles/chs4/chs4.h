// The ChS4 electric locomotive (type 523): the unit's procedures and state.
// The unit is laid out one file per role; the other vehicle units copy it.
#pragma once

#include <vector>

struct SchematicSource;

// Registers every circuit element of the ChS4 with its strokes, links,
// labels, delay relays and propagation range (schematic.cpp).
void chs4_BuildSchematic();

// The schematic's files as built into the program, in registration order;
// the sheet pictures are painted from the same files (schematic.cpp).
std::vector<SchematicSource> chs4_SchematicSources();
