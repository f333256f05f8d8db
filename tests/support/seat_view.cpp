/*
 * Geometry and pixel comparisons for the seat-view checks. Column-major GL matrices carry model
 * points into eye space, ProjectEyePoint maps them to pixels as gluPerspective and the viewport
 * do, and polygon tests decide which pixels lie inside a windscreen outline. CompareOverOutline
 * and ShowsWorldAt compare a seat frame with a world-only frame of the same size, and the text
 * functions check measured rectangles against the window and against one another, ignoring blank
 * texts.
 */
#include "tests/support/seat_view.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double NearPlane = 0.1;

bool Agrees(const Screenshot::Colour& a, const Screenshot::Colour& b, int tolerance) {
    return std::abs(a.R - b.R) <= tolerance && std::abs(a.G - b.G) <= tolerance && std::abs(a.B - b.B) <= tolerance;
}

// The distance from (x, y) to the segment from a to b.
double DistanceToSegment(const ProjectedPoint& a, const ProjectedPoint& b, double x, double y) {
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    const double length2 = dx * dx + dy * dy;
    // t is where the foot of the perpendicular falls along a to b, clamped so the nearest point
    // stays on the segment; a zero-length segment measures to a. Example: a = (0, 0), b = (10, 0)
    // and the point (15, 3) give t = 1.5, clamped to 1, so the distance is hypot(5, 3), about
    // 5.83.
    double t = length2 > 0 ? ((x - a.X) * dx + (y - a.Y) * dy) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(x - (a.X + t * dx), y - (a.Y + t * dy));
}

// A text with nothing to see (empty, or blanks only) takes no room.
bool HasInk(const TextBox& text) {
    if (text.Width <= 0 || text.Height <= 0) return false;
    return text.Text.find_first_not_of(" \t\r\n") != std::string::npos;
}

}  // namespace

GlMatrix IdentityMatrix() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

GlMatrix MultiplyMatrices(const GlMatrix& a, const GlMatrix& b) {
    GlMatrix product{};
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            double sum = 0;
            // Element (row, column) sits at column * 4 + row; applied to a point, the product
            // applies b first and then a.
            for (int k = 0; k < 4; ++k) sum += a[k * 4 + row] * b[column * 4 + k];
            product[column * 4 + row] = sum;
        }
    return product;
}

Point3 TransformPoint(const GlMatrix& m, const Point3& p) {
    // The translation is m[12..14]; the bottom row is ignored, so there is no perspective divide.
    return {m[0] * p.X + m[4] * p.Y + m[8] * p.Z + m[12], m[1] * p.X + m[5] * p.Y + m[9] * p.Z + m[13],
            m[2] * p.X + m[6] * p.Y + m[10] * p.Z + m[14]};
}

ProjectedPoint ProjectEyePoint(const Point3& eye, double fovY, int width, int height) {
    const double depth = -eye.Z;
    // The negated test also rejects a NaN depth; a rejected point comes back at (0, 0) with
    // InFront false.
    if (!(depth > NearPlane) || width <= 0 || height <= 0) return {};
    // cot(fovY / 2) with fovY in degrees: 90 degrees gives 1.
    const double focal = 1.0 / std::tan(fovY * Pi / 360.0);
    const double aspect = static_cast<double>(width) / height;
    const double ndcX = focal / aspect * eye.X / depth;
    const double ndcY = focal * eye.Y / depth;
    // Normalised -1..1 becomes pixels with y flipped so 0 is the top: eye point (0, 0, -5) lands
    // at (width / 2, height / 2).
    return {(ndcX + 1.0) * 0.5 * width, (1.0 - ndcY) * 0.5 * height, true};
}

ScreenBox ProjectBox(const GlMatrix& frame, const std::vector<Point3>& corners, double fovY, int width, int height) {
    // The box starts inverted so the first corner sets all four sides; with no corners, Behind is
    // true and InsideWindow rejects the box.
    ScreenBox box{1e300, 1e300, -1e300, -1e300, corners.empty()};
    for (const Point3& corner : corners) {
        const ProjectedPoint p = ProjectEyePoint(TransformPoint(frame, corner), fovY, width, height);
        // A corner behind the eye still folds its (0, 0) into the sides, so Behind must be checked
        // before the sides are trusted.
        box.Behind = box.Behind || !p.InFront;
        box.Left = std::min(box.Left, p.X);
        box.Right = std::max(box.Right, p.X);
        box.Top = std::min(box.Top, p.Y);
        box.Bottom = std::max(box.Bottom, p.Y);
    }
    return box;
}

bool InsidePolygon(const std::vector<ProjectedPoint>& polygon, double x, double y) {
    bool inside = false;
    // Even-odd ray cast to the right: each edge that straddles y and crosses right of x flips the
    // result. j trails i, so the first edge closes the polygon from the last point. The straddle
    // test keeps b.Y - a.Y nonzero, and an empty polygon skips the loop and gives false.
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const ProjectedPoint& a = polygon[i];
        const ProjectedPoint& b = polygon[j];
        if ((a.Y > y) != (b.Y > y) && x < (b.X - a.X) * (y - a.Y) / (b.Y - a.Y) + a.X) inside = !inside;
    }
    return inside;
}

double DepthInside(const std::vector<ProjectedPoint>& polygon, double x, double y) {
    double nearest = 1e300;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++)
        nearest = std::min(nearest, DistanceToSegment(polygon[j], polygon[i], x, y));
    // For a 10 x 10 square, its centre gives 5 and the outside point (12, 5) gives -2.
    return InsidePolygon(polygon, x, y) ? nearest : -nearest;
}

