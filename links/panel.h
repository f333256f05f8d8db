// The driving desk on the parallel port: a matrix of 8 rows by 5 columns of
// switches and handle contacts, and two lamps. Data lines 0 to 2 select a
// row, the five status lines are read as the columns, data lines 3 and 4
// light lamps 4 and 5.
#pragma once

#include <array>
#include <cstdint>

#include "links/lpt_port.h"

// 1 while the desk is in use: the process tick scans it and the vehicles
// read it. Set at start-up by the setting "LptPanel" when the port can be
// had; F7 turns it off.
inline int32_t LptPanelActive = 0;
// Inputs 0 to 39 (row + 8 x column), 1 = closed.
inline std::array<uint8_t, 40> LptInputs{};

inline LptPort PanelPort;
// The last value written to the data register: bits 0 to 2 the row, bit 3
// lamp 4, bit 4 lamp 5.
inline uint8_t PanelDataLatch = 0;
// The decoded status lines of the last status read, 1 = active.
inline std::array<int32_t, 5> PanelColumns{};
// The last state given to each lamp number.
inline std::array<int32_t, 8> PanelLampStates{};
// The last return marks seen of the ChS4's lamp elements 3781 and 3782.
inline std::array<uint8_t, 2> PanelChs4LampMarks{};

// The desk's port: data register for every write, status for every read.
constexpr uint8_t PanelPortSelector = 0x20;
constexpr uint8_t PanelOutputRegister = 0;
constexpr uint8_t PanelStatusRegister = 1;

// Start-up: with the setting "LptPanel" at 1, opens the port and turns the
// desk on when the port is usable.
void StartPanel();
// Reads the input matrix and drives the ChS4's lamps, every 0.1 s while
// active.
void ScanPanel();
// Switches lamp 4 or 5; the state the lamp already has writes nothing.
void SetPanelLamp(int32_t lamp, int32_t state);
// Sets the column flags from a status byte whose bits 0 to 2 are all 1;
// any other status byte leaves them as they were.
void DecodePanelStatus(uint8_t status);
// Releases the port.
void FreePanel();

void ResetPanel();
