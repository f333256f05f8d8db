#include "circuits/schematic_format.h"
#include "circuits/schematic_layout.h"
#include "circuits/schematic_texts.h"
#include "state/settings.h"
#include "vehicles/chs4t/chs4t.h"

// The files of the ChS4t's schematic, in registration order (which is the
// propagation order and fixes every record number). The test panel of page 3
// comes between the battery and the control circuits of page 2.
std::vector<SchematicSource> chs4t_SchematicSources() {
    return EmbeddedSchematicSources("vehicles/chs4t/schematic",
                                    {"power.sch", "battery.sch", "test_panel.sch", "control.sch"});
}

// The schematic is data; its strokes come from the layout that also paints
// the sheet pictures. The locomotive's number picks the oil pump's line.
void chs4t_BuildSchematic() {
    SchematicData data = ReadSchematic(chs4t_SchematicSources());
    SchematicDrawing drawing = LayOutSchematic(data);
    RegisterSchematic(data, &drawing.Strokes, {{"LocNum", GetSetting("LocNum").ValueInt}});
}
