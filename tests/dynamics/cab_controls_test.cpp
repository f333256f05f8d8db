/*
 * Tests the cab's switch and control tables. Registration normalises a switch's state and clamps a
 * control's position. Lookups by id return the latest record, or fall back to an empty one. A
 * mouse press is hit-tested against the switch picture in texture slot 2, scaled and placed by its
 * panel view. Drawing turns each picture by its state, tints it, and labels the hovered switch.
 * Input and drawing go through the fake engine, whose recorded calls the tests inspect.
 */
#include "dynamics/cab_controls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dynamics/brake_neighbours.h"
#include "program/reset.h"
#include "render/cab_switches.h"
#include "state/cab_views.h"
#include "state/quenbrix_header.h"
#include "state/resources.h"
#include "state/variables.h"
#include "tests/support/fake_engine.h"

namespace {

class CabControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllState();
        InstallFakeEngine();
        // The shared cock picture in texture slot 2: 40 x 20 pixels.
        Fake.TextureSizes["kran.jpg"] = {40, 20};
        // Three slots, so that slot 2 exists; the hit test and the drawing both size the switch
        // picture from it.
        ResTextures.assign(3, 0);
        ResTextures[2] = static_cast<uint16_t>(qb::LoadTextureFromFile("kran.jpg", 0, 0));
    }

    static void MouseAt(int x, int y, bool pressed) {
        Fake.MouseX = x;
        Fake.MouseY = y;
        Fake.LeftButton = pressed;
    }

    // A panel view drawn at (x, y).
    static int32_t AddViewAt(int16_t x, int16_t y) {
        // The view is appended, and the new count is returned as its number, which switches then
        // take as their view.
        CabViews.emplace_back();
        ++CabViewCount;
        CabViews.back().X = x;
        CabViews.back().Y = y;
        return CabViewCount;
    }

    // Args[5] of each texture draw is the angle the picture is turned by, collected in draw order.
    static std::vector<double> SwitchAnglesDrawn() {
        std::vector<double> angles;
        for (const FakeCall& call : FakeCallsOf("DrawTexture2D")) angles.push_back(call.Args[5]);
        return angles;
    }
};

}  // namespace

// Registration stores 1 for -1 and for any positive state, and 0 for 0 and for any negative below
// -1. The maximum state is kept as given.
TEST_F(CabControlsTest, SwitchStatesAreNormalisedToClosedOrOpen) {
    struct Case {
        const char* name;
        int8_t state;
        uint8_t maxState;
        int8_t stored;
    } cases[] = {
        {"minus one is open", -1, 1, 1},
        {"other negatives are closed", -5, 1, 0},
        {"large states are open", 7, 1, 1},
        {"state 2 starts open even on a three-state switch", 2, 2, 1},
        {"closed stays", 0, 1, 0},
        {"open stays", 1, 1, 1},
        {"minus Random(20) at its lowest", -19, 1, 0},
    };
    int32_t id = 1;
    for (const Case& c : cases) {
        RegisterCabSwitch(id, 0, 0, c.state, 0, 0, 1.0, c.maxState);
        EXPECT_EQ(CabSwitchById(id).State, c.stored) << c.name;
        EXPECT_EQ(CabSwitchById(id).MaxState, c.maxState) << c.name;
        ++id;
    }
}

// The position is cut to the maximum only when that maximum is above 0. A position of 5 with a
// maximum of 3 becomes 3, while a cycling maximum of -3 or a push button's 0 keeps 5. Debounce and
// click sound always start at 0.
TEST_F(CabControlsTest, ControlPositionIsClampedOnlyByAPositiveMaximum) {
    struct Case {
        const char* name;
        int8_t position;
        int8_t maximum;
        int8_t stored;
    } cases[] = {
        {"above a positive maximum", 5, 3, 3},
        {"within the maximum", 2, 3, 2},
        {"cycling control keeps it", 5, -3, 5},
        {"push button keeps it", 5, 0, 5},
        {"Random(20) on a two-position switch", 19, 1, 1},
    };
    int32_t id = 1500;
    for (const Case& c : cases) {
        AddCabControl(id, c.position, 0x41, c.maximum, 2, 10, 20, 0.5f);
        const CabControl& control = CabControlById(id);
        EXPECT_EQ(control.Position, c.stored) << c.name;
        EXPECT_EQ(control.MaxPosition, c.maximum) << c.name;
        EXPECT_EQ(control.Debounce, 0) << c.name;
        EXPECT_EQ(control.ClickSound, 0) << c.name;
        ++id;
    }
}

