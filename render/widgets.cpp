/*
 * Draws the 2D widgets the screens share and lets a few of them act on the simulation when
 * clicked. The pause menu builds on DrawPanelFrame and DrawTextLabel. Labels and buttons are
 * measured by MeasureLabel and drawn by DrawLabelIn, so a button tests the mouse against the same
 * box it draws. The menu and the value lines are tables read from index 1: ResetWidgets keeps an
 * empty entry at 0, and each add bumps the count together with the vector. A left press on the
 * handle or the icon changes WagonsCoupled, LocoReversed or OpenCabView at once, and the menu
 * reports its hovered row through OptionsMenuHover.
 */
#include "render/widgets.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/rounding.h"
#include "state/cab_views.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/resources.h"
#include "state/settings.h"
#include "state/variables.h"

namespace {

constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t Black = 0x000000;
constexpr int CabChangeIconSlot = 56;

// Keeps the raised alphas of DrawTextButton within 0 to 255.
int32_t ClampAlpha(int32_t alpha) { return std::clamp(alpha, 0, 255); }

// Lightens a colour for a frame's edge line. The sum is taken on the whole
// colour value, as the panels were designed with, and capped at white.
uint32_t Highlight(uint32_t colour) {
    // For example, 0x222222 gives 0x666666, and 0x0000CC gives 0x444510 because the carry spills
    // into the next channel. 0xDDDDDD would pass white, so it stops at 0xFFFFFF.
    return static_cast<uint32_t>(std::min<uint64_t>(uint64_t{colour} + 0x444444, 0xFFFFFF));
}

void Line(float x1, float y1, float x2, float y2, uint32_t colour, int32_t alpha, float width) {
    qb::DrawLine2D(x1, y1, x2, y2, colour, alpha, width, 0);
}

// The box of a label: as wide as the text plus a margin that grows with the
// scale, as tall as the text.
struct LabelBox {
    int32_t Width;
    int32_t Height;
};

LabelBox MeasureLabel(const std::string& text, double scale) {
    float s = static_cast<float>(scale);
    // At scale 1 the margin is 7 pixels, and at scale 2 it is 14.
    return {qb::GetTextWidth(MainFont, text.c_str(), s) + RoundInt(7 * scale),
            qb::GetTextHeight(MainFont, text.c_str(), s)};
}

void DrawLabelIn(const LabelBox& box, const std::string& text, int16_t x, int16_t y, double scale, int32_t boxAlpha,
                 int32_t textAlpha, uint32_t boxColour, uint32_t textColour) {
    // The box goes first so the text lands on top of it.
    qb::DrawRectangle2D(x, y, static_cast<float>(box.Width), static_cast<float>(box.Height), boxColour, boxAlpha, 1);
    // At scale 1 the text sits 4 pixels in from the box's left edge (−7 + 11) and level with its
    // top (−14 + 14).
    qb::DrawText2D(MainFont, static_cast<float>(x - 7 + RoundInt(11 * scale)),
                   static_cast<float>(y - 14 + RoundInt(14 * scale)), text.c_str(), textColour, textAlpha,
                   static_cast<float>(scale));
}

}  // namespace

// Options menu -------------------------------------------------------------------

bool AddOptionsMenuItem(const std::string& text, uint8_t kind) {
    // The check comes before the push so the byte count cannot wrap, and the vector stays one
    // longer than the count.
    if (OptionsMenuCount >= MaxOptionsMenuItems) return false;
    OptionsMenu.push_back({text.substr(0, MaxOptionsMenuText), kind});
    ++OptionsMenuCount;
    return true;
}

