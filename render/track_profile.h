// The track profile strip at the top of the information panel: the line
// ahead from the last car on, as a side view at 10 m a pixel across and 4
// pixels a metre of height, coloured by curvature, with the train, speed
// limits, kilometre posts, stations, signals, platforms, level crossings,
// brake-test signs, changes of the contact line's supply and, for
// beginners, the traffic train ahead.
#pragma once

#include <cstdint>

// Draws the strip across width x height pixels from the top of the screen;
// the line starts startX pixels in from the left.
void DrawTrackProfile2D(int32_t width, int32_t height, int16_t startX);
