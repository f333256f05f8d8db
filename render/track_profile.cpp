#include "render/track_profile.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/rounding.h"
#include "render/widgets.h"
#include "route/station_table.h"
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

// The calls the strip makes. The strip keeps the calls of the frame that
// last walked the line, and a frame that would show exactly the same makes
// them again without walking it: the calls are the same, in the same order.
// Most of them are lines, kept apart so that a frame makes a run of them
// with nothing but the engine's call between one and the next.
struct LineCall {
    float X1, Y1, X2, Y2;
    uint32_t Colour;
    int32_t Alpha;
    float Width;
};

// A call other than a line, made after the lines kept before it.
struct OtherCall {
    enum Kind : uint8_t { Text, MeasureLimit, LimitText, Disc, Ring };
    Kind What = Text;
    uint32_t LinesBefore = 0;
    float X = 0.0f, Y = 0.0f, Radius = 0.0f;
    uint32_t Colour = 0;
    int32_t Alpha = 0;
    float Scale = 0.0f;
    // A speed limit's text is centred on its post by its width, which is
    // asked of the engine each time the limit is drawn, before its sign.
    double PostX = 0.0;
    std::string Label;
};

struct StripCalls {
    std::vector<LineCall> Lines;
    std::vector<OtherCall> Others;
    void Clear() {
        Lines.clear();
        Others.clear();
    }
};

StripCalls* Calls = nullptr;

void Line(double x1, double y1, double x2, double y2, uint32_t colour, int32_t alpha, float width) {
    Calls->Lines.push_back({P(x1), P(y1), P(x2), P(y2), colour, alpha, width});
}

void Other(OtherCall call) {
    call.LinesBefore = static_cast<uint32_t>(Calls->Lines.size());
    Calls->Others.push_back(std::move(call));
}

void Text(double x, double y, const std::string& text, uint32_t colour, int32_t alpha, float scale) {
    Other({OtherCall::Text, 0, P(x), P(y), 0.0f, colour, alpha, scale, 0.0, text});
}

void Disc(double x, double y, float radius, uint32_t colour, int32_t alpha) {
    Other({OtherCall::Disc, 0, P(x), P(y), radius, colour, alpha, 0.0f, 0.0, {}});
}

void Ring(double x, double y, float radius, uint32_t colour, int32_t alpha) {
    Other({OtherCall::Ring, 0, P(x), P(y), radius, colour, alpha, 0.0f, 0.0, {}});
}

void MeasureLimit(const std::string& text) {
    Other({OtherCall::MeasureLimit, 0, 0.0f, 0.0f, 0.0f, 0, 0, 0.45f, 0.0, text});
}

void LimitText(double postX, double y, std::string text, uint32_t colour) {
    Other({OtherCall::LimitText, 0, 0.0f, P(y), 0.0f, colour, 255, 0.45f, postX, std::move(text)});
}

// The width of the last speed limit measured, for its text.
int32_t LimitWidth = 0;

void Make(const OtherCall& call) {
    switch (call.What) {
        case OtherCall::Text:
            qb::DrawText2D(MainFont, call.X, call.Y, call.Label.c_str(), call.Colour, call.Alpha, call.Scale);
            break;
        case OtherCall::MeasureLimit: LimitWidth = qb::GetTextWidth(MainFont, call.Label.c_str(), call.Scale); break;
        case OtherCall::LimitText: {
            double left = call.PostX - RoundInt(LimitWidth / 2.0) - 4;
            qb::DrawText2D(MainFont, P(left), call.Y, call.Label.c_str(), call.Colour, call.Alpha, call.Scale);
            break;
        }
        case OtherCall::Disc: qb::DrawCircle2D_Fill(call.X, call.Y, call.Radius, call.Colour, call.Alpha); break;
        case OtherCall::Ring: qb::DrawCircle2D(call.X, call.Y, call.Radius, call.Colour, call.Alpha); break;
    }
}

void MakeLines(const LineCall* line, const LineCall* end) {
    for (; line != end; ++line)
        qb::DrawLine2D(line->X1, line->Y1, line->X2, line->Y2, line->Colour, line->Alpha, line->Width, 0);
}

// Makes the kept calls in the order they were kept.
void MakeAll(const StripCalls& calls) {
    const LineCall* lines = calls.Lines.data();
    std::size_t made = 0;
    for (const OtherCall& call : calls.Others) {
        MakeLines(lines + made, lines + call.LinesBefore);
        made = call.LinesBefore;
        Make(call);
    }
    MakeLines(lines + made, lines + calls.Lines.size());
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
    MeasureLimit(text);
    if (Professional == 0) {
        Line(x, y, x, y - 12, Red, 200, 1.0f);
        Disc(x, y - 22, 10, White, 128);
        Ring(x, y - 22, 10, Red, 128);
        LimitText(x, y - 35, std::move(text), Black);
    } else {
        LimitText(x, y - 35, std::move(text), ProfessionalLimitColour);
    }
}

void DrawStations(int32_t e, double x, double y) {
    for (int32_t k = 1; k <= TimetableCount && k < static_cast<int32_t>(Timetable.size()); ++k) {
        if (Timetable[k].Element != e) continue;
        Text(x, y - 43, Timetable[k].Name, StationColour, 196, 0.6f);
        Line(x, y, x, y - 30, StationColour, 196, 1.0f);
    }
}

// Whether the contact line changes its supply at the element; the supply is
// read from track 1 whichever track is driven.
bool SupplyChangesAt(int32_t e) {
    if (e - 1 <= 0 || !IsTrackElement(1, e)) return false;
    return TrackArrays[1][e - 1].Electrification != TrackArrays[1][e].Electrification;
}

