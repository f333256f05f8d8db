#include "circuits/schematic_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp1251.h"
#include "state/resources.h"
#include "tests/circuits/schematic_page_fixture.h"

using namespace circuit_test;

namespace {

class SchematicViewTest : public SchematicPageFixture {};

}  // namespace

// A page whose strokes lie off the screen where it opens is moved so that
// they are seen, its far edges kept on the screen; a page with a stroke on
// the screen, and a page without strokes, stay where they are.
TEST_F(SchematicViewTest, PagesOpenWhereTheirStrokesAre) {
    ASSERT_EQ(ScreenWidth, 1024);
    ASSERT_EQ(ScreenHeight, 768);
    struct Case {
        const char* Name;
        int Width, Height;
        int16_t X1, Y1, X2, Y2;  // the page's one stroke; X1 < 0 for none
        int16_t OpenX, OpenY;
    };
    const Case cases[] = {
        {"strokes near the top", 800, 600, 10, 20, 300, 100, 0, 0},
        {"strokes low on a tall page", 320, 1480, 133, 1365, 203, 1441, 0, 768 - 1480},
        {"strokes low, the page just taller", 320, 900, 100, 800, 150, 850, 0, 768 - 900},
        {"strokes far right on a wide page", 3000, 600, 2500, 50, 2600, 60, 1024 - 3000, 0},
        {"strokes off both ways on a large page", 5000, 5000, 2000, 3000, 2100, 3100, 102 - 2000, 77 - 3000},
        {"a stroke reaching onto the screen", 800, 1480, 100, 700, 100, 1400, 0, 0},
        {"no strokes", 320, 1480, -1, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SchematicSheets.assign(1, SchematicSheet());
        SchematicSheetCount = 0;
        SchematicWires.assign(1, SchematicWire());
        SchematicWireCount = 0;
        Fake.TextureSizes["page.bmp"] = {c.Width, c.Height};
        AddSchematicSheet("page.bmp", "");
        if (c.X1 >= 0) AddWire(10, 1, c.X1, c.Y1, c.X2, c.Y2, WirePlain);
        OpenSheetsAtTheirStrokes();
        EXPECT_EQ(SchematicSheets[1].X, c.OpenX);
        EXPECT_EQ(SchematicSheets[1].Y, c.OpenY);
    }
}
