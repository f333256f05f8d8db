#include "circuits/schematic_format.h"
#include "circuits/schematic_layout.h"
#include "circuits/schematic_texts.h"
#include "vehicles/es5k/es5k.h"

// The two blocks of the 2ES5K's schematic, in registration order (which is
// the propagation order and fixes every record number).
std::vector<SchematicSource> es5k_SchematicSources() {
    return EmbeddedSchematicSources("vehicles/es5k/schematic", {"section1_and_cab.sch", "section2.sch"});
}

// The schematic is data; its strokes come from the layout that also paints
// the sheet picture. It registers no labels, delay relays, heated elements or
// fault candidates.
void es5k_BuildSchematic() {
    SchematicData data = ReadSchematic(es5k_SchematicSources());
    SchematicDrawing drawing = LayOutSchematic(data);
    RegisterSchematic(data, &drawing.Strokes);
}

void es5k_FreeResources() {}
