/*
 * Draws the debug text column. The fixed lines come first, 15 px apart from y 5 to 80: clock and
 * traffic train, head and tail brakes, registration errors with the supply values, position, and
 * active troubles. The oncoming-traffic list follows from y 95, then the scheduled troubles below
 * it. Every line uses the same white text at scale 0.675; finished or inactive entries are dimmed
 * to alpha 128. The supply text is also stored in EngineDataLine, which ResetDebugLines clears.
 */
#include "render/debug_lines.h"

#include <algorithm>
#include <cstdint>

#include "dynamics/motor_models.h"
#include "dynamics/train_brakes.h"
#include "platform/cp1251.h"
#include "platform/rounding.h"
#include "render/hud.h"
#include "render/world_pass.h"
#include "route/scenario.h"
#include "route/track.h"
#include "route/traffic.h"
#include "route/trouble_entry.h"
#include "route/troubles.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/registries.h"
#include "state/settings.h"
#include "state/variables.h"

namespace {

constexpr uint32_t White = 0xFFFFFF;
constexpr int32_t LineAlpha = 227;
constexpr int32_t DoneAlpha = 128;
constexpr float LineScale = 0.675f;
constexpr int32_t LineStep = 15;
// Lists of numbers stop growing once the line is this long.
constexpr std::size_t LongLine = 250;
// The trouble that runs the oncoming train.
constexpr int OncomingTrouble = 43;
// Scheduled troubles that do not fit under each other go on here.
constexpr float SecondColumnX = 400.0f;

std::string Text(int64_t value) { return std::to_string(value); }

void Line(float x, float y, const std::string& text, int32_t alpha = LineAlpha) {
    qb::DrawText2D(MainFont, x, y, text.c_str(), White, alpha, LineScale);
}

std::string BrakeLine(const std::string& prefix, const BrakeUnit& unit) {
    // Every pressure is printed with two decimals; the piston state is printed as an integer.
    auto p = [](const Reservoir& r) { return FixedText(r.Pressure, 2); };
    return prefix + p(unit.BrakePipe) + " ЗР="_cp + p(unit.AuxReservoir) + " РК="_cp + p(unit.EptChamber) +
           " РКгр="_cp + p(unit.WorkingChamber) + " ЗК="_cp + p(unit.MainChamber) + " ТЦ="_cp +
           p(unit.BrakeCylinder) + " КДР="_cp + p(unit.DischargeChamber) + " Порш="_cp + Text(unit.State);
}

std::string PositionLine() {
    const LocoSection& head = RecordOrEmpty(LocoSections, 1);
    std::string electrification, marker;
    // The electrification is read from track 1 and the marker from the driven track. When the
    // current element is out of range for a track, its field stays empty.
    if (IsTrackElement(1, CurrentTrackElement))
        electrification = Text(TrackArrays[1][CurrentTrackElement].Electrification);
    int32_t track = DrivenTrack();
    if (IsTrackElement(track, CurrentTrackElement)) marker = TrackArrays[track][CurrentTrackElement].Marker;
    return "My track=" + Text(CurrentTrackElement) + " Perestuk=" + Text(Perestuk) +
           " Electrification=" + electrification + " strelki=" + marker + " x=" + FixedText(head.PosX, 2) +
           " y=" + FixedText(head.PosY, 2) + " Af=" + FixedText(head.SectionHeading, 1);
}

std::string TroublesLine() {
    std::string text = "Troubles:" + TroubleNumberInput + " ";
    // The arrays are indexed from 1. The length check runs before each append, so a line can end a
    // few characters past 250, and numbers after that point are dropped.
    for (int k = 1; k <= TroubleCount && k < static_cast<int>(Troubles.size()); ++k)
        if (Troubles[k].State > 0 && text.size() < LongLine) text += Text(k) + ", ";
    text += " Loc.troubles:" + LocTroubleNumberInput + " ";
    std::vector<LocTrouble> faults = LocTroublesSnapshot();
    // Only element faults whose delay has run out (Delay == 0) are listed; entries still counting
    // down are left out.
    for (std::size_t k = 1; k < faults.size(); ++k)
        if (faults[k].Delay == 0 && text.size() < LongLine) text += Text(faults[k].ElementId) + ", ";
    return text;
}

// The table is 1-based, so its usable count is size - 1. An empty table gives -1, which callers
// treat as no entries.
int OncomingCount() { return std::min<int>(OncomingTrafficCount, static_cast<int>(OncomingTraffic.size()) - 1); }

void DrawOncomingTraffic() {
    const int count = OncomingCount();
    if (count <= 0) return;
    if (OncomingTrafficIndex > 0 && OncomingTrafficIndex <= count) {
        const TSceneryTraffic& current = OncomingTraffic[OncomingTrafficIndex];
        Line(5, 95,
             "OnComing traffic=" + Text(TroubleState(OncomingTrouble)) + " track=" + Text(PartnerTrain.Element) +
                 " traf path=" + Text(RoundInt(current.Elapsed * current.Speed)) +
                 " my path=" + Text(RoundInt(Odometer)));
    }
    for (int k = 1; k <= count; ++k) {
        const TSceneryTraffic& entry = OncomingTraffic[k];
        // Entry k sits 15 px below the header row at y 95. The entry that is currently running is
        // drawn at full alpha.
        Line(5, static_cast<float>(LineStep * k + 95),
             "п."_cp + Text(entry.Element) + " V=" + FixedText(RoundInt(entry.Speed), 2),
             k == OncomingTrafficIndex ? LineAlpha : DoneAlpha);
    }
}

void DrawSceneryTroubles() {
    const int count = std::min<int>(SceneryTroubleCount, static_cast<int>(SceneryTroubles.size()) - 1);
    // Starts just below the last oncoming entry. With 3 oncoming entries, that entry sits at y 140
    // and y0 is 155.
    const int32_t y0 = LineStep * std::max(0, OncomingCount()) + 110;
    const int32_t bottom = ScreenHeight - 15;
    for (int k = 1; k <= count; ++k) {
        const TSceneryTrouble& t = SceneryTroubles[k];
        std::string text = "tr=" + Text(t.Element) + " № "_cp + Text(t.TroubleNumber) +
                           " status=" + Text(static_cast<int8_t>(t.Value)) + " delay=" + Text(t.Delay);
        // Only the first two characters (bytes) of the text are shown.
        if (t.Text.size() >= 2) text += " text=" + t.Text.substr(0, 2);
        int32_t y = y0 + LineStep * k;
        int32_t alpha = t.Done ? DoneAlpha : LineAlpha;
        // Entries that would reach the bottom margin move to the second column. For example, with
        // ScreenHeight 600 and y0 110, entry 32 would be at y 590, past the bottom at 585, so it
        // goes to x 400 at y 220 + 480 - 585 = 115.
        if (y < bottom)
            Line(5, static_cast<float>(y), text, alpha);
        else
            Line(SecondColumnX, static_cast<float>(2 * y0 + LineStep * k - bottom), text, alpha);
    }
}

}  // namespace

