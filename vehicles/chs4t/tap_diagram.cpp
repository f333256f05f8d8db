// The live marks on the power sheet: a pair of strokes beside the printed
// scale of tap positions, 7 sheet pixels higher for every whole position and
// swapping heights between odd and even positions, and the strokes of the
// air motor's phase. They are placed in sheet pixels and follow the page's
// panning and zoom like its wires.
#include <array>

#include "platform/rounding.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/resources.h"
#include "vehicles/chs4_family/logic.h"
#include "vehicles/chs4t/chs4t.h"

namespace chs4t {
namespace {

constexpr int32_t PowerSheet = 1;

struct Stroke {
    int X1, Y1, X2, Y2;
};

// The phase marks, and which of them each phase 10 ... 45 shows.
constexpr std::array<Stroke, 4> PhaseMarks = {{
    {376, 548, 376, 536},
    {384, 507, 384, 495},
    {445, 507, 445, 496},
    {452, 548, 452, 536},
}};
constexpr std::array<std::array<bool, 4>, 8> MarksOfPhase = {{
    {true, true, false, false},   // 10
    {true, true, true, false},    // 15
    {false, true, true, false},   // 20
    {false, true, true, true},    // 25
    {false, false, true, true},   // 30
    {false, true, true, true},    // 35
    {false, true, true, false},   // 40
    {true, true, true, false},    // 45
}};

void Draw(const SchematicSheet& sheet, const Stroke& stroke) {
    auto x = [&](int v) { return static_cast<float>(RoundInt(sheet.X + sheet.Scale * v)); };
    auto y = [&](int v) { return static_cast<float>(RoundInt(sheet.Y + sheet.Scale * v)); };
    qb::DrawLine2D(x(stroke.X1), y(stroke.Y1), x(stroke.X2), y(stroke.Y2), 0x000000, 255, 2.0f, 0);
}

}  // namespace
}  // namespace chs4t

using namespace chs4t;

void chs4t_DrawTapDiagram() {
    if (SchematicPage != PowerSheet || SchematicSheets.size() <= PowerSheet) return;
    const SchematicSheet& sheet = SchematicSheets[PowerSheet];
    const LocoSection* section = chs4_family::Section(1);
    int n = section ? static_cast<int>(section->TapPosition) : 0;
    int a = 430 - 7 * n;
    int b = 437 - 7 * n;
    bool odd = n % 2 != 0;
    Draw(sheet, {339, odd ? a : b, 353, odd ? a : b});
    Draw(sheet, {369, odd ? b : a, 382, odd ? b : a});

    int phase = TapDrivePhase;
    if (phase < 10 || phase > 45 || phase % 5 != 0) return;
    const auto& shown = MarksOfPhase[static_cast<std::size_t>((phase - 10) / 5)];
    for (std::size_t k = 0; k < PhaseMarks.size(); ++k)
        if (shown[k]) Draw(sheet, PhaseMarks[k]);
}
