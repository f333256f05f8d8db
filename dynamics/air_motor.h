// The air motor that turns a tap changer: two electro-pneumatic valves, A and
// B, whose pressures in the cyclic order (A, B) = (1, 0), (1, 1), (0, 1),
// (0, 0) turn it forwards and in the reverse order backwards. Its angle is a
// phase of 10, 15 ... 45; each phase step moves the tap changer a quarter of
// a position, so one turn of eight phases makes two positions.
//
// The procedures work only on the values passed to them, so every vehicle
// with such a motor (the ChS4, the ChS4 KVR, the ChS4t, each section of the
// ChS8) drives its own tap changer with them; the cam contacts the phase
// closes are each vehicle's own table.
#pragma once

#include <array>
#include <cstdint>

namespace air_motor {

constexpr int32_t FirstPhase = 10;
constexpr int32_t LastPhase = 45;
constexpr int32_t PhaseStep = 5;
constexpr int PhaseCount = 8;
// Tap positions per phase step.
constexpr float PositionStep = 0.25f;
// A valve counts as high above this pressure and as low below it; exactly
// at it, it is neither, and every transition that looks at it waits.
constexpr float ValveThreshold = 2.0f;

// The sixteen rows of the phase machine: from a phase, with valve A and B
// high (above ValveThreshold) or low (below it), to the next phase. The
// forward rows are tried first, in order, then the backward rows; the first
// that fits is taken.
enum class Valve : uint8_t { Low, High };
struct Transition {
    int32_t From;
    Valve A, B;
    int32_t To;
};
struct PhaseTable {
    std::array<Transition, PhaseCount> Forward;
    std::array<Transition, PhaseCount> Backward;
};
// The table of the ChS4's motor, which the other vehicles' motors share.
extern const PhaseTable StandardPhases;

// One 10 Hz step of the motor: at most one phase step, forwards when the
// valves stand in the next state of the forward order, else backwards when
// they stand in the next state of the reverse order. The position is not
// limited here: the circuit stops the motor through the position contacts.
// Gives the change of the position (+0.25, -0.25 or 0).
float StepPhase(int32_t& phase, float& position, float pressureA, float pressureB,
                const PhaseTable& table = StandardPhases);

// The phase one step further (direction +1) or back (-1), wrapping from 45
// to 10 and from 10 to 45.
int32_t NextPhase(int32_t phase, int direction);

// The index 0..7 of a phase, -1 for a value that is no phase.
int PhaseIndex(int32_t phase);

// One vehicle's motor (or one section's): its own variables, the pressures
// of its two cylinders, its cock, and the sound slot and gain of the puff
// its exhaust gives every half position.
struct Drive {
    int32_t* Phase = nullptr;
    float* Position = nullptr;
    // The phase the puff was last decided for; nullptr for a motor that
    // makes no puff of its own.
    int32_t* PuffPhase = nullptr;
    float PressureA = 0.0f;
    float PressureB = 0.0f;
    bool CockOpen = false;  // the motor turns only while its cock is open
    int PuffSlot = 0;
    float PuffGain = 0.0f;
    const PhaseTable* Table = &StandardPhases;
};

// One 10 Hz step of a motor: with the cock open, at most one phase step by
// the table (StepPhase), then, when the phase differs from the puff's, the
// puff's phase follows it and a move into phase 20 or 40 plays the puff once.
// With the cock closed nothing moves and nothing sounds.
void StepMotor(const Drive& drive);

}  // namespace air_motor
