#include "circuits/schematic_format.h"
#include "circuits/schematic_layout.h"
#include "circuits/schematic_texts.h"
#include "state/process_state.h"
#include "vehicles/vl80t/vl80t.h"

// The files of the VL80t's schematic, in registration order (which is the
// propagation order and fixes every record number).
std::vector<SchematicSource> vl80t_SchematicSources() {
    return EmbeddedSchematicSources("vehicles/vl80t/schematic",
                                    {"power_section1.sch", "power_section2.sch", "control_section1.sch",
                                     "control_section2.sch", "control_additions.sch", "extra_devices.sch"});
}

// The schematic is data; its strokes come from the layout that also paints
// the sheet pictures. It registers no labels.
void vl80t_BuildSchematic() {
    SchematicData data = ReadSchematic(vl80t_SchematicSources());
    SchematicDrawing drawing = LayOutSchematic(data);
    RegisterSchematic(data, &drawing.Strokes, {{"LocoEquipmentVariant", LocoEquipmentVariant}});
}
