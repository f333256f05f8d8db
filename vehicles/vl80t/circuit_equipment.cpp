// The VL80t's relays, terminal points and fault candidates: registered right
// after the schematic, whose elements they name.
#include "circuits/circuit_model.h"
#include "state/registries.h"
#include "vehicles/vl80t/relays_table.h"
#include "vehicles/vl80t/terminals_table.h"
#include "vehicles/vl80t/vl80t.h"

using namespace vl80t;

namespace {
// Relays are drawn with their lever pictures of kind 3.
constexpr uint8_t RelayPictureKind = 3;
// Candidates for the instructor's random faults: a contact that opens.
constexpr uint8_t FaultContactOpen = 0;
}  // namespace

void vl80t_RegisterRelays() {
    for (const RelayRow& row : RelayRows)
        AddRelay(row.Id, row.X, row.Y, 0, static_cast<int8_t>(row.View), RelayPictureKind, row.Scale);
}

void vl80t_RegisterTerminalPoints() {
    for (const TerminalRow& row : TerminalRows)
        AddTerminalPoint(row.X, row.Y, row.Element, static_cast<int8_t>(row.View), static_cast<int8_t>(row.Radius));
}

void vl80t_RegisterFaultCandidates() {
    for (int32_t record = 1; record <= SchematicElementCount; ++record) {
        const CircuitElement& element = CircuitElements[static_cast<std::size_t>(record)];
        if (element.MakeCoilId != 0 || element.BreakCoilId != 0 || element.ControlId != 0)
            AddFaultCandidate(element.Id, FaultContactOpen);
    }
}
