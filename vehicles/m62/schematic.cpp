#include "circuits/schematic_format.h"
#include "circuits/schematic_layout.h"
#include "circuits/schematic_texts.h"
#include "vehicles/m62/m62.h"

// The M62 has no circuit to speak of: one element with its five wires keeps
// the schematic view from standing empty.
std::vector<SchematicSource> m62_SchematicSources() {
    return EmbeddedSchematicSources("vehicles/m62/schematic", {"place_holder.sch"});
}

void m62_BuildSchematic() {
    SchematicData data = ReadSchematic(m62_SchematicSources());
    SchematicDrawing drawing = LayOutSchematic(data);
    RegisterSchematic(data, &drawing.Strokes);
}
