#include <gtest/gtest.h>

#include <cmath>

#include "program/reset.h"
#include "route/track.h"
#include "state/settings.h"
#include "tests/route/route_test_support.h"

namespace {

class MoveAlongTrackTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllState();
        Route = 1;
        // 1: 100 m along +x, level. 2: 100 m along +x rising 5 m, starting
        // 1 m past the end of 1 (a gap). 3: 100 m along +y. 4: 100 m along
        // +y, the end of the track.
        std::vector<std::string> lines = {
            "0,0,0,100,0,0,-1,2,,25,0,",
            "101,0,0,201,0,5,1,3,,25,0,",
            "201,0,5,201,100,5,2,4,,25,0,",
            "201,100,5,201,200,5,3,-2,,25,0,",
        };
        UseTrackLines(lines, lines);
    }
};

struct Point {
    double x, y, z;
    int32_t element;
};

}  // namespace

TEST_F(MoveAlongTrackTest, MovesAlongTheChain) {
    const double length2 = std::sqrt(100.0 * 100.0 + 25.0);  // element 2 in space
    const double rising = std::asin(5.0 / length2);
    struct Row {
        const char* what;
        int track;
        Point from;
        double distance;
        Point to;
        double heading, pitch;
    } rows[] = {
        {"within an element", 1, {0, 0, 0, 1}, 10, {10, 0, 0, 1}, 0, 0},
        {"distance 0 inside", 1, {40, 0, 0, 1}, 0, {40, 0, 0, 1}, 0, 0},
        // 10 m to the end, then a jump over the 1 m gap to the next start:
        // the remaining 20 m go on from there.
        {"across into the next element", 1, {90, 0, 0, 1}, 30, {121, 0, 20 * 5 / length2, 2}, 0, rising},
        // Back to the start of 2 is 10.0125 m in space (it rises), then on
        // from the end of 1.
        {"backwards across", 1, {111, 0, 0.5, 2}, -20, {100 - (20 - std::sqrt(100.25)), 0, 0, 1}, 0, 0},
        {"forward past the last element", 1, {201, 190, 5, 4}, 30, {201, 190, 5, 4}, 90, 0},
        {"backward past the first element", 1, {5, 0, 0, 1}, -30, {5, 0, 0, 1}, 0, 0},
        // Several boundaries in one call: the first element entered gives
        // heading and pitch.
        {"two boundaries, first entered wins", 1, {90, 0, 0, 1}, 150, {201, 140 - length2, 5, 3}, 0, rising},
        {"track 2 turns the heading and the pitch", 2, {111, 0, 0.5, 2}, 10, {121, 0, 0.5 + 50 / length2, 2}, 180,
         -rising},
        {"track 2, level element", 2, {201, 10, 5, 3}, -5, {201, 5, 5, 3}, 270, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        double x = row.from.x, y = row.from.y, z = row.from.z, pitch = -9, heading = -9;
        int32_t element = row.from.element;
        MoveAlongTrack(x, y, z, row.track, element, pitch, heading, row.distance);
        EXPECT_NEAR(x, row.to.x, 1e-4);
        EXPECT_NEAR(y, row.to.y, 1e-4);
        EXPECT_NEAR(z, row.to.z, 1e-4);
        EXPECT_EQ(element, row.to.element);
        EXPECT_NEAR(heading, row.heading, 1e-4);
        EXPECT_NEAR(pitch, row.pitch, 1e-6);
    }
}

TEST_F(MoveAlongTrackTest, ForeignElementNumbersMoveNothing) {
    struct Row {
        const char* what;
        int track;
        int32_t element;
    } rows[] = {{"element 0", 1, 0}, {"beyond the track", 1, 5}, {"negative", 1, -2},
                {"track 0", 0, 1}, {"track 4", 4, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        double x = 3, y = 4, z = 5, pitch = 7, heading = 8;
        int32_t element = row.element;
        MoveAlongTrack(x, y, z, row.track, element, pitch, heading, 10);
        EXPECT_EQ(x, 3);
        EXPECT_EQ(y, 4);
        EXPECT_EQ(element, row.element);
        EXPECT_EQ(heading, 8);
    }
}

TEST_F(MoveAlongTrackTest, ABrokenChainEndsTheMove) {
    struct Row {
        const char* what;
        std::vector<std::string> lines;
    } rows[] = {
        {"an element leading to itself", {"0,0,0,100,0,0,-1,1,,25,0,"}},
        {"a loop of two elements", {"0,0,0,100,0,0,2,2,,25,0,", "100,0,0,0,0,0,1,1,,25,0,"}},
        {"zero-length elements", {"5,5,0,5,5,0,-1,2,,25,0,", "5,5,0,5,5,3,1,1,,25,0,"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ResetAllState();
        UseTrackLines(row.lines, row.lines);
        for (double distance : {1.0e6, -1.0e6, 1.0e300, std::nan("")}) {
            double x = TrackArrays[1][1].X1, y = TrackArrays[1][1].Y1, z = 0, pitch = 0, heading = 0;
            int32_t element = 1;
            MoveAlongTrack(x, y, z, 1, element, pitch, heading, distance);
            EXPECT_TRUE(IsTrackElement(1, element));
            EXPECT_FALSE(std::isnan(pitch));
            EXPECT_FALSE(std::isnan(heading));
        }
    }
}