GlassCount CompareOverOutline(const Screenshot& seat, const Screenshot& worldOnly,
                              const std::vector<ProjectedPoint>& outline, double margin, int tolerance) {
    GlassCount count;
    // Fewer than three points, shots of different sizes or any point behind the eye give an empty
    // count, whose Share is 0.
    if (outline.size() < 3 || seat.Width != worldOnly.Width || seat.Height != worldOnly.Height) return count;
    for (const ProjectedPoint& p : outline)
        if (!p.InFront) return count;
    double left = seat.Width, right = 0, top = seat.Height, bottom = 0;
    for (const ProjectedPoint& p : outline) {
        left = std::min(left, p.X);
        right = std::max(right, p.X);
        top = std::min(top, p.Y);
        bottom = std::max(bottom, p.Y);
    }
    // Only the outline's bounding box cut to the screen is scanned, so glass off the screen is
    // never counted.
    const int x0 = std::max(0, static_cast<int>(std::floor(left)));
    const int x1 = std::min(seat.Width - 1, static_cast<int>(std::ceil(right)));
    const int y0 = std::max(0, static_cast<int>(std::floor(top)));
    const int y1 = std::min(seat.Height - 1, static_cast<int>(std::ceil(bottom)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const double cx = x + 0.5, cy = y + 0.5;
            if (!InsidePolygon(outline, cx, cy)) continue;
            bool nearEdge = false;
            // Pixel centres closer than margin to any edge are left out of both counts.
            for (std::size_t i = 0, j = outline.size() - 1; i < outline.size() && !nearEdge; j = i++)
                nearEdge = DistanceToSegment(outline[j], outline[i], cx, cy) < margin;
            if (nearEdge) continue;
            ++count.Pixels;
            if (Agrees(seat.At(x, y), worldOnly.At(x, y), tolerance)) ++count.World;
        }
    return count;
}

bool ShowsWorldAt(const Screenshot& seat, const Screenshot& worldOnly, const ProjectedPoint& point, int tolerance) {
    if (!point.InFront || seat.Width != worldOnly.Width || seat.Height != worldOnly.Height) return false;
    // floor rather than truncation, so a point at -0.5 centres on pixel -1.
    const int cx = static_cast<int>(std::floor(point.X)), cy = static_cast<int>(std::floor(point.Y));
    int seen = 0, agreeing = 0;
    // The square reaches both rails 50 m ahead. The spread of brightness
    // over it: a fill of the world's mean colour agrees with a smooth world,
    // not with the rails and sleepers.
    int seatLow = 765, seatHigh = 0, worldLow = 765, worldHigh = 0;
    // If any of the 25 x 25 square lies off the screen, seen falls short of 625 and the answer is
    // false.
    constexpr int Reach = 12;
    for (int y = cy - Reach; y <= cy + Reach; ++y)
        for (int x = cx - Reach; x <= cx + Reach; ++x) {
            if (x < 0 || y < 0 || x >= seat.Width || y >= seat.Height) continue;
            ++seen;
            const Screenshot::Colour s = seat.At(x, y), w = worldOnly.At(x, y);
            if (Agrees(s, w, tolerance)) ++agreeing;
            seatLow = std::min(seatLow, s.R + s.G + s.B);
            seatHigh = std::max(seatHigh, s.R + s.G + s.B);
            worldLow = std::min(worldLow, w.R + w.G + w.B);
            worldHigh = std::max(worldHigh, w.R + w.G + w.B);
        }
    // Agreement must be strictly over two thirds, so 417 of 625 pixels pass and 416 fail. A world
    // brightness spread of 300 accepts a seat spread down to 150.
    return seen == (2 * Reach + 1) * (2 * Reach + 1) && agreeing * 3 > seen * 2 &&
           2 * (seatHigh - seatLow) >= worldHigh - worldLow;
}

std::vector<TextBox> TextsOffScreen(const std::vector<TextBox>& texts, int width, int height) {
    std::vector<TextBox> outside;
    for (const TextBox& text : texts) {
        if (!HasInk(text)) continue;
        // A box that exactly touches the right or bottom edge still counts as inside.
        if (text.X < 0 || text.Y < 0 || text.X + text.Width > width || text.Y + text.Height > height)
            outside.push_back(text);
    }
    return outside;
}

std::vector<std::pair<std::size_t, std::size_t>> OverlappingTexts(const std::vector<TextBox>& texts) {
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (!HasInk(texts[i])) continue;
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            if (!HasInk(texts[j])) continue;
            const TextBox& a = texts[i];
            const TextBox& b = texts[j];
            // The same text a pixel or two off itself is its own shadow.
            const bool moved = a.X != b.X || a.Y != b.Y;
            // Identical positions fall through to the overlap test, so a text drawn twice in one
            // place is reported.
            if (moved && a.Text == b.Text && std::abs(a.X - b.X) <= 2 && std::abs(a.Y - b.Y) <= 2) continue;
            // across and down are the overlap's width and height, negative when the boxes are
            // apart. With heights 20 and 16, down must reach 4, a quarter of 16, so a 3-pixel
            // descender gap over the next line passes.
            const double across = std::min(a.X + a.Width, b.X + b.Width) - std::max(a.X, b.X);
            const double down = std::min(a.Y + a.Height, b.Y + b.Height) - std::max(a.Y, b.Y);
            if (across >= 3.0 && down >= std::max(3.0, 0.25 * std::min(a.Height, b.Height))) pairs.emplace_back(i, j);
        }
    }
    return pairs;
}
