#include "shell/program.h"

// Draws one frame.
void OnEngineDraw() {}
