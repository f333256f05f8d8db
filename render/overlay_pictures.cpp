/*
 * Slides each overlay picture of kind 1 from a resting width out to its full width while the mouse
 * is over it, and back when it leaves, then draws it flush with the right screen edge.
 */
#include "render/overlay_pictures.h"

#include <cmath>

#include "platform/rounding.h"
#include "state/cab_views.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/settings.h"
#include "state/variables.h"

namespace {

constexpr uint32_t White = 0xFFFFFF;

}  // namespace

void DrawOverlayPictures() {
    QbPoint mouse = qb::GetMousePos();
    double rate = AnimationFrameFactor / TicksPerSecond;
    OpenOverlayPicture = 0;
    for (int k = 1; k <= OverlayPictureCount; ++k) {
        OverlayPicture& picture = OverlayPictures[k];
        if (picture.Kind != 1) continue;
        // The hover band is 10 pixels wider than the shown part and extends 5 pixels above and
        // below the picture.
        bool underMouse = mouse.x > ScreenWidth - (picture.ShownWidth + 10) && mouse.y > picture.Y - 5 &&
                          mouse.y < picture.Y + picture.Height + 5;
        double goal = OverlayRestingWidth;
        if (underMouse) {
            OpenOverlayPicture = static_cast<uint8_t>(k);
            goal = picture.Width;
        }
        // A fast frame rate factor would step past the goal; then the picture
        // stops at it rather than swinging around it.
        double left = goal - picture.ShownWidth;
        // Each frame covers a fraction of the remaining distance. For example, 200 pixels left at
        // rate 0.25 moves 50 pixels.
        double step = left * rate;
        if (std::fabs(step) >= std::fabs(left))
            picture.ShownWidth = goal;
        else
            picture.ShownWidth += step;
        qb::DrawTexture2D(picture.Texture, static_cast<float>(ScreenWidth - RoundInt(picture.ShownWidth)), picture.Y,
                          picture.Width, picture.Height, 0.0f, 255, White, 0, 0, 0);
    }
}
