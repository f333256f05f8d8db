// The TEP70's 2D additions: the notch and the transition stage at the
// bottom of the screen over the cab view, and the coupler lever and the
// turn-round toggle on the machine-room plan.
#include <string>

#include "platform/rounding.h"
#include "render/widgets.h"
#include "state/cab_views.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/registries.h"
#include "state/settings.h"
#include "vehicles/tep70/logic.h"
#include "vehicles/tep70/tep70.h"

using namespace tep70;

namespace {

constexpr int32_t PlanView = 1;
constexpr float TextScale = 0.6f;

}  // namespace

namespace tep70 {

// Stage 1.0, 1.2 and 1.4 read 0, 1 and 2; rounded, since 1.4 in a single
// float lies just under it.
std::string StatusLine() {
    const LocoSection* section = Section();
    const double stage = section ? section->FieldStep : 1.0;
    return std::to_string(RoundInt(Notch())) + "  " + std::to_string(RoundInt((stage - 1.0) * 5.0));
}

}  // namespace tep70

void tep70_DrawOverlay() {
    if (OpenCabView <= 0) {
        const std::string text = StatusLine();
        const float width = static_cast<float>(qb::GetTextWidth(MainFont, text.c_str(), TextScale));
        qb::DrawText2D(MainFont, static_cast<float>(ScreenWidth) / 2.0f - width / 2.0f,
                       static_cast<float>(ScreenHeight - 20), text.c_str(), 0xFFFFFF, 100, TextScale);
        return;
    }
    if (OpenCabView == PlanView && PlanView < static_cast<int32_t>(CabViews.size())) {
        const CabView& plan = CabViews[PlanView];
        DrawTriangleHandle(static_cast<int16_t>(plan.X + 1337), static_cast<int16_t>(plan.Y + 311), 1.0f);
        DrawToggleIcon(static_cast<int16_t>(plan.X + 662), static_cast<int16_t>(plan.Y + 0));
    }
}
