/*
 * Draws the cab panels and the plan view each frame, and works out the screen rectangles that the
 * mouse code tests clicks against. DrawPanels draws in a fixed order from bottom to top: the plan
 * with its wheelsets and pantographs (unless the open view stands alone), then the open view's
 * picture and its records, then doors, tool buttons and click-area highlights. Each record table
 * is indexed from 1 and filtered by the open view through ForRecordsOnOpenView. The geometry
 * helpers such as ControlRect, DoorRect and ClickArea use the same picture choice as the drawing,
 * so a hit test matches what was drawn. The drawing keeps three kinds of state: the frame counters
 * of auxiliary machines, the cached picture indices of devices, and a small static cache of
 * pantograph quads.
 */
#include "render/panels.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <string>

#include "circuits/breakers.h"
#include "circuits/circuit_model.h"
#include "circuits/heating.h"
#include "dynamics/cab_controls.h"
#include "platform/rounding.h"
#include "render/cab_switches.h"
#include "render/widgets.h"
#include "state/cab_views.h"
#include "state/language.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/registries.h"
#include "state/resources.h"

namespace {

constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t Black = 0x000000;
constexpr uint32_t HoverTint = 0x00FFFF;  // yellow
constexpr uint32_t Red = 0x0000FF;
constexpr uint32_t OldJumperColour = 0x555555;
constexpr uint32_t PantographColour = 0x0000BB;
// A view whose Parent holds this value is drawn without the plan, view 1, underneath it, and
// without the jumper buttons.
constexpr int32_t StandAloneParent = 255;
// Cab smoke above this brings out the extinguisher.
constexpr int32_t ThickSmoke = 90;
// A brake cylinder above this pressure (atm) puts the shoes on the wheel.
constexpr double ShoesOnPressure = 0.2;
// Width in pixels of an open door, which shrinks to a strip on its hinge side.
constexpr int32_t OpenDoorStrip = 20;

// Hand brake, jumper tool and plan area labels.
constexpr int HandbrakeAppliedText = 93;
constexpr int HandbrakeReleasedText = 94;
constexpr int AddJumperText = 95;
constexpr int DeleteJumperText = 96;
constexpr int BackToCabText = 97;
constexpr int WalkAroundText = 98;

void Picture(int32_t texture, const ScreenRect& rect, double angle = 0, int32_t alpha = 255,
             uint32_t tint = White, int32_t last = 0) {
    qb::DrawTexture2D(texture, static_cast<float>(rect.X), static_cast<float>(rect.Y),
                      static_cast<float>(rect.Width), static_cast<float>(rect.Height), static_cast<float>(angle),
                      alpha, tint, 0, 0, last);
}

void Label(const std::string& text, int32_t x, int32_t y) {
    DrawTextLabel(text, static_cast<int16_t>(x), static_cast<int16_t>(y), 0.5, 200, 255, White, Black);
}

void Line(double x1, double y1, double x2, double y2, uint32_t colour, int32_t alpha, float width) {
    qb::DrawLine2D(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2),
                   colour, alpha, width, 0);
}

uint32_t Tint(const ScreenRect& rect, const QbPoint& mouse) { return rect.Contains(mouse) ? HoverTint : White; }

// Calls draw(record) for the records 1..count shown on the open view, in
// their order. Every frame walks each table whole (a vehicle has some 500
// terminals, a few on any one view), so the table and the open view are
// read once, not again after each record: drawing changes neither.
template <typename Record, typename ViewField, typename Draw>
void ForRecordsOnOpenView(std::vector<Record>& records, int32_t count, ViewField Record::*view, Draw draw) {
    // The tables are indexed from 1 and entry 0 is never visited, so each table must hold at least
    // count + 1 entries.
    const int32_t open = OpenCabView;
    Record* const table = records.data();
    for (int32_t i = 1; i <= count; ++i)
        if (table[i].*view == open) draw(table[i]);
}

