#include "circuits/schematic_view.h"

#include <algorithm>

#include "circuits/circuit_model.h"
#include "platform/rounding.h"
#include "state/resources.h"
#include "state/settings.h"

namespace {

// Where a page's top left goes on one axis so that its strokes from low to
// high (sheet pixels) are seen on a screen of the given size.
int16_t OpeningOffset(double low, double high, double pageSize, double screenSize) {
    if (low < screenSize && high >= 0) return 0;
    double offset = screenSize / 10 - low;
    // The page's far edge stays on the screen, the near one off it.
    offset = std::max(offset, std::min(0.0, screenSize - pageSize));
    offset = std::min(offset, 0.0);
    return static_cast<int16_t>(RoundInt(offset));
}

}  // namespace

void OpenSheetsAtTheirStrokes() {
    for (int32_t page = 1; page <= SchematicSheetCount && page < static_cast<int32_t>(SchematicSheets.size()); ++page) {
        double left = 0, top = 0, right = 0, bottom = 0;
        bool any = false;
        for (int32_t i = 1; i <= SchematicWireCount; ++i) {
            const SchematicWire& wire = SchematicWires[i];
            if (wire.Page != page) continue;
            const double x1 = std::min(wire.X1, wire.X2), x2 = std::max(wire.X1, wire.X2);
            const double y1 = std::min(wire.Y1, wire.Y2), y2 = std::max(wire.Y1, wire.Y2);
            left = any ? std::min(left, x1) : x1;
            right = any ? std::max(right, x2) : x2;
            top = any ? std::min(top, y1) : y1;
            bottom = any ? std::max(bottom, y2) : y2;
            any = true;
        }
        if (!any) continue;
        SchematicSheet& sheet = SchematicSheets[page];
        const bool seen = left < ScreenWidth && right >= 0 && top < ScreenHeight && bottom >= 0;
        if (seen) continue;
        sheet.X = OpeningOffset(left, right, sheet.Width, ScreenWidth);
        sheet.Y = OpeningOffset(top, bottom, sheet.Height, ScreenHeight);
    }
}
