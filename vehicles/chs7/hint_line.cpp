// The ChS7's hint line: what the driver should do next. The rules run from
// the least to the most urgent and the last that holds wins; the common
// speed, signal and supply advice is laid over it last.
#include "dynamics/brake_valves.h"
#include "dynamics/safety_alsn.h"
#include "render/driving_evaluation.h"
#include "state/process_state.h"
#include "vehicles/chs7/chs7.h"
#include "vehicles/chs7/logic.h"

namespace chs7 {
namespace {

constexpr HintRow HintRows[] = {
    {[] { return LocoBrakeHandle > 0.0f; }, 161, ""},
    {[] { return RecordOrEmpty(Bogies, 1).Direction == 0; }, 162, " W"},
    {[] { return LocoSignalLamp == LampRedYellow; }, 163, ""},
    {[] { return PositionOf(SafetyDeviceSwitch) == 0; }, 164, " Shift+N"},
    {[] { return StateOf(BrakeValveCock) == 0; }, 167, " Shift+L"},
    {[] { return Chs7FanSwitch == 0; }, 171, " Shift+F"},
    {[] { return Chs7Compressor2Switch != 1; }, 168, " Shift+C"},
    {[] { return Chs7Compressor1Switch != 1; }, 168, " Shift+R"},
    {[] { return Chs7BreakerOn == 0; }, 172, " Shift+P"},
    {[] { return Chs7Pantograph2Target != 1.0f; }, 170, " Shift+O"},
    {[] { return Chs7Pantograph1Target != 1.0f && TrainSpeedAbsKmh < 20.0; }, 170, " Shift+I"},
};

// 60 km/h under the yellow cab signal; E runs the tap changer down; a 3 kV
// direct-current locomotive.
constexpr int32_t YellowSpeed = 60;
constexpr int8_t DirectCurrentKv = 3;

}  // namespace
}  // namespace chs7

using namespace chs7;

void chs7_BuildHints() {
    WriteHintFromRows(HintRows);
    BuildHintLine(YellowSpeed, " E", DirectCurrentKv, Position());
}
