// The TEP70's 40 Hz step: the cab shakes while the diesel runs up, and the
// cab light burns dimmer while the starter draws on the battery.
#include <algorithm>

#include "platform/random.h"
#include "state/process_state.h"
#include "vehicles/tep70/logic.h"
#include "vehicles/tep70/tep70.h"

using namespace tep70;

namespace {

constexpr double ShakeAbove = 0.6;

}  // namespace

void tep70_StepFast() {
    LocoSection* section = Section();
    // The process tick sets the pitch from the track every tick, so this is
    // a shake, not a drift. Three fifths summed in single floats lie just
    // above 0.6, so the run-up shakes at 0.6 and 0.8.
    if (section && Tep70DieselState > ShakeAbove && Tep70DieselState < 1.0f)
        section->SectionPitch += (static_cast<double>(Random(3)) - 1.5) / (100.0 * Tep70DieselState);
    if (CircuitsIdle.load() != 0) {
        // Of 64: 48 on the battery, 56 with the diesel running, 40 while it
        // runs up.
        const double position = PositionOf(CabLightSwitch);
        double level = position * 40.0 / 64.0 - 5.0 * Tep70FuelPrime;
        if (Tep70DieselState == 0.0f)
            level = position * 48.0 / 64.0;
        else if (Tep70DieselState == 1.0f)
            level = position * 56.0 / 64.0;
        CabLampLevel = std::max(level, 0.0);
    }
}
