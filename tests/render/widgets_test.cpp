/*
 * Tests the 2D widget routines against a fake engine that records each engine call with its
 * arguments. Covered are the options pop-up menu, panel frames, text labels and buttons, the
 * uncoupling handle, the cab-change icon and the animated panel value lines. SetUp resets all
 * globals and installs the fake before every test. A test then poses the mouse and the globals a
 * widget reads, clears the recorded calls, draws once, and compares the recorded calls and any
 * globals the widget changed. Most tests walk a table of cases under SCOPED_TRACE, so a failure
 * names its case.
 */
#include "render/widgets.h"

#include <gtest/gtest.h>

#include "program/reset.h"
#include "state/cab_views.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/resources.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/support/fake_engine.h"

namespace {

class WidgetsTest : public ::testing::Test {
   protected:
    // The screen size of 1024 x 768 is what the centring arithmetic in the menu test assumes. The
    // font 3 is the value the menu test expects as the first text argument.
    void SetUp() override {
        ResetAllState();
        InstallFakeEngine();
        ScreenWidth = 1024;
        ScreenHeight = 768;
        MainFont = 3;
    }
    // The widgets read the fake's mouse position and left button when they draw, so a test must
    // call this before drawing. With leftDown omitted the button is up.
    static void MouseAt(int x, int y, bool leftDown = false) {
        Fake.MouseX = x;
        Fake.MouseY = y;
        Fake.LeftButton = leftDown;
    }
};

// DrawLine2D arguments: x1, y1, x2, y2, colour, alpha, width, flag.
struct Segment {
    // Only the first seven DrawLine2D arguments are kept, so the trailing flag is never compared.
    double x1, y1, x2, y2;
    uint32_t colour;
    int alpha;
    double width;
};

// Keeps the recorded call order, so index positions in the tests reflect the order in which the
// widget drew its lines.
std::vector<Segment> DrawnLines() {
    std::vector<Segment> lines;
    for (const FakeCall& call : FakeCallsOf("DrawLine2D"))
        lines.push_back({call.Args[0], call.Args[1], call.Args[2], call.Args[3], static_cast<uint32_t>(call.Args[4]),
                         static_cast<int>(call.Args[5]), call.Args[6]});
    return lines;
}

// Each field is compared on its own and tagged with the label, so a failure says which segment and
// which coordinate differ.
void ExpectSegment(const Segment& got, const Segment& want, const std::string& what) {
    EXPECT_DOUBLE_EQ(got.x1, want.x1) << what;
    EXPECT_DOUBLE_EQ(got.y1, want.y1) << what;
    EXPECT_DOUBLE_EQ(got.x2, want.x2) << what;
    EXPECT_DOUBLE_EQ(got.y2, want.y2) << what;
    EXPECT_EQ(got.colour, want.colour) << what;
    EXPECT_EQ(got.alpha, want.alpha) << what;
    EXPECT_DOUBLE_EQ(got.width, want.width) << what;
}

}  // namespace

// Options menu ---------------------------------------------------------------------

TEST_F(WidgetsTest, MenuEntriesAreCutAndTheTableRefusesTheOverflow) {
    // The 130-character entry is accepted but cut to 100 characters. Entries start at index 1, and
    // slot 0 stays unused.
    EXPECT_TRUE(AddOptionsMenuItem(std::string(130, 'x'), 1));
    EXPECT_EQ(OptionsMenu[1].Text.size(), 100u);
    EXPECT_EQ(OptionsMenu[1].Kind, 1);
    // Slots 2 to 255 fill the table to its limit.
    for (int i = 2; i <= 255; ++i) EXPECT_TRUE(AddOptionsMenuItem("e", 0));
    // The 256th entry is refused, the count stays at 255, and the storage keeps one extra slot for
    // the unused index 0.
    EXPECT_FALSE(AddOptionsMenuItem("one too many", 0));
    EXPECT_EQ(OptionsMenuCount, 255);
    EXPECT_EQ(OptionsMenu.size(), 256u);
}

