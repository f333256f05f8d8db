/*
 * Draws track 1 and track 2 as lines raised above the rails, within 1000 m of a given point, by
 * walking each element chain from element 1. Junction elements marked "b" are red and the others
 * yellow, with a small cube at the end of each following element. Only track 1 gets element
 * numbers, for elements within 50 of the current one.
 */
#include <cmath>
#include <cstdlib>
#include <string>

#include "route/track.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"

namespace {

constexpr float DebugRaise = 0.5f;  // m, keeps the lines above the rails
// Metres, measured from the point to each element's start point only.
constexpr double DebugRange = 1000.0;
constexpr uint32_t Red = 0xFF;
constexpr uint32_t Yellow = 0xFFFF;
constexpr uint32_t White = 0xFFFFFF;

void DrawElementLine(const TrackElement& e) {
    qb::DrawLine(e.X1, e.Y1, e.Z1 + DebugRaise, e.X2, e.Y2, e.Z2 + DebugRaise);
}

// Walks one track from element 1 along the chain. Numbers are written on
// track 1 only, near the locomotive.
void DrawTrack(const std::vector<TrackElement>& elements, double x, double y, bool withNumbers) {
    // Element 0 is the empty one, so an array holding only it draws nothing.
    int32_t count = static_cast<int32_t>(elements.size()) - 1;
    if (count < 1) return;
    int32_t index = 1;
    bool lastNear = false;
    // The walk visits each element once on a sound chain; the bound ends a
    // looped one.
    for (int32_t steps = 0; steps < count && elements[index].NextIndex != NoNextElement; ++steps) {
        const TrackElement& e = elements[index];
        int32_t following = e.NextIndex;
        // A link outside 1..count ends the walk, which keeps elements[following] in bounds.
        if (following < 1 || following > count) break;
        const TrackElement& f = elements[following];
        qb::Color3D(e.Marker == "b" ? Red : Yellow, 255, 0, 0.0f);
        lastNear = std::hypot(x - e.X1, y - e.Y1) < DebugRange;
        if (lastNear) {
            DrawElementLine(e);
            qb::BeginObj3D();
            qb::Color3D(Yellow, 192, 0, 0.0f);
            qb::Position3D(f.X2, f.Y2, f.Z2 + DebugRaise);
            qb::DrawCube(0.2f, 0.2f, 0.2f);
            qb::EndObj3D();
            // Widened to 64 bits so the subtraction cannot overflow.
            if (withNumbers && std::abs(static_cast<int64_t>(following) - CurrentTrackElement) < 50) {
                qb::BeginObj3D();
                qb::Color3D(White, 255, 0, 0.0f);
                qb::Position3D((f.X1 + f.X2) / 2, (f.Y1 + f.Y2) / 2, (f.Z1 + f.Z2) / 2 + DebugRaise);
                qb::RotateZ(static_cast<float>(RouteDirection * 90.0 - f.Heading));
                qb::RotateX(-90.0f);
                qb::Write3D(MainFont, std::to_string(following).c_str());
                qb::EndObj3D();
            }
        }
        index = following;
    }
    // The element the walk stopped on has not been drawn by the loop, so it is drawn here, but
    // only when the last element checked lay within range.
    if (lastNear) {
        const TrackElement& last = elements[index];
        qb::Color3D(last.Marker == "b" ? Red : Yellow, 255, 0, 0.0f);
        DrawElementLine(last);
    }
}

}  // namespace

void DrawTrackDebug(double x, double y) {
    qb::BeginObj3D();
    DrawTrack(TrackArrays[1], x, y, true);
    DrawTrack(TrackArrays[2], x, y, false);
    qb::EndObj3D();
}
