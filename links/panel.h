// The driving-desk panel on the parallel port: an input matrix of 40
// switches and two lamps.
#pragma once

#include <array>
#include <cstdint>

// 1 while the desk is active; nothing turns it on yet.
inline int32_t LptPanelActive = 0;
// Inputs 0 to 39 (row + 8 x column), 1 = closed.
inline std::array<uint8_t, 40> LptInputs{};

// Reads the input matrix and drives the lamps, every 0.1 s while active.
void ScanPanel();
// Releases the port.
void FreePanel();

void ResetPanel();
