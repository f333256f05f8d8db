// The camera of the frame: where the eye is and where it looks for the cab
// view and the two outside views, and the sway that tilts the driver's view
// with the train's acceleration.
#pragma once

#include <cstdint>

// Eye and target of the current frame. The world and signal drawing measure
// their distances from the eye.
struct CameraPoints {
    float EyeX = 0.0f, EyeY = 0.0f, EyeZ = 0.0f;
    float TargetX = 0.0f, TargetY = 0.0f, TargetZ = 0.0f;
};
inline CameraPoints CameraLookAt;

// The sway angle (degrees) the process tick moves CabAccelPitch towards.
inline double CabAccelPitchTarget = 0.0;

// 1: the 3D cab is drawn in every view. 0: it is left out while the eye is in
// it, and the world rocks a little instead (Ctrl+F6 / F6).
inline uint8_t CabInteriorShown = 1;

// The eye is in the cab: the cab view, not leaning out of a side window.
bool EyeInsideCab();
// The 3D cab is left out of this frame.
bool CabHiddenFromEye();

// The camera of the current ViewMode: the cab view from the driver's seat
// with the user's shifts, or an orbit around the locomotive (1) or the last
// car (2).
CameraPoints CameraForView();

// Tilts the current frame by CabAccelPitch and computes the next target from
// the acceleration and the coupler slack.
void ApplyCabSway();

void ResetCameras();

// Width over height of the screen for the projection; the engine's own 4:3
// when the settings give no screen size, so the projection never divides by
// zero.
double ProjectionAspect();
