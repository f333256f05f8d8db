// The automatic layout of a schematic: turns the element graph read from a
// vehicle's schematic files into readable pages. Every vehicle's pages come
// from it, both the strokes the program registers and the sheet pictures the
// build paints, so the two always agree.
//
// Each page is drawn as a ladder of rows. A line of the data ("F → a, b, c")
// becomes a row of symbols joined by conductors; an element's other children
// hang below it on branch rows that drop from its lead, nested so that no
// drop crosses a row. A row whose feeder is not on the page starts with a tag
// naming the feeder; a link ends in a tag naming its far end, or in the
// return symbol for a link to 999. A branch that would make its block too
// wide or too tall becomes a block of its own under its feeder's tag; the
// blocks are fitted onto the page by their shapes, as high and as far left
// as they go. Labels print their text above the element they name; a label
// without an element gets a box of its own in the device strip at the foot
// of the page.
//
// A twin page ("page N twin of B": section 2 of a two-section unit) is not
// laid out again: each of its elements takes the strokes of its section-1
// twin, so one picture serves both pages, and an element drawn on both (a
// train wire) keeps its one set of strokes. A pair drawn or fed differently
// is reported, since its live strokes would no longer lie on the wiring.
//
// An element owns its symbol and the conductor that leaves it; branch drops
// belong to the element they leave, so every stroke shows the potential of
// the wire it draws. Where the data gives stroke counts for a page, shaped
// kinds (3 to 6) must come out exactly from the symbols and line kinds (0 to
// 2) are met by dividing the longest straight strokes of that kind.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "circuits/schematic_format.h"

// One thing printed on a sheet picture, in sheet pixels.
struct SheetInk {
    enum Kind : uint8_t {
        Line,   // (X1, Y1) to (X2, Y2), Size pixels thick
        Box,    // corners (X1, Y1), (X2, Y2), Size pixels thick
        Ring,   // centre (X1, Y1), radius X2, Size pixels thick
        Dot,    // centre (X1, Y1), radius X2
        Text,   // top left (X1, Y1), Size pixels high
    };
    Kind What = Line;
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    int Size = 1;
    bool Faint = false;  // decoration rather than wiring
    std::string Words;   // Text only, UTF-8
};

struct SheetPicture {
    int Width = 0;
    int Height = 0;
    std::vector<SheetInk> Ink;
};

struct SchematicDrawing {
    SchematicDrawingStrokes Strokes;     // what the registration adds
    std::vector<SheetPicture> Pictures;  // by page; [0] unused, empty for a twin page
};

SchematicDrawing LayOutSchematic(const SchematicData& data);

// The width the layout reserves for a text of this size: a little wider than
// the sheets' face draws it, so printed texts never touch.
int SheetTextWidth(const std::string& utf8, int size);
