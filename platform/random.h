// The one random generator of the program. Both the engine thread and the
// simulation thread draw from it, so every draw is guarded.
#pragma once

#include <cstdint>
#include <vector>

// Seeds from the clock (start-up and the loaders' fresh draws), or from the
// fixed seed while one is set. Scripted draws carry on across it.
void Randomize();
// Makes every later Randomize seed with this value instead of the clock, so
// a whole load can be repeated (tests); 0 goes back to the clock.
void FixRandomizeSeed(uint32_t seed);
// Seeds with a fixed value (tests).
void RandomSeed(uint32_t seed);
// A uniform integer from 0 to n - 1; 0 when n is 0 or negative.
int32_t Random(int32_t n);
// A uniform real in [0, 1).
double RandomReal();
// Tests script the next draws: each Random(n) takes the next value of the
// script (reduced into 0..n-1) until the script is used up.
void ScriptRandomDraws(const std::vector<int32_t>& draws);
