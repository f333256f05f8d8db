// The 2TE10U's transmission: one section's notch table with its diesel load
// and oil pressure, the two sections each on their own six motors, the
// reverser's sign and the field weakening decided by section 1's notch.
#include <gtest/gtest.h>

#include <cmath>

#include "dynamics/cab_controls.h"
#include "program/reset.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/variables.h"
#include "tests/support/fake_engine.h"
#include "vehicles/te10u/te10u.h"

namespace {

// Tolerance is the larger of 1e-4 absolute and 0.1% of the expected value. For example, 3635 A
// allows ±3.635, while an expected 0 allows only ±1e-4. The message names the quantity and the
// case.
void ExpectNear(double actual, double expected, const char* what, const char* name) {
    EXPECT_NEAR(actual, expected, std::max(1e-4, std::fabs(expected) * 1e-3)) << what << ": " << name;
}

// The running gear and the three switches the transmission reads, without
// the rest of the unit.
class Te10uTransmission : public ::testing::Test {
protected:
    // Builds only the running gear: two sections, four bogies and twelve wheelsets. Wheelset k
    // goes on bogie (k-1)/3+1, so 1–3 sit on bogie 1, 4–6 on bogie 2, 7–9 on bogie 3 and 10–12 on
    // bogie 4. The seventh argument is 91 when k%6 is 1 to 3 and 92 otherwise; for example, k=6
    // gives 92 and k=7 gives 91.
    void SetUp() override {
        ResetAllState();
        InstallFakeEngine();
        AddSection(2, 1, 0, 5760000, 0, 0);
        AddSection(2, 0, 0, 5760000, 0, 0);
        AddBogie(125, 405, 3, 1, "", 1.0f);
        AddBogie(884, 405, 3, 1, "", 1.0f);
        AddBogie(133, 882, 3, 2, "", 1.0f);
        AddBogie(893, 883, 3, 2, "", 1.0f);
        for (int k = 1; k <= 12; ++k)
            AddWheelset(0, 0, 21014, 0, 0, 0, k % 6 >= 1 && k % 6 <= 3 ? 91 : 92, static_cast<uint8_t>((k - 1) / 3 + 1),
                        "", 1.0);
        // The three switches the transmission reads are registered at position 0; Running and
        // SetControl move them.
        for (int32_t id : {te10u::FieldWeakeningSwitch, te10u::TractionSwitch, te10u::SafetyDevice})
            AddCabControl(id, 0, 0, 1, 0, 0, 0, 1.0f);
        // A field step of 1.0 is the value FieldWeakeningFollowsSection1sNotch expects whenever
        // nothing weakens.
        LocoSections[1].FieldStep = 1.0f;
        LocoSections[2].FieldStep = 1.0f;
        TrainSpeedAbsKmh = 0.0;
        // Every bogie starts in direction 1, so traction forces come out positive unless a test
        // changes the sign.
        for (int b = 1; b <= 4; ++b) Bogies[static_cast<std::size_t>(b)].Direction = 1;
    }
    void TearDown() override { ResetAllState(); }

