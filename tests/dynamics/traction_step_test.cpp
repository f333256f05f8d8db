/*
 * Tests StepTractionPhysics: per-wheelset traction and brake forces with their locomotive sums,
 * bogie current sums, the rectified bogie voltage of type 523, overload relays and burnt motors,
 * shoe and hand brakes with brake heat, pantographs, every motor kind's response to the reverser,
 * electric brakes, the pantograph-voltage floor and wheel speeds. Chs4LikeTest builds a
 * six-wheelset, one-section locomotive in SetUp. The other tests use the TractionTest base and
 * call BuildLocomotive themselves. State is global, so tests that loop over cases call SetUp again
 * at the top of each case to rebuild from scratch.
 */
#include "dynamics/traction_step.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dynamics/motor_models.h"
#include "vehicles/vl80t/vl80t.h"
#include "tests/dynamics/helpers/traction_fixture.h"
#include "vehicles/es5k/regulation.h"

namespace {

// The same id links the reservoir created in SetUp, each wheelset's BrakeCylinderId and
// SetCylinder, so the three must agree.
constexpr int32_t CylinderId = 17;

// A ChS4-like locomotive: one section on 25 kV, two bogies of three
// wheelsets (three parallel motor groups each), motors 301..306 with their
// overload relays 401..406 at 1000 A, shoes on cylinder 17.
class Chs4LikeTest : public TractionTest {
protected:
    // Type 523 selects the bogie-voltage model that the voltage test checks; the
    // pantograph-element test shows type 880 leaving it alone.
    void SetUp() override {
        TractionTest::SetUp();
        LocomotiveType = 523;
        BuildLocomotive(MotorChs4, {3, 3}, 1000, 401);
        AddReservoir(CylinderId, 1.0f, 0.0f);
        for (int k = 1; k <= 6; ++k) {
            Wheelsets[k].BrakeCylinderId = CylinderId;
            MarkElement(300 + k, 1);
        }
        LocoSections[1].LineVoltage = 25.0f;
        LocoSections[1].TapPosition = 20.0f;
        // The shoe-brake expectations (32.4 per wheelset at 4 atm) are built on this factor.
        LocoBrakeForceFactor = 12.0f;
    }

    // Looks the reservoir up by id on each call; SetUp must have added it first.
    static void SetCylinder(float pressure) { FindReservoir(CylinderId)->Pressure = pressure; }

    // Wheelsets are numbered from 1, so index 0 of the returned vector is wheelset 1.
    static std::vector<float> Forces() {
        std::vector<float> forces;
        for (int k = 1; k <= WheelsetCount; ++k) forces.push_back(Wheelsets[k].TractionForce);
        return forces;
    }
    static std::vector<float> BrakeForces() {
        std::vector<float> forces;
        for (int k = 1; k <= WheelsetCount; ++k) forces.push_back(Wheelsets[k].BrakeForce);
        return forces;
    }
};

// At standstill on tap 20 the locomotive's effort is 480 kN: 80 per motor,
// 2728.5 A each (a motor current the table gives for 480 kN).
constexpr float FullForce = 80.0f;
// (480 − 35) × 900 / 172 + 400 = 2328.49 + 400 ≈ 2728.5 A. With three parallel groups the bogie's
// current sum equals this one-motor figure; the zero-groups test shows three times it without
// groups.
constexpr float FullCurrent = (480.0f - 35.0f) * 900.0f / 172.0f + 400.0f;

// Each case sets both bogies' directions, supply and locked state, then steps once;
// LocoTractionForce must equal the sum of the six expected forces.
TEST_F(Chs4LikeTest, ForcePerWheelsetAndBogieSums) {
    struct Case {
        const char* name;
        int8_t direction1, direction2;
        int unsupplied;  // motor without supply, 0 none
        double speedKmh;
        int lockedWheelset;
        std::vector<float> forces;
        float bogieCurrent1, bogieCurrent2;
    } cases[] = {
        {"forward", 1, 1, 0, 0, 0, {80, 80, 80, 80, 80, 80}, FullCurrent, FullCurrent},
        {"motor 4 without supply", 1, 1, 4, 0, 0, {80, 80, 80, 0, 80, 80}, FullCurrent, FullCurrent * 2 / 3},
        {"bogie 2 backward", 1, -1, 0, 0, 0, {80, 80, 80, -80, -80, -80}, FullCurrent, FullCurrent},
        {"reverser in neutral", 0, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0}, 0, 0},
        // 50 km/h reads 140 kN; the locked wheel still reads the 0 km/h row.
        {"locked wheel at 50 km/h", 1, 1, 0, 50, 1, {80, 140.0f / 6, 140.0f / 6, 140.0f / 6, 140.0f / 6, 140.0f / 6},
         (FullCurrent + 2 * CurrentFromForce(140)) / 3, CurrentFromForce(140)},
    };
    for (const Case& c : cases) {
        Bogies[1].Direction = c.direction1;
        Bogies[2].Direction = c.direction2;
        for (int k = 1; k <= 6; ++k) {
            // An unsupplied motor gives no force and drops its bogie's sum to two thirds, while
            // the other bogie is unaffected.
            MarkElement(300 + k, k == c.unsupplied ? 0 : 1);
            Wheelsets[k].WheelState = k == c.lockedWheelset ? 1 : 0;
        }
        SetSpeedKmh(c.speedKmh);
        StepTractionPhysics();
        std::vector<float> forces = Forces();
        double sum = 0;
        for (int k = 0; k < 6; ++k) {
            EXPECT_NEAR(forces[k], c.forces[k], 1e-3) << c.name << " wheelset " << k + 1;
            sum += c.forces[k];
        }
        EXPECT_NEAR(LocoTractionForce, sum, 1e-2) << c.name;
        EXPECT_NEAR(Bogies[1].MotorCurrentSum, c.bogieCurrent1, 0.05) << c.name;
        EXPECT_NEAR(Bogies[2].MotorCurrentSum, c.bogieCurrent2, 0.05) << c.name;
    }
    // These read the state left by the last case: the locked wheelset 1 turns at 0 and wheelset 2
    // at 50 km/h.
    EXPECT_FLOAT_EQ(Wheelsets[1].WheelSpeed, 0.0f);
    EXPECT_NEAR(Wheelsets[2].WheelSpeedKmh, 50.0, 1e-4);
}

