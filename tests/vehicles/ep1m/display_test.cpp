// The EP1M's display on the fake engine at 1024 x 768: the layout's scale
// (384 units high), the quantised current digits, the controller's bar and
// percentage, the clamped bars of screen 4, the dark screen 0; and the
// overlay's enlarged display in the lower right corner.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/cp1251.h"
#include "state/resources.h"
#include "state/variables.h"
#include "tests/vehicles/ep1m/ep1m_fixture.h"
#include "vehicles/ep1m/display.h"

namespace {

using namespace ep1m;

// The fixture fixes the screen at 1024 x 768, so layout units map to pixels at 1024/518 across and
// 768/384 = 2 down. The helpers find draw calls by those pixel positions.
class Ep1mDisplay : public Ep1mTest {
protected:
    void SetUp() override {
        Ep1mTest::SetUp();
        ScreenWidth = 1024;
        ScreenHeight = 768;
    }
    static void Render() {
        ClearFakeCalls();
        ep1m_RenderDisplays();
    }
    // Returns the first text drawn at exactly (x, y), or a default FakeCall when there is none, so
    // a check on an absent label sees empty Text.
    static FakeCall TextAt(double x, double y) {
        for (const FakeCall& call : FakeCallsOf("DrawText2D"))
            if (call.Args.size() >= 3 && call.Args[1] == x && call.Args[2] == y) return call;
        return {};
    }
    static std::vector<FakeCall> BoxesAt(double x, double y) {
        std::vector<FakeCall> boxes;
        for (const FakeCall& call : FakeCallsOf("DrawRectangle2D"))
            if (call.Args[0] == x && call.Args[1] == y) boxes.push_back(call);
        return boxes;
    }
    // Both scales round to the nearest pixel, which lets the helpers compare positions with ==.
    // For example, Px(433) = 443392 / 518 ≈ 855.97, which rounds to 856, and Py(363) = 726.
    static double Px(double x) { return std::nearbyint(x * 1024.0 / 518.0); }
    static double Py(double y) { return std::nearbyint(y * 768.0 / 384.0); }
};

// The vertical divisor is 384: the clock at (433, 363) lands on row 726.
TEST_F(Ep1mDisplay, LayoutIsScaledTo384UnitsHigh) {
    Ep1mMsudScreen = 3;
    Hour = 7;
    Minute = 5;
    Second = 9;
    Render();
    const FakeCall clock = TextAt(Px(433), 726.0);
    EXPECT_EQ(clock.Text, "7.5.9");
    ASSERT_EQ(clock.Args.size(), 6u);
    // The last argument is the text scale. 1024/518 ≈ 1.977 is smaller than 768/384 = 2, so it is
    // 0.8 × 1.977 ≈ 1.582.
    EXPECT_NEAR(clock.Args[5], 0.8 * 1024.0 / 518.0, 1e-4) << "0.8 of the smaller scale";
    const std::vector<FakeCall> pictures = FakeCallsOf("DrawTexture2D_Simple");
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].Args[0], LocoTextures[6]);
}

TEST_F(Ep1mDisplay, ScreenZeroDrawsNothing) {
    Ep1mMsudScreen = 0;
    Render();
    EXPECT_TRUE(FakeCallsOf("DrawText2D").empty());
    EXPECT_TRUE(FakeCallsOf("DrawTexture2D_Simple").empty());
    // Even the dark screen starts one render to texture; only its contents are left out.
    EXPECT_EQ(FakeCallsOf("StartRenderToTexture").size(), 1u);
}

TEST_F(Ep1mDisplay, CurrentDigitsGoToTheEvenTen) {
    Ep1mMsudScreen = 1;
    struct Case {
        double Shown;
        const char* Text;
    } cases[] = {{1245.0, "1240"}, {1255.0, "1260"}, {1251.0, "1250"}, {0.0, "0"}};
    for (const Case& c : cases) {
        Gauges[6].ShownValue = c.Shown;
        Render();
        EXPECT_EQ(TextAt(Px(425), Py(251)).Text, c.Text) << c.Shown;
    }
}

