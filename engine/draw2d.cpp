// 2D drawing between Begin2D and End2D, in the program's screen pixels from
// the top left with y down. Inside a render-to-texture pass the same screen
// area is stretched over the whole texture.
#include <cmath>

#include "engine/internal.h"
#include "engine/quenbrix.h"

namespace {

GLfloat SavedProjection[16];
// The 3D colour, put back with the rest of the state at End2D.
qbe::Colour Saved3DColour;

// Lines and outlines run through pixel centres, so a line from (10, 20) to
// (30, 20) lights exactly row 20.
constexpr float PixelCentre = 0.5f;
constexpr float Pi = 3.14159265358979f;

// The line width GL has between Begin2D and End2D. A change of width ends
// the renderer's batch of vertices and sets its state up anew, which costs
// a software renderer far more than the line itself: a profile of hundreds
// of wide lines changes it only when the width does.
float LineWidth2D = 1.0f;

void UseLineWidth(float width) {
    if (width == LineWidth2D) return;
    glLineWidth(width);
    LineWidth2D = width;
}

// Points on a circle: enough that a big dial stays round, few for a small dot.
int CircleSegments(float radius) {
    return std::clamp(int(std::fabs(radius)), 16, 128);
}

void CircleVertices(float cx, float cy, float radius, float offset) {
    int segments = CircleSegments(radius);
    for (int i = 0; i < segments; ++i) {
        float a = 2.0f * Pi * float(i) / float(segments);
        glVertex2f(cx + offset + radius * std::cos(a), cy + offset + radius * std::sin(a));
    }
}

void TexturedQuad(qbe::Texture& texture, float x, float y, float w, float h) {
    qbe::BindTexture(texture, false);
    glEnable(GL_TEXTURE_2D);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(x, y);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(x, y + h);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(x + w, y + h);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(x + w, y);
    glEnd();
    glDisable(GL_TEXTURE_2D);
}

}  // namespace

extern "C" {

QB_EXPORT void Begin2D(void) {
    if (!qbe::ContextReady || qbe::In2D) return;
    qbe::In2D = true;
    Saved3DColour = qbe::CurrentColour;
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT |
                 GL_DEPTH_BUFFER_BIT | GL_POLYGON_BIT);
    glLineWidth(1.0f);
    LineWidth2D = 1.0f;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glDisable(GL_CULL_FACE);
    // Pictures drawn with a low alpha must still show, whatever alpha test the 3D pass left on.
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glGetFloatv(GL_PROJECTION_MATRIX, SavedProjection);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, qbe::ScreenWidth, qbe::ScreenHeight, 0.0, -1.0, 1.0);
    qbe::ApplyTargetFlip();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

QB_EXPORT void End2D(void) {
    if (!qbe::In2D) return;
    qbe::In2D = false;
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(SavedProjection);
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
    qbe::CurrentColour = Saved3DColour;
    qbe::ApplyColour();
}

// The flag has no meaning in our engine.
QB_EXPORT void DrawLine2D(float x1, float y1, float x2, float y2, uint32_t colour, int32_t alpha, float width,
                          int32_t flag) {
    (void)flag;
    if (!qbe::ContextReady) return;
    if (qbe::In2D) {
        UseLineWidth(std::max(width, 1.0f));
    } else {
        glLineWidth(std::max(width, 1.0f));
    }
    glBegin(GL_LINES);
    // Set between begin and end, the colour travels with the vertices: set
    // before, it would change the renderer's state and end its batch.
    qbe::SetColour(colour, alpha);
    glVertex2f(x1 + PixelCentre, y1 + PixelCentre);
    glVertex2f(x2 + PixelCentre, y2 + PixelCentre);
    glEnd();
    // Outside a 2D pass no End2D puts the width back: the line does it itself.
    if (!qbe::In2D) glLineWidth(1.0f);
}

