// The rear-view mirror picture, rendered into a texture.
#pragma once

#include <cstdint>

// The render texture of the mirrors; 0 = no mirrors.
inline int32_t MirrorTexture = 0;

void RenderMirrorTexture();

void ResetMirror();
