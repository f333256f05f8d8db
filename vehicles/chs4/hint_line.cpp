// The driver's hint line of the ChS4: the family's hint table, the common
// speed and signal advice laid over it last.
#include "vehicles/chs4/chs4.h"
#include "vehicles/chs4_family/family.h"
#include "vehicles/chs4_family/logic.h"

void chs4_UpdateHintLine() {
    static const std::array<HintRow, 14> rows = chs4_family::HintRows(180);
    WriteHintFromRows(rows);
    const LocoSection* section = chs4_family::Section(1);
    BuildHintLine(60, " E", 27, section ? section->TapPosition : 0.0f);
}
