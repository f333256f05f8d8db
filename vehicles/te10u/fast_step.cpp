// The 2TE10U's 40 Hz step: the cab nods while section 1's diesel fires its
// last start stages and trembles while its oil is cold, and the cab light
// burns dimmer while the starter draws on the battery.
#include <cmath>

#include "platform/random.h"
#include "state/process_state.h"
#include "vehicles/te10u/logic.h"
#include "vehicles/te10u/te10u.h"

using namespace te10u;

namespace {

// Below this oil temperature the diesel runs rough.
constexpr float WarmOil = 65.0f;
// Three fifths summed in single floats are the single float nearest 0.6,
// which lies just above 0.6 itself: compared in double, the nod takes in
// the start's 0.6 and 0.8.
constexpr double NodAbove = 0.6;

}  // namespace

void te10u_StepFast() {
    LocoSection* section = Section(1);
    const float state = Te10uDieselState[1];
    if (section && state > NodAbove && state < 1.0f)
        section->SectionPitch += (static_cast<double>(Random(3)) - 1.0) / (100.0 * state);
    // The colder the oil, the higher the notch and with the compressor
    // working, the harder the cab shakes.
    if (section && state == 1.0f && Te10uOilTemperature[1] < WarmOil)
        section->SectionPitch += (std::sqrt(static_cast<double>(NotchOf(1))) + 1.0 + Te10uCompressorOn) *
                                 (WarmOil - Te10uOilTemperature[1]) * 0.01 * (static_cast<double>(Random(2)) - 1.0) /
                                 100.0;
    if (CircuitsIdle.load() == 1) {
        // Of 64: 48 on the battery, 56 with the diesel running, 40 while it
        // starts.
        double level = 48.0;
        if (state == 1.0f)
            level = 56.0;
        else if (state > 0.0f)
            level = 40.0;
        CabLampLevel = PositionOf(CabLightSwitch) * level / 64.0;
    }
}