// 600 − 2728.5 / 6.2 ≈ 600 − 440.1 = 159.9 V for bogie 1 at tap 20.
TEST_F(Chs4LikeTest, RectifiedBogieVoltageOfTheChs4Family) {
    StepTractionPhysics();
    // 20 x 30 x 25 / 25 less the bogie's 2728.5 A over (32 - 20) / 10 + 5.
    EXPECT_NEAR(Bogies[1].SupplyVoltage, 600.0 - FullCurrent / 6.2, 0.01);
    // Without supply on wheelset 1's motor every bogie is dead.
    MarkElement(301, 0);
    StepTractionPhysics();
    EXPECT_FLOAT_EQ(Bogies[1].SupplyVoltage, 0.0f);
    EXPECT_FLOAT_EQ(Bogies[2].SupplyVoltage, 0.0f);
    // Other types leave the bogie voltage to their own models.
    MarkElement(301, 1);
    // Under another type the preset 123 V survives the step, so this path writes bogie voltage
    // only for type 523.
    LocomotiveType = 880;
    Bogies[2].SupplyVoltage = 123.0f;
    StepTractionPhysics();
    EXPECT_FLOAT_EQ(Bogies[2].SupplyVoltage, 123.0f);
}

// Relay 401 reads 1 at tap 20, where the motor current of about 2728 A exceeds 1000 A; the
// inverted 406 reads the opposite. At tap 2 neither trips, unless the motor is burnt.
TEST_F(Chs4LikeTest, OverloadRelaysAndBurntMotors) {
    Wheelsets[6].OverloadRelay = -406;  // an inverted relay: opens on overload
    struct Case {
        const char* name;
        float tap;
        bool motor1Burnt;
        int32_t relay1, relay6;
    } cases[] = {
        {"over the limit", 20, false, 1, 0},
        {"under the limit", 2, false, 0, 1},
        {"a burnt motor trips its relay whatever the current", 2, true, 1, 1},
    };
    for (const Case& c : cases) {
        // SetUp rebuilds the wheelsets, which undoes the inverted relay set before the loop, so
        // the next line sets it again.
        SetUp();
        Wheelsets[6].OverloadRelay = -406;
        if (c.motor1Burnt) {
            AddHeatedElement(1, 0, 0, 10, 10, 2.0f, 2.0f, 301, FlagSource());
            // The tests use HeatState 1 to stand for a burnt motor.
            FindHeatedElement(301)->HeatState = 1;
        }
        LocoSections[1].TapPosition = c.tap;
        StepTractionPhysics();
        EXPECT_EQ(ContactOf(401), c.relay1) << c.name;
        EXPECT_EQ(ContactOf(406), c.relay6) << c.name;
    }
    // A burnt motor that has no supply trips nothing.
    MarkElement(301, 0);
    // With 301 unsupplied, the burnt motor leaves relay 401 at 0.
    StepTractionPhysics();
    EXPECT_EQ(ContactOf(401), 0);
}