TEST_F(Ep1mDisplay, ControllerBarAndPercentage) {
    Ep1mMsudScreen = 1;
    Ep1mController = 36.0f;
    Render();
    // The top notch 36 reads 100 percent. Its bar is 169 layout units wide, and 173056 / 518 ≈
    // 334.09 rounds to 334 pixels.
    EXPECT_EQ(TextAt(Px(205), Py(117)).Text, "100");
    const std::vector<FakeCall> bar = BoxesAt(Px(14), Py(114));
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_EQ(bar[0].Args[2], std::nearbyint(169.0 * 1024.0 / 518.0));
    Ep1mController = -20.0f;
    Render();
    EXPECT_EQ(TextAt(Px(205), Py(117)).Text, "0");
    // A braking position shows 0 percent and draws no bar box at all.
    EXPECT_TRUE(BoxesAt(Px(14), Py(114)).empty());
    // Manual regulation: no red needles, no setpoint or limit digits.
    Control(AutoRegulationSwitch).Position = 0;
    Render();
    EXPECT_EQ(TextAt(Px(58), Py(26)).Text, "РУЧНОЕ"_cp);
    EXPECT_EQ(FakeCallsOf("DrawLine2D").size(), 4u) << "two black needles and two rule lines";
    // With manual regulation, no digits are drawn at the setpoint's position (320, 251).
    EXPECT_TRUE(TextAt(Px(320), Py(251)).Text.empty());
}

TEST_F(Ep1mDisplay, TableScreenClampsItsBars) {
    Ep1mMsudScreen = 4;
    SetSpeed(130.0);
    Ep1mCurrentLimit = 1200.0f;
    Wheelsets[3].ArmatureCurrent = 500.0f;
    Render();
    const double sx = 1024.0 / 518.0;
    const std::vector<FakeCall> speed = BoxesAt(Px(20), Py(151));
    ASSERT_EQ(speed.size(), 1u);
    // At 130 km/h the speed bar is held at 1.03 of its 154-unit width and the 1200 A limit at 1.16
    // of 128 units. 500 A on the third motor fills half of 128.
    EXPECT_EQ(speed[0].Args[2], std::nearbyint(154.0 * 1.03 * sx));
    EXPECT_EQ(TextAt(Px(193), Py(123 + 33)).Text, "130");
    const std::vector<FakeCall> limit = BoxesAt(Px(295), Py(65));
    ASSERT_EQ(limit.size(), 1u);
    EXPECT_EQ(limit[0].Args[2], std::nearbyint(128.0 * 1.16 * sx));
    const std::vector<FakeCall> third = BoxesAt(Px(295), Py(118 + 99));
    ASSERT_EQ(third.size(), 1u);
    EXPECT_EQ(third[0].Args[2], std::nearbyint(128.0 * 0.5 * sx));
}

TEST_F(Ep1mDisplay, OverlayShowsTheDisplayInTheCorner) {
    struct Case {
        int32_t X, Y;
        bool Shown;
    } cases[] = {{683, 749, true}, {682, 749, false}, {683, 748, false}, {1000, 760, true}};
    for (const Case& c : cases) {
        {
            // The mouse position is written while holding FakeMutex, the lock the fake engine's
            // state is kept under.
            std::lock_guard lock(FakeMutex);
            Fake.MouseX = c.X;
            Fake.MouseY = c.Y;
        }
        ClearFakeCalls();
        ep1m_DrawOverlay();
        const std::vector<FakeCall> drawn = FakeCallsOf("DrawTexture2D_Simple");
        ASSERT_EQ(drawn.size(), c.Shown ? 1u : 0u) << c.X << "," << c.Y;
        if (c.Shown) {
            // The enlarged display is drawn at (683, 512) with size 340 × 256, which on this
            // screen reaches 1023 across and 768 down.
            EXPECT_EQ(drawn[0].Args, (std::vector<double>{static_cast<double>(Ep1mDisplayTexture), 683, 512, 340,
                                                          256, 0, 1}));
        }
    }
}

}  // namespace
