// The 2ES5K's display on the fake engine at 1024 x 768: the layout's scale,
// the needles and numbers of screen 1, the clock, the quantised numbers,
// the empty screen 0, the page number; and the overlay's enlarged display,
// status line and vestibule needles.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "links/receiver.h"
#include "state/cab_views.h"
#include "state/input_state.h"
#include "state/resources.h"
#include "state/variables.h"
#include "tests/vehicles/es5k/es5k_fixture.h"
#include "vehicles/es5k/logic.h"

namespace {

// Each test renders on a 1024 by 768 screen. The size is set after the base SetUp because loading
// the unit there resets all state.
class Es5kDisplay : public Es5kTest {
protected:
    void SetUp() override {
        Es5kTest::SetUp();
        ScreenWidth = 1024;
        ScreenHeight = 768;
    }
    // Clears the fake engine's log first, so the returned calls and any later FakeCallsOf lookup
    // hold only this render's calls.
    static std::vector<FakeCall> Render() {
        ClearFakeCalls();
        es5k_RenderDisplays();
        return Fake.Calls;
    }
    // Keeps every DrawText2D text in drawing order, duplicates included, so a test can count how
    // often one text appears.
    static std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const FakeCall& call : FakeCallsOf("DrawText2D")) texts.push_back(call.Text);
        return texts;
    }
    // The first text drawn with these characters.
    static FakeCall TextAt(const std::string& text) {
        for (const FakeCall& call : FakeCallsOf("DrawText2D"))
            if (call.Text == text) return call;
        // With no match an empty FakeCall comes back. Its empty Args makes the caller's size
        // assertion fail, so no index runs past the end.
        return {};
    }
};

TEST_F(Es5kDisplay, AutomaticLayoutScalesNeedlesAndText) {
    Es5kMsudScreen = 1;
    Es5kAutoRegulation = 1;
    Es5kSpeedSetpoint = 0;
    TrainSpeedAbsKmh = 0.0;
    Render();
    const std::vector<FakeCall> lines = FakeCallsOf("DrawLine2D");
    ASSERT_GE(lines.size(), 5u);
    // The setpoint's red needle first, 3 pixels wide.
    EXPECT_EQ(lines[0].Args, (std::vector<double>{178, 399, 90, 497, 0x0000FF, 255, 3, 0}));
    // Positions scale by 768 / 389, about 1.974, and are rounded: 25 gives 49.36, so 49, and 267
    // gives 527.1, so 527.
    const FakeCall setpoint = TextAt("0");
    ASSERT_EQ(setpoint.Args.size(), 6u);  // the text is not among the numbers
    EXPECT_EQ(setpoint.Args[1], 49.0);   // 25 units
    EXPECT_EQ(setpoint.Args[2], 527.0);  // 267 units
    // The text size is 0.9 times the same scale, about 1.777.
    EXPECT_NEAR(setpoint.Args[5], 0.9 * 768.0 / 389.0, 1e-4);
    // The picture fills the area: screen 1's automatic picture, slot 5.
    const std::vector<FakeCall> pictures = FakeCallsOf("DrawTexture2D_Simple");
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].Args[0], LocoTextures[5]);
    // Args[3] is the picture's width, the whole 1024 pixels.
    EXPECT_EQ(pictures[0].Args[3], 1024.0);
}

TEST_F(Es5kDisplay, NumbersAreQuantisedWithHalvesToEven) {
    Es5kMsudScreen = 1;
    Es5kAutoRegulation = 1;
    struct Case {
        float Limit;
        const char* Shown;
    };
    const Case cases[] = {{15.0f, "20"}, {25.0f, "20"}, {35.0f, "40"}, {1199.0f, "1200"}};
    for (const Case& c : cases) {
        Es5kCurrentLimit = c.Limit;
        Render();
        bool found = false;
        for (const FakeCall& call : FakeCallsOf("DrawText2D"))
            if (call.Args[1] == 385.0 && call.Args[2] == 527.0) {  // (195, 267)
                EXPECT_EQ(call.Text, c.Shown) << c.Limit;
                found = true;
            }
        EXPECT_TRUE(found) << c.Limit;
    }
}

