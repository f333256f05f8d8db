#include "circuits/schematic_format.h"
#include "circuits/schematic_texts.h"
#include "vehicles/chs4/chs4.h"

// The schematic is data: the files under vehicles/chs4/schematic/, read in
// this order (the registration order is the propagation order).
void chs4_BuildSchematic() {
    SchematicData data = ReadSchematic(EmbeddedSchematicSources(
        "vehicles/chs4/schematic", {"power.sch", "supply_protection.sch", "tap_changer_auxiliaries.sch"}));
    RegisterSchematic(data, nullptr);
}
