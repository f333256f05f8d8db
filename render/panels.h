// The 2D views over the 3D cab: the machine-room plan (view 1) with the
// running gear, the pantographs and the machines, and the panels that open
// from click areas on it, with what the driver sees and clicks there:
// controls, hand brakes, machine-room devices, air valves, terminals and
// jumpers, gauges, value lines, cab switches, automatic breakers, doors and
// the two jumper tool buttons.
//
// The drawing runs in the frame's 2D pass; the mouse handling
// (panel_mouse.h) decides which view is open and what the clicks do. Both
// measure an item the same way, through the geometry below.
#pragma once

#include <cstdint>

#include "engine/quenbrix_procs.h"
#include "state/cab_views.h"

struct CabControl;
struct Handbrake;
struct MachineRoomDevice;
struct AirValve;
struct Door;

// The jumper tool: the add button arms it, a press on a terminal starts a
// jumper, the release on another terminal finishes it; the delete button
// asks for the newest jumper to go.
enum JumperTool : int32_t {
    JumperToolDelete = -1,
    JumperToolIdle = 0,
    JumperToolArmed = 1,
    JumperToolDrawing = 2,
};
inline int32_t JumperToolState = JumperToolIdle;

// Shared pictures of the panels (ResTextures slots).
enum PanelPictureSlot : int {
    SlotBreaker1Off = 3,
    SlotBreaker1On = 4,
    SlotAddJumper = 5,
    SlotDeleteJumper = 6,
    SlotValveClosed = 9,
    SlotValveOpen = 10,
    SlotGaugeDial = 11,
    SlotGaugeNeedle = 12,
    SlotExtinguisher = 13,
    SlotBrakeShoe = 14,
    SlotBreaker2Off = 15,
    SlotBreaker2On = 16,
    SlotBreaker2Tripped = 17,
    SlotBreaker3Off = 23,
    SlotBreaker3On = 24,
    SlotValveLatched = 40,
};

// Draws the open view and everything on it; nothing while no view is open.
void DrawPanels();
// The wheelsets with their brake shoes, the bogies and, with thick smoke in
// the cab, the extinguisher under the pointer; at the plan's origin.
void DrawPanelPictures(int16_t x, int16_t y);
// One pantograph on the plan at (x, y): raise 0 lowered, 1 fully up.
void DrawPanelPolygons(int16_t x, int16_t y, double raise, float scale);
// The automatic breakers of the open view at its origin.
void DrawPanelItems(int16_t x, int16_t y);

// Geometry shared by the drawing and the mouse ---------------------------------

struct ScreenRect {
    int32_t X = 0, Y = 0, Width = 0, Height = 0;
    // Strictly inside: on the border is outside.
    bool Contains(const QbPoint& point) const {
        return point.x > X && point.x < X + Width && point.y > Y && point.y < Y + Height;
    }
};

struct ScreenPoint {
    int32_t X = 0, Y = 0;
};

// The drawn top left of a view; (0, 0) for none (no view open, or the
// walk-around view).
ScreenPoint ViewOrigin(int32_t view);
// True when the open view exists and is a bottom panel shown alone.
bool OpenViewStandsAlone();
int32_t SharedPicture(int slot);
// A picture at (x, y) in its size times scale, each side rounded.
ScreenRect ScaledPicture(int32_t texture, int32_t x, int32_t y, double scale);

// The picture of a control's present position (none at a position without
// one), of a hand brake's state, of a device's state; and where each is
// drawn on a view whose top left is origin.
int32_t ControlPicture(const CabControl& control);
ScreenRect ControlRect(const CabControl& control, ScreenPoint origin);
int32_t HandbrakePicture(const Handbrake& handbrake);
ScreenRect HandbrakeRect(const Handbrake& handbrake, ScreenPoint origin);
// -2 closed and carrying current (only with a picture for it), -1 closed,
// 0 open, or the device's position 1 or 2.
int8_t DevicePictureIndex(const MachineRoomDevice& device);
int32_t DevicePicture(const MachineRoomDevice& device, int8_t index);
ScreenRect DeviceRect(const MachineRoomDevice& device, int8_t index, ScreenPoint origin);
// An air valve is measured by the closed valve's picture, unturned.
ScreenRect ValveRect(const AirValve& valve, ScreenPoint origin);
// A shut door covers its rectangle; an open one shows a 20-pixel strip at
// its hinge side.
ScreenRect DoorRect(const Door& door, ScreenPoint origin);
// The highest-numbered terminal of the open view under the pointer; 0 none.
int32_t TerminalUnderMouse(const QbPoint& mouse);
// The view's click area on its parent, placed at the parent's origin.
ScreenRect ClickArea(int32_t view, ScreenPoint parentOrigin);
ScreenRect PlanArea(const PlanRect& rect, ScreenPoint planOrigin);

void ResetPanels();
