#include <GL/gl.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "state/quenbrix_header.h"
#include "tests/engine/harness.h"

namespace {

constexpr uint32_t White = 0xFFFFFF, Green = 0x00FF00, Red = 0x0000FF;

class Draw3DTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(LoadRealEngine()); }

    // One frame: the camera 5 m in front of the origin looking at it, then
    // `draw`, then `look` at the picture.
    void DrawAndLook(const std::function<void()>& draw, const std::function<void()>& look,
                     const std::function<void()>& init = nullptr) {
        bool drawn = false;
        RunEngine({init, nullptr,
                   [&] {
                       LookAlongY(5.0);
                       draw();
                       look();
                       drawn = true;
                   },
                   nullptr},
                  1);
        ASSERT_TRUE(drawn);
    }
};

std::string Describe(Pixel p) {
    return "(" + std::to_string(p.R) + ", " + std::to_string(p.G) + ", " + std::to_string(p.B) + ")";
}

}  // namespace

TEST_F(Draw3DTest, ALightInFrontBrightensTheFaceALightBehindLeavesItDark) {
    auto centreOfLitCube = [&](bool lit, float lightY) {
        Pixel centre;
        DrawAndLook(
            [&] {
                if (lit) qb::SetLight(0, 0.0f, lightY, 0.0f, White, 100.0f, 0, 0.0f);
                qb::Color3D(White, 255, 0, 0.0f);
                qb::SetTexture(0);
                qb::DrawCube(2.0f, 2.0f, 2.0f);
                qb::DeactiveLight(-1);
            },
            [&] { centre = ReadPixel(160, 120); });
        return centre;
    };
    Pixel front = centreOfLitCube(true, -10.0f);
    Pixel behind = centreOfLitCube(true, 10.0f);
    Pixel unlit = centreOfLitCube(false, 0.0f);
    EXPECT_GT(front.R, 150) << Describe(front);
    // Behind the cube only the scene's ambient light reaches the face.
    EXPECT_LT(behind.R, 70) << Describe(behind);
    EXPECT_GT(front.R, behind.R + 80);
    // With no light switched on a model shows its own colours.
    EXPECT_GT(unlit.R, 250) << Describe(unlit);
}

TEST_F(Draw3DTest, AnObjModelDrawsWhereItStands) {
    int32_t model = 0;
    Pixel centre, outside;
    DrawAndLook(
        [&] {
            qb::SetTexture(0);
            qb::Color3D(Green, 255, 0, 0.0f);
            qb::BeginObj3D();
            qb::Position3D(0.0f, 0.0f, 0.0f);
            qb::DrawModel(model, 0, 1);
            qb::EndObj3D();
        },
        [&] {
            centre = ReadPixel(160, 120);
            outside = ReadPixel(10, 10);
        },
        [&] { model = qb::LoadModel(EngineFixture("square.vkx").c_str(), 0, 0); });
    ASSERT_NE(model, 0);
    EXPECT_GT(centre.G, 250) << Describe(centre);
    EXPECT_LT(centre.R, 5) << Describe(centre);
    EXPECT_LT(outside.G, 5) << Describe(outside);
}

// A switch model in each of its positions: the part every frame shares and
// the asked frame's own part; a number past the last frame shows the last.
TEST_F(Draw3DTest, AModelShowsTheFrameAskedFor) {
    int32_t model = 0;
    struct Seen {
        Pixel Top, Left, Right;
    };
    const auto drawFrame = [&](int32_t frame) {
        Seen seen;
        DrawAndLook(
            [&] {
                qb::SetTexture(0);
                qb::Color3D(Green, 255, 0, 0.0f);
                qb::DrawModel(model, frame, 1);
            },
            [&] {
                // 5 m away a metre is about 42 pixels of the 240.
                seen.Top = ReadPixel(160, 68);
                seen.Left = ReadPixel(98, 120);
                seen.Right = ReadPixel(222, 120);
            },
            [&] { model = qb::LoadModel(EngineFixture("frames.vkx").c_str(), 0, 0); });
        return seen;
    };
    const Seen first = drawFrame(0), second = drawFrame(1), beyond = drawFrame(5);
    ASSERT_NE(model, 0);
    for (const Seen& seen : {first, second, beyond}) EXPECT_GT(seen.Top.G, 250) << Describe(seen.Top);
    EXPECT_GT(first.Left.G, 250) << Describe(first.Left);
    EXPECT_LT(first.Right.G, 5) << Describe(first.Right);
    EXPECT_LT(second.Left.G, 5) << Describe(second.Left);
    EXPECT_GT(second.Right.G, 250) << Describe(second.Right);
    EXPECT_LT(beyond.Left.G, 5) << Describe(beyond.Left);
    EXPECT_GT(beyond.Right.G, 250) << Describe(beyond.Right);
}

