#include "sound/track_marker.h"

std::string CurrentTrackMarker() { return std::string(); }
