#include "shell/program.h"

// Builds the simulation once the engine's window and GL context are ready.
void OnEngineInit() {}
