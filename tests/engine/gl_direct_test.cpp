#include <GL/gl.h>
#include <gtest/gtest.h>

#include "program/engine_binding.h"
#include "tests/engine/harness.h"

// The program's own GL calls (projection, camera, alpha test, blending) act
// on the engine's context.
TEST(DirectGl, TheProgramsGlCallsWorkInTheEnginesContext) {
    ASSERT_TRUE(LoadRealEngine());
    BindDirectGlProcedures();
    Pixel alphaTested, alphaTestOff, blendOff, nearEdgeNarrow, nearEdgeWide;
    auto drawCube = [](int32_t alpha) {
        qb::Color3D(0x00FF00, alpha, 0, 0.0f);
        qb::DrawCube(1.0f, 1.0f, 1.0f);
    };
    RunEngine({nullptr, nullptr,
               [&] {
                   qb::GlResetProjection(60.0, 320.0 / 240.0, 0.1, 1500.0);
                   qb::GlLookAt(0.0, -5.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0);
                   // Only the faces towards the camera, so one layer blends.
                   qb::CullFace(1);
                   // Alpha 100 of 255 is below the reference 0.5: nothing drawn.
                   qb::GlBlend(1);
                   qb::GlAlphaTest(1, 0.5f);
                   drawCube(100);
                   alphaTested = ReadPixel(160, 120);
                   qb::GlAlphaTest(0, 0.0f);
                   drawCube(100);
                   alphaTestOff = ReadPixel(160, 120);
                   qb::GlBlend(0);
                   drawCube(100);
                   blendOff = ReadPixel(160, 120);
                   qb::GlBlend(1);
                   // A wider field of view shows the same cube smaller: a
                   // pixel 15 to the right of the middle falls outside it.
                   nearEdgeNarrow = ReadPixel(175, 120);
                   glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                   qb::GlResetProjection(120.0, 320.0 / 240.0, 0.1, 1500.0);
                   drawCube(255);
                   nearEdgeWide = ReadPixel(175, 120);
                   qb::CullFace(0);
               },
               nullptr},
              1);
    EXPECT_EQ(alphaTested.G, 0);
    EXPECT_NEAR(alphaTestOff.G, 100, 3) << "blended over black";
    EXPECT_EQ(blendOff.G, 255);
    EXPECT_EQ(nearEdgeNarrow.G, 255);
    EXPECT_EQ(nearEdgeWide.G, 0);
}

// Drawn depth-only, a model leaves no colour but hides what is drawn behind
// it afterwards; drawn again for real, it shows over its own marks.
TEST(DirectGl, DepthOnlyHidesWhatLiesBehindUntilTheModelIsDrawnForReal) {
    ASSERT_TRUE(LoadRealEngine());
    BindDirectGlProcedures();
    Pixel marked, behind, drawn, beside;
    RunEngine({nullptr, nullptr,
               [&] {
                   qb::GlResetProjection(60.0, 320.0 / 240.0, 0.1, 1500.0);
                   qb::GlLookAt(0.0, -5.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0);
                   qb::SetTexture(0);
                   qb::GlDepthOnly(1);
                   qb::Color3D(0x00FF00, 255, 0, 0.0f);
                   qb::DrawCube(1.0f, 1.0f, 1.0f);
                   qb::GlDepthOnly(0);
                   marked = ReadPixel(160, 120);
                   qb::BeginObj3D();
                   qb::Position3D(0.0f, 3.0f, 0.0f);
                   qb::Color3D(0x0000FF, 255, 0, 0.0f);
                   qb::DrawCube(4.0f, 1.0f, 4.0f);
                   qb::EndObj3D();
                   behind = ReadPixel(160, 120);
                   beside = ReadPixel(120, 120);
                   qb::Color3D(0x00FF00, 255, 0, 0.0f);
                   qb::DrawCube(1.0f, 1.0f, 1.0f);
                   drawn = ReadPixel(160, 120);
               },
               nullptr},
              1);
    EXPECT_EQ(marked.G, 0);
    EXPECT_EQ(behind.R, 0) << "hidden by the marks";
    EXPECT_EQ(beside.R, 255) << "drawn where nothing was marked";
    EXPECT_EQ(drawn.G, 255);
}

