// The 2TE10U's hint line: what the driver should do next. The rules run from
// the least to the most urgent and the last that holds wins; the common
// speed and signal advice is laid over it last.
#include <string>

#include "dynamics/brake_valves.h"
#include "dynamics/safety_alsn.h"
#include "render/driving_evaluation.h"
#include "state/language.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "vehicles/te10u/logic.h"
#include "vehicles/te10u/te10u.h"

namespace te10u {
namespace {

// The oil is too cold for a notch above 4 below this temperature.
constexpr float WarmOil = 65.0f;

std::string Text(int number) { return std::string(LangText[static_cast<std::size_t>(number)]); }

constexpr HintRow HintRows[] = {
    {[] { return (Te10uOilTemperature[1] < WarmOil || Te10uOilTemperature[2] < WarmOil) && NotchOf(1) > 4.0f; },
     130, " D"},
    {[] { return LocoBrakeHandle > 0.0f; }, 161, ""},
    {[] { return LocoSignalLamp == LampRedYellow; }, 163, ""},
    {[] { return PositionOf(TractionSwitch) == 0; }, 131, " Shift+U"},
    {[] { return PositionOf(SafetyDevice) == 0; }, 164, " Shift+N"},
    {[] { return StateOf(BrakeValveCock) == 0; }, 167, " Shift+L"},
};

}  // namespace
}  // namespace te10u

using namespace te10u;

void te10u_BuildHints() {
    WriteHintFromRows(HintRows);
    // Which section's diesel is still to start, then the reverser.
    if (Te10uDieselState[1] == 0.0f) HintLine = "1 " + Text(188) + " Shift+O, J";
    if (Te10uDieselState[2] == 0.0f) HintLine = "2 " + Text(188) + " Shift+P, K ";
    if (RecordOrEmpty(Bogies, 1).Direction == 0) HintLine = Text(162) + " W";
    // 50 km/h under the yellow cab signal; D lowers the notch; a diesel has
    // no line voltage to check.
    BuildHintLine(50, " D", 0, NotchOf(1));
}
