// The objects the instructor's line troubles put on the line: a newly
// switched-on trouble has its objects placed ahead of the train (a broken
// rail, a wagon on the line, boards, track workers, signalmen, pantograph
// signs, a track kink) and is switched off again, so each switching-on places
// its objects once. The world pass runs the placing while it draws.
//
// What the other units react to is kept here: the obstacle point (the
// collision test), the element of the obstacle (the signal logic holds its
// block at stop) and the point of the track kink. A point is 0, 0 while none
// is set; the crash reset clears the obstacle.
#pragma once

#include <cstdint>

inline double ObstacleX = 0.0, ObstacleY = 0.0;
inline double TrackKinkX = 0.0, TrackKinkY = 0.0;
// The element of the obstacle of troubles 3, 4, 10 and 11; 0 for none.
inline int32_t BadTrackElement = 0;

// Whether a trouble that places objects is switched on. Nothing else
// switches one on while a pass draws, so a pass that starts with none hands
// its objects in without the placing.
bool TracksidePlacementsPending();

// Places the objects of every switched-on trouble, the first of a chain only,
// and switches those troubles off. Appends to the object array.
void PlaceTroubleObjects();

void ResetTracksideEvents();
