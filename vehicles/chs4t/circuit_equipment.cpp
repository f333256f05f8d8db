// The ChS4t's relays and breakers, jumper terminals and fault candidates.
#include "circuits/circuit_model.h"
#include "state/registries.h"
#include "vehicles/chs4_family/registration.h"
#include "vehicles/chs4t/chs4t.h"
#include "vehicles/chs4t/relays_table.h"
#include "vehicles/chs4t/terminals_table.h"

namespace chs4t {
namespace {

// A relay's drawn state: any draw above 0 is on.
int8_t RelayStart(const RelayRow& row) {
    return chs4_family::DrawnStart(row.Start, row.Draw) > 0 ? 1 : 0;
}

// The fuses of the auxiliary machines and the charger, which can blow.
constexpr int32_t FuseElements[] = {2716, 2060, 2050, 2040, 2030};
constexpr uint8_t ContactOpens = 0;

}  // namespace
}  // namespace chs4t

using namespace chs4t;

void chs4t_RegisterRelays() {
    for (const RelayRow& row : RelayRows)
        AddRelay(row.Id, row.X, row.Y, RelayStart(row), static_cast<int8_t>(row.View), row.PictureKind, row.Scale);
}

void chs4t_RegisterTerminalPoints() {
    for (const TerminalRow& row : TerminalRows)
        AddTerminalPoint(row.X, row.Y, row.Element, static_cast<int8_t>(row.View), TerminalRadius);
}

// Every element registered so far that a coil, a cab control or a load
// (relays included) moves or loads can fail open; then the fuses.
void chs4t_RegisterFaultCandidates() {
    const int32_t registered = SchematicElementCount;
    for (int32_t slot = 1; slot <= registered; ++slot) {
        const CircuitElement& e = CircuitElements[static_cast<std::size_t>(slot)];
        if (e.MakeCoilId != 0 || e.BreakCoilId != 0 || e.ControlId != 0 || e.Load != 0)
            AddFaultCandidate(e.Id, ContactOpens);
    }
    for (int32_t fuse : FuseElements) AddFaultCandidate(fuse, ContactOpens);
}
