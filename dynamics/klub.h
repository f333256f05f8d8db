// The KLUB safety device's keypad: an overlay picture at the right screen
// edge whose buttons the driver clicks to enter train data, the track number
// and flag, numbered commands and the speed on white, to switch shunting
// mode and the ALSN carrier frequency, to set the display brightness and to
// allow movement on a white cab signal. The values it sets are read by the
// ALSN speed control and shown by the KLUB displays (render/klub_display.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The keypad picture and its buttons, in registration order (the button
// number is the place in this table).
inline const char* const KlubKeypadPicture = "data\\loc\\klub_buttons.bmp";
struct KlubButtonPlace {
    int16_t X, Y, Width, Height;
};
constexpr KlubButtonPlace KlubKeypadButtons[] = {
    {21, 109, 31, 23},  {61, 109, 31, 23}, {102, 109, 31, 23}, {95, 37, 25, 25},  {64, 6, 25, 25},
    {64, 67, 25, 25},   {33, 37, 25, 25},  {146, 6, 25, 25},   {146, 36, 25, 25}, {187, 67, 25, 25},
    {228, 67, 25, 25},  {268, 66, 25, 25}, {309, 66, 25, 25},  {228, 36, 25, 25}, {268, 36, 25, 25},
    {309, 36, 25, 25},  {227, 5, 25, 25},  {268, 5, 25, 25},   {309, 5, 25, 25},  {146, 67, 25, 25},
};

// The keypad's buttons by number.
enum KlubButton : int {
    KlubButtonWhite = 1,        // allow or withdraw movement on white (with both vigilance buttons)
    KlubButtonShunting = 2,     // shunting mode on/off
    KlubButtonFrequency = 3,    // ALSN carrier 25, 50, 75 Hz
    KlubButtonDriverData = 4,   // entry state 10
    KlubButtonTrackData = 5,    // entry state 20
    KlubButtonCommand = 6,      // entry state 30
    KlubButtonBrightness = 7,
    KlubButtonEnter = 8,
    KlubButtonIdle = 9,         // does nothing
    KlubButtonDigit0 = 10,      // 10..19: digits "0" to "9"
    KlubButtonClear = 20,
};

// A clickable rectangle on an overlay picture. The frame's 2D pass sets
// Pressed while the left mouse button is down over it; the keypad clears it
// once it has acted.
struct OverlayButton {
    uint8_t Pressed = 0;
    uint8_t Picture = 0;  // the overlay picture it lies on
    int16_t X = 0, Y = 0;  // from the picture's drawn top-left corner
    int16_t Width = 0, Height = 0;
};

inline std::vector<OverlayButton> OverlayButtons(1);  // [0] stays empty
inline uint16_t OverlayButtonCount = 0;

// Entry states: 0 idle; 10..14 driver data; 20, 21 track data; 30 command;
// 31 speed on white. Enter from idle passes through 1..9, which show nothing.
inline uint8_t KlubEntryState = 0;
// The digits typed for the current prompt (at most 5); while idle with the
// map on, the name of the next signal.
inline std::string KlubInput;
// The display's two text lines; line 2 holds the prompt or the message.
inline std::string KlubLine1;
inline std::string KlubLine2;
// Result line of the last keypad command; the KON watchdog writes it too.
inline std::string KlubMessage;
// 1 after command 4 (the time) until the train exceeds 2 km/h: keeps the
// message from being cleared at the ten-second marks.
inline uint8_t KlubTimeShown = 0;
// Train length entered on the keypad, m (wagons x 24).
inline int16_t KlubTrainLength = 0;
inline uint8_t KlubTrackNumber = 0;
inline uint8_t KlubTrackFlag = 255;  // 255: not entered
// 1 when the driver has entered a track number and flag that let the device
// use the route's speed limits.
inline uint8_t KlubMapActive = 0;
// The display shows 0 the brake-pipe, 1 the brake-cylinder pressure, on the
// megapascal scale while KlubPressureSi is 1.
inline uint8_t KlubPressureShown = 0;
inline uint8_t KlubPressureSi = 0;
// Command 799: the track code is dropped as in shunting mode, and the
// speed-on-white prompt follows every command. Command 809 asks for that
// prompt alone. Command 800 ends both.
inline uint8_t KlubNoCodeMode = 0;
inline uint8_t KlubWhiteSpeedEntry = 0;
// Speed allowed on a white cab signal, km/h.
inline int16_t KlubWhiteSpeed = 40;
// Alpha of the display's texts: 255, then 63, 127, 191, 255 ... per step.
inline int16_t KlubBrightness = 255;
// 1 in shunting mode.
inline uint8_t KlubShuntingMode = 0;
// Carrier frequency the cab receiver listens on, Hz: 25, 50 or 75. Chosen at
// initialisation from the catenary under the train and changed on the keypad.
inline uint8_t AlsnFrequency = 0;

// Five digits times 24 m would run past the 16-bit length; the length is held
// at the longest it can carry.
constexpr int32_t KlubMetresPerWagon = 24;
constexpr int32_t KlubMaxTrainLength = 32767;
constexpr std::size_t KlubInputDigits = 5;
constexpr int16_t KlubDefaultWhiteSpeed = 40;

// A clickable rectangle on the overlay picture with that number.
void AddOverlayButton(uint8_t picture, int16_t x, int16_t y, int16_t width, int16_t height);

// One pass of the keypad: acts on the released buttons, runs the entry
// states and their commands and fills the display lines. Called once per
// frame by the KLUB displays (and the ChS2K's own), on the engine thread.
void HandleKlubKeypad();

// The train length for a typed wagon count, held within the 16-bit field.
int16_t KlubLengthForWagons(int64_t wagons);

void ResetKlub();
