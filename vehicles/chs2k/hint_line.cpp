// The ChS2K's hint line: what the driver should do next. The rules run from
// the least to the most urgent and the last that holds wins; the common
// speed, signal and supply advice is laid over it last.
#include "dynamics/brake_valves.h"
#include "dynamics/safety_alsn.h"
#include "render/driving_evaluation.h"
#include "state/process_state.h"
#include "vehicles/chs2k/chs2k.h"
#include "vehicles/chs2k/logic.h"

namespace chs2k {
namespace {

constexpr HintRow HintRows[] = {
    {[] { return LocoBrakeHandle > 0.0f; }, 161, ""},
    {[] { return RecordOrEmpty(Bogies, 1).Direction == 0; }, 162, " W"},
    {[] { return LocoSignalLamp == LampRedYellow; }, 163, ""},
    {[] { return PositionOf(SafetyDeviceSwitch) == 0; }, 164, " Shift+N"},
    {[] { return StateOf(BrakeValveCock) == 0; }, 167, " Shift+L"},
    {[] { return Chs2kFanSwitch == 0; }, 171, " Shift+F"},
    {[] { return Chs2kCompressor2Switch != 1; }, 168, " Shift+C"},
    {[] { return Chs2kCompressor1Switch != 1; }, 168, " Shift+R"},
    {[] { return Chs2kBreakerOn == 0; }, 172, " Shift+P"},
    {[] { return Chs2kPantograph2Target != 1.0f; }, 170, " Shift+O"},
    {[] { return Chs2kPantograph1Target != 1.0f && TrainSpeedAbsKmh < 20.0; }, 170, " Shift+I"},
};

// 50 km/h under the yellow cab signal; D takes the tap changer down; a 3 kV
// direct-current locomotive.
constexpr int32_t YellowSpeed = 50;
constexpr int8_t DirectCurrentKv = 3;

}  // namespace
}  // namespace chs2k

using namespace chs2k;

void chs2k_BuildHints() {
    WriteHintFromRows(HintRows);
    BuildHintLine(YellowSpeed, " D", DirectCurrentKv, Position());
}
