// The direct OpenGL/GLU calls of the program, bound into the engine table so
// that tests can record them like any engine call.
#include <GL/gl.h>
#include <GL/glu.h>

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

}  // namespace

void BindDirectGlProcedures() {
    qb::GlResetProjection = ResetProjection;
    qb::GlLookAt = LookAt;
    qb::GlAlphaTest = AlphaTest;
    qb::GlBlend = Blend;
    qb::GlDepthOnly = DepthOnly;
}
