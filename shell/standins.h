// Procedures and values of units that are being built alongside the shell.
// Each line stands in for one name of such a unit, with the unit's own
// signature, and goes away when the unit lands. The stand-ins do the least
// that keeps the shell running: steps do nothing, tables stay empty.
#pragma once

#include <cstdint>

// --- Input, frame drawing and HUD -------------------------------------------
inline double CabAccelPitchTarget = 0.0;
inline uint8_t InfoWindowMode = 0;
void HandleInput();

void ResetStandins();
