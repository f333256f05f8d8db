// The ChS4's panel breakers, jumper terminals and fault candidates.
#include <array>

#include "circuits/circuit_model.h"
#include "platform/random.h"
#include "state/registries.h"
#include "vehicles/chs4/breakers_table.h"
#include "vehicles/chs4/chs4.h"
#include "vehicles/chs4/faults_table.h"
#include "vehicles/chs4/loader.h"
#include "vehicles/chs4/terminals_table.h"

namespace chs4 {
namespace {

// The draw of Random(5) that finds a terminal group miswired.
constexpr int32_t MiswiringDraw = 3;
constexpr std::size_t TerminalGroups = 5;  // 0 (never drawn) and 1 to 4

}  // namespace
}  // namespace chs4

using namespace chs4;

void chs4_RegisterRelays() {
    // One relay per table row, in table order; its start state comes from DrawnStart with the
    // row's Draw.
    for (const BreakerRow& row : BreakerRows)
        AddRelay(row.Id, row.X, row.Y, DrawnStart(0, row.Draw), static_cast<int8_t>(row.View), row.Kind, row.Scale);
}

void chs4_RegisterTerminalPoints() {
    Randomize();
    std::array<int32_t, TerminalGroups> draws;
    draws.fill(-1);
    for (const TerminalRow& row : TerminalRows) {
        int32_t element = row.Element;
        // Groups outside 1 to 4, including group 0, skip the draw and always keep the row's own
        // Element.
        if (row.Group != 0 && row.Group < TerminalGroups) {
            int32_t& draw = draws[row.Group];
            // Only the group's first row draws; its later rows reuse that draw, so a group is
            // miswired as a whole or not at all.
            if (draw < 0) draw = Random(5);
            // When the draw equals MiswiringDraw, every row of the group registers its
            // MiswiredElement instead.
            if (draw == MiswiringDraw) element = row.MiswiredElement;
        }
        // A row whose chosen element is NotWired registers no point, so miswiring can remove a
        // terminal or add one.
        if (element == NotWired) continue;
        AddTerminalPoint(row.X, row.Y, element, static_cast<int8_t>(row.View), static_cast<int8_t>(row.Radius));
    }
}

void chs4_RegisterFaultCandidates() {
    for (const FaultRow& row : FaultRows) AddFaultCandidate(row.Id, row.Kind);
}
