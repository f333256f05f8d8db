// The track profile strip, by the lines, circles and texts it hands the
// fake engine for a hand-laid line.
#include "render/track_profile.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "program/reset.h"
#include "render/world_pass.h"
#include "route/scenario.h"
#include "route/signals.h"
#include "route/station_table.h"
#include "route/track.h"
#include "route/traffic.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "tests/program/helpers/main_road.h"
#include "tests/support/fake_engine.h"

namespace {

constexpr int Width = 1024;
constexpr int Height = 150;
constexpr int StartX = 275;
constexpr double Green = 0x00FF00;
constexpr double Train = 0x3355FF;

struct Segment {
    double X1, Y1, X2, Y2, Colour, Alpha, Width;
    bool operator==(const Segment&) const = default;
};

class TrackProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllState();
        InstallFakeEngine();
        // 30 level elements of 100 m, kilometre posts from 1000 m at element 1.
        MakeStraightTrack(30, 100.0f, 0, "0");
        Route = 1;
        RouteDirection = 1;
        TailTrackElement = 3;
        CurrentTrackElement = 5;
        TrafficTrain.Element = 0;
    }
    void TearDown() override { ResetAllState(); }

    static TrackElement& Element(int e) { return EditTrackArrays()[1][static_cast<std::size_t>(e)]; }
    // Where element e's start is drawn on the level line from the tail.
    static double XOf(int e) { return StartX + 10.0 * (e - TailTrackElement); }

    static void Draw() {
        ClearFakeCalls();
        DrawTrackProfile2D(Width, Height, StartX);
    }
    static std::vector<Segment> Lines(double colour, double alpha) {
        std::vector<Segment> lines;
        for (const FakeCall& c : FakeCallsOf("DrawLine2D"))
            if (c.Args[4] == colour && c.Args[5] == alpha)
                lines.push_back({c.Args[0], c.Args[1], c.Args[2], c.Args[3], c.Args[4], c.Args[5], c.Args[6]});
        return lines;
    }
    static bool HasLine(const Segment& line) {
        for (const Segment& drawn : Lines(line.Colour, line.Alpha))
            if (drawn == line) return true;
        return false;
    }
    static std::vector<FakeCall> TextsAt(double x, double y) {
        std::vector<FakeCall> texts;
        for (const FakeCall& c : FakeCallsOf("DrawText2D"))
            if (c.Args[1] == x && c.Args[2] == y) texts.push_back(c);
        return texts;
    }
};

}  // namespace

TEST_F(TrackProfileTest, TheLineAheadFromTheTailAtTenMetresAPixel) {
    Draw();
    // The strip's background first.
    ASSERT_FALSE(Fake.Calls.empty());
    EXPECT_EQ(Fake.Calls[0].Name, "DrawRectangle2D_Fill_VertexColor");
    EXPECT_EQ(Fake.Calls[0].Args[1], -1);
    // Elements 3 to 29: the last element of the track is never drawn.
    std::vector<Segment> track = Lines(Green, 128);
    ASSERT_EQ(track.size(), 27u);
    EXPECT_EQ(track[0], (Segment{275, 75, 285, 75, Green, 128, 2}));
    EXPECT_EQ(track.back().X2, XOf(30));
    // The train: a line from the tail to the head's dot, 6 pixels up.
    std::vector<Segment> train = Lines(Train, 200);
    ASSERT_EQ(train.size(), 2u);
    EXPECT_EQ(train[0], (Segment{275, 69, 285, 69, Train, 200, 2}));
    EXPECT_EQ(train[1].X2, XOf(5));
    std::vector<FakeCall> dots = FakeCallsOf("DrawCircle2D_Fill");
    ASSERT_EQ(dots.size(), 1u);
    EXPECT_EQ(dots[0].Args, (std::vector<double>{XOf(5), 69, 3, Train, 200}));
    // Kilometre posts where the position is a whole kilometre: element 11 at
    // 2000 m, 21 at 3000 m.
    ASSERT_EQ(TextsAt(XOf(11), 75).size(), 1u);
    EXPECT_EQ(TextsAt(XOf(11), 75)[0].Text, "2");
    EXPECT_EQ(TextsAt(XOf(21), 75)[0].Text, "3");
    EXPECT_TRUE(TextsAt(XOf(12), 75).empty());
}

