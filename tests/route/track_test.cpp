/*
 * Checks the route track loader and its helpers against small fixtures and generated straight
 * tracks. Tests load whole route folders with LoadTrack, or single line sets with ParseTrackLines,
 * ApplySpeedLines and UseTrackLines, then read the results from TrackArrays. Arrays 1 and 2 hold
 * the two tracks indexed from 1, and array 3 holds a copy of the driven track taken before speed
 * limits. Further tests cover heading and Bezier geometry, the console request that shifts part of
 * a track sideways, and the debug drawing recorded by the fake engine. Errors are checked through
 * MissingFileCount and MissingFiles, which ResetAllState clears.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/cp1251.h"
#include "program/reset.h"
#include "route/track.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/route/route_test_support.h"
#include "tests/support/fake_engine.h"

namespace {

// Each test starts from a reset state on route 1; tests of track 2 set Route themselves before
// loading.
class TrackTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllState();
        Route = 1;
    }
};

}  // namespace

TEST_F(TrackTest, ReadsTheSixElementRoute) {
    LoadTrack(RouteFixture("six"));
    ASSERT_EQ(MissingFileCount, 0) << MissingFiles[1];
    ASSERT_EQ(TrackElementCount, 6);
    // Separators may be commas, semicolons or both, the marker keeps five characters, and an empty
    // position reads as 0. The heading comes from the end points, so (200,100) to (100,100) gives
    // 180.
    struct Row {
        const char* what;
        int element;
        float x1, y1, z1, x2, y2, z2;
        int prev, next;
        const char* marker;
        int electrification, position;
        float heading, length2D;
    } rows[] = {
        {"commas, twelfth field ignored", 1, 0, 0, 0, 100, 0, 0, -1, 2, "", 25, 1000, 0, 100},
        {"semicolons, free text at the end", 2, 100, 0, 0, 200, 0, 2, 1, 3, "1000", 25, 1100, 0, 100},
        {"mixed separators, along +y", 3, 200, 0, 2, 200, 100, 2, 2, 4, "b", 3, 1200, 90, 100},
        {"marker cut to five, empty position", 4, 200, 100, 2, 100, 100, 2, 3, 5, "-2000", 3, 0, 180, 100},
        {"longer marker is not a junction", 5, 100, 100, 2, 0, 100, 1, 4, 6, "b1", 0, 1400, 180, 100},
        {"last element, along -y", 6, 0, 100, 1, 0, 0, 1, 5, -2, "1+22", 255, 1500, 270, 100},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const TrackElement& e = TrackArrays[1][row.element];
        EXPECT_EQ(e.X1, row.x1);
        EXPECT_EQ(e.Y1, row.y1);
        EXPECT_EQ(e.Z1, row.z1);
        EXPECT_EQ(e.X2, row.x2);
        EXPECT_EQ(e.Y2, row.y2);
        EXPECT_EQ(e.Z2, row.z2);
        EXPECT_EQ(e.PrevIndex, row.prev);
        EXPECT_EQ(e.NextIndex, row.next);
        EXPECT_EQ(e.Marker, row.marker);
        EXPECT_EQ(e.Electrification, row.electrification);
        EXPECT_EQ(e.Position, row.position);
        EXPECT_NEAR(e.Heading, row.heading, 1e-4);
        EXPECT_FLOAT_EQ(e.Length2D, row.length2D);
    }
    // 100 m rising 2 m.
    EXPECT_FLOAT_EQ(TrackArrays[1][2].Length3D, std::sqrt(100.0f * 100.0f + 4.0f));
    // The copy holds the driven track as read, before the speed limits.
    EXPECT_EQ(TrackArrays[3][4].X1, 200.0f);
    // Speed limits are applied after the copy is taken, so element 2 of the copy still holds 0
    // although track 1 has 80 there.
    EXPECT_EQ(TrackArrays[3][2].SpeedLimit, 0);
    // speeds1.dat: the second line overwrites the first, the third element 5;
    // the last element is never written.
    int expected[] = {0, 80, 80, 80, 80, 40, 0};
    // Index 0 of expected only pads the numbering; speeds1.dat, applied on route 1, writes track 1
    // alone.
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(TrackArrays[1][i].SpeedLimit, expected[i]) << "element " << i;
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(TrackArrays[2][i].SpeedLimit, 0) << "other track, element " << i;
}

// On route 2 the copy is taken from track 2, whose element 3 starts at x 196 rather than 200, and
// only track 2 gets limits, each raised by 3 km/h because KlubFitted is set.
TEST_F(TrackTest, OnTrackTwoTheCopyAndTheLimitsFollowTrackTwo) {
    Route = 2;
    KlubFitted = 1;
    LoadTrack(RouteFixture("six"));
    ASSERT_EQ(TrackElementCount, 6);
    EXPECT_EQ(TrackArrays[3][3].X1, 196.0f);
    // speeds2.dat counts down from 6 to 1, then element 3 alone; plus 3 km/h with KLUB.
    int expected[] = {0, 73, 73, 53, 73, 73, 0};
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(TrackArrays[2][i].SpeedLimit, expected[i]) << "element " << i;
        EXPECT_EQ(TrackArrays[1][i].SpeedLimit, 0) << "element " << i;
        EXPECT_EQ(TrackArrays[3][i].SpeedLimit, 0) << "element " << i;
    }
}

// TrackHeading returns degrees counterclockwise from +x in [0, 360) from the difference of the two
// points, so the (5, 7) start does not matter; a zero-length step gives 0.
TEST_F(TrackTest, HeadingsFollowTheAxesAndTheQuadrants) {
    struct Row {
        const char* what;
        double dx, dy;
        float heading;
    } rows[] = {
        {"+x", 10, 0, 0},        {"+y", 0, 10, 90},       {"-x", -10, 0, 180},     {"-y", 0, -10, 270},
        {"first quadrant", 10, 10, 45}, {"second quadrant", -10, 10, 135}, {"third quadrant", -10, -10, 225},
        {"fourth quadrant", 10, -10, 315}, {"no length", 0, 0, 0},
    };
    for (const Row& row : rows) {
        EXPECT_NEAR(TrackHeading(5.0, 7.0, 5.0 + row.dx, 7.0 + row.dy), row.heading, 1e-4) << row.what;
    }
    // A tiny step below the axis stays below 360.
    EXPECT_LT(TrackHeading(0.0, 0.0, 1.0e6, -1.0e-9), 360.0f);
}

// A line gives a range of elements in either order and a limit: "5 3 60" sets elements 3 to 5. A
// range beyond the track is cut, so "-5 900000000" writes 1 to 5. Element 6 is last and never
// written, so with KLUB "10 5 60" leaves only element 5, at 63.
TEST_F(TrackTest, SpeedLinesFollowTheirRules) {
    struct Row {
        const char* what;
        std::string line;
        uint8_t klub;
        int expected[7];  // elements 1 .. 6 of the six-element track
        bool message;
    } rows[] = {
        {"counting down", "5\t3\t60", 0, {0, 0, 0, 60, 60, 60, 0}, false},
        {"with KLUB", "10\t5\t60", 1, {0, 0, 0, 0, 0, 63, 0}, false},
        {"the last element is never written", "1\t6\t90\tcomment", 0, {0, 90, 90, 90, 90, 90, 0}, false},
        {"beyond the track", "-5\t900000000\t50", 0, {0, 50, 50, 50, 50, 50, 0}, false},
        {"comment", ";1\t3\t60", 0, {0, 0, 0, 0, 0, 0, 0}, false},
        {"empty", "", 0, {0, 0, 0, 0, 0, 0, 0}, false},
        {"spaces instead of TABs", "1 3 60", 0, {0, 0, 0, 0, 0, 0, 0}, true},
        {"missing limit", "1\t3", 0, {0, 0, 0, 0, 0, 0, 0}, true},
        {"garbage", "\x01\xff\t\t", 0, {0, 0, 0, 0, 0, 0, 0}, true},
        {"huge limit", "1\t3\t99999999999", 0, {0, 0, 0, 0, 0, 0, 0}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ResetAllState();
        Route = 1;
        KlubFitted = row.klub;
        UseTrackLines(StraightTrackLines(6, 100), StraightTrackLines(6, 100, 4));
        ApplySpeedLines({row.line}, "speeds1.dat");
        for (int i = 1; i <= 6; ++i) EXPECT_EQ(TrackArrays[1][i].SpeedLimit, row.expected[i]) << "element " << i;
        // A malformed line is skipped with exactly one message and writes nothing; comments and
        // empty lines are silent.
        EXPECT_EQ(MissingFileCount, row.message ? 1 : 0);
    }
}

TEST_F(TrackTest, BrokenRouteFilesAreRefusedWithTheirLine) {
    struct Row {
        const char* what;
        std::string line;
    } rows[] = {
        {"letters for a coordinate", "0,0,0,abc,0,0,-1,-2,,25,1,"},
        {"truncated line", "0,0,0,100"},
        {"empty line", ""},
        {"huge coordinate", "0,0,0,1e30,0,0,-1,-2,,25,1,"},
        {"overflowing coordinate", "0,0,0,1e400,0,0,-1,-2,,25,1,"},
        {"huge index", "0,0,0,100,0,0,-1,99999999999,,25,1,"},
        {"electrification beyond a byte", "0,0,0,100,0,0,-1,-2,,256,1,"},
        {"not a number", "0,0,0,nan,0,0,-1,-2,,25,1,"},
        {"binary bytes", std::string("\0\xff,\x80;", 5)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ResetAllState();
        std::vector<TrackElement> elements;
        std::vector<std::string> lines = StraightTrackLines(3, 100);
        lines.insert(lines.begin() + 1, row.line);
        EXPECT_FALSE(ParseTrackLines(lines, "route1.trk", elements));
        EXPECT_EQ(elements.size(), 2u);  // element 0 and the line before
        ASSERT_EQ(MissingFileCount, 1);
        EXPECT_EQ(MissingFiles[1], "Ошибка в файле route1.trk, строка 2"_cp);
    }
}

// Track files with different element counts leave all three arrays holding only element 0, a count
// of 0 and one message.
TEST_F(TrackTest, TracksOfDifferentLengthsAreRefused) {
    LoadTrack(RouteFixture("uneven"));
    EXPECT_EQ(TrackElementCount, 0);
    for (int t = 1; t <= 3; ++t) EXPECT_EQ(TrackArrays[t].size(), 1u);
    ASSERT_EQ(MissingFileCount, 1);
    EXPECT_NE(MissingFiles[1].find("Разное число элементов"_cp), std::string::npos);
}

// Two messages are logged; the first names route1.trk, joined to the folder with a backslash.
TEST_F(TrackTest, MissingTrackFileIsReported) {
    LoadTrack(RouteFixture("no_such_route"));
    EXPECT_EQ(TrackElementCount, 0);
    ASSERT_EQ(MissingFileCount, 2);
    EXPECT_EQ(MissingFiles[1], "Не найден файл "_cp + RouteFixture("no_such_route") + "\\route1.trk");
}

TEST_F(TrackTest, ChainIndicesBeyondTheTrackBecomeEndMarkers) {
    std::vector<std::string> lines = StraightTrackLines(4, 100);
    lines[1] = "100,0,0,200,0,0,0,3,,25,200,";  // previous 0: no such element
    lines[2] = "200,0,0,300,0,0,2,5,,25,300,";  // next 5 of a four-element track
    lines[3] = "300,0,0,400,0,0,-2,-1,,25,400,";  // the two end markers swapped
    std::vector<TrackElement> elements;
    ASSERT_TRUE(ParseTrackLines(lines, "route1.trk", elements));
    CheckTrackLinks(elements, "route1.trk");
    EXPECT_EQ(elements[2].PrevIndex, NoPreviousElement);
    EXPECT_EQ(elements[2].NextIndex, 3);
    EXPECT_EQ(elements[3].NextIndex, NoNextElement);
    EXPECT_EQ(elements[4].PrevIndex, NoPreviousElement);
    EXPECT_EQ(elements[4].NextIndex, NoNextElement);
    EXPECT_EQ(MissingFileCount, 3);
}

TEST_F(TrackTest, BezierPointsAlongAJunctionElement) {
    // Track 1: element 1 runs along +x and the next element starts 10 m to
    // the side, so the drawn curve leads across. Track 2 is driven the other
    // way: its curve starts at element 2's end and leads to element 1's end.
    std::vector<std::string> lines1 = {"0,0,0,100,0,0,-1,2,b,25,0,", "100,10,0,200,10,0,1,-2,,25,0,"};
    std::vector<std::string> lines2 = {"-100,10,0,0,10,0,-1,2,,25,0,", "0,0,0,100,0,0,1,-2,b,25,0,"};
    // t is px's distance along the drawn direction over 100 m; track 2's curve starts at element
    // 2's end, so px 20 is t 0.8. At t 0 the heading is the chord to the next start (100,10),
    // atan(10/100) = 5.71 degrees, or 180 minus that on track 2. At t 0.8 it is the element's own
    // heading, plus 180 on track 2.
    struct Row {
        const char* what;
        int route, element;
        double px, py;
        double drawnX, drawnY, heading;
    } rows[] = {
        {"t = 0 gives P0 and the chord", 1, 1, 0, 0, 0, 0, 5.710593},
        {"t = 0.5 gives the middle and P1 -> P2", 1, 1, 50, 0, 50, 5, 18.434949},
        {"t = 0.8 gives the element's heading", 1, 1, 80, 0, 79.52, 8.96, 0},
        {"track 2, t = 0", 2, 2, 100, 0, 100, 0, 174.289407},
        {"track 2, t = 0.5", 2, 2, 50, 0, 50, 5, 161.565051},
        {"track 2, t = 0.8 adds 180", 2, 2, 20, 0, 20.48, 8.96, 180},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ResetAllState();
        Route = row.route;
        if (row.route == 1) {
            UseTrackLines(lines1, lines1);
        } else {
            UseTrackLines(lines2, lines2);
        }
        double x = 0, y = 0, heading = 0;
        CalcTrackBezier(row.element, x, y, heading, row.px, row.py);
        EXPECT_NEAR(x, row.drawnX, 1e-3);
        EXPECT_NEAR(y, row.drawnY, 1e-3);
        EXPECT_NEAR(heading, row.heading, 1e-3);
    }
}

// With no next element on track 1, no previous one on track 2, or an element outside the track,
// the point comes back unchanged.
TEST_F(TrackTest, BezierWithoutANeighbourGivesThePoint) {
    UseTrackLines(StraightTrackLines(3, 100), StraightTrackLines(3, 100, 4));
    struct Row {
        const char* what;
        int route, element;
    } rows[] = {{"last element on track 1", 1, 3}, {"first element on track 2", 2, 1},
                {"element 0", 1, 0}, {"beyond the track", 1, 50000}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Route = row.route;
        double x = -1, y = -1, heading = 0;
        CalcTrackBezier(row.element, x, y, heading, 250, 0);
        EXPECT_EQ(x, 250);
        EXPECT_EQ(y, 0);
    }
}

// The request marks element btrack "b" and moves the track beyond it right by bshift tenths of a
// metre: 25 gives 2.5 m. Track 1, along +x, moves from y 0 to -2.5 for elements 3 to 6. Track 2,
// driven the other way, moves from y 4 to 6.5 for elements 1 to 3.
TEST_F(TrackTest, ConsoleShiftMovesTheTrackBeyondTheElementToTheRight) {
    struct Row {
        const char* what;
        int route;
        int16_t btrack, bshift;
        float firstShiftedY;  // Y1 of the shifted elements (track 1 at y 0, track 2 at y 4)
        int shiftedFrom, shiftedTo;
    } rows[] = {
        {"track 1 shifts the elements after btrack", 1, 2, 25, -2.5f, 3, 6},
        // Track 2 runs towards -x, so its right is +y.
        {"track 2 shifts the elements before btrack", 2, 4, 25, 6.5f, 1, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ResetAllState();
        Route = row.route;
        UseTrackLines(StraightTrackLines(6, 100), StraightTrackLines(6, 100, 4));
        console::btrack = row.btrack;
        console::bshift = row.bshift;
        ShiftTrackPoints();
        const std::vector<TrackElement>& track = TrackArrays[row.route];
        for (int i = 1; i <= 6; ++i) {
            bool shifted = i >= row.shiftedFrom && i <= row.shiftedTo;
            float y = row.route == 1 ? 0.0f : 4.0f;
            EXPECT_EQ(track[i].Y1, shifted ? row.firstShiftedY : y) << "element " << i;
            EXPECT_EQ(track[i].LateralShift, shifted ? 2.5f : 0.0f) << "element " << i;
            EXPECT_EQ(track[i].Marker, i == row.btrack ? "b" : "") << "element " << i;
        }
        // Afterwards the request fields are cleared, the debug drawing is switched on, and the
        // copy in array 3 keeps no shift.
        EXPECT_EQ(TrackArrays[3][row.shiftedFrom].LateralShift, 0.0f);  // the copy stays
        EXPECT_EQ(console::btrack, 0);
        EXPECT_EQ(console::bshift, 0);
        EXPECT_EQ(console::ShowTrackDebug, 1);
    }
}

// A request with no shift, no element, or an element outside 1..count changes nothing and leaves
// the debug drawing off.
TEST_F(TrackTest, ConsoleShiftIgnoresIncompleteAndOutOfRangeRequests) {
    struct Row {
        const char* what;
        int16_t btrack, bshift;
    } rows[] = {{"no shift", 3, 0}, {"no element", 0, 25}, {"beyond the track", 20000, 25}, {"negative", -4, 25}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ResetAllState();
        UseTrackLines(StraightTrackLines(6, 100), StraightTrackLines(6, 100, 4));
        console::btrack = row.btrack;
        console::bshift = row.bshift;
        ShiftTrackPoints();
        for (int i = 1; i <= 6; ++i) {
            EXPECT_EQ(TrackArrays[1][i].Y1, 0.0f);
            EXPECT_EQ(TrackArrays[1][i].Marker, "");
        }
        EXPECT_EQ(console::ShowTrackDebug, 0);
    }
    // Branch marks and shifts from elsewhere are range-checked the same way.
    MarkJunctionElement(7);
    MarkJunctionElement(-1);
    ShiftTrackElement(0, 3.0);
    ShiftTrackElement(7, 3.0);
    EXPECT_EQ(TrackArrays[1][0].LateralShift, 0.0f);
}

// With the train on element 2, elements starting within 1000 m are drawn, 1 to 10 on each track,
// each with one line and one cube. Element numbers 2 to 11 are written for track 1 only, in
// MainFont.
TEST_F(TrackTest, DebugDrawingShowsNearTrackWithJunctionsInRed) {
    InstallFakeEngine();
    // Fifteen elements of 100 m; element 3 is a junction.
    std::vector<std::string> lines = StraightTrackLines(15, 100);
    lines[2] = "200,0,0,300,0,0,2,4,b,25,300,";
    UseTrackLines(lines, StraightTrackLines(15, 100, 4));
    CurrentTrackElement = 2;
    MainFont = 7;
    DrawTrackDebug(0, 0);

    // Elements starting within 1000 m: 1 to 10 on each track.
    std::vector<FakeCall> lines3D = FakeCallsOf("DrawLine");
    EXPECT_EQ(lines3D.size(), 20u);
    // Lines are drawn 0.5 above the element's end points.
    EXPECT_EQ(lines3D[0].Args, (std::vector<double>{0, 0, 0.5, 100, 0, 0.5}));
    EXPECT_EQ(FakeCallsOf("DrawCube").size(), 20u);
    std::vector<FakeCall> numbers = FakeCallsOf("Write3D");
    ASSERT_EQ(numbers.size(), 10u);  // track 1 only, elements 2 to 11
    EXPECT_EQ(numbers[0].Text, "2");
    EXPECT_EQ(numbers[0].Args[0], 7);

    // The colour before each line: red for the junction only.
    int redLines = 0;
    // The fake engine's call list is copied under FakeMutex and then read from the copy.
    std::vector<FakeCall> calls;
    {
        std::lock_guard lock(FakeMutex);
        calls = Fake.Calls;
    }
    // colour holds the last Color3D argument; a DrawLine drawn after 0xFF, the value the test
    // treats as red, counts as a junction line.
    double colour = -1;
    for (const FakeCall& call : calls) {
        if (call.Name == "Color3D") colour = call.Args[0];
        if (call.Name == "DrawLine" && colour == 0xFF) ++redLines;
    }
    EXPECT_EQ(redLines, 1);
    EXPECT_EQ(FakeCallNames().front(), "BeginObj3D");
    EXPECT_EQ(FakeCallNames().back(), "EndObj3D");
}

// Element 3 leads back to element 1, so the drawing must stop on the loop; at most eight lines are
// allowed.
TEST_F(TrackTest, DebugDrawingEndsOnALoopedChain) {
    InstallFakeEngine();
    std::vector<std::string> lines = StraightTrackLines(3, 100);
    lines[2] = "200,0,0,300,0,0,2,1,,25,300,";  // the last element leads back to the first
    UseTrackLines(lines, lines);
    DrawTrackDebug(0, 0);
    EXPECT_LE(FakeCallsOf("DrawLine").size(), 8u);
}
