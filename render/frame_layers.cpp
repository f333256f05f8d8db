/*
 * Draws the frame's own 2D layers over the cab view: the info windows, panel effects, messages and
 * score, keypad buttons, loading progress, pointer and network text. Each function reads the
 * shared globals and draws at once in screen pixels. A few also write state back: the timetable
 * widens TimetableColumnX, the briefing can switch InfoWindowMode, the message layer resets
 * MessageTextScale, the pointer stores CursorTriangle and the buttons set Pressed.
 * ResetFrameLayers returns the scale, the column and the pointer to their start.
 */
#include "render/frame_layers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "circuits/heating.h"
#include "dynamics/klub.h"
#include "links/message_log.h"
#include "links/network.h"
#include "platform/rounding.h"
#include "render/driving_evaluation.h"
#include "render/hud.h"
#include "render/widgets.h"
#include "render/world_pass.h"
#include "route/scenario.h"
#include "route/station_table.h"
#include "route/track.h"
#include "state/cab_views.h"
#include "state/input_state.h"
#include "state/language.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/registries.h"
#include "state/resources.h"
#include "state/settings.h"
#include "state/variables.h"

namespace {

constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t Black = 0x000000;

// Shared texture slots of the layers.
constexpr int SmokeSlot = 7;
constexpr int ShadeSlot = 8;
constexpr int FirstFireSlot = 18;
constexpr int PaperSlot = 50;

constexpr int BriefingEndText = 120;
constexpr int NetworkTrainText = 127;

void Text(float x, float y, const std::string& text, uint32_t colour, int32_t alpha, float scale) {
    qb::DrawText2D(MainFont, x, y, text.c_str(), colour, alpha, scale);
}

int32_t Width(const std::string& text, float scale) { return qb::GetTextWidth(MainFont, text.c_str(), scale); }

// A slot past the loaded textures gives 0, so a short ResTextures list is never read out of range.
int32_t SharedTexture(int slot) { return slot < static_cast<int>(ResTextures.size()) ? ResTextures[slot] : 0; }

void Picture(int slot, float x, float y, float width, float height, int32_t alpha, uint32_t tint) {
    qb::DrawTexture2D(SharedTexture(slot), x, y, width, height, 0.0f, alpha, tint, 0, 0, 0);
}

// A time of day from a fraction of a day; a negative span shows its size.
std::string SpanText(double dayFraction) { return TimeOfDayText(std::fabs(dayFraction)); }

// Lists count from index 1, and each count is capped at its vector's last index. With no lines in
// either list, the window switches to timetable mode and draws nothing this frame.
void DrawBriefing() {
    const int b = std::min<int>(BriefingLineCount, static_cast<int>(BriefingLines.size()) - 1);
    const int r = std::min<int>(RestrictionLineCount, static_cast<int>(RestrictionLines.size()) - 1);
    if (b <= 0 && r <= 0) {
        InfoWindowMode = 2;
        return;
    }
    int32_t width = 0;
    // The sheet is as wide as the widest line at scale 0.75, plus 5 px.
    for (int k = 1; k <= b; ++k) width = std::max(width, Width(BriefingLines[k], 0.75f));
    for (int k = 1; k <= r; ++k) width = std::max(width, Width(RestrictionLines[k], 0.75f));
    // One row per line plus one for the closing text, 20 px each plus 10. For example, 3 briefing
    // and 2 restriction lines give a sheet 130 px tall, with the closing text at y 100.
    Picture(PaperSlot, 0, 0, static_cast<float>(width + 5), static_cast<float>((b + r + 1) * 20 + 10), 225, White);
    for (int k = 1; k <= b; ++k) Text(5, static_cast<float>((k - 1) * 20), BriefingLines[k], Black, 200, 0.75f);
    for (int k = 1; k <= r; ++k)
        Text(3, static_cast<float>((k - 1) * 20 + b * 20), RestrictionLines[k], Black, 200, 0.75f);
    Text(3, static_cast<float>((b + r) * 20), LangText[BriefingEndText], 0x0000DD, 200, 0.75f);
}

// The stop's kilometre on the driven track, counted from 1.
int32_t KilometreOf(int32_t element) {
    int32_t track = DrivenTrack();
    // An element not on the driven track shows as kilometre 1.
    if (!IsTrackElement(track, element)) return 1;
    // The cast truncates: a position of 2500 gives 2 + 1 = 3.
    return static_cast<int32_t>(TrackArrays[track][element].Position / 1000) + 1;
}

// Rows are 16 px apart over a half-transparent black band, pushed 130 px down while the info HUD
// shows (ShowInfo 1). The next stop is drawn at alpha 200 and the others at 100.
void DrawTimetable() {
    const int count = std::min<int>(TimetableCount, static_cast<int>(Timetable.size()) - 1);
    const int32_t o = 130 * ShowInfo;
    qb::DrawRectangle2D_Fill_VertexColor(0, static_cast<float>(20 + o), 350, static_cast<float>(TimetableCount * 20 + 2),
                                         Black, Black, Black, Black, 128, 0, 0, 128);
    for (int k = 1; k <= count; ++k) {
        const TimetableStop& stop = Timetable[k];
        const int32_t a = k == NextStop ? 200 : 100;
        const float y = static_cast<float>(16 * k + o);
        const int32_t nameWidth = Width(stop.Name, 0.7f);
        Text(2, y, stop.Name, White, a, 0.7f);
        // The kilometre goes right after the name, 3 px higher, smaller and 32 fainter than the
        // name.
        Text(static_cast<float>(nameWidth + 2), y - 3, std::to_string(KilometreOf(stop.Element)), White, a - 32, 0.55f);
        // The column only grows. A long name seen once keeps the time columns pushed right until
        // ResetFrameLayers.
        TimetableColumnX = std::max(TimetableColumnX, nameWidth + 10);
        const double times[] = {stop.PlannedArrival, stop.ActualArrival, stop.PlannedDeparture, stop.ActualDeparture};
        // A time of 0 or less counts as not yet known and is left blank; columns are 50 px apart.
        for (int column = 0; column < 4; ++column)
            if (times[column] > 0)
                Text(static_cast<float>(TimetableColumnX + 50 * column), y, TimeOfDayText(times[column]), White, a + 54,
                     0.7f);
        if (stop.PlannedDeparture > 0 && stop.ActualDeparture > 0) {
            const float x = static_cast<float>(TimetableColumnX + 200);
            // SpanText drops the sign, so the sign is written here, with one colour for late and
            // another for early. A departure exactly on time shows nothing.
            double late = stop.ActualDeparture - stop.PlannedDeparture;
            if (late > 0) Text(x, y, "+" + SpanText(late), 0x0000FF, 200, 0.7f);
            if (late < 0) Text(x, y, "-" + SpanText(late), 0x00EEFF, 200, 0.7f);
        }
    }
}

// The loading lines lie over whatever the cab shows at the bottom left, often
// light gauge faces on which faint white text is lost: each line gets a dark
// backing as faint as itself, one line step high so the list reads as a block.
constexpr float LoadingLineStep = 15.0f;
void BackedText(float x, float y, const std::string& text, int32_t alpha, float scale) {
    qb::DrawRectangle2D(x, y, static_cast<float>(Width(text, scale) + 4), LoadingLineStep, Black, alpha, 1);
    Text(x, y, text, White, alpha, scale);
}

// True only for 1..127. The byte is read as signed, so 0 and anything from 128 up (200 reads as
// -56) count as no parent.
bool SignedParentInRange(uint8_t parent) {
    auto signedParent = static_cast<int8_t>(parent);
    return signedParent >= 1;
}

}  // namespace

