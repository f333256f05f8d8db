// The ChS8's breakers, terminal points and fault candidates: registered right
// after the schematic, whose elements they name.
#include "circuits/circuit_model.h"
#include "platform/random.h"
#include "state/registries.h"
#include "vehicles/chs8/breakers_table.h"
#include "vehicles/chs8/chs8.h"
#include "vehicles/chs8/faults_table.h"
#include "vehicles/chs8/terminals_table.h"

using namespace chs8;

// Adds one relay per BreakerRows row, in the table's order, with its starting value chosen by the
// row's Draw.
void chs8_RegisterBreakers() {
    for (const BreakerRow& row : BreakerRows) {
        int8_t on = 0;
        // A Given row starts at 0. Every other Draw starts at Random(20), and a ReseededRandom20
        // row calls Randomize just before that draw.
        if (row.Draw == StartDraw::ReseededRandom20) Randomize();
        if (row.Draw != StartDraw::Given) on = static_cast<int8_t>(Random(20));
        AddRelay(row.Id, row.X, row.Y, on, static_cast<int8_t>(row.View), row.Kind, row.Scale);
    }
}

void chs8_RegisterTerminalPoints() {
    // Registers one terminal point per TerminalRows row, with the view and radius narrowed to
    // int8_t.
    for (const TerminalRow& row : TerminalRows)
        AddTerminalPoint(row.X, row.Y, row.Element, static_cast<int8_t>(row.View), static_cast<int8_t>(row.Radius));
}

void chs8_RegisterFaultCandidates() {
    for (const FaultRow& row : FaultRows) AddFaultCandidate(row.Id, row.Kind);
}
