/*
 * Draws the current schematic sheet scaled onto the screen. With the information layer on, it
 * repaints the wires live from the circuit model. Each frame DrawSchematicPage checks the page
 * number against the sheet table and draws the sheet picture. It then draws either the live wires
 * or the element numbers, then the title and the hover labels, and last the tap diagram hook. The
 * live pass finds each wire's owning element through a slot table cached in Owners. That table is
 * rebuilt when the model generation or either count changes, and ResetSchematicPage drops it.
 */
#include "render/schematic_page.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "circuits/circuit_model.h"
#include "platform/rounding.h"
#include "render/widgets.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/resources.h"
#include "state/settings.h"

namespace {

// Example: if two elements' midpoints fall at y 100 and 106, they differ by less than 12, so the
// second number is printed at 118.
constexpr int32_t NumberSpacing = 12;  // pixels between element numbers stacked close
// Offsetting by 0.707 r along both axes lands on the ring at 45 degrees, since 0.707 is about one
// over the square root of two.
constexpr double LampCross = 0.707;    // the lamp cross ends on the ring's diagonals

// Owner slots of the wires, looked up once rather than in every frame.
struct OwnerSlots {
    // These three fields are the cache key: the generation and both counts the table was built
    // for. Any mismatch rebuilds Slots.
    uint32_t Generation = 0;
    int32_t Wires = -1;
    int32_t Elements = -1;
    // Indexed by wire number from 1; entry 0 is unused and stays 0.
    std::vector<int32_t> Slots;
};
OwnerSlots Owners;

// The starting counts of -1 force a build on the first call for any non-negative wire count.
const std::vector<int32_t>& WireOwnerSlots() {
    if (Owners.Generation != CircuitModelGeneration || Owners.Wires != SchematicWireCount ||
        Owners.Elements != SchematicElementCount) {
        Owners.Generation = CircuitModelGeneration;
        Owners.Wires = SchematicWireCount;
        Owners.Elements = SchematicElementCount;
        Owners.Slots.assign(static_cast<std::size_t>(SchematicWireCount) + 1, 0);
        // Each owner id is turned into an element slot once, so the draw loops can index
        // CircuitElements directly.
        for (int32_t i = 1; i <= SchematicWireCount; ++i)
            Owners.Slots[i] = CircuitElementIndex.Slot(SchematicWires[i].OwnerId);
    }
    return Owners.Slots;
}

// Maps sheet coordinates to whole screen pixels by scaling, adding the sheet offset and rounding.
// For example, x 40 at scale 1.5 on a sheet at X 100 gives 160.
struct Page {
    const SchematicSheet& Sheet;
    double Scale;