// A diamond on a post where the contact line changes its supply.
void DrawSupplyChange(int32_t e, double x, double y) {
    if (!SupplyChangesAt(e)) return;
    Line(x, y, x, y - 15, SupplyPostColour, 200, 1.0f);
    Line(x, y - 15, x - 5, y - 20, SupplyPostColour, 200, 2.0f);
    Line(x - 5, y - 20, x, y - 25, SupplyDiamondColour, 200, 2.0f);
    Line(x, y - 25, x + 5, y - 20, SupplyDiamondColour, 200, 2.0f);
    Line(x + 5, y - 20, x, y - 15, SupplyDiamondColour, 200, 2.0f);
}

void DrawTrackside(const TrackElement& element, double x, double y) {
    if (element.HasSignal) {
        Line(x, y, x, y - 15, Straight, 128, 1.0f);
        Ring(x, y - 17, 2, Straight, 128);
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

// Everything the strip's calls follow from. The elements it walks are stood
// for by the count of edits of the track arrays: every write to them goes
// through EditTrackArrays, which moves the count on. The stops of the
// timetable are compared one by one (a handful, written in place by the
// scenario and the station table). The traffic train's element counts only
// where the strip walks (see ShowsAsKept).
struct StripSettings {
    int32_t Width = 0, Height = 0;
    int16_t StartX = 0;
    int32_t Track = 0, Direction = 0;
    int32_t Tail = 0, Current = 0, TrafficElement = 0;
    int16_t Professional = 0;
    int32_t Last = 0;
    uint64_t TrackEdits = 0;
    bool operator==(const StripSettings&) const = default;
};

// The last walk: what it read and the calls it made.
struct LastStrip {
    bool Valid = false;
    StripSettings Settings;
    std::vector<std::pair<int32_t, std::string>> Stops;
    // The lowest and the highest element walked; none when Low > High.
    int32_t Low = 1, High = 0;
    StripCalls Calls;

    bool Walked(int32_t e) const { return e >= Low && e <= High; }
};

LastStrip Kept;

StripSettings SettingsNow(int32_t width, int32_t height, int16_t startX, int32_t last) {
    return {width,
            height,
            startX,
            DrivenTrack(),
            RouteDirection < 0 ? -1 : 1,
            TailTrackElement,
            CurrentTrackElement,
            TrafficTrain.Element,
            Professional,
            last,
            TrackArraysEdits()};
}

bool StopsAsKept() {
    std::size_t count = 0;
    for (int32_t k = 1; k <= TimetableCount && k < static_cast<int32_t>(Timetable.size()); ++k, ++count) {
        if (count >= Kept.Stops.size()) return false;
        const TimetableStop& stop = Timetable[static_cast<std::size_t>(k)];
        if (Kept.Stops[count].first != stop.Element || Kept.Stops[count].second != stop.Name) return false;
    }
    return count == Kept.Stops.size();
}

// The traffic train's disc is drawn on an element walked that holds it: a
// train that moves from one element the strip does not walk to another
// leaves its calls as they were.
bool ShowsAsKept(const StripSettings& settings) {
    if (!Kept.Valid) return false;
    StripSettings kept = Kept.Settings;
    if (!Kept.Walked(kept.TrafficElement) && !Kept.Walked(settings.TrafficElement))
        kept.TrafficElement = settings.TrafficElement;
    return kept == settings && StopsAsKept();
}

// Walks the line and keeps what it read and the calls it made.
void WalkTheLine(const StripSettings& settings, const std::vector<TrackElement>& track) {
    Kept.Valid = true;
    Kept.Settings = settings;
    Kept.Stops.clear();
    for (int32_t k = 1; k <= TimetableCount && k < static_cast<int32_t>(Timetable.size()); ++k)
        Kept.Stops.emplace_back(Timetable[static_cast<std::size_t>(k)].Element, Timetable[static_cast<std::size_t>(k)].Name);
    Kept.Calls.Clear();
    Kept.Low = 1;
    Kept.High = 0;
    Calls = &Kept.Calls;

    const int32_t width = settings.Width, height = settings.Height, direction = settings.Direction;
    double x = settings.StartX;
    double y = height / 2.0;
    int16_t shownLimit = 0;
    for (int32_t e = settings.Tail; x < width && e > 0 && e < settings.Last; e += direction) {
        if (Kept.Low > Kept.High) Kept.Low = Kept.High = e;
        Kept.Low = std::min(Kept.Low, e);
        Kept.High = std::max(Kept.High, e);
        const TrackElement& element = track[static_cast<std::size_t>(e)];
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
            if (Professional == 0 && settings.TrafficElement == e) Disc(x, y - 6, 3, TrainColour, 128);
        }
        if (element.Position % 1000 == 0 && track[static_cast<std::size_t>(e) + 1].Position != element.Position &&
            y + 18 < height)
            Text(x, y, std::to_string(element.Position / 1000), Straight, 128, 0.6f);
        if (e == CurrentTrackElement) Disc(x, y - 6, 3, TrainColour, 200);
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
    Calls = nullptr;
}

}  // namespace

void DrawTrackProfile2D(int32_t width, int32_t height, int16_t startX) {
    DrawPanelFrame(0, -1, width, height, 0x333333, 0x222222, 128);
    const std::vector<TrackElement>& track = TrackArrays[DrivenTrack()];
    int32_t last = std::min(TrackElementCount, static_cast<int32_t>(track.size()) - 1);
    const StripSettings settings = SettingsNow(width, height, startX, last);
    if (!ShowsAsKept(settings)) WalkTheLine(settings, track);
    MakeAll(Kept.Calls);
}
