#include "render/trackside_events.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "route/route_objects.h"
#include "route/track.h"
#include "route/troubles.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/registries.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double DegreesToRadians = Pi / 180.0;

constexpr int TroubleWireRock = 2;  // "ks_rock"
constexpr int TroubleBurnPantograph1 = 63, TroubleBurnPantograph2 = 64;
constexpr double PantographAtWire = 0.9;

bool On(int trouble) { return TroubleState(trouble) == 1; }

// A burnt-through pantograph still raised to the wire shakes it.
bool BurntPantographAtWire() {
    const int32_t sections = std::min<int32_t>(SectionCount, static_cast<int32_t>(LocoSections.size()) - 1);
    if (sections < 1) return false;
    if (On(TroubleBurnPantograph1) && LocoSections[1].PantographHeight1 > PantographAtWire) return true;
    if (!On(TroubleBurnPantograph2)) return false;
    return sections == 1 ? LocoSections[1].PantographHeight2 > PantographAtWire
                         : LocoSections[sections].PantographHeight1 > PantographAtWire;
}

}  // namespace

// The offsets act in world axes (before the object turns): across the line
// as the cab sees it, with the distance travelled.
void SwayWire(const std::string& name) {
    const double h = CabHeading * DegreesToRadians;
    if (On(TroubleWireRock)) {
        const double s1 = std::sin(Pi * Odometer / 15.0);
        qb::Position3D(static_cast<float>(s1 * std::cos(h) / 2), static_cast<float>(-s1 * std::sin(h) / 2), 0.0f);
    }
    // Only the wire over the driven track: "r" on track 1, "l" on track 2.
    const char drivenWire = DrivenTrack() == 1 ? 'r' : 'l';
    if (BurntPantographAtWire() && name.back() == drivenWire) {
        const double s2 = std::sin(Pi * Odometer / 5.0);
        qb::Position3D(static_cast<float>(s2 * std::cos(h) / 4), static_cast<float>(-s2 * std::sin(h) / 4), 0.0f);
    }
}
