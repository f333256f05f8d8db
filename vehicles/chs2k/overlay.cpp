// The ChS2K's 2D additions: monitor 1 enlarged in the lower-left corner
// while the mouse rests at the screen's left edge in its lowest quarter;
// the line of the tap changer's position, the motor currents, the starting
// resistance, the flux and the motor voltage over the cab view; and on the
// machine-room plan the uncoupling handle and the turn-round toggle.
#include <cmath>
#include <string>

#include "dynamics/motor_models.h"
#include "platform/rounding.h"
#include "render/hud.h"
#include "render/widgets.h"
#include "state/cab_views.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/registries.h"
#include "state/settings.h"
#include "vehicles/chs2k/chs2k.h"
#include "vehicles/chs2k/logic.h"

using namespace chs2k;

namespace {

constexpr int32_t PlanView = 1;
constexpr float TextScale = 0.55f;
constexpr int32_t EdgePixels = 20;

// Monitor 1 fills the lower-left corner, a third of the screen high, in
// the screen's 4:3 shape.
void DrawEnlargedMonitor() {
    const QbPoint mouse = qb::GetMousePos();
    const int32_t h = ScreenHeight;
    if (mouse.x >= EdgePixels || mouse.y <= 3 * (h / 4)) return;
    const float width = std::nearbyint(1.33f * static_cast<float>(h) / 3.0f);
    qb::DrawTexture2D_Simple(Chs2kMonitor1Texture, 0.0f, static_cast<float>(2 * h / 3), width,
                             static_cast<float>(h / 3), 0, 1);
}

}  // namespace

namespace chs2k {

std::string HudLine() {
    const float t = Position();
    const Wheelset& first = RecordOrEmpty(Wheelsets, 1);
    const std::size_t n = !(t >= 0.0f) ? 0 : t > TopPosition ? Chs2kStartResistance.size() - 1
                                                              : static_cast<std::size_t>(RoundInt(t));
    // Written every frame: FixedText gives printf's digits at a fraction of
    // its cost; the line stays within the 159 characters it always had.
    std::string line = "Pos.N=" + FixedText(t, 0) + "  Ia=" + FixedText(first.ArmatureCurrent, 0) +
                       "  Ib=" + FixedText(first.FieldCurrent, 0) + "  R=" + FixedText(Chs2kStartResistance[n], 2) +
                       "  cF=" + FixedText(first.Flux, 2) +
                       "  U=" + FixedText(RecordOrEmpty(Bogies, 1).SupplyVoltage, 0);
    if (line.size() > 159) line.resize(159);
    return line;
}

}  // namespace chs2k

void chs2k_DrawOverlay() {
    DrawEnlargedMonitor();
    if (OpenCabView <= 0) {
        const std::string text = HudLine();
        const float width = static_cast<float>(qb::GetTextWidth(MainFont, text.c_str(), TextScale));
        qb::DrawText2D(MainFont, static_cast<float>(ScreenWidth / 5) - width / 2.0f,
                       static_cast<float>(ScreenHeight - 20), text.c_str(), 0xFFFFFF, 100, TextScale);
        return;
    }
    if (OpenCabView != PlanView || PlanView >= static_cast<int32_t>(CabViews.size())) return;
    const CabView& plan = CabViews[PlanView];
    DrawTriangleHandle(static_cast<int16_t>(plan.X + 1286), static_cast<int16_t>(plan.Y + 385), 1.0f);
    DrawToggleIcon(static_cast<int16_t>(plan.X + 642), static_cast<int16_t>(plan.Y + 14));
}
