// 3D transforms and simple shapes on the current modelview: metres, z up,
// angles in degrees.
#include <cmath>

#include "engine/internal.h"
#include "engine/quenbrix.h"

namespace {

constexpr float Pi = 3.14159265358979f;

// The colours saved by BeginObj3D, restored by EndObj3D.
std::vector<qbe::Colour> ColourStack;

// A unit sphere as triangle strips between its rings, built once.
struct SphereMesh {
    static constexpr int Rings = 12;
    static constexpr int Segments = 24;
    std::vector<float> Points;     // x, y, z: also the normal
    std::vector<float> TexCoords;  // s, t
    SphereMesh() {
        for (int ring = 0; ring < Rings; ++ring) {
            for (int segment = 0; segment <= Segments; ++segment) {
                for (int edge = 0; edge < 2; ++edge) {
                    float polar = Pi * float(ring + edge) / Rings;
                    float azimuth = 2.0f * Pi * float(segment) / Segments;
                    Points.push_back(std::sin(polar) * std::cos(azimuth));
                    Points.push_back(std::sin(polar) * std::sin(azimuth));
                    Points.push_back(std::cos(polar));
                    TexCoords.push_back(float(segment) / Segments);
                    TexCoords.push_back(float(ring + edge) / Rings);
                }
            }
        }
    }
};

const SphereMesh& UnitSphere() {
    static const SphereMesh sphere;
    return sphere;
}

}  // namespace

namespace qbe {

void ResetColourStack() {
    ColourStack.clear();
    CurrentColour = Colour{};
    if (ContextReady) ApplyColour();
}

}  // namespace qbe

extern "C" {

// A nested frame keeps the colour with the transform, so a tint or alpha
// set for one object never leaks into the next.
QB_EXPORT void BeginObj3D(void) {
    if (!qbe::ContextReady) return;
    glPushMatrix();
    ColourStack.push_back(qbe::CurrentColour);
}

QB_EXPORT void EndObj3D(void) {
    if (!qbe::ContextReady) return;
    glPopMatrix();
    if (ColourStack.empty()) return;
    qbe::CurrentColour = ColourStack.back();
    ColourStack.pop_back();
    qbe::ApplyColour();
}

QB_EXPORT void Position3D(float x, float y, float z) {
    if (qbe::ContextReady) glTranslatef(x, y, z);
}

// Positive angles turn clockwise seen from the positive end of the axis: a
// model facing +y turned by 90 - heading about z faces the heading (counted
// counter-clockwise from +x), and one turned by -pitch about x climbs.
QB_EXPORT void RotateX(float degrees) {
    if (qbe::ContextReady) glRotatef(-degrees, 1.0f, 0.0f, 0.0f);
}

QB_EXPORT void RotateY(float degrees) {
    if (qbe::ContextReady) glRotatef(-degrees, 0.0f, 1.0f, 0.0f);
}

QB_EXPORT void RotateZ(float degrees) {
    if (qbe::ContextReady) glRotatef(-degrees, 0.0f, 0.0f, 1.0f);
}

QB_EXPORT void Scale3D(float scale) {
    if (qbe::ContextReady) glScalef(scale, scale, scale);
}

// The colour and alpha of what is drawn next; the last two arguments have no
// meaning in our engine.
QB_EXPORT void Color3D(uint32_t colour, int32_t alpha, int32_t flag, float reserved) {
    (void)flag;
    (void)reserved;
    if (qbe::ContextReady) qbe::SetColour(colour, alpha);
}

// 0 draws both sides, 1 hides back faces, 2 hides front faces.
QB_EXPORT void CullFace(int32_t mode) {
    if (!qbe::ContextReady) return;
    if (mode == 1 || mode == 2) {
        glCullFace(mode == 1 ? GL_BACK : GL_FRONT);
        glEnable(GL_CULL_FACE);
    } else {
        glDisable(GL_CULL_FACE);
    }
}

QB_EXPORT void DrawSphere(float radius) {
    if (!qbe::ContextReady) return;
    qbe::ApplyLights();
    const SphereMesh& sphere = UnitSphere();
    glPushMatrix();
    glScalef(radius, radius, radius);
    // Switched on and off again, as DrawModel does with its arrays.
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, sphere.Points.data());
    glNormalPointer(GL_FLOAT, 0, sphere.Points.data());
    glTexCoordPointer(2, GL_FLOAT, 0, sphere.TexCoords.data());
    const GLsizei perRing = 2 * (SphereMesh::Segments + 1);
    for (int ring = 0; ring < SphereMesh::Rings; ++ring) glDrawArrays(GL_TRIANGLE_STRIP, ring * perRing, perRing);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glPopMatrix();
}

// A box of the given full sizes centred on the current origin.
QB_EXPORT void DrawCube(float sizeX, float sizeY, float sizeZ) {
    if (!qbe::ContextReady) return;
    qbe::ApplyLights();
    // Per face: the normal axis and sign; corners go counter-clockwise seen from outside.
    static const float Faces[6][4][3] = {
        {{1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}},      {{-1, 1, -1}, {-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}},
        {{1, 1, -1}, {-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}},      {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}},
        {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}},      {{-1, 1, -1}, {1, 1, -1}, {1, -1, -1}, {-1, -1, -1}},
    };
    static const float Normals[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    static const float Corners[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    const float hx = sizeX / 2, hy = sizeY / 2, hz = sizeZ / 2;
    glBegin(GL_QUADS);
    for (int face = 0; face < 6; ++face) {
        glNormal3fv(Normals[face]);
        for (int corner = 0; corner < 4; ++corner) {
            glTexCoord2fv(Corners[corner]);
            const float* p = Faces[face][corner];
            glVertex3f(p[0] * hx, p[1] * hy, p[2] * hz);
        }
    }
    glEnd();
}

// A line in the current colour, neither lit nor textured.
QB_EXPORT void DrawLine(float x1, float y1, float z1, float x2, float y2, float z2) {
    if (!qbe::ContextReady) return;
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glBegin(GL_LINES);
    glVertex3f(x1, y1, z1);
    glVertex3f(x2, y2, z2);
    glEnd();
    glPopAttrib();
}

// A w x h picture centred on the current origin, always facing the camera,
// in the current colour and texture, unlit.
QB_EXPORT void DrawSprite_BillBoard(float w, float h, int32_t reserved1, int32_t reserved2, int32_t reserved3) {
    (void)reserved1;
    (void)reserved2;
    (void)reserved3;
    if (!qbe::ContextReady) return;
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    // The rows of the modelview's rotation are the camera's right and up in
    // object space.
    float right[3] = {m[0], m[4], m[8]}, up[3] = {m[1], m[5], m[9]};
    for (float* v : {right, up}) {
        float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        if (length > 0.0f) {
            for (int i = 0; i < 3; ++i) v[i] /= length;
        }
    }
    const float hw = w / 2, hh = h / 2;
    auto corner = [&](float s, float t, float sx, float sy) {
        glTexCoord2f(s, t);
        glVertex3f(sx * hw * right[0] + sy * hh * up[0], sx * hw * right[1] + sy * hh * up[1],
                   sx * hw * right[2] + sy * hh * up[2]);
    };
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glBegin(GL_QUADS);
    corner(0.0f, 1.0f, -1.0f, -1.0f);
    corner(1.0f, 1.0f, 1.0f, -1.0f);
    corner(1.0f, 0.0f, 1.0f, 1.0f);
    corner(0.0f, 0.0f, -1.0f, 1.0f);
    glEnd();
    glPopAttrib();
}

}  // extern "C"
