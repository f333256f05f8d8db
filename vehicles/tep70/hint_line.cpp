// The TEP70's hint line: what the driver should do next. The rules run from
// the least to the most urgent and the last that holds wins; the common
// speed and signal advice is laid over it last.
#include "dynamics/brake_valves.h"
#include "dynamics/safety_alsn.h"
#include "render/driving_evaluation.h"
#include "vehicles/tep70/logic.h"
#include "vehicles/tep70/tep70.h"

namespace tep70 {
namespace {

constexpr HintRow HintRows[] = {
    {[] { return LocoBrakeHandle > 0.0f; }, 161, ""},
    {[] { return RecordOrEmpty(Bogies, 1).Direction == 0; }, 162, " W"},
    {[] { return LocoSignalLamp == LampRedYellow; }, 163, ""},
    {[] { return PositionOf(ExcitationSwitch) == 0; }, 131, " Shift+U"},
    {[] { return PositionOf(SafetyDeviceSwitch) == 0; }, 164, " Shift+N"},
    {[] { return StateOf(BrakeValveCock) == 0; }, 167, " Shift+L"},
    {[] { return Tep70DieselState == 0.0f; }, 188, " Shift+P, K "},
};

}  // namespace
}  // namespace tep70

using namespace tep70;

void tep70_BuildHints() {
    WriteHintFromRows(HintRows);
    // 50 km/h under the yellow cab signal; D lowers the notch; a diesel has
    // no line voltage to check.
    BuildHintLine(50, " D", 0, Notch());
}
