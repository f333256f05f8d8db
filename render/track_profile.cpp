#include "render/track_profile.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/rounding.h"
#include "render/station_table.h"
#include "render/widgets.h"
#include "route/track.h"
#include "route/traffic.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/settings.h"

namespace {

constexpr uint32_t Straight = 0x00FF00;     // green
constexpr uint32_t WideCurve = 0x00FFFF;    // yellow, radius above 250 m
constexpr uint32_t TightCurve = 0x1199FF;   // orange
constexpr uint32_t PlatformColour = 0x777777;
constexpr uint32_t TrainColour = 0x3355FF;
constexpr uint32_t Red = 0x0000FF;
constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t Black = 0x000000;
constexpr uint32_t ProfessionalLimitColour = 0x3333FF;
constexpr uint32_t StationColour = 0x00BBFF;
constexpr uint32_t SupplyPostColour = 0xFF7777;
constexpr uint32_t SupplyDiamondColour = 0xFF8888;
constexpr uint32_t CrossingColour = 0x7777FF;
// Metres of track a pixel across, pixels a metre of height.
constexpr double MetresPerPixel = 10.0;
constexpr double PixelsPerMetreOfHeight = 4.0;
// The pen may go this far above the strip before it wraps to the bottom.
constexpr double TopMargin = -25.0;

float P(double value) { return static_cast<float>(RoundInt(value)); }

void Line(double x1, double y1, double x2, double y2, uint32_t colour, int32_t alpha, float width) {
    qb::DrawLine2D(P(x1), P(y1), P(x2), P(y2), colour, alpha, width, 0);
}

void Text(double x, double y, const std::string& text, uint32_t colour, int32_t alpha, float scale) {
    qb::DrawText2D(MainFont, P(x), P(y), text.c_str(), colour, alpha, scale);
}

// The marker holds a curve's radius in metres; anything that is not a
// whole number (a junction, a turnout) counts as a tight curve.
uint32_t CurveColour(const std::string& marker) {
    if (marker.empty() || marker == "0") return Straight;
    errno = 0;
    char* end = nullptr;
    long radius = std::strtol(marker.c_str(), &end, 10);
    bool number = end != marker.c_str() && *end == '\0' && errno == 0;
    return number && std::labs(radius) > 250 ? WideCurve : TightCurve;
}

bool UnderTheTrain(int32_t e) {
    return DrivenTrack() == 2 ? e > CurrentTrackElement : e < CurrentTrackElement;
}

void DrawSpeedLimit(double x, double y, int16_t limit) {
    std::string text = std::to_string(limit);
    int32_t width = qb::GetTextWidth(MainFont, text.c_str(), 0.45f);
    double left = x - RoundInt(width / 2.0) - 4;
    if (Professional == 0) {
        Line(x, y, x, y - 12, Red, 200, 1.0f);
        qb::DrawCircle2D_Fill(P(x), P(y - 22), 10, White, 128);
        qb::DrawCircle2D(P(x), P(y - 22), 10, Red, 128);
        Text(left, y - 35, text, Black, 255, 0.45f);
    } else {
        Text(left, y - 35, text, ProfessionalLimitColour, 255, 0.45f);
    }
}

void DrawStations(int32_t e, double x, double y) {
    for (int32_t k = 1; k <= TimetableCount && k < static_cast<int32_t>(Timetable.size()); ++k) {
        if (Timetable[k].Element != e) continue;
        Text(x, y - 43, Timetable[k].Name, StationColour, 196, 0.6f);
        Line(x, y, x, y - 30, StationColour, 196, 1.0f);
    }
}

// A diamond on a post where the contact line changes its supply; the
// supply is read from track 1 whichever track is driven.
void DrawSupplyChange(int32_t e, double x, double y) {
    if (e - 1 <= 0 || !IsTrackElement(1, e)) return;
    if (TrackArrays[1][e - 1].Electrification == TrackArrays[1][e].Electrification) return;
    Line(x, y, x, y - 15, SupplyPostColour, 200, 1.0f);
    Line(x, y - 15, x - 5, y - 20, SupplyPostColour, 200, 2.0f);
    Line(x - 5, y - 20, x, y - 25, SupplyDiamondColour, 200, 2.0f);
    Line(x, y - 25, x + 5, y - 20, SupplyDiamondColour, 200, 2.0f);
    Line(x + 5, y - 20, x, y - 15, SupplyDiamondColour, 200, 2.0f);
}

void DrawTrackside(const TrackElement& element, double x, double y) {
    if (element.HasSignal) {
        Line(x, y, x, y - 15, Straight, 128, 1.0f);
        qb::DrawCircle2D(P(x), P(y - 17), 2, Straight, 128);
    }
    if (element.NearLevelCrossing) {
        Line(x, y, x, y - 15, CrossingColour, 200, 1.0f);
        Line(x - 5, y - 20, x + 5, y - 10, CrossingColour, 200, 1.0f);
        Line(x - 5, y - 10, x + 5, y - 20, CrossingColour, 200, 1.0f);
    }
    if (element.NearBrakeTestSign) {
        Line(x, y - 6, x, y - 12, Red, 200, 2.0f);
        Line(x - 3, y - 12, x + 3, y - 12, Red, 200, 2.0f);
    }
}

}  // namespace

void DrawTrackProfile2D(int32_t width, int32_t height, int16_t startX) {
    DrawPanelFrame(0, -1, width, height, 0x333333, 0x222222, 128);
    const std::vector<TrackElement>& track = TrackArrays[DrivenTrack()];
    int32_t direction = RouteDirection < 0 ? -1 : 1;
    double x = startX;
    double y = height / 2.0;
    int16_t shownLimit = 0;
    int32_t last = std::min(TrackElementCount, static_cast<int32_t>(track.size()) - 1);
    for (int32_t e = TailTrackElement; x < width && e > 0 && e < last; e += direction) {
        const TrackElement& element = track[e];
        uint32_t colour = CurveColour(element.Marker);
        double nextX = x + RoundInt(std::hypot(element.X1 - element.X2, element.Y1 - element.Y2) / MetresPerPixel);
        // A falling track goes down the strip.
        double nextY = y + (element.Z1 - element.Z2) * direction * PixelsPerMetreOfHeight;
        // Off the strip, the profile comes back in at the other edge.
        if (nextY < TopMargin) nextY = height;
        if (nextY > height) nextY = TopMargin;

        if (std::fabs(y - nextY) < height) {
            Line(x, y, nextX, nextY, colour, 128, 2.0f);
            if (element.NearPlatform) Line(x, y - 3, nextX, nextY - 3, PlatformColour, 200, 2.0f);
            if (Professional == 0 && TrafficTrain.Element == e) qb::DrawCircle2D_Fill(P(x), P(y - 6), 3, TrainColour, 128);
        }
        if (element.Position % 1000 == 0 && track[e + 1].Position != element.Position && y + 18 < height)
            Text(x, y, std::to_string(element.Position / 1000), Straight, 128, 0.6f);
        if (e == CurrentTrackElement) qb::DrawCircle2D_Fill(P(x), P(y - 6), 3, TrainColour, 200);
        if (UnderTheTrain(e)) Line(x, y - 6, nextX, nextY - 6, TrainColour, 200, 2.0f);
        if (element.SpeedLimit != shownLimit) {
            shownLimit = element.SpeedLimit;
            DrawSpeedLimit(x, y, shownLimit);
        }
        DrawStations(e, x, y);
        DrawSupplyChange(e, x, y);
        DrawTrackside(element, x, y);
        x = nextX;
        y = nextY;
    }
}
