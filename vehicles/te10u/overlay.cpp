// The 2TE10U's 2D additions: the read-out line of both sections over the cab
// view, and the coupler lever and the turn-round toggle on the machine-room
// plan.
#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>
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

// The read-out line is written every frame into a buffer of its own. Its
// readings are floats, so no number passes 50 characters and the 22 of them
// with their names stay well inside; a part that would not fit is cut.
class ReadoutWriter {
public:
    void Add(std::string_view part) {
        const std::size_t n = std::min(part.size(), static_cast<std::size_t>(std::end(text_) - end_));
        std::memcpy(end_, part.data(), n);
        end_ += n;
    }
    void Add(int32_t number) {
        char digits[12];
        const char* last = std::to_chars(digits, std::end(digits), number).ptr;
        Add(std::string_view(digits, static_cast<std::size_t>(last - digits)));
    }
    // "name=" section 1 " / " section 2, two spaces after the part before.
    template <typename Read>
    void AddPair(std::string_view name, Read read) {
        if (end_ != text_) Add("  ");
        Add(name);
        Add("=");
        Add(read(1));
        Add(" / ");
        Add(read(2));
    }
    std::string Text() const { return std::string(text_, static_cast<std::size_t>(end_ - text_)); }

private:
    char text_[2048];
    char* end_ = text_;
};

}  // namespace

// The numbers go through FixedText: printf's digits without printf's cost.
std::string te10u::ReadoutLine() {
    auto rounded = [](double v) { return RoundInt(v); };
    auto section = [](int s) -> const LocoSection& { return RecordOrEmpty(LocoSections, s); };
    ReadoutWriter line;
    line.AddPair("Diesel", [](int s) { return FixedText(Te10uDieselState[s], 1); });
    line.AddPair("Pos", [&](int s) { return rounded(NotchOf(s)); });
    line.AddPair("RPM", [](int s) { return FixedText(Te10uDieselRpm[s], 0); });
    line.AddPair("U", [&](int s) { return rounded(RecordOrEmpty(Bogies, s == 1 ? 1 : 3).SupplyVoltage); });
    line.AddPair("OP", [&](int s) { return FixedText(section(s).FieldStep, 2); });
    line.AddPair("Igen", [&](int s) { return rounded(Te10uMotorCurrent[s]); });
    line.AddPair("Pow", [&](int s) { return rounded(Te10uDieselLoad[s]); });
    line.AddPair("Pcompr", [&](int s) { return rounded(Te10uCompressorPower[s]); });
    line.AddPair("KGpH", [&](int s) { return FixedText(section(s).EnergyLastStep * 3600.0, 1); });
    line.AddPair("Twater", [](int s) { return FixedText(Te10uWaterTemperature[s], 2); });
    line.AddPair("Toil", [](int s) { return FixedText(Te10uOilTemperature[s], 2); });
    return line.Text();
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