TEST_F(WidgetsTest, MenuPlacesRowsHoverAndCheckBoxes) {
    // Rows 25 px tall; text 8 px a character. Widths with the check-box room
    // and the 10 px margin: 64 + 0 + 10, 48 + 25 + 10, 96 + 25 + 10 = 131, so
    // the menu stands at X = (1024 - 131) / 2 = 446 and, 75 px tall, at
    // Y = (768 - 75) / 2 = 346 (halves dropped).
    Fake.TextHeight = 25;
    AddOptionsMenuItem("Continue", 0);
    AddOptionsMenuItem("Lights", 1);
    AddOptionsMenuItem("Long shadows", 2);
    const int X = 446, Y = 346, W = 131, h = 25, alpha = 180;
    // Index 0 is unused so that the indexes match the 1-based menu rows. Row 3, for example,
    // starts at 346 + 50 = 396.
    const int rowTop[4] = {0, Y, Y + h, Y + 2 * h};
    // Rows of kind 1 or 2 reserve one row height (25 px) left of the label for a check box; kind 0
    // reserves none.
    const int boxRoom[4] = {0, 0, h, h};

    // A hover of 0 means no row. The cases show that every edge is exclusive: the row boundary at
    // Y + h, the left edge X, the right edge X + W and the top Y all count as outside.
    struct Case {
        const char* name;
        int mouseX, mouseY;
        int hover;
    } cases[] = {
        {"away", 10, 10, 0},
        {"inside row 1", 500, Y + 10, 1},
        {"inside row 2", X + 1, Y + h + 1, 2},
        {"inside row 3", X + W - 1, Y + 3 * h - 1, 3},
        {"on the boundary of rows 1 and 2", 500, Y + h, 0},
        {"on the left edge", X, Y + 10, 0},
        {"on the right edge", X + W, Y + 10, 0},
        {"above the menu", 500, Y, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing first means only this draw's calls are counted.
        ClearFakeCalls();
        MouseAt(c.mouseX, c.mouseY);
        DrawPopupMenu2D(alpha);
        EXPECT_EQ(OptionsMenuHover, c.hover);

        // One gradient fill forms the frame, with a 5 px margin all round: at (441, 341), 141 wide
        // and 85 tall.
        auto frame = FakeCallsOf("DrawRectangle2D_Fill_VertexColor");
        ASSERT_EQ(frame.size(), 1u);
        EXPECT_EQ(frame[0].Args[0], X - 5);
        EXPECT_EQ(frame[0].Args[1], Y - 5);
        EXPECT_EQ(frame[0].Args[2], W + 10);
        EXPECT_EQ(frame[0].Args[3], 3 * h + 10);
        EXPECT_EQ(frame[0].Args[4], 0x888888);
        EXPECT_EQ(frame[0].Args[6], 0x222222);
        EXPECT_EQ(frame[0].Args[8], alpha);

        // One text per row at the label's offset (x - 7 + 11, y - 14 + 14 at scale 1).
        auto texts = FakeCallsOf("DrawText2D");
        ASSERT_EQ(texts.size(), 3u);
        std::vector<FakeCall> labelBoxes, outlines, ticks;
        // The rectangles are sorted by their arguments. Args[6] of 0 marks a check-box outline,
        // and a white colour marks a tick. The label boxes use 0x777777 or 0x222222, so they never
        // fall into either group.
        for (const FakeCall& r : FakeCallsOf("DrawRectangle2D")) {
            if (r.Args[6] == 0)
                outlines.push_back(r);
            else if (r.Args[4] == 0xFFFFFF)
                ticks.push_back(r);
            else
                labelBoxes.push_back(r);
        }
        ASSERT_EQ(labelBoxes.size(), 3u);
        for (int i = 1; i <= 3; ++i) {
            SCOPED_TRACE(i);
            const FakeCall& text = texts[i - 1];
            const FakeCall& box = labelBoxes[i - 1];
            EXPECT_EQ(text.Text, OptionsMenu[i].Text);
            EXPECT_EQ(text.Args[0], 3);
            EXPECT_EQ(text.Args[1], X + boxRoom[i] + 4);
            EXPECT_EQ(text.Args[2], rowTop[i]);
            EXPECT_EQ(text.Args[3], 0xFFFFFF);
            EXPECT_EQ(box.Args[0], X + boxRoom[i]);
            EXPECT_EQ(box.Args[1], rowTop[i]);
            EXPECT_EQ(box.Args[3], h);
            // The hovered row gets a visible box in 0x222222 at the menu alpha and fully opaque
            // text. Every other row gets a box with alpha 0 and text at the menu alpha.
            if (i == c.hover) {
                EXPECT_EQ(box.Args[4], 0x222222);
                EXPECT_EQ(box.Args[5], alpha);
                EXPECT_EQ(text.Args[4], 255);
            } else {
                EXPECT_EQ(box.Args[4], 0x777777);
                EXPECT_EQ(box.Args[5], 0);
                EXPECT_EQ(text.Args[4], alpha);
            }
        }
        // Check boxes: an outline for rows 2 and 3, the tick only for row 3.
        ASSERT_EQ(outlines.size(), 2u);
        // Outlines sit 5 px inside the row's check-box room, 25 - 10 = 15 px square, in the order
        // of rows 2 then 3.
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(outlines[k].Args[0], X + 5);
            EXPECT_EQ(outlines[k].Args[1], rowTop[k + 2] + 5);
            EXPECT_EQ(outlines[k].Args[2], h - 10);
            EXPECT_EQ(outlines[k].Args[3], h - 10);
            EXPECT_EQ(outlines[k].Args[4], 0xFFFFFF);
            EXPECT_EQ(outlines[k].Args[5], alpha);
        }
        // The tick is inset 9 px and 25 - 18 = 7 px wide, and it appears only for the kind-2 row.
        ASSERT_EQ(ticks.size(), 1u);
        EXPECT_EQ(ticks[0].Args[0], X + 9);
        EXPECT_EQ(ticks[0].Args[1], rowTop[3] + 9);
        EXPECT_EQ(ticks[0].Args[2], h - 18);
        EXPECT_EQ(ticks[0].Args[5], alpha);
    }
}