void DrawDebugLines() {
    Line(5, 5,
         "Time " + Text(Hour) + ":" + Text(Minute) + ":" + Text(Second) +
             " Removal Traffic V=" + Text(RoundInt(3.6 * TrafficTrain.Speed)) +
             " track=" + Text(TrafficTrain.Element) + " whistle=" + Text(WhistleZone));
    // The brake lines appear only with cars attached: the head uses section 1, the tail uses the
    // last wagon group.
    if (WagonsAmount > 0) {
        Line(5, 20, BrakeLine("Данные ВР головы: ТМ="_cp, RecordOrEmpty(LocoSections, 1).Brakes));
        Line(5, 35, BrakeLine("Данные ВР хвоста: ТМ="_cp, RecordOrEmpty(WagonGroups, WagonGroupCount)));
    }
    EngineDataLine = "Udy=" + FixedText(Udy, 2) + " Udrt=" + FixedText(Udrt, 2) + " Udr=" + FixedText(Udr, 2) +
                     " Ud=" + FixedText(Ud, 2);
    Line(5, 50,
         "Repeats elem № "_cp + Text(DuplicateElementId) + " exceeded a maximum elem № "_cp +
             Text(OversizedElementId) + " Engine data " + EngineDataLine);
    Line(5, 65, PositionLine());
    Line(5, 80, TroublesLine());
    DrawOncomingTraffic();
    DrawSceneryTroubles();
}

void ResetDebugLines() { EngineDataLine.clear(); }