// Any selection outside 1..6 draws nothing. Index 0 in both arrays is a placeholder that keeps
// them aligned with the selection numbers, so selection 1 shows "ConX=" and console::x.
void DrawConsoleEditorLabel() {
    static const char* const labels[] = {"", "ConX=", "ConY=", "ConZ=", "ConA=", "ConB=", "ConC="};
    const int32_t values[] = {0, console::x, console::y, console::z, console::a, console::b, console::c};
    if (ConsoleEditorSelect < 1 || ConsoleEditorSelect > 6) return;
    QbPoint mouse = qb::GetMousePos();
    DrawTextLabel(labels[ConsoleEditorSelect] + std::to_string(values[ConsoleEditorSelect]),
                  static_cast<int16_t>(mouse.x), static_cast<int16_t>(mouse.y), 1.0, 64, 128, Black, White);
}

void DrawInfoWindow() {
    if (InfoWindowMode == 1) DrawBriefing();
    else if (InfoWindowMode == 2 && ShowDebugText == 0) DrawTimetable();
}

// Does nothing unless a cab view is open. View 1 with thick smoke shows fire on each burning
// heated element. The info HUD writes each element's heat at its position, offset by cab view 1.
// At night, a view with a parent is shaded around the mouse.
void DrawPanelEffects() {
    if (OpenCabView <= 0) return;
    if (OpenCabView == 1 && SmokeLevel > 10) {
        // A three-picture flicker cycle over the second.
        int32_t f = RoundInt(TickInSecond / 7.5);
        if (f > 2) f -= 3;
        for (int k = 1; k <= HeatedElementCount && k < static_cast<int>(HeatedElements.size()); ++k) {
            const HeatedElement& e = HeatedElements[k];
            if (e.HeatState != 1) continue;
            float side = static_cast<float>(e.X2 - e.X1);
            // A square as wide as the element, standing on its lower edge; SmokeLevel 20 gives
            // alpha 90.
            Picture(FirstFireSlot + f, e.X1, e.Y2 - side, side, side, 2 * SmokeLevel + 50, White);
        }
    }
    if (ShowInfo == 1) {
        const CabView& plan = RecordOrEmpty(CabViews, 1);
        for (int k = 1; k <= HeatedElementCount && k < static_cast<int>(HeatedElements.size()); ++k) {
            const HeatedElement& e = HeatedElements[k];
            if (e.View != OpenCabView) continue;
            Text(static_cast<float>(e.X1 + plan.X), static_cast<float>(e.Y1 + plan.Y), FixedText(e.Heat, 2), White,
                 128, 0.6f);
        }
    }
    // OpenCabView is checked against the size before CabViews is indexed.
    if (NightFlag == 1 && OpenCabView < static_cast<int32_t>(CabViews.size()) &&
        SignedParentInRange(CabViews[OpenCabView].Parent)) {
        QbPoint mouse = qb::GetMousePos();
        const float w = ScreenWidth;
        // A square twice the screen width, centred on the mouse. The machine-room light lowers the
        // alpha from 255 to 175.
        Picture(ShadeSlot, mouse.x - w, mouse.y - w, 2 * w, 2 * w, 255 - 80 * MachineRoomLightOn, White);
    }
}