// A model is left out only when all of it lies outside the view: one whose
// centre is out of view or behind the eye still shows the part in view.
TEST_F(Draw3DTest, AModelPartlyInViewIsDrawnWhereverItsCentreLies) {
    struct Placement {
        const char* What;
        std::function<void()> Place;
        int X, Y;  // a pixel the model covers
    };
    // The camera stands 5 m before the square, where a metre is about 42
    // pixels and the view about 3.8 m to either side.
    const Placement placements[] = {
        {"in the middle", [] {}, 160, 120},
        {"scaled up, its centre 6 m to the right out of view",
         [] {
             qb::Position3D(6.0f, 0.0f, 0.0f);
             qb::Scale3D(5.0f);
         },
         265, 120},
        {"a floor under the eye, its centre level with the eye and 1 m below",
         [] {
             qb::Position3D(0.0f, -5.0f, -1.0f);
             qb::RotateX(90.0f);
             qb::Scale3D(10.0f);
         },
         160, 235},
        {"turned and placed 3.5 m to the left, at the view's edge",
         [] {
             qb::Position3D(-3.5f, 0.0f, 0.0f);
             qb::RotateZ(30.0f);
         },
         5, 120},
    };
    int32_t model = 0;
    for (const Placement& placement : placements) {
        Pixel seen;
        DrawAndLook(
            [&] {
                qb::SetTexture(0);
                qb::Color3D(Green, 255, 0, 0.0f);
                qb::BeginObj3D();
                placement.Place();
                qb::DrawModel(model, 0, 1);
                qb::EndObj3D();
            },
            [&] { seen = ReadPixel(placement.X, placement.Y); },
            [&] { model = qb::LoadModel(EngineFixture("square.vkx").c_str(), 0, 0); });
        ASSERT_NE(model, 0);
        EXPECT_GT(seen.G, 200) << placement.What << ": " << Describe(seen);
    }
}

TEST_F(Draw3DTest, ATexturedModelShowsItsPictureTheRightWayUp) {
    // The checkerboard's top left square is keyed (drawn see-through over the
    // red cleared background), its top right is green.
    int32_t model = 0, texture = 0;
    Pixel upperLeft, upperRight;
    DrawAndLook(
        [&] {
            glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            qb::Color3D(White, 255, 0, 0.0f);
            qb::SetTexture(texture);
            qb::DrawModel(model, 0, 0);
            qb::SetTexture(0);
        },
        [&] {
            // At the middles of the picture's upper squares (the square
            // model is about 83 pixels wide on this camera).
            upperLeft = ReadPixel(160 - 20, 120 - 20);
            upperRight = ReadPixel(160 + 20, 120 - 20);
        },
        [&] {
            model = qb::LoadModel(EngineFixture("square.vkx").c_str(), 0, 0);
            texture = qb::LoadTextureFromFile(EngineFixture("keyed.bmp").c_str(), 0, 0xFF00FF);
        });
    EXPECT_GT(upperLeft.R, 200) << Describe(upperLeft);
    EXPECT_LT(upperLeft.G, 60) << Describe(upperLeft);
    EXPECT_GT(upperRight.G, 200) << Describe(upperRight);
    EXPECT_LT(upperRight.R, 60) << Describe(upperRight);
}

TEST_F(Draw3DTest, FogTakesTheColourOfDistantThings) {
    // Fog that hides all but 2 % at 10 m leaves exp(-(1.98 * 0.5)^2) = 38 %
    // of a face 5 m away; without fog the face keeps its white.
    Pixel fogged, clear;
    auto drawCube = [] {
        qb::Color3D(White, 255, 0, 0.0f);
        qb::DrawCube(1.0f, 1.0f, 1.0f);
    };
    DrawAndLook(
        [&] {
            qb::SetFog(Red, 0, 10.0f);
            drawCube();
        },
        [&] { fogged = ReadPixel(160, 120); });
    DrawAndLook(
        [&] {
            qb::SetFog(Red, 0, 0.0f);
            drawCube();
        },
        [&] { clear = ReadPixel(160, 120); });
    EXPECT_GT(fogged.R, 240) << Describe(fogged);
    EXPECT_NEAR(fogged.G, 0.38 * 255, 30) << Describe(fogged);
    EXPECT_GT(clear.G, 250) << Describe(clear);
}