void DrawPopupMenu2D(int16_t alpha) {
    // Cleared on every draw so a row from an earlier frame is not acted on once the mouse leaves
    // or the menu is empty.
    OptionsMenuHover = 0;
    if (OptionsMenuCount == 0) return;
    // Every row is as tall as the first entry's text; a check box takes a
    // square of that side in front of its text.
    int32_t h = qb::GetTextHeight(MainFont, OptionsMenu[1].Text.c_str(), 1.0f);
    auto boxRoom = [h](const OptionsMenuItem& item) { return item.Kind >= 1 ? h : 0; };
    int32_t w = 0;
    for (int i = 1; i <= OptionsMenuCount; ++i) {
        const OptionsMenuItem& item = OptionsMenu[i];
        // For example, an 80-pixel text in a check-box row 20 pixels tall needs 80 + 20 + 10 =
        // 110.
        w = std::max(w, qb::GetTextWidth(MainFont, item.Text.c_str(), 1.0f) + boxRoom(item) + 10);
    }
    int32_t menuHeight = h * OptionsMenuCount;
    int32_t x = (ScreenWidth - w) / 2;
    int32_t y = (ScreenHeight - menuHeight) / 2;
    // The frame reaches 5 pixels past the rows on every side.
    DrawPanelFrame(x - 5, y - 5, w + 10, menuHeight + 10, 0x888888, 0x222222, alpha);

    QbPoint mouse = qb::GetMousePos();
    // The bounds are strict, so a pointer exactly on an edge hovers nothing.
    bool mouseInColumn = mouse.x > x && mouse.x < x + w;
    for (int i = 1; i <= OptionsMenuCount; ++i) {
        const OptionsMenuItem& item = OptionsMenu[i];
        int32_t b = boxRoom(item);
        int32_t top = y + (i - 1) * h;
        int16_t textX = static_cast<int16_t>(x + b);
        int16_t textY = static_cast<int16_t>(top);
        // A hovered row shows its box at the menu's alpha and its text opaque. Other rows hide
        // their box (alpha 0) and draw their text at the menu's alpha.
        if (mouseInColumn && mouse.y > top && mouse.y < top + h) {
            DrawTextLabel(item.Text, textX, textY, 1.0, alpha, 255, 0x222222, White);
            OptionsMenuHover = static_cast<uint8_t>(i);
        } else {
            DrawTextLabel(item.Text, textX, textY, 1.0, 0, alpha, 0x777777, White);
        }
        if (item.Kind >= 1) {
            // With rows 20 pixels tall, the box is a 10-pixel square inset 5 pixels. A ticked
            // entry adds a 2-pixel square at 9, centred in it.
            float side = static_cast<float>(b - 10);
            qb::DrawRectangle2D(static_cast<float>(x + 5), static_cast<float>(top + 5), side, side, White, alpha, 0);
        }
        if (item.Kind == 2) {
            float side = static_cast<float>(b - 18);
            qb::DrawRectangle2D(static_cast<float>(x + 9), static_cast<float>(top + 9), side, side, White, alpha, 1);
        }
    }
}

// Plain widgets -----------------------------------------------------------------

void DrawPanelFrame(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t topColour, uint32_t bottomColour,
                    int32_t alpha) {
    float fx = static_cast<float>(x), fy = static_cast<float>(y);
    float right = static_cast<float>(x + width), bottom = static_cast<float>(y + height);
    // Corners in the engine's order: top left, top right, bottom right, bottom left.
    qb::DrawRectangle2D_Fill_VertexColor(fx, fy, static_cast<float>(width), static_cast<float>(height), topColour,
                                         topColour, bottomColour, bottomColour, alpha, alpha, alpha, alpha);
    // The outline is 64 steps more opaque than the fill, capped at opaque.
    int32_t outlineAlpha = std::min(alpha + 64, 255);
    Line(fx, fy, right, fy, Black, outlineAlpha, 0.5f);
    Line(right, fy, right, bottom, Black, outlineAlpha, 0.5f);
    Line(right, bottom, fx, bottom, Black, outlineAlpha, 0.5f);
    Line(fx, bottom, fx, fy, Black, outlineAlpha, 0.5f);
    // The lighter lines run one pixel inside the top and bottom edges and stop one pixel short of
    // the right.
    Line(fx, fy + 1, right - 1, fy + 1, Highlight(topColour), alpha, 1.0f);
    Line(fx, bottom - 1, right - 1, bottom - 1, Highlight(bottomColour), alpha, 1.0f);
}

void DrawTextLabel(const std::string& text, int16_t x, int16_t y, double scale, int32_t boxAlpha, int32_t textAlpha,
                   uint32_t boxColour, uint32_t textColour) {
    DrawLabelIn(MeasureLabel(text, scale), text, x, y, scale, boxAlpha, textAlpha, boxColour, textColour);
}

bool DrawTextButton(const std::string& text, int16_t x, int16_t y, double scale, int32_t boxAlpha, int32_t textAlpha,
                    uint32_t boxColour, uint32_t textColour) {
    LabelBox box = MeasureLabel(text, scale);
    QbPoint mouse = qb::GetMousePos();
    // These bounds are inclusive, unlike the menu's strict test.
    bool over = mouse.x >= x && mouse.x <= x + box.Width && mouse.y >= y && mouse.y <= y + box.Height;
    if (!over) {
        DrawLabelIn(box, text, x, y, scale, boxAlpha, textAlpha, boxColour, textColour);
        return false;
    }
    // Under the mouse the text turns nearly opaque and the box brightens by
    // the same amount; the box cannot go past opaque.
    int32_t raise = 254 - textAlpha;
    // For example, text alpha 150 with box alpha 100 gives a raise of 104, so the text draws at
    // 254 and the box at 204.
    DrawLabelIn(box, text, x, y, scale, ClampAlpha(boxAlpha + raise), ClampAlpha(textAlpha + raise), boxColour,
                textColour);
    return qb::IsLeftMouseButtonPressed() != 0;
}

