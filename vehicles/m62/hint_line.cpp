// The M62's hint line: what the driver should do next. The rules run from
// the least to the most urgent and the last that holds wins; the common
// speed and signal advice is laid over it last.
#include "dynamics/brake_valves.h"
#include "dynamics/safety_alsn.h"
#include "render/driving_evaluation.h"
#include "vehicles/m62/logic.h"
#include "vehicles/m62/m62.h"

namespace m62 {
namespace {

constexpr HintRow HintRows[] = {
    {[] { return LocoBrakeHandle > 0.0f; }, 161, ""},
    {[] { return RecordOrEmpty(Bogies, 1).Direction == 0; }, 162, " W"},
    {[] { return LocoSignalLamp == LampRedYellow; }, 163, ""},
    {[] { return PositionOf(TractionSwitch) == 0; }, 131, " Shift+U"},
    {[] { return PositionOf(SafetyDevice) == 0; }, 164, " Shift+N"},
    {[] { return StateOf(BrakeValveCock) == 0; }, 167, " Shift+L"},
    {[] { return M62DieselState == 0.0f; }, 188, " Shift+P, K "},
};

}  // namespace
}  // namespace m62

using namespace m62;

void m62_BuildHints() {
    WriteHintFromRows(HintRows);
    // 50 km/h under the yellow cab signal; D lowers the notch; a diesel has
    // no line voltage to check.
    BuildHintLine(50, " D", 0, Notch());
}
