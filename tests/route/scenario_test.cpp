// Scenario files: the header's overrides, and each section read from a small
// fixture onto a straight 200-element track (10 m elements along +x, posts
// every 100 m), with the bad lines of each section skipped by name.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "platform/cp1251.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "program/reset.h"
#include "route/route_objects.h"
#include "route/scenario.h"
#include "route/signals.h"
#include "route/station_table.h"
#include "route/track.h"
#include "route/traffic.h"
#include "route/troubles.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/route/route_test_support.h"
#include "tests/support/fake_engine.h"

namespace {

// Each test starts from wiped state with track 1 driven upward. Locomotive section 1 is placed at
// x = 295, inside element 30, which spans 290 to 300.
class ScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllState();
        InstallFakeEngine();
        RegisterTroubles();
        Route = 1;
        RouteDirection = 1;
        UseTrackLines(StraightTrackLines(200, 10.0), StraightTrackLines(200, 10.0, 4.0));
        // Section 1 stands in element 30.
        AddLocomotiveSection(295.0, 0.0);
        CurrentTrackElement = 30;
    }

    // ASSERT fails the test when the fixture can't be read. The name passed to ParseScenarioLines
    // is the one the error messages quote.
    static void Read(const std::string& name) {
        std::vector<std::string> lines;
        ASSERT_TRUE(ReadTextLines(RouteFixture("scenarios/" + name), lines)) << name;
        ParseScenarioLines(lines, name);
    }

    // The line numbers named by the messages about the file.
    static std::set<int> MessageLines(const std::string& fileName) {
        std::set<int> numbers;
        const std::string prefix = "Ошибка в файле "_cp + fileName + ", строка "_cp;
        // rfind at position 0 keeps only messages that start with the prefix. stoi then reads the
        // number after it and stops at the first non-digit.
        for (const std::string& message : MissingFileMessages())
            if (message.rfind(prefix, 0) == 0) numbers.insert(std::stoi(message.substr(prefix.size())));
        return numbers;
    }
};

// For example, 8:45:30 is 31530 / 86400 of a day.
double DayFraction(int hour, int minute, int second = 0) { return (hour * 3600.0 + minute * 60.0 + second) / 86400.0; }

// Fourteen tab-separated asterisks form a header line that keeps every setting.
const std::string Stars = "*\t*\t*\t*\t*\t*\t*\t*\t*\t*\t*\t*\t*\t*";

// Header line 1 with one field set and the others kept.
std::vector<std::string> HeaderWith(int field, const std::string& value) {
    std::string line;
    for (int k = 0; k < 14; ++k) line += (k ? "\t" : "") + (k == field ? value : std::string("*"));
    return {"; one value", line};
}

}  // namespace

