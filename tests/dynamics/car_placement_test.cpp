/*
 * Tests PlaceTrainCars, which positions the second locomotive section and each car from section 1
 * by walking back along the track. The tests cover spacing on straight and curved fixture tracks,
 * stops at the track ends, the reversed drawing, uncoupled cars left in place, the grade force on
 * a slope, heading smoothing and the cap on the number of cars. Each test places section 1 with
 * PlaceLocomotive and sets WagonsAmount. It then reads back Wagons, LocoSections, TailTrackElement
 * and WagonsGradeForce.
 */
#include "dynamics/car_placement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "route/track.h"
#include "state/variables.h"
#include "tests/dynamics/helpers/traction_fixture.h"

namespace {

class CarPlacementTest : public TractionTest {
protected:
    void SetUp() override {
        TractionTest::SetUp();
        // With sections of 20 and cars of 25, car 1's centre sits 10 + 12.5 = 22.5 behind the last
        // section's centre, and each further car 25 behind the one before; every expected X below
        // is built from this.
        SectionLength = 20.0f;
        WagonLength = 25.0f;
        WagonMass = 60;
        WagonsCoupled = 1;
        Route = 1;
        RouteDirection = 1;
    }

    // Locomotive section 1 (and 2) standing on the driven track at x, y, z.
    static void PlaceLocomotive(int sections, double x, double y, double z, int32_t element, double heading) {
        // Sections are added at the origin and only section 1 is placed here; section 2's position
        // is checked after PlaceTrainCars sets it.
        for (int i = 1; i <= sections; ++i) AddSection(static_cast<uint8_t>(i), 0, 0, 0, 0, 0);
        LocoSections[1].PosX = x;
        LocoSections[1].PosY = y;
        LocoSections[1].PosZ = z;
        LocoSections[1].SectionHeading = heading;
        CurrentTrackElement = element;
    }
};

TEST_F(CarPlacementTest, CarsOnAStraightTrack) {
    // One section at 950 puts car 1 at 950 − 22.5 = 927.5. With two sections, section 2 goes to
    // 930 and car 1 to 907.5. The tail is the element under the last car.
    struct Case {
        const char* name;
        int route;
        int sections;
        double locoX;
        int32_t locoElement;
        std::vector<double> carX;
        double heading;
        int32_t tail;
    } cases[] = {
        {"one section", 1, 1, 950, 10, {927.5, 902.5, 877.5}, 0, 9},
        {"two sections", 1, 2, 950, 10, {907.5, 882.5, 857.5}, 0, 9},
        // Track 2 is driven the other way: the train stretches towards +x,
        // and the end of the track stops the last car on top of the one before.
        {"track 2 up to its end", 2, 1, 950, 10, {972.5, 997.5, 997.5}, 180, 10},
        {"the start of track 1 stops the cars", 1, 1, 30, 1, {7.5, 7.5, 7.5}, 0, 1},
    };
    for (const Case& c : cases) {
        // SetUp runs again so each case starts from the fixture's lengths, mass, route and
        // direction rather than the previous case's.
        SetUp();
        UseFixtureTrack("straight");
        Route = c.route;
        // Track 2 runs with direction −1 and lies at y = 4, so its cars must come out at that y.
        RouteDirection = static_cast<int8_t>(c.route == 2 ? -1 : 1);
        double y = c.route == 2 ? 4.0 : 0.0;
        PlaceLocomotive(c.sections, c.locoX, y, 0, c.locoElement, c.heading);
        WagonsAmount = static_cast<int32_t>(c.carX.size());
        PlaceTrainCars(0);
        for (std::size_t i = 0; i < c.carX.size(); ++i) {
            const Wagon& car = Wagons[i + 1];
            EXPECT_NEAR(car.X, c.carX[i], 1e-3) << c.name << " car " << i + 1;
            EXPECT_NEAR(car.Y, y, 1e-6) << c.name << " car " << i + 1;
            EXPECT_DOUBLE_EQ(car.DrawX, car.X) << c.name;
            EXPECT_DOUBLE_EQ(car.DrawY, car.Y) << c.name;
            EXPECT_NEAR(car.AngleZ, c.heading, 1e-6) << c.name << " car " << i + 1;
            EXPECT_DOUBLE_EQ(car.AngleX, 0.0) << c.name;
        }
        EXPECT_EQ(TailTrackElement, c.tail) << c.name;
        // Level track gives no grade force.
        EXPECT_DOUBLE_EQ(WagonsGradeForce, 0.0) << c.name;
        if (c.sections == 2) {
            EXPECT_NEAR(LocoSections[2].PosX, c.locoX - 20.0, 1e-3) << c.name;
            EXPECT_DOUBLE_EQ(LocoSections[2].DrawX, LocoSections[2].PosX) << c.name;
            EXPECT_NEAR(LocoSections[2].SectionHeading, 0.0, 1e-6) << c.name;
        }
    }
}

TEST_F(CarPlacementTest, ReversedLocomotiveSwapsTheSectionsOnTheDrawing) {
    UseFixtureTrack("straight");
    PlaceLocomotive(2, 950, 0, 0, 10, 0);
    // LocoReversed swaps only the drawn positions: section 1 is drawn at section 2's 930, while
    // the simulated positions and the car spacing stay as without it, and section 2 is turned 180
    // degrees.
    LocoReversed = 1;
    WagonsAmount = 1;
    PlaceTrainCars(0);
    EXPECT_NEAR(LocoSections[1].DrawX, 930.0, 1e-3);
    EXPECT_NEAR(LocoSections[2].DrawX, 950.0, 1e-3);
    EXPECT_NEAR(LocoSections[2].PosX, 930.0, 1e-3);
    EXPECT_DOUBLE_EQ(LocoSections[2].SectionHeading, 180.0);
    EXPECT_NEAR(Wagons[1].X, 907.5, 1e-3);
}

TEST_F(CarPlacementTest, UncoupledCarsAreLeftBehind) {
    UseFixtureTrack("straight");
    PlaceLocomotive(2, 950, 0, 0, 10, 0);
    WagonsAmount = 2;
    PlaceTrainCars(0);
    // The first call coupled the cars at 907.5 and 882.5. After the locomotive moves to 350 with
    // WagonsCoupled 0, the cars must keep those spots and the grade force of 12 must be cleared,
    // while section 2 alone follows the locomotive.
    WagonsGradeForce = 12.0;
    LocoSections[1].PosX = 350;
    CurrentTrackElement = 4;
    WagonsCoupled = 0;
    PlaceTrainCars(0);
    EXPECT_NEAR(Wagons[1].X, 907.5, 1e-3);
    EXPECT_NEAR(Wagons[2].X, 882.5, 1e-3);
    EXPECT_NEAR(LocoSections[2].PosX, 330.0, 1e-3);
    EXPECT_DOUBLE_EQ(WagonsGradeForce, 0.0);
    EXPECT_EQ(TailTrackElement, 4);  // section 2's element
}

TEST_F(CarPlacementTest, GradeForceOfTheCarsOnAConstantGrade) {
    // 20 per mille up towards +x; the cars stand on the slope behind the
    // locomotive, which pulls them up it.
    double pitch = std::asin(2.0 / std::sqrt(100.0 * 100.0 + 2.0 * 2.0));
    // A rise of 2 over a horizontal 100 gives the slope angle, and each of the four cars of mass
    // 60 adds 60 × 9.8 × sin(pitch). The force is negative pulled uphill on track 1 and positive
    // downhill on track 2, and car 1's pitch changes sign with direction.
    struct Case {
        const char* name;
        int route;
        double expected;
    } cases[] = {
        {"uphill on track 1", 1, -4 * std::sin(pitch) * 60 * 9.8},
        {"downhill on track 2", 2, 4 * std::sin(pitch) * 60 * 9.8},
    };
    for (const Case& c : cases) {
        SetUp();
        UseFixtureTrack("graded");
        Route = c.route;
        RouteDirection = static_cast<int8_t>(c.route == 2 ? -1 : 1);
        double x = c.route == 2 ? 150 : 950;
        // Section 1's z is put on the slope z = 0.02x, the same line the cars' z is checked
        // against.
        PlaceLocomotive(1, x, c.route == 2 ? 4.0 : 0.0, 0.02 * x, c.route == 2 ? 2 : 10, 0);
        WagonsAmount = 4;
        PlaceTrainCars(0);
        EXPECT_NEAR(WagonsGradeForce, c.expected, 1e-6) << c.name;
        EXPECT_NEAR(Wagons[1].AngleX, c.route == 2 ? -pitch : pitch, 1e-6) << c.name;
        for (int i = 1; i <= 4; ++i) EXPECT_NEAR(Wagons[i].Z, 0.02 * Wagons[i].X, 0.01) << c.name << " car " << i;
    }
}

// The path length from the start of the curved fixture to a point on it, or
// -1 when the point lies on no element.
double PathPosition(double x, double y, int32_t& element) {
    // Elements of track 1 are tried in index order. along is the point's projection onto the
    // element, and off is its perpendicular distance from the cross product. The first element
    // within 1e-3 sideways and between its ends wins, so a point on a joint counts for the earlier
    // element. The lengths of all elements before it are added.
    double before = 0.0;
    for (int32_t e = 1; e <= TrackElementCount; ++e) {
        const TrackElement& t = TrackArrays[1][e];
        double dx = t.X2 - t.X1, dy = t.Y2 - t.Y1;
        double length = std::hypot(dx, dy);
        double along = ((x - t.X1) * dx + (y - t.Y1) * dy) / length;
        double off = std::fabs((x - t.X1) * dy - (y - t.Y1) * dx) / length;
        if (off < 1e-3 && along >= -1e-6 && along <= length + 1e-6) {
            element = e;
            return before + along;
        }
        before += length;
    }
    return -1.0;
}

TEST_F(CarPlacementTest, CarsFollowACurve) {
    UseFixtureTrack("curved");
    // Section 1 40 m into the last chord of the curve.
    const TrackElement& last = TrackArrays[1][14];
    double length = std::hypot(last.X2 - last.X1, last.Y2 - last.Y1);
    // Section 1 goes 40 along element 14, by scaling the element's vector by 40 over its length.
    PlaceLocomotive(1, last.X1 + (last.X2 - last.X1) * 40 / length, last.Y1 + (last.Y2 - last.Y1) * 40 / length, 0, 14,
                    last.Heading);
    int32_t element = 0;
    double locoPosition = PathPosition(LocoSections[1].PosX, LocoSections[1].PosY, element);
    WagonsAmount = 12;
    PlaceTrainCars(0);
    for (int i = 1; i <= 12; ++i) {
        const Wagon& car = Wagons[i];
        double position = PathPosition(car.X, car.Y, element);
        ASSERT_GE(position, 0.0) << "car " << i << " is off the track";
        // Positions are compared along the track, so the spacing of 22.5 and 25 must hold around
        // the curve and not in straight lines.
        EXPECT_NEAR(position, locoPosition - 22.5 - 25.0 * (i - 1), 0.01) << "car " << i;
        EXPECT_NEAR(car.AngleZ, TrackArrays[1][element].Heading, 1e-4) << "car " << i;
    }
    // element still holds car 12's element from the last PathPosition call.
    EXPECT_EQ(TailTrackElement, element);
}

TEST_F(CarPlacementTest, SmoothedHeadingsTurnByStepsOrJump) {
    UseFixtureTrack("curved");
    const TrackElement& e = TrackArrays[1][8];
    PlaceLocomotive(1, (e.X1 + e.X2) / 2, (e.Y1 + e.Y2) / 2, 0, 8, e.Heading);
    WagonsAmount = 2;
    PlaceTrainCars(0);
    // The first call puts the cars on their targets; the assertion makes sure car 1's target is
    // far enough from 0 for a partial turn to show.
    double target1 = Wagons[1].AngleZ, target2 = Wagons[2].AngleZ;
    ASSERT_GT(target1, 10.0);
    Wagons[1].AngleZ = 0.0;
    Wagons[2].AngleZ = target2 + 200.0;  // turned round: jumps back at once
    SetSpeedKmh(60);
    PlaceTrainCars(1);
    // In mode 1 a heading moves by its target × (60/30 + 1)/40, that is 3/40 of the way from 0 at
    // 60 km/h.
    EXPECT_NEAR(Wagons[1].AngleZ, target1 * (60.0 / 30 + 1) / 40, 1e-6);
    EXPECT_DOUBLE_EQ(Wagons[2].AngleZ, target2);
}

TEST_F(CarPlacementTest, NoMoreThanAHundredCars) {
    UseFixtureTrack("straight");
    PlaceLocomotive(1, 950, 0, 0, 10, 0);
    // 150 cars are more than the track and the Wagons array hold; MaxWagons is the last slot,
    // checked below.
    WagonsAmount = 150;
    PlaceTrainCars(0);
    // The cars that do not fit on the track stand on the last one that did.
    EXPECT_NEAR(Wagons[MaxWagons].X, 2.5, 1e-6);
    EXPECT_EQ(TailTrackElement, 1);
    bool reported = false;
    // The overflow is reported through the MissingFiles list, searched here for the message.
    for (int32_t i = 1; i <= MissingFileCount; ++i)
        reported = reported || MissingFiles[i].find("Too many wagons") != std::string::npos;
    EXPECT_TRUE(reported);
}

}  // namespace
