#include "shell/program.h"

// The 40 Hz process tick.
void OnEngineProcess() {}
