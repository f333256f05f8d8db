#include "render/hud.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <system_error>

#include "dynamics/train_brakes.h"
#include "links/receiver.h"
#include "platform/cp1251.h"
#include "platform/rounding.h"
#include "render/driving_evaluation.h"
#include "render/track_profile.h"
#include "render/widgets.h"
#include "state/cab_views.h"
#include "state/language.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/registries.h"
#include "state/settings.h"

namespace {

constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t HintBoxColour = 0x000000;
constexpr uint32_t HintTextColour = 0xEEFF9D;

// The pressure graph: 10 pixels per atmosphere, zero at y = 80; the
// locomotive in x 10..20, wagon group k in 20k..20k+20.
constexpr double GraphZeroY = 80.0;
constexpr double PixelsPerAtm = 10.0;
constexpr uint32_t AuxReservoirColour = 0x00FF00;
constexpr uint32_t CylinderColour = 0x00FFFF;
constexpr uint32_t PipeColour = 0x0000FF;

std::string Text(int32_t number) { return std::to_string(number); }

// The units in the code page, converted once: the texts are fixed.
const std::string& KilonewtonsText() {
    static const std::string text = "кН"_cp;
    return text;
}
const std::string& PerMilleText() {
    static const std::string text = "‰"_cp;
    return text;
}

void DrawText(float x, float y, const std::string& text, uint32_t colour, int32_t alpha, float scale) {
    qb::DrawText2D(MainFont, x, y, text.c_str(), colour, alpha, scale);
}

void Line(double x1, double y1, double x2, double y2, uint32_t colour, int32_t alpha, float width) {
    qb::DrawLine2D(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2),
                   colour, alpha, width, 0);
}

int32_t LevelY(double pressure) { return RoundInt(GraphZeroY - PixelsPerAtm * pressure); }

const BrakeUnit& LocoBrakes() {
    static const BrakeUnit none;
    return SectionCount >= 1 ? LocoSections[1].Brakes : none;
}

int32_t GroupCount() { return std::min<int32_t>(WagonGroupCount, static_cast<int32_t>(WagonGroups.size()) - 1); }

// Each force is a text and a bar from the centre line, to the right for a
// force that pulls the train on and to the left for one that holds it back.
void DrawForceRows() {
    double coupled = WagonsCoupled;
    struct ForceRow {
        int32_t TextY;
        int32_t Language;
        double Value;
        uint32_t Colour;
        int32_t Alpha;
        int32_t BarY;
        int32_t BarSign;
        bool Kilonewtons;
    };
    const ForceRow rows[] = {
        {45, 99, 100.0 * CouplerSlack * coupled, White, 128, 65, +1, false},
        {60, 100, coupled * WagonsResistanceForce + LocoResistanceForce, White, 128, 80, -1, true},
        {75, 101, coupled * WagonsGradeForce + LocoGradeForce, White, 128, 95, +1, true},
        {90, 102, LocoTractionForce, 0x33FF33, 128, 110, +1, true},
        {105, 103, coupled * WagonsBrakeForce + LocoBrakeForce, 0x3366FF, 196, 125, -1, true},
        {120, 104, coupled * WagonsNetForce + LocoNetForce, White, 128, 140, +1, true},
    };
    float textX = static_cast<float>(3 * (ScreenWidth / 4));
    double x0 = RoundInt(3.0 * ScreenWidth / 4.0);
    std::string text;
    for (const ForceRow& row : rows) {
        text = LangText[row.Language];
        text += "= ";
        text += Text(RoundInt(row.Value));
        if (row.Kilonewtons) text += KilonewtonsText();
        DrawText(textX, static_cast<float>(row.TextY), text, row.Colour, row.Alpha, 0.5f);
        Line(x0, row.BarY, x0 + row.BarSign * row.Value, row.BarY, row.Colour, row.Alpha, 2.0f);
    }
}

