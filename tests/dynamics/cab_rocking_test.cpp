/*
 * Checks the cab rocking model through a fake engine that records every rotation call. The tests
 * cover the curve factor read from a track marker, the rotations each locomotive type gets on
 * straight track, how the amplitude fades and reverses at high speed, and the slow curve tilt held
 * in CabRollOffset. ApplyCabRocking takes a type, a damped flag, a time and a speed, and Rotations
 * reads back that call's angles in order. The tilt builds up across calls, so tests zero it or
 * clear the recorded calls between checks.
 */
#include "dynamics/cab_rocking.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "tests/dynamics/helpers/traction_fixture.h"
#include "tests/support/fake_engine.h"

namespace {

class CabRockingTest : public TractionTest {
protected:
    void SetUp() override {
        TractionTest::SetUp();
        InstallFakeEngine();
        UseFixtureTrack("curved");
        // Each test starts on track 1; the tilt test moves to track 2 to see the tilt's sign flip.
        Route = 1;
        CurrentTrackElement = 1;  // a straight element, marker "0"
    }

    // The rotations of the last call, as (name, degrees).
    static std::vector<std::pair<std::string, double>> Rotations() {
        // rfind at position 0 is a prefix test: every recorded call whose name begins with Rotate
        // is kept in call order with its first argument, and all other engine calls are skipped.
        std::vector<std::pair<std::string, double>> rotations;
        for (const FakeCall& call : Fake.Calls)
            if (call.Name.rfind("Rotate", 0) == 0) rotations.emplace_back(call.Name, call.Args.at(0));
        return rotations;
    }
};

// |cos(πt/p)| is a slow envelope of period p that never goes negative, multiplied by a carrier
// cos(πt/q) of period 2q; at t = 0 both are 1, so the tilt test's rotation is just speed over
// divisor.
double Sway(double t, double p, double q) {
    return std::fabs(std::cos(std::numbers::pi * t / p)) * std::cos(std::numbers::pi * t / q);
}

TEST_F(CabRockingTest, CurveFactorOfTheTrackMarker) {
    struct Case {
        const char* marker;
        double factor;
    } cases[] = {{"0", 0},        {"", 0},     {"b", 0},       {"400", 0},  {"-499", 0},
                 {"500", 1},      {"-500", -1}, {"-2000", -0.35}, {"1400", 0.5}, {"700x", 0},
                 {"99999", 0.007}};
    // The cases fit 700 divided by the marker and clamped to ±1, with 0 for magnitudes under 500
    // or a marker that is not wholly a number: 1400 gives 0.5, −2000 gives −0.35, 500 gives 1.4
    // clamped to 1, and 400 or 700x give 0.
    for (const Case& c : cases) EXPECT_NEAR(CurveFactorOfMarker(c.marker), c.factor, 1e-6) << c.marker;
}

TEST_F(CabRockingTest, RotationsByTypeOnStraightTrack) {
    const double t = 37.0, v = 20.0;
    struct Case {
        const char* name;
        int32_t type;
        std::vector<std::pair<std::string, double>> rotations;
    } cases[] = {
        {"ChS4", 523,
         {{"RotateZ", Sway(t, 90, 12) * v / 1000}, {"RotateY", Sway(t, 60, 8) * v / 1000},
          {"RotateX", Sway(t, 180, 10) * v / 960}}},
        {"ChS4t", 621,
         {{"RotateZ", Sway(t, 90, 12) * v / 1000}, {"RotateY", Sway(t, 60, 8) * v / 1000},
          {"RotateX", Sway(t, 180, 10) * v / 1080}}},
        {"ChS8 above 16 m/s", 812,
         {{"RotateZ", Sway(t, 90, 12) * v / 1000}, {"RotateY", Sway(t, 60, 8) * v / 1000},
          {"RotateX", Sway(t, 270, 10) * (16 - (v - 16) / 5) / 360}, {"RotateY", Sway(t, 180, 10) * v / 1440}}},
        {"ChS7 above 16 m/s", 822,
         {{"RotateZ", Sway(t, 90, 12) * v / 1000}, {"RotateY", Sway(t, 60, 8) * v / 1000},
          {"RotateX", Sway(t, 270, 10) * (16 - (v - 16) / 5) / 540}, {"RotateY", Sway(t, 180, 10) * v / 1440}}},
        {"any other", 1462,
         {{"RotateZ", Sway(t, 90, 12) * v / 1000}, {"RotateY", Sway(t, 60, 8) * v / 1000},
          {"RotateX", Sway(t, 180, 10) * v / 1440}}},
    };
    for (const Case& c : cases) {
        ClearFakeCalls();
        // CabRollOffset carries over between calls, so it is zeroed to keep one type's tilt out of
        // the next case.
        CabRollOffset = 0.0;
        ApplyCabRocking(c.type, 0, t, v);
        auto rotations = Rotations();
        ASSERT_EQ(rotations.size(), c.rotations.size()) << c.name;
        for (std::size_t i = 0; i < rotations.size(); ++i) {
            EXPECT_EQ(rotations[i].first, c.rotations[i].first) << c.name << " " << i;
            EXPECT_NEAR(rotations[i].second, c.rotations[i].second, 1e-5) << c.name << " " << i;
        }
    }
}

TEST_F(CabRockingTest, AmplitudeFadesAboveThirtyMetresASecond) {
    // The expected values fit an amplitude of 60 − v above 30 m/s: 60 gives 0 and 70 gives −10,
    // while at 20 m/s the plain speed 20 is used.
    ApplyCabRocking(523, 0, 37.0, 60.0);
    for (const auto& rotation : Rotations()) EXPECT_NEAR(rotation.second, 0.0, 1e-6) << rotation.first;
    ClearFakeCalls();
    // Beyond 60 m/s the amplitude turns negative: the rocking's phase reverses.
    ApplyCabRocking(523, 0, 37.0, 70.0);
    EXPECT_NEAR(Rotations()[0].second, Sway(37.0, 90, 12) * -10.0 / 1000, 1e-6);
}

TEST_F(CabRockingTest, CurvesTiltTheCabSlowlyAndTheDampedFormClearsIt) {
    CurrentTrackElement = 5;  // marker "570": factor 700 / 570 held at 1
    SetSpeedKmh(72);
    ApplyCabRocking(523, 0, 0.0, 20.0);
    // At 72 km/h the step is 72/100 + 0.01 = 0.73, and one call moves the offset a fortieth of it,
    // 0.01825, towards the factor 1.
    double rate = 72.0 / 100 + 0.01;
    EXPECT_NEAR(CabRollOffset, 1.0 * rate / 40, 1e-9);
    // Curved track divides by the smaller curve divisors.
    EXPECT_NEAR(Rotations()[0].second, Sway(0.0, 90, 12) * 20.0 / 600, 1e-6);
    // 1500 more steps of 0.01825 would pass 27, so an offset of exactly 1.0 shows it is held at
    // the curve factor.
    for (int i = 0; i < 1500; ++i) ApplyCabRocking(523, 0, 0.0, 20.0);
    EXPECT_NEAR(CabRollOffset, 1.0, 1e-9);

    // On track 2 the tilt leans the other way.
    ResetCabRocking();
    Route = 2;
    ApplyCabRocking(523, 0, 0.0, 20.0);
    EXPECT_NEAR(CabRollOffset, -rate / 40, 1e-9);

    ClearFakeCalls();
    // A second argument of 1 clears the tilt at once and scales the amplitude by 0.05.
    ApplyCabRocking(523, 1, 0.0, 20.0);
    EXPECT_DOUBLE_EQ(CabRollOffset, 0.0);
    EXPECT_NEAR(Rotations()[0].second, Sway(0.0, 90, 12) * 20.0 * 0.05 / 600, 1e-6);
}

}  // namespace
