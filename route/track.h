// The track: two parallel tracks per route, one per running direction, each
// a chain of straight elements read from "route1.trk" and "route2.trk", the
// speed limits of the driven track, moving a point along a track, the
// smoothed drawing position on junction elements, the debug drawing of the
// tracks and the console's sideways track shift.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

// End markers of the element chain.
constexpr int32_t NoNextElement = -2;
constexpr int32_t NoPreviousElement = -1;

struct TrackElement {
    float X1 = 0.0f, Y1 = 0.0f, Z1 = 0.0f;  // start point, m (z is the height)
    float X2 = 0.0f, Y2 = 0.0f, Z2 = 0.0f;  // end point
    int32_t NextIndex = 0;                   // NoNextElement at the end of the track
    int32_t PrevIndex = 0;                   // NoPreviousElement at the start
    int16_t SpeedLimit = 0;                  // km/h, 0 = none given
    std::string Marker;                      // at most 5 characters; "b" = smoothed junction
    uint8_t Electrification = 0;             // 1 or 25 AC, 3 DC, others no voltage
    int32_t Position = 0;                    // kilometre post, m
    float Heading = 0.0f;                    // degrees, 0 to below 360
    float Length2D = 0.0f;
    float Length3D = 0.0f;
    float LateralShift = 0.0f;  // m, set by branch tracks and the console shift
    uint8_t HasSignal = 0;
    uint8_t NearPlatform = 0;
    uint8_t NearLevelCrossing = 0;
    uint8_t NearBrakeTestSign = 0;
};

using TrackArraySet = std::array<std::vector<TrackElement>, 4>;

namespace track_detail {
inline TrackArraySet Arrays = {std::vector<TrackElement>(1), std::vector<TrackElement>(1),
                               std::vector<TrackElement>(1), std::vector<TrackElement>(1)};
inline std::atomic<uint64_t> Edits{0};
}  // namespace track_detail

// [1] track 1, [2] track 2, [3] a copy of the driven track as it was read,
// before limits, shifts and flags; the traffic train runs on it. [0] unused.
// Each array has the empty element 0; element numbers are shared by both
// tracks.
//
// TrackArrays only reads them. Every write, to an element or to an array's
// size, goes through EditTrackArrays(), which counts it: what the drawing
// keeps from one frame to the next out of the track (the profile strip) it
// keeps only while TrackArraysEdits() stands still. The reference it gives
// is for the writes that follow it, never kept past a frame.
inline const TrackArraySet& TrackArrays = track_detail::Arrays;
inline TrackArraySet& EditTrackArrays() {
    track_detail::Edits.fetch_add(1, std::memory_order_relaxed);
    return track_detail::Arrays;
}
inline uint64_t TrackArraysEdits() { return track_detail::Edits.load(std::memory_order_relaxed); }
inline int32_t TrackElementCount = 0;

// The driven track's number: 2 when the setting Route is 2, otherwise 1, so
// a stray setting never indexes past the track arrays.
int32_t DrivenTrack();
// True when the element number lies on the track (1 .. its element count).
// Asked millions of times a run (every move along the track, every car,
// every trackside object), so it is inline.
inline bool IsTrackElement(int32_t track, int32_t element) {
    if (track < 1 || track > 3) return false;
    return element >= 1 && element < static_cast<int32_t>(TrackArrays[static_cast<std::size_t>(track)].size());
}

// Reads both track files and the speeds file of the route folder
// ("routes\" + RoutePath). Problems go to the missing-file list; a route
// whose two tracks differ in length, or that has a broken line, is refused:
// both tracks stay empty and the result is false.
bool LoadTrack(const std::string& folder);

// The readers behind LoadTrack, on lines already in memory. ParseTrackLines
// gives false (with a message naming fileName and the line) at the first
// line that does not read; the elements before it are kept in elements.
bool ParseTrackLines(const std::vector<std::string>& lines, const std::string& fileName,
                     std::vector<TrackElement>& elements);
// Checks the chain indices against the element count; a bad index becomes
// the end marker, with a message.
void CheckTrackLinks(std::vector<TrackElement>& elements, const std::string& fileName);
// Applies speed-limit lines to the driven track.
void ApplySpeedLines(const std::vector<std::string>& lines, const std::string& fileName);

// The heading of the line from (x1, y1) to (x2, y2), degrees counter-clockwise
// from +x towards +y, 0 to below 360; 0 for a line of no length.
float TrackHeading(double x1, double y1, double x2, double y2);
float TrackHeading(const TrackElement& element);

// The smoothed drawing position and heading of a vehicle at (pointX, pointY)
// on an element marked "b" of the driven track. An element or neighbour
// beyond the track gives the point itself and the element's heading.
void CalcTrackBezier(int32_t element, double& drawnX, double& drawnY, double& heading, double pointX,
                     double pointY);

// Moves a point lying on track 1, 2 or 3 by a signed distance along the chain
// of elements (positive towards NextIndex) and gives the heading (degrees;
// track 2 adds 180) and pitch (radians; negated on track 2) of the track
// there. An element number or track number beyond the arrays moves nothing.
void MoveAlongTrack(double& x, double& y, double& z, int32_t track, int32_t& element, double& pitch,
                    double& heading, double distance);

// Section 1's point on the driven track; the origin while no section is
// registered.
void LocomotiveTrackPoint(double& x, double& y, double& z);

// Draws both tracks as lines within 1000 m of (x, y).
void DrawTrackDebug(double x, double y);

// The console's track shift: with both "btrack" and "bshift" set, shifts the
// driven track beyond element btrack sideways by bshift / 10 m and marks
// btrack as a junction. An element beyond the track is ignored.
void ShiftTrackPoints();

// Shifts one element of the driven track sideways by the distance (m; positive
// to the right of the running direction) and sets its LateralShift. Elements
// beyond the track are ignored. Used by the console shift and branch tracks.
void ShiftTrackElement(int32_t element, double shift);
// Marks an element of the driven track as a smoothed junction ("b"); elements
// beyond the track are ignored.
void MarkJunctionElement(int32_t element);

void ResetTrack();
