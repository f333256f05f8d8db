// The seat-view check's core on hand-made cases: where the eye's points fall
// in the window, a windscreen that shows the world and one made opaque, a
// dial inside the window and one moved off it, texts apart, past an edge and
// two on one line.
#include "tests/support/seat_view.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const double Tan30 = std::tan(30.0 * 3.14159265358979323846 / 180.0);

// A "world" of stripes in many colours, and the same with a rectangle of
// one colour drawn over it.
Screenshot World(int width, int height) {
    Screenshot shot;
    shot.Width = width;
    shot.Height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            shot.Rgb.push_back(static_cast<uint8_t>(x * 7));
            shot.Rgb.push_back(static_cast<uint8_t>(y * 5));
            shot.Rgb.push_back(static_cast<uint8_t>((x + y) * 3));
        }
    return shot;
}

Screenshot PaintedOver(Screenshot shot, int x0, int y0, int x1, int y1,
                       Screenshot::Colour colour = {135, 206, 235}) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            uint8_t* p = &shot.Rgb[(static_cast<std::size_t>(y) * shot.Width + x) * 3];
            p[0] = static_cast<uint8_t>(colour.R);
            p[1] = static_cast<uint8_t>(colour.G);
            p[2] = static_cast<uint8_t>(colour.B);
        }
    return shot;
}

std::vector<ProjectedPoint> Rectangle(double x0, double y0, double x1, double y1) {
    return {{x0, y0, true}, {x1, y0, true}, {x1, y1, true}, {x0, y1, true}};
}

// The count every screen test's "something is drawn" rests on: the pixels
// of a region that differ from its most common colour, the region's own.
TEST(ScreenshotCounts, DrawnPixelsAreThoseApartFromTheRegionsMostCommonColour) {
    Screenshot plain = PaintedOver(World(40, 30), 0, 0, 40, 30, {10, 20, 30});
    EXPECT_EQ(plain.DrawnPixels(0, 0, 40, 30), 0);
    // A 10 x 5 patch: 50 pixels apart from the rest.
    const Screenshot patched = PaintedOver(plain, 5, 5, 15, 10, {10, 20, 31});
    EXPECT_EQ(patched.DrawnPixels(0, 0, 40, 30), 50);
    // Within the patch it is the common colour; a region half in it counts
    // the smaller half.
    EXPECT_EQ(patched.DrawnPixels(5, 5, 10, 5), 0);
    EXPECT_EQ(patched.DrawnPixels(10, 5, 10, 5), 25);
    EXPECT_EQ(patched.DrawnPixels(12, 5, 10, 5), 15);
    // Many colours: all but the most common one's pixels.
    const Screenshot world = World(40, 30);
    const Screenshot mostlyBlue = PaintedOver(world, 0, 0, 40, 20, {0, 0, 255});
    EXPECT_EQ(mostlyBlue.DrawnPixels(0, 0, 40, 30), 40 * 10);
    EXPECT_EQ(world.DrawnPixels(0, 0, 0, 30), 0);
}

