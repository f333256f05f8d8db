#include "tests/vehicles/runs/seat_views.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/cp1251.h"
#include "render/driving_evaluation.h"
#include "route/scenario.h"
#include "route/track.h"
#include "state/input_state.h"
#include "state/language.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"

namespace seat {
namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double ViewAngle = 60.0;

// The window sizes the instruments are checked at: the test display's and
// the shipped settings'.
struct WindowSize {
    int Width, Height;
};
constexpr WindowSize CheckedSizes[] = {{1280, 1024}, {1024, 768}};

// More than half of the driver's windscreen shows the world; each channel
// within this many levels of the world alone counts (a pane's light tint
// passes, a fill does not).
constexpr double LeastWorldShare = 0.5;
constexpr int GlassTolerance = 24;
// The track ahead shows where its pixels keep the world's colours and its
// texture.
constexpr int TrackTolerance = 24;
// The glass's seals and frames round its edges are left out.
constexpr double GlassMargin = 4.0;

// --- What each row shows from its seat ----------------------------------------------------

// A pane upright in a front wall at y = front (x across, z up): corners
// from the lower one at x0 round to the upper one at x0.
Windscreen Upright(const std::string& model, double front, double x0, double x1, double z0, double z1) {
    return {model, {{x0, front, z0}, {x1, front, z0}, {x1, front, z1}, {x0, front, z1}}};
}

// The ChS4's desk frame has x forward and y to the left: its panes stand in
// the wall at x = front, across y.
Windscreen AcrossY(const std::string& model, double front, double y0, double y1, double z0, double z1) {
    return {model, {{front, y0, z0}, {front, y1, z0}, {front, y1, z1}, {front, y0, z1}}};
}

// A pane leaning back by `lean` degrees from its foot at (y, z) to the
// height `head`.
Windscreen Leaning(const std::string& model, double footY, double footZ, double head, double lean, double x0,
                   double x1) {
    const double headY = footY - (head - footZ) * std::tan(lean * Pi / 180.0);
    return {model, {{x0, footY, footZ}, {x1, footY, footZ}, {x1, headY, head}, {x0, headY, head}}};
}

// The two windscreens of a front wall, the driver's on the right (+x).
std::vector<Windscreen> Pair(const std::string& model, double front, double inner, double outer, double z0,
                             double z1) {
    return {Upright(model, front, inner, outer, z0, z1), Upright(model, front, -outer, -inner, z0, z1)};
}

std::vector<Windscreen> Chs4Family(const std::string& shell) {
    // Desk frame: the front wall at x 1.665, the driver's pane y -0.75 to
    // 0.47, the other 0.63 to 1.85, z -0.6 to 0.2 (tools/chs4_models.py).
    return {AcrossY(shell, 1.665, -0.75, 0.47, -0.6, 0.2), AcrossY(shell, 1.665, 0.63, 1.85, -0.6, 0.2)};
}

// Shared devices whose places are fixed for the vehicle, low by the
// driver's right hand or on the side console: their handles and cases need
// a glance down or aside.
const PlacedOutOfView LocoValve{"_254ruk.vkx", "the locomotive brake valve's place is fixed"};
const PlacedOutOfView DriverValve{"_395ruk.vkx", "the driver's brake valve's place is fixed"};
const PlacedOutOfView Valve215{"_013ruk.vkx", "the locomotive brake valve's place is fixed"};
const PlacedOutOfView Vigilance{"rb.vkx", "the vigilance button's place is fixed"};
const PlacedOutOfView Speedometer{"_skor.vkx", "the speedometer's place is fixed"};
const PlacedOutOfView SpeedNeedle{"strelka_skor.vkx", "the speedometer's needle turns in its case"};
const PlacedOutOfView ClockHand{"strelka_skor_time.vkx", "the speedometer's clock turns in its case"};
const PlacedOutOfView KlubCase{"klub_bil_v.vkx", "the KLUB case's place is fixed"};

// The overlay's line along the bottom (x = W div 5 or centred on it, or
// centred on the screen; y = H - 20) runs under the hint and version lines.
const FixedText BottomLine{"", -20, "the overlay's line at H - 20"};

// The machine-room plans of the ChS4 family: the three smoothing reactors of
// a bogie share one rectangle, and each one's heat is written at its top
// left corner.
FixedText ReactorHeats(int y) { return {"", y, "the heats of a bogie's three smoothing reactors at one corner"}; }

// The VL82m's reverser and field-weakening handle stand low by the
// driver's left knee, its second row of toggles right of his knees: all
// below or beside the window from the eye (0.77, 5.9, 3.45).
const PlacedOutOfView Vl82Reverser{"reversivka.vkx", "the reverser's place is fixed"};
const PlacedOutOfView Vl82FieldHandle{"kontr_op.vkx", "the field-weakening handle's place is fixed"};
const PlacedOutOfView Vl82Toggles{"tumbler.vkx", "the desk toggles' places are fixed"};

const std::map<std::string, SeatView>& SeatViews() {
    static const std::map<std::string, SeatView> views = {
        {"chs4",
         {Chs4Family("cab_chs4_stenki.vkx"),
          {LocoValve, DriverValve, Vigilance, Speedometer,
           {"cab_chs_kontroller.vkx", "the controller's pivot is fixed low on the desk"},
           {"cab_chs_strelka_amp.vkx", "the meters' pivots are fixed in a row reaching past the view on the left"},
           {"cab_chs_paketnik.vkx",
            "the packet switches' spacing is fixed, a block 0.5 m wide left of the controller and main-switch dial"}},
          {ReactorHeats(415)}}},
        // The KVR's panes lean back 29 degrees from their foot at y 9.47,
        // z 3.25 to the ceiling (tools/chs4kvr_models.py).
        {"chs4kvr",
         {{Leaning("cab.vkx", 9.47, 3.25, 3.95, 29.0, 0.08, 1.38),
           Leaning("cab.vkx", 9.47, 3.25, 3.95, 29.0, -1.38, -0.08)},
          {LocoValve, DriverValve, Vigilance, Speedometer, SpeedNeedle, ClockHand,
           {"paketnik.vkx", "the packet switches run from the desk's middle towards the left wall"},
           {"pss.vkx", "the vigilance lamps' places are fixed"}},
          {ReactorHeats(415)}}},
        {"chs4t",
         {{Upright("cab_pult.vkx", 9.5, 0.06, 1.3, 3.62, 4.28), Upright("cab_pult.vkx", 9.5, -1.3, -0.06, 3.62, 4.28)},
          {LocoValve, DriverValve, Vigilance, KlubCase,
           {"kontr.vkx", "the controller's place is fixed at the view's lower edge"},
           {"reversivka.vkx", "the reverser's place is fixed below the view"},
           {"limb.vkx", "the train-heating dial's place is fixed on the left"},
           {"paketnik.vkx", "the packet switches' places are fixed across the desk's left half"},
           {"lamp.vkx", "the desk lamps' places are fixed across the desk's left half"},
           {"lamp_small.vkx", "the desk lamps' places are fixed across the desk's left half"}},
          {{"Y1 ", -1, "the signal panel's row labels"},
           {"Z1 ", -1, "the signal panel's row labels"},
           ReactorHeats(337)}}},
        {"chs8",
         {Pair("cab.vkx", 7.9, 0.08, 1.35, 3.17, 3.9),
          {LocoValve, DriverValve, Vigilance, Speedometer, SpeedNeedle, ClockHand},
          {}}},
        // The ChS7's switches and levers stand far left of the driver on the
        // desk, where his eye (0.6, 6.35, 3.8) sees them only turned aside.
        {"chs7",
         {Pair("cab.vkx", 8.05, 0.06, 1.38, 3.15, 3.95),
          {LocoValve, DriverValve,
           {"paketnik.vkx", "the packet switches' places are fixed"},
           {"limb.vkx", "the breaker and fixed levers' places are fixed"}},
          {BottomLine}}},
        {"chs2k",
         {{Leaning("cab.vkx", 8.671, 2.84, 3.8, 27.0, 0.06, 1.35),
           Leaning("cab.vkx", 8.671, 2.84, 3.8, 27.0, -1.35, -0.06)},
          {LocoValve, DriverValve, Vigilance,
           {"reversivka.vkx", "the reverser's place on the desk is fixed"},
           {"klub_ls.vkx", "the KLUB cab signals' places are fixed"},
           {"klub_ls_z.vkx", "the KLUB cab signals' places are fixed"}},
          {BottomLine}}},
        {"m62", {Pair("cab_pult.vkx", 8.02, 0.08, 1.3, 3.0, 3.8), {}, {{"UR=", 2, "the overlay's line at (150, 2)"}}}},
        {"te10u_001",
         {Pair("cab.vkx", 7.95, 0.08, 1.45, 3.2, 4.3),
          {LocoValve, DriverValve, Speedometer},
          {{"Diesel=", 0, "the overlay's line at (300, 0)"}}}},
        {"vl80t",
         {Pair("kab.vkx", 7.6, 0.08, 1.35, 3.0, 3.75),
          {LocoValve, DriverValve, Vigilance, {"tumbler.vkx", "the desk toggles' places are fixed"}},
          {BottomLine}}},
        {"vl82_ac",
         {Pair("cab.vkx", 7.45, 0.08, 1.4, 3.3, 4.0),
          {LocoValve, DriverValve, Vigilance, Vl82Reverser, Vl82FieldHandle, Vl82Toggles},
          {{"КМЭ "_cp, 2, "the overlay's line at (150, 2)"}, {"ОП "_cp, 2, "the overlay's line at (220, 2)"}}}},
        {"vl82_dc",
         {Pair("cab.vkx", 7.45, 0.08, 1.4, 3.3, 4.0),
          {LocoValve, DriverValve, Vigilance, Vl82Reverser, Vl82FieldHandle, Vl82Toggles},
          {{"КМЭ "_cp, 2, "the overlay's line at (150, 2)"}, {"ОП "_cp, 2, "the overlay's line at (220, 2)"}}}},
        {"es5k",
         {Pair("cab.vkx", 8.1, 0.06, 1.38, 3.25, 3.85),
          {Valve215, DriverValve, Vigilance,
           {"lamp_red.vkx", "the signal lamps' places over the windscreens are fixed"},
           {"lamp_green.vkx", "the signal lamps' places over the windscreens are fixed"},
           {"klub_ls.vkx", "the KLUB cab signal's place is fixed"},
           {"klub_ls_z.vkx", "the KLUB cab signal's place is fixed"},
           {"tumb1.vkx", "the toggles' places are fixed"},
           {"tumb2.vkx", "the toggles' places are fixed"}},
          {BottomLine}}},
        // One pane across the whole front. While the mouse rests at the
        // lower right, the enlarged display comes over the hint line's right
        // end: both places are fixed, and the display is drawn after the
        // hint line. The text check does not see it: the display is a
        // picture, and the run rests the mouse there only in a scene driven
        // as a professional, with no hint line.
        {"ep1m",
         {{Upright("cab.vkx", 10.8, -1.4, 1.4, 2.95, 3.85)},
          {Valve215, DriverValve, Vigilance, {"tumbler1.vkx", "the toggles' places are fixed"}},
          {BottomLine}}},
        // The ED4m's and ED9m's desks and the TEP70's cab are ours to lay
        // out, brake valves and vigilance buttons too: nothing of theirs is
        // passed over.
        {"ed4m", {Pair("cab.vkx", 10.9, 0.05, 1.4, 2.95, 3.7), {}, {}}},
        {"ed9m", {Pair("cab.vkx", 10.9, 0.05, 1.4, 2.95, 3.7), {}, {}}},
        {"tep70_001", {Pair("cab.vkx", 10.3, 0.06, 1.3, 2.9, 3.6), {}, {BottomLine}}},
        {"tep70_176", {Pair("cab.vkx", 10.3, 0.06, 1.3, 2.9, 3.6), {}, {BottomLine}}},
    };
    return views;
}

// --- Helpers ----------------------------------------------------------------------------------

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
}

