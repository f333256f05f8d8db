/*
 * Tests the schematic page renderer through the calls it makes on the fake engine. The fixture
 * supplies sheets, wires, labels and marks. `Draw` runs one frame and turns each recorded
 * `DrawLine2D` into a `Stroke`, so tests can check colour, width and screen position. Other tests
 * read the texture, text and circle calls directly. Sheet 1 sits at (50, 30), so a sheet point (x,
 * y) at scale 1 is drawn at (x + 50, y + 30).
 */
#include "render/schematic_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp1251.h"
#include "state/resources.h"
#include "tests/circuits/schematic_page_fixture.h"

using namespace circuit_test;

namespace {

// One recorded line: arguments 0 to 3 are the ends, 4 is the colour and 6 the width; argument 5 is
// not kept.
struct Stroke {
    double X1, Y1, X2, Y2;
    uint32_t Colour;
    double Width;
};

class SchematicPageTest : public SchematicPageFixture {
protected:
    // Clearing first means the returned strokes, and any later `FakeCallsOf`, hold only this
    // frame's calls.
    static std::vector<Stroke> Draw() {
        ClearFakeCalls();
        DrawSchematicPage();
        std::vector<Stroke> strokes;
        for (const FakeCall& call : FakeCallsOf("DrawLine2D"))
            strokes.push_back({call.Args[0], call.Args[1], call.Args[2], call.Args[3],
                               static_cast<uint32_t>(call.Args[4]), call.Args[6]});
        return strokes;
    }
};

}  // namespace

TEST_F(SchematicPageTest, LitWiresTakeTheColourOfTheirOwnersMarks) {
    struct Case {
        const char* name;
        int32_t owner;
        uint32_t colour;
    } cases[] = {
        {"supplied", 10, WireSupplied},
        {"load carrying current", 11, WireCarrying},
        {"connected to the return", 12, WireToReturn},
        {"no mark", 13, WireNoMark},
    };
    // Each owner gets its own wire, stepped 10 down from the one before, so the strokes come back
    // in case order.
    int16_t y = 0;
    for (const Case& c : cases) {
        AddWire(c.owner, 1, 0, y, 100, static_cast<int16_t>(y + 10), WirePlain);
        y = static_cast<int16_t>(y + 10);
    }
    std::vector<Stroke> strokes = Draw();
    ASSERT_EQ(strokes.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(strokes[i].Colour, cases[i].colour) << cases[i].name;
        // The first added wire is read at index 1, so case i maps to wire i + 1.
        EXPECT_EQ(SchematicWires[i + 1].LiveColour, cases[i].colour) << cases[i].name;
        EXPECT_EQ(strokes[i].Width, 2) << cases[i].name;
    }
    // Sheet points are scaled and moved to the sheet's place.
    EXPECT_EQ(strokes[0].X1, 50);
    // Worked example: the first wire (0, 0)–(100, 10) plus the sheet offset (50, 30) gives (50,
    // 30)–(150, 40).
    EXPECT_EQ(strokes[0].Y1, 30);
    EXPECT_EQ(strokes[0].X2, 150);
    EXPECT_EQ(strokes[0].Y2, 40);

    std::vector<FakeCall> background = FakeCallsOf("DrawTexture2D_Simple");
    ASSERT_EQ(background.size(), 1u);
    // The background picture is drawn once at the sheet's place, 800 by 600.
    EXPECT_EQ(background[0].Args, (std::vector<double>{double(SchematicSheets[1].Picture), 50, 30, 800, 600, 0, 0}));
    std::vector<FakeCall> texts = FakeCallsOf("DrawText2D");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Text, "Силовая цепь"_cp);
}

