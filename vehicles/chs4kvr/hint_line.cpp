// The KVR's hint line: the family's hint table, whose last row names the
// protection block's end relay, then the common speed and signal advice.
#include "vehicles/chs4_family/family.h"
#include "vehicles/chs4_family/logic.h"
#include "vehicles/chs4kvr/chs4kvr.h"

void chs4kvr_BuildHints() {
    static const std::array<HintRow, 14> rows = chs4_family::HintRows(181);
    WriteHintFromRows(rows);
    const LocoSection* section = chs4_family::Section(1);
    BuildHintLine(60, " E", 27, section ? section->TapPosition : 0.0f);
}
