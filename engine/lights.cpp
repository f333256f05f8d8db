// The eight fixed-function lights and the fog.
#include <algorithm>
#include <cmath>

#include "engine/internal.h"
#include "engine/quenbrix.h"

namespace {

constexpr int LightSlots = 8;

// What the program asked for, and what GL was last told. Between two items
// the program switches every light off and sets the same ones again, so the
// switching reaches GL only when something is drawn (ApplyLights) and only
// where it changed; colours and reach that did not change are not sent again.
struct Slot {
    bool Set = false;      // set since last switched off, shining or dark
    bool Shining = false;  // gives light (strength above 0)
    bool Enabled = false;  // as GL has it
    bool Known = false;    // the cached parameters below are GL's
    GLfloat Diffuse[4] = {0, 0, 0, 0};
    GLfloat Ambient[4] = {0, 0, 0, 0};
    GLfloat Linear = -1.0f;
};
Slot Slots[LightSlots];
bool LightingEnabled = false;  // as GL has it

// How thick the fog is where it hides an object all but fully (98 %):
// exp(-(density * distance)^2) = 0.02.
const float FogDensityTimesDistance = std::sqrt(std::log(1.0f / 0.02f));

bool Same(const GLfloat* a, const GLfloat* b) { return std::equal(a, a + 4, b); }

}  // namespace

namespace qbe {

void ResetLights() {
    for (Slot& slot : Slots) slot = Slot{};
    LightingEnabled = false;
}

void ApplyLights() {
    bool any = false;
    for (int i = 0; i < LightSlots; ++i) {
        Slot& slot = Slots[i];
        any = any || slot.Set;
        bool enable = slot.Set && slot.Shining;
        if (enable == slot.Enabled) continue;
        if (enable) {
            glEnable(GL_LIGHT0 + GLenum(i));
        } else {
            glDisable(GL_LIGHT0 + GLenum(i));
        }
        slot.Enabled = enable;
    }
    if (any == LightingEnabled) return;
    if (any) {
        glEnable(GL_LIGHTING);
    } else {
        glDisable(GL_LIGHTING);
    }
    LightingEnabled = any;
}

}  // namespace qbe

extern "C" {

QB_EXPORT void SetLight(int32_t slot, float x, float y, float z, uint32_t colour, float strength, int32_t flag,
                        float extra) {
    if (!qbe::ContextReady || slot < 0 || slot >= LightSlots) return;
    Slot& s = Slots[slot];
    s.Set = true;
    // A light of no strength gives no light, but what is drawn stays lit: by
    // night the sun of strength 0 leaves things in the dark.
    s.Shining = strength > 0.0f || flag == 1;
    if (!s.Shining) return;
    const GLenum light = GL_LIGHT0 + GLenum(slot);
    const float r = float(colour & 0xFF) / 255, g = float((colour >> 8) & 0xFF) / 255,
                b = float((colour >> 16) & 0xFF) / 255;
    const float ambientShare = std::clamp(extra, 0.0f, 100.0f) / 100.0f;
    const GLfloat diffuse[4] = {r, g, b, 1.0f};
    const GLfloat ambient[4] = {r * ambientShare, g * ambientShare, b * ambientShare, 1.0f};
    const GLfloat linear = flag == 1 ? 0.0f : 1.0f / strength;
    if (!s.Known) {
        const GLfloat specular[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        glLightfv(light, GL_SPECULAR, specular);
        glLightf(light, GL_CONSTANT_ATTENUATION, 1.0f);
        glLightf(light, GL_QUADRATIC_ATTENUATION, 0.0f);
    }
    if (!s.Known || !Same(diffuse, s.Diffuse)) glLightfv(light, GL_DIFFUSE, diffuse);
    if (!s.Known || !Same(ambient, s.Ambient)) glLightfv(light, GL_AMBIENT, ambient);
    if (!s.Known || linear != s.Linear) glLightf(light, GL_LINEAR_ATTENUATION, linear);
    std::copy(diffuse, diffuse + 4, s.Diffuse);
    std::copy(ambient, ambient + 4, s.Ambient);
    s.Linear = linear;
    s.Known = true;
    // The position goes through the current modelview, so after the camera
    // it is a place in the world; it is taken now, whatever is drawn later.
    const GLfloat position[4] = {x, y, z, flag == 1 ? 0.0f : 1.0f};
    glLightfv(light, GL_POSITION, position);
}

QB_EXPORT void DeactiveLight(int32_t slot) {
    if (!qbe::ContextReady) return;
    if (slot == -1) {
        for (Slot& s : Slots) s.Set = false;
    } else if (slot >= 0 && slot < LightSlots) {
        Slots[slot].Set = false;
    }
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
