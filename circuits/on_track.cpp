#include "circuits/on_track.h"

#include "route/track.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"

bool CatenaryElectrified() {
    // The contact line is read from track 1 whichever track is driven: both
    // tracks of a route share their element numbers and their catenary.
    if (!IsTrackElement(1, CurrentTrackElement)) return false;
    return TrackArrays[1][static_cast<std::size_t>(CurrentTrackElement)].Electrification > 0;
}

void PerformPendingJump() {
    int32_t target = console::goto_;
    if (target <= 0) return;
    console::goto_ = 0;
    int32_t track = DrivenTrack();
    // An element beyond the track, or no section to move, drops the request.
    if (!IsTrackElement(track, target) || SectionCount < 1 || LocoSections.size() < 2) return;
    const TrackElement& element = TrackArrays[static_cast<std::size_t>(track)][static_cast<std::size_t>(target)];
    LocoSection& section = LocoSections[1];
    CurrentTrackElement = target;
    section.PosX = element.X1;
    section.PosY = element.Y1;
    section.PosZ = element.Z1;
    section.SectionHeading = track == 1 ? element.Heading : -element.Heading;
    CabHeading = section.SectionHeading;
    // A metre on from the element's start, so the section stands on the
    // track with its pitch and heading taken from it.
    MoveAlongTrack(section.PosX, section.PosY, section.PosZ, track, CurrentTrackElement, section.SectionPitch,
                   section.SectionHeading, 1.0);
}
