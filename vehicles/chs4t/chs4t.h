// The ChS4t electric locomotive (type 621): the ChS4 with a rheostatic brake
// and circuits of its own. Built so far: its schematic on three pages, as
// data files in schematic/:
//   power.sch       page 1, the power circuit
//   battery.sch     page 2, the battery and the control bus
//   test_panel.sch  page 3, the test panel (registered between the two blocks
//                   of page 2)
//   control.sch     page 2, the control circuits
// The locomotives numbered 396 and above have one more terminal in the oil
// pump's line (a "when LocNum" stretch of power.sch).
#pragma once

#include <vector>

struct SchematicSource;

// Registers every circuit element with its strokes, links, the three delay
// relays and the three propagation ranges, in the variant of the setting
// LocNum, after the shell's 100 and 999 and before anything of the unit
// looks an element up (schematic.cpp).
void chs4t_BuildSchematic();

// The schematic's files as built into the program, in registration order;
// the sheet pictures are painted from the same files (schematic.cpp).
std::vector<SchematicSource> chs4t_SchematicSources();