TEST_F(Draw3DTest, TextIn3DStandsUprightAfterTurningItUp) {
    // Turned -90 about x, text written along +x with its lines going down
    // faces a camera on -y: the "L" shows its stem on the left and its foot
    // at the bottom. Upside down or mirrored, its top right would be lit.
    int32_t font = 0;
    std::vector<std::pair<int, int>> lit;
    DrawAndLook(
        [&] {
            qb::Color3D(White, 255, 0, 0.0f);
            qb::BeginObj3D();
            qb::Position3D(-1.0f, 0.0f, 1.0f);
            qb::RotateX(-90.0f);
            qb::Scale3D(2.0f);
            qb::Write3D(font, "L");
            qb::EndObj3D();
        },
        [&] {
            for (int y = 0; y < 240; ++y) {
                for (int x = 0; x < 320; ++x) {
                    if (ReadPixel(x, y).R > 128) lit.push_back({x, y});
                }
            }
        },
        [&] { font = qb::CreateFont3D("Arial"); });
    ASSERT_GT(lit.size(), 50u);
    int left = 320, right = 0, top = 240, bottom = 0;
    for (auto [x, y] : lit) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    const int midX = (left + right) / 2, midY = (top + bottom) / 2;
    int topLeft = 0, topRight = 0, bottomRight = 0;
    for (auto [x, y] : lit) {
        topLeft += x < midX && y < midY;
        topRight += x > midX && y < midY;
        bottomRight += x > midX && y > midY;
    }
    EXPECT_GT(topLeft, 20);
    EXPECT_EQ(topRight, 0);
    EXPECT_GT(bottomRight, 10);
    // Two metres of glyph at 5 m: about 80 pixels for the em, most of it the letter.
    EXPECT_GT(bottom - top, 40);
    EXPECT_LT(left, 160) << "the text starts at x = -1 m, left of the middle";
}

TEST_F(Draw3DTest, A3DPassIntoARenderTextureKeepsUpAndFrontFaces) {
    // A one-sided square facing the camera, above the middle, drawn into a
    // render texture with back faces culled, then the texture over the whole
    // screen: the square shows above the middle, not below, so it was neither
    // turned upside down nor culled as a back face.
    int32_t target = 0, model = 0;
    Pixel above, below;
    RunEngine({[&] {
                   target = qb::CreateTextureToRenderIn(64, 64);
                   model = qb::LoadModel(EngineFixture("square.vkx").c_str(), 0, 0);
               },
               nullptr,
               [&] {
                   qb::StartRenderToTexture(target);
                   LookAlongY(5.0);
                   qb::CullFace(1);
                   qb::BeginObj3D();
                   qb::Position3D(0.0f, 0.0f, 1.5f);
                   qb::Scale3D(0.5f);
                   qb::Color3D(Red, 255, 0, 0.0f);
                   qb::DrawModel(model, 0, 1);
                   qb::EndObj3D();
                   qb::CullFace(0);
                   qb::EndRenderToTexture();
                   qb::Begin2D();
                   qb::DrawTexture2D_Simple(target, 0, 0, 320, 240, 0, 1);
                   qb::End2D();
                   // 1.5 m up at 5 m: 1.5 / (5 tan 30) of the half height, 62 pixels.
                   above = ReadPixel(160, 120 - 62);
                   below = ReadPixel(160, 120 + 62);
               },
               nullptr},
              1);
    ASSERT_NE(target, 0);
    EXPECT_GT(above.R, 200) << Describe(above);
    EXPECT_LT(below.R, 30) << Describe(below);
}