// With no entries the menu resets a stale hover to 0 and makes no engine call at all, not even a
// text measurement.
TEST_F(WidgetsTest, EmptyMenuDrawsNothingAndHoversNothing) {
    OptionsMenuHover = 4;
    DrawPopupMenu2D(200);
    EXPECT_EQ(OptionsMenuHover, 0);
    EXPECT_TRUE(FakeCallNames().empty());
}

// Plain widgets -----------------------------------------------------------------

TEST_F(WidgetsTest, PanelFrameDrawsGradientOutlineAndHighlights) {
    // The expected highlight colours agree with adding 0x44 to each channel, capped at 0xFF (0x88
    // becomes 0xCC, 0xDD is held at 0xFF). The outline alphas agree with alpha + 64, capped at 255
    // (150 becomes 214, 200 is held at 255).
    struct Case {
        const char* name;
        uint32_t top, bottom;
        int alpha;
        uint32_t topLine, bottomLine;
        int outlineAlpha;
    } cases[] = {
        {"grey menu", 0x888888, 0x222222, 150, 0xCCCCCC, 0x666666, 214},
        {"light top capped at white", 0xDDDDDD, 0x000000, 200, 0xFFFFFF, 0x444444, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearFakeCalls();
        DrawPanelFrame(10, 20, 100, 50, c.top, c.bottom, c.alpha);
        auto fill = FakeCallsOf("DrawRectangle2D_Fill_VertexColor");
        ASSERT_EQ(fill.size(), 1u);
        // The fill arguments are x, y, width and height, then four corner colours (top, top,
        // bottom, bottom) and four equal corner alphas.
        std::vector<double> want = {10,
                                    20,
                                    100,
                                    50,
                                    double(c.top),
                                    double(c.top),
                                    double(c.bottom),
                                    double(c.bottom),
                                    double(c.alpha),
                                    double(c.alpha),
                                    double(c.alpha),
                                    double(c.alpha)};
        EXPECT_EQ(fill[0].Args, want);
        auto lines = DrawnLines();
        ASSERT_EQ(lines.size(), 6u);
        // The outline runs clockwise from the top-left corner of the 10..110 x 20..70 frame, in
        // black at width 0.5 with the raised alpha.
        ExpectSegment(lines[0], {10, 20, 110, 20, 0, c.outlineAlpha, 0.5}, "outline top");
        ExpectSegment(lines[1], {110, 20, 110, 70, 0, c.outlineAlpha, 0.5}, "outline right");
        ExpectSegment(lines[2], {110, 70, 10, 70, 0, c.outlineAlpha, 0.5}, "outline bottom");
        ExpectSegment(lines[3], {10, 70, 10, 20, 0, c.outlineAlpha, 0.5}, "outline left");
        // The highlights lie one pixel inside the frame, at y 21 and y 69, and stop at x 109.
        ExpectSegment(lines[4], {10, 21, 109, 21, c.topLine, c.alpha, 1.0}, "top highlight");
        ExpectSegment(lines[5], {10, 69, 109, 69, c.bottomLine, c.alpha, 1.0}, "bottom highlight");
    }
}

TEST_F(WidgetsTest, LabelBoxAndTextFollowTheScaleRoundedHalfToEven) {
    // "Abcd": 4 characters of 8 px at the scale, truncated by the fake; 16 px tall.
    struct Case {
        const char* name;
        double scale;
        int boxWidth, boxHeight, textDx, textDy;
    } cases[] = {
        {"scale 1", 1.0, 32 + 7, 16, 4, 0},
        {"scale 0.75", 0.75, 24 + 5, 12, 1, -4},  // [5.25] = 5, [8.25] = 8, [10.5] = 10
        {"scale 0.5", 0.5, 16 + 4, 8, -1, -7},    // [3.5] = 4, [5.5] = 6
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearFakeCalls();
        // The arguments, as the assertions read them, are the text, the position, the scale, the
        // box alpha 90, the text alpha 170, the box colour and the text colour.
        DrawTextLabel("Abcd", 100, 200, c.scale, 90, 170, 0x112233, 0x445566);
        auto boxes = FakeCallsOf("DrawRectangle2D");
        auto texts = FakeCallsOf("DrawText2D");
        ASSERT_EQ(boxes.size(), 1u);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(boxes[0].Args,
                  (std::vector<double>{100, 200, double(c.boxWidth), double(c.boxHeight), 0x112233, 90, 1}));
        EXPECT_EQ(texts[0].Text, "Abcd");
        EXPECT_EQ(texts[0].Args[1], 100 + c.textDx);
        EXPECT_EQ(texts[0].Args[2], 200 + c.textDy);
        EXPECT_EQ(texts[0].Args[3], 0x445566);
        EXPECT_EQ(texts[0].Args[4], 170);
        EXPECT_FLOAT_EQ(texts[0].Args[5], c.scale);
        // The label measures its text's width and then its height before drawing the box and then
        // the text, and it makes no other engine call.
        EXPECT_EQ(FakeCallNames(),
                  (std::vector<std::string>{"GetTextWidth", "GetTextHeight", "DrawRectangle2D", "DrawText2D"}));
    }
}

TEST_F(WidgetsTest, ButtonLightsUnderTheMouseAndReportsThePress) {
    // "Go" at scale 1: box 16 + 7 = 23 wide, 16 tall, at (100, 200); the
    // bounds count as inside.
    struct Case {
        const char* name;
        int mouseX, mouseY;
        bool leftDown;
        int boxAlpha, textAlpha;
        int wantBoxAlpha, wantTextAlpha;
        bool pressed;
    } cases[] = {
        {"away, button down", 50, 50, true, 100, 150, 100, 150, false},
        {"over, no button", 110, 210, false, 100, 150, 204, 254, false},
        {"over, button down", 110, 210, true, 100, 150, 204, 254, true},
        {"top-left corner", 100, 200, true, 100, 150, 204, 254, true},
        {"bottom-right corner", 123, 216, true, 100, 150, 204, 254, true},
        {"just past the right edge", 124, 210, true, 100, 150, 100, 150, false},
        {"box already bright stays opaque", 110, 210, false, 200, 100, 255, 254, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearFakeCalls();
        MouseAt(c.mouseX, c.mouseY, c.leftDown);
        EXPECT_EQ(DrawTextButton("Go", 100, 200, 1.0, c.boxAlpha, c.textAlpha, 0, 0xFFFFFF), c.pressed);
        auto boxes = FakeCallsOf("DrawRectangle2D");
        auto texts = FakeCallsOf("DrawText2D");
        ASSERT_EQ(boxes.size(), 1u);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(boxes[0].Args[2], 23);
        EXPECT_EQ(boxes[0].Args[5], c.wantBoxAlpha);
        EXPECT_EQ(texts[0].Args[4], c.wantTextAlpha);
    }
}

TEST_F(WidgetsTest, UncouplingHandleOpensOnlyWhenTheCouplingGivesWay) {
    // s = 1.5: width [3] = 3 normally and [4.5] = 4 under the mouse; opening
    // [10.5] = 10 when it gives way, else [1.5] = 2. The arms are 15 px.
    struct Case {
        const char* name;
        int mouseX, mouseY;
        bool leftDown;
        float slack;
        double netForce;
        double width;
        uint32_t colour;
        int opening;
        bool uncoupled;
    } cases[] = {
        {"mouse away", 200, 200, true, 0.1f, -5, 3, 0x0000AA, 0, false},
        {"mouse on the reach limit", 115, 100, true, 0.1f, -5, 3, 0x0000AA, 0, false},
        {"hovered", 105, 95, false, 0.1f, -5, 4, 0x0000FF, 0, false},
        {"pulled with slack left", 105, 95, true, 0.2f, 10, 4, 0x0000FF, 10, true},
        {"pulled tight while pulling", 105, 95, true, 0.3f, 10, 4, 0x0000FF, 2, false},
        {"pulled tight while pushing", 105, 95, true, 0.3f, -0.5, 4, 0x0000FF, 10, true},
        {"slack just inside the tight band", 91, 109, true, 0.26f, 0, 4, 0x0000FF, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearFakeCalls();
        // These globals are set afresh in every case, because an uncoupling case clears
        // WagonsCoupled and the later cases need it set.
        WagonsCoupled = 1;
        CouplerSlackMax = 0.3f;
        CouplerSlack = c.slack;
        LocoNetForce = c.netForce;
        MouseAt(c.mouseX, c.mouseY, c.leftDown);
        DrawTriangleHandle(100, 100, 1.5f);
        EXPECT_EQ(WagonsCoupled, c.uncoupled ? 0 : 1);
        auto lines = DrawnLines();
        ASSERT_EQ(lines.size(), 3u);
        double o = c.opening;
        // The base runs 15 px right from the anchor. Each arm's free end shifts by the opening:
        // the lower arm toward +x and the upper arm toward -x.
        ExpectSegment(lines[0], {100, 100, 115, 100, c.colour, 255, c.width}, "base");
        ExpectSegment(lines[1], {100 + o, 115, 100, 100, c.colour, 255, c.width}, "lower arm");
        ExpectSegment(lines[2], {115, 100, 115 - o, 85, c.colour, 255, c.width}, "upper arm");
    }
}

TEST_F(WidgetsTest, CabChangeIconSwapsCabsOnlyWhileStanding) {
    Fake.TextureSizes["icon.bmp"] = {40, 30};
    // The table is sized 57 so that slot 56 exists. The icon's picture comes from the fake, which
    // reports it as 40 x 30.
    ResTextures.assign(57, 0);
    ResTextures[56] = static_cast<uint16_t>(qb::LoadTextureFromFile("icon.bmp", 0, -1));
    struct Case {
        const char* name;
        int mouseX, mouseY;
        bool leftDown;
        double speed;
        int alpha;
        bool swapped;
    } cases[] = {
        {"clicked while standing", 520, 415, true, 0.5, 255, true},
        {"hovered without a click", 520, 415, false, 0.0, 255, false},
        {"clicked while moving", 520, 415, true, 1.0, 64, false},
        {"on the picture's edge", 500, 415, true, 0.0, 64, false},
        {"just inside the far corner", 539, 429, true, 0.0, 255, true},
        {"away", 10, 10, true, 0.0, 64, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearFakeCalls();
        // The cab state is reset each case, because a swap sets LocoReversed and clears
        // OpenCabView.
        LocoReversed = 0;
        OpenCabView = 1;
        TrainSpeedAbsKmh = c.speed;
        MouseAt(c.mouseX, c.mouseY, c.leftDown);
        DrawToggleIcon(500, 400);
        auto pictures = FakeCallsOf("DrawTexture2D");
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_EQ(pictures[0].Args, (std::vector<double>{double(ResTextures[56]), 500, 400, 40, 30, 0, double(c.alpha),
                                                         0xFFFFFF, 0, 0, 0}));
        EXPECT_EQ(LocoReversed, c.swapped ? 1 : 0);
        EXPECT_EQ(OpenCabView, c.swapped ? 0 : 1);
    }
    // A second click from the reversed cab swaps back.
    LocoReversed = 1;
    TrainSpeedAbsKmh = 0;
    MouseAt(520, 415, true);
    DrawToggleIcon(500, 400);
    EXPECT_EQ(LocoReversed, 0);
}

TEST_F(WidgetsTest, CabChangeIconWithoutItsPictureDoesNothing) {
    // With only 10 entries the table has no slot 56, so the icon must draw nothing and leave the
    // cab alone even under a click.
    ResTextures.assign(10, 7);  // slot 56 never loaded
    MouseAt(0, 0, true);
    DrawToggleIcon(0, 0);
    EXPECT_TRUE(FakeCallsOf("DrawTexture2D").empty());
    EXPECT_EQ(LocoReversed, 0);
}

// Panel value lines -------------------------------------------------------------

namespace {

// The line registered with this variable reads it when drawn, so changing it between draws changes
// the brightness.
float BrakePipePressure = 0.0f;

// A table that keeps growing after the line is registered, as the registries
// do while vehicles load.
std::vector<float> GrowingPressures;
// The value is looked up by key on every call, so the line keeps reading the right entry after a
// resize reallocates the vector.
float PressureOf(int32_t key) { return GrowingPressures[key]; }

}  // namespace

TEST_F(WidgetsTest, ValueLinesBrightenWithTheirValueOnTheirOwnPanel) {
    // The arguments, as the assertions read them, are the value, the colour, X1, the full scale,
    // Y1, X2, Y2, the width and the panel. The first two lines share panel 1 and differ in width,
    // the third sits on panel 2, and the fourth has no full scale.
    RegisterAnimatedValue(BrakePipePressure, 0x0000FF, 47, 6.0f, 421, 1192, 421, 3, 1);
    RegisterAnimatedValue(BrakePipePressure, 0x00DDDD, 211, 6.0f, 442, 231, 442, 20, 1);
    RegisterAnimatedValue(BrakePipePressure, 0xFF5500, 1, 6.0f, 2, 3, 4, 2, 2);
    RegisterAnimatedValue(BrakePipePressure, 0xFF5500, 1, 0.0f, 2, 3, 4, 2, 1);  // no full scale
    ASSERT_EQ(PanelValueLineCount, 4);
    const PanelValueLine& first = PanelValueLines[1];
    EXPECT_EQ(first.X1, 47);
    EXPECT_EQ(first.Y1, 421);
    EXPECT_EQ(first.X2, 1192);
    EXPECT_EQ(first.Y2, 421);
    EXPECT_EQ(first.Width, 3);
    EXPECT_EQ(first.Panel, 1);
    EXPECT_FLOAT_EQ(first.FullScale, 6.0f);

    struct Case {
        const char* name;
        int showInfo, openView;
        float value;
        std::vector<int> alphas;  // per drawn line, in order
    } cases[] = {
        // 255 * 3 / 6 = 127.5 rounds to 128; thin lines add a core 64 brighter.
        {"half scale", 1, 1, 3.0f, {128, 192, 128, 0, 64}},
        {"over full scale", 1, 1, 9.0f, {255, 255, 255, 0, 64}},
        {"below zero", 1, 1, -1.0f, {0, 64, 0, 0, 64}},
        {"other panel", 1, 2, 6.0f, {255, 255}},
        {"information layer off", 0, 1, 3.0f, {}},
        {"no view open", 1, 0, 3.0f, {}},
        {"walk-around view", 1, -1, 3.0f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearFakeCalls();
        ShowInfo = c.showInfo;
        OpenCabView = c.openView;
        BrakePipePressure = c.value;
        DrawPanelValueLines();
        auto lines = DrawnLines();
        ASSERT_EQ(lines.size(), c.alphas.size());
        for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].alpha, c.alphas[i]) << i;
    }
    // Geometry of the first line and its core.
    ShowInfo = 1;
    OpenCabView = 1;
    BrakePipePressure = 6.0f;
    ClearFakeCalls();
    DrawPanelValueLines();
    auto lines = DrawnLines();
    ExpectSegment(lines[0], {47, 421, 1192, 421, 0x0000FF, 255, 3}, "line");
    ExpectSegment(lines[1], {47, 421, 1192, 421, 0x0000FF, 255, 1}, "core");
    EXPECT_DOUBLE_EQ(lines[2].width, 20);
}

TEST_F(WidgetsTest, ValueLineBoundByKeyFollowsATableThatGrows) {
    GrowingPressures.assign(4, 0.0f);
    // The key overload takes a lookup function and key 3 ahead of the same arguments as the plain
    // overload: full scale 10, width 8, on panel 1.
    RegisterAnimatedValue(PressureOf, 3, 0x0000FF, 0, 10.0f, 0, 100, 0, 8, 1);
    // Registrations that come later grow the table past its first capacity.
    GrowingPressures.resize(5000, 0.0f);
    GrowingPressures[3] = 5.0f;
    // The value is read through the key after the resize, returning the stored 5.
    EXPECT_FLOAT_EQ(PanelValueLineValue(PanelValueLines[1]), 5.0f);
    OpenCabView = 1;
    DrawPanelValueLines();
    auto lines = DrawnLines();
    // The 8 px line draws alone, with no core.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].alpha, 128);  // 127.5, halves to even
}
