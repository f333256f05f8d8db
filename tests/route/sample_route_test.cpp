// The sample route shipped in data/: it must load and bind with no message in
// the missing-file list, and hold what a driver expects of a route.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "platform/cp1251.h"
#include "platform/paths.h"
#include "program/init.h"
#include "program/reset.h"
#include "route/route_objects.h"
#include "route/scenario.h"
#include "route/scenario_progress.h"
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

// Path of the shipped data folder; files in it are named with either separator, as the route
// folders are.
const std::string DataFolder = std::string(CABSIM_SOURCE_DIR) + "/data";

class SampleRouteTest : public ::testing::Test {
protected:
    // Loads the route the shipped settings name, on the given track, in the
    // order of the initialisation.
    void Load(int route) {
        // The state and fake engine are reset first, so each Load call starts clean even when a
        // test loads twice.
        ResetAllState();
        InstallFakeEngine();
        std::vector<std::string> settings;
        // The shipped Settings.ini decides RoutePath, so these tests check the route that the
        // program itself would open.
        ASSERT_TRUE(ReadTextLines(DataFolder + "/Settings.ini", settings));
        ParseSettingsLines(settings);
        ApplySettings();
        Route = route;
        // Track 1 is driven in direction 1 and track 2 in direction -1.
        RouteDirection = route == 1 ? 1 : -1;
        RegisterTroubles();
        folder = DataFolder + "\\routes\\" + RoutePath;
        // The track is loaded before the objects because the objects flag track elements
        // (NearPlatform and the like) as they are read.
        LoadTrack(folder);
        LoadRouteObjects(folder);
        // The current element is set to the first before the signals are read.
        CurrentTrackElement = 1;
        LoadSignals(folder);
    }
    std::string folder;
};

}  // namespace

TEST_F(SampleRouteTest, LoadsOnBothTracksWithNoMessage) {
    for (int route : {1, 2}) {
        SCOPED_TRACE("route " + std::to_string(route));
        Load(route);
        EXPECT_EQ(RoutePath, "sample");
        // A failure prints the first message of the 1-based list.
        EXPECT_EQ(MissingFileCount, 0) << MissingFiles[1];
        ASSERT_GT(TrackElementCount, 500);
        for (int track : {1, 2}) {
            SCOPED_TRACE("track " + std::to_string(track));
            // Elements are 1-based, and 1 to TrackElementCount covers the whole track.
            const std::vector<TrackElement>& elements = TrackArrays[track];
            double length = 0;
            std::set<std::string> markers;
            int rising = 0, falling = 0, platforms = 0, crossings = 0, brakeTestSigns = 0, limited = 0;
            for (int i = 1; i <= TrackElementCount; ++i) {
                const TrackElement& e = elements[i];
                length += e.Length2D;
                markers.insert(e.Marker);
                // A rise or fall counts only beyond 0.01 m over an element, so nearly flat
                // elements are counted as neither.
                rising += e.Z2 > e.Z1 + 0.01f;
                falling += e.Z2 < e.Z1 - 0.01f;
                platforms += e.NearPlatform;
                crossings += e.NearLevelCrossing;
                brakeTestSigns += e.NearBrakeTestSign;
                limited += e.SpeedLimit > 0;
                // Every element of both tracks carries electrification 25.
                EXPECT_EQ(e.Electrification, 25) << "element " << i;
            }
            EXPECT_GT(length, 19000);
            EXPECT_LT(length, 21000);
            // These markers name curves of both hands and several radii, all of which must appear
            // on each track.
            for (const char* curve : {"1000", "-2000", "750", "-1000", "500"}) {
                EXPECT_TRUE(markers.count(curve)) << curve;
            }
            EXPECT_GT(rising, 10);
            EXPECT_GT(falling, 10);
            // Platforms, crossings and signs flag only the track being driven, so they are checked
            // only when track equals route.
            if (track == route) {
                // Two stations, a level crossing and a brake-test sign beside
                // the driven track; limits on all but the last element.
                EXPECT_GT(platforms, 20);
                EXPECT_GT(crossings, 0);
                EXPECT_GT(brakeTestSigns, 0);
                EXPECT_EQ(limited, TrackElementCount - 1);
            }
        }
        // Signals 1 to Route1SignalCount belong to track 1 and the rest to track 2; each track
        // needs more than ten.
        EXPECT_GT(Route1SignalCount, 10);
        EXPECT_GT(SignalCount - Route1SignalCount, 10);
        for (int i = 1; i <= SignalCount; ++i) {
            EXPECT_FALSE(Signals[i].Name.empty()) << "signal " << i;
            EXPECT_GT(Signals[i].BlockCount, 0) << "signal " << i;
        }
    }
}

