#include "vehicles/tep70/tep70.h"

// The TEP70 has no schematic sheet and no circuit elements: its diesel,
// generator and motors are stepped by the unit's own procedures.
void tep70_BuildSchematic() {}