// A burnt motor drives an inverted relay to 0 even at tap 2.
TEST_F(Chs4LikeTest, BurntMotorWithAnInvertedRelayOpensIt) {
    Wheelsets[1].OverloadRelay = -401;
    AddHeatedElement(1, 0, 0, 10, 10, 2.0f, 2.0f, 301, FlagSource());
    FindHeatedElement(301)->HeatState = 1;
    LocoSections[1].TapPosition = 2.0f;
    StepTractionPhysics();
    EXPECT_EQ(ContactOf(401), 0);
}

// Tap 0 removes traction, so only brake forces remain. At 4 atm each wheelset gets 32.4, scaled by
// 150/350 at 50 km/h; 0.14 atm gives nothing. The hand brake adds 5 on wheelset 1 at any speed, on
// top of the shoes.
TEST_F(Chs4LikeTest, ShoeAndHandBrakes) {
    AddHandbrake(0, 1, 0, 0, 1.0f, 1);  // applied on wheelset 1
    // The hand brake is cleared so the first case starts fully released.
    Handbrakes[1].Applied = 0;
    LocoSections[1].TapPosition = 0.0f;
    struct Case {
        const char* name;
        float cylinder;
        double speedKmh;
        bool handbrake;
        float first, others;
    } cases[] = {
        {"released", 0, 0, false, 0, 0},
        {"4 atm standing", 4, 0, false, 32.4f, 32.4f},
        {"4 atm at 50 km/h", 4, 50, false, 32.4f * 150 / 350, 32.4f * 150 / 350},
        {"0.14 atm does not reach the wheel", 0.14f, 0, false, 0, 0},
        {"hand brake alone", 0, 0, true, 5, 0},
        {"hand brake at speed", 0, 80, true, 5, 0},
        {"hand brake and cylinder", 4, 0, true, 37.4f, 32.4f},
    };
    for (const Case& c : cases) {
        SetCylinder(c.cylinder);
        SetSpeedKmh(c.speedKmh);
        Handbrakes[1].Applied = c.handbrake ? 1 : 0;
        StepTractionPhysics();
        std::vector<float> forces = BrakeForces();
        EXPECT_NEAR(forces[0], c.first, 1e-3) << c.name;
        for (int k = 1; k < 6; ++k) EXPECT_NEAR(forces[k], c.others, 1e-3) << c.name << " wheelset " << k + 1;
        // The locomotive total is wheelset 1's force plus five times the others'.
        EXPECT_NEAR(LocoBrakeForce, c.first + 5 * c.others, 1e-2) << c.name;
    }
    // A wheelset with no cylinder brakes only by its hand brake.
    Wheelsets[2].BrakeCylinderId = 0;
    SetCylinder(4.0f);
    StepTractionPhysics();
    EXPECT_FLOAT_EQ(Wheelsets[2].BrakeForce, 0.0f);
}

// At 4 atm and 50 km/h the heat rises 0.025 a step, so 40 steps give 1.0. From 99.99 one step
// reaches 100.015 and counts six burnt items. BurntElementCount accumulates across steps instead
// of being recomputed.
TEST_F(Chs4LikeTest, BrakeHeatRisesCountsBurntItemsAndFalls) {
    LocoSections[1].TapPosition = 0.0f;
    SetCylinder(4.0f);
    SetSpeedKmh(50);
    StepTimes(40);
    EXPECT_NEAR(Wheelsets[1].BrakeHeat, 40 * 0.025, 1e-4);
    EXPECT_EQ(BurntElementCount, 0);

    for (int k = 1; k <= 6; ++k) Wheelsets[k].BrakeHeat = 99.99f;
    StepTractionPhysics();  // reaches 100.015: six burnt items
    EXPECT_NEAR(Wheelsets[1].BrakeHeat, 100.015, 1e-4);
    EXPECT_EQ(BurntElementCount, 6);
    StepTractionPhysics();  // held above 100, counted again
    // The second step stays below 100.025, so heat above 100 is not simply added to; it still
    // counts six more.
    EXPECT_LT(Wheelsets[1].BrakeHeat, 100.025f);
    EXPECT_EQ(BurntElementCount, 12);

    // Braking at walking pace cools the shoes, as does a released brake.
    SetSpeedKmh(5);
    StepTractionPhysics();
    // At 5 km/h the heat falls the same 0.025 it rose. A released brake at 50 km/h takes four of
    // those steps, 99.99 to 99.89.
    EXPECT_NEAR(Wheelsets[1].BrakeHeat, 99.99, 1e-4);
    EXPECT_EQ(BurntElementCount, 12);
    SetSpeedKmh(50);
    SetCylinder(0.0f);
    StepTimes(4);
    EXPECT_NEAR(Wheelsets[1].BrakeHeat, 99.89, 1e-3);
    EXPECT_FLOAT_EQ(Wheelsets[1].BrakeForce, 0.0f);
}