TEST_F(SchematicPageTest, ContactsShowTheirPresentPositionOverThePrintedOne) {
    // Owner 12 is open: its closed stroke is painted over and not drawn, its
    // open stroke is drawn live. Owner 10 is closed: the reverse.
    AddWire1(12, 1, 0, 0, 10, 0);
    AddWire0(12, 1, 0, 0, 10, 5);
    AddWire1(10, 1, 20, 0, 30, 0);
    AddWire0(10, 1, 20, 0, 30, 5);
    std::vector<Stroke> strokes = Draw();
    ASSERT_EQ(strokes.size(), 4u);
    // Paper first: the closed stroke of 12 and the open stroke of 10.
    EXPECT_EQ(strokes[0].Colour, SheetPaper);
    // The closed stroke of 12, (0, 0)–(10, 0), lands at y 30 and is painted over with width 5.
    EXPECT_EQ(strokes[0].Y2, 30);
    EXPECT_EQ(strokes[0].Width, 5);
    EXPECT_EQ(strokes[1].Colour, SheetPaper);
    // The open stroke of 10 starts at sheet x 20, which is screen x 70.
    EXPECT_EQ(strokes[1].X1, 70);
    EXPECT_EQ(strokes[1].Y2, 35);
    // Then live: the open stroke of 12 and the closed stroke of 10.
    EXPECT_EQ(strokes[2].Colour, WireToReturn);
    EXPECT_EQ(strokes[2].Y2, 35);
    EXPECT_EQ(strokes[3].Colour, WireSupplied);
    EXPECT_EQ(strokes[3].Y2, 30);
}

TEST_F(SchematicPageTest, ColoursHoldWhileTheCircuitStepRuns) {
    AddWire(10, 1, 0, 0, 10, 10, WirePlain);
    Draw();
    // The marks of owner 10 change after a first frame, so the next frames show whether the new
    // marks are taken up.
    SetMarks(10, 1, 2);
    // While `CircuitsIdle` is 0 the previous colour stays; only once it is 1 does the new mark
    // show.
    CircuitsIdle.store(0);
    EXPECT_EQ(Draw()[0].Colour, WireSupplied);
    CircuitsIdle.store(1);
    EXPECT_EQ(Draw()[0].Colour, WireToReturn);
}

TEST_F(SchematicPageTest, OnlyTheShownPageIsDrawnAndPageZeroDrawsNothing) {
    AddWire(10, 2, 0, 0, 10, 10, WirePlain);
    // The shown page starts as 1, so a wire on sheet 2 is not drawn.
    EXPECT_TRUE(Draw().empty());
    SchematicPage = 2;
    EXPECT_EQ(Draw().size(), 1u);
    EXPECT_TRUE(FakeCallsOf("DrawText2D").empty());  // no title on sheet 2
    // Page 0 and pages with no sheet make no engine calls at all, not even a background.
    for (int32_t page : {0, 3, -1}) {
        SchematicPage = page;
        Draw();
        EXPECT_TRUE(FakeCallNames().empty()) << page;
    }
}

TEST_F(SchematicPageTest, SymbolsScaleWithTheSheet) {
    // Every symbol size doubles: paper width 5 becomes 10 and a live width of 2 becomes 4.
    SchematicSheets[1].Scale = 2.0f;
    AddWire0(10, 1, 0, 0, 1, 1);
    AddWire3(13, 1, 0, 0, 10, 20);
    AddWire5(13, 1, 0, 0, 10, 20);
    AddWire4(13, 1, 10, 10, 30, 10);
    AddWire6(13, 1, 10, 10, 30, 10);
    AddWire0(12, 1, 0, 0, 1, 1);
    std::vector<Stroke> strokes = Draw();
    // Paper over the closed contact's open stroke; crossed box: four edges
    // and the diagonal; box: four edges; lamp: the cross; the open contact.
    ASSERT_EQ(strokes.size(), 1u + 5u + 4u + 2u + 1u);
    EXPECT_EQ(strokes[0].Colour, SheetPaper);
    EXPECT_EQ(strokes[0].Width, 10);
    EXPECT_EQ(strokes[1].Width, 4);
    // The box (0, 0)–(10, 20) at scale 2 plus (50, 30) is (50, 30)–(70, 70), so its diagonal runs
    // from (50, 70) to (70, 30).
    EXPECT_EQ(strokes[5].X1, 50);  // the diagonal from (x1, y2) to (x2, y1)
    EXPECT_EQ(strokes[5].Y1, 70);
    EXPECT_EQ(strokes[5].X2, 70);
    EXPECT_EQ(strokes[5].Y2, 30);
    std::vector<FakeCall> rings = FakeCallsOf("DrawCircle2D");
    ASSERT_EQ(rings.size(), 6u);
    // Centre (20, 10) x 2 on the sheet at (50, 30); radius |x1 - x2| at scale 2.
    std::vector<double> radii;
    for (const FakeCall& ring : rings) {
        EXPECT_EQ(ring.Args[0], 90);
        EXPECT_EQ(ring.Args[1], 50);
        radii.push_back(ring.Args[2]);
    }
    // Three rings per round symbol, with radii 20, 21 and 19.
    EXPECT_EQ(radii, (std::vector<double>{20, 21, 19, 20, 21, 19}));
    // The lamp's cross ends on the ring's diagonals.
    EXPECT_NEAR(strokes[10].X1, 90 - 0.707 * 20, 1e-4);
    EXPECT_NEAR(strokes[10].Y2, 50 + 0.707 * 20, 1e-4);
    EXPECT_EQ(strokes[12].Colour, WireToReturn);
    EXPECT_EQ(strokes[12].Width, 4);
}