TEST_F(TrackProfileTest, SignsStationsSupplyAndCurvesOnTheLine) {
    Element(6).HasSignal = 1;
    Element(7).NearLevelCrossing = 1;
    Element(8).NearBrakeTestSign = 1;
    Element(9).NearPlatform = 1;
    Element(12).Marker = "-750";
    Element(13).Marker = "200";
    Element(14).Marker = "1+22";
    Element(17).Electrification = 25;  // track 1 decides the supply
    TrafficTrain.Element = 15;
    Timetable.push_back({16, 0, 0, 0, 0, "Depo"});
    TimetableCount = 1;
    Draw();

    EXPECT_TRUE(HasLine({XOf(6), 75, XOf(6), 60, Green, 128, 1}));
    std::vector<FakeCall> rings = FakeCallsOf("DrawCircle2D");
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_EQ(rings[0].Args, (std::vector<double>{XOf(6), 58, 2, Green, 128}));
    EXPECT_TRUE(HasLine({XOf(7) - 5, 55, XOf(7) + 5, 65, 0x7777FF, 200, 1}));
    EXPECT_TRUE(HasLine({XOf(8) - 3, 63, XOf(8) + 3, 63, 0x0000FF, 200, 2}));
    EXPECT_TRUE(HasLine({XOf(9), 72, XOf(10), 72, 0x777777, 200, 2}));
    EXPECT_TRUE(HasLine({XOf(12), 75, XOf(13), 75, 0x00FFFF, 128, 2}));
    EXPECT_TRUE(HasLine({XOf(13), 75, XOf(14), 75, 0x1199FF, 128, 2}));
    EXPECT_TRUE(HasLine({XOf(14), 75, XOf(15), 75, 0x1199FF, 128, 2}));
    // The supply changes twice: into element 17 and out of it.
    EXPECT_TRUE(HasLine({XOf(17), 75, XOf(17), 60, 0xFF7777, 200, 1}));
    EXPECT_TRUE(HasLine({XOf(18), 60, XOf(18) - 5, 55, 0xFF7777, 200, 2}));
    EXPECT_FALSE(HasLine({XOf(17), 75, XOf(17), 45, 0x00BBFF, 196, 1}));
    EXPECT_TRUE(HasLine({XOf(16), 75, XOf(16), 45, 0x00BBFF, 196, 1}));
    ASSERT_EQ(TextsAt(XOf(16), 32).size(), 1u);
    EXPECT_EQ(TextsAt(XOf(16), 32)[0].Text, "Depo");
    std::vector<FakeCall> dots = FakeCallsOf("DrawCircle2D_Fill");
    ASSERT_EQ(dots.size(), 2u);
    EXPECT_EQ(dots[1].Args, (std::vector<double>{XOf(15), 69, 3, Train, 128}));
    // The traffic train is not shown to professionals.
    Professional = 1;
    Draw();
    EXPECT_EQ(FakeCallsOf("DrawCircle2D_Fill").size(), 1u);
}

TEST_F(TrackProfileTest, SpeedLimitsWhereTheyChange) {
    for (int e = 10; e <= 19; ++e) Element(e).SpeedLimit = 60;
    Draw();
    // "60" is 7 pixels wide at 0.45 in the fake font: its middle 4 (3.5 to even).
    ASSERT_EQ(TextsAt(XOf(10) - 8, 40).size(), 1u);
    EXPECT_EQ(TextsAt(XOf(10) - 8, 40)[0].Text, "60");
    EXPECT_EQ(TextsAt(XOf(10) - 8, 40)[0].Args[3], 0x000000);
    EXPECT_TRUE(HasLine({XOf(10), 75, XOf(10), 63, 0x0000FF, 200, 1}));
    // A limit of 0 after one is shown as "0".
    ASSERT_EQ(TextsAt(XOf(20) - 6, 40).size(), 1u);
    EXPECT_EQ(TextsAt(XOf(20) - 6, 40)[0].Text, "0");
    // A first element with a limit shows it; professionals get the bare number.
    SetUp();
    Element(3).SpeedLimit = 40;
    Professional = 1;
    Draw();
    ASSERT_EQ(TextsAt(XOf(3) - 8, 40).size(), 1u);
    EXPECT_EQ(TextsAt(XOf(3) - 8, 40)[0].Args[3], 0x3333FF);
    EXPECT_TRUE(FakeCallsOf("DrawCircle2D").empty());
}

