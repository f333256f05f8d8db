#include <algorithm>
#include <cmath>

#include "route/track.h"

namespace {

// Pitch of an element in radians; level for an element of no length.
double ElementPitch(const TrackElement& element) {
    if (!(element.Length3D > 0.0f)) return 0.0;
    double ratio = (static_cast<double>(element.Z2) - element.Z1) / element.Length3D;
    return std::asin(std::clamp(ratio, -1.0, 1.0));
}

double Distance3D(double x1, double y1, double z1, double x2, double y2, double z2) {
    return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1) + (z2 - z1) * (z2 - z1));
}

}  // namespace

void MoveAlongTrack(double& x, double& y, double& z, int32_t track, int32_t& element, double& pitch,
                    double& heading, double distance) {
    if (!IsTrackElement(track, element)) return;
    const std::vector<TrackElement>& elements = TrackArrays[track];
    int32_t count = static_cast<int32_t>(elements.size()) - 1;
    // The track is known to be one of the three, so an element is on it when
    // it lies within its array.
    auto onTrack = [count](int32_t index) { return index >= 1 && index <= count; };

    // The element whose heading and pitch this call reports: the first one
    // entered, or the one the point stays on.
    int32_t reported = 0;
    double d = distance;
    // A sound chain crosses each element at most once per call; the bound
    // stops a looped chain or a run of zero-length elements from spinning.
    for (int32_t crossings = 0; crossings <= count; ++crossings) {
        const TrackElement& e = elements[element];
        double minX = std::min(e.X1, e.X2), maxX = std::max(e.X1, e.X2);
        double minY = std::min(e.Y1, e.Y2), maxY = std::max(e.Y1, e.Y2);
        double dx = static_cast<double>(e.X2) - e.X1;
        double dy = static_cast<double>(e.Y2) - e.Y1;
        double dz = static_cast<double>(e.Z2) - e.Z1;

        // An element of no horizontal length holds no distance: the point
        // passes straight on to its neighbour.
        if (e.Length2D > 0.0f) {
            double nextX = x + d * dx / e.Length2D;
            double nextY = y + d * dy / e.Length2D;
            if (nextX >= minX && nextX <= maxX && nextY >= minY && nextY <= maxY) {
                x = nextX;
                y = nextY;
                if (e.Length3D > 0.0f) z += d * dz / e.Length3D;
                break;
            }
        }

        int32_t entered;
        float r;
        if (d > 0 && e.NextIndex != NoNextElement && onTrack(e.NextIndex)) {
            r = static_cast<float>(Distance3D(x, y, z, e.X2, e.Y2, e.Z2));
            entered = e.NextIndex;
            const TrackElement& n = elements[entered];
            x = n.X1, y = n.Y1, z = n.Z1;
        } else if (d < 0 && e.PrevIndex != NoPreviousElement && onTrack(e.PrevIndex)) {
            r = -static_cast<float>(Distance3D(x, y, z, e.X1, e.Y1, e.Z1));
            entered = e.PrevIndex;
            const TrackElement& p = elements[entered];
            x = p.X2, y = p.Y2, z = p.Z2;
        } else {
            // End of the track in the direction of motion: nothing moves.
            break;
        }
        element = entered;
        if (reported == 0) reported = entered;
        if (!(std::fabs(d - r) > 0.0001)) break;
        d -= r;
    }

    const TrackElement& source = elements[reported == 0 ? element : reported];
    heading = source.Heading;
    pitch = ElementPitch(source);
    if (track == 2) {
        heading += 180.0;
        pitch = -pitch;
    }
}
