// The VL80t's 40 Hz step: the cab lamp, which dips while a machine of
// section 1 starts, and the arcing of a lone pantograph near the wire's
// height under load.
#include <cmath>

#include "render/object_lights.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "vehicles/vl80t/logic.h"
#include "vehicles/vl80t/vl80t.h"

namespace vl80t {
namespace {

constexpr double ArcHeight = 0.7;

void SetCabLamp() {
    const LocoSection* first = Section(1);
    const double u = first ? first->BatteryVoltage : 0.0;
    double starting = 0.0;
    for (float ramp : Vl80tMachineStart[0]) starting += ramp - std::trunc(ramp);
    if (Energised(33101)) {
        CabLampLevel = u / (6.0 + 3.0 * starting);
        CabLampX = 0.0f;
        CabLampY = 6.2f;
        CabLampZ = 4.2f;
    } else if (Energised(37401)) {
        CabLampLevel = u / (50.0 + 15.0 * starting);
        CabLampX = 1.27f;
        CabLampY = 6.7f;
        CabLampZ = 3.6f;
    } else {
        CabLampLevel = 0.0;
    }
}

void SetArcing() {
    const LocoSection* first = Section(1);
    const LocoSection* second = Section(2);
    if (!first || !second) return;
    const double h1 = first->PantographHeight1, h2 = second->PantographHeight1;
    const double i1 = WheelsetOf(1).ArmatureCurrent, in = WheelsetOf(WheelsetCount).ArmatureCurrent;
    const bool arc1 = std::fabs(h1 - ArcHeight) < i1 / 5000.0 + 0.01 && h2 < ArcHeight;
    const bool arc2 = std::fabs(h2 - ArcHeight) < in / 5000.0 + 0.01 && h1 < ArcHeight;
    PantographArcing = arc1 || arc2 ? 1 : 0;
}

}  // namespace
}  // namespace vl80t

using namespace vl80t;

void vl80t_StepFast() {
    if (CircuitsIdle.load() == 1) SetCabLamp();
    if (WeakComputer == 0) SetArcing();
}
