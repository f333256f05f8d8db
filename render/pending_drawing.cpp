// Stand-in: each procedure goes to the unit its declaration's heading names.
#include "render/pending_drawing.h"

void DrawDebugLines() {}
void DrawConsoleEditorLabel() {}
void DrawInfoWindow() {}
void DrawPanelEffects() {}
void DrawCabSmoke() {}
void DrawScreenMessageAndScore() {}
void DrawOverlayButtons() {}
void DrawLoadingProgress() {}
void DrawMousePointer() {}
void DrawNetworkLines() {}

void ResetPendingDrawing() {
    MessageTextScale = 0.75;
}
