// The row types of the VL82m's equipment tables (the *_table.h files). Each
// row is one call of a registry's add procedure. The asset generator reads
// the same tables (tools/assetkit/cxx_tables.py) to draw every terminal of a
// panel picture where it is registered, so a row keeps to plain numbers.
#pragma once

#include <cstdint>

namespace vl82 {

// AddTerminalPoint(x, y, element, view, radius).
struct TerminalRow {
    int16_t X, Y;
    int32_t Element;
    uint8_t View;
    uint8_t Radius;
};

}  // namespace vl82
