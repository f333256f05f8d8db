/*
 * Steps an air-driven motor through numbered phases according to the pressures behind its two
 * valves, each read as above or below one threshold. The motor moves by looking up its current
 * phase and the valve states in a table: forward rows are tried first, then backward rows, and the
 * matching row gives the next phase and moves the position one step up or down. StepMotor works
 * only through pointers into the caller's state, and it plays an exhaust sound on the phases of
 * half positions.
 */
#include "dynamics/air_motor.h"

#include "sound/sound.h"

namespace air_motor {
namespace {

bool Is(float pressure, Valve state) {
    // A pressure exactly at the threshold counts as neither high nor low, so no row fits and the
    // motor stays where it is.
    return state == Valve::High ? pressure > ValveThreshold : pressure < ValveThreshold;
}

bool Fits(const Transition& row, int32_t phase, float pressureA, float pressureB) {
    return row.From == phase && Is(pressureA, row.A) && Is(pressureB, row.B);
}

}  // namespace

// Two phases per valve state, the forward order first.
const PhaseTable StandardPhases = {
    {{
        {10, Valve::High, Valve::Low, 15}, {15, Valve::High, Valve::Low, 20}, {20, Valve::High, Valve::High, 25},
        {25, Valve::High, Valve::High, 30}, {30, Valve::Low, Valve::High, 35}, {35, Valve::Low, Valve::High, 40},
        {40, Valve::Low, Valve::Low, 45}, {45, Valve::Low, Valve::Low, 10},
    }},
    {{
        {10, Valve::Low, Valve::High, 45}, {45, Valve::Low, Valve::High, 40}, {40, Valve::High, Valve::High, 35},
        {35, Valve::High, Valve::High, 30}, {30, Valve::High, Valve::Low, 25}, {25, Valve::High, Valve::Low, 20},
        {20, Valve::Low, Valve::Low, 15}, {15, Valve::Low, Valve::Low, 10},
    }},
};

float StepPhase(int32_t& phase, float& position, float pressureA, float pressureB, const PhaseTable& table) {
    // Only the first row that fits is taken, so each call moves at most one phase. For example,
    // phase 10 with A high and B low becomes 15, and the position grows by one step.
    for (const Transition& row : table.Forward) {
        if (!Fits(row, phase, pressureA, pressureB)) continue;
        phase = row.To;
        position += PositionStep;
        return PositionStep;
    }
    for (const Transition& row : table.Backward) {
        if (!Fits(row, phase, pressureA, pressureB)) continue;
        phase = row.To;
        position -= PositionStep;
        return -PositionStep;
    }
    return 0.0f;
}

void StepMotor(const Drive& drive) {
    // If the cock is shut or the phase or position is not supplied, the call does nothing and
    // plays no sound.
    if (!drive.CockOpen || !drive.Phase || !drive.Position) return;
    StepPhase(*drive.Phase, *drive.Position, drive.PressureA, drive.PressureB,
              drive.Table ? *drive.Table : StandardPhases);
    // Every half position the motor's exhaust puffs.
    if (!drive.PuffPhase || *drive.Phase == *drive.PuffPhase) return;
    *drive.PuffPhase = *drive.Phase;
    // The sound plays once per change, because PuffPhase has just been set to the new phase; a
    // phase that stays at 20 does not puff again.
    if (*drive.Phase == 20 || *drive.Phase == 40) PlaySoundOnce(drive.PuffSlot, drive.PuffGain);
}

int32_t NextPhase(int32_t phase, int direction) {
    int32_t next = phase + direction * PhaseStep;
    if (next > LastPhase) return FirstPhase;
    if (next < FirstPhase) return LastPhase;
    return next;
}

int PhaseIndex(int32_t phase) {
    // Returns -1 for a phase outside the range or one that falls between steps.
    if (phase < FirstPhase || phase > LastPhase || (phase - FirstPhase) % PhaseStep != 0) return -1;
    return (phase - FirstPhase) / PhaseStep;
}

}  // namespace air_motor