std::vector<ProjectedPoint> OnScreen(const GlMatrix& frame, const std::vector<Point3>& points, int width, int height) {
    std::vector<ProjectedPoint> screen;
    for (const Point3& p : points)
        screen.push_back(ProjectEyePoint(TransformPoint(frame, p), ViewAngle, width, height));
    return screen;
}

const ModelDraw* FindDraw(const FrameRecord& record, const std::string& model) {
    for (const ModelDraw& draw : record.CabModels)
        if (ModelFileName(draw.File) == model) return &draw;
    return nullptr;
}

bool StartsWith(const std::string& text, const std::string& start) {
    return !start.empty() && text.compare(0, start.size(), start) == 0;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return !end.empty() && text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string Quoted(const TextBox& text) {
    return "\"" + Cp1251ToUtf8(text.Text) + "\" at (" + Number(text.X) + ", " + Number(text.Y) + ", " +
           Number(text.Width) + " x " + Number(text.Height) + ")";
}

// Whether a text's place is fixed: by the frame's own layer that drew it,
// or for the vehicle (its overlay's lines).
bool PlaceFixed(const SeatView& view, const TextBox& text) {
    if (!text.Layer.empty()) return true;
    for (const FixedText& fixed : view.FixedTexts)
        if ((fixed.Start.empty() || StartsWith(text.Text, fixed.Start)) &&
            (fixed.Y == -1 || text.Y == (fixed.Y < -1 ? ScreenHeight + fixed.Y : fixed.Y)))
            return true;
    return false;
}

// --- Pictures ----------------------------------------------------------------------------------

void Plot(Screenshot& shot, int x, int y, Screenshot::Colour colour) {
    if (x < 0 || y < 0 || x >= shot.Width || y >= shot.Height) return;
    uint8_t* p = &shot.Rgb[(static_cast<std::size_t>(y) * shot.Width + x) * 3];
    p[0] = static_cast<uint8_t>(colour.R);
    p[1] = static_cast<uint8_t>(colour.G);
    p[2] = static_cast<uint8_t>(colour.B);
}

void Line(Screenshot& shot, double x0, double y0, double x1, double y1, Screenshot::Colour colour) {
    const int steps = static_cast<int>(std::ceil(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0)))) + 1;
    if (steps > 100000) return;
    for (int k = 0; k <= steps; ++k) {
        const double t = static_cast<double>(k) / steps;
        Plot(shot, static_cast<int>(std::lround(x0 + t * (x1 - x0))), static_cast<int>(std::lround(y0 + t * (y1 - y0))),
             colour);
    }
}

