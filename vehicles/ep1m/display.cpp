// The EP1M's microprocessor display (MSUD) and its 2D overlay. The display
// is laid out in units of a 518 x 384 area, scaled to the screen-sized 2D
// area of the render pass, which the engine maps onto the 518 x 389 texture:
// the main screen with its two dials, bars and status words, the table of
// wheel speeds and motor currents of screen 4, the fixed pictures of
// screens 3, 5, 6 and 7, and the clock on every screen that is on. The
// overlay shows the display enlarged while the mouse rests in the lower
// right corner, and the plan view's coupler handle and change-cab icon.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/cp1251.h"
#include "platform/rounding.h"
#include "render/widgets.h"
#include "state/cab_views.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/registries.h"
#include "state/resources.h"
#include "state/settings.h"
#include "state/variables.h"
#include "vehicles/ep1m/display.h"
#include "vehicles/ep1m/ep1m.h"
#include "vehicles/ep1m/logic.h"

namespace ep1m {
namespace {

// The layout is 384 units high although the texture has 389 rows: the
// bottom rows stay the background's.
constexpr float LayoutWidth = 518.0f, LayoutHeight = 384.0f;

constexpr uint32_t LightYellow = 0x55FFFF, LightRed = 0x5555FF, DarkRed = 0xA8, Yellow = 0xFFFF,
                   White = 0xFFFFFF, BoxGrey = 0x545454, Grey = 0x999999, Black = 0;

// LocoTextures slots of the screen pictures, by screen number.
constexpr int ScreenPictures[8] = {0, 5, 0, 6, 7, 8, 9, 10};

// The screen-1 dials: needle from radius 80 to 144, 0.84 rad turned at 0.
constexpr double DialOffset = 0.84, DialInner = 80.0, DialOuter = 144.0;
// The dials' centres in layout units: the speed dial at x 129, the current dial at x 384, both at
// y 325.
constexpr double SpeedDialX = 129, CurrentDialX = 384, DialY = 325;
// 100 km/h and 1000 A both turn a needle 0.92 rad past the offset, to 1.76 rad.
constexpr double RadPerKmh = 0.0092, RadPerAmpere = 0.00092;

// Sx and Sy are screen pixels per layout unit. X and Y scale a layout coordinate and round it to a
// whole pixel.
struct Layout {
    float Sx, Sy;

    float X(double x) const { return static_cast<float>(RoundInt(x * Sx)); }
    float Y(double y) const { return static_cast<float>(RoundInt(y * Sy)); }
    // Taking the smaller factor keeps text inside its place when the screen is not 518 by 384 in
    // shape.
    float TextScale() const { return 0.8f * std::min(Sx, Sy); }

