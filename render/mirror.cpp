// Stand-in: the rear-view mirror and sky unit replaces this empty procedure.
#include "render/mirror.h"

void RenderMirrorTexture() {}

void ResetMirror() {
    MirrorTexture = 0;
}