ScreenRect OwnSize(int32_t texture, int32_t x, int32_t y) { return ScaledPicture(texture, x, y, 1.0); }

const CabView& ViewRecord(int32_t view) {
    // An out-of-range view falls back to entry 0 instead of indexing past the table.
    return view >= 1 && view <= CabViewCount ? CabViews[view] : CabViews[0];
}

void DrawView(int32_t view) {
    const CabView& record = ViewRecord(view);
    Picture(record.Texture, {record.X, record.Y, record.Width, record.Height});
}

void DrawPantographs(ScreenPoint plan) {
    // Each section can carry two pantographs. A slot is drawn only when both its element id and
    // its picture X are positive, so an X of 0 also hides it.
    for (int32_t k = 1; k <= SectionCount; ++k) {
        const LocoSection& s = LocoSections[k];
        if (s.PantographElement1 > 0 && s.PantographPicX1 > 0)
            DrawPanelPolygons(static_cast<int16_t>(plan.X + s.PantographPicX1),
                              static_cast<int16_t>(plan.Y + s.PantographPicY1), s.PantographHeight1,
                              s.PantographPicScale1);
        if (s.PantographElement2 > 0 && s.PantographPicX2 > 0)
            DrawPanelPolygons(static_cast<int16_t>(plan.X + s.PantographPicX2),
                              static_cast<int16_t>(plan.Y + s.PantographPicY2), s.PantographHeight2,
                              s.PantographPicScale2);
    }
}

// Frames 1, 1, 2, 2, 2, 2, 3 for the counters 10 to 28; the counter moves on
// once a frame while the machine runs and stands on its last frame when it
// stops.
void DrawAuxMachines(ScreenPoint origin) {
    ForRecordsOnOpenView(AuxMachines, AuxMachineCount, &AuxMachine::View, [&](AuxMachine& machine) {
        // The counter runs 10, 13, 16, 19, 22, 25, 28. For example 22 / 10.0 = 2.2 rounds to frame
        // 2, and the clamp keeps any stray counter inside frames 1 to 3.
        int frame = std::clamp(RoundInt(machine.FrameCounter / 10.0), 1, 3);
        ScreenRect size = ScaledPicture(machine.Frames[0], origin.X + machine.X, origin.Y + machine.Y, machine.Scale);
        Picture(machine.Frames[static_cast<std::size_t>(frame - 1)], size, 0, machine.Alpha);
        if (machine.RunningFlag.Read() == 1) {
            machine.FrameCounter = static_cast<uint8_t>(machine.FrameCounter + 3);
            // 28 + 3 = 31 passes 30, so the cycle restarts at 10 rather than running on past the
            // last frame.
            if (machine.FrameCounter > 30) machine.FrameCounter = 10;
        }
    });
}

void DrawControls(ScreenPoint origin, const QbPoint& mouse) {
    ForRecordsOnOpenView(CabControls, CabControlCount, &CabControl::View, [&](const CabControl& control) {
        int32_t picture = ControlPicture(control);
        // A position with no picture (out of range) draws nothing.
        if (picture == 0) return;
        ScreenRect rect = ControlRect(control, origin);
        Picture(picture, rect, 0, 255, Tint(rect, mouse));
    });
}

void DrawHandbrakes(ScreenPoint origin, const QbPoint& mouse) {
    ForRecordsOnOpenView(Handbrakes, HandbrakeCount, &Handbrake::View, [&](const Handbrake& handbrake) {
        ScreenRect rect = HandbrakeRect(handbrake, origin);
        bool hovered = rect.Contains(mouse);
        Picture(HandbrakePicture(handbrake), rect, 0, 255, hovered ? HoverTint : White);
        if (hovered)
            Label(LangText[handbrake.Applied ? HandbrakeAppliedText : HandbrakeReleasedText], mouse.x, mouse.y);
    });
}