// With zero parallel groups the sum is the plain total of three motor currents and stays finite.
TEST_F(Chs4LikeTest, ABogieWithoutMotorGroupsSumsItsCurrents) {
    Bogies[2].ParallelGroups = 0;
    StepTractionPhysics();
    EXPECT_TRUE(Finite(Bogies[2].MotorCurrentSum));
    EXPECT_NEAR(Bogies[2].MotorCurrentSum, 3 * FullCurrent, 0.1);
    EXPECT_TRUE(Finite(Bogies[2].SupplyVoltage));
}

// Pantograph 1 uses contact element 501 and reservoir 601. Slot 2 has no element, so its command
// of 0.5 must survive every step.
TEST_F(Chs4LikeTest, Pantographs) {
    LocoSections[1].PantographElement1 = 501;
    MarkElement(501, 0);
    LocoSections[1].PantographReservoir1 = 601;
    LocoSections[1].PantographElement2 = 0;  // none: left alone
    LocoSections[1].PantographCommand2 = 0.5;
    AddReservoir(601, 1.0f, 0.0f);
    struct Case {
        const char* name;
        float air;
        double command, height;
        double command2;
        int32_t contact;
    } cases[] = {
        {"air raises a commanded pantograph", 3.0f, 0, 0.8, 1, 1},
        {"no air drops the command", 1.0f, 1, 0.5, 0, 0},
        {"lowered stays lowered even with air", 3.0f, -1, 0.0, -1, 0},
        {"touching only above 0.75", 3.0f, 1, 0.75, 1, 0},
    };
    // Air at 3 raises an idle command to 1; air at 1 drops a raised one to 0; −1 stays lowered.
    // Contact needs a height above 0.75, so exactly 0.75 does not touch.
    for (const Case& c : cases) {
        FindReservoir(601)->Pressure = c.air;
        LocoSections[1].PantographCommand1 = c.command;
        LocoSections[1].PantographHeight1 = c.height;
        StepTractionPhysics();
        EXPECT_DOUBLE_EQ(LocoSections[1].PantographCommand1, c.command2) << c.name;
        EXPECT_EQ(ContactOf(501), c.contact) << c.name;
        EXPECT_DOUBLE_EQ(LocoSections[1].PantographCommand2, 0.5) << c.name;
    }
}

// One wheelset of each motor kind on a one-bogie locomotive, run from
// standstill with the reverser forward, backward and in neutral.
struct KindCase {
    const char* name;
    int16_t kind;
    void (*prepare)();
};

void PrepareTap() { LocoSections[1].TapPosition = 20.0f; }
void PrepareVl82() {
    LocoSections[1].CurrentSystem = 1;
    MarkElement(301, 0, 2);
}
void PrepareSeries() {
    LocoSections[1].TapPosition = 1.0f;
    LocoSections[1].LineVoltage = 3.0f;
    Bogies[1].DriveMode = 1;
}
void PrepareVl80t() {
    LocoSections[1].TapPosition = 6.0f;
    MarkElement(301, 1, 2);
}
void PrepareEs5k() { Es5kCurrentLimit = 500.0f; }
void PrepareTep70() {
    LocoSections[1].TapPosition = 5.0f;
    LocoSections[1].FieldStep = 1.0f;
    Wheelsets[1].MotorElement = 1;
}
void PrepareEd4m() {
    LocoSections[1].TapPosition = 9.0f;
    Bogies[1].DriveMode = 1;
}
void PrepareEd9m() {
    LocoSections[1].TapPosition = 1.8f;
    Bogies[1].DriveMode = 1;
}

