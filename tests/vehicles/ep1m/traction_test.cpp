// The EP1M's own motor regulator: traction permission, manual and automatic
// traction, regeneration with its stepped field, field weakening, the loss
// drag and the voltage and power at the pantograph.
#include <gtest/gtest.h>

#include <cmath>

#include "dynamics/traction_step.h"
#include "state/process_state.h"
#include "tests/vehicles/ep1m/ep1m_fixture.h"

namespace {

using namespace ep1m;

class Ep1mTraction : public Ep1mTest {
protected:
    static void Steps(int n) {
        for (int i = 0; i < n; ++i) ep1m_StepTraction();
    }
};

TEST_F(Ep1mTraction, EachSwitchTheRegulatorNeedsWithdrawsTraction) {
    const int32_t needed[] = {TractionSwitch, FanSwitch1, FanSwitch2, FanSwitch3, MsudPowerSwitch,
                              SafetyDeviceSwitch};
    for (int32_t id : needed) {
        ReadyForTraction();
        ep1m_StepTraction();
        EXPECT_EQ(FirstBogie().TractionPermission, 1);
        Control(id).Position = 0;
        ep1m_StepTraction();
        EXPECT_EQ(FirstBogie().TractionPermission, 0) << id;
    }
    ReadyForTraction();
    First().LineVoltage = 19.0f;  // the bound is excluded
    ep1m_StepTraction();
    EXPECT_EQ(FirstBogie().TractionPermission, 0);
}

// Manual traction from standstill with the controller at 36: the target is
// held at 2000 A and a quarter of the difference is made up each call.
TEST_F(Ep1mTraction, ManualTractionPullsAndForbiddenTractionLeavesOnlyTheDrag) {
    ReadyForTraction();
    Control(AutoRegulationSwitch).Position = 0;
    Ep1mReverser = 1;
    Ep1mController = 36.0f;
    Ep1mCurrentLimit = CurrentLimitOf(Ep1mController);
    EXPECT_FLOAT_EQ(Ep1mCurrentLimit, 1200.0f);
    SetSpeed(0.0);
    ep1m_StepTraction();
    EXPECT_NEAR(Wheelsets[1].ArmatureCurrent, 500.0f, 1.0f);
    Steps(20);
    EXPECT_GT(Wheelsets[6].ArmatureCurrent, 1900.0f);
    EXPECT_GT(Wheelsets[1].TractionForce, 0.0f);
    EXPECT_NEAR(Wheelsets[1].FieldCurrent, Wheelsets[1].ArmatureCurrent * 0.97f, 1.0f);
    Ep1mReverser = -1;
    ep1m_StepTraction();
    EXPECT_LT(Wheelsets[1].TractionForce, 0.0f) << "backward the force turns round";

    // Traction withdrawn on the move: the current decays, the force is the
    // loss drag alone, against the motion.
    Ep1mReverser = 1;
    SetSpeed(50.0);
    Ep1mMainSwitch = 0;
    float before = Wheelsets[1].ArmatureCurrent;
    for (int i = 0; i < 400; ++i) {
        ep1m_StepTraction();
        EXPECT_LE(Wheelsets[1].ArmatureCurrent, before);
        before = Wheelsets[1].ArmatureCurrent;
    }
    EXPECT_LT(before, 0.01f);
    // Iron and friction losses at 50 km/h with the flux the current left:
    // the force is their drag alone.
    const Wheelset& w = Wheelsets[1];
    const double flux = w.Flux, ia = w.ArmatureCurrent;
    const double h = 1.18 * (40.13 * flux * flux * std::pow(0.01779 * 50.0, 1.5) *
                                 (1.224 - 7.125e-5 * ia + 1.795e-7 * ia * ia) +
                             89.55 * 50.0);
    const double drag = h * 0.001 * (50.0 / 50.001) / (50.0 / 3.6 + 0.1);
    EXPECT_NEAR(w.TractionForce, -drag, 1e-3);
    EXPECT_LT(Wheelsets[1].TractionForce, 0.0f);
    EXPECT_EQ(FirstBogie().SupplyVoltage, 0.0f);
}

TEST_F(Ep1mTraction, AutomaticTractionWindsTheVoltageToTheSetpoint) {
    ReadyForTraction();
    Ep1mReverser = 1;
    Ep1mController = 36.0f;
    Ep1mCurrentLimit = 1200.0f;
    Ep1mSpeedSetpoint = 40;
    SetSpeed(30.0);
    Steps(200);
    // 10 km/h short asks for 1000 A; the voltage hunts about it.
    EXPECT_NEAR(Wheelsets[1].ArmatureCurrent, 1000.0f, 150.0f);
    EXPECT_GT(FirstBogie().SupplyVoltage, 0.0f);
    EXPECT_LE(FirstBogie().SupplyVoltage, 1200.0f);
    // Above the setpoint nothing is asked for: the voltage never rises and
    // winds down to 0, and the current dies away.
    SetSpeed(45.0);
    for (int i = 0; i < 400; ++i) {
        const float u = FirstBogie().SupplyVoltage;
        ep1m_StepTraction();
        ASSERT_LE(FirstBogie().SupplyVoltage, u) << i;
    }
    EXPECT_EQ(FirstBogie().SupplyVoltage, 0.0f);
    EXPECT_LT(Wheelsets[1].ArmatureCurrent, 5.0f);
}

// Manual regeneration at 10 km/h asks for 1000 A; the field is raised by 3
// only while U / 1.1 stays under 830 A and the limit, else lowered by 6.
TEST_F(Ep1mTraction, RegenerationStepsTheFieldWithinItsBounds) {
    ReadyForTraction();
    Control(AutoRegulationSwitch).Position = 0;
    Ep1mReverser = 1;
    Ep1mController = -36.0f;
    Ep1mCurrentLimit = 1200.0f;
    FirstBogie().ElectricBrake = 1;
    SetSpeed(10.0);
    Wheelset& w = Wheelsets[1];
    float field = w.FieldCurrent;
    bool braked = false;
    for (int i = 0; i < 600; ++i) {
        ep1m_RegulateMotor(1, 1, 1, Ep1mCurrentLimit, 0.0f, 0.97f, 0, w);
        const float step = w.FieldCurrent - field;
        EXPECT_TRUE(std::fabs(step - 3.0f) < 1e-3f || std::fabs(step + 6.0f) < 1e-3f || w.FieldCurrent == 0.0f ||
                    w.FieldCurrent == 1100.0f)
            << i << ": " << step;
        EXPECT_GE(w.FieldCurrent, 0.0f);
        EXPECT_LE(w.FieldCurrent, 1100.0f);
        if (w.TractionForce < -5.0f) braked = true;
        field = w.FieldCurrent;
    }
    EXPECT_TRUE(braked) << "the motors brake at 10 km/h";
    EXPECT_LT(FirstBogie().SupplyVoltage / 1.1f, 840.0f);
    // Rolling backwards the target current is negative: the field rises to
    // its bound whatever the limits, and the force still opposes the motion.
    SetSpeed(-10.0);
    for (int i = 0; i < 500; ++i) ep1m_RegulateMotor(1, 1, 1, Ep1mCurrentLimit, 0.0f, 0.97f, 0, w);
    EXPECT_EQ(w.FieldCurrent, 1100.0f);
    EXPECT_GT(w.TractionForce, 0.0f);
}

TEST_F(Ep1mTraction, FieldWeakeningStageThreeUsesRatio043) {
    ReadyForTraction();
    Control(AutoRegulationSwitch).Position = 0;
    Ep1mReverser = 1;
    Ep1mController = 36.0f;
    Ep1mCurrentLimit = 1200.0f;
    SetSpeed(60.0);
    First().FieldStep = 3.0f;
    Steps(50);
    EXPECT_NEAR(Wheelsets[1].FieldCurrent, 0.43f * Wheelsets[1].ArmatureCurrent, 0.5f);
}

TEST_F(Ep1mTraction, PantographVoltageNeverNegativeAndRisesWhileRegenerating) {
    CatenaryVoltage = 25.0;
    Ep1mTractionPower = 1e9f;
    ep1m_StepTraction();
    EXPECT_EQ(PantographVoltage, 0.0f);
    Ep1mTractionPower = -1000.0f;
    Bogies[1].SupplyVoltage = 0.0f;
    ep1m_StepTraction();
    EXPECT_FLOAT_EQ(PantographVoltage, 25550.0f);
}

// Near standstill (either way) there is no loss drag, and nothing in the
// regulator becomes NaN.
TEST_F(Ep1mTraction, NoNanAroundStandstill) {
    ReadyForTraction();
    Ep1mReverser = 1;
    Ep1mCurrentLimit = 600.0f;
    for (uint8_t regenerating : {0, 1}) {
        for (uint8_t automatic : {0, 1}) {
            for (double v = -1.0; v <= 1.0; v += 0.001) {
                SetSpeed(v);
                Wheelset& w = Wheelsets[2];
                ep1m_RegulateMotor(1, 1, regenerating, 600.0f, 20.0f, 0.97f, automatic, w);
                ASSERT_FALSE(std::isnan(w.TractionForce)) << v;
                ASSERT_FALSE(std::isnan(w.ArmatureCurrent)) << v;
                ASSERT_FALSE(std::isnan(w.FieldCurrent)) << v;
            }
        }
    }
    SetSpeed(-0.001);
    Wheelsets[3].ArmatureCurrent = 0.0f;
    ep1m_RegulateMotor(0, 1, 0, 0.0f, 0.0f, 0.97f, 0, Wheelsets[3]);
    EXPECT_EQ(Wheelsets[3].TractionForce, 0.0f);
}

}  // namespace
