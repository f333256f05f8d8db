/*
 * Draws the cab switches of the open view with one shared picture. Each copy is scaled by the
 * switch's Scale and turned by CabSwitchAngle. Positions are taken relative to the origin passed
 * in. Every switch is drawn with the dim tint, except the one under the pointer, which gets the
 * full white tint and has its id printed 10 pixels right of and below the pointer.
 */
#include "render/cab_switches.h"

#include <string>

#include "dynamics/cab_controls.h"
#include "platform/rounding.h"
#include "render/widgets.h"
#include "state/cab_views.h"
#include "state/quenbrix_header.h"
#include "state/resources.h"

namespace {

constexpr uint32_t HoverTint = 0xFFFFFF;
constexpr uint32_t DimTint = 0xCCCCCC;

}  // namespace

void DrawCabSwitches(int16_t originX, int16_t originY) {
    int32_t picture = CabSwitchPicture();
    TextureSize size = GetTextureSize(picture);
    QbPoint mouse = qb::GetMousePos();
    for (int32_t i = 1; i <= CabSwitchCount; ++i) {
        const CabSwitch& cabSwitch = CabSwitches[i];
        // Switches of other views are skipped entirely, including the hover test.
        if (cabSwitch.View != OpenCabView) continue;
        int32_t centreX = originX + cabSwitch.X;
        int32_t centreY = originY + cabSwitch.Y;
        // The same half size serves for the hover test and for the picture's top-left corner, so
        // the picture is centred on the switch's point.
        SwitchHalfSize half = CabSwitchHalfSize(cabSwitch.Scale);
        uint32_t tint = DimTint;
        if (MouseOverCabSwitch(mouse, centreX, centreY, half)) {
            tint = HoverTint;
            // Drawn before the picture, so this switch and later ones cover it.
            DrawTextLabel(std::to_string(cabSwitch.Id), static_cast<int16_t>(mouse.x + 10),
                          static_cast<int16_t>(mouse.y + 10), 0.5, 200, 255, 0xFFFFFF, 0x000000);
        }
        double scale = cabSwitch.Scale;
        // The width and height are the picture's own size times Scale, rounded to whole pixels.
        qb::DrawTexture2D(picture, static_cast<float>(centreX - half.Width), static_cast<float>(centreY - half.Height),
                          static_cast<float>(RoundInt(size.Width * scale)),
                          static_cast<float>(RoundInt(size.Height * scale)), static_cast<float>(CabSwitchAngle(cabSwitch)),
                          255, tint, 0, 0, 0);
    }
}