// The picture index follows the circuit only between circuit steps; while a
// step runs, the picture drawn last stays.
void DrawDevices(ScreenPoint origin, const QbPoint& mouse) {
    bool circuitsIdle = CircuitsIdle.load() == 1;
    ForRecordsOnOpenView(MachineRoomDevices, MachineRoomDeviceCount, &MachineRoomDevice::View,
                         [&](MachineRoomDevice& device) {
                             // The index is saved in the record so that, while circuits are busy,
                             // the device keeps the picture drawn last.
                             if (circuitsIdle) device.PictureIndex = DevicePictureIndex(device);
                             ScreenRect rect = DeviceRect(device, device.PictureIndex, origin);
                             Picture(DevicePicture(device, device.PictureIndex), rect, 0, 255, Tint(rect, mouse));
                         });
}

void DrawAirValves(ScreenPoint origin, const QbPoint& mouse) {
    ForRecordsOnOpenView(AirValves, AirValveCount, &AirValve::View, [&](const AirValve& valve) {
        // Latched open (ManualFlag 2) wins over the valve state, so a latched valve shows the
        // latched picture even when its state reads closed.
        int slot = valve.ManualFlag == 2 ? SlotValveLatched : valve.State == 1 ? SlotValveOpen : SlotValveClosed;
        ScreenRect rect = ValveRect(valve, origin);
        Picture(SharedPicture(slot), rect, valve.Angle, 255, Tint(rect, mouse));
    });
}

void DrawTerminals(ScreenPoint origin, const QbPoint& mouse) {
    auto drawIfPointed = [&](const TerminalPoint& terminal) {
        int32_t x = origin.X + terminal.X;
        int32_t y = origin.Y + terminal.Y;
        // The hit test is a square of half-side Radius around the terminal, not a circle. Only
        // terminals under the pointer are drawn, so they stay hidden until pointed at.
        if (std::abs(mouse.x - x) > terminal.Radius || std::abs(mouse.y - y) > terminal.Radius) return;
        qb::DrawCircle2D_Fill(static_cast<float>(x), static_cast<float>(y), terminal.Radius, Red, 150);
        // With ShowInfo set, the element id is printed beside the pointer.
        if (ShowInfo == 1) Label(std::to_string(terminal.ElementId), mouse.x + 5, mouse.y + 5);
    };
    ForRecordsOnOpenView(TerminalPoints, TerminalPointCount, &TerminalPoint::View, drawIfPointed);
}

bool TerminalPlace(int32_t terminal, ScreenPoint origin, ScreenPoint& place) {
    // Index 0 and any index past the table mean no terminal. A jumper whose second end is unset
    // therefore takes the rubber-band branch below.
    if (terminal < 1 || terminal > TerminalPointCount) return false;
    place = {origin.X + TerminalPoints[terminal].X, origin.Y + TerminalPoints[terminal].Y};
    return true;
}

// The newest jumper is red, the older ones grey; a finished jumper is a
// thick line with a white core, one being drawn follows the pointer.
void DrawJumpers(ScreenPoint origin, const QbPoint& mouse) {
    // The loop is bounded by both the jumper count and MaxJumpers, so a count above the table size
    // draws no more than MaxJumpers jumpers.
    for (int32_t j = 1; j <= JumperCount && j <= MaxJumpers; ++j) {
        const Jumper& jumper = Jumpers[static_cast<std::size_t>(j)];
        if (jumper.View != OpenCabView) continue;
        uint32_t colour = j == JumperCount ? Red : OldJumperColour;
        ScreenPoint a, b;
        // A jumper without a valid first end is not drawn at all.
        if (!TerminalPlace(jumper.TerminalA, origin, a)) continue;
        if (TerminalPlace(jumper.TerminalB, origin, b)) {
            Line(a.X, a.Y, b.X, b.Y, colour, 255, 5.0f);
            Line(a.X, a.Y, b.X, b.Y, White, 255, 2.0f);
        } else {
            Line(a.X, a.Y, mouse.x, mouse.y, colour, 255, 5.0f);
        }
    }
}