    // Fills the whole 2D area with a screen picture. Each screen draws this first, so its marks
    // land on top.
    void Picture(int slot) const {
        qb::DrawTexture2D_Simple(RecordOrEmpty(LocoTextures, slot), 0.0f, 0.0f, static_cast<float>(ScreenWidth),
                                 static_cast<float>(ScreenHeight), 0, 0);
    }
    void Text(double x, double y, const std::string& text, uint32_t colour) const {
        qb::DrawText2D(MainFont, X(x), Y(y), text.c_str(), colour, 255, TextScale());
    }
    void Number(double x, double y, double value, uint32_t colour) const {
        Text(x, y, std::to_string(RoundInt(value)), colour);
    }
    // A box whose width in units is scaled before it is rounded.
    void Box(double x, double y, double width, double height, uint32_t colour) const {
        qb::DrawRectangle2D(X(x), Y(y), static_cast<float>(RoundInt(width * Sx)),
                            static_cast<float>(RoundInt(height * Sy)), colour, 255, 1);
    }
    // A black horizontal line a quarter of a layout unit thick.
    void Rule(double x1, double y, double x2) const {
        qb::DrawLine2D(X(x1), Y(y), X(x2), Y(y), Black, 255, 0.25f * Sy, 0);
    }
};

bool AutoOn() { return PositionOf(AutoRegulationSwitch) == 1; }

// The upper row of words sits at y 26 and the lower row at y 74. The "_cp" literals come from
// platform/cp1251.h. The reverser word is blank in neutral, and the brake and permission words
// appear only for values 0 and 1.
void StatusWords(const Layout& l) {
    l.Text(AutoOn() ? 33 : 58, 26, AutoOn() ? "АВТОРЕГ_НИЕ"_cp : "РУЧНОЕ"_cp, LightYellow);
    if (PressureOf(CylinderGroup1) >= 1.1f || PressureOf(CylinderGroup2) >= 1.1f) l.Text(189, 26, "ТЦ"_cp, LightRed);
    if (std::fabs(WheelsetOf(1).WheelSpeedKmh - WheelsetOf(6).WheelSpeedKmh) > 1.0f) l.Text(221, 26, "ДБ"_cp, LightRed);
    const LocoSection* first = Section(1);
    const float stage = first ? first->FieldStep : 0.0f;
    if (stage > 0.0f) l.Text(425, 26, "ОВ"_cp, LightYellow);
    l.Text(460, 26, "МПК2"_cp, LightYellow);
    if (Ep1mReverser == 1) l.Text(60, 74, "ВПЕРЕД"_cp, LightYellow);
    if (Ep1mReverser == -1) l.Text(60, 74, "НАЗАД"_cp, LightYellow);
    const Bogie& bogie = BogieOf(1);
    if (bogie.ElectricBrake == 1) l.Text(200, 74, "РЕКУПЕРАЦИЯ"_cp, LightYellow);
    if (bogie.ElectricBrake == 0) l.Text(240, 74, "ТЯГА"_cp, LightYellow);
    if (bogie.TractionPermission == 1) l.Text(390, 74, "СОБРАНА"_cp, LightYellow);
    if (bogie.TractionPermission == 0) l.Text(383, 74, "РАЗОБРАНА"_cp, DarkRed);
}

void MainScreen(const Layout& l) {
    // The bar and the number count only the controller steps above the zero zone. Controller 36
    // gives a 169-unit bar and the number 100; controller 20 gives 84.5 units and 50.
    const double c = Ep1mController;
    const double i = WheelsetOf(1).ArmatureCurrent;
    const bool autoOn = AutoOn();
    const double g6 = ShownValueOf(6);
    // The needles are 1 + Sx pixels wide.
    const float width = 1.0f + l.Sx;
    l.Picture(ScreenPictures[1]);
    StatusWords(l);
    if (c > 4.0) l.Box(14, 114, 169.0 * (c - 4.0) / 32.0, 17, DarkRed);
    // The current bar appears only from 0 up to 999 A, but the number beside it is always written.
    if (i >= 0.0 && i < 1000.0) l.Box(269, 114, 169.0 * i / 1000.0, 17, DarkRed);
    l.Text(205, 117, c > 4.0 ? std::to_string(RoundInt((c - 4.0) * 3.125)) : "0", DarkRed);
    l.Number(457, 117, i, DarkRed);
    // The black speed needle shows wheelset 1's speed. The red setpoint needle and the setpoint
    // number appear only under automatic regulation.
    DrawMsudNeedle(l.Sx, l.Sy, Black, 255, static_cast<float>(std::fabs(WheelsetOf(1).WheelSpeedKmh)), SpeedDialX,
                   DialY, DialOuter, DialInner, DialOffset, RadPerKmh, width);
    if (autoOn)
        DrawMsudNeedle(l.Sx, l.Sy, DarkRed, 255, Ep1mSpeedSetpoint, SpeedDialX, DialY, DialOuter, DialInner,
                       DialOffset, RadPerKmh, width);
    // The speed readout: a grey frame with a rule along its top, a red box for the setpoint and a
    // black box for the actual speed.
    l.Box(24, 246, 210, 21, BoxGrey);
    l.Rule(24, 247, 234);
    l.Box(62, 249, 45, 17, DarkRed);
    l.Box(158, 249, 45, 17, Black);
    if (autoOn) l.Number(72, 251, Ep1mSpeedSetpoint, Yellow);
    l.Number(171, 251, TrainSpeedAbsKmh, Yellow);
    // The current dial takes the same value 6 as the cab's armature meter. Its red needle is the
    // current limit.
    DrawMsudNeedle(l.Sx, l.Sy, Black, 255, static_cast<float>(g6), CurrentDialX, DialY, DialOuter, DialInner,
                   DialOffset, RadPerAmpere, width);
    if (autoOn)
        DrawMsudNeedle(l.Sx, l.Sy, DarkRed, 255, Ep1mCurrentLimit, CurrentDialX, DialY, DialOuter, DialInner,
                       DialOffset, RadPerAmpere, width);
    l.Box(279, 246, 210, 21, BoxGrey);
    l.Rule(279, 247, 489);
    l.Box(308, 249, 57, 17, DarkRed);
    l.Box(409, 249, 57, 17, Black);
    // The currents are written to the nearest ten, through TensOf.
    if (autoOn) l.Text(320, 251, std::to_string(TensOf(Ep1mCurrentLimit)), Yellow);
    l.Text(425, 251, std::to_string(TensOf(g6)), Yellow);
    const LocoSection* first = Section(1);
    const double stage = first ? first->FieldStep : 0.0;
    // One box for each field-weakening stage, left edge at 35k + 38. Stages 1 to 3 sit at 73, 108
    // and 143, under the labels "1 2 3" that start at 82.
    if (stage > 0.0)
        for (int k = 1; k <= RoundInt(stage); ++k) l.Box(35.0 * k + 38.0, 314, 28, 20, DarkRed);
    l.Text(82, 317, "1      2      3", White);
    const double e = EptCurrent, u = ControlVoltage;
    // The EPT bar is 170 units for 10 A and is drawn only strictly between 0 and 10. The
    // control-voltage bar is 170 units per 100 V with no limit.
    if (e > 0.0 && e < 10.0) l.Box(280, 285, 170.0 * e / 10.0, 17, DarkRed);
    l.Number(467, 288, e, DarkRed);
    l.Box(280, 328, 170.0 * u / 100.0, 17, DarkRed);
    l.Number(467, 331, u, DarkRed);
}

// Speeds on the left, currents on the right; the bars stop a little past
// their scales' ends.
void TableScreen(const Layout& l) {
    l.Picture(ScreenPictures[4]);
    // 154 units stand for 120 km/h. At 124 km/h and above, the bar is fixed at 154 × 1.03 = 158.62
    // units.
    auto speedBar = [&](double y, double v, bool beyond) { l.Box(20, y, beyond ? 154.0 * 1.03 : 154.0 * v / 120.0, 20, DarkRed); };
    auto currentBar = [&](double y, double a) {
        // 128 units stand for 1000 A. From 1160 A up, the bar stays at 148.48 units.
        l.Box(295, y, a < 1160.0 ? 128.0 * a / 1000.0 : 128.0 * 1.16, 20, DarkRed);
    };
    // The top row shows the setpoint and the current limit.
    speedBar(65, Ep1mSpeedSetpoint, Ep1mSpeedSetpoint >= 124);
    l.Text(193, 70, std::to_string(Ep1mSpeedSetpoint), DarkRed);
    currentBar(65, Ep1mCurrentLimit);
    l.Number(456, 70, Ep1mCurrentLimit, DarkRed);
    auto row = [&](double barY, double numberY, int32_t k) {
        const double v = std::fabs(WheelsetOf(k).WheelSpeedKmh), a = WheelsetOf(k).ArmatureCurrent;
        speedBar(barY, v, v >= 124.0);
        l.Number(193, numberY, v, DarkRed);
        currentBar(barY, a);
        l.Number(456, numberY, a, DarkRed);
    };
    // Wheelset 1 is drawn at bar y 97 and again as the first of the six rows. The loop puts the
    // six rows' bars at y 151, 184 and so on, down to 316.
    row(97, 102, 1);
    for (int32_t k = 1; k <= 6; ++k) row(118 + 33 * k, 123 + 33 * k, k);
}

// Screens 3 and 7 are their picture only, and 5 and 6 add a grey "1". Screen 0, screen 2 and any
// other number draw nothing.
void DrawScreen(const Layout& l) {
    switch (Ep1mMsudScreen) {
        case 1: MainScreen(l); break;
        case 3:
        case 7: l.Picture(ScreenPictures[Ep1mMsudScreen]); break;
        case 4: TableScreen(l); break;
        case 5:
        case 6:
            l.Picture(ScreenPictures[Ep1mMsudScreen]);
            l.Text(475, 17, "1", Grey);
            break;
        default: break;
    }
}

// The index in CabViews of the plan view.
constexpr int32_t PlanView = 1;

}  // namespace

// Rounds value / 10 and multiplies by ten, so 1255 gives 1260.
int32_t TensOf(double value) { return 10 * RoundInt(value / 10.0); }

void DrawMsudNeedle(float sx, float sy, uint32_t colour, int32_t alpha, float value, double cx, double cy,
                    double outer, double inner, double offset, double perUnit, float width) {
    // The end points are (cx - r cos a, cy - r sin a) for r = inner and r = outer. For a speed of
    // 0, a is 0.84 and the inner end lands at about (75.6, 265.4) in layout units.
    const double a = offset + perUnit * value;
    qb::DrawLine2D(static_cast<float>(RoundInt((cx - inner * std::cos(a)) * sx)),
                   static_cast<float>(RoundInt((cy - inner * std::sin(a)) * sy)),
                   static_cast<float>(RoundInt((cx - outer * std::cos(a)) * sx)),
                   static_cast<float>(RoundInt((cy - outer * std::sin(a)) * sy)), colour, alpha, width, 0);
}

}  // namespace ep1m

