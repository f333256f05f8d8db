// The driver's hint table of the ChS4 family: what to do next, one advice at
// a time. The rows are taken in order and the last that holds wins, so the
// advice that matters most sits lowest.
#include "dynamics/brake_valves.h"
#include "dynamics/safety_alsn.h"
#include "vehicles/chs4_family/family.h"
#include "vehicles/chs4_family/logic.h"

namespace chs4_family {

std::array<HintRow, 14> HintRows(int blockTrippedText) {
    return {{
        {[] { return LocoBrakeHandle > 0.0f; }, 161, ""},
        {[] { return PositionOf(Reverser) == ReverserNeutral; }, 162, " W"},
        {[] { return LocoSignalLamp == LampRedYellow; }, 163, ""},
        {[] { return PositionOf(EpkKey) == 0; }, 164, " Shift+N"},
        {[] { return StateOf(9721) == 0; }, 167, " Shift+L"},    // the driver's brake valve cut out
        {[] { return PositionOf(418) == 0; }, 168, " Shift+C"},  // compressor 2 off
        {[] { return PositionOf(420) == 0; }, 168, " Shift+R"},  // compressor 1 off
        {[] { return PositionOf(418) == 2; }, 169, " C"},        // compressor 2 on by hand
        {[] { return PositionOf(420) == 2; }, 169, " R"},
        {[] { return !IsClosed(1) && !IsClosed(2); }, 170, " Shift+O"},  // both pantographs down
        {[] { return !IsClosed(6); }, 172, " Shift+P"},                   // main breaker open
        {[] {
             const LocoSection* section = Section(1);
             return !IsClosed(6) && section && section->TapPosition > 0.0f;
         },
         175, " E"},
        {[] { return ArmatureCurrentOf(1) > 1200.0f; }, 176, " D"},
        {[] { return IsClosed(85234); }, blockTrippedText, ""},  // the protection block has tripped
    }};
}

}  // namespace chs4_family
