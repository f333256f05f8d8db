// The tap diagram over the power sheet on the fake engine: the notch marks
// by tap position, the phase marks, the sheet's pan and zoom, and nothing on
// the other pages.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "render/schematic_page.h"
#include "state/process_state.h"
#include "state/resources.h"
#include "tests/vehicles/chs4t/chs4t_fixture.h"

namespace {

using Line = std::array<double, 4>;

// Each test starts from sheet 1 at the origin and scale 1 on page 1, so the expected points are
// plain sheet pixels.
class Chs4tTapDiagram : public Chs4tTest {
protected:
    void SetUp() override {
        Chs4tTest::SetUp();
        ASSERT_GE(SchematicSheets.size(), 2u);
        SchematicSheets[1].X = 0;
        SchematicSheets[1].Y = 0;
        SchematicSheets[1].Scale = 1.0f;
        SchematicPage = 1;
    }
    // Clears the fake call log before drawing, so only this draw's DrawLine2D strokes are kept, in
    // drawing order; each stroke must carry 0, 255 and 2 as its fifth to seventh arguments.
    static std::vector<Line> Strokes() {
        ClearFakeCalls();
        chs4t_DrawTapDiagram();
        std::vector<Line> lines;
        for (const FakeCall& call : FakeCallsOf("DrawLine2D")) {
            EXPECT_EQ(call.Args[4], 0.0) << "black";
            EXPECT_EQ(call.Args[5], 255.0);
            EXPECT_EQ(call.Args[6], 2.0);
            lines.push_back({call.Args[0], call.Args[1], call.Args[2], call.Args[3]});
        }
        return lines;
    }
};

TEST_F(Chs4tTapDiagram, NotchMarksClimbSevenPixelsAPositionAndSwapByParity) {
    chs4t::TapDrivePhase = 12;  // no phase marks
    struct Case {
        float Tap;
        double Left, Right;
    };
    // Each mark steps 14 pixels every other position: the left one on odd taps, the right one on
    // even taps. 0.75 draws like 0. At tap 32 the marks are 437 - 7·32 = 213 and 430 - 7·32 = 206.
    const Case cases[] = {{0.0f, 437, 430}, {0.75f, 437, 430}, {1.0f, 423, 430}, {2.0f, 423, 416}, {32.0f, 213, 206}};
    for (const Case& c : cases) {
        Section().TapPosition = c.Tap;
        std::vector<Line> lines = Strokes();
        // Phase 12 draws no phase marks, so only the two notch strokes remain.
        ASSERT_EQ(lines.size(), 2u) << c.Tap;
        EXPECT_EQ(lines[0], (Line{339, c.Left, 353, c.Left})) << c.Tap;
        EXPECT_EQ(lines[1], (Line{369, c.Right, 382, c.Right})) << c.Tap;
    }
}

TEST_F(Chs4tTapDiagram, PhaseMarksByPhase) {
    Section().TapPosition = 0.0f;
    const Line m1{376, 548, 376, 536}, m2{384, 507, 384, 495}, m3{445, 507, 445, 496}, m4{452, 548, 452, 536};
    struct Case {
        int32_t Phase;
        std::vector<Line> Marks;
    };
    // Phases 50 and 12 draw no marks at all.
    const Case cases[] = {
        {10, {m1, m2}},     {15, {m1, m2, m3}}, {20, {m2, m3}},     {25, {m2, m3, m4}}, {30, {m3, m4}},
        {35, {m2, m3, m4}}, {40, {m2, m3}},     {45, {m1, m2, m3}}, {50, {}},           {12, {}},
    };
    for (const Case& c : cases) {
        chs4t::TapDrivePhase = c.Phase;
        std::vector<Line> lines = Strokes();
        ASSERT_GE(lines.size(), 2u);
        // The first two strokes are always the notch marks, so the phase marks are whatever
        // follows them.
        EXPECT_EQ(std::vector<Line>(lines.begin() + 2, lines.end()), c.Marks) << c.Phase;
    }
}

TEST_F(Chs4tTapDiagram, FollowsThePagesZoomAndOnlyOnPageOne) {
    chs4t::TapDrivePhase = 12;
    Section().TapPosition = 0.0f;
    SchematicSheets[1].X = 100;
    SchematicSheets[1].Y = 50;
    SchematicSheets[1].Scale = 2.0f;
    std::vector<Line> lines = Strokes();
    ASSERT_EQ(lines.size(), 2u);
    // A sheet point maps to point × scale + offset: 339·2 + 100 = 778, 437·2 + 50 = 924, 353·2 +
    // 100 = 806.
    EXPECT_EQ(lines[0], (Line{778, 924, 806, 924}));

    for (int32_t page : {0, 2, 3}) {
        SchematicPage = page;
        EXPECT_TRUE(Strokes().empty()) << "page " << page;
    }
    // The page drawing calls it for the ChS4t, the loader having installed it.
    SchematicPage = 1;
    LocomotiveType = 621;
    ClearFakeCalls();
    // The two notch strokes prove the page drawing reached the diagram.
    DrawSchematicPage();
    EXPECT_GE(FakeCallsOf("DrawLine2D").size(), 2u);
}

}  // namespace