// The needle turns from -130 degrees at 0 atm to +130 at 10 atm.
void DrawGauges(ScreenPoint origin) {
    if (OpenCabView <= 0) return;
    int32_t dial = SharedPicture(SlotGaugeDial);
    int32_t needle = SharedPicture(SlotGaugeNeedle);
    ForRecordsOnOpenView(Gauges, GaugeCount, &Gauge::View, [&](const Gauge& gauge) {
        // Only gauges of kind 2 are dials with a needle; all other kinds are skipped here.
        if (gauge.GaugeKind != 2) return;
        int32_t x = origin.X + gauge.X;
        int32_t y = origin.Y + gauge.Y;
        Picture(dial, ScaledPicture(dial, x, y, gauge.Scale));
        // For example, 5 atm gives 130 - 130 = 0, so the needle points straight up; 0 atm gives
        // -130.
        Picture(needle, ScaledPicture(needle, x, y, gauge.Scale), -RoundInt(130.0 - 26.0 * gauge.ShownValue));
    });
}

void DrawDoors(ScreenPoint origin, const QbPoint& mouse) {
    ForRecordsOnOpenView(Doors, DoorCount, &Door::View, [&](const Door& door) {
        ScreenRect rect = DoorRect(door, origin);
        // The doors are drawn nearly opaque (254) with the last flag set, and DrawPanels draws
        // them after every device so they cover them.
        Picture(door.Picture, rect, 0, 254, Tint(rect, mouse), 1);
    });
}

// The add button stays lit while the tool is armed, and its label then
// follows the pointer everywhere.
void DrawJumperButtons(const QbPoint& mouse) {
    int32_t add = SharedPicture(SlotAddJumper);
    int32_t remove = SharedPicture(SlotDeleteJumper);
    // The add button sits at the screen's top left at its own size; the delete button follows
    // directly to its right.
    ScreenRect addRect = OwnSize(add, 0, 0);
    ScreenRect removeRect = OwnSize(remove, addRect.Width, 0);
    if (addRect.Contains(mouse) || JumperToolState == JumperToolArmed) {
        Picture(add, addRect, 0, 255, HoverTint);
        Label(LangText[AddJumperText], mouse.x + 10, mouse.y - 10);
    } else {
        // Idle buttons are drawn partly transparent and untinted.
        Picture(add, addRect, 0, 196);
    }
    if (removeRect.Contains(mouse)) {
        Picture(remove, removeRect, 0, 255, HoverTint);
        Label(LangText[DeleteJumperText], mouse.x + 10, mouse.y - 10);
    } else {
        Picture(remove, removeRect, 0, 196);
    }
}

void HighlightArea(const ScreenRect& area, const std::string& label, const QbPoint& mouse) {
    qb::DrawRectangle2D(static_cast<float>(area.X), static_cast<float>(area.Y), static_cast<float>(area.Width),
                        static_cast<float>(area.Height), HoverTint, 100, 1);
    Label(label, mouse.x + 10, mouse.y + 10);
}

void DrawClickAreas(ScreenPoint origin, const QbPoint& mouse) {
    for (int32_t v = 1; v <= CabViewCount; ++v) {
        // Only child views of the open view offer a click area. The area is placed relative to the
        // open view's origin, not the child's.
        if (CabViews[v].Parent != OpenCabView) continue;
        ScreenRect area = ClickArea(v, origin);
        if (area.Contains(mouse)) HighlightArea(area, CabViews[v].Caption, mouse);
    }
    // The two plan areas for going back to the cab and for walking around exist only on view 1.
    if (OpenCabView != 1) return;
    ScreenRect cab = PlanArea(MachineRoomCabRect, origin);
    if (cab.Contains(mouse)) HighlightArea(cab, LangText[BackToCabText], mouse);
    ScreenRect walk = PlanArea(MachineRoomWalkRect, origin);
    if (walk.Contains(mouse)) HighlightArea(walk, LangText[WalkAroundText], mouse);
}

