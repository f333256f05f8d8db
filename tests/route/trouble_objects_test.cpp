#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "route/trouble_objects.h"
#include "tests/route/trouble_line_fixture.h"

namespace {

class TroubleObjectsTest : public TroubleLineTest {
protected:
    static void Pass() { PlaceTroubleObjects(); }
};

TEST_F(TroubleObjectsTest, ASwitchedOnTroublePlacesItsObjectsAheadOnce) {
    struct Case {
        const char* Name;
        int Trouble;
        std::vector<Placed> Objects;  // x from the locomotive, y (right of the line is -y)
        bool Obstacle, Kink;
    };
    // Twenty wagons: 500 m past the base distance.
    const Case cases[] = {
        {"BrokenRail1500", 3, {{"bad_track", 2000, 0}}, true, false},
        {"BrokenRail750", 4, {{"bad_track", 1250, 0}}, true, false},
        {"TrackKink", 55, {{"bad_track2", 1500, 0}, {"opk_curvedR", 1500, 0}}, false, true},
        {"SkewedMast", 65, {{"opk_curvedR", 1500, 0}}, false, false},
        {"KinkOfTheOtherTrack", 56, {{"bad_track2", 1500, 5}}, false, false},
        {"YellowBoard", 12, {{"yellow_board", 1500, -3}}, false, false},
        {"StartBoard", 13, {{"nachalo_board", 1500, -3}}, false, false},
        {"EndBoard", 14, {{"konec_board", 1500, -3}}, false, false},
        {"WhistleBoardOfTrack1", 67, {{"s_board1", 1500, -3}}, false, false},
        {"WorkerOnTheTrack", 8, {{"puteec", 1500, 0}}, false, false},
        {"TwoWorkersBesideIt", 9, {{"puteec", 1000, -3}, {"puteec", 1005, -3}}, false, false},
        {"Wagon1500", 10, {{"prep_wagon", 2000, 0}}, true, false},
        {"Wagon750", 11, {{"prep_wagon", 1250, 0}}, true, false},
        {"PantographSigns", 44, {{"prepTPdown", 1500, 2.5}, {"TPdown", 1800, 2.5}, {"TPup", 2000, 2.5}}, false, false},
        {"LowerSign", 45, {{"TPdown", 1500, 2.5}}, false, false},
        {"RaiseSign", 46, {{"TPup", 1500, 2.5}}, false, false},
        {"QuarantineBoard", 51, {{"zaraza", 1500, -3}}, false, false},
        {"SignalmanYellow", 48, {{"signalistY", 1500, -2}}, false, false},
        {"SignalmanRed", 49, {{"signalistR", 1500, -2}}, false, false},
        {"SignalmanStop", 50, {{"signalistStop", 1500, 3}}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ResetTracksideEvents();
        WorldObjects.resize(2);
        WorldObjectCount = 1;
        SetTroubleState(c.Trouble, 1);
        Pass();
        EXPECT_EQ(TroubleState(c.Trouble), 0);
        std::vector<Placed> placed = PlacedObjects();
        ASSERT_EQ(placed.size(), c.Objects.size());
        for (std::size_t i = 0; i < placed.size(); ++i) {
            EXPECT_EQ(placed[i].Name, c.Objects[i].Name);
            EXPECT_NEAR(placed[i].X, c.Objects[i].X, 1e-6) << placed[i].Name;
            EXPECT_NEAR(placed[i].Y, c.Objects[i].Y, 1e-6) << placed[i].Name;
        }
        const double pointX = StartX(Head) + c.Objects[0].X;
        EXPECT_EQ(ObstacleX, c.Obstacle ? pointX : 0.0);
        EXPECT_EQ(BadTrackElement, c.Obstacle ? static_cast<int32_t>(pointX / ElementLength) + 1 : 0);
        EXPECT_EQ(TrackKinkX, c.Kink ? pointX : 0.0);
        // Placed once: the next object drawn finds the trouble off.
        Pass();
        EXPECT_EQ(PlacedObjects().size(), c.Objects.size());
    }
}

// A pass that starts with no placing trouble on leaves the placing out: for
// every trouble switched on alone, the pass is told of something to place
// exactly when handing in an object places something or takes the trouble.

TEST_F(TroubleObjectsTest, APassIsToldOfEveryTroubleThatPlacesObjects) {
    ASSERT_GT(TroubleCount, 70);
    EXPECT_FALSE(TracksidePlacementsPending());
    for (int trouble = 1; trouble <= TroubleCount; ++trouble) {
        SCOPED_TRACE(trouble);
        WorldObjects.resize(2);
        WorldObjectCount = 1;
        for (int other = 1; other <= TroubleCount; ++other) SetTroubleState(other, 0);
        SetTroubleState(trouble, 1);
        const bool pending = TracksidePlacementsPending();
        Pass();
        EXPECT_EQ(pending, WorldObjectCount > 1 || TroubleState(trouble) == 0);
        SetTroubleState(trouble, 2);  // handled: nothing left to place
        EXPECT_FALSE(TracksidePlacementsPending());
    }
}

TEST_F(TroubleObjectsTest, InAChainOnlyTheFirstTroubleIsPlacedPerObject) {
    SetTroubleState(3, 1);
    SetTroubleState(4, 1);
    Pass();
    ASSERT_EQ(PlacedObjects().size(), 1u);
    EXPECT_EQ(PlacedObjects()[0].X, 2000);
    EXPECT_EQ(TroubleState(4), 1);
    Pass();  // the next object drawn: the second rail, over the first obstacle
    ASSERT_EQ(PlacedObjects().size(), 2u);
    EXPECT_EQ(ObstacleX, StartX(Head) + 1250);
}

TEST_F(TroubleObjectsTest, OnTrack2ObjectsArePlacedTowardsLowerElements) {
    UseRoute(2);
    SetTroubleState(3, 1);
    SetTroubleState(67, 1);
    Pass();
    std::vector<Placed> placed = PlacedObjects();
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_NEAR(placed[0].X, -2000, 1e-6);
    EXPECT_EQ(placed[1].Name, "s_board2");
    // To the right of a train running along -x is +y, from track 2's line.
    EXPECT_NEAR(placed[1].Y, 4.1 + 3.0, 1e-4);
}

TEST_F(TroubleObjectsTest, TheOtherTracksKinkIsOnlyLeftOnStraightTrack) {
    for (const char* marker : {"500", "-1000"}) {
        SCOPED_TRACE(marker);
        WorldObjects.resize(2);
        WorldObjectCount = 1;
        // The placed point: 1500 m ahead, on element 142.
        EditTrackArrays()[1][142].Marker = marker;
        SetTroubleState(56, 1);
        Pass();
        EXPECT_EQ(WorldObjectCount, 1);
        EXPECT_EQ(static_cast<int32_t>(WorldObjects.size()), 2);
        EXPECT_EQ(TroubleState(56), 0);
    }
    EditTrackArrays()[1][142].Marker = "0";
    SetTroubleState(56, 1);
    Pass();
    EXPECT_EQ(WorldObjectCount, 2);
}

}  // namespace
