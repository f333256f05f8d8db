// The M62's 2D additions: the read-out line over the cab view (the two air
// pressures, the notch, the diesel's speed, the fuel rate and the field
// ratio), and the coupler lever and the turn-round toggle on the
// machine-room plan.
#include <string>

#include "platform/rounding.h"
#include "render/hud.h"
#include "render/widgets.h"
#include "state/cab_views.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/registries.h"
#include "vehicles/m62/logic.h"
#include "vehicles/m62/m62.h"

using namespace m62;

namespace {

constexpr int32_t PlanView = 1;

// Written every frame: printf's digits without printf's cost.
std::string TwoDecimals(double value) { return FixedText(value, 2); }

}  // namespace

namespace m62 {

std::string ReadoutLine() {
    const LocoSection* section = Section();
    const double rate = section ? section->EnergyLastStep : 0.0;
    const double beta = section ? section->FieldStep : 0.0;
    return "UR=" + TwoDecimals(PressureOf(EqualisingReservoir)) + " TM=" + TwoDecimals(PressureOf(BrakePipeGauge)) +
           "  Pos=" + std::to_string(RoundInt(Notch())) + "  RPM=" + std::to_string(RoundInt(M62DieselRpm)) +
           "  Fuel/Hour=" + std::to_string(RoundInt(rate * 3600.0)) + "  OP=" + TwoDecimals(beta);
}

}  // namespace m62

void m62_DrawOverlay() {
    if (OpenCabView == 0) {
        qb::DrawText2D(MainFont, 150.0f, 2.0f, ReadoutLine().c_str(), 0xFFFFFF, 200, 0.6f);
        return;
    }
    if (OpenCabView == PlanView && PlanView < static_cast<int32_t>(CabViews.size())) {
        const CabView& plan = CabViews[PlanView];
        DrawTriangleHandle(static_cast<int16_t>(plan.X + 1537), static_cast<int16_t>(plan.Y + 401), 1.0f);
        DrawToggleIcon(static_cast<int16_t>(plan.X + 768), static_cast<int16_t>(plan.Y + 0));
    }
}
