// The direct OpenGL/GLU calls of the program, bound into the engine table so
// that tests can record them like any engine call.
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "program/engine_binding.h"

namespace {

void ResetProjection(double fovY, double aspect, double nearPlane, double farPlane) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(fovY, aspect, nearPlane, farPlane);
    glMatrixMode(GL_MODELVIEW);
}

void LookAt(double eyeX, double eyeY, double eyeZ, double targetX, double targetY, double targetZ, double upX,
            double upY, double upZ) {
    gluLookAt(eyeX, eyeY, eyeZ, targetX, targetY, targetZ, upX, upY, upZ);
}

void AlphaTest(int32_t enable, float reference) {
    if (enable) {
        glAlphaFunc(GL_GREATER, reference);
        glEnable(GL_ALPHA_TEST);
    } else {
        glDisable(GL_ALPHA_TEST);
    }
}

void Blend(int32_t enable) {
    if (enable) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_BLEND);
    } else {
        glDisable(GL_BLEND);
    }
}

// While on, models mark only how near they are, a little farther than they
// are: drawn again for real later, they pass the depth test over their own
// marks, while whatever lies behind them and is drawn in between does not.
void DepthOnly(int32_t enable) {
    if (enable) {
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glPolygonOffset(1.0f, 8.0f);
        glEnable(GL_POLYGON_OFFSET_FILL);
    } else {
        glDisable(GL_POLYGON_OFFSET_FILL);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
}

// The screen rectangle the world is limited to while the cab's walls hide
// all but its window openings: round every opening given since the limit was
// last lifted, in window pixels (x, y from the bottom left, right and top
// beyond the last pixel).
struct ScreenBox {
    double Left = 0.0, Bottom = 0.0, Right = 0.0, Top = 0.0;
};
bool Limited = false;
ScreenBox Limit;

struct ClipPoint {
    double X, Y, Z, W;
};

ClipPoint ToClipSpace(const double (&m)[16], double x, double y, double z) {
    return {m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
            m[2] * x + m[6] * y + m[10] * z + m[14], m[3] * x + m[7] * y + m[11] * z + m[15]};
}

// Projection x modelview, column-major as GL keeps them.
void ModelToClip(double (&m)[16]) {
    GLdouble modelview[16], projection[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) sum += projection[k * 4 + row] * modelview[column * 4 + k];
            m[column * 4 + row] = sum;
        }
}

// The part of a flat opening the eye sees: what lies behind the eye or off
// the screen's sides is cut away, plane by plane, so that the rest projects
// inside the viewport.
std::vector<ClipPoint> InView(std::vector<ClipPoint> corners) {
    // Inside each plane where its value is not negative: in front of the eye
    // (by a hair, so that every kept corner projects), then x and y within
    // -w..w.
    constexpr double Nearest = 1e-6;
    const auto planes = {
        +[](const ClipPoint& c) { return c.W - Nearest; }, +[](const ClipPoint& c) { return c.W + c.X; },
        +[](const ClipPoint& c) { return c.W - c.X; },     +[](const ClipPoint& c) { return c.W + c.Y; },
        +[](const ClipPoint& c) { return c.W - c.Y; },
    };
    for (const auto inside : planes) {
        std::vector<ClipPoint> kept;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const ClipPoint& a = corners[i];
            const ClipPoint& b = corners[(i + 1) % corners.size()];
            const double da = inside(a), db = inside(b);
            if (da >= 0.0) kept.push_back(a);
            if ((da >= 0.0) != (db >= 0.0)) {
                const double t = da / (da - db);
                kept.push_back(
                    {a.X + t * (b.X - a.X), a.Y + t * (b.Y - a.Y), a.Z + t * (b.Z - a.Z), a.W + t * (b.W - a.W)});
            }
        }
        corners = std::move(kept);
    }
    return corners;
}

