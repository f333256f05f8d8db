#include "circuits/schematic_format.h"
#include "circuits/schematic_layout.h"
#include "circuits/schematic_texts.h"
#include "vehicles/chs4kvr/chs4kvr.h"

// The files of the ChS4 KVR's schematic, in registration order (which is the
// propagation order and fixes every record number).
std::vector<SchematicSource> chs4kvr_SchematicSources() {
    return EmbeddedSchematicSources("vehicles/chs4kvr/schematic", {"power.sch", "supply_protection.sch",
                                                                   "tap_changer_auxiliaries.sch", "labels.sch"});
}

// The schematic is data; its strokes and label areas come from the layout
// that also paints the sheet pictures.
void chs4kvr_BuildSchematic() {
    SchematicData data = ReadSchematic(chs4kvr_SchematicSources());
    SchematicDrawing drawing = LayOutSchematic(data);
    RegisterSchematic(data, &drawing.Strokes);
}
