// The trackside events of the instructor troubles. The world pass hands each
// object it draws to HandleTracksideEvents, after moving to the object and
// before turning it: contact wires sway while a wire trouble is on, and the
// objects of a newly switched-on line trouble are placed ahead of the train
// (route/trouble_objects.h, whose obstacle and kink points the pass keeps
// near the origin with the rest of the world).
#pragma once

#include "route/trouble_objects.h"

struct WorldObject;

// Runs for every object the world pass draws. The object may move in memory
// once something is placed, so it is read before anything is.
void HandleTracksideEvents(WorldObject& object, bool placementsPending = true);
