// The engine's key state read from another thread: some vehicles ask the
// engine whether a key is held from inside their 10 Hz step, on the
// simulation thread, while the window's events arrive on the engine thread.
// A program of its own with the engine's input file alone, labelled "tsan",
// so that the ThreadSanitizer build runs it: any unguarded access fails it.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/internal.h"
#include "engine/quenbrix.h"

// The console is not part of this program; it never takes the keys here.
namespace qbe {
bool ConsoleTakesKeys() { return false; }
}  // namespace qbe

namespace {

constexpr int32_t VkControl = 17;
constexpr int32_t VkC = 67;

void Key(SDL_Scancode scancode, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.scancode = scancode;
    qbe::HandleInputEvent(event);
}

TEST(EngineKeysAcrossThreads, CtrlCHeldOnTheEngineThreadIsSeenByTheSimulationThread) {
    qbe::ClearInput();
    std::atomic<bool> pressed{false}, seen{false}, released{false}, seenReleased{false};
    // The simulation thread's step: polls the two keys as its logic does.
    std::thread simulation([&] {
        while (!seen) {
            if (pressed && IsKeyPressed(VkControl) && IsKeyPressed(VkC)) seen = true;
            std::this_thread::yield();
        }
        while (!seenReleased) {
            if (released && !IsKeyPressed(VkC)) seenReleased = true;
            std::this_thread::yield();
        }
    });
    // The engine thread: the window's events, while other keys come and go.
    for (int i = 0; i < 200; ++i) {
        Key(SDL_SCANCODE_A, i % 2 == 0);
        Key(SDL_SCANCODE_LSHIFT, i % 3 == 0);
    }
    Key(SDL_SCANCODE_LCTRL, true);
    Key(SDL_SCANCODE_C, true);
    pressed = true;
    while (!seen) std::this_thread::yield();
    Key(SDL_SCANCODE_C, false);
    released = true;
    simulation.join();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(seenReleased);
    EXPECT_EQ(IsKeyPressed(VkControl), 1);
    EXPECT_EQ(IsKeyPressed(VkC), 0);
    qbe::ClearInput();
}

}  // namespace