// For each kind and direction, the locomotive is rebuilt and run 60 steps. The force must be
// finite, zero in neutral and above 1 in the reverser's direction. With one wheelset,
// LocoTractionForce must equal that wheelset's force, and the pantograph voltage must stay
// non-negative.
TEST_F(TractionTest, EveryMotorKindPullsByItsReverser) {
    const KindCase kinds[] = {
        {"ChS4", MotorChs4, PrepareTap},       {"ChS8", MotorChs8, PrepareTap},
        {"ChS4t", MotorChs4t, PrepareTap},     {"VL82m", MotorVl82, PrepareVl82},
        {"ChS7", MotorChs7, PrepareSeries},    {"ChS2K", MotorChs2k, PrepareSeries},
        {"VL80t", MotorVl80t, PrepareVl80t},   {"2ES5K", MotorEs5k, PrepareEs5k},
        {"TEP70", MotorTep70, PrepareTep70},   {"ED4m", MotorEd4m, PrepareEd4m},
        {"ED9m", MotorEd9m, PrepareEd9m},
    };
    for (const KindCase& kind : kinds) {
        for (int direction : {1, -1, 0}) {
            SetUp();
            BuildLocomotive(kind.kind, {1});
            MarkElement(301, 1, 2);
            kind.prepare();
            Bogies[1].Direction = static_cast<int8_t>(direction);
            StepTimes(60);
            float force = Wheelsets[1].TractionForce;
            EXPECT_TRUE(Finite(force) && Finite(Wheelsets[1].ArmatureCurrent)) << kind.name << " " << direction;
            EXPECT_TRUE(Finite(PantographVoltage) && PantographVoltage >= 0.0f) << kind.name;
            if (direction == 0)
                EXPECT_FLOAT_EQ(force, 0.0f) << kind.name;
            else
                EXPECT_GT(force * direction, 1.0f) << kind.name << " " << direction;
            EXPECT_NEAR(LocoTractionForce, force, 1e-3) << kind.name;
        }
    }
}

// The VL80t's reverser writes its position into the bogies: past forward
// (1) it has three more forward positions with further contacts (2 to 4),
// and the motors pull forward in them as in 1.
TEST_F(TractionTest, Vl80tReverserPositionsPastForwardPullForward) {
    // Position 1 comes first in the list, so `forward` is recorded before positions 2 to 4 are
    // compared with it.
    float forward = 0.0f;
    for (int8_t direction : {1, 2, 3, 4}) {
        SetUp();
        BuildLocomotive(MotorVl80t, {1});
        MarkElement(301, 1, 2);
        PrepareVl80t();
        Bogies[1].Direction = direction;
        StepTimes(60);
        if (direction == 1) forward = Wheelsets[1].TractionForce;
        EXPECT_GT(forward, 1.0f);
        EXPECT_FLOAT_EQ(Wheelsets[1].TractionForce, forward) << "reverser at " << int(direction);
    }
}

// For these kinds, preset forces of 7 and 5 survive the step and sum to 12, and the preset 600 A
// yields a bogie sum of 300. 36 km/h gives a wheel speed of 10 m/s.
TEST_F(TractionTest, KindsThatComputeTheirOwnForceAreLeftAlone) {
    for (int16_t kind : {MotorM62, MotorTe10u, MotorEp1m}) {
        SetUp();
        BuildLocomotive(kind, {2});
        Wheelsets[1].TractionForce = 7.0f;
        Wheelsets[2].TractionForce = 5.0f;
        Wheelsets[1].ArmatureCurrent = 600.0f;
        SetSpeedKmh(36);
        StepTractionPhysics();
        EXPECT_FLOAT_EQ(Wheelsets[1].TractionForce, 7.0f) << kind;
        EXPECT_DOUBLE_EQ(LocoTractionForce, 12.0) << kind;
        EXPECT_FLOAT_EQ(Bogies[1].MotorCurrentSum, 300.0f) << kind;
        EXPECT_NEAR(Wheelsets[1].WheelSpeed, 10.0f, 1e-5) << kind;
    }
}

