// The trackside events of the instructor troubles: an obstacle on the line
// and a track kink, each a point on the route (0, 0 while none is set).
#pragma once

struct WorldObject;

inline double ObstacleX = 0.0, ObstacleY = 0.0;
inline double TrackKinkX = 0.0, TrackKinkY = 0.0;

// Runs for every object the world pass draws, after it is moved to its place
// and before it is turned: sways wires and places the objects of newly
// switched-on troubles. (A stand-in until the trouble effects are built.)
void HandleTracksideEvents(WorldObject& object);

void ResetTracksideEvents();
