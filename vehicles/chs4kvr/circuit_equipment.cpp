// The ChS4 KVR's panel breakers, jumper terminals and fault candidates.
#include <array>

#include "circuits/circuit_model.h"
#include "platform/random.h"
#include "state/registries.h"
#include "vehicles/chs4kvr/breakers_table.h"
#include "vehicles/chs4kvr/chs4kvr.h"
#include "vehicles/chs4kvr/faults_table.h"
#include "vehicles/chs4kvr/terminals_table.h"

namespace chs4kvr {
namespace {

// Every breaker of the KVR closes its element while it is on.
constexpr uint8_t ClosedWhileOn = 1;
// The draw of Random(5) that finds a strip's wires crossed, and the draw of
// Random(20) that finds a terminal loose.
constexpr int32_t CrossedDraw = 3;
constexpr int32_t LooseDraw = 0;
constexpr int32_t LooseElement = 0;
constexpr std::size_t Strips = 3;  // 0 (no strip), 1 and 2

}  // namespace
}  // namespace chs4kvr

using namespace chs4kvr;

void chs4kvr_RegisterBreakers() {
    for (const BreakerRow& row : BreakerRows) {
        int8_t on = row.Start == BreakerStart::Random20 ? static_cast<int8_t>(Random(20)) : 0;
        AddRelay(row.Id, row.X, row.Y, on, static_cast<int8_t>(row.View), ClosedWhileOn, row.Scale);
    }
}

void chs4kvr_RegisterTerminalPoints() {
    std::array<bool, Strips> drawn{}, crossed{};
    for (const TerminalRow& row : TerminalRows) {
        if (row.ReseedBefore) Randomize();
        int32_t element = row.Element;
        if (row.Strip != 0 && row.Strip < Strips) {
            if (!drawn[row.Strip]) {
                drawn[row.Strip] = true;
                crossed[row.Strip] = Random(5) == CrossedDraw;
            }
            if (crossed[row.Strip]) element = row.Crossed;
        }
        if (row.Loose && Random(20) == LooseDraw) element = LooseElement;
        AddTerminalPoint(row.X, row.Y, element, static_cast<int8_t>(row.View), static_cast<int8_t>(row.Radius));
    }
}

void chs4kvr_RegisterFaultCandidates() {
    for (const FaultRow& row : FaultRows) AddFaultCandidate(row.Id, row.Kind);
}
