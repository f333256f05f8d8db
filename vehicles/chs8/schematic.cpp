#include "circuits/schematic_format.h"
#include "circuits/schematic_layout.h"
#include "circuits/schematic_texts.h"
#include "vehicles/chs8/chs8.h"

// The files of the ChS8's schematic, in registration order (which is the
// propagation order and fixes every record number).
std::vector<SchematicSource> chs8_SchematicSources() {
    return EmbeddedSchematicSources("vehicles/chs8/schematic",
                                    {"batteries_lighting.sch", "doors_pantographs_breaker.sch",
                                     "reverser_brake_contactors.sch", "block850.sch", "notching.sch",
                                     "auxiliary_machines.sch", "power_section1.sch", "power_section2.sch",
                                     "signal_lamps.sch"});
}

// The schematic is data; its strokes come from the layout that also paints
// the sheet pictures. It registers no labels.
void chs8_BuildSchematic() {
    SchematicData data = ReadSchematic(chs8_SchematicSources());
    SchematicDrawing drawing = LayOutSchematic(data);
    RegisterSchematic(data, &drawing.Strokes);
}

void chs8_FreeResources() {}
