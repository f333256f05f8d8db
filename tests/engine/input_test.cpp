/*
 * Drives the real engine's input by pushing SDL events from inside its draw callback and reading
 * the engine's key, mouse and wheel state in later frames or ticks, including from other threads.
 * RunScript turns a list of steps into one step per drawn frame, under an SDL event filter that
 * lets through only events with no window, which is how the pushed ones are built. The KeyMap
 * table is checked without the engine: each scancode maps to one virtual-key code, and
 * out-of-range scancodes map to 0.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "engine/key_map.h"
#include "state/quenbrix_header.h"
#include "tests/engine/harness.h"

namespace {

// The event is zero-filled, so its windowID is 0 and OnlyPushedEvents lets it through; mod lets a
// test press a key with NumLock on or off.
void PushKey(SDL_Scancode scancode, bool down, uint16_t mod = 0) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = scancode;
    event.key.keysym.mod = mod;
    SDL_PushEvent(&event);
}

void PushMouseMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
}

void PushButton(uint8_t button, bool down, int x, int y) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&event);
}

void PushWheel(int notches) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = notches;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&event);
}

// Other test programs open their windows on the same display, which moves
// the focus and the pointer over ours now and then. While a test runs, only
// the events it pushes itself (they name no window) reach the engine.
int OnlyPushedEvents(void*, SDL_Event* event) {
    // Returning 0 drops the event. Focus-lost window events are dropped as well, and every other
    // type passes.
    switch (event->type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return event->key.windowID == 0;
        case SDL_MOUSEMOTION:
            return event->motion.windowID == 0;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return event->button.windowID == 0;
        case SDL_MOUSEWHEEL:
            return event->wheel.windowID == 0;
        case SDL_WINDOWEVENT:
            return event->window.event != SDL_WINDOWEVENT_FOCUS_LOST;
        default:
            return 1;
    }
}

// The filter is global to SDL, so the destructor removes it; tests run after this one see every
// event again.
struct PushedEventsOnly {
    PushedEventsOnly() { SDL_SetEventFilter(OnlyPushedEvents, nullptr); }
    ~PushedEventsOnly() { SDL_SetEventFilter(nullptr, nullptr); }
};

// Runs a script through the real engine: step k runs in frame k; the events
// it pushes are seen from frame k + 1 on.
void RunScript(const std::vector<std::function<void()>>& steps, std::function<void()> process = nullptr) {
    // Lives for the whole run, so the filter covers every frame of the script.
    PushedEventsOnly guard;
    std::size_t frame = 0;
    // One frame more than there are steps: with five steps the engine draws six frames, and the
    // sixth runs no step.
    RunEngine({nullptr, process,
               [&] {
                   // frame counts draw calls, not process ticks, so each step runs exactly once
                   // however many ticks fall between frames.
                   if (frame < steps.size()) steps[frame]();
                   ++frame;
               },
               nullptr},
              int(steps.size()) + 1);
}

}  // namespace

// Left and right Shift, Ctrl and Alt each share one code, keypad Enter shares Enter's code, and
// scancodes outside SDL's range give 0 rather than reading past the table.
TEST(KeyMap, ScancodesGiveWindowsVirtualKeys) {
    struct Case {
        const char* name;
        int32_t scancode;
        int32_t key;
    } cases[] = {
        {"A", SDL_SCANCODE_A, 0x41},           {"Z", SDL_SCANCODE_Z, 0x5A},
        {"1", SDL_SCANCODE_1, 0x31},           {"9", SDL_SCANCODE_9, 0x39},
        {"0", SDL_SCANCODE_0, 0x30},           {"F1", SDL_SCANCODE_F1, 0x70},
        {"F11", SDL_SCANCODE_F11, 0x7A},       {"F12", SDL_SCANCODE_F12, 0x7B},
        {"left Shift", SDL_SCANCODE_LSHIFT, 0x10}, {"right Shift", SDL_SCANCODE_RSHIFT, 0x10},
        {"left Ctrl", SDL_SCANCODE_LCTRL, 0x11}, {"right Ctrl", SDL_SCANCODE_RCTRL, 0x11},
        {"left Alt", SDL_SCANCODE_LALT, 0x12}, {"right Alt", SDL_SCANCODE_RALT, 0x12},
        {"keypad 0", SDL_SCANCODE_KP_0, 0x60}, {"keypad 1", SDL_SCANCODE_KP_1, 0x61},
        {"keypad 9", SDL_SCANCODE_KP_9, 0x69}, {"keypad +", SDL_SCANCODE_KP_PLUS, 0x6B},
        {"keypad -", SDL_SCANCODE_KP_MINUS, 0x6D}, {"keypad *", SDL_SCANCODE_KP_MULTIPLY, 0x6A},
        {"keypad Enter", SDL_SCANCODE_KP_ENTER, 0x0D}, {"keypad .", SDL_SCANCODE_KP_PERIOD, 0x6E},
        {"Enter", SDL_SCANCODE_RETURN, 0x0D},  {"Escape", SDL_SCANCODE_ESCAPE, 0x1B},
        {"Space", SDL_SCANCODE_SPACE, 0x20},   {"Tab", SDL_SCANCODE_TAB, 0x09},
        {"Backspace", SDL_SCANCODE_BACKSPACE, 0x08}, {"Left", SDL_SCANCODE_LEFT, 0x25},
        {"Up", SDL_SCANCODE_UP, 0x26},         {"Right", SDL_SCANCODE_RIGHT, 0x27},
        {"Down", SDL_SCANCODE_DOWN, 0x28},     {"Page Up", SDL_SCANCODE_PAGEUP, 0x21},
        {"Page Down", SDL_SCANCODE_PAGEDOWN, 0x22}, {"Home", SDL_SCANCODE_HOME, 0x24},
        {"End", SDL_SCANCODE_END, 0x23},       {"Insert", SDL_SCANCODE_INSERT, 0x2D},
        {"Delete", SDL_SCANCODE_DELETE, 0x2E}, {"Pause", SDL_SCANCODE_PAUSE, 0x13},
        {"key left of 1", SDL_SCANCODE_GRAVE, 0xC0}, {"minus", SDL_SCANCODE_MINUS, 0xBD},
        {"equals", SDL_SCANCODE_EQUALS, 0xBB}, {"comma", SDL_SCANCODE_COMMA, 0xBC},
        {"period", SDL_SCANCODE_PERIOD, 0xBE}, {"slash", SDL_SCANCODE_SLASH, 0xBF},
        {"unmapped", SDL_SCANCODE_UNKNOWN, 0}, {"below range", -1, 0},
        {"above range", SDL_NUM_SCANCODES, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(qbe::VirtualKeyOfScancode(c.scancode), c.key) << c.name;
}

class EngineInputTest : public ::testing::Test {
protected:
    // ASSERT in SetUp ends the test before its body when the library cannot be loaded.
    void SetUp() override { ASSERT_TRUE(LoadRealEngine()); }
};

TEST_F(EngineInputTest, BothShiftKeysGiveOneCodeThatIsUpOnlyWhenBothAre) {
    std::vector<int> seen;
    auto look = [&] { seen.push_back(qb::IsKeyPressed(0x10)); };
    // Traced: frame 0 presses left; frame 1 reads 1, presses right; frame 2 reads 1, releases
    // left; frame 3 reads 1 since right is still held, releases right; frame 4 reads 0.
    RunScript({
        [&] { PushKey(SDL_SCANCODE_LSHIFT, true); },
        [&] { look(); PushKey(SDL_SCANCODE_RSHIFT, true); },
        [&] { look(); PushKey(SDL_SCANCODE_LSHIFT, false); },
        [&] { look(); PushKey(SDL_SCANCODE_RSHIFT, false); },
        look,
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 1, 1, 0}));
}

TEST_F(EngineInputTest, TheKeypadAnswersWithItsOwnCodesWhateverNumLockSays) {
    std::vector<int> numpad1, end;
    auto look = [&] {
        numpad1.push_back(qb::IsKeyPressed(0x61));
        end.push_back(qb::IsKeyPressed(0x23));
    };
    // The key goes down once with NumLock on and once with it off; both times the keypad code 0x61
    // reads held and the navigation code 0x23 never does.
    RunScript({
        [&] { PushKey(SDL_SCANCODE_KP_1, true, KMOD_NUM); },
        [&] { look(); PushKey(SDL_SCANCODE_KP_1, false, KMOD_NUM); },
        [&] { look(); PushKey(SDL_SCANCODE_KP_1, true, KMOD_NONE); },
        [&] { look(); PushKey(SDL_SCANCODE_KP_1, false); },
        look,
    });
    EXPECT_EQ(numpad1, (std::vector<int>{1, 0, 1, 0}));
    EXPECT_EQ(end, (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(EngineInputTest, MousePositionAndButtonsFollowTheEvents) {
    QbPoint position{-1, -1};
    int left = -1, right = -1, leftCode = -1, leftAfter = -1;
    RunScript({
        [&] {
            PushMouseMotion(120, 45);
            PushButton(SDL_BUTTON_LEFT, true, 120, 45);
        },
        [&] {
            position = qb::GetMousePos();
            left = qb::IsLeftMouseButtonPressed();
            right = qb::IsRightMouseButtonPressed();
            // The left button also answers as key code 0x01.
            leftCode = qb::IsKeyPressed(0x01);
            PushButton(SDL_BUTTON_LEFT, false, 120, 45);
        },
        [&] { leftAfter = qb::IsLeftMouseButtonPressed(); },
    });
    EXPECT_EQ(position.x, 120);
    EXPECT_EQ(position.y, 45);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 0);
    EXPECT_EQ(leftCode, 1);
    EXPECT_EQ(leftAfter, 0);
}

TEST_F(EngineInputTest, EachProcessTickSeesAtMostOneWheelNotch) {
    // Two notches in one frame reach the next two ticks as +1 each: one
    // notch per tick, none lost; the ticks after read 0.
    PushedEventsOnly guard;
    std::vector<int> perTick;
    bool recording = false;
    std::size_t frame = 0;
    RunEngine({nullptr,
               [&] {
                   // Only ticks after the two notches were pushed are recorded; earlier ticks
                   // would add leading zeros.
                   if (recording) perTick.push_back(qb::MouseWheelDelta());
               },
               [&] {
                   if (frame == 0) {
                       PushWheel(1);
                       PushWheel(1);
                       recording = true;
                   }
                   // Quits once four ticks are recorded; the 2000 frames only bound the run if
                   // that never happens.
                   if (frame > 0 && perTick.size() >= 4) qb::QuitEngine();
                   ++frame;
               },
               nullptr},
              2000);
    ASSERT_GE(perTick.size(), 4u);
    EXPECT_EQ(perTick[0], 1);
    EXPECT_EQ(perTick[1], 1);
    EXPECT_EQ(perTick[2], 0);
    EXPECT_EQ(perTick[3], 0);
    EXPECT_EQ(qb::MouseWheelDelta(), 0) << "outside a tick the wheel reads 0";
}

TEST_F(EngineInputTest, TheSimulationThreadReadsTheNotchOfTheLatestTickBetweenTicks) {
    // The vehicles' steps read the wheel on the simulation thread, between
    // process ticks: they see the notch of the tick that ran last. Each frame
    // another thread reads the wheel, and must read what the last tick read.
    PushedEventsOnly guard;
    int lastTickNotch = 0;
    int framesAfterANotch = 0;
    std::vector<std::pair<int, int>> mismatches;  // (tick, other thread)
    RunEngine({nullptr, [&] { lastTickNotch = qb::MouseWheelDelta(); },
               [&] {
                   int seen = 0;
                   // Joined at once, so seen holds the other thread's read before it is compared
                   // with the tick's.
                   std::thread reader([&] { seen = qb::MouseWheelDelta(); });
                   reader.join();
                   if (seen != lastTickNotch) mismatches.emplace_back(lastTickNotch, seen);
                   // A notch is pushed every frame, so ticks keep finding one; the run ends three
                   // frames after a tick first read 1.
                   if (lastTickNotch == 1 && ++framesAfterANotch >= 3) qb::QuitEngine();
                   PushWheel(1);
               },
               nullptr},
              2000);
    EXPECT_GE(framesAfterANotch, 3);
    // gtest builds the message only when the check fails, so front() is read only when mismatches
    // has an entry.
    EXPECT_TRUE(mismatches.empty()) << "first: the tick read " << mismatches.front().first
                                    << ", the other thread " << mismatches.front().second;
}

TEST_F(EngineInputTest, AnotherThreadReadsTheSameState) {
    PushedEventsOnly guard;
    std::atomic<bool> stop{false};
    std::atomic<int> keySeen{0};
    std::atomic<int> mouseXSeen{0};
    // Reads every kind of input state in a tight loop while the engine thread writes it; the
    // button and wheel results are ignored, as only the concurrent access matters.
    std::thread reader([&] {
        while (!stop) {
            if (qb::IsKeyPressed('W')) keySeen = 1;
            QbPoint p = qb::GetMousePos();
            if (p.x == 77) mouseXSeen = 1;
            qb::IsLeftMouseButtonPressed();
            qb::MouseWheelDelta();
        }
    });
    std::size_t frame = 0;
    RunEngine({nullptr, nullptr,
               [&] {
                   if (frame++ == 0) {
                       PushKey(SDL_SCANCODE_W, true);
                       PushMouseMotion(77, 10);
                   }
                   // Ends the run as soon as the reader has seen both the key and the pointer
                   // position.
                   if (keySeen && mouseXSeen) qb::QuitEngine();
               },
               nullptr},
              2000);
    stop = true;
    reader.join();
    EXPECT_EQ(keySeen, 1);
    EXPECT_EQ(mouseXSeen, 1);
    // W was pressed and never released, yet after StartEngine returns it reads 0.
    EXPECT_EQ(qb::IsKeyPressed('W'), 0) << "keys held at the end do not stay held";
}
