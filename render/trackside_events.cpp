#include "render/trackside_events.h"

void ResetTracksideEvents() {
    ObstacleX = ObstacleY = 0.0;
    TrackKinkX = TrackKinkY = 0.0;
}
