// The VL82m's hint line for beginners: the advice that all is in order, or
// what holds the locomotive back, with the keys that mend it; some advice
// replaces the line, the rest is added to it. Then the common advice on
// speed, signals and brakes.
#include <string>

#include "dynamics/brake_valves.h"
#include "dynamics/safety_alsn.h"
#include "render/driving_evaluation.h"
#include "state/language.h"
#include "vehicles/vl82/logic.h"
#include "vehicles/vl82/vl82.h"

namespace vl82 {
namespace {

constexpr int32_t YellowSpeed = 50;

void Set(int text) { HintLine = LangText[static_cast<std::size_t>(text)]; }
// Added advice is set apart from what stands before it, so that each piece
// reads as a sentence of its own and its keys do not run into the next text.
void Add(int text, const char* keys) {
    if (!HintLine.empty()) HintLine += ". ";
    HintLine += LangText[static_cast<std::size_t>(text)] + keys;
}

}  // namespace
}  // namespace vl82

using namespace vl82;

void vl82_UpdateHintLine() {
    const int n = Vl82ControllerPosition;
    Set(160);
    if (Energised(131990) && n > 0) Add(197, " Shift+D");
    if (LocoBrakeHandle > 0.0f) Set(161);
    if (PositionOf(22410) == 0) Add(171, " Shift+R");
    if (PositionOf(22412) == 0) Add(171, " Shift+F");
    if (LocoSignalLamp == LampRedYellow) Set(163);
    if (PositionOf(1505) == 0) Add(164, " Shift+N");
    if (StateOf(BrakeValveCock) == 0) Add(167, " Shift+L");
    if (PositionOf(22414) == 0) Add(168, " Shift+C");
    if (!IsClosed(82112)) Add(173, " Shift+T, Y");
    if (!IsClosed(811)) Add(172, " Shift+P, K");
    if (!IsClosed(811) && n > 0) Add(175, " Shift+D, D");
    if (PositionOf(2238) == 0) Add(174, " Shift+J");
    if (PositionOf(Reverser) == ReverserNeutral) Add(162, " W");
    if (!IsClosed(11) && !IsClosed(12)) Add(170, " Shift+U, Shift+O");
    if (PositionOf(2244) == 0) Add(177, " Shift+5");
    if (ArmatureCurrentOf(1) > 600.0f) Add(176, " D");
    const LocoSection* first = Section(1);
    BuildHintLine(YellowSpeed, " D", 0, first ? first->TapPosition : 0.0f);
    if (IsClosed(271134) && PositionOf(Reverser) != ReverserNeutral) Add(178, " S");
    if (IsClosed(271134) && n > 0) Add(179, " Shift+D, D");
}
