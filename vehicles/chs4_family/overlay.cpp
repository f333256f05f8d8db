// What the ChS4 family draws alike on its 2D views: the hand drive's zones
// of the tap drive, the transformer thermometer's pointer and the earth
// relays' flags.
#include <string>

#include "circuits/circuit_model.h"
#include "platform/cp1251.h"
#include "platform/rounding.h"
#include "render/widgets.h"
#include "state/quenbrix_header.h"
#include "vehicles/chs4_family/family.h"

namespace chs4_family {
namespace {

constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t Black = 0x000000;

}  // namespace

// The crank band is y 578 to 656, the same bounds input.cpp uses for turning the crank; an x of
// exactly 50, 93 or 136 is in neither half, so no hint shows.
void DrawTapDriveHints() {
    const QbPoint mouse = qb::GetMousePos();
    if (!(mouse.y > 577 && mouse.y < 657)) return;
    std::string hint;
    float left = 0.0f;
    if (mouse.x > 50 && mouse.x < 93) {
        hint = "вращать против часовой"_cp;
        left = 50.0f;
    } else if (mouse.x > 93 && mouse.x < 136) {
        hint = "вращать по часовой"_cp;
        left = 93.0f;
    }
    if (hint.empty()) return;
    qb::DrawRectangle2D(left, 577.0f, 43.0f, 80.0f, 0x00FFFF, 75, 1);
    DrawTextLabel(hint, static_cast<int16_t>(mouse.x + 10), static_cast<int16_t>(mouse.y + 10), 0.5, 200, 255, White,
                  Black);
}

// The pointer's two ends move linearly in two pieces that meet at 80. Below 80 the top end goes
// from 450 to 502 and the bottom from 441 to 508; above it they add 31 and 37 per 20 of heat. For
// heat 40 the top is 476 and the bottom 474.5 before rounding.
void DrawTransformerPointer(double heat, int32_t lineFlag) {
    double x1, x2;
    if (heat < 80.0) {
        x1 = 450.0 + 52.0 * heat / 80.0;
        x2 = 441.0 + 67.0 * heat / 80.0;
    } else {
        x1 = 502.0 + 31.0 * (heat - 80.0) / 20.0;
        x2 = 508.0 + 37.0 * (heat - 80.0) / 20.0;
    }
    qb::DrawLine2D(static_cast<float>(RoundInt(x1)), 565.0f, static_cast<float>(RoundInt(x2)), 588.0f, Black, 255, 2.0f,
                   lineFlag);
}

// Each flag shows while its earth relay element stays closed; input.cpp opens both while the reset
// button is held with the mouse.
void DrawEarthRelayFlags() {
    if (CircuitElementById(860212).Closed == 1) qb::DrawCircle2D_Fill(86.0f, 15.0f, 5.0f, 0x0000FF, 255);
    if (CircuitElementById(861212).Closed == 1) qb::DrawCircle2D_Fill(204.0f, 15.0f, 5.0f, 0x0000FF, 255);
}

}  // namespace chs4_family
