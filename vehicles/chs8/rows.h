// The row types of the ChS8's equipment tables (the *_table.h files). Each
// row is one call of a registry's add procedure. The asset generator reads
// the same tables (tools/assetkit/cxx_tables.py) to draw every breaker and
// terminal of a panel picture where it is registered, so a row keeps to plain
// numbers, quoted file names and the named constants below.
#pragma once

#include <cstdint>

namespace chs8 {

// How a start state is drawn at load time.
enum class StartDraw : uint8_t {
    Given,             // the start in the row
    Random20,          // Random(20): on, off one time in twenty
    ReseededRandom20,  // the generator is reseeded, then Random(20)
};

// AddRelay(id, x, y, state, view, kind, scale): a breaker or relay of the
// panels. Kind 1 follows its on state; kind 2 is an automatic breaker that
// trips.
struct BreakerRow {
    int32_t Id;
    int16_t X, Y;
    StartDraw Draw;  // Given: starts off
    uint8_t View;
    uint8_t Kind;
    float Scale;
};

// AddTerminalPoint(x, y, element, view, radius).
struct TerminalRow {
    int16_t X, Y;
    int32_t Element;
    uint8_t View;
    uint8_t Radius;
};

// AddFaultCandidate(id, kind).
struct FaultRow {
    int32_t Id;
    uint8_t Kind;  // 0 contact open, 1 stuck closed, 2 short, 3 air leak
};

}  // namespace chs8
