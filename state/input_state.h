// The input state that the main road's keyboard handling sets and the
// vehicles, the brakes, the safety devices and the frame read: the key codes,
// the repeat guards, the display switches and the held buttons.
#pragma once

#include <cstdint>

// Windows virtual-key codes the handler reads.
enum VirtualKey : int32_t {
    VkBackspace = 0x08,
    VkTab = 0x09,
    VkEnter = 0x0D,
    VkShift = 0x10,
    VkControl = 0x11,
    VkEscape = 0x1B,
    VkLeft = 0x25,
    VkUp = 0x26,
    VkRight = 0x27,
    VkDown = 0x28,
    VkInsert = 0x2D,
    VkL = 0x4C,
    VkM = 0x4D,
    VkZ = 0x5A,
    VkApps = 0x5D,
    VkNumPadPlus = 0x6B,
    VkNumPadMinus = 0x6D,
    VkNumPadDivide = 0x6F,
    VkF1 = 0x70,
    VkF2 = 0x71,
    VkF3 = 0x72,
    VkF4 = 0x73,
    VkF5 = 0x74,
    VkF6 = 0x75,
    VkF7 = 0x76,
    VkF8 = 0x77,
    VkF9 = 0x78,
    VkF11 = 0x7A,
    VkSemicolon = 0xBA,
    VkEquals = 0xBB,
    VkMinus = 0xBD,
    VkSlash = 0xBF,
    VkOpenBracket = 0xDB,
    VkBackslash = 0xDC,
    VkCloseBracket = 0xDD,
    VkQuote = 0xDE,
};

// Guard of the controller steps of some vehicles; counted down here.
inline int32_t ControllerRepeatDelay = 0;
// Guard of F1, F2 and F9.
inline int32_t FKeyRepeatDelay = 0;

// Display switches.
inline uint8_t ShowDebugText = 0;
// The console value the arrow keys edit: 0 none, 1..6 x, y, z, a, b, c.
inline uint8_t ConsoleEditorSelect = 0;
inline uint8_t CullFaceMode = 1;
// The information window: 0 none, 1 briefing, 2 timetable.
inline uint8_t InfoWindowMode = 0;

// Degrees per wiper update, the sign the direction; 0 off.
inline float WiperSpeed = 0.0f;
// Held-key states the brakes and the safety devices read.
inline uint8_t LocoEptOffButton = 0;
inline int32_t VigilanceButton1 = 0;
inline int32_t VigilanceButton2 = 0;

// Limits of the user's view controls.
constexpr double MinFieldOfView = 10.0;
constexpr double MaxFieldOfView = 120.0;
constexpr double DefaultFieldOfView = 60.0;

// Pause-menu entries, in the order the initialisation adds them.
enum PauseMenuEntry : uint8_t {
    MenuOutside = 0,
    MenuContinue = 1,
    MenuSaveGame = 2,
    MenuQuit = 3,
    MenuLighting = 4,
    MenuCullFace = 5,
    MenuTrackDebug = 6,
    MenuSimplified = 7,
    MenuShadows = 8,
};

