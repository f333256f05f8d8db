// The overlay pictures the vehicle loaders add (state/cab_views.h) as they
// slide in from the right screen edge when the mouse comes near.
#pragma once

// One frame of the overlay pictures: finds the one under the mouse (the later
// one wins when two overlap), slides each towards its full width or back to
// its resting 20 pixels, and draws it. The frame calls it only while no cab
// view is open.
void DrawOverlayPictures();