QB_EXPORT void DrawRectangle2D(float x, float y, float w, float h, uint32_t colour, int32_t alpha, int32_t filled) {
    if (!qbe::ContextReady) return;
    qbe::SetColour(colour, alpha);
    if (filled) {
        glRectf(x, y, x + w, y + h);
        return;
    }
    if (qbe::In2D) UseLineWidth(1.0f);
    glBegin(GL_LINE_LOOP);
    glVertex2f(x + PixelCentre, y + PixelCentre);
    glVertex2f(x + w - PixelCentre, y + PixelCentre);
    glVertex2f(x + w - PixelCentre, y + h - PixelCentre);
    glVertex2f(x + PixelCentre, y + h - PixelCentre);
    glEnd();
}

// Corners in the order top left, top right, bottom right, bottom left.
QB_EXPORT void DrawRectangle2D_Fill_VertexColor(float x, float y, float w, float h, uint32_t colour1,
                                                uint32_t colour2, uint32_t colour3, uint32_t colour4,
                                                int32_t alpha1, int32_t alpha2, int32_t alpha3, int32_t alpha4) {
    if (!qbe::ContextReady) return;
    glBegin(GL_QUADS);
    qbe::SetColour(colour1, alpha1);
    glVertex2f(x, y);
    qbe::SetColour(colour4, alpha4);
    glVertex2f(x, y + h);
    qbe::SetColour(colour3, alpha3);
    glVertex2f(x + w, y + h);
    qbe::SetColour(colour2, alpha2);
    glVertex2f(x + w, y);
    glEnd();
}

QB_EXPORT void DrawCircle2D(float cx, float cy, float radius, uint32_t colour, int32_t alpha) {
    if (!qbe::ContextReady) return;
    if (qbe::In2D) UseLineWidth(1.0f);
    glBegin(GL_LINE_LOOP);
    qbe::SetColour(colour, alpha);
    CircleVertices(cx, cy, radius, PixelCentre);
    glEnd();
}

QB_EXPORT void DrawCircle2D_Fill(float cx, float cy, float radius, uint32_t colour, int32_t alpha) {
    if (!qbe::ContextReady) return;
    glBegin(GL_TRIANGLE_FAN);
    qbe::SetColour(colour, alpha);
    glVertex2f(cx, cy);
    CircleVertices(cx, cy, radius, 0.0f);
    glVertex2f(cx + radius, cy);
    glEnd();
}

// A filled convex polygon of points[0..lastIndex].
QB_EXPORT void DrawPolygon2D(const QbPoint2D* points, int32_t lastIndex, uint32_t colour, int32_t alpha) {
    constexpr int32_t MaxLastIndex = 4095;
    if (!qbe::ContextReady || !points || lastIndex < 2 || lastIndex > MaxLastIndex) return;
    qbe::SetColour(colour, alpha);
    glBegin(GL_TRIANGLE_FAN);
    for (int32_t i = 0; i <= lastIndex; ++i) glVertex2f(points[i].x, points[i].y);
    glEnd();
}

// The picture stretched to the rectangle and turned by angle degrees
// (clockwise on screen) about its centre; tint multiplies its colours.
QB_EXPORT void DrawTexture2D(int32_t texture, float x, float y, float w, float h, float angle, int32_t alpha,
                             uint32_t tint, int32_t reserved1, int32_t reserved2, int32_t reserved3) {
    (void)reserved1;
    (void)reserved2;
    (void)reserved3;
    qbe::Texture* found = qbe::FindTexture(texture);
    if (!qbe::ContextReady || !found) return;
    qbe::SetColour(tint, alpha);
    glPushMatrix();
    glTranslatef(x + w / 2, y + h / 2, 0.0f);
    glRotatef(angle, 0.0f, 0.0f, 1.0f);
    TexturedQuad(*found, -w / 2, -h / 2, w, h);
    glPopMatrix();
}

// Render textures are stored upright like loaded pictures, so the flag that
// marks one changes nothing: both are drawn the right way up.
QB_EXPORT void DrawTexture2D_Simple(int32_t texture, float x, float y, float w, float h, int32_t reserved,
                                    int32_t flip) {
    (void)reserved;
    (void)flip;
    qbe::Texture* found = qbe::FindTexture(texture);
    if (!qbe::ContextReady || !found) return;
    glColor4ub(255, 255, 255, 255);
    TexturedQuad(*found, x, y, w, h);
}

}  // extern "C"
