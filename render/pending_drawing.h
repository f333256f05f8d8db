// Stand-in: replaced group by group by the units each heading names below.
// Procedures and values the frame, the HUD and the input handler use whose
// own units are not built yet. Each line stands for one name of such a unit,
// with that unit's signature, and goes away when the unit lands; the
// procedures do nothing, so the frame keeps its order and draws what exists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "route/route_objects.h"

// --- Debug lines (the debug lines unit) and the frame's own 2D layers (the frame
// 2D layers unit) ----------------------------------------------------------------
void DrawDebugLines();
void DrawConsoleEditorLabel();
void DrawInfoWindow();
void DrawPanelEffects();
void DrawCabSmoke();
void DrawScreenMessageAndScore();
void DrawOverlayButtons();
void DrawLoadingProgress();
void DrawMousePointer();
void DrawNetworkLines();
// The scale of the screen message; the message layer puts it back to 0.75.
inline double MessageTextScale = 0.75;

void ResetPendingDrawing();