bool ShoesOnWheel(int32_t wheelset) {
    const Wheelset& wheel = Wheelsets[wheelset];
    // The shoes count as applied if the wheelset's brake cylinder is above 0.2 atm or if its
    // linked hand brake is applied. Either one is enough.
    if (wheel.BrakeCylinderId > 0 && ReservoirById(wheel.BrakeCylinderId).Pressure > ShoesOnPressure) return true;
    uint8_t handbrake = HandbrakeOfWheelset(wheelset);
    // A hand brake index of 0 or past the table means the wheelset has no hand brake.
    return handbrake > 0 && handbrake <= HandbrakeCount && Handbrakes[handbrake].Applied == 1;
}

void DrawWheelset(int32_t i, ScreenPoint plan, int32_t shoe, const ScreenRect& shoeSize) {
    const Wheelset& wheel = Wheelsets[i];
    int32_t r = wheel.PictureRadius;
    int32_t x = plan.X + wheel.X;
    int32_t y = plan.Y + wheel.Y;
    // A quarter turn of the picture per metre rolled.
    Picture(wheel.Picture, {x - r, y - r, 2 * r, 2 * r}, -RoundInt(wheel.RolledDistance * 90.0));
    // The shoes are tinted from a fixed base plus twice the brake heat, rounded, so hotter shoes
    // are drawn in a different colour.
    uint32_t shoeTint = static_cast<uint32_t>(0x323232 + RoundInt(2.0 * wheel.BrakeHeat));
    int32_t w = shoeSize.Width;
    int32_t h = shoeSize.Height;
    // Applied, the shoes touch the tread; released, they stand 4 pixels off.
    int32_t gap = ShoesOnWheel(i) ? -4 : 0;
    // The left shoe sits outside the wheel's left edge. When applied, the negative gap moves both
    // shoes 4 pixels nearer the centre than when released.
    Picture(shoe, {x - r - w - gap, y - h / 2, w, h}, 0, 255, shoeTint);
    // The right shoe is the same picture turned 180 degrees, placed at the wheel's right edge.
    Picture(shoe, {x + r + gap, y - h / 2, w, h}, 180, 255, shoeTint);
}

}  // namespace

// Geometry ------------------------------------------------------------------------

ScreenPoint ViewOrigin(int32_t view) {
    // An out-of-range view gives the origin (0, 0).
    if (view < 1 || view > CabViewCount) return {};
    return {CabViews[view].X, CabViews[view].Y};
}

bool OpenViewStandsAlone() {
    // This is false whenever no valid view is open, so the plan is then drawn under the view.
    return OpenCabView >= 1 && OpenCabView <= CabViewCount && CabViews[OpenCabView].Parent == StandAloneParent;
}

// Slot 0 and slots past the resource table give texture 0.
int32_t SharedPicture(int slot) { return slot >= 1 && slot < static_cast<int>(ResTextures.size()) ? ResTextures[slot] : 0; }

ScreenRect ScaledPicture(int32_t texture, int32_t x, int32_t y, double scale) {
    TextureSize size = GetTextureSize(texture);
    // For example, a 40 by 20 texture at scale 1.5 gives a 60 by 30 rectangle at (x, y).
    return {x, y, RoundInt(size.Width * scale), RoundInt(size.Height * scale)};
}

int32_t ControlPicture(const CabControl& control) {
    // Position indexes the control's picture list directly; anything outside it gives 0, which
    // DrawControls skips.
    if (control.Position < 0 || control.Position >= CabControlPictureCount) return 0;
    return control.Pictures[static_cast<std::size_t>(control.Position)];
}

ScreenRect ControlRect(const CabControl& control, ScreenPoint origin) {
    return ScaledPicture(ControlPicture(control), origin.X + control.X, origin.Y + control.Y, control.Scale);
}

