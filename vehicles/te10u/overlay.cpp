// The 2TE10U's 2D additions: the read-out line of both sections over the cab
// view, and the coupler lever and the turn-round toggle on the machine-room
// plan.
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/rounding.h"
#include "render/widgets.h"
#include "state/cab_views.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/registries.h"
#include "vehicles/te10u/logic.h"
#include "vehicles/te10u/te10u.h"

using namespace te10u;

namespace {

constexpr int32_t PlanView = 1;

std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// "name=" section 1 " / " section 2.
template <typename Read>
std::string Pair(const char* name, Read read) {
    return std::string(name) + "=" + read(1) + " / " + read(2);
}

}  // namespace

std::string te10u::ReadoutLine() {
    auto rounded = [](double v) { return std::to_string(RoundInt(v)); };
    auto section = [](int s) -> const LocoSection& { return RecordOrEmpty(LocoSections, s); };
    const std::string parts[] = {
        Pair("Diesel", [](int s) { return Fixed(Te10uDieselState[s], 1); }),
        Pair("Pos", [&](int s) { return rounded(NotchOf(s)); }),
        Pair("RPM", [](int s) { return Fixed(Te10uDieselRpm[s], 0); }),
        Pair("U", [&](int s) { return rounded(RecordOrEmpty(Bogies, s == 1 ? 1 : 3).SupplyVoltage); }),
        Pair("OP", [&](int s) { return Fixed(section(s).FieldStep, 2); }),
        Pair("Igen", [&](int s) { return rounded(Te10uMotorCurrent[s]); }),
        Pair("Pow", [&](int s) { return rounded(Te10uDieselLoad[s]); }),
        Pair("Pcompr", [&](int s) { return rounded(Te10uCompressorPower[s]); }),
        Pair("KGpH", [&](int s) { return Fixed(section(s).EnergyLastStep * 3600.0, 1); }),
        Pair("Twater", [](int s) { return Fixed(Te10uWaterTemperature[s], 2); }),
        Pair("Toil", [](int s) { return Fixed(Te10uOilTemperature[s], 2); }),
    };
    std::string line;
    for (const std::string& part : parts) line += (line.empty() ? "" : "  ") + part;
    return line;
}

void te10u_DrawOverlay() {
    if (OpenCabView == 0) {
        qb::DrawText2D(MainFont, 300.0f, 0.0f, te10u::ReadoutLine().c_str(), 0xFFFFFF, 128, 0.6f);
        return;
    }
    if (OpenCabView == PlanView && PlanView < static_cast<int32_t>(CabViews.size())) {
        const CabView& plan = CabViews[PlanView];
        DrawTriangleHandle(static_cast<int16_t>(plan.X + 1212), static_cast<int16_t>(plan.Y + 810), 1.0f);
        DrawToggleIcon(static_cast<int16_t>(plan.X + 606), static_cast<int16_t>(plan.Y + 402));
    }
}
