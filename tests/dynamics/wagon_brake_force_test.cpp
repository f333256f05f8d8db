/*
 * Checks the force the wagons' brake shoes produce from cylinder pressure and speed. It covers
 * troubles that drag or weaken the brake, composite shoes that warm up and cool down across calls,
 * and the adhesion limit beyond which the wheels slide. The fixture fixes adhesion at 0.25 and the
 * train at 12 wagons, and each case reads the globals the calculation leaves behind
 * (CompositeShoeWarmth, WagonSkidding).
 */
#include "dynamics/wagon_brake_force.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/dynamics/helpers/brake_fixture.h"

namespace {

class WagonBrakeForceTest : public BrakeTest {
protected:
    void SetUp() override {
        BrakeTest::SetUp();
        UseSettings({"Adhesion=0.25", "WagonsAmount=12"});
    }
};

// Base of 100 with the last two arguments at 1 and 0 selects cast-iron shoes only; the composite
// test passes 0 and 1 instead.
double CastIronOnly(double pressure, double speed) {
    return CalcWagonBrakeForce(100.0, pressure, speed, 1.0, 0.0);
}

double HalfAdhesion(double base) {
    return base / 2.0;
}

}  // namespace

TEST_F(WagonBrakeForceTest, ShoesActOnlyAtSpeedAndAboveATrickleOfPressure) {
    struct Case {
        const char* name;
        double pressure, speed;
        bool dragging;
        double force;
    } cases[] = {
        {"cast iron at 100 km/h and 4 atm", 4.0, 100.0, false, 90.0},
        {"standing train", 4.0, 0.0, false, 0.0},
        {"0.2 atm is no braking", 0.2, 60.0, false, 0.0},
        {"a negative pressure counts as none", -1.0, 60.0, false, 0.0},
        {"a dragging brake at a stand", 0.0, 0.0, true, 270.0},
        {"a dragging brake at speed, falling with it", 0.0, 100.0, true, 90.0},
        {"a dragging brake adds to the shoes", 4.0, 100.0, true, 180.0},
    };
    for (const auto& c : cases) {
        // Trouble 30 is the dragging brake these cases switch on and off.
        SetTrouble(30, c.dragging ? 1 : 0);
        EXPECT_NEAR(CastIronOnly(c.pressure, c.speed), c.force, 1e-9) << c.name;
    }
}

TEST_F(WagonBrakeForceTest, WeakCylinderTroubleDividesTheCastIronForceSafely) {
    const double whole = CastIronOnly(4.0, 50.0);
    struct Case {
        const char* name;
        int16_t state;
        double share;
    } cases[] = {
        {"off", 0, 1.0}, {"on halves", 1, 0.5}, {"a scenario's 3 divides by 4", 3, 0.25},
        {"a scenario's -1 counts as off instead of dividing by zero", -1, 1.0},
        {"a scenario's -5 counts as off instead of turning the force round", -5, 1.0},
    };
    for (const auto& c : cases) {
        // Trouble 32 divides the force by state + 1: 1 halves it and 3 quarters it. Zero or
        // negative states count as off, so a state of -1 never divides by zero.
        SetTrouble(32, c.state);
        const double force = CastIronOnly(4.0, 50.0);
        EXPECT_TRUE(std::isfinite(force)) << c.name;
        EXPECT_NEAR(force, whole * c.share, 1e-9) << c.name;
    }
}

TEST_F(WagonBrakeForceTest, CompositeShoesWarmUpWhileBrakingAndCoolAtAStand) {
    auto composite = [] { return CalcWagonBrakeForce(100.0, 4.0, 100.0, 0.0, 1.0); };
    // Warmth starts at 5, and each braking call with these arguments adds 0.02. So one call gives
    // 5.02 and 1000 more give 25.02.
    const double cold = composite();  // warmth 5.02 of 20
    EXPECT_FLOAT_EQ(CompositeShoeWarmth, 5.02f);
    for (int i = 0; i < 1000; ++i) composite();
    EXPECT_NEAR(CompositeShoeWarmth, 25.02f, 1e-3f);
    const double warm = composite();
    EXPECT_NEAR(warm / cold, 20.0 / 5.02, 1e-3);
    for (int i = 0; i < 10000; ++i) composite();
    EXPECT_NEAR(CompositeShoeWarmth, 100.0f, 0.02f) << "warmth stops at 100";

    // Standing, or released, the shoes cool down to 5 and no further.
    for (int i = 0; i < 3000; ++i) CalcWagonBrakeForce(100.0, 4.0, 0.0, 0.0, 1.0);
    EXPECT_NEAR(CompositeShoeWarmth, 40.0f, 0.1f);
    // Released at speed, 3000 calls would take 40 below zero, but the warmth stops at its floor of
    // 5.
    for (int i = 0; i < 3000; ++i) CalcWagonBrakeForce(100.0, 0.0, 60.0, 0.0, 1.0);
    EXPECT_NEAR(CompositeShoeWarmth, 5.0f, 0.02f);
}

TEST_F(WagonBrakeForceTest, AForceBeyondAdhesionSlidesTheWheelsAndDropsToAThird) {
    // The limit is adhesion x 150 x 4 per wagon: 0.25 x 600 x 12 = 1800.
    const double below = CalcWagonBrakeForce(1000.0, 4.0, 100.0, 1.0, 0.0);  // 900
    EXPECT_NEAR(below, 900.0, 1e-9);
    EXPECT_EQ(WagonSkidding, 0);
    // 2400 at 4 atm and 100 km/h gives 0.9 × 2400 = 2160. That is past the 1800 limit, so the
    // wheels slide and the force drops to 2160 / 3 = 720.
    const double beyond = CalcWagonBrakeForce(2400.0, 4.0, 100.0, 1.0, 0.0);  // 2160
    EXPECT_NEAR(beyond, 720.0, 1e-9);
    EXPECT_EQ(WagonSkidding, 1);

    // The adhesion model lowers the limit (wet rail): the same force slides.
    AdhesionCoefHook = HalfAdhesion;
    // The hook halves the limit to 900. 2000 gives 1800 before the limit, which slides and drops
    // to 600.
    EXPECT_NEAR(CalcWagonBrakeForce(2000.0, 4.0, 100.0, 1.0, 0.0), 600.0, 1e-9);
    EXPECT_EQ(WagonSkidding, 1);
    // With the hook cleared, the plain limit applies again, and a force below it clears
    // WagonSkidding.
    AdhesionCoefHook = nullptr;
    CalcWagonBrakeForce(1000.0, 4.0, 100.0, 1.0, 0.0);
    EXPECT_EQ(WagonSkidding, 0);
}