    float X(double x) const { return static_cast<float>(RoundInt(x * Scale + Sheet.X)); }
    float Y(double y) const { return static_cast<float>(RoundInt(y * Scale + Sheet.Y)); }
};

// Later checks win, so any return mark of 1 or 2 overrides the supply mark. An element with supply
// 1 and return 2 draws green; marks outside these values leave the wire black.
uint32_t MarkColour(const CircuitElement& owner) {
    uint32_t colour = WireNoMark;
    if (owner.SupplyMark == 1) colour = WireSupplied;
    if (owner.ReturnMark == 1) colour = WireCarrying;
    if (owner.ReturnMark == 2) colour = WireToReturn;
    return colour;
}

void Line(float x1, float y1, float x2, float y2, uint32_t colour, float width) {
    qb::DrawLine2D(x1, y1, x2, y2, colour, 255, width, 0);
}

// The centre is the midpoint of the wire's box and the radius is half its width; for example, X1
// 10 and X2 30 at scale 1 give r 10. Drawing at r, r+1 and r-1 thickens the ring.
void DrawRing(const Page& page, const SchematicWire& wire, uint32_t colour, float width, bool withCross) {
    double cx = RoundInt((wire.X1 + wire.X2) * page.Scale / 2) + page.Sheet.X;
    double cy = RoundInt((wire.Y1 + wire.Y2) * page.Scale / 2) + page.Sheet.Y;
    double r = RoundInt(std::abs(wire.X1 - wire.X2) * page.Scale / 2);
    for (double radius : {r, r + 1, r - 1})
        qb::DrawCircle2D(static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(radius), colour, 255);
    if (!withCross) return;
    double d = LampCross * r;
    Line(static_cast<float>(cx - d), static_cast<float>(cy - d), static_cast<float>(cx + d),
         static_cast<float>(cy + d), colour, width);
    Line(static_cast<float>(cx + d), static_cast<float>(cy - d), static_cast<float>(cx - d),
         static_cast<float>(cy + d), colour, width);
}

// ownerClosed decides which contact stroke appears: a closed contact's line only while its owner
// is closed, an open one's only while it is open. The width is twice the scale, rounded; for
// example, scale 1.2 gives 2.
void DrawLiveWire(const Page& page, const SchematicWire& wire, bool ownerClosed) {
    float x1 = page.X(wire.X1), y1 = page.Y(wire.Y1), x2 = page.X(wire.X2), y2 = page.Y(wire.Y2);
    float width = static_cast<float>(RoundInt(2 * page.Scale));
    uint32_t colour = wire.LiveColour;
    switch (wire.Kind) {
        case WirePlain: Line(x1, y1, x2, y2, colour, width); break;
        case WireClosedContact:
            if (ownerClosed) Line(x1, y1, x2, y2, colour, width);
            break;
        case WireOpenContact:
            if (!ownerClosed) Line(x1, y1, x2, y2, colour, width);
            break;
        // Both box kinds draw four sides; the crossed kind adds a diagonal from (x1, y2) to (x2,
        // y1).
        case WireBoxCrossed:
        case WireBox:
            Line(x1, y1, x2, y1, colour, width);
            Line(x2, y1, x2, y2, colour, width);
            Line(x2, y2, x1, y2, colour, width);
            Line(x1, y2, x1, y1, colour, width);
            if (wire.Kind == WireBoxCrossed) Line(x1, y2, x2, y1, colour, width);
            break;
        case WireLamp: DrawRing(page, wire, colour, width, true); break;
        case WireRing: DrawRing(page, wire, colour, width, false); break;
        default: break;
    }
}

// The erase pass must come first, or its wide paper strokes would cover the live lines drawn after
// it.
void DrawLivePage(const Page& page) {
    const std::vector<int32_t>& owners = WireOwnerSlots();
    // The printed sheet shows every contact in one position; the stroke of
    // the position that does not apply now is painted over first.
    float paperWidth = static_cast<float>(RoundInt(5 * page.Scale));
    for (int32_t i = 1; i <= SchematicWireCount; ++i) {
        const SchematicWire& wire = SchematicWires[i];
        if (wire.Page != SchematicPage) continue;
        // owners is indexed by wire number and holds element slots, not ids.
        bool closed = CircuitElements[owners[i]].Closed == 1;
        if ((wire.Kind == WireOpenContact && closed) || (wire.Kind == WireClosedContact && !closed))
            Line(page.X(wire.X1), page.Y(wire.Y1), page.X(wire.X2), page.Y(wire.Y2), SheetPaper, paperWidth);
    }
    // Colours are taken only from settled marks: while a circuit step runs,
    // the last idle frame's colours stand.
    bool settled = CircuitsIdle.load() == 1;
    for (int32_t i = 1; i <= SchematicWireCount; ++i) {
        SchematicWire& wire = SchematicWires[i];
        if (wire.Page != SchematicPage) continue;
        const CircuitElement& owner = CircuitElements[owners[i]];
        // Outside idle frames, LiveColour keeps the value from the last settled frame.
        if (settled) wire.LiveColour = MarkColour(owner);
        DrawLiveWire(page, wire, owner.Closed == 1);
    }
}

// Prints an owner's number once per run of consecutive wires with that owner. The same owner
// appearing again after another owner prints again. lastY is in scaled sheet pixels, before the
// sheet offset.
void DrawElementNumbers(const Page& page) {
    int32_t lastOwner = 0;
    int32_t lastY = 0;
    for (int32_t i = 1; i <= SchematicWireCount; ++i) {
        const SchematicWire& wire = SchematicWires[i];
        if (wire.Page != SchematicPage || wire.OwnerId == lastOwner) continue;
        int32_t mx = RoundInt((wire.X1 + wire.X2) * page.Scale / 2);
        int32_t my = RoundInt((wire.Y1 + wire.Y2) * page.Scale / 2);
        // Numbers of neighbouring elements would print over each other.
        if (std::abs(my - lastY) < NumberSpacing) my += NumberSpacing;
        lastY = my;
        lastOwner = wire.OwnerId;
        qb::DrawText2D(MainFont, static_cast<float>(page.Sheet.X + mx), static_cast<float>(page.Sheet.Y + my),
                       std::to_string(wire.OwnerId).c_str(), ElementNumberColour, 255, 0.75f);
    }
}

// Each label whose mapped box holds the pointer, edges included, is drawn 5 pixels below and right
// of it. Overlapping boxes each draw their label.
void DrawHoverLabels(const Page& page) {
    QbPoint mouse = qb::GetMousePos();
    for (int32_t i = 1; i <= SchematicLabelCount; ++i) {
        const SchematicLabel& label = SchematicLabels[i];
        if (label.Page != SchematicPage) continue;
        if (mouse.x < page.X(label.X1) || mouse.x > page.X(label.X2) || mouse.y < page.Y(label.Y1) ||
            mouse.y > page.Y(label.Y2))
            continue;
        DrawTextLabel(label.Text, static_cast<int16_t>(mouse.x + 5), static_cast<int16_t>(mouse.y + 5), 0.5, 200, 255,
                      0xFFFFFF, 0x000000);
    }
}

}  // namespace

// A page of 0 or out of range draws no sheet, but control still reaches the tap diagram hook
// below.
void DrawSchematicPage() {
    if (SchematicPage > 0 && SchematicPage <= SchematicSheetCount &&
        SchematicPage < static_cast<int32_t>(SchematicSheets.size())) {
        const SchematicSheet& sheet = SchematicSheets[SchematicPage];
        Page page{sheet, sheet.Scale};
        // The picture is stretched to the sheet's width and height times its scale.
        qb::DrawTexture2D_Simple(sheet.Picture, sheet.X, sheet.Y, static_cast<float>(RoundInt(sheet.Width * page.Scale)),
                                 static_cast<float>(RoundInt(sheet.Height * page.Scale)), 0, 0);
        if (ShowInfo == 1)
            DrawLivePage(page);
        else
            DrawElementNumbers(page);
        if (!sheet.Title.empty()) qb::DrawText2D(MainFont, 10, 10, sheet.Title.c_str(), 0x000000, 255, 1.0f);
        DrawHoverLabels(page);
    }
    // Runs whenever that vehicle type is driven and a drawer is installed, whatever the page.
    if (LocomotiveType == TapDiagramLocomotiveType && TapDiagramDrawer) TapDiagramDrawer();
}

// A fresh OwnerSlots restores the -1 counts, so the next live draw rebuilds the table.
void ResetSchematicPage() { Owners = OwnerSlots(); }
