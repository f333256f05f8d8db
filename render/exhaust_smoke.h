// The exhaust smoke of the diesel locomotives: ten billboard puffs per
// exhaust that rise from the roof, grow and fade, coloured and driven by the
// engine's state and the traction notch. The diesel units update it from
// their input step (every process tick while not paused) and draw it from
// their 3D drawing; nothing here is shared with the simulation thread.
#pragma once

#include <array>
#include <cstdint>

struct ExhaustPuff {
    float XOffset = 0.0f;  // m, stays 0
    float YOffset = 0.0f;  // m, the puff trails behind a moving train
    float Height = 0.0f;   // m above the exhaust
    float Size = 0.0f;     // m
    float Alpha = 0.0f;    // 0..255
};

constexpr int ExhaustCount = 2;  // one per diesel section
constexpr int PuffsPerExhaust = 10;

// [exhaust 1..2][puff 1..10]; index 0 of both unused.
inline std::array<std::array<ExhaustPuff, PuffsPerExhaust + 1>, ExhaustCount + 1> ExhaustPuffs{};
inline std::array<float, ExhaustCount + 1> SmokeRise{};        // m per tick, the current rise rate
inline std::array<float, ExhaustCount + 1> SmokeRiseTarget{};
inline std::array<uint32_t, ExhaustCount + 1> SmokeColour{};
// The alpha a puff starts with when it restarts: 250 while the engine runs
// or starts, 0 once it has stopped.
inline std::array<int16_t, ExhaustCount + 1> SmokeSpawnAlpha{};

// Shared texture slot of the puff picture, "Data\global\smoke.tga".
constexpr int SmokeTextureSlot = 57;

// engineState: 0 stopped, between 0 and 1 while starting, 1 running; notch
// is the section's traction notch (0 to 15). Another exhaust number does
// nothing.
void UpdateExhaustSmoke(int8_t exhaust, float engineState, float notch);
// Draws the exhaust's puffs around (x, y, z) of the caller's frame.
void DrawExhaustSmoke(int8_t exhaust, float x, float y, float z);

void ResetExhaustSmoke();