void Outline(Screenshot& shot, const std::vector<ProjectedPoint>& points, Screenshot::Colour colour) {
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
        if (points[i].InFront && points[j].InFront)
            Line(shot, points[j].X, points[j].Y, points[i].X, points[i].Y, colour);
}

}  // namespace

// --- The table's answers ------------------------------------------------------------------------

Instrument InstrumentOf(const std::string& model) {
    struct Kind {
        const char* Piece;  // of the file name
        Instrument What;
    };
    // The first piece found decides; the pieces are the generators' names.
    static const Kind kinds[] = {
        // Glows, shadows and backlights over the instruments, not the
        // instruments themselves.
        {"podsvetka", Instrument::Furniture}, {"_shad", Instrument::Furniture}, {"light", Instrument::Furniture},
        {"night_prib", Instrument::Furniture},
        // The speedometer's drives and pens turn inside its case.
        {"privod", Instrument::Furniture}, {"pisec", Instrument::Furniture},
        // Valve bodies, cocks and valves below the desk; their handles count.
        {"pod.vkx", Instrument::Furniture}, {"kran", Instrument::Furniture}, {"_epk", Instrument::Furniture},
        {"_367", Instrument::Furniture}, {"_395ept", Instrument::Furniture},
        {"strelk", Instrument::Pivot}, {"ukaz", Instrument::Pivot},
        {"kontr", Instrument::Middle}, {"revers", Instrument::Middle}, {"ruk.vkx", Instrument::Middle},
        {"limb", Instrument::Middle}, {"paketnik", Instrument::Middle}, {"tumb", Instrument::Middle},
        {"knop", Instrument::Middle}, {"rb.vkx", Instrument::Middle},
        {"_skor", Instrument::Whole}, {"klub_bil", Instrument::Whole}, {"msud", Instrument::Whole},
        {"monitor", Instrument::Whole}, {"saut", Instrument::Whole}, {"alsmu", Instrument::Whole},
        {"manometers", Instrument::Whole}, {"ls.vkx", Instrument::Whole}, {"ls_z", Instrument::Whole},
        {"lamp", Instrument::Whole}, {"pss", Instrument::Whole}, {"propusk", Instrument::Whole},
        {"ept.vkx", Instrument::Whole},
    };
    for (const Kind& kind : kinds)
        if (model.find(kind.Piece) != std::string::npos) return kind.What;
    return Instrument::Furniture;
}

