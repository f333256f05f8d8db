// The VL80t electric locomotive (type 880), two sections with a servo tap
// changer. Its schematic, both sections on four pages, as data files in
// schematic/:
//   power_section1.sch     page 1, the power circuit of section 1
//   power_section2.sch     page 2, section 2's over page 1's picture
//   control_section1.sch   page 3, the control circuits of section 1
//   control_section2.sch   page 4, section 2's over page 3's picture
//   control_additions.sch  the last control elements of both sections
//   extra_devices.sch      the electro-pneumatic brake equipment (no page),
//                          only on the locomotives that have it
// Its panel equipment as tables (*_table.h, row types in rows.h).
#pragma once

#include <cstdint>
#include <vector>

struct SchematicSource;

namespace vl80t {
// 1 on the locomotives with the electro-pneumatic brake equipment (numbers
// 1422 and 1818), else 0; set first thing at load and kept for the run.
inline uint8_t LocoEquipmentVariant = 0;
}  // namespace vl80t


std::vector<SchematicSource> vl80t_SchematicSources();
// Registers every circuit element of both sections with its strokes, links,
// the two delay relays and the four propagation ranges, after the shell's 100
// and 999; the extra device block only on variant 1 (schematic.cpp).
void vl80t_BuildSchematic();
