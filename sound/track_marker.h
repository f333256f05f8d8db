// The marker text of the track element under the locomotive, which tells the
// speed sounds whether the wheels run through a curve or a junction.
#pragma once

#include <string>

// The marker of element CurrentTrackElement of the driven track; empty when
// the element lies beyond the track.
std::string CurrentTrackMarker();