using namespace ep1m;

void ep1m_RenderDisplays() {
    // Each call redraws the whole texture, between StartRenderToTexture and EndRenderToTexture.
    const Layout l{static_cast<float>(ScreenWidth) / LayoutWidth, static_cast<float>(ScreenHeight) / LayoutHeight};
    qb::StartRenderToTexture(Ep1mDisplayTexture);
    qb::Begin2D();
    DrawScreen(l);
    if (Ep1mMsudScreen > 0) {
        // The parts are not zero-padded, so 9:05:03 reads "9.5.3".
        const std::string clock = std::to_string(Hour) + "." + std::to_string(Minute) + "." + std::to_string(Second);
        l.Text(433, 363, clock, LightYellow);
    }
    qb::End2D();
    qb::EndRenderToTexture();
}

void ep1m_DrawOverlay() {
    const int32_t w = ScreenWidth, h = ScreenHeight;
    const QbPoint mouse = qb::GetMousePos();
    // The display is enlarged only while the mouse is in the right third and within 20 pixels of
    // the bottom. It is drawn h/3 high and h × 1.33 / 3 wide at the lower right; a height of 768
    // gives 340 by 256 at y 512.
    if (mouse.x > 2 * (w / 3) && mouse.y > h - 20)
        qb::DrawTexture2D_Simple(Ep1mDisplayTexture, static_cast<float>(w - w / 3), static_cast<float>((2 * h) / 3),
                                 static_cast<float>(RoundInt(h * 1.33 / 3.0)), static_cast<float>(h / 3), 0, 1);
    // The coupler handle and the change-cab icon are drawn only in the plan view, and only if
    // CabViews holds it. They are offset from that view's origin.
    if (OpenCabView != PlanView || OpenCabView >= static_cast<int32_t>(CabViews.size())) return;
    const CabView& view = CabViews[static_cast<std::size_t>(OpenCabView)];
    DrawTriangleHandle(static_cast<int16_t>(view.X + 1446), static_cast<int16_t>(view.Y + 405), 1.0f);
    DrawToggleIcon(static_cast<int16_t>(view.X + 754), static_cast<int16_t>(view.Y + 10));
}
