// Models and textures loaded into numbered slots, and texture loading by
// file type.
#pragma once

#include <cstdint>
#include <string>

// Loads a texture by its file type: names whose third character from the end
// is a lowercase "t" (".tga") keep their own alpha; others take the
// transparent colour (or -1 for none). Gives the engine id, 0 on failure.
int32_t LoadTextureAuto(const std::string& file, int32_t option, int32_t transparentColour);
