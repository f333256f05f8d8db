// Stand-in: replaced group by group by the units each heading names below.
// Procedures and values the frame, the HUD and the input handler use whose
// own units are not built yet. Each line stands for one name of such a unit,
// with that unit's signature, and goes away when the unit lands; the
// procedures do nothing, so the frame keeps its order and draws what exists.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "route/route_objects.h"

// --- World pass (the world drawing unit), lamps and consists (the lights and
// consists unit), sky (the mirror and sky unit) ---------------------------------
struct LampPlace {
    float X = 0.0f, Y = 0.0f, Z = 0.0f;
    int16_t Range = 0;  // m
};
constexpr int LampCount = 5;
inline std::array<LampPlace, LampCount + 1> LampList{};  // [0] unused
// 1 while the world pass should draw object shadows (pause-menu entry 8).
inline uint8_t ShadowsEnabled = 1;
// 1 while a raised pantograph arcs at the contact wire: no lights are set.
inline uint8_t PantographArcing = 0;
// 1 while a whistle-zone object is near; the frame clears it once a second.
inline uint8_t WhistleZone = 0;
void DrawWorld(int16_t viewDistance);
void DrawRemovalConsist();
void DrawOwnConsist();
void DrawSky(float x, float y, float z);

// --- Weather (the instructor trouble entry unit moves the fog colour) ------------
inline uint32_t FogColor = 0xFFFFDD;

// --- 2D panels (the panel drawing unit), their mouse handling (the panel mouse
// unit) and the track profile (the track profile unit) ---------------------------
void DrawPanels();
void HandlePanelMouse();
void HandlePanelObjectMouse();
void DrawTrackProfile2D(int32_t width, int32_t height, int16_t startX);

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
