// The VL82m's 40 Hz step: the cab lamp, the fans' sound and the arcing of a
// pantograph passing the contact wire's height under load.
#include <cmath>

#include "render/object_lights.h"
#include "sound/sound.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "vehicles/vl82/logic.h"
#include "vehicles/vl82/vl82.h"

namespace vl82 {
namespace {

constexpr float FanFade = 0.02f;
// The pantograph arcs near this height of its travel.
constexpr double ArcHeight = 0.7;

void SetCabLamp() {
    const double b = BatteryVoltageOf(1);
    if (Energised(13801)) {
        CabLampLevel = b / 8.0;
        CabLampX = 0.0f;
        CabLampY = 6.2f;
        CabLampZ = 4.2f;
    } else if (Energised(138101)) {
        CabLampLevel = b / 64.0;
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
    const double i1 = ArmatureCurrentOf(1), i8 = ArmatureCurrentOf(WheelsetCount);
    const bool arc1 = std::fabs(h1 - ArcHeight) < i1 / 5000.0 + 0.01 && h2 < ArcHeight;
    const bool arc2 = std::fabs(h2 - ArcHeight) < i8 / 5000.0 + 0.01 && h1 < ArcHeight;
    PantographArcing = arc1 || arc2 ? 1 : 0;
}

}  // namespace
}  // namespace vl82

using namespace vl82;

void vl82_StepFast() {
    if (CircuitsIdle.load() == 1) SetCabLamp();
    const double gain = (Powered(142101) ? 0.4 : 0.0) + (Powered(142201) ? 0.3 : 0.0) +
                        (Powered(142202) ? 0.2 : 0.0) + (Powered(142102) ? 0.1 : 0.0);
    FadeSound(SoundFans, FanFade, gain);
    if (WeakComputer == 0) SetArcing();
}
