#include "render/mirror.h"

void RenderMirrorTexture() {}

void ResetMirror() {
    MirrorTexture = 0;
}
