#include "circuits/schematic_format.h"
#include "circuits/schematic_layout.h"
#include "circuits/schematic_texts.h"
#include "state/process_state.h"
#include "vehicles/vl82/vl82.h"

std::vector<SchematicSource> vl82_SchematicSources() {
    return EmbeddedSchematicSources("vehicles/vl82/schematic",
                                    {"power_section1.sch", "power_section2.sch", "switching_section1.sch",
                                     "traction_control_section1.sch", "control_section2.sch"});
}

// The schematic is data; its strokes come from the layout that also paints
// the sheet pictures. The equipment variant decides whether the brake supply
// block is registered; the layout draws the same either way.
void vl82_BuildSchematic() {
    SchematicData data = ReadSchematic(vl82_SchematicSources());
    SchematicDrawing drawing = LayOutSchematic(data);
    RegisterSchematic(data, &drawing.Strokes, {{"LocoEquipmentVariant", LocoEquipmentVariant}});
}
