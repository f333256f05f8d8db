// The frame's own 2D layers, in the order the 2D pass draws them between the
// HUD, the panels, the vehicle's overlay and the schematic page: the
// console-value editor label, the briefing and timetable windows, fire, heat
// values and the night torch on an open panel, cab smoke, the screen message
// and the driver's score, the keypad buttons of the overlay pictures, the
// loading progress with the list of problems found while loading, the mouse
// pointer, and the network lines with the message log and the version label.
// All in screen pixels from the top left, in MainFont.
#pragma once

#include <array>
#include <cstdint>

// The scale of the screen message; the message layer puts it back to 0.75
// whenever no message shows.
inline double MessageTextScale = 0.75;
constexpr double DefaultMessageTextScale = 0.75;
// x of the timetable's first time column: the widest station name so far
// plus 10 px; it never shrinks, so the columns do not jump back.
inline int32_t TimetableColumnX = 0;
// The mouse pointer as last drawn.
struct CursorPoint {
    int32_t X = 0, Y = 0;
};
inline std::array<CursorPoint, 3> CursorTriangle{};

void DrawConsoleEditorLabel();
// The briefing window (InfoWindowMode 1) or the timetable (2). A briefing with
// nothing to say gives way to the timetable from the next frame on.
void DrawInfoWindow();
void DrawPanelEffects();
void DrawCabSmoke();
void DrawScreenMessageAndScore();
// The buttons of the overlay picture under the mouse: outlined under the
// pointer, filled and marked pressed while the left button is down.
void DrawOverlayButtons();
// "Loading N%" and, fading as loading goes on, the newest problems first.
void DrawLoadingProgress();
// A small triangle at the mouse; at the middle of a screen edge it points
// out of the screen where the view turns or leans.
void DrawMousePointer();
void DrawNetworkLines();

void ResetFrameLayers();