// Two records share id 9900000, so the count is 2 and the lookup returns the second, with maximum
// 4. An unknown id gives nullptr from the Find functions and a record with id 0 from the ById
// ones, as does id 0 itself.
TEST_F(CabControlsTest, LookupsReachTheLatestRecordAndNeverWriteTheEmptyOne) {
    AddCabControl(9900000, 1, 0, 1, 0, 0, 0, 1.0f);
    AddCabControl(9900000, 0, 0, 4, 0, 0, 0, 1.0f);
    RegisterCabSwitch(110000, 0, 0, 0, 0, 0, 1.0, 1);
    EXPECT_EQ(CabControlCount, 2);
    EXPECT_EQ(CabControlById(9900000).MaxPosition, 4);
    EXPECT_EQ(CabSwitchById(110000).Id, 110000);
    EXPECT_EQ(FindCabControl(77), nullptr);
    EXPECT_EQ(FindCabSwitch(77), nullptr);
    EXPECT_EQ(CabControlById(77).Id, 0);
    EXPECT_EQ(CabSwitchById(0).Id, 0);
}

TEST_F(CabControlsTest, HitTestIncludesEveryEdgeOfTheScaledPicture) {
    int32_t view = AddViewAt(100, 50);
    OpenCabView = view;
    // Centre (300, 250); the 40 x 20 picture at scale 1 reaches 20 and 10 out.
    RegisterCabSwitch(7, 200, 200, 0, 0, static_cast<uint8_t>(view), 1.0, 1);
    struct Case {
        const char* name;
        int x, y;
        bool hit;
    } cases[] = {
        {"centre", 300, 250, true},     {"right edge", 320, 250, true},   {"left edge", 280, 250, true},
        {"top edge", 300, 240, true},   {"bottom edge", 300, 260, true},  {"corner", 320, 260, true},
        {"past the right", 321, 250, false}, {"past the top", 300, 239, false}, {"past the left", 279, 250, false},
        {"past the bottom", 300, 261, false},
    };
    // Every edge counts as inside and one pixel past it as outside: with the centre at (300, 250),
    // x 320 hits and 321 misses, and y 240 hits and 239 misses.
    for (const Case& c : cases) {
        // Clearing the state and the click delay makes each case start closed, so the previous
        // press's repeat delay cannot hold it back.
        CabSwitches[1].State = 0;
        CabSwitchClickDelay = 0;
        MouseAt(c.x, c.y, true);
        HandleCabSwitchMouse();
        EXPECT_EQ(CabSwitches[1].State, c.hit ? 1 : 0) << c.name;
    }
}

TEST_F(CabControlsTest, HalfSizesRoundHalvesToEven) {
    Fake.TextureIdSizes[ResTextures[2]] = {10, 30};
    // 10 x 0.5 / 2 = 2.5 and 30 x 0.5 / 2 = 7.5.
    SwitchHalfSize half = CabSwitchHalfSize(0.5f);
    EXPECT_EQ(half.Width, 2);
    EXPECT_EQ(half.Height, 8);
}

// Holding the button over a two-state switch toggles it at once, then again every ten calls: at
// ticks 1, 11 and 21 out of 25.
TEST_F(CabControlsTest, HeldButtonStepsTheSwitchAgainEveryTenTicks) {
    RegisterCabSwitch(5, 50, 50, 0, 0, 0, 1.0, 1);
    MouseAt(50, 50, true);
    std::vector<int> steppedAt;
    int8_t last = CabSwitches[1].State;
    for (int tick = 1; tick <= 25; ++tick) {
        HandleCabSwitchMouse();
        if (CabSwitches[1].State != last) steppedAt.push_back(tick);
        last = CabSwitches[1].State;
    }
    EXPECT_EQ(steppedAt, (std::vector<int>{1, 11, 21}));
}

