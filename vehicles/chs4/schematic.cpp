#include "circuits/schematic_format.h"
#include "circuits/schematic_layout.h"
#include "circuits/schematic_texts.h"
#include "vehicles/chs4/chs4.h"

// The files of the ChS4's schematic, in registration order (which is the
// propagation order).
std::vector<SchematicSource> chs4_SchematicSources() {
    return EmbeddedSchematicSources("vehicles/chs4/schematic", {"power.sch", "supply_protection.sch",
                                                                "tap_changer_auxiliaries.sch", "labels.sch"});
}

// The schematic is data; its strokes and label areas come from the layout
// that also paints the sheet pictures.
void chs4_BuildSchematic() {
    SchematicData data = ReadSchematic(chs4_SchematicSources());
    SchematicDrawing drawing = LayOutSchematic(data);
    RegisterSchematic(data, &drawing.Strokes);
}