// The texture's alpha is SmokeLevel, so smoke shows only above 10.
void DrawCabSmoke() {
    if (SmokeLevel <= 10) return;
    const float h = ScreenHeight;
    // The smoke rises one screen height a second.
    int32_t s = RoundInt(TickInSecond * h / TicksPerSecond);
    Picture(SmokeSlot, 0, static_cast<float>(-s), ScreenWidth, h, SmokeLevel, White);
    Picture(SmokeSlot, 0, h - static_cast<float>(s), ScreenWidth, h, SmokeLevel, White);
}

void DrawScreenMessageAndScore() {
    const int32_t w = ScreenWidth;
    // The message shows only while its alpha is strictly between 0 and 255, at mid-screen or below
    // the info HUD and timetable, whichever is lower. For example, ShowInfo 1 and 10 stops give
    // 355 against 300 on a 600 px screen.
    if (ScreenMessageAlpha > 0 && ScreenMessageAlpha < 255) {
        int32_t y = std::max(ScreenHeight / 2, 150 * ShowInfo + 5 + 20 * TimetableCount);
        Text(0, static_cast<float>(y), ScreenMessage, 0xEEFF9D, ScreenMessageAlpha, static_cast<float>(MessageTextScale));
    } else {
        // A scale raised for one message lasts only while that message shows.
        MessageTextScale = DefaultMessageTextScale;
    }
    std::string score = std::to_string(DriverScore);
    // Right-aligned 2 px from the edge. The score line below it takes one colour when it starts
    // with '+' and another otherwise.
    Text(static_cast<float>(w - Width(score, 0.75f) - 2), 0, score, White, 200, 0.75f);
    if (ScoreLineAlpha > 0) {
        uint32_t colour = ScoreLine.rfind('+', 0) == 0 ? 0x33FF33 : 0x3333FF;
        Text(static_cast<float>(w - Width(ScoreLine, 0.65f) - 2), 15, ScoreLine, colour, ScoreLineAlpha, 0.65f);
    }
}

void DrawOverlayButtons() {
    // Picture 0 means none is open; an index past the pictures is ignored too.
    if (OpenOverlayPicture == 0 || OpenOverlayPicture >= OverlayPictures.size()) return;
    const OverlayPicture& picture = OverlayPictures[OpenOverlayPicture];
    const QbPoint mouse = qb::GetMousePos();
    const bool held = qb::IsLeftMouseButtonPressed() != 0;
    for (int k = 1; k <= OverlayButtonCount && k < static_cast<int>(OverlayButtons.size()); ++k) {
        OverlayButton& button = OverlayButtons[k];
        if (button.Picture != OpenOverlayPicture) continue;
        // Buttons are laid out from the picture's left edge, which sits ShownWidth in from the
        // right of the screen. A 1024 px screen, width 200 and button x 30 give 854.
        auto bx = static_cast<int16_t>(ScreenWidth - RoundInt(picture.ShownWidth) + button.X);
        auto by = static_cast<int16_t>(picture.Y + button.Y);
        // The comparisons are strict, so a pointer exactly on a button's border is not under it.
        bool under = bx < mouse.x && mouse.x < bx + button.Width && by < mouse.y && mouse.y < by + button.Height;
        if (!under) continue;
        if (held) {
            qb::DrawRectangle2D(bx, by, button.Width, button.Height, 0x00FFFF, 64, 1);
            // Pressed is set here and is not cleared by this layer.
            button.Pressed = 1;
        }
        qb::DrawRectangle2D(bx, by, button.Width, button.Height, White, 128, 0);
    }
}

