// The 2ES5K's microprocessor display (MSUD) and its 2D overlay. The display
// is laid out in units of a 518 x 389 area, scaled to the screen-sized 2D
// area of the render pass, which the engine maps onto the display's texture:
// screen 1 in its automatic and manual layouts, the bar charts of screen 4,
// the fixed pictures of screens 3, 5, 6 and 7, and the clock on every screen
// that is on. The overlay shows the display enlarged while the mouse rests in
// the lower right corner, the status line, the receiver texts while the
// debug text is on, and the live items of the plan and vestibule views.
#include <cmath>
#include <string>

#include "links/receiver.h"
#include "platform/cp1251.h"
#include "platform/rounding.h"
#include "render/widgets.h"
#include "state/cab_views.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/registries.h"
#include "state/resources.h"
#include "state/settings.h"
#include "state/variables.h"
#include "vehicles/es5k/es5k.h"
#include "vehicles/es5k/logic.h"

namespace es5k {
namespace {

constexpr float LayoutWidth = 518.0f, LayoutHeight = 389.0f;

// The values carry red in the low byte and blue in the high byte, as Red = 0x0000FF and Yellow =
// 0x00FFFF show.
constexpr uint32_t Red = 0x0000FF, Black = 0x000000, Yellow = 0x00FFFF, Orange = 0x00AAFF, LightRed = 0x5555FF,
                   LightGreen = 0x55FF55, LightYellow = 0x55FFFF, White = 0xFFFFFF, Grey = 0x999999;

// LocoTextures slots of the screen pictures.
constexpr int AutoScreenPicture = 5, ManualScreenPicture = 11;
// Indexed by Es5kMsudScreen; DrawScreen reads only entries 3 to 7, so the zeros for screens 0 to 2
// are never drawn.
constexpr int ScreenPictures[8] = {0, 0, 0, 6, 7, 8, 9, 10};

// Both lengths are in layout units: the dial needle's length from its centre, and the outer radius
// of the manual layout's long needles.
constexpr double DialNeedle = 67.0, LongNeedle = 140.0;

// One render pass's scale from layout units to pixels.
struct Layout {
    // Pixels per layout unit; a 1036 x 778 area gives Sx = Sy = 2.
    float Sx, Sy;

    // Positions are rounded to whole pixels before drawing, so text and needles land on pixel
    // edges.
    float X(double x) const { return static_cast<float>(RoundInt(x * Sx)); }
    float Y(double y) const { return static_cast<float>(RoundInt(y * Sy)); }

