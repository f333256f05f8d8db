// Models and textures loaded into numbered slots, and texture loading by
// file type.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Slot tables: engine ids numbered from 1, slot 0 never used. A missing file
// keeps its slot with id 0, so later code can address slots by number.
inline std::vector<uint16_t> ResModels(1);     // shared models
inline int16_t ResModelCount = 0;
inline std::vector<uint16_t> ResTextures(1);   // shared textures
inline int32_t ResTextureCount = 0;
inline std::vector<uint16_t> LocoModels(1);    // the driven vehicle's models
inline int16_t LocoModelCount = 0;
inline std::vector<uint16_t> LocoTextures(1);  // the driven vehicle's textures
inline uint16_t LocoTextureCount = 0;

// Loads a texture by its file type: names whose third character from the end
// is a lowercase "t" (".tga") keep their own alpha; others take the
// transparent colour (or -1 for none). Gives the engine id, 0 on failure.
int32_t LoadTextureAuto(const std::string& file, int32_t option, int32_t transparentColour);
