// The two pieces of the frame around the world pass: the sky dome with the
// picture of the time of day, and the rear-view mirror picture rendered into
// a texture that the cabs show on their mirrors.
#pragma once

#include <cstdint>

// The render texture of the mirrors; 0 = no mirrors.
inline int32_t MirrorTexture = 0;

// One layer of the sky: a shared texture slot and its alpha.
struct SkyLayer {
    int TextureSlot = 0;
    int32_t Alpha = 0;
};
// The layers of the sky at a time of day (up to two, in drawing order), each
// fading in over an hour while the one before fades out.
int SkyLayersAt(int32_t hour, int32_t minute, SkyLayer (&layers)[2]);

// The sky dome around the point (the eye), turning once a day.
void DrawSky(float x, float y, float z);

// The view back past the cab, 210 degrees round from the cab heading, into
// MirrorTexture: sky, the world within the mirror's short view distance and
// the driven train.
void RenderMirrorTexture();

void ResetMirror();