void DrawMotionLines() {
    double pitch = SectionCount >= 1 ? LocoSections[1].SectionPitch : 0.0;
    // One string, written over for each line: the HUD runs every frame.
    std::string line;
    line.reserve(96);
    auto labelled = [&line](int language) {
        line = LangText[language];
        line += "= ";
    };
    labelled(105);
    line += FixedText(pitch * 1000.0, 1);
    line += PerMilleText();
    DrawText(5, 85, line, White, 128, 0.75f);
    labelled(106);
    line += Text(RoundInt(TrainSpeedAbsKmh));
    line += LangText[108];
    DrawText(5, 100, line, White, 128, 0.75f);
    labelled(107);
    line += FixedText(Acceleration, 3);
    line += LangText[109];
    DrawText(5, 115, line, White, 128, 0.75f);
    line = Text(RoundInt(LineCoordinate));
    line += ' ';
    line += Text(CurrentTrackElement);
    line += ' ';
    line += HourText;
    line += ':';
    line += MinuteText;
    DrawText(5, 130, line, White, 128, 0.75f);
}

void DrawPressureGraph() {
    int32_t groups = GroupCount();
    double right = 20.0 * WagonGroupCount + 20.0;
    for (int n = 1; n <= 8; ++n) Line(10, 10 * n, right, 10 * n, White, 64, 1.0f);
    const BrakeUnit& loco = LocoBrakes();
    int32_t locoAux = LevelY(loco.AuxReservoir.Pressure);
    Line(10, locoAux, 20, locoAux, AuxReservoirColour, 128, 2.0f);
    if (WagonsAmount <= 0) return;

    for (int32_t k = 1; k <= groups; ++k) {
        int32_t y = LevelY(WagonGroups[k].AuxReservoir.Pressure);
        Line(20 * k, y, 20 * k + 20, y, AuxReservoirColour, 128, 2.0f);
    }
    double locoCylinder = loco.BrakeCylinder.Pressure;
    qb::DrawRectangle2D(10, static_cast<float>(LevelY(locoCylinder)), 10,
                        static_cast<float>(RoundInt(PixelsPerAtm * locoCylinder)), CylinderColour, 255, 1);
    for (int32_t k = 1; k <= groups; ++k) {
        double p = WagonGroups[k].BrakeCylinder.Pressure;
        qb::DrawRectangle2D(static_cast<float>(20 * k), static_cast<float>(LevelY(p)), 20,
                            static_cast<float>(RoundInt(PixelsPerAtm * p)), CylinderColour, 128, 1);
    }
    int32_t previous = LevelY(loco.BrakePipe.Pressure);
    Line(10, previous, 20, previous, PipeColour, 255, 2.0f);
    for (int32_t k = 1; k <= groups; ++k) {
        int32_t y = LevelY(WagonGroups[k].BrakePipe.Pressure);
        Line(20 * k, previous, 20 * k, y, PipeColour, 196, 1.0f);
        Line(20 * k, y, 20 * k + 20, y, PipeColour, 196, 2.0f);
        previous = y;
    }
    DrawText(static_cast<float>(right), 5, Text(weight) + LangText[50], White, 128, 0.6f);
    DrawText(static_cast<float>(right), 20, Text(WagonsAmount) + LangText[9], White, 128, 0.6f);
}

void DrawStatusLine() {
    double total = 0.0;
    double lastStep = 0.0;
    for (int32_t k = 1; k <= SectionCount; ++k) {
        total += LocoSections[k].EnergyTotal;
        lastStep += LocoSections[k].EnergyLastStep;
    }
    std::string text = "FPS=" + Text(FramesPerSecond) + " " + LangText[85] + "=" + FixedText(total, 0) + " " +
                       FixedText(lastStep, 4);
    DrawText(2, 2, text, White, 128, 0.6f);
}

