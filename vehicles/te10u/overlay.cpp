// The 2TE10U's 2D additions: the read-out line of both sections over the cab
// view, and the coupler lever and the turn-round toggle on the machine-room
// plan.
#include <string>
#include <string_view>

#include "platform/rounding.h"
#include "render/hud.h"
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

// "name=" section 1 " / " section 2, two spaces after the part before.
template <typename Read>
void AddPair(std::string& line, std::string_view name, Read read) {
    // The separator is skipped for the first pair, so the line starts with "Diesel=" and has no
    // leading spaces.
    if (!line.empty()) line += "  ";
    line += name;
    line += '=';
    line += read(1);
    line += " / ";
    line += read(2);
}

}  // namespace

// The numbers go through FixedText: printf's digits without printf's cost.
std::string te10u::ReadoutLine() {
    // Prints the value as a whole number, with no fraction part.
    auto rounded = [](double v) { return std::to_string(RoundInt(v)); };
    auto section = [](int s) -> const LocoSection& { return RecordOrEmpty(LocoSections, s); };
    std::string line;
    // Room for all eleven pairs, so the appends rarely need to grow the string.
    line.reserve(256);
    AddPair(line, "Diesel", [](int s) { return FixedText(Te10uDieselState[s], 1); });
    AddPair(line, "Pos", [&](int s) { return rounded(NotchOf(s)); });
    AddPair(line, "RPM", [](int s) { return FixedText(Te10uDieselRpm[s], 0); });
    // Section 2's voltage comes from bogie 3, the first of the two bogies the loader places in
    // section 2.
    AddPair(line, "U", [&](int s) { return rounded(RecordOrEmpty(Bogies, s == 1 ? 1 : 3).SupplyVoltage); });
    AddPair(line, "OP", [&](int s) { return FixedText(section(s).FieldStep, 2); });
    AddPair(line, "Igen", [&](int s) { return rounded(Te10uMotorCurrent[s]); });
    AddPair(line, "Pow", [&](int s) { return rounded(Te10uDieselLoad[s]); });
    AddPair(line, "Pcompr", [&](int s) { return rounded(Te10uCompressorPower[s]); });
    // The slow step stores the fuel rate divided by 3600, so multiplying by 3600 shows kg/h again:
    // 360 kg/h is stored as 0.1 and printed as 360.0.
    AddPair(line, "KGpH", [&](int s) { return FixedText(section(s).EnergyLastStep * 3600.0, 1); });
    AddPair(line, "Twater", [](int s) { return FixedText(Te10uWaterTemperature[s], 2); });
    AddPair(line, "Toil", [](int s) { return FixedText(Te10uOilTemperature[s], 2); });
    return line;
}

void te10u_DrawOverlay() {
    // View 0 gets only the read-out line, drawn at the top from x = 300; the early return keeps
    // the plan widgets out of it.
    if (OpenCabView == 0) {
        qb::DrawText2D(MainFont, 300.0f, 0.0f, te10u::ReadoutLine().c_str(), 0xFFFFFF, 128, 0.6f);
        return;
    }
    // The size check keeps the CabViews access in range when no plan view has been registered.
    if (OpenCabView == PlanView && PlanView < static_cast<int32_t>(CabViews.size())) {
        const CabView& plan = CabViews[PlanView];
        // The offsets are relative to the plan's origin, so the lever and the toggle move with the
        // plan picture.
        DrawTriangleHandle(static_cast<int16_t>(plan.X + 1212), static_cast<int16_t>(plan.Y + 810), 1.0f);
        DrawToggleIcon(static_cast<int16_t>(plan.X + 606), static_cast<int16_t>(plan.Y + 402));
    }
}