// At 50 km/h with excitation 1, both kinds give no traction force and 230/8 = 28.75 of brake force
// per wheelset. The current is 1200 A for the ChS8 and 989 A for the ChS4t; the two differ in
// ElectricBrake and DriveMode.
TEST_F(TractionTest, ElectricBrakesOfTheChs8AndChs4t) {
    struct Case {
        const char* name;
        int16_t kind;
        double force1, current1;
    } cases[] = {
        {"ChS8 rheostatic brake", MotorChs8, 230 / 8.0, 1200},
        {"ChS4t rheostatic brake", MotorChs4t, 230 / 8.0, 989},
    };
    for (const Case& c : cases) {
        SetUp();
        BuildLocomotive(c.kind, {2});
        for (int k = 1; k <= 2; ++k) MarkElement(300 + k, 1);
        MarkElement(3591, 1);
        LocoSections[1].TapPosition = 20.0f;
        Bogies[1].ElectricBrake = c.kind == MotorChs8 ? 1 : 0;
        Bogies[1].DriveMode = c.kind == MotorChs8 ? 1 : -1;
        Bogies[1].Excitation = 1.0f;
        SetSpeedKmh(50);
        StepTractionPhysics();
        EXPECT_FLOAT_EQ(Wheelsets[1].TractionForce, 0.0f) << c.name;
        EXPECT_NEAR(Wheelsets[1].BrakeForce, c.force1, 1e-3) << c.name;
        EXPECT_NEAR(Wheelsets[1].ArmatureCurrent, c.current1, 1e-2) << c.name;
        EXPECT_NEAR(LocoBrakeForce, 2 * c.force1, 1e-2) << c.name;
    }
}

// A draw beyond the line's capacity leaves a pantograph voltage of 0, never a negative value, and
// the traction force stays finite.
TEST_F(TractionTest, PantographVoltageNeverNegative) {
    // A ChS7 on its last parallel position draws far more than the line holds.
    CatenaryVoltage = 3.3;
    BuildLocomotive(MotorChs7, {2, 2, 2, 2});
    for (int k = 1; k <= 8; ++k) MarkElement(300 + k, 1);
    LocoSections[1].TapPosition = 56.0f;
    LocoSections[1].LineVoltage = 3.0f;
    Bogies[1].DriveMode = 1;
    StepTimes(30);
    EXPECT_FLOAT_EQ(PantographVoltage, 0.0f);
    EXPECT_TRUE(Finite(LocoTractionForce));

    SetUp();
    BuildLocomotive(MotorEs5k, {2});
    // 1e6 of ES5K traction power also floors the voltage at 0, while 1000 leaves 25000 − 550.
    Es5kTractionPower = 1e6f;
    StepTractionPhysics();
    EXPECT_FLOAT_EQ(PantographVoltage, 0.0f);
    Es5kTractionPower = 1000.0f;
    StepTractionPhysics();
    EXPECT_FLOAT_EQ(PantographVoltage, 25000.0f - 550.0f);
}

// 36 km/h is 10 m/s, and a diameter ratio of 1.2 gives a rolling wheel 12 m/s (43.2 km/h). A
// locked wheel reads 0, and the slipping wheelset goes from its preset 5 to 5.4.
TEST_F(TractionTest, WheelSpeedOfRollingLockedAndSlippingWheelsets) {
    BuildLocomotive(MotorChs4, {3});
    WheelDiameterRatio = 1.2;
    SetSpeedKmh(36);
    Wheelsets[2].WheelState = 1;
    Wheelsets[3].WheelState = 2;
    Wheelsets[3].WheelSpeed = 5.0f;
    StepTractionPhysics();
    EXPECT_NEAR(Wheelsets[1].WheelSpeed, 12.0f, 1e-5);
    EXPECT_NEAR(Wheelsets[1].WheelSpeedKmh, 43.2f, 1e-4);
    EXPECT_FLOAT_EQ(Wheelsets[2].WheelSpeed, 0.0f);
    EXPECT_NEAR(Wheelsets[3].WheelSpeed, 5.4f, 1e-5);
}

// With nothing registered the total is 0. A wheelset on a missing bogie 9 gets no direction and no
// force, and bogie 0 is left at 0.
TEST_F(TractionTest, WheelsetsOnUnknownBogiesAndEmptyVehicles) {
    StepTractionPhysics();  // nothing registered
    EXPECT_DOUBLE_EQ(LocoTractionForce, 0.0);
    BuildLocomotive(MotorChs4, {1});
    Wheelsets[1].BogieNumber = 9;  // no such bogie: no direction, no force
    MarkElement(301, 1);
    LocoSections[1].TapPosition = 20.0f;
    StepTractionPhysics();
    EXPECT_FLOAT_EQ(Wheelsets[1].TractionForce, 0.0f);
    EXPECT_FLOAT_EQ(Bogies[0].MotorCurrentSum, 0.0f);
}

}  // namespace
