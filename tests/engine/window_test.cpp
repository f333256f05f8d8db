/*
 * Drives the engine's main loop through the harness's RunEngine, which takes init, process, draw
 * and free callbacks (nullptr for unused ones), a frame count and an optional window size. The
 * tests check the order of the calls, quitting from inside a tick, that the GL context still
 * exists during free, the default window size, the cap on catch-up ticks, and start-up with no
 * display. Every fixture test first requires LoadRealEngine to succeed.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "state/quenbrix_header.h"
#include "tests/engine/harness.h"

namespace {

class EngineLoopTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(LoadRealEngine()); }
};

}  // namespace

TEST_F(EngineLoopTest, RunsInitThenTicksAndFramesThenFreeAndReturns) {
    std::vector<char> calls;  // i, p, d, f
    RunEngine({[&] { calls.push_back('i'); }, [&] { calls.push_back('p'); }, [&] { calls.push_back('d'); },
               [&] { calls.push_back('f'); }},
              6);
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls.front(), 'i');
    EXPECT_EQ(calls.back(), 'f');
    // A process tick comes before the first frame.
    EXPECT_EQ(calls[1], 'p');
    EXPECT_EQ(std::count(calls.begin(), calls.end(), 'i'), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), 'f'), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), 'd'), 6) << "QUENBRIX_FRAMES=6 ends after six frames";
}

TEST_F(EngineLoopTest, QuitEngineFromAProcessTickEndsTheLoopInThatTick) {
    int ticks = 0, draws = 0, drawsAfterQuit = 0, frees = 0;
    bool quit = false;
    RunEngine({nullptr,
               [&] {
                   ++ticks;
                   // Quitting on the third tick must stop the loop before any further tick or
                   // draw, yet free still runs once; the 10000-frame limit is only a backstop, so
                   // the draw count must stay below it.
                   if (ticks == 3) {
                       qb::QuitEngine();
                       quit = true;
                   }
               },
               [&] {
                   ++draws;
                   if (quit) ++drawsAfterQuit;
               },
               [&] { ++frees; }},
              10000);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(drawsAfterQuit, 0);
    EXPECT_EQ(frees, 1);
    EXPECT_LT(draws, 10000);
}

TEST_F(EngineLoopTest, TheFreeCallbackStillHasTheGlContext) {
    bool contextInFree = false;
    RunEngine({nullptr, nullptr, nullptr,
               [&] {
                   GLint viewport[4] = {0, 0, 0, 0};
                   glGetIntegerv(GL_VIEWPORT, viewport);
                   // This holds only while the context is still current: glGetError stays
                   // GL_NO_ERROR and the viewport keeps the harness's 320x240 window, used when no
                   // size is given.
                   contextInFree = glGetError() == GL_NO_ERROR && viewport[2] == 320 && viewport[3] == 240;
               }},
              1);
    EXPECT_TRUE(contextInFree);
}

TEST_F(EngineLoopTest, ASizeOfZeroFallsBackTo1024x768) {
    struct Case {
        const char* name;
        int width, height;
        int wantWidth, wantHeight;
    } cases[] = {
        {"zero", 0, 0, 1024, 768},
        {"negative", -5, 600, 1024, 768},
        {"given", 400, 300, 400, 300},
    };
    for (const Case& c : cases) {
        GLint viewport[4] = {0, 0, 0, 0};
        // The viewport is read in the draw callback, after the window is created. In the negative
        // case the height of 600 is dropped too, so one bad dimension replaces both.
        RunEngine({nullptr, nullptr, [&] { glGetIntegerv(GL_VIEWPORT, viewport); }, nullptr}, 1, c.width, c.height);
        EXPECT_EQ(viewport[2], c.wantWidth) << c.name;
        EXPECT_EQ(viewport[3], c.wantHeight) << c.name;
    }
}

TEST_F(EngineLoopTest, CatchUpAfterASlowFrameIsBounded) {
    // A frame of 300 ms owes twelve ticks of 25 ms; at most five run before
    // the next frame, so a slow machine does not fall further behind.
    std::vector<int> ticksBeforeFrame;
    int ticks = 0;
    RunEngine({nullptr, [&] { ++ticks; },
               [&] {
                   // Resetting after each frame makes every entry the number of ticks since the
                   // previous frame.
                   ticksBeforeFrame.push_back(ticks);
                   ticks = 0;
                   if (ticksBeforeFrame.size() == 1) std::this_thread::sleep_for(std::chrono::milliseconds(300));
               },
               nullptr},
              2);
    ASSERT_EQ(ticksBeforeFrame.size(), 2u);
    EXPECT_GE(ticksBeforeFrame[0], 1);
    EXPECT_EQ(ticksBeforeFrame[1], 5);
}

TEST(EngineWithoutDisplay, StartEngineSaysSoAndReturns) {
    // In a fresh process (the display of earlier tests stays open in this one):
    // no init callback, a message, and StartEngine returns normally.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child clears every display variable so no video output is found. It exits with 0 only if
    // init never ran, and its stderr must contain the message.
    EXPECT_EXIT(
        {
            ::unsetenv("DISPLAY");
            ::unsetenv("WAYLAND_DISPLAY");
            ::unsetenv("SDL_VIDEODRIVER");
            bool initialised = false;
            RunEngine({[&] { initialised = true; }, nullptr, nullptr, nullptr}, 1);
            std::exit(initialised ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "Quenbrix: no display");
}
