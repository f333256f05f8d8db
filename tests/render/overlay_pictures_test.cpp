/*
 * Tests the overlay pictures at the right edge of the screen, using the fake engine.
 * AddOverlayTexture places a picture at a given y and takes its size from the fake's TextureSizes.
 * Each DrawOverlayPictures call moves ShownWidth toward its goal and records one DrawTexture2D
 * call at x = 1024 minus ShownWidth. The goal is the full width for the picture named by
 * OpenOverlayPicture, which is the one whose band holds the pointer, and the 20 px strip for the
 * rest. The step is AnimationFrameFactor / 40 of the remaining gap, and it never goes past the
 * goal.
 */
#include "render/overlay_pictures.h"

#include <gtest/gtest.h>

#include "program/reset.h"
#include "state/cab_views.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/support/fake_engine.h"

namespace {

class OverlayPicturesTest : public ::testing::Test {
   protected:
    // Every test starts from cleared global state on a fixed 1024 x 768 screen, so the expected x
    // values follow from 1024.
    void SetUp() override {
        ResetAllState();
        InstallFakeEngine();
        ScreenWidth = 1024;
        ScreenHeight = 768;
    }
    static void MouseAt(int x, int y) {
        Fake.MouseX = x;
        Fake.MouseY = y;
    }
    // The x at which the one overlay picture was drawn this frame.
    static double DrawOneFrame() {
        ClearFakeCalls();
        DrawOverlayPictures();
        auto pictures = FakeCallsOf("DrawTexture2D");
        EXPECT_EQ(pictures.size(), 1u);
        // Returning -1 when nothing was drawn lets the test report a mismatch instead of indexing
        // an empty vector.
        return pictures.empty() ? -1 : pictures[0].Args[1];
    }
};

}  // namespace

TEST_F(OverlayPicturesTest, OverlayPictureRestsTwentyPixelsInAndSlidesOutUnderTheMouse) {
    Fake.TextureSizes["data\\loc\\klub_buttons.bmp"] = {200, 100};
    ASSERT_TRUE(AddOverlayTexture(576, 1, "data\\loc\\klub_buttons.bmp"));
    const OverlayPicture& keypad = OverlayPictures[1];
    EXPECT_EQ(keypad.Width, 200);
    EXPECT_EQ(keypad.Height, 100);
    EXPECT_DOUBLE_EQ(keypad.ShownWidth, 20.0);

    // A quarter of the way per frame.
    AnimationFrameFactor = 10.0f;
    MouseAt(500, 600);
    // At rest only the 20 px strip shows, so x = 1024 - 20 = 1004.
    EXPECT_EQ(DrawOneFrame(), 1004);
    EXPECT_EQ(OpenOverlayPicture, 0);
    auto drawn = FakeCallsOf("DrawTexture2D")[0].Args;
    // The full 200 x 100 picture is drawn at y 576, with angle 0, alpha 255 and a white tint; it
    // is pushed off screen instead of cropped.
    EXPECT_EQ(drawn, (std::vector<double>{double(keypad.Texture), 1004, 576, 200, 100, 0, 255, 0xFFFFFF, 0, 0, 0}));

    // The pointer reaches the visible strip: the picture comes out.
    MouseAt(1000, 600);
    EXPECT_EQ(DrawOneFrame(), 1024 - 65);  // 20 + 180 / 4
    EXPECT_EQ(OpenOverlayPicture, 1);
    // After 100 quarter steps the picture is fully out, at x = 1024 - 200 = 824.
    for (int frame = 0; frame < 100; ++frame) DrawOneFrame();
    EXPECT_EQ(DrawOneFrame(), 824);
    EXPECT_EQ(OpenOverlayPicture, 1);

    // Still over the picture, now far from the edge: it stays out.
    MouseAt(830, 580);
    // x 830 is still right of 1024 - 200 - 10 = 814, and y 580 is inside the band, so the picture
    // stays open.
    EXPECT_EQ(DrawOneFrame(), 824);
    // Away again: back to the strip.
    MouseAt(830, 700);
    DrawOneFrame();
    EXPECT_EQ(OpenOverlayPicture, 0);
    for (int frame = 0; frame < 100; ++frame) DrawOneFrame();
    EXPECT_EQ(DrawOneFrame(), 1004);
}

TEST_F(OverlayPicturesTest, OverlayBandIsOpenAtItsEdges) {
    Fake.TextureSizes["k.bmp"] = {200, 100};
    AddOverlayTexture(576, 1, "k.bmp");
    AnimationFrameFactor = 10.0f;
    struct Case {
        const char* name;
        int mouseX, mouseY;
        bool under;
    } cases[] = {
        {"strip plus 10 px", 995, 600, true},       {"exactly 30 px from the edge", 994, 600, false},
        {"5 px above the top", 1000, 571, false},   {"4 px above the top", 1000, 572, true},
        {"4 px below the bottom", 1000, 680, true}, {"5 px below the bottom", 1000, 681, false},
    };
    // The band runs from 4 px above the picture to 4 px below it, and reaches 10 px left of the
    // shown strip, where the left edge itself is excluded. Each case resets the strip to 20 px so
    // it starts from rest.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OverlayPictures[1].ShownWidth = 20.0;
        MouseAt(c.mouseX, c.mouseY);
        DrawOneFrame();
        EXPECT_EQ(OpenOverlayPicture, c.under ? 1 : 0);
    }
}

TEST_F(OverlayPicturesTest, FastFrameFactorStopsTheSlideAtItsGoal) {
    Fake.TextureSizes["k.bmp"] = {200, 100};
    AddOverlayTexture(100, 1, "k.bmp");
    MouseAt(1010, 150);
    struct Case {
        const char* name;
        float factor;
        double shown;
    } cases[] = {
        {"one and a half steps", 60.0f, 200.0},  // would overshoot to 290
        {"exactly one step", 40.0f, 200.0},
        {"two and a half steps", 100.0f, 200.0},
        {"half a step", 20.0f, 110.0},
    };
    // Factor 40 moves the whole 180 px gap in one frame. Factor 60 would move 270 px to 290, so it
    // stops at 200. Factor 20 moves half the gap, 20 + 90 = 110.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OverlayPictures[1].ShownWidth = 20.0;
        AnimationFrameFactor = c.factor;
        DrawOneFrame();
        EXPECT_DOUBLE_EQ(OverlayPictures[1].ShownWidth, c.shown);
    }
}

// Pictures a (y 100..200) and b (y 150..250) both cover the pointer at y 160; the later one, index
// 2, is opened.
TEST_F(OverlayPicturesTest, LaterOverlappingPictureWinsAndOtherKindsAreIgnored) {
    Fake.TextureSizes["a.bmp"] = {200, 100};
    Fake.TextureSizes["b.bmp"] = {150, 100};
    AddOverlayTexture(100, 1, "a.bmp");
    AddOverlayTexture(150, 1, "b.bmp");
    // Kind 0 is neither drawn nor animated, so its ShownWidth stays at its initial 20.
    AddOverlayTexture(150, 0, "c.bmp");
    MouseAt(1010, 160);
    ClearFakeCalls();
    DrawOverlayPictures();
    EXPECT_EQ(OpenOverlayPicture, 2);
    EXPECT_EQ(FakeCallsOf("DrawTexture2D").size(), 2u);
    EXPECT_DOUBLE_EQ(OverlayPictures[3].ShownWidth, 20.0);
}
