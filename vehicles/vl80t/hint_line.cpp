// The VL80t's hint line for beginners: the advice that all is in order, or
// what holds the locomotive back with the keys that mend it. Every rule that
// holds replaces the line, so the last one wins; the common advice on speed,
// signals and brakes comes before the last rule.
#include <string>

#include "dynamics/brake_valves.h"
#include "dynamics/safety_alsn.h"
#include "platform/cp1251.h"
#include "render/driving_evaluation.h"
#include "state/language.h"
#include "vehicles/vl80t/logic.h"
#include "vehicles/vl80t/vl80t.h"

namespace vl80t {
namespace {

constexpr int32_t YellowSpeed = 50;
// The catenary carries alternating current.
constexpr int8_t AcSupply = 27;
constexpr float HighArmatureCurrent = 750.0f;

void Set(int text, const std::string& keys = "") { HintLine = LangText[static_cast<std::size_t>(text)] + keys; }

}  // namespace
}  // namespace vl80t

using namespace vl80t;

void vl80t_UpdateHintLine() {
    const int8_t controller = PositionOf(Controller);
    const LocoSection* first = Section(1);
    const float tap = first ? first->TapPosition : 0.0f;
    const bool mainOpen = !IsClosed(41);
    Set(160);
    if (LocoBrakeHandle > 0.0f) Set(161);
    if (PositionOf(Reverser) == 0) Set(162, " W");
    if (PositionOf(22411) == 0) Set(171, " Shift+Y");
    if (PositionOf(2249) == 0) Set(171, " Shift+6");
    if (PositionOf(2247) == 0) Set(171, " Shift+R");
    if (PositionOf(2245) == 0) Set(171, " Shift+F");
    if (LocoSignalLamp == LampRedYellow) Set(163);
    if (PositionOf(22311) == 0) Set(174, " Shift+J");
    if (PositionOf(SafetyDeviceSwitch) == 0) Set(164, " Shift+N");
    if (StateOf(BrakeValveCock) == 0) Set(167, " Shift+L");
    if (PositionOf(2243) == 0) Set(168, " Shift+C");
    if (PositionOf(2241) == 0) Set(189, " Shift+T");
    if (mainOpen) Set(172, " Shift+P, K");
    if (mainOpen && tap > 0.0f && controller > 0) Set(175, " D");
    if (!IsClosed(11) && !IsClosed(12)) Set(170, " Shift+U, Shift+O");
    if (mainOpen && PositionOf(22411) == 1) Set(190, " Y");
    if (mainOpen && PositionOf(2249) == 1) Set(190, " 6");
    if (mainOpen && PositionOf(2247) == 1) Set(190, " R");
    if (mainOpen && PositionOf(2245) == 1) Set(190, " F");
    // The key is written with the Cyrillic letter, as on the desk's label.
    if (mainOpen && PositionOf(2243) == 1) Set(190, " С"_cp);
    if (mainOpen && PositionOf(2241) == 1) Set(190, " T");
    if (PositionOf(22413) == 0) Set(177, " Shift+5");
    if (WheelsetOf(1).ArmatureCurrent > HighArmatureCurrent) Set(176, " D");
    BuildHintLine(YellowSpeed, " D", AcSupply, tap);
    if (IsClosed(271112) && controller > 0) Set(179, " D");
}
