// Stand-in: the trackside events unit replaces HandleTracksideEvents.
#include "render/trackside_events.h"

void HandleTracksideEvents(WorldObject&) {}

void ResetTracksideEvents() {
    ObstacleX = ObstacleY = 0.0;
    TrackKinkX = TrackKinkY = 0.0;
}