TEST(SeatViewGeometry, EyePointsFallWhereThePerspectiveOfTheFrameTakesThem) {
    struct Case {
        const char* Name;
        Point3 Eye;
        int Width, Height;
        double X, Y;
        bool InFront;
    };
    const Case cases[] = {
        {"straight ahead at the centre", {0, 0, -5}, 1024, 768, 512, 384, true},
        {"30 degrees up at the top edge", {0, Tan30, -1}, 1024, 768, 512, 0, true},
        {"the right edge lies at the aspect's width", {Tan30 * 4 / 3, 0, -1}, 1024, 768, 1024, 384, true},
        // The narrower window keeps the height: the same point leaves it.
        {"narrower, the same point lies past the edge", {Tan30 * 4 / 3, 0, -1}, 1280, 1024, 1280 * (1 + 16.0 / 15) / 2,
         512, true},
        {"behind the eye", {0, 0, 2}, 1024, 768, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const ProjectedPoint p = ProjectEyePoint(c.Eye, 60.0, c.Width, c.Height);
        EXPECT_EQ(p.InFront, c.InFront);
        if (!c.InFront) continue;
        EXPECT_NEAR(p.X, c.X, 1e-6);
        EXPECT_NEAR(p.Y, c.Y, 1e-6);
    }
}

TEST(SeatViewGeometry, ADialMovedOffTheScreenLeavesTheWindowAtEitherSize) {
    // A 20 cm dial a metre ahead of the eye, its frame moved by the matrix.
    const std::vector<Point3> dial = {{-0.1, -0.1, 0}, {0.1, -0.1, 0}, {-0.1, 0.1, 0}, {0.1, 0.1, 0}};
    GlMatrix ahead = IdentityMatrix();
    ahead[14] = -1.0;
    GlMatrix leftEdge = ahead;
    leftEdge[12] = -Tan30 * 4 / 3;  // its centre on the left edge at 4:3
    GlMatrix turned = ahead;       // turned half round about y: behind the eye
    turned[0] = turned[10] = -1.0;
    turned[14] = 1.0;
    EXPECT_TRUE(ProjectBox(ahead, dial, 60, 1024, 768).InsideWindow(1024, 768));
    EXPECT_TRUE(ProjectBox(ahead, dial, 60, 1280, 1024).InsideWindow(1280, 1024));
    EXPECT_FALSE(ProjectBox(leftEdge, dial, 60, 1024, 768).InsideWindow(1024, 768));
    EXPECT_FALSE(ProjectBox(leftEdge, dial, 60, 1280, 1024).InsideWindow(1280, 1024));
    EXPECT_TRUE(ProjectBox(turned, dial, 60, 1024, 768).Behind);
    // A frame is moved before its model is drawn: the product of two
    // matrices is applied right first.
    GlMatrix aside = IdentityMatrix();
    aside[12] = 0.3;
    const Point3 moved = TransformPoint(MultiplyMatrices(ahead, aside), {});
    EXPECT_DOUBLE_EQ(moved.X, 0.3);
    EXPECT_DOUBLE_EQ(moved.Z, -1.0);
}

TEST(SeatViewPixels, AWindscreenShowsTheWorldUnlessItIsOpaque) {
    const Screenshot world = World(200, 150);
    const std::vector<ProjectedPoint> glass = Rectangle(40, 30, 160, 110);
    // Clear glass: the seat frame is the world over all of it.
    const GlassCount clear = CompareOverOutline(world, world, glass, 4.0, 24);
    EXPECT_EQ(clear.Pixels, 112 * 72);
    EXPECT_DOUBLE_EQ(clear.Share(), 1.0);
    // A sky-blue fill over the glass hides all of it (but for the few
    // stripes of nearly its colour).
    const Screenshot opaque = PaintedOver(world, 40, 30, 160, 110);
    EXPECT_LT(CompareOverOutline(opaque, world, glass, 4.0, 24).Share(), 0.05);
    // A beam across it hides its share; the frame round its edges is left out.
    const Screenshot beam = PaintedOver(world, 0, 60, 200, 80);
    EXPECT_NEAR(CompareOverOutline(beam, world, glass, 4.0, 24).Share(), 52.0 / 72.0, 1e-9);
    const Screenshot seal = PaintedOver(PaintedOver(world, 40, 30, 160, 33), 40, 107, 160, 110);
    EXPECT_DOUBLE_EQ(CompareOverOutline(seal, world, glass, 4.0, 24).Share(), 1.0);
    // The track ahead shows where the glass is clear, not under the beam.
    EXPECT_TRUE(ShowsWorldAt(beam, world, {100, 50, true}, 24));
    EXPECT_FALSE(ShowsWorldAt(beam, world, {100, 70, true}, 24));
    EXPECT_FALSE(ShowsWorldAt(world, world, {100, 70, false}, 24));
    // A grey pane of the track's own mean colour hides its texture.
    const Screenshot grey = PaintedOver(world, 40, 30, 160, 110, world.At(100, 50));
    EXPECT_FALSE(ShowsWorldAt(grey, world, {100, 50, true}, 255));
    EXPECT_TRUE(InsidePolygon(glass, 100, 100));
    EXPECT_FALSE(InsidePolygon(glass, 100, 120));
}

TEST(SeatViewTexts, TextsStayInsideTheWindowAndApart) {
    const std::vector<TextBox> texts = {
        {"FPS=60", 2, 2, 60, 12},
        {"Time 10:00:00", 5, 5, 110, 16},  // over the status line
        {"line one", 5, 100, 80, 17.5},
        {"line two", 5, 115, 80, 17.5},    // its line gap only
        {"shadow", 300, 300, 60, 16},
        {"shadow", 301, 301, 60, 16},      // the same text a pixel off: its shadow
        {"cut hint line", 1000, 740, 90, 17},
        {"   ", 0, 0, 20, 17},              // nothing to see
        {"", 500, 500, 0, 0},
        {"0.00", 346, 415, 28, 15},
        {"0.00", 346, 415, 28, 15},        // two heat values in one place
    };
    const auto pairs = OverlappingTexts(texts);
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0], std::make_pair(std::size_t{0}, std::size_t{1}));
    EXPECT_EQ(pairs[1], std::make_pair(std::size_t{9}, std::size_t{10}));
    const auto outside = TextsOffScreen(texts, 1024, 768);
    ASSERT_EQ(outside.size(), 1u);
    EXPECT_EQ(outside[0].Text, "cut hint line");
}

}  // namespace