// The clock has no zero padding, so 9:05:07 shows as "9.5.7". Screen 5 is expected to show page 2,
// and screen 4 to show 66 for wheelset 3's -66.2. Screen 2 draws the clock with no picture.
TEST_F(Es5kDisplay, ClockAndScreens) {
    Hour = 9;
    Minute = 5;
    Second = 7;
    struct Case {
        uint8_t Screen;
        std::size_t Pictures;
        bool Clock;
        const char* Extra;
    };
    const Case cases[] = {
        {0, 0, false, nullptr}, {3, 1, true, nullptr}, {5, 1, true, "2"}, {7, 1, true, nullptr}, {4, 1, true, "66"},
        {2, 0, true, nullptr},
    };
    Es5kMsudPage = 2;
    Wheelsets[3].WheelSpeedKmh = -66.2f;
    for (const Case& c : cases) {
        Es5kMsudScreen = c.Screen;
        const std::vector<FakeCall> calls = Render();
        EXPECT_EQ(FakeCallsOf("DrawTexture2D_Simple").size(), c.Pictures) << int(c.Screen);
        const std::vector<std::string> texts = Texts();
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "9.5.7"), c.Clock ? 1 : 0) << int(c.Screen);
        if (c.Extra) {
            EXPECT_NE(std::find(texts.begin(), texts.end(), c.Extra), texts.end()) << int(c.Screen);
        }
        if (c.Screen == 0) {
            EXPECT_TRUE(texts.empty());
        }
        // Always inside one render pass.
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.front().Name, "StartRenderToTexture");
        EXPECT_EQ(calls.back().Name, "EndRenderToTexture");
    }
}

TEST_F(Es5kDisplay, ManualLayoutWithItsCaptions) {
    Es5kMsudScreen = 1;
    Es5kAutoRegulation = 0;
    LocoSections[1].FieldStep = 2.0f;
    Bogies[1].Direction = -1;
    Bogies[1].ElectricBrake = 1;
    Wheelsets[1].WheelSpeedKmh = 50.0f;
    Wheelsets[8].WheelSpeedKmh = 51.0f;  // exactly 1 apart: no "ДБ"
    Render();
    const std::vector<std::string> texts = Texts();
    auto shown = [&](const char* text) { return std::find(texts.begin(), texts.end(), text) != texts.end(); };
    // Slot 11 holds the manual layout's picture, where the automatic layout uses slot 5.
    EXPECT_EQ(FakeCallsOf("DrawTexture2D_Simple")[0].Args[0], LocoTextures[11]);
    EXPECT_TRUE(shown("\xD0\xD3\xD7\xCD\xCE\xC5"));  // РУЧНОЕ
    EXPECT_TRUE(shown("\xCD\xC0\xC7\xC0\xC4"));      // НАЗАД
    EXPECT_TRUE(shown("\xCE\xC2"));                  // ОВ
    EXPECT_FALSE(shown("\xC4\xC1"));                 // ДБ
    // Two boxes for stage 2; two long needles.
    int boxes = 0;
    // Stage 2 draws two boxes in the column at x = 626. Counting only that column ignores the
    // layout's other rectangles.
    for (const FakeCall& call : FakeCallsOf("DrawRectangle2D")) boxes += call.Args[1] == 626.0 ? 1 : 0;
    EXPECT_EQ(boxes, 2);
    EXPECT_EQ(FakeCallsOf("DrawLine2D").size(), 2u);
}

// The cases sit on either side of the corner on each axis: x 682 and y 748 fall outside, while 700
// and 760 fall inside. The enlarged picture starts at (683, 512) and is 340 by 256, so it ends at
// (1023, 768).
TEST_F(Es5kDisplay, OverlayEnlargesTheDisplayOnlyInTheLowerRightCorner) {
    struct Case {
        int32_t X, Y;
        bool Enlarged;
    };
    const Case cases[] = {{700, 760, true}, {682, 760, false}, {700, 748, false}, {1000, 767, true}};
    for (const Case& c : cases) {
        Fake.MouseX = c.X;
        Fake.MouseY = c.Y;
        ClearFakeCalls();
        es5k_DrawOverlay();
        const std::vector<FakeCall> pictures = FakeCallsOf("DrawTexture2D_Simple");
        ASSERT_EQ(pictures.size(), c.Enlarged ? 1u : 0u) << c.X << "," << c.Y;
        if (c.Enlarged) {
            EXPECT_EQ(pictures[0].Args,
                      (std::vector<double>{static_cast<double>(Es5kDisplayTexture), 683, 512, 340, 256, 0, 1}));
        }
    }
}

// The status values are rounded: Imax 18.75 to 19, Ia 512.4 to 512, Ib -3.6 to -4. The status line
// comes first, then the receiver's reply, then its outgoing text.
TEST_F(Es5kDisplay, OverlayStatusLineAndReceiverTexts) {
    Es5kSpeedSetpoint = 80;
    Es5kCurrentLimit = 18.75f;
    Wheelsets[1].ArmatureCurrent = 512.4f;
    Wheelsets[1].FieldCurrent = -3.6f;
    ReceiverReply = "k2=reply";
    ReceiverOutgoing = "wq=answer";
    ShowDebugText = 1;
    OpenCabView = 0;
    ClearFakeCalls();
    es5k_DrawOverlay();
    std::vector<std::string> texts = Texts();
    EXPECT_EQ(texts, (std::vector<std::string>{"V=80  Imax=19  Ia=512  Ib=-4", "k2=reply", "wq=answer"}));
    // The status line hides behind an open view, the receiver texts do not.
    OpenCabView = 6;
    ClearFakeCalls();
    es5k_DrawOverlay();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"k2=reply", "wq=answer"}));
}

}  // namespace