// Both 40 × 20 pictures, centred at (50, 50) and (55, 52), cover (53, 51), yet only switch 31
// steps. Releasing the button then leaves it at 1.
TEST_F(CabControlsTest, OnePressStepsOnlyTheLowestNumberedSwitchUnderThePointer) {
    RegisterCabSwitch(31, 50, 50, 0, 0, 0, 1.0, 1);
    RegisterCabSwitch(32, 55, 52, 0, 0, 0, 1.0, 1);
    MouseAt(53, 51, true);
    HandleCabSwitchMouse();
    EXPECT_EQ(CabSwitchById(31).State, 1);
    EXPECT_EQ(CabSwitchById(32).State, 0);
    MouseAt(53, 51, false);
    HandleCabSwitchMouse();
    EXPECT_EQ(CabSwitchById(31).State, 1);
}

// Each click moves a switch through states 0, 1, 2 and back to 0. Kind 0 draws these states at
// -90, 0 and 90 degrees, and kind 1 at 0, -90 and -180. Each round draws first with the button up
// at (0, 0), then clicks each switch once.
TEST_F(CabControlsTest, ThreeStateSwitchCyclesAndTurnsItsPicture) {
    int32_t view = AddViewAt(0, 0);
    OpenCabView = view;
    RegisterCabSwitch(31, 100, 100, 0, 0, static_cast<uint8_t>(view), 1.0, 2);
    RegisterCabSwitch(32, 300, 100, 0, 1, static_cast<uint8_t>(view), 1.0, 2);
    std::vector<double> kind0, kind1;
    for (int click = 0; click < 4; ++click) {
        ClearFakeCalls();
        MouseAt(0, 0, false);
        DrawCabSwitches(0, 0);
        std::vector<double> angles = SwitchAnglesDrawn();
        ASSERT_EQ(angles.size(), 2u);
        kind0.push_back(angles[0]);
        kind1.push_back(angles[1]);
        for (int id : {31, 32}) {
            // Clearing the delay keeps the second switch's click in the same round from being
            // swallowed by the first's repeat delay.
            CabSwitchClickDelay = 0;
            MouseAt(CabSwitchById(id).X, CabSwitchById(id).Y, true);
            HandleCabSwitchMouse();
        }
    }
    EXPECT_EQ(kind0, (std::vector<double>{-90, 0, 90, -90}));
    EXPECT_EQ(kind1, (std::vector<double>{0, -90, -180, 0}));
}

// A two-state switch at 1 closes to 0 on a press instead of going on to 2.
TEST_F(CabControlsTest, TwoStateSwitchGoesBackToClosedAfterOpen) {
    RegisterCabSwitch(9, 10, 10, 1, 0, 0, 1.0, 1);
    MouseAt(10, 10, true);
    HandleCabSwitchMouse();
    EXPECT_EQ(CabSwitches[1].State, 0);
}

TEST_F(CabControlsTest, LogicalSwitchesOfViewZeroAreHitAroundTheirOwnCoordinatesWithNoViewOpen) {
    // With no view open, view 0 sits at the screen's corner, so a logical
    // switch registered at (0, 0) answers a press in the top-left corner.
    OpenCabView = 0;
    RegisterCabSwitch(55, 0, 0, 0, 0, 0, 1.0, 1);
    MouseAt(20, 10, true);
    HandleCabSwitchMouse();
    EXPECT_EQ(CabSwitches[1].State, 1);

    // A panel being open hides them.
    int32_t view = AddViewAt(0, 0);
    OpenCabView = view;
    // With the repeat delay cleared, only the open view can account for the switch staying at 1.
    CabSwitchClickDelay = 0;
    HandleCabSwitchMouse();
    EXPECT_EQ(CabSwitches[1].State, 1);
}