// The world limited to a window opening is drawn only in the screen
// rectangle round it, even where the opening reaches behind the eye, until
// the limit is lifted; the eye's box test works in the current model space.
TEST(DirectGl, TheLimitToOpeningsCutsTheDrawingToTheRectangleRoundThem) {
    ASSERT_TRUE(LoadRealEngine());
    BindDirectGlProcedures();
    Pixel front[3], side[3], lifted[2];
    int32_t eyeInside = -1, eyeOutside = -1, eyeInsideMoved = -1;
    // A green wall 3 m beyond the openings, wider than the view.
    auto drawWall = [] {
        qb::Color3D(0x00FF00, 255, 0, 0.0f);
        qb::BeginObj3D();
        qb::Position3D(0.0f, 3.0f, 0.0f);
        qb::DrawCube(40.0f, 0.1f, 40.0f);
        qb::EndObj3D();
    };
    RunEngine({nullptr, nullptr,
               [&] {
                   qb::GlResetProjection(60.0, 320.0 / 240.0, 0.1, 1500.0);
                   qb::GlLookAt(0.0, -5.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0);
                   qb::SetTexture(0);
                   eyeInside = qb::GlEyeInside(-1.0f, -6.0f, -1.0f, 1.0f, -4.0f, 1.0f);
                   eyeOutside = qb::GlEyeInside(-1.0f, -4.0f, -1.0f, 1.0f, -2.0f, 1.0f);
                   qb::BeginObj3D();
                   qb::Position3D(0.0f, -2.0f, 0.0f);
                   eyeInsideMoved = qb::GlEyeInside(-1.0f, -4.0f, -1.0f, 1.0f, -2.0f, 1.0f);
                   qb::EndObj3D();
                   // A 1 m square opening 5 m ahead: about 42 pixels a side.
                   qb::GlLimitToOpening(-0.5f, 0.0f, -0.5f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
                   drawWall();
                   front[0] = ReadPixel(160, 120);
                   front[1] = ReadPixel(160 + 40, 120);
                   front[2] = ReadPixel(160, 120 - 40);
                   qb::GlLiftLimit();
                   glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                   // A side window 2 m to the right from 2 m behind the eye
                   // to 10 m ahead of it: seen on the right of the screen,
                   // round its middle, where it leaves the view (about 2.6
                   // m ahead, 40 pixels up and down).
                   qb::GlLimitToOpening(2.0f, -7.0f, -0.5f, 0.0f, 12.0f, 0.0f, 0.0f, 0.0f, 1.0f);
                   drawWall();
                   side[0] = ReadPixel(310, 120);
                   side[1] = ReadPixel(100, 120);
                   side[2] = ReadPixel(310, 10);
                   qb::GlLiftLimit();
                   drawWall();
                   lifted[0] = ReadPixel(10, 10);
                   lifted[1] = ReadPixel(310, 230);
               },
               nullptr},
              1);
    EXPECT_EQ(eyeInside, 1);
    EXPECT_EQ(eyeOutside, 0);
    EXPECT_EQ(eyeInsideMoved, 1) << "the box is taken in the model space";
    EXPECT_EQ(front[0].G, 255);
    EXPECT_EQ(front[1].G, 0) << "right of the opening";
    EXPECT_EQ(front[2].G, 0) << "above the opening";
    EXPECT_EQ(side[0].G, 255);
    EXPECT_EQ(side[1].G, 0) << "left of the side window";
    EXPECT_EQ(side[2].G, 0) << "the side window's part behind the eye widened the rectangle";
    EXPECT_EQ(lifted[0].G, 255);
    EXPECT_EQ(lifted[1].G, 255);
}
