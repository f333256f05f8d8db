// The ED4m's hint line: what the driver should do next. The rules run from
// the least to the most urgent and the last that holds wins; the common
// speed, signal and supply advice is laid over it last.
#include "dynamics/safety_alsn.h"
#include "dynamics/train_brakes.h"
#include "render/driving_evaluation.h"
#include "state/process_state.h"
#include "vehicles/ed4m/ed4m.h"
#include "vehicles/ed4m/logic.h"

namespace ed4m {
namespace {

constexpr HintRow HintRows[] = {
    {[] { return true; }, 160, ""},
    {[] { return RecordOrEmpty(Bogies, 1).Direction == 0; }, 162, " W"},
    {[] { return DoorsClosedSide1 == 0; }, 193, " T"},
    {[] { return DoorsClosedSide2 == 0; }, 194, " Y"},
    {[] { return LocoSignalLamp == LampRedYellow; }, 163, ""},
    {[] { return EptPowerOn == 0; }, 184, " Shift+V"},
    {[] { return PositionOf(SafetyDeviceSwitch) == 0; }, 164, " Shift+N"},
    {[] { return Ed4mPantographRaised == 0; }, 170, " Shift+O"},
    {[] { return Ed4mMainBreakerOn == 0; }, 172, " Shift+P"},
    {[] { return Ed4mMainBreakerOn == 0 && Ed4mControllerPosition > 0; }, 175, " D"},
    {[] { return Ed4mMainBreakerOn == 0 && Ed4mControllerPosition < 0; }, 175, " A"},
};

// 60 km/h under the yellow cab signal; D lowers traction; a 3 kV
// direct-current unit, warned under an alternating-current line.
constexpr int32_t YellowSpeed = 60;
constexpr int8_t DirectCurrentKv = 3;

}  // namespace
}  // namespace ed4m

using namespace ed4m;

void ed4m_BuildHints() {
    WriteHintFromRows(HintRows);
    BuildHintLine(YellowSpeed, " D", DirectCurrentKv, Ed4mControllerPosition);
}
