/*
 * Draws the sky dome and renders the rear view into the mirror texture. SkyLayersAt picks up to
 * two sky textures with their alphas from the hour and minute, and DrawSky draws the shared sky
 * model once per layer with those alphas. RenderMirrorTexture puts an eye at an offset from the
 * head section's drawn position, turned 210 degrees from the cab heading. It draws the sky, the
 * world and the own consist into MirrorTexture, and does nothing while MirrorTexture is 0, which
 * ResetMirror sets.
 */
#include "render/mirror.h"

#include <cmath>

#include "render/consists.h"
#include "render/shared_slots.h"
#include "render/world_pass.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/registries.h"
#include "state/settings.h"
#include "state/variables.h"

namespace {

constexpr double DegreesToRadians = 3.14159265358979323846 / 180.0;
// The mirror looks back along this angle from the cab heading.
constexpr double MirrorTurn = 210.0;
constexpr int32_t FullSky = 240;

// 4 alpha a minute fades a layer in over the hour.
int32_t FadeIn(int32_t minute) { return 4 * minute; }
// At minute 0 a fading layer is still at the full 240, and at minute 59 it is down to 4.
int32_t FadeOut(int32_t minute) { return FullSky - 4 * minute; }

}  // namespace

int SkyLayersAt(int32_t h, int32_t m, SkyLayer (&layers)[2]) {
    const int32_t e = NightEndHour, s = NightStartHour;
    int count = 0;
    // Layers after the second are dropped, so count never exceeds two.
    auto add = [&](int slot, int32_t alpha) {
        if (count < 2) layers[count++] = {slot, alpha};
    };
    // Each window opens an hour before the previous one closes. For example, with NightEndHour 6
    // at 5:30, night fades out to 240 - 120 = 120 while sunrise fades in at 120.
    if (h >= 0 && h < e) add(NightSkyTextureSlot, h < e - 1 ? FullSky : FadeOut(m));
    if (h >= e - 1 && h < e + 4) add(SunriseSkyTextureSlot, h < e ? FadeIn(m) : h < e + 3 ? FullSky : FadeOut(m));
    if (h >= e + 3 && h < s - 3) add(DaySkyTextureSlot, h < e + 4 ? FadeIn(m) : h < s - 4 ? FullSky : FadeOut(m));
    if (h >= s - 4 && h < s + 1) add(SunsetSkyTextureSlot, h < s - 3 ? FadeIn(m) : h < s ? FullSky : FadeOut(m));
    if (h >= s && h <= 24) add(NightSkyTextureSlot, h < s + 1 ? FadeIn(m) : FullSky);
    return count;
}

void DrawSky(float x, float y, float z) {
    qb::BeginObj3D();
    qb::DeactiveLight(-1);
    qb::Position3D(x, y, z);
    // 15 degrees per game hour gives one turn a day; at noon (43200 s) the angle is 180 - 180 = 0.
    qb::RotateZ(static_cast<float>(GameClockSeconds * 15.0 / 3600.0 - 180.0));
    if (WeakComputer == 0) qb::Scale3D(1.2f);
    SkyLayer layers[2];
    int count = SkyLayersAt(Hour, Minute, layers);
    int32_t model = SharedModel(SkyModelSlot);
    for (int i = 0; i < count; ++i) {
        qb::Color3D(0xFFFFFF, layers[i].Alpha, 0, 0.0f);
        qb::SetTexture(SharedTexture(layers[i].TextureSlot));
        qb::DrawModel(model, 0, 1);
    }
    qb::EndObj3D();
}

void RenderMirrorTexture() {
    if (MirrorTexture == 0) return;
    double sx = 0.0, sy = 0.0, sz = 0.0;
    // With no sections, the eye offsets are taken from the origin.
    if (SectionCount >= 1) {
        const LocoSection& head = LocoSections[1];
        sx = head.DrawX;
        sy = head.DrawY;
        sz = head.PosZ;
    }
    double b = (CabHeading + MirrorTurn) * DegreesToRadians;
    double forward = std::cos(CabPitch) * CabEyeForward + CabEyeForwardShift;
    double lateral = CabEyeLateral - CabEyeLateralShift;
    // The cab eye's forward and lateral offsets are turned by b into world axes around the head
    // section.
    double eyeX = sx + forward * std::cos(b) + lateral * std::sin(b);
    double eyeY = sy + forward * std::sin(b) - lateral * std::cos(b);
    double eyeZ = sz + CabEyeHeight + std::sin(CabPitch) * CabEyeForward - CabEyeHeightShift;

    qb::StartRenderToTexture(MirrorTexture);
    qb::BeginObj3D();
    qb::GlAlphaTest(1, 0.5f);
    qb::GlLookAt(eyeX, eyeY, eyeZ, eyeX + std::cos(b), eyeY + std::sin(b), eyeZ, 0.0, 0.0, 1.0);
    DrawSky(static_cast<float>(eyeX), static_cast<float>(eyeY), static_cast<float>(eyeZ));
    // The world culls as in the main view, and culling is off again after it:
    // left on, it would cull the faces of the next frame's cab walls.
    if (CullFaceEnabled) qb::CullFace(CullFaceMode);
    DrawWorld(MirrorViewDistance);
    if (CullFaceEnabled) qb::CullFace(0);
    // This is drawn after culling is switched off again, so none of the consist's faces are
    // culled.
    DrawOwnConsist();
    qb::DeactiveLight(-1);
    qb::GlAlphaTest(0, 0.5f);
    qb::EndObj3D();
    qb::EndRenderToTexture();
}

void ResetMirror() {
    // With the texture cleared, RenderMirrorTexture returns at once until a texture is set again.
    MirrorTexture = 0;
}