const SeatView& SeatViewOf(const std::string& row) {
    static const SeatView none;
    auto found = SeatViews().find(row);
    return found == SeatViews().end() ? none : found->second;
}

const std::vector<KnownFault>& KnownFaults() {
    // Known faults being mended: whoever mends one removes its line. An
    // instrument here is out of the window from the seat while its place is
    // ours (or not yet listed among the row's places out of view).
    static const std::vector<KnownFault> faults = {};
    return faults;
}

std::vector<Point3> PointsAhead(const std::vector<double>& distances) {
    std::vector<Point3> points;
    if (LocoSections.size() < 2) return points;
    const LocoSection& head = LocoSections[1];
    const double forwardX = std::cos(CabHeading * Pi / 180.0), forwardY = std::sin(CabHeading * Pi / 180.0);
    const int32_t track = DrivenTrack();
    for (double distance : distances) {
        // The track's own direction may run either way under the train: the
        // point ahead is the one that lies the way the cab looks.
        for (double sign : {1.0, -1.0}) {
            double x = head.PosX, y = head.PosY, z = head.PosZ, pitch = 0.0, heading = 0.0;
            int32_t element = CurrentTrackElement;
            MoveAlongTrack(x, y, z, track, element, pitch, heading, sign * (distance + CabEyeForward));
            if ((x - head.PosX) * forwardX + (y - head.PosY) * forwardY > 0.5 * distance) {
                points.push_back({x, y, z});
                break;
            }
        }
    }
    return points;
}

