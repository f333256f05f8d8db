// The station table: stops read in driving order for either track, their
// names in the chosen language, and the first stop ahead of the train.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/cp1251.h"
#include "platform/paths.h"
#include "program/reset.h"
#include "route/station_table.h"
#include "route/track.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/support/fake_engine.h"

namespace {

// A track of n elements on both tracks, enough for the element numbers.
void UseTrackOf(int32_t n) {
    // Fills all three track arrays, not only the two driven ones, with n + 1 default elements;
    // index 0 stays unused, so element numbers 1 to n count as on the track.
    for (int track = 1; track <= 3; ++track) EditTrackArrays()[track].assign(n + 1, TrackElement());
    TrackElementCount = n;
}

// Reads Timetable from index 1 to TimetableCount; slot 0 is never part of the table.
std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (int32_t i = 1; i <= TimetableCount; ++i) names.push_back(Timetable[i].Name);
    return names;
}

std::vector<int32_t> Elements() {
    std::vector<int32_t> elements;
    for (int32_t i = 1; i <= TimetableCount; ++i) elements.push_back(Timetable[i].Element);
    return elements;
}

// Points at the route data in the source tree, so the sample-route test reads the real shipped
// files rather than a fixture.
const std::string ShippedDataFolder = std::string(CABSIM_SOURCE_DIR) + "/data";

}  // namespace

// Each case resets all state, sets the language through a settings line, then sets the route, a
// 1000-element track and the train's element before parsing. Next is the expected NextStop index,
// 0 for an empty table, and Messages the expected MissingFileCount.
TEST(StationTableTest, LinesOfTheTable) {
    struct Case {
        const char* Name;
        int Route;
        const char* Language;
        std::vector<std::string> Lines;
        int32_t Train;  // element under the locomotive
        std::vector<std::string> Names;
        std::vector<int32_t> Elements;
        int32_t Next;
        int Messages;
    };
    const std::string longName = "Очень-длинное-название-остановочного-пункта"_cp;
    // On track 2 each stop's second number is used, so Lipki sits at 498 and Берёзовая at 118; the
    // train at 400 has passed Lipki, which gives NextStop 2. AllBehind keeps NextStop on the last
    // stop rather than past the table. In OffTheTrackSkipped, "B x" and "C 99999" each cost one
    // message and are dropped.
    const Case cases[] = {
        {"Track1", 1, "Russian.lng", {"[stations]", "Берёзовая 120 880 Beryozovaya"_cp, "", "Липки 500 300 Lipki"_cp},
         10, {"Берёзовая"_cp, "Липки"_cp}, {120, 500}, 1, 0},
        // Listed in the order of track 1: reversed for track 2, driven the
        // other way; the train has passed Lipki.
        {"Track2RunsBackwards", 2, "Russian.lng", {"Берёзовая 120 118 Beryozovaya"_cp, "Липки 500 498 Lipki"_cp},
         400, {"Липки"_cp, "Берёзовая"_cp}, {498, 118}, 2, 0},
        {"OtherLanguage", 1, "English.lng", {"Берёзовая 120 880 Beryozovaya"_cp, "Липки 500 300"_cp}, 10,
         {"Beryozovaya", ""}, {120, 500}, 1, 0},
        {"LongNameCut", 1, "Russian.lng", {longName + " 120 880"}, 10, {longName.substr(0, 25)}, {120}, 1, 0},
        {"AllBehind", 1, "Russian.lng", {"A 100 0", "B 200 0"}, 300, {"A", "B"}, {100, 200}, 2, 0},
        {"OutOfOrder", 1, "Russian.lng", {"A 100 0", "B 300 0", "C 200 0"}, 250, {"A", "B", "C"}, {100, 300, 200}, 3,
         0},
        {"Empty", 1, "Russian.lng", {"[stations]"}, 10, {}, {}, 0, 0},
        {"OffTheTrackSkipped", 1, "Russian.lng", {"A 100 0", "B x 0", "C 99999 0", "D 200 0"}, 10, {"A", "D"},
         {100, 200}, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ResetAllState();
        ParseSettingsLines({std::string("Lang=") + c.Language});
        Route = c.Route;
        UseTrackOf(1000);
        CurrentTrackElement = c.Train;
        ParseStationTableLines(c.Lines, "start_kilometers.dat");
        EXPECT_EQ(Names(), c.Names);
        EXPECT_EQ(Elements(), c.Elements);
        EXPECT_EQ(NextStop, c.Next);
        EXPECT_EQ(MissingFileCount, c.Messages);
        // Parsing only places stops; the timing fields of every stop start at zero.
        for (int32_t i = 1; i <= TimetableCount; ++i) {
            EXPECT_EQ(Timetable[i].PlannedArrival, 0.0);
            EXPECT_EQ(Timetable[i].ActualDeparture, 0.0);
        }
    }
}

// Unlike the track and signal loaders, a missing station file adds no message, and it keeps both
// the stop already in the table and NextStop.
TEST(StationTableTest, AMissingFileLeavesTheTimetableAlone) {
    ResetAllState();
    AddTimetableStop(20, "A", 0.3, 0.4);
    NextStop = 1;
    LoadStationTable("routes\\nowhere\\start_kilometers.dat");
    EXPECT_EQ(TimetableCount, 1);
    EXPECT_EQ(NextStop, 1);
    EXPECT_EQ(MissingFileCount, 0);
}

TEST(StationTableTest, TheSampleRouteFromAnyStartElement) {
    for (int route : {1, 2}) {
        SCOPED_TRACE("route " + std::to_string(route));
        ResetAllState();
        InstallFakeEngine();
        ParseSettingsLines({"Lang=Russian.lng"});
        Route = route;
        const std::string folder = ShippedDataFolder + "\\routes\\sample";
        LoadTrack(folder);
        ASSERT_GT(TrackElementCount, 500);
        CurrentTrackElement = 1;
        LoadStationTable(folder + "\\start_kilometers.dat");
        EXPECT_EQ(MissingFileCount, 0);
        std::vector<std::string> names = {"Берёзовая"_cp, "Ольховка"_cp, "Липки"_cp};
        if (route == 2) std::reverse(names.begin(), names.end());
        EXPECT_EQ(Names(), names);
        // In driving order, every stop beside a platform.
        for (int32_t i = 1; i <= TimetableCount; ++i) {
            EXPECT_TRUE(IsTrackElement(route, Timetable[i].Element));
            if (i > 1) {
                EXPECT_EQ(Timetable[i].Element > Timetable[i - 1].Element, route == 1);
            }
        }
        const std::vector<TimetableStop> table = Timetable;
        // For every start element: each stop before NextStop lies behind the train, and NextStop
        // itself is not behind unless it is the last stop, which stays chosen once everything is
        // passed.
        for (int32_t start = 1; start <= TrackElementCount; ++start) {
            CurrentTrackElement = start;
            FindNextStop();
            auto behind = [&](int32_t i) {
                return route == 1 ? table[i].Element < start : table[i].Element > start;
            };
            ASSERT_GE(NextStop, 1) << start;
            for (int32_t i = 1; i < NextStop; ++i) ASSERT_TRUE(behind(i)) << start;
            if (NextStop < TimetableCount) {
                ASSERT_FALSE(behind(NextStop)) << start;
            }
        }
    }
}
