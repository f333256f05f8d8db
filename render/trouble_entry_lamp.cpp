#include "render/trouble_entry_lamp.h"

#include "route/trouble_entry.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/settings.h"

namespace {

constexpr float LampSize = 14.0f;
constexpr float Margin = 10.0f;
constexpr float Rim = 2.0f;
// Colours are blue-green-red: a green lamp in a dark rim, a pale caption.
constexpr uint32_t LampColour = 0x40F060;
constexpr uint32_t RimColour = 0x202020;
constexpr uint32_t CaptionColour = 0xE0E0E0;
constexpr float CaptionScale = 0.6f;
constexpr const char* Caption = "Caps Lock";

}  // namespace

void DrawTroubleEntryLamp() {
    if (TroubleEntryLamp == 0) return;
    const float x = ScreenWidth - Margin - LampSize;
    const float y = Margin;
    const float captionWidth = static_cast<float>(qb::GetTextWidth(MainFont, Caption, CaptionScale));
    const float captionX = x - 2 * Rim - 4 - captionWidth;
    // One dark plate under the caption and the lamp keeps both readable over
    // a bright sky.
    qb::DrawRectangle2D(captionX - 4, y - Rim, x + LampSize + Rim - (captionX - 4), LampSize + 2 * Rim, RimColour,
                        200, 1);
    qb::DrawRectangle2D(x, y, LampSize, LampSize, LampColour, 255, 1);
    qb::DrawText2D(MainFont, captionX, y, Caption, CaptionColour, 220, CaptionScale);
}
