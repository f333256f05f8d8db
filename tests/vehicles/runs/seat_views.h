// The seat-view check of the screen run, for every row of the run table:
// from the driver's seat the world shows through the windscreen and the
// track ahead with it, every instrument whose place is ours lies inside the
// window at 1280 x 1024 and at 1024 x 768, and the texts of every pictured
// frame stay inside the window and apart. What each row shows from its seat
// is data here: its windscreens (the generators' own numbers,
// tools/<vehicle>_models.py, in the frame of the model the glass is cut
// into), the instruments whose fixed places lie out of view, and the texts
// whose fixed places lie over one another.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tests/support/frame_recording.h"
#include "tests/support/screenshot.h"
#include "tests/support/seat_view.h"

namespace seat {

// A windscreen's glass: its corners in order round it, in the frame the
// named model is drawn in.
struct Windscreen {
    std::string Model;  // file name, lower case ("cab.vkx")
    std::vector<Point3> Corners;
};

// What the instrument check asks of a model the cab drawing draws, by its
// file name: nothing of the shell, the desk, the glass, glows, wipers,
// mirrors and the valves and cocks below the desk; the pivot of a needle;
// the middle of a handle, switch or button (its grip may reach past the
// edge); the whole of a dial, display, cab signal or lamp.
enum class Instrument { Furniture, Pivot, Middle, Whole };
Instrument InstrumentOf(const std::string& model);

// An instrument whose place is fixed for the vehicle where the window does
// not show it from the seat.
struct PlacedOutOfView {
    std::string Model;
    std::string Why;
};

// A text of the vehicle (its overlay, panels and pages) whose place is fixed
// where it lies over a text of the frame's own layers or another fixed one,
// or reaches past the window's edge: named by the start of its text (empty:
// any) and the height it is drawn at (-1: any; below -1: that many pixels
// above the bottom edge).
struct FixedText {
    std::string Start;
    int Y = -1;
    std::string Why;
};

struct SeatView {
    std::vector<Windscreen> Windscreens;  // the driver's first
    std::vector<PlacedOutOfView> OutOfView;
    std::vector<FixedText> FixedTexts;
};

// The seat view of a row of the run table, by the row's name.
const SeatView& SeatViewOf(const std::string& row);

// The checks of a row still failing while its cab is being mended, each with
// why; a listed check that passes fails the run, so the list only shrinks.
struct KnownFault {
    std::string Row;
    std::string Check;  // one of Checks
    std::string Why;
};
const std::vector<KnownFault>& KnownFaults();
inline const char* const Checks[] = {"windscreen", "track ahead", "instruments", "texts"};

// Points of the driven track's centre line the given distances (m) ahead of
// the driver's eye, in the world; fewer when the track ends before.
std::vector<Point3> PointsAhead(const std::vector<double>& distances);

// Names the frame's own layer of each text whose place that layer fixes,
// from the program's state as the frame drew it (call it right after the
// frame).
void MarkLayers(std::vector<TextBox>& texts);

// One pictured frame of a row: its record, its picture and, from the seat,
// the world alone with the same camera and the track ahead.
struct Frame {
    std::string Scene;
    const FrameRecord* Record = nullptr;
    const Screenshot* Seat = nullptr;
    const Screenshot* World = nullptr;  // only from the seat
    std::vector<Point3> TrackAhead;     // 50 and 200 m, only from the seat
};

// What the checks find wrong with a row, by check.
using Findings = std::map<std::string, std::vector<std::string>>;

void CheckWindscreen(const SeatView& view, const Frame& frame, Findings& found);
void CheckInstruments(const SeatView& view, const Frame& frame, Findings& found);
void CheckTexts(const SeatView& view, const Frame& frame, Findings& found);

// The seat's picture with what the checks looked at drawn over it: the
// windscreens' outlines (green), the track points (a cross), the boxes of
// the instruments (cyan inside the 1024 x 768 window, red outside).
Screenshot CheckPicture(const SeatView& view, const Frame& frame);

}  // namespace seat
