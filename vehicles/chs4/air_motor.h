// The air motor that turns a tap changer: two electro-pneumatic valves, A and
// B, whose pressures in the cyclic order (A, B) = (1, 0), (1, 1), (0, 1),
// (0, 0) turn it forwards and in the reverse order backwards. Its angle is a
// phase of 10, 15 ... 45; each phase step moves the tap changer a quarter of
// a position, so one turn of eight phases makes two positions.
//
// The procedures work only on the values passed to them, so every vehicle
// with such a motor can drive its own tap changer with them.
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

// One 10 Hz step of the motor: at most one phase step, forwards when the
// valves stand in the next state of the forward order, else backwards when
// they stand in the next state of the reverse order. The position is not
// limited here: the circuit stops the motor through the position contacts.
// Gives the change of the position (+0.25, -0.25 or 0).
float StepPhase(int32_t& phase, float& position, float pressureA, float pressureB);

// The phase one step further (direction +1) or back (-1), wrapping from 45
// to 10 and from 10 to 45.
int32_t NextPhase(int32_t phase, int direction);

// The index 0..7 of a phase, -1 for a value that is no phase.
int PhaseIndex(int32_t phase);

// The motor's block contacts by phase: for each phase 10 ... 45 the state of
// each of the eight contacts (1 closed). Which circuit element each column
// is belongs to the vehicle.
using BlockContactRow = std::array<uint8_t, 8>;
extern const std::array<BlockContactRow, PhaseCount> BlockContacts;

}  // namespace air_motor