    // Stretched over the whole 2D area, so each screen draws its picture first and the needles and
    // numbers go on top.
    void Picture(int slot) const {
        qb::DrawTexture2D_Simple(RecordOrEmpty(LocoTextures, slot), 0.0f, 0.0f, static_cast<float>(ScreenWidth),
                                 static_cast<float>(ScreenHeight), 0, 0);
    }
    void Text(double x, double y, const std::string& text, uint32_t colour) const {
        // Text size follows the vertical scale, so the lettering grows with the area's height.
        qb::DrawText2D(MainFont, X(x), Y(y), text.c_str(), colour, 255, 0.9f * Sy);
    }
    void Number(double x, double y, double value, uint32_t colour) const {
        // Values are rounded before printing, so 12.6 shows as 13.
        Text(x, y, std::to_string(RoundInt(value)), colour);
    }
    // The line width grows with the scale: Sx = 2 gives 3 px.
    float NeedleWidth() const { return static_cast<float>(RoundInt(1.0 + Sx)); }
    // A dial's needle from its centre, 67 units long, at k * value - 0.84
    // radians: pointing down to the left at 0, through the top as it grows.
    void DialNeedleAt(double cx, double cy, double value, double k, uint32_t colour) const {
        // With k = 0.0345 and a speed of 100, a = 2.61 rad. The tip then lies about 57 units right
        // of and 34 units above the centre.
        const double a = k * value - 0.84;
        qb::DrawLine2D(X(cx), Y(cy), X(cx - DialNeedle * std::cos(a)), Y(cy - DialNeedle * std::sin(a)), colour, 255,
                       NeedleWidth(), 0);
    }
    void LongNeedleAt(double cx, double cy, double a, double r, uint32_t colour) const {
        // Runs from radius r out to radius 140 along the same angle, so a larger r gives a shorter
        // visible needle.
        qb::DrawLine2D(X(cx - r * std::cos(a)), Y(cy - r * std::sin(a)), X(cx - LongNeedle * std::cos(a)),
                       Y(cy - LongNeedle * std::sin(a)), colour, 255, NeedleWidth(), 0);
    }
    // A bar whose width is already in pixels.
    void Bar(double x, double y, float widthPx, double height, uint32_t colour) const {
        // Only x, y and height are scaled here, so callers multiply the width by Sx themselves.
        qb::DrawRectangle2D(X(x), Y(y), widthPx, static_cast<float>(RoundInt(height * Sy)), colour, 255, 1);
    }
};

// x quantised to steps of 10, halves to even.
double Quantised(double x) { return 10.0 * RoundInt(x / 10.0); }

// True only for a supply of exactly 1; any other value counts as unpowered.
bool Supplied(int32_t id) { return SupplyOf(id) == 1; }

void AutomaticLayout(const Layout& l) {
    const double sp = Es5kSpeedSetpoint, v = TrainSpeedAbsKmh;
    // The current values are quantised to tens, so 1234 shows as 1230, while the speeds are used
    // as they are.
    const double cl = Quantised(Es5kCurrentLimit), g5 = Quantised(ShownValueOf(5)), g7 = Quantised(ShownValueOf(7));
    l.Picture(AutoScreenPicture);
    l.DialNeedleAt(90, 202, sp, 0.0345, Red);
    l.DialNeedleAt(90, 202, v, 0.0345, Black);
    l.Number(25, 267, sp, Yellow);
    l.Number(130, 267, v, Yellow);
    // Current dials turn 0.00344 rad per ampere: 1000 A puts the needle at 3.44 - 0.84 = 2.6 rad.
    l.DialNeedleAt(260, 202, cl, 0.00344, Red);
    l.DialNeedleAt(260, 202, g5, 0.00344, Black);
    l.Number(195, 267, cl, Yellow);
    l.Number(295, 267, g5, Yellow);
    l.DialNeedleAt(430, 202, g7, 0.00345, Black);
    l.Number(412, 267, g7, Yellow);
}

void ManualLayout(const Layout& l) {
    // The needles use the raw values; only the printed ShownValueOf(5) is quantised.
    const double g7 = ShownValueOf(7), g5 = ShownValueOf(5);
    const double field = WheelsetOf(1).FieldCurrent;
    l.Picture(ManualScreenPicture);
    // The inner end comes closest to the pivot at 600 V and 700 A.
    const double rv = g7 <= 600.0 ? RoundInt(99.0 - g7 / 20.0) : RoundInt((g7 - 600.0) / 20.0 + 69.0);
    l.LongNeedleAt(133, 325, 0.0013 * g7 + 0.77, rv, Black);
    // g5 = 700 gives r = 69 and g5 = 1400 gives about 99, so the inner end moves back out past 700
    // A.
    const double ra = g5 <= 700.0 ? RoundInt(99.0 - g5 / 23.0) : RoundInt((g5 - 700.0) / 23.0 + 69.0);
    l.LongNeedleAt(388, 325, 0.00111 * g5 + 0.77, ra, Black);
    l.Number(370, 263, Quantised(g5), Yellow);
    // 0.21 layout units per unit of field current, converted to pixels: a field of 100 at Sx = 1
    // gives 21 px.
    l.Bar(282, 123, static_cast<float>(RoundInt(0.21 * l.Sx * field)), 21, Orange);
    l.Number(445, 129, field, Black);
}

void CommonToBothLayouts(const Layout& l) {
    // The rounded field stage gives the count of black boxes. The first box starts at 129 units,
    // and the boxes are 39 units apart. For example, a stage of 2.4 draws two boxes.
    const double stage = FieldStage();
    if (stage > 0.0)
        for (int i = 1; i <= RoundInt(stage); ++i)
            qb::DrawRectangle2D(static_cast<float>(RoundInt(39.0 * i * l.Sx + 90.0 * l.Sx)), l.Y(317),
                                static_cast<float>(RoundInt(30.0 * l.Sx)), static_cast<float>(RoundInt(24.0 * l.Sy)),
                                Black, 255, 1);
    l.Text(141, 323, "1      2      3", White);
    if (Supplied(154421) || Supplied(154431)) l.Text(18, 27, "ТЦ"_cp, LightRed);
    // Shown when wheelsets 1 and 8 differ by more than 1 km/h.
    if (std::fabs(WheelsetOf(1).WheelSpeedKmh - WheelsetOf(8).WheelSpeedKmh) > 1.0f) l.Text(60, 27, "ДБ"_cp, LightRed);
    if (Supplied(154321)) l.Text(100, 27, "МК"_cp, LightRed);
    if (Supplied(154321)) l.Text(140, 27, "ДМ"_cp, LightRed);
    // Uses the same condition as the boxes above, so the label and the boxes appear together.
    if (stage > 0.0) l.Text(300, 27, "ОВ"_cp, LightGreen);
    if (Supplied(154131) || Supplied(154151) || Supplied(154171) || Supplied(154191)) l.Text(382, 27, "ТД"_cp, LightRed);
    l.Text(30, 76, Es5kAutoRegulation == 1 ? "АВТОРЕГ_НИЕ"_cp : "РУЧНОЕ"_cp, LightYellow);
    const Bogie& first = BogieOf(1);
    // Only directions 1 and -1 print a word; any other value leaves the field blank.
    if (first.Direction == 1) l.Text(230, 76, "ВПЕРЕД"_cp, LightYellow);
    if (first.Direction == -1) l.Text(230, 76, "НАЗАД"_cp, LightYellow);
    if (first.ElectricBrake == 1) l.Text(370, 76, "РЕКУПЕРАЦИЯ"_cp, LightYellow);
    if (first.ElectricBrake == 0) l.Text(370, 76, "ТЯГА"_cp, LightYellow);
    l.Text(40, 323, "РУЧНОЕ"_cp, LightYellow);
}

// Bars of screen 4 are not clamped; a field-current bar keeps its sign.
void BarChartScreen(const Layout& l) {
    // Full bar widths: 162 units at 140 km/h, 162 units at 1400 A, and 174 units at 1400 A of
    // field current.
    auto speedBar = [&](double x, double y, double value, uint32_t colour) {
        l.Bar(x, y, static_cast<float>(RoundInt(162.0 * l.Sx * value / 140.0)), 19, colour);
    };
    auto currentBar = [&](double x, double y, double value, uint32_t colour) {
        l.Bar(x, y, static_cast<float>(RoundInt(162.0 * l.Sx * value / 1400.0)), 19, colour);
    };
    auto fieldBar = [&](double x, double y, double value) {
        l.Bar(x, y, static_cast<float>(RoundInt(174.0 * l.Sx * value / 1400.0)), 19, Orange);
    };
    l.Picture(ScreenPictures[4]);
    speedBar(31, 41, Es5kSpeedSetpoint, Yellow);
    l.Number(200, 45, Es5kSpeedSetpoint, Yellow);
    // Rows sit 23 units apart and sections 114 units apart, so wheelset 1 is at y = 73 and
    // wheelset 5 at y = 187.
    for (int section = 0; section < 2; ++section)
        for (int k = 1; k <= 4; ++k) {
            // Absolute values keep speed and current bars growing rightward whatever the sign.
            const double v = std::fabs(WheelsetOf(4 * section + k).WheelSpeedKmh);
            speedBar(31, 50 + 114 * section + 23 * k, v, Orange);
            l.Number(200, 53 + 114 * section + 23 * k, v, Orange);
        }
    currentBar(271, 41, Es5kCurrentLimit, Yellow);
    l.Number(442, 45, Es5kCurrentLimit, Yellow);
    for (int section = 0; section < 2; ++section)
        for (int k = 1; k <= 4; ++k) {
            const double i = std::fabs(WheelsetOf(4 * section + k).ArmatureCurrent);
            currentBar(271, 50 + 114 * section + 23 * k, i, Orange);
            l.Number(442, 53 + 114 * section + 23 * k, i, Orange);
        }
    fieldBar(6, 328, WheelsetOf(1).FieldCurrent);
    l.Number(186, 331, WheelsetOf(1).FieldCurrent, Orange);
    fieldBar(282, 327, WheelsetOf(8).FieldCurrent);
    l.Number(464, 330, WheelsetOf(8).FieldCurrent, Orange);
}

void DrawScreen(const Layout& l) {
    // Screens 0, 2 and any unlisted value draw nothing here. A screen above 0 still gets the clock
    // in es5k_RenderDisplays.
    switch (Es5kMsudScreen) {
        case 1:
            if (Es5kAutoRegulation == 1)
                AutomaticLayout(l);
            else
                ManualLayout(l);
            CommonToBothLayouts(l);
            break;
        case 3:
        case 7:
            l.Picture(ScreenPictures[Es5kMsudScreen]);
            break;
        case 4:
            BarChartScreen(l);
            break;
        case 5:
        case 6:
            l.Picture(ScreenPictures[Es5kMsudScreen]);
            // The page number is printed at the top right of screens 5 and 6 only.
            l.Number(475, 17, Es5kMsudPage, Grey);
            break;
        default:
            break;
    }
}

// Indices into CabViews compared with OpenCabView in es5k_DrawOverlay.
constexpr int32_t PlanView = 1, VestibuleView1 = 2, VestibuleView2 = 3;

// A vestibule needle from radius 14 to 40 about its centre.
void PanelNeedle(int32_t cx, int32_t cy, double a) {
    // Drawn in screen pixels from the view's origin, not through a Layout scale.
    qb::DrawLine2D(static_cast<float>(cx + RoundInt(14.0 * std::cos(a))), static_cast<float>(cy + RoundInt(14.0 * std::sin(a))),
                   static_cast<float>(cx + RoundInt(40.0 * std::cos(a))), static_cast<float>(cy + RoundInt(40.0 * std::sin(a))),
                   Black, 255, 2.0f, 0);
}

}  // namespace

std::string StatusLine() {
    const Wheelset& first = WheelsetOf(1);
    return "V=" + std::to_string(Es5kSpeedSetpoint) + "  Imax=" + std::to_string(RoundInt(Es5kCurrentLimit)) +
           "  Ia=" + std::to_string(RoundInt(first.ArmatureCurrent)) +
           "  Ib=" + std::to_string(RoundInt(first.FieldCurrent));
}

}  // namespace es5k