TEST_F(TrackProfileTest, ASteepGradeWrapsToTheOtherEdge) {
    // 5 m up per element: 20 pixels up each, past -25 after five elements.
    MakeStraightTrack(30, 100.0f, 0, "0", 0.05f);
    Draw();
    std::vector<Segment> track = Lines(Green, 128);
    EXPECT_EQ(track[0], (Segment{275, 75, 285, 55, Green, 128, 2}));
    EXPECT_EQ(track[4], (Segment{315, -5, 325, -25, Green, 128, 2}));
    // The element that wraps draws no line; the next one starts at the bottom.
    EXPECT_EQ(track[5], (Segment{335, 150, 345, 130, Green, 128, 2}));
}

TEST_F(TrackProfileTest, ShortElementsAddNoDistance) {
    Element(6).X2 = Element(6).X1 + 5.0f;
    Draw();
    std::vector<Segment> track = Lines(Green, 128);
    EXPECT_EQ(track[3].X1, track[3].X2);
    EXPECT_EQ(track[4].X1, XOf(6));
}

TEST_F(TrackProfileTest, OnTrackTwoItRunsTowardsElementOne) {
    Route = 2;
    RouteDirection = -1;
    TailTrackElement = 10;
    CurrentTrackElement = 8;
    Draw();
    std::vector<Segment> track = Lines(Green, 128);
    ASSERT_EQ(track.size(), 10u);  // elements 10 down to 1
    std::vector<Segment> train = Lines(Train, 200);
    EXPECT_EQ(train.size(), 2u);  // elements 10 and 9 lie under the train
}

TEST_F(TrackProfileTest, StopsAtTheStripsRightEdge) {
    MakeStraightTrack(300, 100.0f, 0, "0");
    Draw();
    std::vector<Segment> track = Lines(Green, 128);
    // From 275 in steps of 10 while below 1024: 75 elements.
    ASSERT_EQ(track.size(), 75u);
    EXPECT_EQ(track.back().X1, 1015);
}

// A frame that shows what the frame before showed makes the same calls
// without walking the line again; any change to what the strip reads, made
// in place between two frames, must show in the second as if the line were
// walked afresh.
TEST_F(TrackProfileTest, AChangeInPlaceShowsInTheNextFrame) {
    struct Change {
        const char* Name;
        void (*Make)();
    };
    const Change changes[] = {
        {"nothing", [] {}},
        {"a height", [] { Element(8).Z2 = 101.0f; }},
        {"a length", [] { Element(8).X2 += 40.0f; }},
        {"a curve", [] { Element(9).Marker = "300"; }},
        {"a speed limit", [] { Element(10).SpeedLimit = 80; }},
        {"a kilometre post", [] { Element(12).Position = 4000; }},
        {"the next element's post", [] { Element(12).Position = 2000; }},
        {"a platform", [] { Element(7).NearPlatform = 1; }},
        {"a signal", [] { Element(7).HasSignal = 1; }},
        {"a level crossing", [] { Element(7).NearLevelCrossing = 1; }},
        {"a brake-test sign", [] { Element(7).NearBrakeTestSign = 1; }},
        {"the supply on track 1", [] { EditTrackArrays()[1][9].Electrification = 25; }},
        {"a stop's name", [] { Timetable[1].Name = "Sortirovochnaya"; }},
        {"a stop's element", [] { Timetable[1].Element = 14; }},
        {"a stop added", [] {
             Timetable.push_back({18, 0, 0, 0, 0, "Razjezd"});
             TimetableCount = 2;
         }},
        {"the traffic train", [] { TrafficTrain.Element = 12; }},
        {"the traffic train leaving the strip", [] { TrafficTrain.Element = 1; }},
        {"the head", [] { CurrentTrackElement = 6; }},
        {"the tail", [] { TailTrackElement = 4; }},
        {"a professional", [] { Professional = 1; }},
        {"the text widths", [] { Fake.TextWidthPerChar = 11; }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.Name);
        auto prepare = [this] {
            SetUp();
            Element(10).SpeedLimit = 60;
            Timetable.push_back({16, 0, 0, 0, 0, "Depo"});
            TimetableCount = 1;
            TrafficTrain.Element = 15;
        };
        // Each frame that counts follows one drawn from another tail, so
        // that it does not take the calls of a frame before the test's.
        auto drawAfterAnotherTail = [] {
            const int tail = TailTrackElement;
            TailTrackElement = tail + 1;
            Draw();
            TailTrackElement = tail;
            Draw();
        };
        // In place: drawn, changed, drawn again.
        prepare();
        drawAfterAnotherTail();
        change.Make();
        Draw();
        const std::vector<FakeCall> inPlace = Fake.Calls;
        // Afresh: the changed line walked anew.
        prepare();
        change.Make();
        drawAfterAnotherTail();
        const std::vector<FakeCall>& afresh = Fake.Calls;
        EXPECT_EQ(inPlace.size(), afresh.size());
        if (inPlace.size() != afresh.size()) continue;
        for (std::size_t k = 0; k < afresh.size(); ++k) {
            EXPECT_EQ(inPlace[k].Name, afresh[k].Name) << "call " << k;
            EXPECT_EQ(inPlace[k].Args, afresh[k].Args) << "call " << k;
            EXPECT_EQ(inPlace[k].Text, afresh[k].Text) << "call " << k;
        }
    }
}