void MarkLayers(std::vector<TextBox>& texts) {
    auto lang = [](int k) { return LangText[static_cast<std::size_t>(k)]; };
    // The HUD's panel draws the track profile first, then the force rows.
    std::size_t firstForceRow = texts.size();
    for (std::size_t k = 0; k < texts.size() && firstForceRow == texts.size(); ++k)
        if (StartsWith(texts[k].Text, lang(99) + "=")) firstForceRow = k;
    const bool panel = ShowInfo == 1 && SchematicPage == 0 && ShowDebugText == 0;
    for (std::size_t k = 0; k < texts.size(); ++k) {
        TextBox& text = texts[k];
        const std::string& t = text.Text;
        bool hudRow = false;
        for (int line = 99; line <= 107; ++line) hudRow = hudRow || StartsWith(t, lang(line) + "=");
        if (panel && k < firstForceRow && firstForceRow < texts.size())
            text.Layer = "track profile";
        else if (hudRow || (text.X == 5 && text.Y == 130) ||
                 ((text.Y == 5 || text.Y == 20) && (EndsWith(t, lang(50)) || EndsWith(t, lang(9)))))
            text.Layer = "HUD";
        else if (StartsWith(t, "FPS=") && text.X == 2 && text.Y == 2)
            text.Layer = "status line";
        else if (t == HintLine)
            text.Layer = "hint line";
        else if ((t == std::to_string(DriverScore) && text.Y == 0) || (t == ScoreLine && text.Y == 15))
            text.Layer = "score";
        else if (ShowDebugText != 0 && (text.X == 5 || text.X == 400))
            text.Layer = "debug lines";
        else if (InfoWindowMode == 1 &&
                 (t == lang(120) || std::count(BriefingLines.begin() + 1, BriefingLines.end(), t) > 0 ||
                  std::count(RestrictionLines.begin() + 1, RestrictionLines.end(), t) > 0))
            text.Layer = "briefing";
        else if (text.X == 0 && (StartsWith(t, "Loading ") || text.Y > ScreenHeight * 3 / 4))
            text.Layer = "loading";
        else if (t == VersionLabel)
            text.Layer = "version";
        else if (SchematicPage > 0 && text.X == 10 && text.Y == 10)
            text.Layer = "schematic page";
        else if (t == ScreenMessage && text.X == 0)
            text.Layer = "message";
        else if (text.X == ScreenWidth - 300)
            text.Layer = "network lines";
    }
}

