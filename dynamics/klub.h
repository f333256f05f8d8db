// The KLUB safety device's keypad: an overlay picture at the right screen
// edge with clickable buttons, and the values its commands set.
#pragma once

#include <cstdint>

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

inline uint8_t KlubShuntingMode = 0;
inline uint8_t KlubTrackNumber = 0;
inline uint8_t KlubTrackFlag = 255;  // 255: not entered

// A clickable rectangle on the overlay picture with that number.
void AddOverlayButton(uint8_t picture, int16_t x, int16_t y, int16_t width, int16_t height);

void ResetKlub();
