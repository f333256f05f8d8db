// The ChS8's 40 Hz logic: both air motors' cam contacts, through which the
// valve circuits run; the load ammeter; the cab lamp; pantograph arcing; and
// the line voltage of both sections behind their main breakers, with the
// desk's kilovoltmeter.
#include <cmath>

#include "circuits/circuit_step.h"
#include "render/object_lights.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "state/variables.h"
#include "vehicles/chs8/chs8.h"
#include "vehicles/chs8/logic.h"

namespace chs8 {
namespace {

// The pantograph touches the wire at this height; near it, a heavy current
// draws an arc.
constexpr double WireHeight = 0.7;

void FollowAmmeter() {
    double target = CircuitLoadCurrent;
    double step = target - Chs8AmmeterCurrent;
    if (step == 0.0) return;
    Chs8AmmeterCurrent += step * 3.0 / TicksPerSecond;
    if (std::fabs(target - Chs8AmmeterCurrent) > std::fabs(step)) Chs8AmmeterCurrent = target;
}

void LightCab(const LocoSection& section) {
    if (CircuitsIdle.load() == 0) return;
    double u = section.BatteryVoltage;
    auto hang = [](float x, float y, float z, uint32_t colour, double level) {
        CabLampX = x;
        CabLampY = y;
        CabLampZ = z;
        CabLampColour = colour;
        CabLampLevel = level;
    };
    if (ReturnOf(63301) == 1)
        hang(0.0f, 6.15f, 4.07f, 0xDDFFFF, u / 8.0);
    else if (ReturnOf(63401) == 1)
        hang(0.0f, 6.15f, 4.07f, 0xDDFFFF, u / 16.0);
    else if (ReturnOf(63501) == 1)
        hang(0.0f, 6.15f, 4.07f, 0x22FF00, u / 16.0);
    else if (ReturnOf(63601) == 1 && KlubFitted != 0)
        hang(1.05f, 7.2f, 3.35f, 0xDDFFFF, u / 64.0);
    else if (ReturnOf(63601) == 1)
        hang(1.05f, 7.1f, 3.45f, 0xDDFFFF, u / 44.0);
    else
        CabLampLevel = 0.0;
}

void DrawArcs(const LocoSection& first, const LocoSection& second) {
    if (WeakComputer != 0) return;
    double reach = ArmatureCurrentOf(1) / 7500.0 + 0.01;
    double h1 = first.PantographHeight1, h2 = second.PantographHeight1;
    bool arcing = (std::fabs(h1 - WireHeight) < reach && h2 < WireHeight) ||
                  (std::fabs(h2 - WireHeight) < reach && h1 < WireHeight);
    PantographArcing = arcing ? 1 : 0;
}

}  // namespace
}  // namespace chs8

using namespace chs8;

void chs8_StepFast() {
    LocoSection* first = Section(1);
    LocoSection* second = Section(2);
    if (!first || !second) return;
    SetCamContacts();
    FollowAmmeter();
    LightCab(*first);
    DrawArcs(*first, *second);
    double catenary = CatenaryVoltage * CatenaryVoltageFactor;
    first->LineVoltage = static_cast<float>(catenary * SupplyOf(151));
    second->LineVoltage = static_cast<float>(catenary * SupplyOf(152));
    Chs8LineVoltmeter = static_cast<float>(SupplyOf(8800)) * first->LineVoltage;
}
