/*
 * Checks the engine's 2D drawing by rendering single frames and reading back pixels: lines, wide
 * lines, rectangles, alpha blending, vertex colours, circles, polygons, keyed and rotated
 * textures, render targets and Cyrillic text with its measured size. Most tests go through the
 * fixture's DrawAndLook, which wraps the draw callback in Begin2D and End2D on a black frame and
 * then runs the look callback in the same frame. Resources such as fonts and textures are loaded
 * in the init callback and are then used by the frame callback. Results are stored in captured
 * locals and compared after RunEngine returns, with channel tolerances from Near.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>

#include "platform/cp1251.h"
#include "state/quenbrix_header.h"
#include "tests/engine/harness.h"

namespace {

// Colours are packed as 0x00BBGGRR, so red sits in the low byte and blue in the high byte; the
// blue probe in the rectangle test depends on this order.
constexpr uint32_t Red = 0x0000FF, Green = 0x00FF00, Blue = 0xFF0000, White = 0xFFFFFF;

class Draw2DTest : public ::testing::Test {
protected:
    // Each test starts with a freshly loaded engine, and ASSERT_TRUE stops the test if loading
    // fails.
    void SetUp() override { ASSERT_TRUE(LoadRealEngine()); }

    // Draws one frame in 2D on black and then looks at it.
    void DrawAndLook(const std::function<void()>& draw, const std::function<void()>& look,
                     const std::function<void()>& init = nullptr) {
        // Stays false if the frame callback never runs, so the assertion below catches a run that
        // draws nothing instead of passing on default pixels.
        bool drawn = false;
        RunEngine({init, nullptr,
                   [&] {
                       qb::Begin2D();
                       draw();
                       qb::End2D();
                       // Called after End2D but still inside the frame, so the readback sees the
                       // finished 2D pass.
                       look();
                       drawn = true;
                   },
                   nullptr},
                  1);
        ASSERT_TRUE(drawn);
    }
};

// Compares each channel on its own by absolute difference; for example (250, 3, 0) is near red
// (255, 0, 0) at the default tolerance, since 5 and 3 are both at most 8.
bool Near(Pixel p, int r, int g, int b, int tolerance = 8) {
    return std::abs(p.R - r) <= tolerance && std::abs(p.G - g) <= tolerance && std::abs(p.B - b) <= tolerance;
}

std::string Describe(Pixel p) {
    return "(" + std::to_string(p.R) + ", " + std::to_string(p.G) + ", " + std::to_string(p.B) + ")";
}

}  // namespace

// A one-pixel line from x 10 to 100 on row 20 must light row 20 only, with rows 19 and 21 dark and
// nothing at x 110, past its end.
TEST_F(Draw2DTest, ALineLightsExactlyItsRow) {
    Pixel on, above, below, pastEnd;
    DrawAndLook([] { qb::DrawLine2D(10, 20, 100, 20, Red, 255, 1.0f, 0); },
                [&] {
                    on = ReadPixel(50, 20);
                    above = ReadPixel(50, 19);
                    below = ReadPixel(50, 21);
                    pastEnd = ReadPixel(110, 20);
                });
    EXPECT_TRUE(Near(on, 255, 0, 0)) << Describe(on);
    EXPECT_TRUE(Near(above, 0, 0, 0)) << Describe(above);
    EXPECT_TRUE(Near(below, 0, 0, 0)) << Describe(below);
    EXPECT_TRUE(Near(pastEnd, 0, 0, 0)) << Describe(pastEnd);
}

// A pass keeps a wide line's width on for the lines after it of the same
// width: each line still has its own width and colour, outlines stay one
// pixel wide, and the pass ends with the width it started with.
TEST_F(Draw2DTest, WideLinesKeepTheirWidthAndColourAndOutlinesStayThin) {
    // A width-5 line centred on row 20 covers rows 18 to 22, so row 22 is lit and row 25 is not;
    // the thin probes check one pixel off each one-pixel shape.
    Pixel wideEdge, wideOutside, secondLine, outline, besideOutline, ringBeside, thinAfterWide;
    GLfloat widthAfter = 0.0f;
    DrawAndLook(
        [] {
            qb::DrawLine2D(10, 20, 100, 20, Red, 255, 5.0f, 0);
            qb::DrawLine2D(10, 40, 100, 40, Blue, 255, 5.0f, 0);
            qb::DrawRectangle2D(10, 60, 50, 30, Green, 255, 0);
            qb::DrawLine2D(120, 20, 200, 20, Red, 255, 5.0f, 0);
            // A radius-20 ring around (150, 120) reaches y 100 at its top, so (150, 102) stays
            // dark only if the ring is drawn one pixel wide.
            qb::DrawCircle2D(150, 120, 20, White, 255);
            // Reading (150, 62) two rows below this green line at y 60 shows whether a width of 5
            // carried over from the earlier lines.
            qb::DrawLine2D(120, 60, 200, 60, Green, 255, 1.0f, 0);
        },
        [&] {
            wideEdge = ReadPixel(50, 22);
            wideOutside = ReadPixel(50, 25);
            secondLine = ReadPixel(50, 41);
            outline = ReadPixel(30, 60);
            besideOutline = ReadPixel(30, 62);
            ringBeside = ReadPixel(150, 102);
            thinAfterWide = ReadPixel(150, 62);
            // Read inside the frame, after End2D, so it is the width the pass leaves behind.
            glGetFloatv(GL_LINE_WIDTH, &widthAfter);
        });
    EXPECT_TRUE(Near(wideEdge, 255, 0, 0)) << Describe(wideEdge);
    EXPECT_TRUE(Near(wideOutside, 0, 0, 0)) << Describe(wideOutside);
    EXPECT_TRUE(Near(secondLine, 0, 0, 255)) << Describe(secondLine);
    EXPECT_TRUE(Near(outline, 0, 255, 0)) << Describe(outline);
    EXPECT_TRUE(Near(besideOutline, 0, 0, 0)) << Describe(besideOutline);
    EXPECT_TRUE(Near(ringBeside, 0, 0, 0)) << Describe(ringBeside);
    EXPECT_TRUE(Near(thinAfterWide, 0, 0, 0)) << Describe(thinAfterWide);
    EXPECT_EQ(widthAfter, 1.0f);
}

// The last argument selects a fill (1) or an outline (0), and every probe must match within 3 per
// channel.
TEST_F(Draw2DTest, RectanglesFilledOutlinedAndHalfTransparent) {
    struct Probe {
        const char* name;
        int x, y;
        int r, g, b;
    } probes[] = {
        {"inside the filled one", 130, 20, 0, 255, 0},
        {"right of the filled one", 171, 20, 0, 0, 0},
        {"below the filled one", 130, 41, 0, 0, 0},
        {"outline edge", 200, 25, 255, 255, 255},
        {"inside the outline", 220, 40, 0, 0, 0},
        {"alpha 128 over white", 20, 120, 127, 127, 127},
        {"0x00BBGGRR: blue", 20, 200, 0, 0, 255},
    };
    Pixel seen[std::size(probes)];
    DrawAndLook(
        [] {
            // Covers x 120 to 169 and y 10 to 39, so the probes at x 171 and y 41 lie just outside
            // it.
            qb::DrawRectangle2D(120, 10, 50, 30, Green, 255, 1);
            qb::DrawRectangle2D(200, 10, 50, 60, White, 255, 0);
            qb::DrawRectangle2D(10, 110, 40, 40, White, 255, 1);
            // Black at alpha 128 over white leaves 255 × (1 − 128/255) = 127 in each channel,
            // which is the value that probe expects.
            qb::DrawRectangle2D(10, 110, 40, 40, 0x000000, 128, 1);
            qb::DrawRectangle2D(10, 110, 40, 40, Blue, 255, 0);
            // An alpha-0 fill has to leave the blended grey untouched, and the blue outline drawn
            // before it runs along the edges, away from the probe at (20, 120).
            qb::DrawRectangle2D(10, 110, 40, 40, 0x000000, 0, 1);
            qb::DrawRectangle2D(10, 190, 20, 20, Blue, 255, 1);
        },
        [&] {
            for (std::size_t i = 0; i < std::size(probes); ++i) seen[i] = ReadPixel(probes[i].x, probes[i].y);
        });
    for (std::size_t i = 0; i < std::size(probes); ++i) {
        const Probe& p = probes[i];
        EXPECT_TRUE(Near(seen[i], p.r, p.g, p.b, 3)) << p.name << " " << Describe(seen[i]);
    }
}

TEST_F(Draw2DTest, VertexColoursRunFromCornerToCorner) {
    Pixel topLeft, bottomRight;
    DrawAndLook(
        [] {
            // The colour arguments run Red, Red, Blue, Blue, and the test expects red at the top
            // left and blue at the bottom right; probes sit 2 to 3 pixels inside the corners to
            // avoid edge blending.
            qb::DrawRectangle2D_Fill_VertexColor(0, 0, 100, 100, Red, Red, Blue, Blue, 255, 255, 255, 255);
        },
        [&] {
            topLeft = ReadPixel(2, 2);
            bottomRight = ReadPixel(97, 97);
        });
    EXPECT_GT(topLeft.R, 230) << Describe(topLeft);
    EXPECT_GT(bottomRight.B, 230) << Describe(bottomRight);
}

TEST_F(Draw2DTest, CyrillicTextShowsItsLetters) {
    // "Ш" has three stems: a row through its middle crosses three lit runs,
    // which a missing-glyph box (two sides) or nothing would not.
    int32_t font = 0;
    int runs = 0, litAbove = 0, widthOne = 0, widthTwo = 0, height = 0;
    const std::string sha = "Ш"_cp;
    DrawAndLook([&] { qb::DrawText2D(font, 20, 30, sha.c_str(), White, 255, 4.0f); },
                [&] {
                    widthOne = qb::GetTextWidth(font, sha.c_str(), 4.0f);
                    widthTwo = qb::GetTextWidth(font, (sha + sha).c_str(), 4.0f);
                    height = qb::GetTextHeight(font, sha.c_str(), 4.0f);
                    bool lit = false;
                    // Walks the middle row of the glyph from 5 pixels before the text to 5 past
                    // its width and counts each change from dark to lit as one run.
                    for (int x = 15; x < 20 + widthOne + 5; ++x) {
                        bool now = ReadPixel(x, 30 + height / 2).R > 128;
                        if (now && !lit) ++runs;
                        lit = now;
                    }
                    // Row 28 lies two pixels above the y of 30 the text was drawn at, so any lit
                    // pixel there means the text extends above its anchor.
                    for (int x = 0; x < 200; ++x) litAbove += ReadPixel(x, 28).R > 64;
                },
                [&] { font = qb::LoadFontFromFile("data\\font.wpz"); });
    EXPECT_NE(font, 0);
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(litAbove, 0) << "text hangs down from its top left";
    EXPECT_GT(widthOne, 20);
    // Two copies measuring exactly twice one copy means the measured width adds nothing between
    // characters.
    EXPECT_EQ(widthTwo, 2 * widthOne);
    EXPECT_GE(height, 80);
}

TEST_F(Draw2DTest, TheKeyColourOfAPictureIsTransparent) {
    int32_t texture = 0;
    Pixel keyed, green, keyedBelow, greenBelow;
    DrawAndLook(
        [&] {
            qb::DrawRectangle2D(0, 0, 100, 100, Blue, 255, 1);
            // Pixels in the key colour 0xFF00FF passed at load must let the blue rectangle below
            // show; the picture is a checkerboard with keyed top-left and bottom-right squares.
            qb::DrawTexture2D(texture, 0, 0, 100, 100, 0.0f, 255, White, 0, 0, 0);
        },
        [&] {
            keyed = ReadPixel(25, 25);
            green = ReadPixel(75, 25);
            greenBelow = ReadPixel(25, 75);
            keyedBelow = ReadPixel(75, 75);
        },
        [&] { texture = qb::LoadTextureFromFile(EngineFixture("keyed.bmp").c_str(), 0, 0xFF00FF); });
    ASSERT_NE(texture, 0);
    EXPECT_TRUE(Near(keyed, 0, 0, 255)) << Describe(keyed);
    EXPECT_TRUE(Near(keyedBelow, 0, 0, 255)) << Describe(keyedBelow);
    EXPECT_TRUE(Near(green, 0, 255, 0)) << Describe(green);
    EXPECT_TRUE(Near(greenBelow, 0, 255, 0)) << Describe(greenBelow);
}

TEST_F(Draw2DTest, APictureTurnedAQuarterTurnSwapsItsSquares) {
    int32_t texture = 0;
    Pixel topLeft, topRight;
    DrawAndLook(
        [&] {
            qb::DrawRectangle2D(0, 0, 100, 100, Blue, 255, 1);
            // Same picture and placement as the keyed test, turned by 90 degrees.
            qb::DrawTexture2D(texture, 0, 0, 100, 100, 90.0f, 255, White, 0, 0, 0);
        },
        [&] {
            topLeft = ReadPixel(25, 25);
            topRight = ReadPixel(75, 25);
        },
        [&] { texture = qb::LoadTextureFromFile(EngineFixture("keyed.bmp").c_str(), 0, 0xFF00FF); });
    // A quarter turn of the checkerboard swaps keyed and green squares
    // (filtering blurs the two-pixel picture a little).
    EXPECT_TRUE(Near(topLeft, 0, 255, 0, 24)) << Describe(topLeft);
    EXPECT_TRUE(Near(topRight, 0, 0, 255, 24)) << Describe(topRight);
}

TEST_F(Draw2DTest, ARenderTextureTakesTheWholeScreenAreaUpright) {
    int32_t target = 0;
    Pixel topLeft, topRight, bottomLeft, bottomRight;
    // The target is created in init and rendered into on each of the two frames; the probes keep
    // the last frame's values.
    RunEngine({[&] { target = qb::CreateTextureToRenderIn(64, 64); }, nullptr,
               [&] {
                   // The top left quarter of the screen area, red: it must fill the
                   // texture's top left quarter.
                   qb::StartRenderToTexture(target);
                   qb::Begin2D();
                   qb::DrawRectangle2D(0, 0, 160, 120, Red, 255, 1);
                   qb::End2D();
                   qb::EndRenderToTexture();
                   qb::Begin2D();
                   // Stretched over 200 × 200, the texture's red top-left quarter should land on
                   // 0..99 in both axes, with the other three quarters dark.
                   qb::DrawTexture2D_Simple(target, 0, 0, 200, 200, 0, 1);
                   qb::End2D();
                   topLeft = ReadPixel(50, 50);
                   topRight = ReadPixel(150, 50);
                   bottomLeft = ReadPixel(50, 150);
                   bottomRight = ReadPixel(150, 150);
               },
               nullptr},
              2);
    ASSERT_NE(target, 0);
    EXPECT_TRUE(Near(topLeft, 255, 0, 0)) << Describe(topLeft);
    EXPECT_TRUE(Near(topRight, 0, 0, 0)) << Describe(topRight);
    EXPECT_TRUE(Near(bottomLeft, 0, 0, 0)) << Describe(bottomLeft);
    EXPECT_TRUE(Near(bottomRight, 0, 0, 0)) << Describe(bottomRight);
}

TEST_F(Draw2DTest, CirclesAndPolygons) {
    Pixel circleCentre, ringCentre, ringEdge, triangleInside, triangleOutside;
    const QbPoint2D triangle[3] = {{200, 150}, {300, 150}, {200, 230}};
    DrawAndLook(
        [&] {
            qb::DrawCircle2D_Fill(50, 50, 30, Green, 255);
            qb::DrawCircle2D(150, 50, 30, White, 255);
            // (290, 220) lies outside the triangle: the hypotenuse from (300, 150) to (200, 230)
            // passes x 290 at y 150 + 0.1 × 80 = 158, above the probe.
            qb::DrawPolygon2D(triangle, 2, Red, 255);
        },
        [&] {
            circleCentre = ReadPixel(50, 50);
            ringCentre = ReadPixel(150, 50);
            // x 180 is the centre 150 plus the radius 30, which lies on the ring.
            ringEdge = ReadPixel(180, 50);
            triangleInside = ReadPixel(220, 170);
            triangleOutside = ReadPixel(290, 220);
        });
    EXPECT_TRUE(Near(circleCentre, 0, 255, 0)) << Describe(circleCentre);
    EXPECT_TRUE(Near(ringCentre, 0, 0, 0)) << Describe(ringCentre);
    EXPECT_GT(ringEdge.R, 128) << Describe(ringEdge);
    EXPECT_TRUE(Near(triangleInside, 255, 0, 0)) << Describe(triangleInside);
    EXPECT_TRUE(Near(triangleOutside, 0, 0, 0)) << Describe(triangleOutside);
}

TEST_F(Draw2DTest, ATextEndsWhereItsMeasuredWidthSays) {
    // A label placed by its measured width against the screen's right edge
    // (the hint line, the score) shows whole only when the drawn text ends
    // at that width, at every scale the program draws with: each scale on a
    // row of its own, its last lit pixel within the width's last pixels.
    const std::string text = "-2 Превышение допустимой скорости"_cp;
    const float scales[] = {0.5f, 0.55f, 0.6f, 0.65f, 0.675f, 0.7f, 0.75f, 1.0f, 1.5f};
    constexpr int Row = 40;
    int32_t font = 0;
    int widths[std::size(scales)] = {}, rights[std::size(scales)] = {};
    // One frame on a 1024 × 360 screen, giving each of the nine scales its own 40-pixel row.
    RunEngine({[&] { font = qb::LoadFontFromFile("data\\font.wpz"); }, nullptr,
               [&] {
                   qb::Begin2D();
                   for (std::size_t k = 0; k < std::size(scales); ++k)
                       qb::DrawText2D(font, 20, static_cast<float>(Row * k), text.c_str(), White, 255, scales[k]);
                   qb::End2D();
                   for (std::size_t k = 0; k < std::size(scales); ++k) {
                       widths[k] = qb::GetTextWidth(font, text.c_str(), scales[k]);
                       // −1 marks a row with no lit pixel, and that fails the lower-bound check
                       // below.
                       rights[k] = -1;
                       const int height = qb::GetTextHeight(font, text.c_str(), scales[k]);
                       // Scans only the measured height from the row's top, so text from the next
                       // row does not count.
                       for (int y = Row * static_cast<int>(k); y < Row * static_cast<int>(k) + height; ++y)
                           for (int x = 0; x < 1024; ++x)
                               if (ReadPixel(x, y).R > 64) rights[k] = std::max(rights[k], x);
                   }
               },
               nullptr},
              1, 1024, Row * static_cast<int>(std::size(scales)));
    for (std::size_t k = 0; k < std::size(scales); ++k) {
        // Adds the current scale to every failure message in this loop iteration.
        SCOPED_TRACE(scales[k]);
        EXPECT_GT(widths[k], 0);
        EXPECT_LE(rights[k], 20 + widths[k]) << "the text runs past its width";
        // The last lit pixel must fall within the last 4 pixels of the measured width, neither
        // past it nor well short of it.
        EXPECT_GE(rights[k], 20 + widths[k] - 4);
    }
}