void DrawLoadingProgress() {
    // Drawn only below 99 % and not on a computer marked weak; the first line sits three quarters
    // of the way down.
    if (LoadingPercent >= 99 || WeakComputer != 0) return;
    const int32_t top = 3 * ScreenHeight / 4;
    BackedText(0, static_cast<float>(top), "Loading " + std::to_string(LoadingPercent) + "%", 128, 0.6f);
    // The problems fade as loading goes on and are gone by 64 %.
    const int32_t count = std::min<int32_t>(MissingFileCount, static_cast<int32_t>(MissingFiles.size()) - 1);
    // At most 16 lines, newest first from the end of MissingFiles, each 15 px below the last,
    // stopping at the bottom line. The alpha is 128 minus twice the percent, so 30 % gives 68.
    for (int32_t i = 0; i < count && i < 16 && 2 * LoadingPercent < 128; ++i) {
        int32_t y = top + 15 + 15 * i;
        if (y >= ScreenHeight - 15) break;
        BackedText(0, static_cast<float>(y), MissingFiles[count - i], 128 - 2 * LoadingPercent, 0.6f);
    }
}

// By default the tip sits at the mouse, with the other corners 10 px right-down and 10 px down.
// Within 2 px of an edge, in its middle third, the corners move so that the tip points out of the
// screen.
void DrawMousePointer() {
    const QbPoint mouse = qb::GetMousePos();
    const int32_t mx = mouse.x, my = mouse.y;
    const int32_t w = ScreenWidth, h = ScreenHeight;
    CursorPoint second{mx + 10, my + 10}, third{mx, my + 10};
    const bool sideBand = h / 3 < my && my < 2 * h / 3;
    const bool edgeBand = w / 3 < mx && mx < 2 * w / 3;
    if (mx < 2 && sideBand) second = {mx + 10, my - 10}, third = {mx + 10, my + 10};
    if (mx > w - 2 && sideBand) second = {mx - 10, my - 10}, third = {mx - 10, my + 10};
    if (my < 2 && edgeBand) second = {mx + 10, my + 10}, third = {mx - 10, my + 10};
    if (my > h - 2 && edgeBand) second = {mx + 10, my - 10}, third = {mx - 10, my - 10};
    CursorTriangle = {CursorPoint{mx, my}, second, third};
    QbPoint2D points[3];
    for (int k = 0; k < 3; ++k)
        points[k] = {static_cast<float>(CursorTriangle[k].X), static_cast<float>(CursorTriangle[k].Y)};
    // The filled triangle is then outlined edge by edge in light grey, both at CursorAlpha.
    qb::DrawPolygon2D(points, 2, 0x0000FF, CursorAlpha);
    for (int k = 0; k < 3; ++k) {
        const QbPoint2D& a = points[k];
        const QbPoint2D& b = points[(k + 1) % 3];
        qb::DrawLine2D(a.x, a.y, b.x, b.y, 0xDDDDDD, CursorAlpha, 1.0f, 0);
    }
}

// In multiplayer, shows this train's number and the partner's train number, type, element, wagon
// count and speed. The message log is taken once per frame, and its empty lines leave gaps. The
// version label is drawn at the bottom left in every mode.
void DrawNetworkLines() {
    const float x = static_cast<float>(ScreenWidth - 300);
    if (MultiPlayer != 0) {
        Text(x, 2, LangText[NetworkTrainText] + std::to_string(NetLogin.TrainNumber), White, 128, 0.7f);
        const PartnerMessageRecord& p = PartnerMessage;
        std::string partner = std::to_string(p.TrainNumber) + " " + std::to_string(p.LocomotiveType) + " " +
                              std::to_string(p.Element) + " " + std::to_string(p.WagonCount) + " " +
                              FixedText(p.Speed, 2);
        Text(x, 20, partner, White, 128, 0.7f);
    }
    const MessageLogTexts log = MessageLogSnapshot();
    for (int k = 1; k <= MessageLogLines; ++k)
        if (!log[k].empty()) Text(x, static_cast<float>(12 * k + 25), log[k], White, 128, 0.7f);
    Text(1, static_cast<float>(ScreenHeight - 18), VersionLabel, White, 100, 0.55f);
}

// Returns the layers' carried-over state to its start: the default message scale, column x 0 and
// an empty pointer triangle.
void ResetFrameLayers() {
    MessageTextScale = DefaultMessageTextScale;
    TimetableColumnX = 0;
    CursorTriangle = {};
}