void DrawHintLine() {
    const char* hint = HintLine.c_str();
    int32_t x = ScreenWidth - qb::GetTextWidth(MainFont, hint, 0.75f) - 5;
    int32_t y = ScreenHeight - qb::GetTextHeight(MainFont, hint, 0.75f) - 1;
    DrawTextLabel(HintLine, static_cast<int16_t>(x), static_cast<int16_t>(y), 0.75, 100, 200, HintBoxColour,
                  HintTextColour);
}

// scaled / 2^shift rounded to an integer, halves to the even one.
template <typename Int>
uint64_t ShiftRounded(Int scaled, int shift) {
    const auto whole = static_cast<uint64_t>(scaled >> shift);
    const Int rest = scaled & ((Int{1} << shift) - 1);
    const Int half = Int{1} << (shift - 1);
    return rest > half || (rest == half && (whole & 1) != 0) ? whole + 1 : whole;
}

// The fixed form of a value of moderate size, exactly as printf writes it:
// the double is m * 2^e, so the number printed is m * 10^d * 2^e rounded to
// an integer (halves to the even one, as printf rounds the exact binary
// value), which 128-bit integers hold whole. False when the value is too
// large, not finite or the decimals out of 0..9: the general way then.
bool SmallFixedText(double value, int decimals, char* text, char*& end) {
    constexpr uint64_t Pow10[] = {1,      10,      100,      1000,      10000,
                                  100000, 1000000, 10000000, 100000000, 1000000000};
    if (decimals < 0 || decimals > 9 || !(std::fabs(value) < 1e9)) return false;
    __extension__ using Wide = unsigned __int128;
    const auto bits = std::bit_cast<uint64_t>(value);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
    const uint64_t mantissa = biased == 0 ? fraction : fraction | (uint64_t{1} << 52);
    const int exponent = (biased == 0 ? 1 : biased) - 1075;
    const uint64_t scale = Pow10[decimals];
    const Wide scaled = static_cast<Wide>(mantissa) * scale;  // below 2^83
    uint64_t whole = 0;
    if (exponent >= 0) {
        whole = static_cast<uint64_t>(scaled << exponent);  // the value is below 2^30 here
    } else if (decimals <= 3 && exponent > -64) {
        // The common case (a reading of a few decimals, not tiny) in 64
        // bits: the product is below 2^63.
        whole = ShiftRounded(static_cast<uint64_t>(scaled), -exponent);
    } else if (-exponent < 100) {
        whole = ShiftRounded(scaled, -exponent);
    }  // else below 2^-1000: rounds to 0
    char* out = text;
    if ((bits >> 63) != 0) *out++ = '-';
    out = std::to_chars(out, out + 24, whole / scale).ptr;
    if (decimals > 0) {
        *out++ = '.';
        uint64_t rest = whole % scale;
        for (int k = decimals - 1; k >= 0; --k) {
            out[k] = static_cast<char>('0' + rest % 10);
            rest /= 10;
        }
        out += decimals;
    }
    end = out;
    return true;
}

}  // namespace

std::string FixedText(double value, int decimals) {
    char text[64];
    // The digits printf gives, at a fraction of its cost: the HUD, the
    // panels and the read-out lines write a score of numbers every frame.
    char* end = nullptr;
    if (SmallFixedText(value, decimals, text, end)) return std::string(text, end);
    if (decimals >= 0) {
        auto [last, failed] = std::to_chars(text, text + sizeof text - 1, value, std::chars_format::fixed, decimals);
        if (failed == std::errc{}) return std::string(text, last);
    }
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

void DrawHud() {
    if (ShowInfo == 1 && SchematicPage == 0) {
        DrawTrackProfile2D(ScreenWidth, 150, 275);
        DrawForceRows();
        DrawMotionLines();
        DrawPressureGraph();
    } else if (OpenCabView == 0) {
        DrawStatusLine();
    }
    if (Professional == 0 && ShowInfo == 1 && ReceiverPresent == 0) DrawHintLine();
}
