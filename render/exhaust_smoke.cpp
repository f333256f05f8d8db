#include "render/exhaust_smoke.h"

#include <cmath>

#include "platform/rounding.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/resources.h"
#include "state/settings.h"

namespace {

constexpr int16_t VisibleSpawnAlpha = 250;
// A stopped engine's puffs still drift up, slowly.
constexpr float StoppedRise = 0.025f;
// Puffs restart at the exhaust once they are this high, m.
constexpr float TopHeight = 10.0f;
constexpr float RestartHeight = -0.5f;
// A puff waits at the bottom until the one before it is a metre higher.
constexpr float PuffSpacing = 1.0f;

bool ValidExhaust(int8_t exhaust) { return exhaust >= 1 && exhaust <= ExhaustCount; }

void SetTargetAndColour(int e, float state, float notch) {
    if (state == 1.0f) {
        SmokeRiseTarget[e] = static_cast<float>(notch / 300.0 + 0.03 + TrainSpeedAbsKmh / 2500.0);
        // White at notch 0, a shade of grey darker with each notch.
        int32_t k = RoundInt(notch);
        SmokeColour[e] = static_cast<uint32_t>(0xFFFFFF - k * 0x101010);
        SmokeSpawnAlpha[e] = VisibleSpawnAlpha;
    } else if (state > 0.0f && state < 1.0f) {
        SmokeColour[e] = static_cast<uint32_t>(RoundInt(state * static_cast<double>(0xFFFFFF)));
        SmokeSpawnAlpha[e] = VisibleSpawnAlpha;
        SmokeRiseTarget[e] = (1.0f - state) / 2.0f;
    } else if (state == 0.0f) {
        SmokeRiseTarget[e] = StoppedRise;
        SmokeSpawnAlpha[e] = 0;
    }
}

}  // namespace

void UpdateExhaustSmoke(int8_t exhaust, float engineState, float notch) {
    if (!ValidExhaust(exhaust)) return;
    int e = exhaust;
    SetTargetAndColour(e, engineState, notch);
    Approach(SmokeRise[e], SmokeRiseTarget[e], 1.0f);
    float rise = SmokeRise[e];
    auto& puffs = ExhaustPuffs[e];
    for (int i = 1; i <= PuffsPerExhaust; ++i) {
        ExhaustPuff& puff = puffs[i];
        puff.Height += rise;
        puff.Size += 0.05f * rise;
        puff.YOffset -= static_cast<float>(0.32 * TickDistance);
        if (puff.Alpha > 1) {
            puff.Alpha -= 25.0f * rise;
            if (puff.Alpha < 0) puff.Alpha = 0;
        }
        if (puff.Height > TopHeight) {
            puff.Alpha = SmokeSpawnAlpha[e];
            puff.Size = 1.0f;
            puff.Height = RestartHeight;
            puff.YOffset = 0.0f;
        }
        if (i > 1 && std::fabs(puff.Height - puffs[i - 1].Height) < PuffSpacing) puff.Height = 0.0f;
    }
}

void DrawExhaustSmoke(int8_t exhaust, float x, float y, float z) {
    if (!ValidExhaust(exhaust)) return;
    int e = exhaust;
    int32_t texture = SmokeTextureSlot < static_cast<int>(ResTextures.size()) ? ResTextures[SmokeTextureSlot] : 0;
    for (int i = 1; i <= PuffsPerExhaust; ++i) {
        const ExhaustPuff& puff = ExhaustPuffs[e][i];
        qb::BeginObj3D();
        qb::Position3D(x + puff.XOffset, y + puff.YOffset, z + puff.Height);
        qb::Color3D(SmokeColour[e], RoundInt(puff.Alpha), 0, 0);
        qb::SetTexture(texture);
        // The first puff is narrower, fresh from the exhaust, the last one
        // thinning out at the top.
        float width = i == 1 ? puff.Size / 1.5f : i == PuffsPerExhaust ? puff.Size / 2.5f : puff.Size;
        qb::DrawSprite_BillBoard(width, puff.Size, 1, 1, 1);
        qb::EndObj3D();
    }
}

void ResetExhaustSmoke() {
    ExhaustPuffs = {};
    SmokeRise = {};
    SmokeRiseTarget = {};
    SmokeColour = {};
    SmokeSpawnAlpha = {};
}
