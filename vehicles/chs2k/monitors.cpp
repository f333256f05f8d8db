// The ChS2K's two desk monitors, drawn in 2D into their render textures on
// a 512 x 384 grid scaled to the screen's size (the 2D space while
// rendering into a texture is the screen's). Monitor 1: the clock, the
// KLUB's data, the direction, mode, position and field stage, the current
// bars by grouping, the setpoint and the next station. Monitor 2: the
// brake pipe, the equalising reservoir and the line voltage.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "dynamics/klub.h"
#include "dynamics/safety_speed_control.h"
#include "platform/cp1251.h"
#include "route/station_table.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/registries.h"
#include "state/resources.h"
#include "state/settings.h"
#include "vehicles/chs2k/chs2k.h"
#include "vehicles/chs2k/logic.h"

namespace chs2k {
namespace {

constexpr float GridWidth = 512.0f, GridHeight = 384.0f;
constexpr uint32_t TextColour = 0xEFFFF5;
constexpr uint32_t Black = 0x000000;
constexpr int Monitor1Background = 6;
constexpr int Monitor2Background = 7;

// Bars go off the scale at this current; their numbers stay.
constexpr float BarLimit = 800.0f;
constexpr float BarPerAmp = 0.485f;
constexpr float BarHeight = 9.0f;
constexpr float BarX = 63.0f, NumberX = 465.0f;
// A stop counts as near within this many track elements.
constexpr int32_t NearElements = 50;
constexpr std::size_t StationNameShown = 7;

struct Grid {
    float Sx, Sy;
    float X(float x) const { return std::nearbyint(x * Sx); }
    float Y(float y) const { return std::nearbyint(y * Sy); }
    void Text(float x, float y, const std::string& text, float scale, uint32_t colour = TextColour) const {
        qb::DrawText2D(MainFont, X(x), Y(y), text.c_str(), colour, 255, scale * Sy);
    }
    void Bar(float y, float value) const {
        if (value >= BarLimit) return;
        qb::DrawRectangle2D(X(BarX), Y(y), std::nearbyint(std::max(value, 0.0f) * BarPerAmp * Sx),
                            std::nearbyint(BarHeight * Sy), TextColour, 255, 1);
    }
};

Grid ScreenGrid() {
    return {static_cast<float>(ScreenWidth) / GridWidth, static_cast<float>(ScreenHeight) / GridHeight};
}

std::string Fixed(double value, int decimals) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

void Background(int slot) {
    qb::DrawTexture2D_Simple(RecordOrEmpty(LocoTextures, slot), 0.0f, 0.0f, static_cast<float>(ScreenWidth),
                             static_cast<float>(ScreenHeight), 0, 0);
}

void Texts(const Grid& g) {
    const bool map = KlubMapActive == 1;
    g.Text(47, 31, HourText + ":" + MinuteText, 1.49f);
    g.Text(458, 56, map ? "ЭК"_cp : std::to_string(AlsnFrequency), 1.0f);
    if (map) {
        g.Text(64, 107, std::to_string(PermittedSpeed), 1.0f, Black);
        g.Text(254, 106, std::to_string(TargetSpeed), 1.0f);
        g.Text(60, 174, Fixed(LineCoordinate / 1000.0, 3), 1.0f);
        g.Text(160, 106, KlubLine1, 1.0f);
    }
    g.Text(226, 144, KlubLine2, 0.8f);
    g.Text(250, 173, KlubInput, 1.0f);
    const int8_t direction = RecordOrEmpty(Bogies, 1).Direction;
    if (direction == 1) g.Text(130, 210, "ВПЕРЕД"_cp, 0.9f);
    if (direction == -1) g.Text(130, 210, "НАЗАД"_cp, 0.9f);
    g.Text(466, 208, KlubShuntingMode == 1 ? "М"_cp : "П"_cp, 1.0f);
    const LocoSection* section = Section();
    g.Text(335, 209, Fixed(section ? section->TapPosition : 0.0, 0), 1.27f);
    g.Text(335, 238, Fixed(section ? section->FieldStep : 0.0, 0), 1.27f);
}

// The traction rows all show wheelset 1's current; their bars follow the
// grouping: one in series, two in series-parallel, three in parallel.
void CurrentRows(const Grid& g) {
    const float t = Position();
    const float i1 = ArmatureCurrentOf(1);
    const bool seriesParallelOn = t > 20.0f && t <= TopPosition;
    const bool parallel = t > 34.0f && t <= TopPosition;
    if (seriesParallelOn) g.Bar(275, i1);
    if (t > 20.0f && t <= 34.0f) g.Text(NumberX, 274, Fixed(i1, 0), 1.0f);
    g.Bar(298, i1);
    g.Text(NumberX, 294, Fixed(i1, 0), 1.0f);
    if (parallel) {
        g.Bar(320, i1);
        g.Text(NumberX, 315, Fixed(i1, 0), 1.0f);
    }
    g.Bar(342, Chs2kCurrentSetpoint);
    g.Text(NumberX, 340, Fixed(Chs2kCurrentSetpoint, 0), 1.0f);
}

}  // namespace

std::string NextStationName() {
    if (KlubMapActive != 1) return "";
    const int32_t count = std::min<int32_t>(TimetableCount, static_cast<int32_t>(Timetable.size()) - 1);
    // Without a timetable there is no stop to name.
    if (count < 1) return "";
    int32_t index = 1;
    for (int32_t i = 1; i <= count; ++i)
        if (std::abs(Timetable[static_cast<std::size_t>(i)].Element - CurrentTrackElement) < NearElements) index = i;
    return Timetable[static_cast<std::size_t>(index)].Name.substr(0, StationNameShown);
}

}  // namespace chs2k

using namespace chs2k;

void chs2k_RenderDisplays() {
    const Grid g = ScreenGrid();
    qb::StartRenderToTexture(Chs2kMonitor1Texture);
    qb::Begin2D();
    Background(Monitor1Background);
    Texts(g);
    CurrentRows(g);
    g.Text(149, 57, NextStationName(), 1.0f);
    qb::End2D();
    qb::EndRenderToTexture();
}

void chs2k_RenderDisplays2() {
    const Grid g = ScreenGrid();
    qb::StartRenderToTexture(Chs2kMonitor2Texture);
    qb::Begin2D();
    Background(Monitor2Background);
    g.Text(235, 317, Fixed(ShownValueOf(BrakePipeGauge), 2), 1.6f);
    g.Text(341, 317, Fixed(ShownValueOf(EqualisingGauge), 2), 1.6f);
    g.Text(440, 317, Fixed(ShownValueOf(LineVoltageGauge), 2), 1.6f);
    qb::End2D();
    qb::EndRenderToTexture();
}
