// The eight fixed-function lights and the fog.
#include <cmath>

#include "engine/internal.h"
#include "engine/quenbrix.h"

namespace {

constexpr int LightSlots = 8;
// Slots set since they were last switched off, shining or dark; lighting is
// on while any is.
unsigned ActiveLights = 0;

// How thick the fog is where it hides an object all but fully (98 %):
// exp(-(density * distance)^2) = 0.02.
const float FogDensityTimesDistance = std::sqrt(std::log(1.0f / 0.02f));

void UpdateLighting() {
    if (ActiveLights) {
        glEnable(GL_LIGHTING);
    } else {
        glDisable(GL_LIGHTING);
    }
}

}  // namespace

namespace qbe {

void ResetLights() {
    ActiveLights = 0;
}

}  // namespace qbe

extern "C" {

QB_EXPORT void SetLight(int32_t slot, float x, float y, float z, uint32_t colour, float strength, int32_t flag,
                        float extra) {
    if (!qbe::ContextReady || slot < 0 || slot >= LightSlots) return;
    const GLenum light = GL_LIGHT0 + GLenum(slot);
    ActiveLights |= 1u << slot;
    UpdateLighting();
    // A light of no strength gives no light, but what is drawn stays lit: by
    // night the sun of strength 0 leaves things in the dark.
    if (!(strength > 0.0f) && flag != 1) {
        glDisable(light);
        return;
    }
    const float r = float(colour & 0xFF) / 255, g = float((colour >> 8) & 0xFF) / 255,
                b = float((colour >> 16) & 0xFF) / 255;
    const float ambientShare = std::clamp(extra, 0.0f, 100.0f) / 100.0f;
    const GLfloat diffuse[4] = {r, g, b, 1.0f};
    const GLfloat ambient[4] = {r * ambientShare, g * ambientShare, b * ambientShare, 1.0f};
    const GLfloat specular[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // The position goes through the current modelview, so after the camera
    // it is a place in the world.
    const GLfloat position[4] = {x, y, z, flag == 1 ? 0.0f : 1.0f};
    glLightfv(light, GL_DIFFUSE, diffuse);
    glLightfv(light, GL_AMBIENT, ambient);
    glLightfv(light, GL_SPECULAR, specular);
    glLightfv(light, GL_POSITION, position);
    glLightf(light, GL_CONSTANT_ATTENUATION, 1.0f);
    glLightf(light, GL_LINEAR_ATTENUATION, flag == 1 ? 0.0f : 1.0f / strength);
    glLightf(light, GL_QUADRATIC_ATTENUATION, 0.0f);
    glEnable(light);
}

QB_EXPORT void DeactiveLight(int32_t slot) {
    if (!qbe::ContextReady) return;
    if (slot == -1) {
        for (int i = 0; i < LightSlots; ++i) glDisable(GL_LIGHT0 + GLenum(i));
        ActiveLights = 0;
    } else if (slot >= 0 && slot < LightSlots) {
        glDisable(GL_LIGHT0 + GLenum(slot));
        ActiveLights &= ~(1u << slot);
    }
    UpdateLighting();
}

// Fog of the colour that hides an object all but fully at `distance` metres
// and thickens with the square of the distance; 0 or less switches it off.
// The mode argument has no meaning in our engine.
QB_EXPORT void SetFog(uint32_t colour, int32_t mode, float distance) {
    (void)mode;
    if (!qbe::ContextReady) return;
    if (!(distance > 0.0f)) {
        glDisable(GL_FOG);
        return;
    }
    const GLfloat fogColour[4] = {float(colour & 0xFF) / 255, float((colour >> 8) & 0xFF) / 255,
                                  float((colour >> 16) & 0xFF) / 255, 1.0f};
    glFogi(GL_FOG_MODE, GL_EXP2);
    glFogf(GL_FOG_DENSITY, FogDensityTimesDistance / distance);
    glFogfv(GL_FOG_COLOR, fogColour);
    glHint(GL_FOG_HINT, GL_NICEST);
    glEnable(GL_FOG);
}

}  // extern "C"
