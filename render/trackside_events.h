// The trackside events of the instructor troubles: an obstacle on the line
// and a track kink, each a point on the route (0, 0 while none is set).
#pragma once

inline double ObstacleX = 0.0, ObstacleY = 0.0;
inline double TrackKinkX = 0.0, TrackKinkY = 0.0;

void ResetTracksideEvents();
