// The shared model and texture slots the world drawing uses, by the numbers
// the initialisation gives them; an empty or missing slot reads as 0, which
// the engine draws as nothing.
#pragma once

#include <cstdint>

#include "state/resources.h"

constexpr int SkyModelSlot = 1;
constexpr int SignalLampModelSlot = 39;
constexpr int RoadCarModelSlot = 42;
constexpr int SparksModelSlot = 47;

constexpr int NightSkyTextureSlot = 1;
constexpr int SunriseSkyTextureSlot = 32;
constexpr int DaySkyTextureSlot = 33;
constexpr int SunsetSkyTextureSlot = 34;
constexpr int RedLensTextureSlot = 42;  // then yellow, green, white, blue
constexpr int RoadCarTextureSlot = 49;
constexpr int LampGlowTextureSlot = 52;

inline int32_t SharedModel(int slot) {
    return slot >= 1 && slot <= ResModelCount && slot < static_cast<int>(ResModels.size()) ? ResModels[slot] : 0;
}

inline int32_t SharedTexture(int slot) {
    return slot >= 1 && slot <= ResTextureCount && slot < static_cast<int>(ResTextures.size()) ? ResTextures[slot]
                                                                                               : 0;
}