    // Writes the position directly, without going through any input handling.
    static void SetControl(int32_t id, int8_t position) { FindCabControl(id)->Position = position; }
    static void Notch(float n) {
        LocoSections[1].TapPosition = n;
        LocoSections[2].TapPosition = n;
    }
    // Sets each section's diesel state and closes the two gates that SwitchesGateBothSections
    // opens one at a time.
    static void Running(float state1, float state2) {
        Te10uDieselState[1] = state1;
        Te10uDieselState[2] = state2;
        SetControl(te10u::TractionSwitch, 1);
        SetControl(te10u::SafetyDevice, 1);
    }
};

// Diesel 1 gives a fully running section. Diesel 0.4 keeps the notch's limits but yields no speed,
// oil pressure or load. Diesel 0 zeroes everything. Notch 1 runs at 268, two below the idle 270 of
// notch 0.
TEST_F(Te10uTransmission, NotchTableLoadAndOilPressure) {
    struct Case {
        const char* Name;
        float Notch, Diesel;
        float Power, Current, Voltage, Rpm, Oil, Load;  // kW, A, V, 1/min, -, kW
    };
    const Case cases[] = {
        {"notch 8", 8, 1, 957, 3635, 497, 562, 1.4612f, 42.80f},
        {"notch 15", 15, 1, 1804, 6015, 735, 856, 2.2256f, 104.7f},
        {"notch 0: no limits, idle", 0, 1, 0, 0, 0, 270, 0.702f, 13.30f},
        {"notch 1: two below idle", 1, 1, 110, 1255, 259, 268, 0.6968f, 13.167f},
        {"notch 4", 4, 1, 473, 2275, 361, 394, 1.0244f, 23.0f},
        {"start ramp: limits, no speed", 8, 0.4f, 957, 3635, 497, 0, 0, 0},
        {"stopped: nothing", 8, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Running(c.Diesel, c.Diesel);
        Notch(c.Notch);
        // The load includes the previous step's voltage times the current, so zeroing the voltage
        // leaves only the table's diesel load.
        Bogies[1].SupplyVoltage = 0.0f;
        Bogies[3].SupplyVoltage = 0.0f;
        te10u_StepTransmission();
        for (int s = 1; s <= 2; ++s) {
            ExpectNear(Te10uPowerLimit[s], c.Power, "power limit", c.Name);
            ExpectNear(Te10uCurrentLimit[s], c.Current, "current limit", c.Name);
            ExpectNear(Te10uVoltageLimit[s], c.Voltage, "voltage limit", c.Name);
            ExpectNear(Te10uDieselRpm[s], c.Rpm, "rpm", c.Name);
            ExpectNear(Te10uOilPressure[s], c.Oil, "oil pressure", c.Name);
            ExpectNear(Te10uDieselLoad[s], c.Load, "load without current", c.Name);
        }
    }
}

// The compressor's power is added to section 1's load only; section 2 stays at the bare idle
// 13.30.
TEST_F(Te10uTransmission, LoadAddsTheGeneratorsOutputAndTheCompressor) {
    Running(1, 1);
    Notch(0);
    Te10uCompressorPower[1] = 14.3f;
    te10u_StepTransmission();
    ExpectNear(Te10uDieselLoad[1], 13.30 + 14.3, "idle with the compressor", "section 1");
    ExpectNear(Te10uDieselLoad[2], 13.30, "idle", "section 2");

    // The previous step's voltage times the summed current of the section.
    Notch(8);
    Te10uCompressorPower[1] = 0.0f;
    Bogies[1].SupplyVoltage = 200.0f;
    // Wheelsets 1–6 are section 1's, so 6 × 100 A = 600 A. The load is then 42.80 + 200 × 600 /
    // 1000 = 162.8 kW.
    for (int k = 1; k <= 6; ++k) Wheelsets[static_cast<std::size_t>(k)].ArmatureCurrent = 100.0f;
    te10u_StepTransmission();
    ExpectNear(Te10uMotorCurrent[1], 600, "summed current", "section 1");
    ExpectNear(Te10uDieselLoad[1], 42.80 + 200 * 600 / 1000.0, "load", "section 1");
    ExpectNear(Te10uMotorCurrent[2], 0, "summed current", "section 2");
}

// Twenty steps are run before checking, so section 1's generator voltage is past 100 V. Section 2,
// with its diesel stopped, keeps 0 V on bogie 3 and on wheelsets 7–12.
TEST_F(Te10uTransmission, EachSectionDrivesItsOwnSixWheelsets) {
    Running(1, 0);
    Notch(15);
    for (int step = 0; step < 20; ++step) te10u_StepTransmission();
    EXPECT_GT(Bogies[1].SupplyVoltage, 100.0f);
    EXPECT_EQ(Bogies[3].SupplyVoltage, 0.0f);
    for (int k = 1; k <= 12; ++k) {
        const Wheelset& w = Wheelsets[static_cast<std::size_t>(k)];
        if (k <= 6) {
            EXPECT_GT(w.ArmatureCurrent, 100.0f) << k;
            EXPECT_GT(w.TractionForce, 0.0f) << k;
        } else {
            EXPECT_EQ(w.ArmatureCurrent, 0.0f) << k;
            EXPECT_EQ(w.TractionForce, 0.0f) << k;
        }
    }
    // An exact zero: a stopped diesel gets no idle share either.
    EXPECT_EQ(Te10uDieselLoad[2], 0.0f) << "a stopped section's diesel carries nothing";

    // Section 2 started: its own generator and motors follow.
    Te10uDieselState[2] = 1.0f;
    for (int step = 0; step < 20; ++step) te10u_StepTransmission();
    EXPECT_GT(Bogies[3].SupplyVoltage, 100.0f);
    EXPECT_GT(Wheelsets[12].ArmatureCurrent, 100.0f);
}

// With every bogie in direction 0, armature current still flows on all twelve wheelsets, but the
// force is exactly zero.
TEST_F(Te10uTransmission, ReverserInNeutralGivesCurrentButNoForce) {
    Running(1, 1);
    Notch(15);
    for (int b = 1; b <= 4; ++b) Bogies[static_cast<std::size_t>(b)].Direction = 0;
    for (int step = 0; step < 20; ++step) te10u_StepTransmission();
    for (int k = 1; k <= 12; ++k) {
        EXPECT_GT(Wheelsets[static_cast<std::size_t>(k)].ArmatureCurrent, 0.0f) << k;
        EXPECT_EQ(Wheelsets[static_cast<std::size_t>(k)].TractionForce, 0.0f) << k;
    }
    // Backwards: section 2's motors take bogie 3's sign.
    Bogies[1].Direction = -1;
    Bogies[3].Direction = -1;
    te10u_StepTransmission();
    EXPECT_LT(Wheelsets[1].TractionForce, 0.0f);
    EXPECT_LT(Wheelsets[7].TractionForce, 0.0f);
}

TEST_F(Te10uTransmission, SwitchesGateBothSections) {
    struct Case {
        const char* Name;
        int8_t Traction, Safety;
    } cases[] = {{"traction switch off", 0, 1}, {"safety device off", 1, 0}};
    for (const Case& c : cases) {
        Running(1, 1);
        Notch(8);
        SetControl(te10u::TractionSwitch, c.Traction);
        SetControl(te10u::SafetyDevice, c.Safety);
        // The 300 V is preset so the check shows that the step itself clears both sections'
        // voltage.
        Bogies[1].SupplyVoltage = 300.0f;
        Bogies[3].SupplyVoltage = 300.0f;
        te10u_StepTransmission();
        EXPECT_EQ(Bogies[1].SupplyVoltage, 0.0f) << c.Name;
        EXPECT_EQ(Bogies[3].SupplyVoltage, 0.0f) << c.Name;
        EXPECT_EQ(Te10uPowerLimit[2], 0.0f) << c.Name;
        // The diesel still runs at notch 8's 562 with traction gated off; only the electrical side
        // is zeroed.
        ExpectNear(Te10uDieselRpm[1], 562, "the notch's speed still", c.Name);
    }
}

TEST_F(Te10uTransmission, FieldWeakeningFollowsSection1sNotch) {
    Running(1, 1);
    SetControl(te10u::FieldWeakeningSwitch, 1);
    // Each call gives both bogies 400 V and spreads each section's total current evenly over its
    // six wheelsets; for example, 1000 A becomes 166.7 A per wheelset.
    auto step = [](float notch1, float notch2, float current1, float current2) {
        LocoSections[1].TapPosition = notch1;
        LocoSections[2].TapPosition = notch2;
        Bogies[1].SupplyVoltage = 400.0f;
        Bogies[3].SupplyVoltage = 400.0f;
        for (int k = 1; k <= 12; ++k)
            Wheelsets[static_cast<std::size_t>(k)].ArmatureCurrent = (k <= 6 ? current1 : current2) / 6.0f;
        te10u_StepTransmission();
    };
    // Each section steps its own beta from its own ratio.
    step(8, 8, 1000, 3000);
    EXPECT_FLOAT_EQ(LocoSections[1].FieldStep, 0.6f);
    EXPECT_FLOAT_EQ(LocoSections[2].FieldStep, 1.0f);
    // Section 2's notch alone does not weaken.
    LocoSections[1].FieldStep = 1.0f;
    LocoSections[2].FieldStep = 1.0f;
    step(3, 8, 1000, 1000);
    EXPECT_FLOAT_EQ(LocoSections[1].FieldStep, 1.0f);
    EXPECT_FLOAT_EQ(LocoSections[2].FieldStep, 1.0f);
    // Section 1 at notch 4 weakens both (section 2 below 4); the switch off
    // restores both.
    step(4, 2, 1000, 1000);
    EXPECT_FLOAT_EQ(LocoSections[1].FieldStep, 0.6f);
    EXPECT_FLOAT_EQ(LocoSections[2].FieldStep, 0.6f);
    SetControl(te10u::FieldWeakeningSwitch, 0);
    step(8, 8, 1000, 1000);
    EXPECT_FLOAT_EQ(LocoSections[1].FieldStep, 1.0f);
    EXPECT_FLOAT_EQ(LocoSections[2].FieldStep, 1.0f);
}

// The expected values are 5, 10, 0 and 3. The second case reaches the cap of 10 that the test's
// name states.
TEST_F(Te10uTransmission, VoltageStepIsTheSmallerDeficitOver40AtMost10) {
    struct Case {
        float Power, Current, Expected;
    } cases[] = {{200, 1000, 5}, {800, 2000, 10}, {400, 400, 0}, {1000, 120, 3}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(te10u_VoltageStep(c.Power, c.Current), c.Expected) << c.Power << " " << c.Current;
}

}  // namespace