TEST_F(SampleRouteTest, EveryObjectAndSignalBindsItsFiles) {
    Load(1);
    // Twice: the first call loads into the cache, the second binds.
    for (int pass = 0; pass < 2; ++pass) {
        for (int32_t i = 1; i <= WorldObjectCount; ++i) {
            BindObjectResources(WorldObjects[i], BindModel);
            BindObjectResources(WorldObjects[i], BindTextures);
        }
        for (int32_t i = 1; i <= SignalCount; ++i) {
            BindObjectResources(Signals[i], BindModel);
            BindObjectResources(Signals[i], BindTextures);
        }
        // The route indicator and signal plate are shared holders, bound like any other object.
        for (WorldObject* holder : {&RouteIndicatorObject, &SignalPlateObject}) {
            BindObjectResources(*holder, BindModel);
            BindObjectResources(*holder, BindTextures);
        }
    }
    EXPECT_EQ(MissingFileCount, 0) << MissingFiles[1];
    int shadows = 0, lods = 0;
    for (int32_t i = 1; i <= WorldObjectCount; ++i) {
        const WorldObject& object = WorldObjects[i];
        EXPECT_TRUE(object.ModelBound && object.TextureBound) << object.Name;
        EXPECT_GT(object.Model, 0) << object.Name;
        EXPECT_GT(object.Texture, 0) << object.Name;
        shadows += object.ShadowModel > 0;
        lods += object.LodModel > 0;
    }
    EXPECT_GT(shadows, 0);
    EXPECT_GT(lods, 0);
    EXPECT_GT(SignalPlateObject.Model, 0);
    EXPECT_GT(RouteIndicatorObject.Model, 0);
    // The sky of the shared slots.
    for (const char* file : {"\\models\\sky.vkx", "\\textures\\sky_night.bmp", "\\textures\\sky_sunrise.bmp",
                             "\\textures\\sky_day.bmp", "\\textures\\sky_sunset.bmp"}) {
        EXPECT_TRUE(FileIsReadable(folder + file)) << file;
    }
}

TEST_F(SampleRouteTest, BothTracksRunFromEndToEnd) {
    Load(1);
    struct Row {
        const char* what;
        int track;
        int32_t from;
        double step;
        int32_t to;
    } rows[] = {
        {"track 1 forward", 1, 1, 10, TrackElementCount},
        {"track 2 backward", 2, TrackElementCount, -10, 1},
        {"traffic copy forward", 3, 1, 10, TrackElementCount},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const TrackElement& start = TrackArrays[row.track][row.from];
        // A forward walk starts at an element's first point and a backward walk at its last point.
        double x = row.step > 0 ? start.X1 : start.X2, y = row.step > 0 ? start.Y1 : start.Y2, z = 0;
        double pitch = 0, heading = 0, travelled = 0;
        int32_t element = row.from;
        // 5000 steps of 10 m cover 50 km, more than the 21 km the track may be, so the loop ends
        // at the track's end.
        for (int steps = 0; steps < 5000; ++steps) {
            double px = x, py = y;
            MoveAlongTrack(x, y, z, row.track, element, pitch, heading, row.step);
            // A step that no longer moves the position means the end of the track has been
            // reached.
            if (px == x && py == y) break;
            travelled += std::hypot(x - px, y - py);
        }
        EXPECT_EQ(element, row.to);
        EXPECT_GT(travelled, 19000);
    }
}

TEST_F(SampleRouteTest, SignalsShowAutomaticBlockAspects) {
    Load(1);
    // Section 1 as the initialisation places it: 10 m behind the start of
    // the StartMeter element.
    AddLocomotiveSection(0, 0);
    CurrentTrackElement = StartMeter;
    double pitch = 0, heading = 0;
    const TrackElement& start = TrackArrays[1][StartMeter];
    LocoSections[1].PosX = start.X1;
    LocoSections[1].PosY = start.Y1;
    // Moving -10 m from the start of StartMeter puts the section 10 m behind it.
    MoveAlongTrack(LocoSections[1].PosX, LocoSections[1].PosY, LocoSections[1].PosZ, 1, CurrentTrackElement, pitch,
                   heading, -10);
    // The traffic train stands in the third block.
    TrafficTrain.Element = Signals[3].BlockElements[2] + 1;
    UpdateSignalAspects();
    FindSignalAhead();
    // The aspects rise by one for each signal further back from the occupied block.
    EXPECT_EQ(Signals[2].Aspect, 1);
    EXPECT_EQ(Signals[1].Aspect, 2);
    EXPECT_EQ(AlsnTrackCode, 2);
    EXPECT_EQ(NextSignalName, "Н1"_cp);
    EXPECT_GT(NextSignalDistance, 300);
    EXPECT_LT(NextSignalDistance, 500);
    // The last three signals of track 1's list show 1, 2 and 3, counting back from the last.
    EXPECT_EQ(Signals[Route1SignalCount].Aspect, 1);
    EXPECT_EQ(Signals[Route1SignalCount - 1].Aspect, 2);
    EXPECT_EQ(Signals[Route1SignalCount - 2].Aspect, 3);
}

