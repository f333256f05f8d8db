// The ChS7's 2D additions: the line of the tap changer's position, the
// motor currents, the starting resistance, the flux and the motor voltage
// at the bottom of the screen over the cab view; and on the machine-room
// plan the open louvres, the uncoupling handle and the turn-round toggle.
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
#include "state/resources.h"
#include "state/settings.h"
#include "vehicles/chs7/chs7.h"
#include "vehicles/chs7/logic.h"

using namespace chs7;

namespace {

constexpr int32_t PlanView = 1;
constexpr float TextScale = 0.55f;
constexpr int RightLouvresTexture = 6;
constexpr int LeftLouvresTexture = 7;

int32_t Texture(int slot) { return slot < static_cast<int>(LocoTextures.size()) ? LocoTextures[slot] : 0; }

void DrawPicture(int slot, int x, int y) {
    const int32_t texture = Texture(slot);
    int16_t width = 0, height = 0;
    ReadTextureSize(texture, width, height);
    qb::DrawTexture2D(texture, static_cast<float>(x), static_cast<float>(y), width, height, 0.0f, 255, 0xFFFFFF, 0, 0,
                      0);
}

}  // namespace

namespace chs7 {

std::string HudLine() {
    const float t = Position();
    const Wheelset& first = RecordOrEmpty(Wheelsets, 1);
    const std::size_t n = !(t >= 0.0f) ? 0 : t > TopPosition ? Chs7StartResistance.size() - 1
                                                              : static_cast<std::size_t>(RoundInt(t));
    // Written every frame: FixedText gives printf's digits at a fraction of
    // its cost; the line stays within the 159 characters it always had.
    std::string line = "Pos.N=" + FixedText(t, 0) + "  Ia=" + FixedText(first.ArmatureCurrent, 0) +
                       "  Ib=" + FixedText(first.FieldCurrent, 0) + "  R=" + FixedText(Chs7StartResistance[n], 2) +
                       "  cF=" + FixedText(first.Flux, 2) +
                       "  U=" + FixedText(RecordOrEmpty(Bogies, 1).SupplyVoltage, 0);
    if (line.size() > 159) line.resize(159);
    return line;
}

}  // namespace chs7

void chs7_DrawOverlay() {
    if (OpenCabView <= 0) {
        const std::string text = HudLine();
        const float width = static_cast<float>(qb::GetTextWidth(MainFont, text.c_str(), TextScale));
        qb::DrawText2D(MainFont, static_cast<float>(ScreenWidth) / 5.0f - width / 2.0f,
                       static_cast<float>(ScreenHeight - 20), text.c_str(), 0xFFFFFF, 100, TextScale);
        return;
    }
    if (OpenCabView != PlanView || PlanView >= static_cast<int32_t>(CabViews.size())) return;
    const CabView& plan = CabViews[PlanView];
    if (Chs7LouvresOpen == 1) {
        DrawPicture(RightLouvresTexture, plan.X + 406, plan.Y + 83);
        DrawPicture(LeftLouvresTexture, plan.X + 405, plan.Y + 467);
    }
    DrawTriangleHandle(static_cast<int16_t>(plan.X + 966), static_cast<int16_t>(plan.Y + 714), 1.0f);
    DrawToggleIcon(static_cast<int16_t>(plan.X + 480), static_cast<int16_t>(plan.Y + 366));
}
