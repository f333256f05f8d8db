/*
 * Steps the tap-drive air motor one phase at a time from its two valve pressures by finding the
 * current phase and valve states in a forward and a backward transition table. It also turns
 * phases into table indices and back. Callers keep the phase and the tap position themselves and
 * pass them in by reference. BlockContacts is indexed by PhaseIndex, so both must keep the order
 * 10 to 45.
 */
#include "vehicles/chs4/air_motor.h"

namespace air_motor {
namespace {

enum class Valve : uint8_t { Low, High };

struct Transition {
    int32_t From;
    Valve A, B;
    int32_t To;
};

// The valve states that turn the motor on from each phase: two phases per
// state, the forward order first. The first row that fits is taken.
constexpr Transition Forward[] = {
    {10, Valve::High, Valve::Low, 15},  {15, Valve::High, Valve::Low, 20},  {20, Valve::High, Valve::High, 25},
    {25, Valve::High, Valve::High, 30}, {30, Valve::Low, Valve::High, 35},  {35, Valve::Low, Valve::High, 40},
    {40, Valve::Low, Valve::Low, 45},   {45, Valve::Low, Valve::Low, 10},
};
constexpr Transition Backward[] = {
    {10, Valve::Low, Valve::High, 45},  {45, Valve::Low, Valve::High, 40},  {40, Valve::High, Valve::High, 35},
    {35, Valve::High, Valve::High, 30}, {30, Valve::High, Valve::Low, 25},  {25, Valve::High, Valve::Low, 20},
    {20, Valve::Low, Valve::Low, 15},   {15, Valve::Low, Valve::Low, 10},
};

bool Is(float pressure, Valve state) {
    return state == Valve::High ? pressure > ValveThreshold : pressure < ValveThreshold;
}

bool Fits(const Transition& row, int32_t phase, float pressureA, float pressureB) {
    return row.From == phase && Is(pressureA, row.A) && Is(pressureB, row.B);
}

}  // namespace

// Row k belongs to phase 10 + 5k, as the trailing comments mark; index it with PhaseIndex, and
// check for -1 first.
const std::array<BlockContactRow, PhaseCount> BlockContacts = {{
    {1, 0, 1, 0, 0, 1, 1, 1},  // 10
    {1, 0, 0, 0, 0, 1, 0, 0},  // 15
    {1, 1, 0, 0, 0, 1, 1, 1},  // 20
    {1, 1, 0, 1, 1, 0, 1, 0},  // 25
    {0, 1, 0, 1, 1, 1, 1, 1},  // 30
    {0, 1, 1, 1, 1, 1, 0, 0},  // 35
    {0, 0, 1, 0, 1, 1, 1, 1},  // 40
    {0, 0, 1, 0, 1, 0, 1, 0},  // 45
}};

// Example: at phase 20 with A at 3.0 and B at 2.5 atm, the forward row {20, High, High, 25} fits,
// so the phase becomes 25 and the position rises by 0.25; with both at 1.0 atm, the backward row
// {20, Low, Low, 15} fits and the position falls by 0.25.
float StepPhase(int32_t& phase, float& position, float pressureA, float pressureB) {
    for (const Transition& row : Forward) {
        if (!Fits(row, phase, pressureA, pressureB)) continue;
        phase = row.To;
        position += PositionStep;
        return PositionStep;
    }
    // No phase has a forward and a backward row with the same valve states, and each phase appears
    // once per table, so at most one row fits any call.
    for (const Transition& row : Backward) {
        if (!Fits(row, phase, pressureA, pressureB)) continue;
        phase = row.To;
        position -= PositionStep;
        return -PositionStep;
    }
    return 0.0f;
}

// Example: NextPhase(45, +1) gives 50, past LastPhase, so 10; NextPhase(10, -1) gives 5, so 45.
int32_t NextPhase(int32_t phase, int direction) {
    int32_t next = phase + direction * PhaseStep;
    if (next > LastPhase) return FirstPhase;
    if (next < FirstPhase) return LastPhase;
    return next;
}

// Example: 25 gives (25 - 10) / 5 = 3; 12 fails the modulo test and gives -1, as do 5 and 50.
int PhaseIndex(int32_t phase) {
    if (phase < FirstPhase || phase > LastPhase || (phase - FirstPhase) % PhaseStep != 0) return -1;
    return (phase - FirstPhase) / PhaseStep;
}

}  // namespace air_motor
