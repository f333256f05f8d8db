// The trackside events of the instructor troubles. The world pass hands each
// object it draws to HandleTracksideEvents, after moving to the object and
// before turning it: contact wires sway while a wire trouble is on, and the
// objects of a newly switched-on line trouble are placed ahead of the train
// (route/trouble_objects.h, whose obstacle and kink points the pass keeps
// near the origin with the rest of the world).
#pragma once

#include <string>

#include "route/route_objects.h"
#include "route/trouble_objects.h"

// The sway of a contact wire (a name starting "wi") under the wire troubles.
void SwayWire(const std::string& name);

// Runs for every object the world pass draws, so it is inline: most objects
// are no wire and most passes place nothing. The wires sway before anything
// is placed: placing appends to the object array, which may move the object.
inline void HandleTracksideEvents(WorldObject& object, bool placementsPending = true) {
    if (object.Name.starts_with("wi")) SwayWire(object.Name);
    if (placementsPending) PlaceTroubleObjects();
}
