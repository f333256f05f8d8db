// The M62's 40 Hz step: the cab nods while the diesel fires its last start
// stages, and the cab light burns dimmer while the starter draws on the
// battery.
#include "platform/random.h"
#include "state/process_state.h"
#include "vehicles/m62/logic.h"
#include "vehicles/m62/m62.h"

using namespace m62;

namespace {

// Three fifths summed in single floats are the single float nearest 0.6,
// which lies just above 0.6 itself: compared in double, the nod takes in
// the start's 0.6 and 0.8.
constexpr double NodAbove = 0.6;

}  // namespace

void m62_StepFast() {
    LocoSection* section = Section();
    if (section && M62DieselState > NodAbove && M62DieselState < 1.0f)
        section->SectionPitch += (static_cast<double>(Random(3)) - 1.5) / (100.0 * M62DieselState);
    if (CircuitsIdle.load() == 1) {
        // Of 64: 48 on the battery, 56 with the diesel running, 40 while it
        // starts.
        double level = 48.0;
        if (M62DieselState == 1.0f)
            level = 56.0;
        else if (M62DieselState > 0.0f)
            level = 40.0;
        CabLampLevel = PositionOf(CabLightSwitch) * level / 64.0;
    }
}
