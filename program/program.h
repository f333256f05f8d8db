// The program's entry: settings, the engine library, the callbacks, the loop.
#pragma once

#include <string>

// The entry: never returns. The process ends with status 0 once the engine
// loop returns, with status 0 without a window when the engine library is
// refused, and with status 1 when the settings cannot be read.
[[noreturn]] void ProgramMain();

// Start-up up to the choice of the engine library: number format, clock,
// settings, random seed, trip-recording switch. False when the settings (or
// the language file) cannot be read.
bool PrepareProgram();
// The file name of the engine library the settings ask for.
std::string ChooseEngineLibrary();
// Hands the engine its parameters and callbacks and runs its loop; returns
// when the loop ends.
void RunEngine();

// The engine's callbacks (the draw callback is the frame's, render/frame.h).
void OnEngineProcess();
void OnEngineInit();
void OnEngineFree();
