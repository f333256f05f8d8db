// The program's side of the engine boundary: one pointer per engine
// procedure, filled by name lookup in the loaded library (program/
// engine_binding.h). Every drawing, input or console call of the program goes
// through these pointers, so a test can put recording stand-ins in their
// place (tests/support/fake_engine.h).
#pragma once

#include <string>

#include "engine/quenbrix_procs.h"

// The few OpenGL/GLU calls the program makes itself rather than through the
// engine: the projection reset, the camera, the alpha test, blending, the
// depth-only drawing of what hides the world, the limit of the world's
// drawing to the cab's window openings and the hand-over of a frame's parts.
// They sit in the same table so that a fake engine records them too.
#define QB_GL_PROCS(QB_PROC)                                                                                   \
    QB_PROC(void, GlResetProjection, (double fovY, double aspect, double nearPlane, double farPlane),          \
            (fovY, aspect, nearPlane, farPlane))                                                               \
    QB_PROC(void, GlLookAt,                                                                                    \
            (double eyeX, double eyeY, double eyeZ, double targetX, double targetY, double targetZ, double upX, \
             double upY, double upZ),                                                                          \
            (eyeX, eyeY, eyeZ, targetX, targetY, targetZ, upX, upY, upZ))                                      \
    QB_PROC(void, GlAlphaTest, (int32_t enable, float reference), (enable, reference))                         \
    QB_PROC(void, GlBlend, (int32_t enable), (enable))                                                         \
    QB_PROC(void, GlDepthOnly, (int32_t enable), (enable))                                                     \
    QB_PROC(void, GlLimitToOpening,                                                                            \
            (float x, float y, float z, float ux, float uy, float uz, float vx, float vy, float vz),            \
            (x, y, z, ux, uy, uz, vx, vy, vz))                                                                 \
    QB_PROC(int32_t, GlEyeInside, (float x0, float y0, float z0, float x1, float y1, float z1),                \
            (x0, y0, z0, x1, y1, z1))                                                                          \
    QB_PROC(void, GlLiftLimit, (), ())                                                                         \
    QB_PROC(void, GlFlush, (), ())

namespace qb {
#define QB_POINTER(ret, name, params, args) inline ret(*name) params = nullptr;
QB_PROCS(QB_POINTER)
QB_GL_PROCS(QB_POINTER)
#undef QB_POINTER
}  // namespace qb
