#include "vehicles/chs4/chs4.h"

// Filled by the schematic reader when the ChS4's schematic files land.
void chs4_BuildSchematic() {}