TEST_F(SchematicPageTest, InformationOffNumbersEachElementOnceWithoutDrawingWires) {
    // With information off, wires are not stroked; each run of one owner gets its number at the
    // wire's midpoint, at text scale 0.75.
    ShowInfo = 0;
    AddWire(10, 1, 0, 0, 20, 20, WirePlain);
    AddWire(10, 1, 0, 20, 20, 40, WirePlain);
    AddWire(11, 1, 100, 14, 120, 20, WirePlain);
    AddWire(12, 1, 0, 300, 20, 300, WirePlain);
    AddWire(10, 1, 0, 400, 0, 400, WirePlain);
    std::vector<Stroke> strokes = Draw();
    EXPECT_TRUE(strokes.empty());
    std::vector<FakeCall> texts = FakeCallsOf("DrawText2D");
    ASSERT_EQ(texts.size(), 5u);  // four numbers and the title
    struct Want {
        const char* text;
        double x, y;
    } want[] = {
        {"10", 60, 52},   // y 10 lies within 12 of the start: pushed to 22
        {"11", 160, 59},  // y 17 within 12 of 22: pushed to 29
        {"12", 60, 330},
        {"10", 50, 430},  // the same owner again after another one
    };
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(texts[i].Text, want[i].text) << i;
        EXPECT_EQ(texts[i].Args[1], want[i].x) << i;
        EXPECT_EQ(texts[i].Args[2], want[i].y) << i;
        EXPECT_EQ(texts[i].Args[3], ElementNumberColour) << i;
        EXPECT_FLOAT_EQ(static_cast<float>(texts[i].Args[5]), 0.75f) << i;
    }
}

TEST_F(SchematicPageTest, HoverShowsEveryLabelUnderTheMouseEdgesIncluded) {
    // Label rectangles are in sheet units; the first covers screen (60, 40)–(110, 70) and the
    // second (100, 60)–(140, 120).
    AddSchematicLabel(1, 10, 10, 60, 40, "Контактор"_cp);
    AddSchematicLabel(1, 50, 30, 90, 90, "Реле"_cp);
    AddSchematicLabel(2, 0, 0, 500, 500, "Other page");
    struct Case {
        const char* name;
        int x, y;
        std::vector<std::string> shown;
    } cases[] = {
        {"inside the first", 80, 50, {"Контактор"_cp}},
        {"on the top-left corner", 60, 40, {"Контактор"_cp}},
        {"on the bottom-right corner", 110, 70, {"Контактор"_cp, "Реле"_cp}},
        {"in both", 105, 65, {"Контактор"_cp, "Реле"_cp}},
        {"outside", 59, 39, {}},
    };
    for (const Case& c : cases) {
        Fake.MouseX = c.x;
        Fake.MouseY = c.y;
        Draw();
        std::vector<std::string> shown;
        for (const FakeCall& text : FakeCallsOf("DrawText2D"))
            if (text.Text != "Силовая цепь"_cp) shown.push_back(text.Text);
        EXPECT_EQ(shown, c.shown) << c.name;
    }
}

TEST_F(SchematicPageTest, TapDiagramOfItsVehicleIsDrawnEvenWithoutAPage) {
    // The drawer is a lambda with no capture, so the counter is static; resetting it keeps
    // repeated runs independent.
    static int calls = 0;
    calls = 0;
    TapDiagramDrawer = [] { ++calls; };
    SchematicPage = 0;
    // The drawer runs for this vehicle type even though the page is 0, and not for the test
    // vehicle.
    LocomotiveType = TapDiagramLocomotiveType;
    DrawSchematicPage();
    LocomotiveType = TestVehicleType;
    DrawSchematicPage();
    // Cleared so that no later test calls into this lambda.
    TapDiagramDrawer = nullptr;
    EXPECT_EQ(calls, 1);
}