int32_t HandbrakePicture(const Handbrake& handbrake) {
    return handbrake.Applied ? handbrake.AppliedPicture : handbrake.ReleasedPicture;
}

ScreenRect HandbrakeRect(const Handbrake& handbrake, ScreenPoint origin) {
    return ScaledPicture(HandbrakePicture(handbrake), origin.X + handbrake.X, origin.Y + handbrake.Y,
                         handbrake.Scale);
}

int8_t DevicePictureIndex(const MachineRoomDevice& device) {
    const CircuitElement& element = CircuitElementById(device.ElementId);
    // A closed element starts at index -1 and an open one at 0. A positive device position then
    // overrides both.
    int8_t index = element.Closed ? -1 : 0;
    if (device.Position > 0) index = device.Position;
    // A closed element with a first picture and a return mark of 1 or more shows the extra picture
    // at -2.
    if (index == -1 && device.Pictures[0] != 0 && element.ReturnMark >= 1) index = -2;
    return index;
}

int32_t DevicePicture(const MachineRoomDevice& device, int8_t index) {
    // Indices -2 to 2 map to picture slots 0 to 4; for example -1 reads Pictures[1]. Any other
    // index gives texture 0.
    if (index < -2 || index > 2) return 0;
    return device.Pictures[static_cast<std::size_t>(index + 2)];
}

ScreenRect DeviceRect(const MachineRoomDevice& device, int8_t index, ScreenPoint origin) {
    return ScaledPicture(DevicePicture(device, index), origin.X + device.X, origin.Y + device.Y, device.Scale);
}

ScreenRect ValveRect(const AirValve& valve, ScreenPoint origin) {
    // Every valve uses the closed-valve picture for its size, so its hit area does not change when
    // the valve opens or latches.
    return ScaledPicture(SharedPicture(SlotValveClosed), origin.X + valve.X, origin.Y + valve.Y, valve.Scale);
}

ScreenRect DoorRect(const Door& door, ScreenPoint origin) {
    int32_t height = door.Y2 - door.Y1;
    // State 1 gives the full door rectangle from (X1, Y1) to (X2, Y2).
    if (door.State == 1) return {origin.X + door.X1, origin.Y + door.Y1, door.X2 - door.X1, height};
    // Any other state gives a 20-pixel strip: at the right edge (X2 - 20) when the hinge side is
    // 1, otherwise at X1.
    int32_t x = door.HingeSide == 1 ? door.X2 - OpenDoorStrip : door.X1;
    return {origin.X + x, origin.Y + door.Y1, OpenDoorStrip, height};
}

int32_t TerminalUnderMouse(const QbPoint& mouse) {
    ScreenPoint origin = ViewOrigin(OpenCabView);
    // The search runs from the last terminal down, so where squares overlap the highest-numbered
    // terminal wins. The result is 0 when none is hit.
    for (int32_t i = TerminalPointCount; i >= 1; --i) {
        const TerminalPoint& terminal = TerminalPoints[i];
        if (terminal.View != OpenCabView) continue;
        if (std::abs(mouse.x - (origin.X + terminal.X)) <= terminal.Radius &&
            std::abs(mouse.y - (origin.Y + terminal.Y)) <= terminal.Radius)
            return i;
    }
    return 0;
}

ScreenRect ClickArea(int32_t view, ScreenPoint parentOrigin) {
    const CabView& record = ViewRecord(view);
    // The area corners are stored relative to the parent, so the width is X2 - X1 and the height
    // is Y2 - Y1.
    return {parentOrigin.X + record.AreaX1, parentOrigin.Y + record.AreaY1, record.AreaX2 - record.AreaX1,
            record.AreaY2 - record.AreaY1};
}

ScreenRect PlanArea(const PlanRect& rect, ScreenPoint planOrigin) {
    return {planOrigin.X + rect.Left, planOrigin.Y + rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top};
}

// Drawing ---------------------------------------------------------------------------