void DrawTriangleHandle(int16_t x, int16_t y, float size) {
    double s = size;
    float width = static_cast<float>(RoundInt(2 * s));
    uint32_t colour = 0x0000AA;
    int32_t opening = 0;
    QbPoint mouse = qb::GetMousePos();
    // The handle answers inside a square reaching 10 × size from its point.
    if (std::fabs(mouse.x - x) < 10 * s && std::fabs(mouse.y - y) < 10 * s) {
        width = static_cast<float>(RoundInt(3 * s));
        colour = 0x0000FF;
        if (qb::IsLeftMouseButtonPressed()) {
            // The coupling only gives way while it is not stretched tight:
            // with slack left, or while the locomotive pushes the train.
            bool givesWay = CouplerSlack < CouplerSlackMax - 0.05 || LocoNetForce < 0;
            // At size 2 the arms spread 14 pixels when the coupling gives way and 2 pixels
            // otherwise, so a failed pull still shows a little movement.
            opening = givesWay ? RoundInt(7 * s) : RoundInt(s);
            if (givesWay) WagonsCoupled = 0;
        }
    }
    float fx = x, fy = y, arm = static_cast<float>(10 * s), open = static_cast<float>(opening);
    // The handle is a horizontal arm with two slanted arms from its ends; opening pushes their
    // free ends apart.
    Line(fx, fy, fx + arm, fy, colour, 255, width);
    Line(fx + open, fy + arm, fx, fy, colour, 255, width);
    Line(fx + arm, fy, fx + arm - open, fy - arm, colour, 255, width);
}

void DrawToggleIcon(int16_t x, int16_t y) {
    // A slot that is out of range or empty leaves the icon undrawn.
    int32_t texture = CabChangeIconSlot < static_cast<int>(ResTextures.size()) ? ResTextures[CabChangeIconSlot] : 0;
    if (texture == 0) return;
    int16_t w = 0, h = 0;
    ReadTextureSize(texture, w, h);
    QbPoint mouse = qb::GetMousePos();
    // The icon takes clicks only under the mouse and below 1 km/h; otherwise it is drawn faint at
    // alpha 64.
    bool live = mouse.x > x && mouse.x < x + w && mouse.y > y && mouse.y < y + h && TrainSpeedAbsKmh < 1;
    qb::DrawTexture2D(texture, x, y, w, h, 0.0f, live ? 255 : 64, White, 0, 0, 0);
    if (live && qb::IsLeftMouseButtonPressed()) {
        LocoReversed = LocoReversed ? 0 : 1;
        // Setting the view to 0 closes the plan as the cab changes.
        OpenCabView = 0;
    }
}

// Panel value lines -------------------------------------------------------------

void RegisterAnimatedValue(const float& value, uint32_t colour, int16_t x1, float fullScale, int16_t y1, int16_t x2,
                           int16_t y2, int16_t width, int16_t panel) {
    // Stores the value's address, which is why the header forbids temporaries and entries of
    // growing tables.
    PanelValueLines.push_back({&value, nullptr, 0, fullScale, x1, y1, x2, y2, colour, width, panel});
    ++PanelValueLineCount;
}

void RegisterAnimatedValue(float (*read)(int32_t key), int32_t key, uint32_t colour, int16_t x1, float fullScale,
                           int16_t y1, int16_t x2, int16_t y2, int16_t width, int16_t panel) {
    PanelValueLines.push_back({nullptr, read, key, fullScale, x1, y1, x2, y2, colour, width, panel});
    ++PanelValueLineCount;
}

float PanelValueLineValue(const PanelValueLine& line) {
    if (line.Value) return *line.Value;
    if (line.Read) return line.Read(line.Key);
    return 0.0f;
}

void DrawPanelValueLines() {
    // Nothing is drawn unless the information layer is on and a view is open.
    if (ShowInfo != 1 || OpenCabView <= 0) return;
    for (int i = 1; i <= PanelValueLineCount; ++i) {
        const PanelValueLine& line = PanelValueLines[i];
        if (line.Panel != OpenCabView) continue;
        // A line without a full scale stays dark instead of dividing by zero;
        // the share is capped before rounding so a wild value cannot overflow.
        double share = line.FullScale != 0.0f ? 255.0 * PanelValueLineValue(line) / line.FullScale : 0.0;
        // For example, with full scale 5, a value of 2.5 gives a share of 127.5, which rounds to
        // about 128. A value of 10 gives 510 and is clamped to 255; negative or non-finite values
        // give 0.
        int32_t alpha = std::isfinite(share) ? RoundInt(std::clamp(share, 0.0, 255.0)) : 0;
        float x1 = line.X1, y1 = line.Y1, x2 = line.X2, y2 = line.Y2;
        Line(x1, y1, x2, y2, line.Colour, alpha, static_cast<float>(line.Width));
        // Thin lines get a brighter core so they still read at low values.
        if (line.Width <= 5) Line(x1, y1, x2, y2, line.Colour, std::min(alpha + 64, 255), 1.0f);
    }
}

void ResetWidgets() {
    // Refills each table with its single empty entry 0, matching the zero counts.
    OptionsMenu.assign(1, OptionsMenuItem());
    OptionsMenuCount = 0;
    OptionsMenuHover = 0;
    PanelValueLines.assign(1, PanelValueLine());
    PanelValueLineCount = 0;
}