TEST_F(SampleRouteTest, StationTableNamesElementsOfBothTracks) {
    Load(1);
    std::vector<std::string> lines;
    ASSERT_TRUE(ReadTextLines(folder + "\\start_kilometers.dat", lines));
    int stations = 0;
    for (const std::string& line : lines) {
        // Empty lines and lines starting with '[' are not station rows.
        if (line.empty() || line[0] == '[') continue;
        ++stations;
        int32_t position = 1;
        // ReadField moves position on past each space-separated field: name, element on track 1,
        // element on track 2, other name.
        std::string name = ReadField(line, ' ', position);
        // A field that is not a number parses as 0, which IsTrackElement then rejects.
        int32_t element1 = ParseIntOrZero(ReadField(line, ' ', position));
        int32_t element2 = ParseIntOrZero(ReadField(line, ' ', position));
        std::string otherName = ReadField(line, ' ', position);
        EXPECT_FALSE(name.empty());
        EXPECT_FALSE(otherName.empty());
        EXPECT_TRUE(IsTrackElement(1, element1)) << line;
        EXPECT_TRUE(IsTrackElement(2, element2)) << line;
        // The track-1 element of every station must be flagged as near a platform.
        EXPECT_TRUE(TrackArrays[1][element1].NearPlatform) << line;
    }
    EXPECT_EQ(stations, 3);
}

TEST_F(SampleRouteTest, TheSampleScenarioLoadsAndBindsWithNoMessage) {
    Load(1);
    // Scenario files are found from the program's working folder.
    const std::filesystem::path home = std::filesystem::current_path();
    // The scenario files lie under DataFolder, so the working folder is changed and then restored
    // before the final checks.
    std::filesystem::current_path(DataFolder);
    scenery = 4;
    // The scenario's settings are applied before the sections are added, and they set the wagon
    // count.
    ASSERT_TRUE(ApplyScenarioSettings("trip.sc"));
    EXPECT_EQ(WagonsAmount, 8);
    AddSection(2, 0, 0, 0, 0, 0);
    // The head section must stand on the track before LoadScenario, which relates the first stop
    // to CurrentTrackElement.
    PlaceHeadSectionAt(StartMeter);
    ASSERT_TRUE(LoadScenario("trip.sc"));
    EXPECT_EQ(MissingFileCount, 0) << MissingFiles[1];
    EXPECT_EQ(TimetableCount, 3);
    EXPECT_EQ(Timetable[2].Name, "Ольховка"_cp);
    EXPECT_EQ(NextStop, 1);  // the train stands at the first stop
    EXPECT_LT(std::abs(Timetable[1].Element - CurrentTrackElement), 3);
    EXPECT_EQ(RestrictionLineCount, 2);
    EXPECT_EQ(BriefingLineCount, 4);
    EXPECT_EQ(SceneryTroubleCount, 3);
    EXPECT_EQ(RemovalLegCount, 2);
    EXPECT_EQ(TroubleState(58), 1);
    // The consist of the traffic train is built at the first step; its cars
    // and the restriction boards bind their files.
    StepScenario();
    EXPECT_EQ(TrafficTrain.CarCount, 11);
    // Two passes again: the first pass caches the cars' and boards' files and the second binds
    // them.
    for (int pass = 0; pass < 2; ++pass) {
        for (int k = 1; k <= TrafficTrain.CarCount; ++k) {
            BindObjectResources(TrafficTrain.Cars[k], BindModel);
            BindObjectResources(TrafficTrain.Cars[k], BindTextures);
        }
        for (int32_t i = 1; i <= WorldObjectCount; ++i) {
            BindObjectResources(WorldObjects[i], BindModel);
            BindObjectResources(WorldObjects[i], BindTextures);
        }
    }
    std::filesystem::current_path(home);
    EXPECT_EQ(MissingFileCount, 0) << MissingFiles[1];
    EXPECT_GT(TrafficTrain.Cars[1].Model, 0);
    EXPECT_GT(TrafficTrain.Cars[2].Texture, 0);
}