// --- The checks ------------------------------------------------------------------------------

void CheckWindscreen(const SeatView& view, const Frame& frame, Findings& found) {
    const FrameRecord& record = *frame.Record;
    const Screenshot& seat = *frame.Seat;
    const Screenshot& world = *frame.World;
    if (!record.CabDrawn) {
        found["windscreen"].push_back(frame.Scene + ": the cab was not drawn");
        return;
    }
    std::vector<std::vector<ProjectedPoint>> outlines;
    for (std::size_t w = 0; w < view.Windscreens.size(); ++w) {
        const Windscreen& glass = view.Windscreens[w];
        const ModelDraw* draw = FindDraw(record, glass.Model);
        if (!draw) {
            found["windscreen"].push_back(frame.Scene + ": " + glass.Model + ", the windscreen's model, was not drawn");
            continue;
        }
        outlines.push_back(OnScreen(draw->ModelView, glass.Corners, seat.Width, seat.Height));
        if (w > 0) continue;
        const GlassCount count = CompareOverOutline(seat, world, outlines.back(), GlassMargin, GlassTolerance);
        std::printf("%s: the driver's windscreen shows the world on %.1f%% of its %d pixels\n", frame.Scene.c_str(),
                    100.0 * count.Share(), count.Pixels);
        if (count.Pixels < 1000 || count.Share() <= LeastWorldShare)
            found["windscreen"].push_back(frame.Scene + ": the driver's windscreen shows the world on " +
                                          Number(100.0 * count.Share()) + "% of its " + std::to_string(count.Pixels) +
                                          " pixels in the window");
    }
    const double distances[] = {50.0, 200.0};
    for (std::size_t d = 0; d < 2; ++d) {
        const std::string what = frame.Scene + ": the track " + Number(distances[d]) + " m ahead";
        if (d >= frame.TrackAhead.size()) {
            found["track ahead"].push_back(what + " is beyond the track's end");
            continue;
        }
        const ProjectedPoint at = OnScreen(record.Camera, {frame.TrackAhead[d]}, seat.Width, seat.Height).front();
        // Clear of the glass's seals and frame: on its edge the point shows or
        // hides by a pixel of the cab's sway.
        bool behindGlass = false;
        for (const auto& outline : outlines)
            behindGlass = behindGlass || DepthInside(outline, at.X, at.Y) >= GlassMargin;
        const std::string where = what + " at (" + Number(at.X) + ", " + Number(at.Y) + ")";
        if (!at.InFront || !behindGlass)
            found["track ahead"].push_back(where + " lies outside the windscreens");
        else if (!ShowsWorldAt(seat, world, at, TrackTolerance))
            found["track ahead"].push_back(where + " is hidden");
    }
}

