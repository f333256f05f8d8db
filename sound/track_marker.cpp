/*
 * Reads the marker text of the driven track's current element, and gives an empty text when
 * IsTrackElement rejects that element.
 */
#include "sound/track_marker.h"

#include "route/track.h"
#include "state/process_state.h"

std::string CurrentTrackMarker() {
    const int32_t track = DrivenTrack();
    if (!IsTrackElement(track, CurrentTrackElement)) return std::string();
    return TrackArrays[track][CurrentTrackElement].Marker;
}
