// The 2ES5K electric locomotive (type 23152), two sections. Its schematic as
// two data files in schematic/: section1_and_cab.sch (section 1, the cab's
// circuits and the train-line wires, sheet 1) and section2.sch (the twins
// of section 2, sheet 2, drawn over sheet 1's picture).
#pragma once

#include <vector>

struct SchematicSource;

std::vector<SchematicSource> es5k_SchematicSources();

// Registers every circuit element of both sections with its strokes and
// links: 1,208 elements, 321 links, 3,394 strokes (schematic.cpp).
void es5k_BuildSchematic();
