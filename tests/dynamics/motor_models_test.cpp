/*
 * The motor and tractive-effort models are checked against hand-worked values: table lookups by
 * tap or position and speed, conversions between force, current and rectified voltage, per-step
 * wheelset motor models, multiple-unit efforts and rheostatic brakes. The step models are called
 * repeatedly on a local Wheelset until the current settles, then the sign of the force is checked
 * against the direction. Models that write bogie voltages or the globals Ud and Udy need a
 * locomotive from BuildLocomotive first. Finite checks cover inputs where a denominator in the
 * model can reach zero.
 */
#include "dynamics/motor_models.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "vehicles/vl80t/vl80t.h"
#include "state/process_state.h"
#include "state/variables.h"
#include "tests/dynamics/helpers/traction_fixture.h"

namespace {

// Only TractionTest's reset state and locomotive builder are used; nothing is added.
class MotorModelsTest : public TractionTest {};

// Cases are written in km/h, and the functions are handed speeds in m/s through this factor.
constexpr double Kmh = 1.0 / 3.6;  // m/s per km/h

// Tap 2 standing gives 70 and tap 1 gives a third of it (23.33). Tap 3 is the mean of its even
// neighbours, so tap 4 is 140. Odd taps between speed rows average both ways. Field steps scale by
// 1.46 at step 2 and keep 1.85 past the table. 27.5 kV gives 70 × 27.5 / 25 = 77.
TEST_F(MotorModelsTest, TapTractiveEffortReadsTheTableByTapAndSpeed) {
    struct Case {
        const char* name;
        float tap, speedKmh, fieldStep;
        double catenary, expected;
    } cases[] = {
        {"tap 2 standing", 2, 0, 0, 25, 70},
        {"tap 1 is a third of tap 2", 1, 0, 0, 25, 70.0 / 3},
        {"tap 3 is the mean of taps 2 and 4", 3, 0, 0, 25, 105},
        {"tap 32 on a breakpoint", 32, 5, 0, 25, 560},
        {"between two speed rows", 20, 25, 0, 25, 320},
        {"odd tap between speed rows", 19, 25, 0, 25, ((320 + 340) / 2.0 + (220 + 300) / 2.0) / 2},
        {"just below 160 km/h", 32, 159.9f, 0, 25, 57.1},
        {"beyond 160 km/h", 32, 161, 0, 25, 0},
        {"tap 0", 0, 0, 0, 25, 0},
        {"tap 0.3 rounds to 0", 0.3f, 0, 0, 25, 0},
        {"tap 0.5 rounds to 1", 0.5f, 0, 0, 25, 70.0 / 3},
        {"beyond tap 32", 33, 0, 0, 25, 0},
        {"field step 2", 2, 0, 2, 25, 70 * 1.46},
        {"field step beyond the table keeps the last factor", 2, 0, 9, 25, 70 * 1.85},
        {"27.5 kV", 2, 0, 0, 27.5, 77},
        {"no catenary voltage", 32, 0, 0, 0, 0},
        {"running backwards", 2, -2.5f, 0, 25, 55},
        {"no number for a tap", std::numeric_limits<float>::quiet_NaN(), 0, 0, 25, 0},
    };
    for (const Case& c : cases) {
        // The effort reads CatenaryVoltage, so each case sets it; 0 kV yields no force.
        CatenaryVoltage = c.catenary;
        EXPECT_NEAR(TapTractiveEffort(c.tap, static_cast<float>(c.speedKmh * Kmh), c.fieldStep), c.expected, 0.05)
            << c.name;
    }
}

TEST_F(MotorModelsTest, CurrentFromForceAndRectifiedBogieVoltage) {
    // The relation is linear up to 35, at 400/35 A per unit (34 gives about 388.6 A), and 207 maps
    // to 1300 A.
    EXPECT_FLOAT_EQ(CurrentFromForce(0), 0);
    EXPECT_NEAR(CurrentFromForce(34), 34 * 400.0 / 35, 1e-3);
    EXPECT_FLOAT_EQ(CurrentFromForce(35), 400);
    EXPECT_FLOAT_EQ(CurrentFromForce(207), 1300);

    // With no current the voltage is 30 per tap at 25 kV (tap 32 gives 960, tap 82 gives 2460).
    // The current's drop takes 480 down to 380 at tap 16 and 660 A, and the result is held at 0
    // from below.
    struct Case {
        const char* name;
        float line, tap, current;
        double expected;
    } cases[] = {
        {"top tap, no current", 25, 32, 0, 960},
        {"the current's drop", 25, 16, 660, 380},
        {"never below zero", 25, 0, 100, 0},
        {"the drop's divisor would be zero at tap 82", 25, 82, 0, 2460},
        {"and negative beyond", 25, 90, 1000, 2700 - 1000},
    };
    for (const Case& c : cases) {
        float voltage = RectifiedBogieVoltage(c.line, c.tap, c.current);
        EXPECT_TRUE(Finite(voltage)) << c.name;
        EXPECT_NEAR(voltage, c.expected, 1e-3) << c.name;
    }
    // FifthOfProduct divides the product by five: 10 × 3 / 5 = 6 and −7 × 5 / 5 = −7.
    EXPECT_DOUBLE_EQ(FifthOfProduct(10, 3), 6.0);
    EXPECT_DOUBLE_EQ(FifthOfProduct(-7, 5), -7.0);
}

// Only systems 1 and 2 give force; system 3 and speeds above 110 km/h give 0. Field step 1
// multiplies by 1.2, and a position of −1 is read as position 0.
TEST_F(MotorModelsTest, Vl82CharacteristicCurrentAndLowSpeedFactor) {
    struct Case {
        const char* name;
        uint8_t system;
        float position, speedKmh, fieldStep;
        double expected;
    } cases[] = {
        {"system 1 standing", 1, 0, 0, 0, 1400},
        {"system 2, position 1, between rows", 2, 1, 10, 0, (3400 + 1700) / 2.0 / 2},
        {"field weakening", 1, 0, 0, 1, 1400 * 1.2},
        {"another current system", 3, 0, 0, 0, 0},
        {"beyond 110 km/h", 1, 0, 111, 0, 0},
        {"a position of -1 would divide by zero", 1, -1, 0, 0, 1400},
    };
    for (const Case& c : cases) {
        float force = Vl82TractiveEffort(c.system, c.position, static_cast<float>(c.speedKmh * Kmh), c.fieldStep);
        EXPECT_NEAR(force, c.expected, 0.05) << c.name;
    }
    EXPECT_NEAR(Vl82MotorCurrent(1, 100, 10), 280.8, 1e-3);
    EXPECT_NEAR(Vl82MotorCurrent(3, -100, 10), 280.8, 1e-3);
    EXPECT_NEAR(Vl82MotorCurrent(1, 100, 50), 562.5, 1e-3);
    EXPECT_NEAR(Vl82MotorCurrent(2, 100, 50), 281.25, 1e-3);
    EXPECT_FLOAT_EQ(Vl82MotorCurrent(3, 100, 50), 0);
    EXPECT_FLOAT_EQ(LowSpeedForceFactor(0, 10, 30), 1);
    EXPECT_FLOAT_EQ(LowSpeedForceFactor(1, 40, 30), 1);
    // The factor is 1 when its first argument is 0 or when 40 exceeds 30; otherwise 18 of 30 gives
    // 18 / 30 = 0.6.
    EXPECT_FLOAT_EQ(LowSpeedForceFactor(1, 18, 30), 0.6f);
}

// A ChS7 motor in series with seven others on 3 kV, first position.
TEST_F(MotorModelsTest, EmuMotorBuildsCurrentAndForceByDirection) {
    struct Case {
        const char* name;
        int direction;
        float voltage;
        int sign;
    } cases[] = {
        {"forward", 1, 375, 1},
        {"backward", -1, 375, -1},
        {"reverser in neutral", 0, 375, 0},
        {"no voltage", 1, 0, 0},
    };
    // A hundred steps let the current settle at V / (0.077 + R). With the reverser in neutral the
    // current still flows, but the force is zero; with no voltage both are zero.
    for (const Case& c : cases) {
        Wheelset wheelset;
        for (int step = 0; step < 100; ++step)
            EmuMotor(c.direction, wheelset, 0.0f, Chs7StartResistance[1], c.voltage, 1.0f);
        EXPECT_TRUE(Finite(wheelset.TractionForce)) << c.name;
        if (c.sign == 0)
            EXPECT_FLOAT_EQ(wheelset.TractionForce, 0.0f) << c.name;
        else
            EXPECT_GT(wheelset.TractionForce * c.sign, 1.0f) << c.name;
        EXPECT_NEAR(wheelset.ArmatureCurrent, c.voltage / (0.077 + Chs7StartResistance[1]), 0.5) << c.name;
    }
}

TEST_F(MotorModelsTest, EmuMotorCurrentNeverPassesItsTarget) {
    // The target is 375 / (0.077 + R20). At both tick rates the current has to rise monotonically,
    // never pass the target, and end within 0.01 of it.
    float target = 375.0f / (0.077f + Chs7StartResistance[20]);
    // At 40 ticks a second the current closes a quarter of the gap per step
    // when standing; at 4 a step would carry it two and a half times past.
    for (double ticks : {40.0, 4.0}) {
        // TicksPerSecond is global and sets the step's time share, which is why the overshoot case
        // uses 4 ticks.
        TicksPerSecond = ticks;
        Wheelset wheelset;
        float previous = 0.0f;
        for (int step = 0; step < 50; ++step) {
            EmuMotor(1, wheelset, 0.0f, Chs7StartResistance[20], 375.0f, 0.0f);
            EXPECT_LE(wheelset.ArmatureCurrent, target + 1e-3f) << ticks << " step " << step;
            EXPECT_GE(wheelset.ArmatureCurrent, previous) << ticks << " step " << step;
            previous = wheelset.ArmatureCurrent;
        }
        EXPECT_NEAR(wheelset.ArmatureCurrent, target, 1e-2) << ticks;
    }
    // The voltage gone, the current falls back to 0 without going below.
    Wheelset wheelset;
    // Starting from 300 A with no voltage, every step must stay at or above 0, and the current
    // must reach 0 within 200 steps.
    wheelset.ArmatureCurrent = 300.0f;
    for (int step = 0; step < 200; ++step) {
        EmuMotor(1, wheelset, 0.0f, 0.5f, 0.0f, 1.0f);
        EXPECT_GE(wheelset.ArmatureCurrent, 0.0f);
    }
    EXPECT_NEAR(wheelset.ArmatureCurrent, 0.0f, 1e-3);
}

// At 200 km/h the model zeroes the armature current, field current and force in a single call,
// whatever values it starts with.
TEST_F(MotorModelsTest, EmuMotorStopsAbove200Kmh) {
    SetSpeedKmh(200);
    Wheelset wheelset;
    wheelset.ArmatureCurrent = 500;
    wheelset.FieldCurrent = 400;
    wheelset.TractionForce = 30;
    EmuMotor(1, wheelset, 200.0f, 0.0f, 1500.0f, 1.0f);
    EXPECT_FLOAT_EQ(wheelset.ArmatureCurrent, 0);
    EXPECT_FLOAT_EQ(wheelset.FieldCurrent, 0);
    EXPECT_FLOAT_EQ(wheelset.TractionForce, 0);
}

// A VL80t with one two-wheelset bogie, so Wheelsets[1] and Bogies[1] exist for the model to write.
TEST_F(MotorModelsTest, AcMotorByTapRectifiedVoltageAndForce) {
    BuildLocomotive(MotorVl80t, {2});
    Wheelset& wheelset = Wheelsets[1];

    // No current yet: only the rectifier's fixed drop.
    AcMotorByTap(2, 1, wheelset, 25000.0f, 33.0f, 1.0f);
    // With no current only the fixed drop is taken: 0.9 × 25000 / 20.5 − 4.4 ≈ 1093.2.
    EXPECT_NEAR(Ud, 0.9 * 25000 / 20.5 - 4.4, 1e-2);
    EXPECT_FLOAT_EQ(Udy, 0.0f);

    struct Case {
        const char* name;
        uint8_t returnMark;
        int direction;
        float notch;
        float field;
        int sign;
    } cases[] = {
        {"forward", 2, 1, 5, 1, 1},
        {"backward", 2, -1, 5, 1, -1},
        {"a high notch from standstill still pulls forward", 2, 1, 20, 1, 1},
        {"reverser in neutral", 2, 0, 20, 0, 0},
        {"notch 0", 2, 1, 0, 1, 0},
        {"no return path", 0, 1, 20, 1, 0},
    };
    // Each case starts from a fresh wheelset and runs 60 steps. A return mark of 0, notch 0 and
    // neutral each leave the force at zero.
    for (const Case& c : cases) {
        wheelset = Wheelset();
        for (int step = 0; step < 60; ++step)
            AcMotorByTap(c.returnMark, c.direction, wheelset, 25000.0f, c.notch, c.field);
        EXPECT_TRUE(Finite(wheelset.TractionForce) && Finite(Ud) && Finite(Bogies[1].SupplyVoltage)) << c.name;
        if (c.sign == 0)
            EXPECT_FLOAT_EQ(wheelset.TractionForce, 0.0f) << c.name;
        else
            EXPECT_GT(wheelset.TractionForce * c.sign, 1.0f) << c.name;
    }
}

TEST_F(MotorModelsTest, AcMotorByTapStaysFiniteWhereTheReactanceTermVanishes) {
    BuildLocomotive(MotorVl80t, {1});
    // The commutation reactance 3.947 + D - 0.001256 Ia is zero near 3,142 A
    // (notch 17 has no extra reactance) and 3,238 A (notch 16 has 0.12).
    for (float notch : {16.0f, 17.0f}) {
        // The currents straddle both zeros of the reactance term and go far beyond them; a single
        // call from each must leave every derived voltage finite.
        for (float current : {3140.0f, 3142.5f, 3143.0f, 3237.9f, 3300.0f, 10000.0f}) {
            Wheelset wheelset;
            wheelset.ArmatureCurrent = current;
            wheelset.FieldCurrent = current;
            wheelset.WheelSpeed = 20.0f;
            wheelset.WheelSpeedKmh = 72.0f;
            AcMotorByTap(2, 1, wheelset, 25000.0f, notch, 1.0f);
            EXPECT_TRUE(Finite(Ud) && Finite(Udy) && Finite(Udrt) && Finite(Udr)) << notch << " " << current;
            EXPECT_TRUE(Finite(wheelset.TractionForce) && Finite(wheelset.ArmatureCurrent)) << notch << " " << current;
            EXPECT_TRUE(Finite(Bogies[1].SupplyVoltage)) << notch << " " << current;
        }
    }
}

// At notch 0 in neutral only the losses act: 89.55 × 50 × 0.001 / (13.89 + 0.1) ≈ 0.320, with the
// sign opposite to the speed.
TEST_F(MotorModelsTest, MotorLossesActAgainstTheMotion) {
    BuildLocomotive(MotorVl80t, {1});
    for (float kmh : {50.0f, -50.0f}) {
        Wheelset wheelset;
        wheelset.WheelSpeedKmh = kmh;
        wheelset.WheelSpeed = kmh / 3.6f;
        AcMotorByTap(2, 0, wheelset, 25000.0f, 0.0f, 0.0f);
        EXPECT_LT(wheelset.TractionForce * kmh, 0.0f) << kmh;
        EXPECT_NEAR(std::fabs(wheelset.TractionForce), 89.55 * 50 * 0.001 / (50 / 3.6 + 0.1), 1e-3) << kmh;
    }
}

// An ES5K bogie with two wheelsets; the third argument 0 selects traction. Automatic mode below
// its setpoint of 60 pulls like manual mode, and a zero limit gives no force in either mode.
TEST_F(MotorModelsTest, DcMotorWithRegenTractionAndItsEdges) {
    BuildLocomotive(MotorEs5k, {2});
    struct Case {
        const char* name;
        uint8_t on;
        int direction;
        float limit;
        uint8_t automatic;
        float setpoint;
        int sign;
    } cases[] = {
        {"manual, forward", 1, 1, 500, 0, 0, 1},
        {"manual, backward", 1, -1, 500, 0, 0, -1},
        {"manual, reverser in neutral", 1, 0, 500, 0, 0, 0},
        {"manual, limit at zero", 1, 1, 0, 0, 0, 0},
        {"motor off", 0, 1, 500, 0, 0, 0},
        {"automatic, below the setpoint", 1, 1, 500, 1, 60, 1},
        {"automatic, limit at zero", 1, 1, 0, 1, 60, 0},
    };
    for (const Case& c : cases) {
        Wheelset wheelset;
        // The bogie voltage is shared state across cases, so it is zeroed before each case.
        Bogies[1].SupplyVoltage = 0.0f;
        for (int step = 0; step < 200; ++step)
            DcMotorWithRegen(c.on, c.direction, 0, 27500.0f, c.limit, c.setpoint, 0.98f, c.automatic, wheelset);
        EXPECT_TRUE(Finite(wheelset.TractionForce) && Finite(Bogies[1].SupplyVoltage)) << c.name;
        EXPECT_GE(wheelset.ArmatureCurrent, 0.0f) << c.name;
        if (c.sign == 0)
            EXPECT_FLOAT_EQ(wheelset.TractionForce, 0.0f) << c.name;
        else
            EXPECT_GT(wheelset.TractionForce * c.sign, 1.0f) << c.name;
    }

    // With the limit taken away, the current decays to nothing.
    Wheelset wheelset;
    // A hundred steps at a 500 limit build the current past 100 A, so the decay that follows
    // starts from a real current.
    for (int step = 0; step < 100; ++step) DcMotorWithRegen(1, 1, 0, 27500.0f, 500, 0, 0.98f, 0, wheelset);
    EXPECT_GT(wheelset.ArmatureCurrent, 100.0f);
    for (int step = 0; step < 200; ++step) DcMotorWithRegen(1, 1, 0, 27500.0f, 0, 0, 0.98f, 0, wheelset);
    EXPECT_NEAR(wheelset.ArmatureCurrent, 0.0f, 1e-3);
    EXPECT_LE(Bogies[1].SupplyVoltage, 0.0f);
}

TEST_F(MotorModelsTest, DcMotorWithRegenBrakesWhileRegenerating) {
    BuildLocomotive(MotorEs5k, {2});
    // With regeneration selected at 80 km/h the force is braking (below −1) for every reverser
    // position, neutral included, and the field current stays within 0 to 1100.
    for (int direction : {1, -1, 0}) {
        Wheelset wheelset;
        wheelset.WheelSpeedKmh = 80.0f;
        wheelset.WheelSpeed = 80.0f / 3.6f;
        for (int step = 0; step < 300; ++step)
            DcMotorWithRegen(1, direction, 1, 27500.0f, 500, 0, 0.98f, 0, wheelset);
        EXPECT_TRUE(Finite(wheelset.TractionForce)) << direction;
        EXPECT_LT(wheelset.TractionForce, -1.0f) << direction;
        EXPECT_GT(wheelset.FieldCurrent, 0.0f) << direction;
        EXPECT_LE(wheelset.FieldCurrent, 1100.0f) << direction;
    }
}

TEST_F(MotorModelsTest, MultipleUnitEfforts) {
    struct Case {
        const char* name;
        bool ed9m;
        float position, speed;
        double expected;
    } cases[] = {
        {"ED4m braking", false, -2, 50, -25},
        {"ED4m position 0", false, 0, 10, 0},
        {"ED4m below the first knee", false, 9, 10, 20},
        {"ED4m past the first knee", false, 9, 37, 17 / 4.0},
        {"ED4m second group", false, 10, 27, 10 / 11.0 * 63 / 4},
        {"ED4m third group capped at 80", false, 12, 47, 15},
        {"ED4m fourth group", false, 18, 57, 19},
        {"ED4m beyond position 18", false, 19, 10, 0},
        {"ED4m a hair above the knee is capped", false, 5, 17.0001f, 5 / 9.0 * 80 / 4},
        {"ED4m far above the knee turns negative", false, 9, 200, 9 / 9.0 * (400 / 183.0 - 3) / 4},
        {"ED9m braking", true, -1, 40, -10},
        {"ED9m position 0", true, 0, 10, 0},
        {"ED9m standing at 1.8", true, 1.8f, 0, ((75 * 1.8 + 250) / (8.5 - 2.25 * 1.8) - 15) / 4},
        {"ED9m at the pole", true, 4, 0.5f, 25},
        {"ED9m a hair from the pole", true, 4, 0.5004f, 25},
        {"ED9m beyond the pole", true, 4, 0, 0},
    };
    for (const Case& c : cases) {
        // Cases near a vanishing denominator must still give the listed finite value.
        float force =
            c.ed9m ? CalcTractiveEffortEd9m(c.position, c.speed) : CalcTractiveEffortEd4m(c.position, c.speed);
        EXPECT_TRUE(Finite(force)) << c.name;
        EXPECT_NEAR(force, c.expected, 0.01) << c.name;
    }
}

TEST_F(MotorModelsTest, RheostaticBrakes) {
    struct Case {
        const char* name;
        bool chs8;
        int32_t wheelset;
        bool switchSupplied;
        float speed, excitation;
        double force, current;
    } cases[] = {
        {"ChS8 below the power limit", true, 2, true, 50, 1, 230 / 8.0, 989},
        {"ChS8 wheelset 1 reads the second value", true, 1, true, 50, 1, 230 / 8.0, 1200},
        {"ChS8 weakened without the brake switch", true, 2, false, 50, 1, 138 / 8.0, 593.4},
        {"ChS8 wheelset 5 follows the second switch", true, 5, true, 50, 1, 230 / 8.0, 989},
        {"ChS8 above the power limit", true, 8, true, 80, 1, 240 / 8.0, 1032},
        {"ChS8 above the limit, first value", true, 3, true, 80, 1, 240 / 8.0, 1200},
        {"ChS4t wheelset 6 reads the second value", false, 6, false, 50, 1, 230 / 8.0, 1200},
        {"ChS4t ignores the switches", false, 2, false, 50, 1, 230 / 8.0, 989},
        {"no excitation", true, 2, true, 50, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Elements 3591 and 3592 are the switches that ChS8 reads. Without 3591 a wheelset gets
        // 0.6 of the force and current: 138 against 230, and 593.4 against 989. Wheelset 5 follows
        // 3592. ChS4t ignores both switches.
        MarkElement(3591, c.switchSupplied ? 1 : 0);
        MarkElement(3592, 1);
        // The current is preset to −1 so that a call which did not write it would show.
        float current = -1;
        float force = c.chs8 ? RheostaticBrakeChs8(c.wheelset, current, c.speed, c.excitation)
                             : RheostaticBrakeChs4t(c.wheelset, current, c.speed, c.excitation);
        EXPECT_NEAR(force, c.force, 1e-3) << c.name;
        EXPECT_NEAR(current, c.current, 1e-2) << c.name;
    }
}

TEST_F(MotorModelsTest, Vl80tTapToNotch) {
    struct Case {
        float tap, notch;
    } cases[] = {{-3, 0}, {0, 0}, {0.5f, 0}, {1, 0}, {10, 9}, {17.5f, 16.5f}, {18, 17},
                 {22, 17}, {23, 18}, {38, 33}, {39, 0}};
    // Taps up to 1 give notch 0. Above that the notch is tap − 1 up to 18, holds at 17 through tap
    // 22, then is tap − 5 up to 38. Tap 39 falls back to 0.
    for (const Case& c : cases) EXPECT_FLOAT_EQ(vl80t_TapToNotch(c.tap), c.notch) << c.tap;
}

}  // namespace