void DrawPanels() {
    // With no valid view open, nothing is drawn, not even the plan.
    if (OpenCabView <= 0 || OpenCabView > CabViewCount) return;
    QbPoint mouse = qb::GetMousePos();
    ScreenPoint plan = ViewOrigin(1);
    ScreenPoint origin = ViewOrigin(OpenCabView);
    bool standsAlone = OpenViewStandsAlone();

    if (!standsAlone) {
        // The plan is drawn first so that the open view and all its records lie above it.
        DrawView(1);
        DrawPanelPictures(static_cast<int16_t>(plan.X), static_cast<int16_t>(plan.Y));
        DrawPantographs(plan);
    }
    // View 1 is the plan itself, so it is drawn again only when a different view is open.
    if (OpenCabView > 1) DrawView(OpenCabView);
    DrawAuxMachines(origin);
    DrawControls(origin, mouse);
    DrawHandbrakes(origin, mouse);
    DrawDevices(origin, mouse);
    DrawAirValves(origin, mouse);
    DrawTerminals(origin, mouse);
    DrawJumpers(origin, mouse);
    DrawGauges(origin);
    DrawPanelValueLines();
    DrawCabSwitches(static_cast<int16_t>(origin.X), static_cast<int16_t>(origin.Y));
    DrawPanelItems(static_cast<int16_t>(origin.X), static_cast<int16_t>(origin.Y));
    DrawDoors(origin, mouse);
    // The jumper buttons are left out on stand-alone views, the same as the plan.
    if (!standsAlone) DrawJumperButtons(mouse);
    // The click highlights come last so they lie on top of everything else.
    DrawClickAreas(origin, mouse);
}

void DrawPanelPictures(int16_t x, int16_t y) {
    if (OpenCabView <= 0) return;
    ScreenPoint plan{x, y};
    int32_t shoe = SharedPicture(SlotBrakeShoe);
    // One shoe size is measured once and shared by all wheelsets.
    ScreenRect shoeSize = OwnSize(shoe, 0, 0);
    for (int32_t i = 1; i <= WheelsetCount; ++i) DrawWheelset(i, plan, shoe, shoeSize);
    for (int32_t i = 1; i <= BogieCount; ++i) {
        const Bogie& bogie = Bogies[i];
        Picture(bogie.Picture, OwnSize(bogie.Picture, plan.X + bogie.X, plan.Y + bogie.Y));
    }
    // Below thick smoke the extinguisher is not drawn, so the mouse is read only when it is
    // needed.
    if (SmokeLevel <= ThickSmoke) return;
    QbPoint mouse = qb::GetMousePos();
    int32_t extinguisher = SharedPicture(SlotExtinguisher);
    for (int32_t i = 1; i <= HeatedElementCount; ++i) {
        const HeatedElement& heated = HeatedElements[i];
        if (heated.View != OpenCabView) continue;
        int32_t mx = mouse.x - plan.X;
        int32_t my = mouse.y - plan.Y;
        // The bounds are strict and in plan coordinates, so a pointer exactly on an edge of a
        // heated element does not count.
        if (heated.X1 < mx && mx < heated.X2 && heated.Y1 < my && my < heated.Y2)
            Picture(extinguisher, OwnSize(extinguisher, mouse.x + plan.X, mouse.y + plan.Y));
    }
}