// Derived fields are checked through their results. 0.7 in field 5 leaves a cast-iron share of
// 0.3. 1000 in field 6, with WheelDiametr at 1250, gives a ratio of 1.2. Fields 12 and 13 rebuild
// the clock: 7:30 gives 27000 s and 10:45 gives 38700 s.
TEST_F(ScenarioTest, EachHeaderFieldOverridesItsSetting) {
    struct Case {
        const char* Name;
        int Field;
        const char* Text;
        double Expected;
        double (*Value)();
    };
    const Case cases[] = {
        {"LocomotiveType", 0, "3154", 3154, [] { return double(LocomotiveType); }},
        {"WagonsAmount", 1, "20", 20, [] { return double(WagonsAmount); }},
        {"WagonsWithCondition", 2, "4", 4, [] { return double(WagonsWithCondition); }},
        {"BrakePressureOn100", 3, "50", 50, [] { return double(BrakePressureOn100); }},
        {"Adhesion", 4, "0.3", 0.3, [] { return Adhesion; }},
        {"CompoundPercentAndCastIronShare", 5, "0.7", 0.3, [] { return CastIronShoeShare; }},
        {"WheelDiametrAndRatio", 6, "1000", 1.2, [] { return WheelDiameterRatio; }},
        {"SpeedometerWearFactor", 7, "2", 2, [] { return double(SpeedometerWearFactor); }},
        {"StartMeter", 8, "42", 42, [] { return double(StartMeter); }},
        {"ChargingPressure", 9, "4.8", 4.8f, [] { return double(ChargingPressure); }},
        {"TMdensity", 10, "1.5", 1.5, [] { return double(TMdensity); }},
        {"NoAir", 11, "1", 1, [] { return double(NoAir); }},
        {"HourAndClock", 12, "7", 7 * 3600 + 30 * 60, [] { return GameClockSeconds; }},
        {"MinuteAndClock", 13, "45", 10 * 3600 + 45 * 60, [] { return GameClockSeconds; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ResetAllState();
        LocomotiveType = 523;
        // Hour is 0 when field 12 is tested, so a clock at 7:30 can only come from the header's 7.
        Hour = c.Field == 12 ? 0 : 10;
        Minute = 30;
        WheelDiametr = 1250;
        ApplyScenarioSettingsLines(HeaderWith(c.Field, c.Text), "one.sc");
        // NEAR is used because some settings are floats, such as ChargingPressure compared with
        // 4.8f.
        EXPECT_NEAR(c.Value(), c.Expected, 1e-6);
        EXPECT_EQ(MissingFileCount, 0);
    }
}

TEST_F(ScenarioTest, HeaderValuesOutOfRangeAreRefusedAndTheTrainKeepsWhatItWasBuiltFrom) {
    struct Case {
        const char* Name;
        bool TrainBuilt;
        int Field;
        const char* Text;
        double Expected;
        double (*Value)();
        bool Message;
    };
    const Case cases[] = {
        {"HourOfTwentyFive", false, 12, "25", 10, [] { return double(Hour); }, true},
        {"NegativeWagons", false, 1, "-3", 12, [] { return double(WagonsAmount); }, true},
        {"TooManyWagons", false, 1, "101", 12, [] { return double(WagonsAmount); }, true},
        {"WheelOfNoSize", false, 6, "0", 1250, [] { return double(WheelDiametr); }, true},
        {"NotANumber", false, 4, "abc", 0.25, [] { return Adhesion; }, true},
        {"MissingField", false, 13, "", 30, [] { return double(Minute); }, true},
        {"TypeCodeOnceBuilt", true, 0, "3154", 523, [] { return double(LocomotiveType); }, true},
        {"StartOnceBuilt", true, 8, "42", 5, [] { return double(StartMeter); }, true},
        {"SameWagonsOnceBuilt", true, 1, "12", 12, [] { return double(WagonsAmount); }, false},
        {"AdhesionOnceBuilt", true, 4, "0.3", 0.3, [] { return Adhesion; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ResetAllState();
        RegisterTroubles();
        LocomotiveType = 523;
        WagonsAmount = 12;
        StartMeter = 5;
        Hour = 10;
        Minute = 30;
        WheelDiametr = 1250;
        Adhesion = 0.25;
        std::vector<std::string> lines = HeaderWith(c.Field, c.Text);
        if (c.TrainBuilt) {
            ParseScenarioLines(lines, "one.sc");
        } else {
            ApplyScenarioSettingsLines(lines, "one.sc");
        }
        EXPECT_NEAR(c.Value(), c.Expected, 1e-9);
        std::set<int> named = MessageLines("one.sc");
        EXPECT_EQ(named.count(2), c.Message ? 1u : 0u);
    }
}

// Each case rebuilds the fixture state, seeds and scripts the draws, prepares the globals, reads
// one file and runs its checks. The message lines must then equal BadLines exactly and
// MissingFileCount must match, so any other message fails the case.
TEST_F(ScenarioTest, FixtureScenarios) {
    struct Case {
        const char* Name;
        const char* File;
        std::vector<int32_t> Draws;
        std::function<void()> Prepare;
        std::function<void()> Check;
        std::set<int> BadLines;
    };
    const Case cases[] = {
        {"EveryHeaderValueKept", "header_stars.sc", {},
         [] {
             // GameClockSeconds starts at 12345 to show that reading replaces it with one rebuilt
             // from Hour and Minute.
             Hour = 7;
             Minute = 30;
             WagonsAmount = 12;
             GameClockSeconds = 12345;
         },
         [] {
             EXPECT_EQ(WagonsAmount, 12);
             EXPECT_EQ(GameClockSeconds, 7 * 3600 + 30 * 60);  // only the clock, from the hour and minute
             EXPECT_EQ(ScenarioDepartureTime, 10 * 3600 + 30 * 60);
             EXPECT_EQ(TroubleState(58), 1);  // the exit signal waits for the departure
         },
         {}},
        {"TimetableWithThreeStops", "timetable.sc", {}, [] {},
         [] {
             ASSERT_EQ(TimetableCount, 3);
             EXPECT_EQ(Timetable[1].Element, 20);
             EXPECT_EQ(Timetable[1].Name, "Берёзовая"_cp);
             EXPECT_EQ(Timetable[1].PlannedArrival, 0.0);
             EXPECT_DOUBLE_EQ(Timetable[1].PlannedDeparture, DayFraction(8, 15));
             // The second name is cut to its first 25 characters.
             EXPECT_EQ(Timetable[2].Name, "Остановочный пункт Ольховка-Сортировочная"_cp.substr(0, 25));
             EXPECT_DOUBLE_EQ(Timetable[2].PlannedArrival, DayFraction(8, 30));
             EXPECT_DOUBLE_EQ(Timetable[3].PlannedArrival, DayFraction(8, 45, 30));
             EXPECT_EQ(Timetable[3].PlannedDeparture, 0.0);
             // The train stands in element 29 after reading: the first stop
             // lies behind it.
             EXPECT_EQ(CurrentTrackElement, 29);
             EXPECT_EQ(NextStop, 2);
         },
         {}},
        {"RestrictionWithBoards", "restriction.sc", {1, 5},
         [] {
             // Elements 120 and 100 are given post positions 1250 and 1350 before reading; the
             // limit then covers elements 100 to 120.
             EditTrackArrays()[1][120].Position = 1250;
             EditTrackArrays()[1][100].Position = 1350;
         },
         [] {
             // Only the driven track 1 gets the limit of 40, on 100 to 120 inclusive, while 99 and
             // 121 stay 0.
             for (int e = 100; e <= 120; ++e) EXPECT_EQ(TrackArrays[1][e].SpeedLimit, 40) << e;
             EXPECT_EQ(TrackArrays[1][99].SpeedLimit, 0);
             EXPECT_EQ(TrackArrays[1][121].SpeedLimit, 0);
             EXPECT_EQ(TrackArrays[3][110].SpeedLimit, 0);  // the traffic's copy keeps its limits
             ASSERT_EQ(RestrictionLineCount, 2);
             EXPECT_EQ(RestrictionLines[1], ":Ремонт пути"_cp);
             EXPECT_EQ(RestrictionLines[2], ": 2.2 - 2.4         :  40");
             // Boards stand 1 m into an element, at X = (e − 1) × 10 + 1: 1041 is element 105,
             // 1181 element 119 and 991 element 100. With draws 0 and 0 no board is placed, yet
             // the limit is still set.
             ASSERT_EQ(WorldObjectCount, 3);
             EXPECT_EQ(WorldObjects[1].Name, "yellow_board");
             EXPECT_NEAR(WorldObjects[1].X, 1041.0, 1e-3);  // element 105, 1 m in
             EXPECT_NEAR(WorldObjects[1].Y, -3.0, 1e-3);     // 3 m to the right
             EXPECT_EQ(WorldObjects[2].Name, "nachalo_board");
             EXPECT_NEAR(WorldObjects[2].X, 1181.0, 1e-3);
             EXPECT_EQ(WorldObjects[3].Name, "konec_board");
             EXPECT_NEAR(WorldObjects[3].X, 991.0, 1e-3);
         },
         {}},
        {"RestrictionWithoutBoards", "restriction.sc", {0, 0}, [] {},
         [] {
             EXPECT_EQ(WorldObjectCount, 0);
             EXPECT_EQ(TrackArrays[1][110].SpeedLimit, 40);
         },
         {}},
        {"TroublesAtATimeAndAtAPlace", "troubles.sc", {}, [] {},
         [] {
             ASSERT_EQ(SceneryTroubleCount, 3);
             const TSceneryTrouble& atTime = SceneryTroubles[1];
             EXPECT_EQ(atTime.Element, 5);
             EXPECT_EQ(atTime.TroubleNumber, 57);
             EXPECT_EQ(atTime.Value, 1);
             EXPECT_EQ(atTime.Delay, 300);
             EXPECT_EQ(atTime.Text, "Входной закрыт"_cp);
             EXPECT_EQ(SceneryTroubles[2].Element, 80);
             EXPECT_EQ(SceneryTroubles[2].Delay, 0);
             EXPECT_EQ(SceneryTroubles[3].Element, -90);
             EXPECT_EQ(SceneryTroubles[3].Value, 255);
             EXPECT_EQ(SceneryTroubles[3].Done, 0);
         },
         {}},
        {"BranchTrack", "branch.sc", {},
         [] {
             // Three signals stand 3 m to the right, at x 450, 1300 and 2000, for the branch
             // section to label.
             for (double x : {450.0, 1300.0, 2000.0}) {
                 TSvetofor signal;
                 signal.X = x;
                 signal.Y = -3.0;
                 Signals.push_back(signal);
             }
             SignalCount = 3;
         },
         [] {
             const std::vector<TrackElement>& track = TrackArrays[1];
             // The "b" markers land on 50, 60, 100, 110 and 120 but not 59. The single object,
             // signal_exit, stands at X 571, element 58 plus 1 m. The first two signals get route
             // indicators and the third gets none.
             for (int e : {50, 60, 100, 110, 120}) EXPECT_EQ(track[e].Marker, "b") << e;
             EXPECT_EQ(track[59].Marker, "");
             // 61 to 100 lie 3.5 m to the right; the copy track does not move.
             for (int e : {61, 80, 100}) {
                 EXPECT_NEAR(track[e].Y1, -3.5, 1e-4) << e;
                 EXPECT_FLOAT_EQ(track[e].LateralShift, 3.5f) << e;
             }
             for (int e : {60, 101, 115}) EXPECT_EQ(track[e].Y1, 0.0f) << e;
             EXPECT_EQ(TrackArrays[3][80].Y1, 0.0f);
             ASSERT_EQ(WorldObjectCount, 1);
             EXPECT_EQ(WorldObjects[1].Name, "signal_exit");
             EXPECT_EQ(WorldObjects[1].Label, "Н2"_cp);
             EXPECT_NEAR(WorldObjects[1].X, 571.0, 1e-3);
             EXPECT_EQ(Signals[1].RouteIndicator, "Н2"_cp);
             EXPECT_EQ(Signals[2].RouteIndicator, "М"_cp);
             EXPECT_EQ(Signals[3].RouteIndicator, "");
         },
         {}},
        {"Traffic", "traffic.sc", {}, [] { TrafficTrain.CarCount = 1; },
         [] {
             ASSERT_EQ(RemovalLegCount, 3);
             EXPECT_EQ(RemovalLegIndex, 1);
             const TSceneryTraffic& first = RemovalTraffic[1];
             EXPECT_EQ(RemovalTrafficElements[1], 30);
             EXPECT_EQ(RemovalTrafficSpeeds[1], 60);
             EXPECT_EQ(first.WagonCount, 3);
             EXPECT_EQ(first.WagonNames[1], "loco");
             EXPECT_EQ(first.WagonLengths[1], 18.0f);
             EXPECT_EQ(first.WagonNames[3], "boxcar");
             EXPECT_EQ(first.WagonLengths[3], 0.0f);
             // A leg without cars keeps those of the leg before, and rebuilds nothing.
             EXPECT_EQ(RemovalTraffic[2].WagonCount, 0);
             EXPECT_EQ(RemovalTraffic[2].WagonNames[1], "loco");
             EXPECT_EQ(RemovalTrafficSpeeds[2], -30);
             EXPECT_EQ(RemovalTrafficElements[3], -120);
             EXPECT_EQ(RemovalTraffic[3].WagonNames[1], "gondola");
             // Lengths given: the consist is built anew, at the first leg.
             EXPECT_EQ(TrafficTrain.CarCount, 0);
             EXPECT_EQ(TrafficTrain.Element, 30);
             EXPECT_EQ(TrafficTrain.Cars[1].X, 290.0);
             ASSERT_EQ(OncomingTrafficCount, 1);
             EXPECT_EQ(OncomingTrafficIndex, 1);
             const TSceneryTraffic& oncoming = OncomingTraffic[1];
             EXPECT_EQ(oncoming.StartTime, 8 * 3600 + 20 * 60);
             EXPECT_FLOAT_EQ(oncoming.Speed, 20.0f);
             EXPECT_EQ(oncoming.Distance, 1500);
             EXPECT_EQ(oncoming.WagonCount, 2);
             EXPECT_EQ(oncoming.WagonNames[2], "er9_pric");
         },
         {}},
        // Each bad line is skipped with a message naming its line; the good
        // lines beside it are read.
        {"BadLinesSkipped", "bad_lines.sc", {}, [] {},
         [] {
             // The good lines around each bad one are kept: one stop, trouble 5, no legs and all
             // twenty restriction lines.
             EXPECT_EQ(TimetableCount, 1);
             EXPECT_EQ(SceneryTroubleCount, 1);
             EXPECT_EQ(SceneryTroubles[1].TroubleNumber, 5);
             EXPECT_EQ(RemovalLegCount, 0);
             EXPECT_EQ(RemovalLegIndex, 0);
             EXPECT_EQ(RestrictionLineCount, 20);
             EXPECT_EQ(RestrictionLines[20], ":строка 20"_cp);
         },
         {4, 5, 8, 9, 12, 13, 35, 36}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The loop shares one fixture object, so SetUp is rerun to wipe the previous case.
        SetUp();
        RandomSeed(1);
        ScriptRandomDraws(c.Draws);
        c.Prepare();
        Read(c.File);
        c.Check();
        EXPECT_EQ(MessageLines(c.File), c.BadLines);
        EXPECT_EQ(MissingFileCount, static_cast<int32_t>(c.BadLines.size()));
    }
}

// Every case is parsed after the same two lines. Stars keeps every setting, and
// NoRepairAndEventLevels shows that the second line alone sets ScenarioNoRepair to 1 and event
// levels 1 and 10 to 11 and 20.
TEST_F(ScenarioTest, SmallSectionCases) {
    struct Case {
        const char* Name;
        std::vector<std::string> Section;
        std::function<void()> Check;
    };
    // A single branch line changes nothing. A briefing line starting with ';' is kept as text, and
    // a 100-character line is kept as an empty one. Sixty car pairs leave WagonCount at 49 though
    // a 50th name is stored. "[Timetable]" and "[timetable] " are not recognized, and lines before
    // any section are ignored.
    const Case cases[] = {
        {"OneBranchLineDoesNothing",
         {"[branch_tracks]", "60 3.5 -58 Н2"},
         [] {
             EXPECT_EQ(TrackArrays[1][60].Marker, "");
             EXPECT_EQ(WorldObjectCount, 0);
         }},
        {"ACommentLikeBriefingLineCounts",
         {"[briefing]", ";x", std::string(99, 'a'), std::string(100, 'b')},
         [] {
             ASSERT_EQ(BriefingLineCount, 3);
             EXPECT_EQ(BriefingLines[1], ";x");
             EXPECT_EQ(BriefingLines[2].size(), 99u);
             EXPECT_EQ(BriefingLines[3], "");  // too long: kept as an empty line
         }},
        {"SixtyCarPairsUseFortyNine",
         {"[removal traffic]", [] {
              std::string line = "30\t60";
              for (int k = 0; k < 60; ++k) line += "\tboxcar\t15";
              return line;
          }()},
         [] {
             EXPECT_EQ(RemovalTraffic[1].WagonCount, 49);
             EXPECT_EQ(RemovalTraffic[1].WagonNames[50], "boxcar");
         }},
        {"UnknownSectionAndLinesBeforeTheFirstAreIgnored",
         {"20\tнигде\t0\t8.00", "[Timetable]", "20\tнигде\t0\t8.00", "[timetable] ", "20\tнигде\t0\t8.00"},
         [] { EXPECT_EQ(TimetableCount, 0); }},
        {"ObjectKindsOfTheScenario",
         {"[ref]", "loco\ttraffic\\loco.vkx\ttraffic\\loco.bmp", "loco\ta.vkx\tb.bmp\tc.bmp"},
         [] {
             ASSERT_EQ(ObjRefCount, 2);
             // Paths in [ref] are prefixed with the route folder from RoutePath and its scenaries
             // folder. The repeated name loco is reported, yet both entries are counted, the
             // second with c.bmp as its night texture and Mipmap 0.
             EXPECT_EQ(ObjRefs[1].ModelPath, "routes\\fix\\scenaries\\traffic\\loco.vkx");
             EXPECT_EQ(ObjRefs[1].NightTexturePath, "");
             EXPECT_EQ(ObjRefs[2].NightTexturePath, "routes\\fix\\scenaries\\c.bmp");
             EXPECT_EQ(ObjRefs[2].Mipmap, 0);
             EXPECT_EQ(MissingFiles[1], " В REF-файлах повторяется запись loco"_cp);
         }},
        {"StaticObjectAhead",
         {"[static]", "hut\t100\t-5", "hut\t50\t5\t2.5", "hut\tfar"},
         [] {
             ASSERT_EQ(WorldObjectCount, 2);
             // Offsets are taken from section 1 at x 295: 100 m ahead gives 395, a side value of
             // −5 gives Y 5, and a fourth field gives Z 2.5. "hut far" is not added.
             EXPECT_NEAR(WorldObjects[1].X, 395.0, 1e-3);  // 100 m ahead of section 1
             EXPECT_NEAR(WorldObjects[1].Y, 5.0, 1e-3);
             EXPECT_NEAR(WorldObjects[2].Z, 2.5, 1e-3);
         }},
        {"LocomotiveFaults",
         {"[loc_troubles]", "4051\t1\t30", "4052\t4\t30"},
         [] {
             // Of the two fault lines only 4051 with 1 is kept; 4052 with 4 is not.
             ASSERT_EQ(LocTroubleCount(), 1);
             EXPECT_EQ(LocTroublesSnapshot()[1].ElementId, 4051);
             EXPECT_EQ(LocTroublesSnapshot()[1].Delay, 30);
         }},
        {"NoRepairAndEventLevels",
         {},
         [] {
             EXPECT_EQ(ScenarioNoRepair, 1);
             EXPECT_EQ(ScenarioEventLevels[1], 11);
             EXPECT_EQ(ScenarioEventLevels[10], 20);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetUp();
        RoutePath = "fix";
        std::vector<std::string> lines = {Stars, "8\t0\t11\t12\t13\t14\t15\t16\t17\t18\t19\t20\t1"};
        lines.insert(lines.end(), c.Section.begin(), c.Section.end());
        ParseScenarioLines(lines, "small.sc");
        c.Check();
    }
}

// A name that isn't found gets a not-found message with its full path. A name reaching outside the
// scenario folder is refused with its own message. An absolute path also fails and adds a third
// message, whose text is not checked.
TEST_F(ScenarioTest, AScenarioFileIsFoundInTheRouteFolderOnly) {
    RoutePath = "nowhere";
    EXPECT_FALSE(LoadScenario("missing.sc"));
    EXPECT_FALSE(LoadScenario("..\\..\\Settings.ini"));
    EXPECT_FALSE(ApplyScenarioSettings("/etc/passwd"));
    std::vector<std::string> messages = MissingFileMessages();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0], "Не найден файл routes\\nowhere\\scenaries\\missing.sc"_cp);
    EXPECT_EQ(messages[1], "Имя сценария выходит за папку сценариев: ..\\..\\Settings.ini"_cp);
}

// Start is compared with start and end with end. A start at (1.9, −1.9) from (0, 0), about 2.69 m
// away, still counts, as does an end 1.5 m off in both x and y. A gap of exactly 2 in y alone does
// not, nor does a start lying on the other track's end.
TEST(TracksCoincideTest, StartOrEndPointsWithinTwoMetres) {
    struct Case {
        const char* Name;
        float AX1, AY1, AX2, AY2, BX1, BY1, BX2, BY2;
        bool Expected;
    };
    const Case cases[] = {
        {"SameStart", 0, 0, 10, 0, 1.9f, -1.9f, 50, 50, true},
        {"SameEnd", 0, 0, 10, 0, 50, 50, 11.5f, 1.5f, true},
        {"TwoMetresApart", 0, 0, 10, 0, 0, 2, 10, 2, false},
        {"StartsCrosswise", 0, 0, 10, 0, 10, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TrackElement a, b;
        a.X1 = c.AX1, a.Y1 = c.AY1, a.X2 = c.AX2, a.Y2 = c.AY2;
        b.X1 = c.BX1, b.Y1 = c.BY1, b.X2 = c.BX2, b.Y2 = c.BY2;
        EXPECT_EQ(TracksCoincide(a, b), c.Expected);
    }
}
