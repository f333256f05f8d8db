#include "shell/standins.h"

// Input, frame drawing and HUD
void HandleInput() {}

void ResetStandins() {
    CabAccelPitchTarget = 0.0;
    InfoWindowMode = 0;
}
