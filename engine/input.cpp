// Keyboard and mouse. The window's events arrive on the engine thread; the
// program polls the state from the engine thread and from its simulation
// thread, so every value here is an atomic.
#include <array>
#include <atomic>

#include "engine/internal.h"
#include "engine/key_map.h"
#include "engine/quenbrix.h"

namespace {

// Whether each scancode is held, and how many held scancodes give each
// virtual-key code (both Shift keys give 0x10: it is up only when both are).
std::array<std::atomic<uint8_t>, SDL_NUM_SCANCODES> ScancodeHeld{};
std::array<std::atomic<uint8_t>, 256> VirtualKeyHeld{};

std::atomic<int32_t> MouseX{0};
std::atomic<int32_t> MouseY{0};
std::atomic<uint8_t> LeftButton{0};
std::atomic<uint8_t> RightButton{0};
std::atomic<uint8_t> MiddleButton{0};

// Wheel notches not handed out yet, and the notch of the latest process tick:
// it stays readable until the next tick starts, so the simulation thread's
// steps, which run between ticks, see it too.
constexpr int32_t MaxPendingNotches = 10;
std::atomic<int32_t> PendingWheel{0};
std::atomic<int32_t> TickWheel{0};

void SetScancode(int32_t scancode, bool down) {
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return;
    if ((ScancodeHeld[scancode] != 0) == down) return;
    ScancodeHeld[scancode] = down ? 1 : 0;
    int32_t key = qbe::VirtualKeyOfScancode(scancode);
    if (key <= 0 || key > 255) return;
    if (down) {
        ++VirtualKeyHeld[key];
    } else if (VirtualKeyHeld[key] > 0) {
        --VirtualKeyHeld[key];
    }
}

// Window pixels to the program's 2D pixels (they differ in full screen).
void SetMouse(int32_t x, int32_t y) {
    int width = qbe::WindowWidth, height = qbe::WindowHeight;
    if (width <= 0 || height <= 0) return;
    MouseX = int32_t(int64_t(x) * qbe::ScreenWidth / width);
    MouseY = int32_t(int64_t(y) * qbe::ScreenHeight / height);
}

void SetButton(uint8_t button, bool down) {
    if (button == SDL_BUTTON_LEFT) LeftButton = down;
    if (button == SDL_BUTTON_RIGHT) RightButton = down;
    if (button == SDL_BUTTON_MIDDLE) MiddleButton = down;
}

}  // namespace

namespace qbe {

void HandleInputEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            SetScancode(event.key.keysym.scancode, event.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION:
            SetMouse(event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            SetMouse(event.button.x, event.button.y);
            SetButton(event.button.button, event.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEWHEEL: {
            int32_t notches = event.wheel.y;
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            PendingWheel = std::clamp(PendingWheel + notches, -MaxPendingNotches, MaxPendingNotches);
            break;
        }
        default:
            break;
    }
}

void ClearInput() {
    for (auto& held : ScancodeHeld) held = 0;
    for (auto& held : VirtualKeyHeld) held = 0;
    LeftButton = 0;
    RightButton = 0;
    MiddleButton = 0;
    PendingWheel = 0;
    TickWheel = 0;
}

// Each process tick sees at most one notch; more notches wait for the next
// ticks instead of being lost.
void BeginInputTick() {
    int32_t pending = PendingWheel;
    int32_t notch = pending > 0 ? 1 : (pending < 0 ? -1 : 0);
    PendingWheel -= notch;
    TickWheel = notch;
}

}  // namespace qbe

extern "C" {

QB_EXPORT uint8_t IsKeyPressed(int32_t virtualKey) {
    // The mouse buttons have virtual-key codes of their own.
    if (virtualKey == 0x01) return LeftButton;
    if (virtualKey == 0x02) return RightButton;
    if (virtualKey == 0x04) return MiddleButton;
    if (virtualKey <= 0 || virtualKey > 255 || qbe::ConsoleTakesKeys()) return 0;
    return VirtualKeyHeld[virtualKey] > 0 ? 1 : 0;
}

QB_EXPORT uint8_t IsLeftMouseButtonPressed(void) {
    return LeftButton;
}

QB_EXPORT uint8_t IsRightMouseButtonPressed(void) {
    return RightButton;
}

QB_EXPORT QbPoint GetMousePos(void) {
    return QbPoint{MouseX, MouseY};
}

QB_EXPORT int32_t MouseWheelDelta(void) {
    return TickWheel;
}

}  // extern "C"
