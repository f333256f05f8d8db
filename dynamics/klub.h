// The KLUB safety device's keypad: an overlay picture at the right screen
// edge with clickable buttons, and the values its commands set.
#pragma once

#include <cstdint>
#include <string>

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

// 1 when the driver has entered a track number and flag that let the device
// use the route's speed limits.
inline uint8_t KlubMapActive = 0;
// Carrier frequency the cab receiver listens on, Hz: 25, 50 or 75. Chosen at
// initialisation from the catenary under the train and changed on the keypad.
inline uint8_t AlsnFrequency = 0;
// 1 in shunting mode.
inline uint8_t KlubShuntingMode = 0;
// Speed allowed on a white cab signal, km/h.
inline int16_t KlubWhiteSpeed = 40;
// Train length entered on the keypad, m.
inline int16_t KlubTrainLength = 0;
// Result line of the last keypad command; the KON watchdog writes it too.
inline std::string KlubMessage;
inline uint8_t KlubTrackNumber = 0;
inline uint8_t KlubTrackFlag = 255;  // 255: not entered

// A clickable rectangle on the overlay picture with that number.
void AddOverlayButton(uint8_t picture, int16_t x, int16_t y, int16_t width, int16_t height);

void ResetKlub();
