// Rocking of the cab: small rotations of the current 3D frame before the cab
// is drawn, by the distance run, the speed, the curvature of the track and
// the locomotive type. The frame drawing uses the damped form on the world
// while the cab interior is hidden.
#pragma once

#include <cstdint>
#include <string>

// Degrees; the sideways tilt in curves, following the curve slowly.
inline double CabRollOffset = 0.0;

// type: LocomotiveType; damped: 1 gives 5 % of the amplitude and clears the
// tilt; distance: m run (Odometer); speed: m/s (TrainSpeedAbsMs).
void ApplyCabRocking(int32_t locomotiveType, uint8_t damped, double distance, double speed);

// The curve factor of a track marker: 700 / radius within -1..1, 0 for
// straight track, radii below 500 m and markers that are not a number.
double CurveFactorOfMarker(const std::string& marker);

void ResetCabRocking();