using namespace es5k;

void es5k_RenderDisplays() {
    // Rebuilt on every call from the current screen size, so a resize changes the scale at once.
    const Layout l{static_cast<float>(ScreenWidth) / LayoutWidth, static_cast<float>(ScreenHeight) / LayoutHeight};
    // Begin2D/End2D sit inside the texture pass, so everything DrawScreen draws goes into
    // Es5kDisplayTexture.
    qb::StartRenderToTexture(Es5kDisplayTexture);
    qb::Begin2D();
    DrawScreen(l);
    if (Es5kMsudScreen > 0) {
        // Fields are not zero-padded: 9:05:03 shows as 9.5.3.
        const std::string clock = std::to_string(Hour) + "." + std::to_string(Minute) + "." + std::to_string(Second);
        l.Text(435, 369, clock, LightYellow);
    }
    qb::End2D();
    qb::EndRenderToTexture();
}

void es5k_DrawOverlay() {
    const int32_t w = ScreenWidth, h = ScreenHeight;
    const QbPoint mouse = qb::GetMousePos();
    // Shown while the mouse is in the rightmost third and the bottom 20 px. The width 1.33 x h/3
    // keeps roughly the 518:389 ratio; h = 768 gives 341 x 256 px.
    if (mouse.x > 2 * (w / 3) && mouse.y > h - 20)
        qb::DrawTexture2D_Simple(Es5kDisplayTexture, static_cast<float>(w - w / 3), static_cast<float>((2 * h) / 3),
                                 static_cast<float>(RoundInt(1.33 * h / 3.0)), static_cast<float>(h / 3), 0, 1);
    // The status line appears only when no cab view is open, and is centred on x = w/5 by its
    // measured width.
    if (OpenCabView <= 0) {
        const std::string text = StatusLine();
        const int32_t width = qb::GetTextWidth(MainFont, text.c_str(), 0.55f);
        qb::DrawText2D(MainFont, static_cast<float>(w / 5 - width / 2), static_cast<float>(h - 20), text.c_str(), White,
                       100, 0.55f);
    }
    // The two receiver texts sit 20 px apart above the status line's row.
    if (ShowDebugText != 0) {
        qb::DrawText2D(MainFont, static_cast<float>(w / 5), static_cast<float>(h - 60), ReceiverReply.c_str(), White,
                       196, 0.55f);
        qb::DrawText2D(MainFont, static_cast<float>(w / 5), static_cast<float>(h - 80), ReceiverOutgoing.c_str(),
                       White, 196, 0.55f);
    }
    // Stops before indexing when no view is open or the index is past the end of CabViews.
    if (OpenCabView <= 0 || OpenCabView >= static_cast<int32_t>(CabViews.size())) return;
    const CabView& view = CabViews[static_cast<std::size_t>(OpenCabView)];
    const int32_t px = view.X, py = view.Y;
    if (OpenCabView == PlanView) {
        DrawTriangleHandle(static_cast<int16_t>(px + 1208), static_cast<int16_t>(py + 775), 1.0f);
        DrawToggleIcon(static_cast<int16_t>(px + 608), static_cast<int16_t>(py + 385));
    } else if (OpenCabView == VestibuleView1 || OpenCabView == VestibuleView2) {
        const bool first = OpenCabView == VestibuleView1;
        // The first vestibule view reads values 8 and 10, the second 9 and 11. The needles start
        // from 2.618 and 4.71 rad.
        PanelNeedle(px + 609, py + 483, 0.027 * ShownValueOf(first ? 8 : 9) + 2.618);
        PanelNeedle(px + 751, py + 485, 0.026 * ShownValueOf(first ? 10 : 11) + 4.71);
    }
}