// Widens the limit by the screen rectangle round an opening (a corner and
// its two edges, in the current model space) and cuts the drawing to it.
void LimitToOpening(float x, float y, float z, float ux, float uy, float uz, float vx, float vy, float vz) {
    double m[16];
    ModelToClip(m);
    const std::vector<ClipPoint> corners = InView({
        ToClipSpace(m, x, y, z),
        ToClipSpace(m, x + ux, y + uy, z + uz),
        ToClipSpace(m, x + ux + vx, y + uy + vy, z + uz + vz),
        ToClipSpace(m, x + vx, y + vy, z + vz),
    });
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (!Limited) Limit = {double(viewport[0] + viewport[2]), double(viewport[1] + viewport[3]), 0.0, 0.0};
    Limited = true;
    for (const ClipPoint& c : corners) {
        const double sx = viewport[0] + (c.X / c.W + 1.0) * 0.5 * viewport[2];
        const double sy = viewport[1] + (c.Y / c.W + 1.0) * 0.5 * viewport[3];
        Limit.Left = std::min(Limit.Left, sx);
        Limit.Right = std::max(Limit.Right, sx);
        Limit.Bottom = std::min(Limit.Bottom, sy);
        Limit.Top = std::max(Limit.Top, sy);
    }
    // A pixel more all round than the exact edges: a pixel whose centre lies
    // just inside an opening is never cut.
    const auto pixel = [](double v, double low, double high) { return std::clamp(v, low, high); };
    const double left = pixel(std::floor(Limit.Left) - 1.0, viewport[0], viewport[0] + viewport[2]);
    const double right = pixel(std::ceil(Limit.Right) + 1.0, viewport[0], viewport[0] + viewport[2]);
    const double bottom = pixel(std::floor(Limit.Bottom) - 1.0, viewport[1], viewport[1] + viewport[3]);
    const double top = pixel(std::ceil(Limit.Top) + 1.0, viewport[1], viewport[1] + viewport[3]);
    glScissor(GLint(left), GLint(bottom), GLsizei(std::max(0.0, right - left)), GLsizei(std::max(0.0, top - bottom)));
    glEnable(GL_SCISSOR_TEST);
}

// Whether the eye lies inside the box from (x0, y0, z0) to (x1, y1, z1) of the
// current model space: the point the modelview takes to the origin.
int32_t EyeInside(float x0, float y0, float z0, float x1, float y1, float z1) {
    GLdouble m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    // Solve R p = -t for the model space's eye p, R the upper 3 x 3.
    const double a = m[0], b = m[4], c = m[8], d = m[1], e = m[5], f = m[9], g = m[2], h = m[6], k = m[10];
    const double det = a * (e * k - f * h) - b * (d * k - f * g) + c * (d * h - e * g);
    if (std::fabs(det) < 1e-12) return 0;
    const double tx = -m[12], ty = -m[13], tz = -m[14];
    const double px = (tx * (e * k - f * h) - b * (ty * k - f * tz) + c * (ty * h - e * tz)) / det;
    const double py = (a * (ty * k - f * tz) - tx * (d * k - f * g) + c * (d * tz - ty * g)) / det;
    const double pz = (a * (e * tz - ty * h) - b * (d * tz - ty * g) + tx * (d * h - e * g)) / det;
    const auto within = [](double v, float low, float high) {
        return v > std::min(low, high) && v < std::max(low, high);
    };
    return within(px, x0, x1) && within(py, y0, y1) && within(pz, z0, z1) ? 1 : 0;
}

void LiftLimit() {
    Limited = false;
    glDisable(GL_SCISSOR_TEST);
}

// Hands the renderer what the frame has drawn so far: a software renderer
// draws it on its own threads while the program goes on with the next part.
void Flush() { glFlush(); }

}  // namespace

void BindDirectGlProcedures() {
    qb::GlResetProjection = ResetProjection;
    qb::GlLookAt = LookAt;
    qb::GlAlphaTest = AlphaTest;
    qb::GlBlend = Blend;
    qb::GlDepthOnly = DepthOnly;
    qb::GlLimitToOpening = LimitToOpening;
    qb::GlEyeInside = EyeInside;
    qb::GlLiftLimit = LiftLimit;
    qb::GlFlush = Flush;
}