void CheckInstruments(const SeatView& view, const Frame& frame, Findings& found) {
    std::map<std::string, int> drawn;
    for (const ModelDraw& draw : frame.Record->CabModels) {
        const std::string model = ModelFileName(draw.File);
        const Instrument kind = InstrumentOf(model);
        if (kind == Instrument::Furniture) continue;
        // A model drawn several times is told apart by its count.
        const int count = ++drawn[model];
        bool placed = false;
        for (const PlacedOutOfView& out : view.OutOfView) placed = placed || out.Model == model;
        if (placed) continue;
        for (const WindowSize& size : CheckedSizes) {
            const std::string where = model + (count > 1 ? " #" + std::to_string(count) : "") + " at " +
                                      std::to_string(size.Width) + "x" + std::to_string(size.Height);
            const ScreenBox box =
                ProjectBox(draw.ModelView, ModelCorners(draw.File), ViewAngle, size.Width, size.Height);
            ProjectedPoint point = OnScreen(draw.ModelView, {{}}, size.Width, size.Height).front();
            if (kind == Instrument::Middle)
                point = {(box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2, !box.Behind};
            if (kind == Instrument::Whole) {
                if (!box.InsideWindow(size.Width, size.Height))
                    found["instruments"].push_back(where + ": x " + Number(box.Left) + ".." + Number(box.Right) +
                                                   ", y " + Number(box.Top) + ".." + Number(box.Bottom) +
                                                   (box.Behind ? ", partly behind the eye" : ""));
            } else if (!point.InFront || point.X < 0 || point.Y < 0 || point.X > size.Width || point.Y > size.Height) {
                found["instruments"].push_back(where + ": its " + (kind == Instrument::Pivot ? "pivot" : "middle") +
                                               " at (" + Number(point.X) + ", " + Number(point.Y) + ")" +
                                               (point.InFront ? "" : " behind the eye"));
            }
        }
    }
}

void CheckTexts(const SeatView& view, const Frame& frame, Findings& found) {
    const std::vector<TextBox>& texts = frame.Record->Texts;
    // A text whose place is fixed may reach past the edge (the track
    // profile's labels follow the line ahead out of the window); the hint
    // line and the score are placed by their width to end inside it.
    for (const TextBox& text : TextsOffScreen(texts, ScreenWidth, ScreenHeight))
        if (!PlaceFixed(view, text) || text.Layer == "hint line" || text.Layer == "score")
            found["texts"].push_back(frame.Scene + ": " + Quoted(text) + " reaches past the window's edge");
    for (const auto& [i, j] : OverlappingTexts(texts)) {
        if (PlaceFixed(view, texts[i]) && PlaceFixed(view, texts[j])) continue;
        found["texts"].push_back(frame.Scene + ": " + Quoted(texts[i]) + " lies over " + Quoted(texts[j]));
    }
}

Screenshot CheckPicture(const SeatView& view, const Frame& frame) {
    Screenshot shot = *frame.Seat;
    const FrameRecord& record = *frame.Record;
    for (const Windscreen& glass : view.Windscreens)
        if (const ModelDraw* draw = FindDraw(record, glass.Model))
            Outline(shot, OnScreen(draw->ModelView, glass.Corners, shot.Width, shot.Height), {0, 255, 0});
    for (const ModelDraw& draw : record.CabModels) {
        const Instrument kind = InstrumentOf(ModelFileName(draw.File));
        if (kind == Instrument::Furniture) continue;
        const ScreenBox box = ProjectBox(draw.ModelView, ModelCorners(draw.File), ViewAngle, shot.Width, shot.Height);
        if (box.Behind) continue;
        const Screenshot::Colour colour =
            box.InsideWindow(shot.Width, shot.Height) ? Screenshot::Colour{0, 255, 255} : Screenshot::Colour{255, 0, 0};
        Outline(shot,
                {{box.Left, box.Top, true}, {box.Right, box.Top, true}, {box.Right, box.Bottom, true},
                 {box.Left, box.Bottom, true}},
                colour);
    }
    for (const Point3& point : frame.TrackAhead) {
        const ProjectedPoint at = OnScreen(record.Camera, {point}, shot.Width, shot.Height).front();
        if (!at.InFront) continue;
        Line(shot, at.X - 6, at.Y, at.X + 6, at.Y, {255, 0, 255});
        Line(shot, at.X, at.Y - 6, at.X, at.Y + 6, {255, 0, 255});
    }
    return shot;
}

}  // namespace seat