// A switch that belongs to another view neither steps nor draws, and it starts no click delay.
TEST_F(CabControlsTest, SwitchesOfOtherViewsAreNeitherClickedNorDrawn) {
    int32_t first = AddViewAt(0, 0);
    int32_t second = AddViewAt(0, 0);
    OpenCabView = first;
    RegisterCabSwitch(1, 50, 50, 0, 0, static_cast<uint8_t>(second), 1.0, 1);
    MouseAt(50, 50, true);
    HandleCabSwitchMouse();
    DrawCabSwitches(0, 0);
    EXPECT_EQ(CabSwitches[1].State, 0);
    EXPECT_TRUE(FakeCallsOf("DrawTexture2D").empty());
    EXPECT_EQ(CabSwitchClickDelay, 0);
}

TEST_F(CabControlsTest, HoveredSwitchIsLitAndLabelledBeforeItsPictureIsDrawn) {
    int32_t view = AddViewAt(0, 0);
    OpenCabView = view;
    RegisterCabSwitch(4711, 100, 100, 1, 0, static_cast<uint8_t>(view), 2.0, 1);
    RegisterCabSwitch(4712, 400, 100, 0, 0, static_cast<uint8_t>(view), 1.0, 1);
    MouseAt(110, 105, false);
    ClearFakeCalls();
    // The offset (10, 20) moves both the drawing and the hover test. Switch 4711 is centred at
    // (110, 120), and the pointer at (110, 105) lies within its doubled half height of 20.
    DrawCabSwitches(10, 20);

    std::vector<std::string> names = FakeCallNames();
    auto textAt = std::find(names.begin(), names.end(), "DrawText2D");
    auto pictureAt = std::find(names.begin(), names.end(), "DrawTexture2D");
    ASSERT_NE(textAt, names.end());
    EXPECT_LT(textAt, pictureAt);
    std::vector<FakeCall> texts = FakeCallsOf("DrawText2D");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Text, "4711");
    // Black text at half scale on a white box of alpha 200.
    EXPECT_EQ(texts[0].Args[3], 0x000000);
    EXPECT_EQ(texts[0].Args[4], 255);
    EXPECT_EQ(texts[0].Args[5], 0.5);
    std::vector<FakeCall> boxes = FakeCallsOf("DrawRectangle2D");
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0].Args[4], 0xFFFFFF);
    EXPECT_EQ(boxes[0].Args[5], 200);

    std::vector<FakeCall> pictures = FakeCallsOf("DrawTexture2D");
    ASSERT_EQ(pictures.size(), 2u);
    // Centre (110, 120); the picture doubled is 80 x 40.
    EXPECT_EQ(pictures[0].Args, (std::vector<double>{double(ResTextures[2]), 70, 100, 80, 40, 0, 255, 0xFFFFFF, 0, 0, 0}));
    // The switch not under the pointer is tinted 0xCCCCCC and, at state 0, turned -90. The hovered
    // switch, at state 1, is drawn in white at angle 0.
    EXPECT_EQ(pictures[1].Args[7], 0xCCCCCC);
    EXPECT_EQ(pictures[1].Args[5], -90);
}

// CabSwitchStateOf sees writes made through FindCabSwitch and gives 0 for an id with no record.
TEST_F(CabControlsTest, BrakesReadTheSwitchStatesFromTheseTables) {
    RegisterCabSwitch(31, 0, 0, 1, 0, 0, 1.0, 2);
    EXPECT_EQ(CabSwitchStateOf(31), 1);
    FindCabSwitch(31)->State = 2;
    EXPECT_EQ(CabSwitchStateOf(31), 2);
    EXPECT_EQ(CabSwitchStateOf(32), 0);
}

// Once MaxCabControls records exist, one more is refused: the count stays, the id is not found,
// and MissingFileCount counts the refusal.
TEST_F(CabControlsTest, ControlTableRefusesTheRecordBeyondItsSixteenBitSlots) {
    for (int32_t id = 1; id <= MaxCabControls; ++id) AddCabControl(id, 0, 0, 1, 0, 0, 0, 1.0f);
    AddCabControl(MaxCabControls + 1, 0, 0, 1, 0, 0, 0, 1.0f);
    EXPECT_EQ(CabControlCount, MaxCabControls);
    EXPECT_EQ(FindCabControl(MaxCabControls + 1), nullptr);
    EXPECT_EQ(MissingFileCount, 1);
}