// The traffic train is drawn on an element the strip walks: moving behind
// the tail it leaves the strip as it was, coming onto it it shows.
TEST_F(TrackProfileTest, TheTrafficTrainShowsWhenItComesOntoTheStrip) {
    TrafficTrain.Element = 1;
    Draw();
    const std::vector<FakeCall> behind = Fake.Calls;
    ASSERT_EQ(FakeCallsOf("DrawCircle2D_Fill").size(), 1u);  // the head's dot
    TrafficTrain.Element = 2;
    Draw();
    ASSERT_EQ(Fake.Calls.size(), behind.size());
    for (std::size_t k = 0; k < behind.size(); ++k) {
        EXPECT_EQ(Fake.Calls[k].Name, behind[k].Name) << "call " << k;
        EXPECT_EQ(Fake.Calls[k].Args, behind[k].Args) << "call " << k;
    }
    for (int e : {3, 29}) {
        TrafficTrain.Element = e;
        Draw();
        std::vector<FakeCall> dots = FakeCallsOf("DrawCircle2D_Fill");
        ASSERT_EQ(dots.size(), 2u) << e;
        EXPECT_EQ(dots[e == 3 ? 0 : 1].Args, (std::vector<double>{XOf(e), 69, 3, Train, 128})) << e;
    }
    // Element 30, the last, is never walked.
    TrafficTrain.Element = 30;
    Draw();
    EXPECT_EQ(FakeCallsOf("DrawCircle2D_Fill").size(), 1u);
}

// The route's own writers change the track in place between two frames: the
// world's origin shifted under a train far from it, a signal placed, a
// scenario's restriction, a line of the speeds file, the console's track
// shift. Each changes what the strip shows, so a strip kept from the frame
// before would show here; the next frame must show what a fresh walk shows.
TEST_F(TrackProfileTest, TheRoutesOwnWritersShowInTheNextFrame) {
    struct Change {
        const char* Name;
        void (*Make)();
    };
    const Change changes[] = {
        {"the world's origin shifted", [] { ShiftWorldOrigin(300.0f); }},
        {"a signal placed", [] { ParseSignalLines({"8\tab_line\t1"}, "svetofor1.dat", 1); }},
        {"a scenario's restriction", [] { ParseScenarioLines({"[restrictions]", "12\t40\t16"}, "trip.sc"); }},
        {"a line of the speeds file", [] { ApplySpeedLines({"12\t16\t70"}, "speeds1.dat"); }},
        {"the console's track shift",
         [] {
             console::btrack = 9;
             console::bshift = 30;
             ShiftTrackPoints();
         }},
    };
    auto calls = [] {
        std::vector<std::pair<std::string, std::vector<double>>> made;
        for (const FakeCall& c : Fake.Calls) made.emplace_back(c.Name + c.Text, c.Args);
        return made;
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.Name);
        auto prepare = [this] {
            SetUp();
            // 105 m long to the float's last bit: 10 pixels (10.5 to even),
            // and 11 once 300 m are taken off both ends.
            Element(20).X1 = 0.3f;
            Element(20).X2 = 105.3f;
        };
        prepare();
        Draw();
        const auto before = calls();
        change.Make();
        Draw();
        const auto inPlace = calls();
        EXPECT_NE(inPlace, before);
        // Afresh: the changed line walked anew, after a frame from another
        // tail so that nothing is kept from before the change.
        prepare();
        change.Make();
        TailTrackElement = 4;
        Draw();
        TailTrackElement = 3;
        Draw();
        EXPECT_EQ(inPlace, calls());
    }
}