// With colour writes off a lit, fogged and textured model only marks its
// depth (its keyed texels too, the alpha test being off), and leaves light,
// fog and texture as they were.
TEST_F(Draw3DTest, AModelDrawnWithColourWritesOffMarksItsDepthAndKeepsTheState) {
    int32_t model = 0, texture = 0;
    Pixel marked, hiddenCentre, hiddenKeyed, beside;
    bool enabledBefore[3] = {}, enabledAfter[3] = {};
    const GLenum kept[3] = {GL_LIGHTING, GL_FOG, GL_TEXTURE_2D};
    DrawAndLook(
        [&] {
            qb::SetFog(White, 0, 100.0f);
            qb::SetLight(0, 0.0f, -10.0f, 0.0f, White, 100.0f, 0, 0.0f);
            qb::SetTexture(texture);
            qb::Color3D(White, 255, 0, 0.0f);
            for (int k = 0; k < 3; ++k) enabledBefore[k] = glIsEnabled(kept[k]);
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            qb::DrawModel(model, 0, 1);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            for (int k = 0; k < 3; ++k) enabledAfter[k] = glIsEnabled(kept[k]);
            marked = ReadPixel(160, 120);
            // A red square twice as wide, 2 m behind the marked one.
            qb::SetTexture(0);
            qb::DeactiveLight(-1);
            qb::SetFog(White, 0, 0.0f);
            qb::BeginObj3D();
            qb::Position3D(0.0f, 2.0f, 0.0f);
            qb::Scale3D(2.0f);
            qb::Color3D(Red, 255, 0, 0.0f);
            qb::DrawModel(model, 0, 1);
            qb::EndObj3D();
        },
        [&] {
            hiddenCentre = ReadPixel(160, 120 + 20);
            hiddenKeyed = ReadPixel(160 - 20, 120 - 20);
            beside = ReadPixel(160 + 50, 120);
        },
        [&] {
            model = qb::LoadModel(EngineFixture("square.vkx").c_str(), 0, 0);
            texture = qb::LoadTextureFromFile(EngineFixture("keyed.bmp").c_str(), 0, 0xFF00FF);
        });
    ASSERT_NE(model, 0);
    EXPECT_EQ(marked.R + marked.G + marked.B, 0) << Describe(marked);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(enabledAfter[k], enabledBefore[k]) << "state " << k;
    EXPECT_TRUE(enabledAfter[1] && enabledAfter[2]) << "fog and texture were on";
    EXPECT_LT(hiddenCentre.R, 30) << Describe(hiddenCentre);
    EXPECT_LT(hiddenKeyed.R, 30) << Describe(hiddenKeyed);
    EXPECT_GT(beside.R, 200) << Describe(beside);
}

// A model blended at alpha 0 leaves no mark at all, so what is drawn behind
// it later shows; and with the drawing cut to a rectangle, a model whose
// centre lies outside it still shows its part inside.
TEST_F(Draw3DTest, AModelAtAlphaZeroHidesNothingAndOneAcrossTheScissorShowsInIt) {
    int32_t model = 0;
    Pixel behindInvisible, acrossScissor, outsideScissor;
    DrawAndLook(
        [&] {
            qb::SetTexture(0);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            qb::Color3D(Green, 0, 0, 0.0f);
            qb::DrawModel(model, 0, 1);
            qb::BeginObj3D();
            qb::Position3D(0.0f, 2.0f, 0.0f);
            qb::Color3D(Red, 255, 0, 0.0f);
            qb::DrawModel(model, 0, 1);
            qb::EndObj3D();
            behindInvisible = ReadPixel(160, 120);
            glDisable(GL_BLEND);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            // The left 100 pixels only; the square's centre lies 0.9 m to
            // the left of the middle (at pixel 122), its left edge 1.9 m (80).
            glScissor(0, 0, 100, 240);
            glEnable(GL_SCISSOR_TEST);
            qb::BeginObj3D();
            qb::Position3D(-0.9f, 0.0f, 0.0f);
            qb::Color3D(Green, 255, 0, 0.0f);
            qb::DrawModel(model, 0, 1);
            qb::EndObj3D();
            glDisable(GL_SCISSOR_TEST);
            acrossScissor = ReadPixel(85, 120);
            outsideScissor = ReadPixel(105, 120);
        },
        [] {}, [&] { model = qb::LoadModel(EngineFixture("square.vkx").c_str(), 0, 0); });
    ASSERT_NE(model, 0);
    EXPECT_GT(behindInvisible.R, 200) << Describe(behindInvisible);
    EXPECT_GT(acrossScissor.G, 200) << Describe(acrossScissor);
    EXPECT_EQ(outsideScissor.G, 0) << Describe(outsideScissor);
}