void DrawPanelPolygons(int16_t x, int16_t y, double raise, float scale) {
    // The plan draws one or two pantographs a frame, each still but while
    // it rises or falls: the quads of the last few are kept with the place,
    // raise and scale they were worked out for, and other inputs (a NaN
    // raise never matches) work them out anew.
    struct Pantograph {
        int16_t X = 0, Y = 0;
        double Raise = std::numeric_limits<double>::quiet_NaN();
        float Scale = 0.0f;
        QbPoint2D Quads[5][4] = {};
    };
    // Four cached slots are shared by all calls. A miss overwrites them in turn, round-robin,
    // whether or not the slot was in use.
    static Pantograph kept[4];
    static std::size_t nextKept = 0;
    Pantograph* pantograph = nullptr;
    for (Pantograph& candidate : kept)
        if (candidate.X == x && candidate.Y == y && candidate.Raise == raise && candidate.Scale == scale)
            pantograph = &candidate;
    if (pantograph == nullptr) {
        pantograph = &kept[nextKept];
        nextKept = (nextKept + 1) % std::size(kept);
        *pantograph = {x, y, raise, scale, {}};
        double e = scale;
        // The head rises by 40 scaled pixels from lowered to fully raised.
        double h = 20.0 * scale * raise;
        struct Corner {
            double Dx, Dy, Lift;  // (x + Dx e, y + Dy e - Lift H)
        };
        constexpr Corner Quads[5][4] = {
            {{5, 0, 0}, {0, 5, 0}, {-30, -10, 1}, {-25, -10, 1}},
            {{-25, -10, 1}, {-30, -10, 1}, {20, -20, 2}, {20, -15, 2}},
            {{20, -20, 2}, {20, -15, 2}, {65, -10, 1}, {70, -10, 1}},
            {{65, -10, 1}, {70, -10, 1}, {40, 5, 0}, {35, 0, 0}},
            {{15, -20, 2}, {25, -20, 2}, {20, -5, 2}, {20, -5, 2}},
        };
        for (int q = 0; q < 5; ++q) {
            for (int k = 0; k < 4; ++k) {
                // Dx is scaled by e and rounded; the vertical position also takes away Lift times
                // h, so only the raised corners move.
                pantograph->Quads[q][k].x = static_cast<float>(RoundInt(x + Quads[q][k].Dx * e));
                const Corner& corner = Quads[q][k];
                pantograph->Quads[q][k].y = static_cast<float>(RoundInt(y + corner.Dy * e - corner.Lift * h));
            }
        }
    }
    // Each of the five quads is drawn from the cached corners in one colour.
    for (QbPoint2D* quad : pantograph->Quads) qb::DrawPolygon2D(quad, 3, PantographColour, 255);
}

void DrawPanelItems(int16_t x, int16_t y) {
    QbPoint mouse = qb::GetMousePos();
    ForRecordsOnOpenView(Relays, RelayCount, &Relay::Panel, [&](const Relay& relay) {
        double scale = relay.Scale;
        double left = x + relay.X;
        double top = y + relay.Y;
        // The hover test uses strict bounds on the unrounded scaled size, while the rectangle
        // drawn below uses the rounded size.
        bool hovered = mouse.x > left && mouse.x < left + BreakerWidth * scale && mouse.y > top &&
                       mouse.y < top + BreakerHeight * scale;
        uint32_t tint = hovered ? HoverTint : White;
        ScreenRect rect{x + relay.X, y + relay.Y, RoundInt(BreakerWidth * scale), RoundInt(BreakerHeight * scale)};
        bool on = relay.On != 0;
        // Relay kinds 1 to 3 choose their on and off pictures; any other kind draws nothing.
        switch (relay.Kind) {
            case 1:
                Picture(SharedPicture(on ? SlotBreaker1On : SlotBreaker1Off), rect, 0, 255, tint);
                break;
            case 2:
                Picture(SharedPicture(on ? SlotBreaker2On : SlotBreaker2Off), rect, 0, 255, tint);
                // Tripped free: the handle stays on over open contacts.
                if (on && relay.Armed == 0) Picture(SharedPicture(SlotBreaker2Tripped), rect, 0, 255, tint);
                break;
            case 3:
                Picture(SharedPicture(on ? SlotBreaker3On : SlotBreaker3Off), rect, 0, 255, tint);
                break;
            default:
                break;
        }
    });
}

void ResetPanels() {
    // Only the jumper tool goes back to idle; the cached pictures, counters and pantograph quads
    // are kept.
    JumperToolState = JumperToolIdle;
}
