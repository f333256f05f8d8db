// The checks of what the driver sees, on pictures and records of the real
// program's frames: the world through the windscreen, the instruments inside
// the window, the screen's texts inside it and apart from one another. The
// run that gathers the frames is elsewhere (the screen run); the geometry and
// the comparisons are here, so that each can be shown on a hand-made case.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/screenshot.h"

struct Point3 {
    double X = 0, Y = 0, Z = 0;
};

// A GL matrix as glGetDoublev gives it: column-major.
using GlMatrix = std::array<double, 16>;

GlMatrix IdentityMatrix();
GlMatrix MultiplyMatrices(const GlMatrix& a, const GlMatrix& b);
// The matrix applied to the point (w = 1).
Point3 TransformPoint(const GlMatrix& m, const Point3& p);

// A place on the screen in pixels from the top left, y down; InFront is
// false for a point behind the eye (or nearer than the near plane), whose
// pixels mean nothing.
struct ProjectedPoint {
    double X = 0, Y = 0;
    bool InFront = false;
};

// Where a point given in eye coordinates (GL's: x right, y up, looking down
// -z) falls in a window of width x height pixels seen with the vertical
// angle fovY (degrees), as gluPerspective places it.
ProjectedPoint ProjectEyePoint(const Point3& eye, double fovY, int width, int height);

// The screen rectangle round the corners of a box given in a frame (its
// matrix to the eye); Behind when a corner lies behind the eye.
struct ScreenBox {
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool Behind = false;
    bool InsideWindow(int width, int height) const {
        return !Behind && Left >= 0 && Top >= 0 && Right <= width && Bottom <= height;
    }
};
ScreenBox ProjectBox(const GlMatrix& frame, const std::vector<Point3>& corners, double fovY, int width, int height);

// Whether the point lies inside the polygon (in either winding).
bool InsidePolygon(const std::vector<ProjectedPoint>& polygon, double x, double y);
// How far inside the polygon the point lies, to its nearest edge; negative
// outside.
double DepthInside(const std::vector<ProjectedPoint>& polygon, double x, double y);

// Two frames compared over a windscreen's outline on the screen: its pixels
// at least `margin` pixels inside its edges and on the screen, and of those
// the ones where the seat frame has the world-only frame's colour (each
// channel within `tolerance` levels).
struct GlassCount {
    int Pixels = 0;
    int World = 0;
    double Share() const { return Pixels > 0 ? static_cast<double>(World) / Pixels : 0.0; }
};
GlassCount CompareOverOutline(const Screenshot& seat, const Screenshot& worldOnly,
                              const std::vector<ProjectedPoint>& outline, double margin, int tolerance);

// Whether the seat frame shows the world-only frame at a point: two thirds
// of the pixels of the 25 x 25 square round it agree within `tolerance`, and
// their brightness spreads at least half as far as the world's.
bool ShowsWorldAt(const Screenshot& seat, const Screenshot& worldOnly, const ProjectedPoint& point, int tolerance);

// A text drawn on the screen and the rectangle the engine measures for it
// (its width, and its lines' height with the gap below the descenders).
struct TextBox {
    std::string Text;  // code page 1251, as drawn
    double X = 0, Y = 0;
    double Width = 0, Height = 0;
    // The frame's own layer that drew it, where that layer's place is fixed
    // (the HUD, the score, the debug lines...); empty for the vehicle's
    // texts, its overlay's, panels' and pages'.
    std::string Layer = {};
};

// The texts that reach past an edge of a width x height window.
std::vector<TextBox> TextsOffScreen(const std::vector<TextBox>& texts, int width, int height);

// The pairs of texts (indices, the first below the second) whose rectangles
// share at least 3 pixels across and a quarter of the lower one's height
// down: one line's gap below its descenders lying over the next line's top
// is no clash, a glyph over a glyph is. A text drawn again a pixel or two off
// itself (a shadow) is one text; drawn again in the same place it is two.
std::vector<std::pair<std::size_t, std::size_t>> OverlappingTexts(const std::vector<TextBox>& texts);
