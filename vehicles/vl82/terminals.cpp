/*
 * Registers each row of the jumper terminal table as a terminal point, in table order.
 */
#include "circuits/circuit_model.h"
#include "vehicles/vl82/terminals_table.h"
#include "vehicles/vl82/vl82.h"

void vl82_RegisterTerminalPoints() {
    // View and radius are stored unsigned in the row and narrowed to int8_t for the registry call.
    for (const vl82::TerminalRow& row : vl82::TerminalRows)
        AddTerminalPoint(row.X, row.Y, row.Element, static_cast<int8_t>(row.View), static_cast<int8_t>(row.Radius));
}
