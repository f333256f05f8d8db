// The EP1M's logic and steps: the main switch and the line voltage behind
// it, the hint line, the compressor's governor, the overcurrent trip, the
// cab light, the EPT current and the control voltage, and the brakes.
#include <gtest/gtest.h>

#include <string>

#include "dynamics/brake_valves.h"
#include "dynamics/safety_epk.h"
#include "route/troubles.h"
#include "sound/sound.h"
#include "state/language.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "tests/vehicles/ep1m/ep1m_fixture.h"

namespace {

using namespace ep1m;

// Adds nothing to the fixture; these tests call the logic's step functions directly instead of
// ticking the input.
class Ep1mSteps : public Ep1mTest {};

TEST_F(Ep1mSteps, MainSwitchOpensBeforeItCloses) {
    CatenaryVoltage = 25.0;
    // Sound checks compare start counts with the ones taken here, so sounds from loading or the
    // ready state don't count.
    const int on = SoundSlotInfo(SoundMainSwitchOn).StartCount;
    const int off = SoundSlotInfo(SoundMainSwitchOff).StartCount;
    Control(MainSwitchButton).Position = 1;
    Control(PantographSwitch2).Position = 1;
    ep1m_StepCircuitLogic();
    EXPECT_EQ(Ep1mMainSwitch, 0) << "K with the hold switch off";
    Control(MainSwitchHold).Position = 1;
    ep1m_StepCircuitLogic();
    EXPECT_EQ(Ep1mMainSwitch, 1);
    EXPECT_EQ(SoundSlotInfo(SoundMainSwitchOn).StartCount, on + 1);
    Control(MainSwitchButton).Position = 0;
    ep1m_StepCircuitLogic();
    EXPECT_EQ(Ep1mMainSwitch, 1) << "held without K";
    // Once closed, the switch stays closed without the button. Line voltage reaches the section
    // only while the second pantograph is above 0.9: 0.95 gives 25 and 0.9 gives 0.
    EXPECT_EQ(First().LineVoltage, 0.0f) << "the pantograph is not yet at the wire";
    First().PantographHeight2 = 0.95;
    ep1m_StepCircuitLogic();
    EXPECT_FLOAT_EQ(First().LineVoltage, 25.0f);
    First().PantographHeight2 = 0.9;
    ep1m_StepCircuitLogic();
    EXPECT_EQ(First().LineVoltage, 0.0f);
    EXPECT_EQ(Ep1mMainSwitch, 1) << "lowering leaves the switch closed";
    Control(MainSwitchHold).Position = 0;
    // After the hold switch goes off, it takes two logic steps before the switch is seen open and
    // its off sound has played once.
    ep1m_StepCircuitLogic();
    ep1m_StepCircuitLogic();
    EXPECT_EQ(Ep1mMainSwitch, 0);
    EXPECT_EQ(SoundSlotInfo(SoundMainSwitchOff).StartCount, off + 1);
    // Without a pantograph command it never closes.
    Control(PantographSwitch2).Position = 0;
    Control(MainSwitchHold).Position = 1;
    Control(MainSwitchButton).Position = 1;
    // Hold and button are both on here, so only the missing pantograph command keeps the switch
    // open.
    ep1m_StepCircuitLogic();
    EXPECT_EQ(Ep1mMainSwitch, 0);
}

TEST_F(Ep1mSteps, OvercurrentTripsOnceWithinASecond) {
    Ep1mMainSwitch = 1;
    const int off = SoundSlotInfo(SoundMainSwitchOff).StartCount;
    Wheelsets[4].ArmatureCurrent = 1500.0f;
    ep1m_StepSlow();
    EXPECT_EQ(Ep1mMainSwitch, 1) << "1500 A is not over";
    // A motor over 1500 A trips the switch. Two motors over at once still play the off sound only
    // once.
    Wheelsets[4].ArmatureCurrent = 1501.0f;
    Wheelsets[5].ArmatureCurrent = 1600.0f;
    ep1m_StepSlow();
    EXPECT_EQ(Ep1mMainSwitch, 0);
    EXPECT_EQ(SoundSlotInfo(SoundMainSwitchOff).StartCount, off + 1);
}

TEST_F(Ep1mSteps, CompressorPumpsBetweenItsBounds) {
    Reservoir& main = Air(MainReservoir);
    First().LineVoltage = 25.0f;
    Control(CompressorSwitch).Position = 1;
    // The governor keeps its state between its bounds: off at 7.6, on at 7.4. While on, each slow
    // step adds 1/15 atm, and it stops after passing 9.0 but before 9.1.
    main.Pressure = 7.6f;
    ep1m_StepSlow();
    EXPECT_EQ(Ep1mCompressorRun, 0) << "between the bounds it keeps its state";
    main.Pressure = 7.4f;
    ep1m_StepSlow();
    EXPECT_EQ(Ep1mCompressorRun, 1);
    EXPECT_NEAR(main.Pressure, 7.4f + 1.0f / 15.0f, 1e-5f);
    int seconds = 0;
    while (Ep1mCompressorRun == 1 && seconds < 100) {
        ep1m_StepSlow();
        ++seconds;
    }
    EXPECT_GT(main.Pressure, 9.0f);
    EXPECT_LT(main.Pressure, 9.1f);
    // 8.0 lies between the bounds, so the stopped compressor stays off and the pressure is
    // unchanged.
    main.Pressure = 8.0f;
    ep1m_StepSlow();
    EXPECT_EQ(Ep1mCompressorRun, 0);
    EXPECT_FLOAT_EQ(main.Pressure, 8.0f);
    // At 7.0 the governor turns it on, but with no line voltage it adds no air.
    main.Pressure = 7.0f;
    First().LineVoltage = 0.0f;
    ep1m_StepSlow();
    EXPECT_EQ(Ep1mCompressorRun, 1);
    EXPECT_FLOAT_EQ(main.Pressure, 7.0f) << "no line voltage, no air";
}

TEST_F(Ep1mSteps, EnergyFollowsTheMotorCurrents) {
    // Six motors at 600 A under 1000 V come to 3.6e6 in all. One slow step books 1.0 of energy,
    // and the second brings the total to 2.0.
    for (int k = 1; k <= 6; ++k) Wheelsets[static_cast<std::size_t>(k)].ArmatureCurrent = 600.0f;
    FirstBogie().SupplyVoltage = 1000.0f;
    ep1m_StepSlow();
    EXPECT_NEAR(First().EnergyLastStep, 1.0f, 1e-5f);
    ep1m_StepSlow();
    EXPECT_NEAR(First().EnergyTotal, 2.0f, 1e-5f);
}

// The hint rows in order, the last that holds wins.
TEST_F(Ep1mSteps, HintLineAsksForTheNextStep) {
    // Text rows 160 to 187 become "t" plus their number, so each expected hint names the row it
    // was taken from.
    for (int n = 160; n <= 187; ++n) LangText[static_cast<std::size_t>(n)] = "t" + std::to_string(n);
    CatenaryVoltage = 25.0;
    // The common advice stays quiet: the brake handle in the train position,
    // the EPK held and charged.
    TrainBrakeHandle = 1;
    EpkHeld = 1;
    EpkTimer = 100.0;
    struct Step {
        void (*Do)();
        const char* Expected;
    } steps[] = {
        {[] {}, "t186 Shift+Y"},
        {[] { Control(MsudPowerSwitch).Position = 1; }, "t170 Shift+O"},
        {[] { Control(PantographSwitch1).Position = 1; }, "t172 Shift+P, K"},
        {[] {
             Control(MainSwitchHold).Position = 1;
             Control(MainSwitchButton).Position = 1;
         },
         "t185 Shift+T"},
        {[] { Control(TractionSwitch).Position = 1; }, "t168 Shift+C"},
        {[] { Control(CompressorSwitch).Position = 1; }, "t171 Shift+F"},
        {[] { Control(FanSwitch1).Position = 1; }, "t171 Shift+R"},
        {[] { Control(FanSwitch2).Position = 1; }, "t171 Shift+U"},
        {[] { Control(FanSwitch3).Position = 1; }, "t167 Shift+L"},
        {[] { FindCabSwitch(BrakeValveCock)->State = 1; }, "t164 Shift+N"},
        {[] { Control(SafetyDeviceSwitch).Position = 1; }, "t162 W"},
        {[] { Ep1mReverser = 1; }, "t187 Q"},
    };
    // Each step carries out the previous hint and runs the logic once. The hint must then start
    // with the next row and its keys.
    for (const Step& step : steps) {
        step.Do();
        ep1m_StepCircuitLogic();
        EXPECT_EQ(HintLine.substr(0, std::string(step.Expected).size()), step.Expected);
    }
    // In professional mode the logic leaves the hint line as it was.
    Professional = 1;
    HintLine = "kept";
    ep1m_StepCircuitLogic();
    EXPECT_EQ(HintLine, "kept");
}

TEST_F(Ep1mSteps, EptCurrentAndControlVoltageFollowTheirTargets) {
    RegisterTroubles();
    WagonsAmount = 10;
    WagonsCoupled = 1;
    EptPowerOn = 1;
    EptCommand = 3;
    // 400 fast steps let the current settle on 0.2 A per command step per wagon: 0.2 × 3 × 10 = 6
    // A. With no battery voltage, the control voltage is -2 × 6 = -12.
    for (int i = 0; i < 400; ++i) ep1m_StepFast();
    EXPECT_NEAR(EptCurrent, 0.2 * 3 * 10, 1e-6);
    EXPECT_NEAR(ControlVoltage, -2.0 * EptCurrent, 1e-6) << "the section's battery gives no voltage";
    // With the EPT failure only one wagon's current is left.
    SetTroubleState(29, 1);
    for (int i = 0; i < 400; ++i) ep1m_StepFast();
    EXPECT_NEAR(EptCurrent, 0.2 * 3 * 1, 1e-6);
    SetTroubleState(29, 0);
    First().BatteryVoltage = 50.0;
    BatteryCharging = 1.0;
    // With EPT off the current settles to 0, and a 50 V battery charging at 1.0 gives 57.5 V of
    // control voltage.
    EptPowerOn = 0;
    for (int i = 0; i < 400; ++i) ep1m_StepFast();
    EXPECT_NEAR(EptCurrent, 0.0, 1e-6);
    EXPECT_NEAR(ControlVoltage, 57.5, 1e-6);
}

TEST_F(Ep1mSteps, CabLightMovesTheLamp) {
    // Position 2 sets level 10 and moves the lamp to z 3.5, and position 1 sets level 1 with y
    // 10.17. Position 0 turns the lamp off without moving it.
    Control(CabLightSwitch).Position = 2;
    ep1m_StepFast();
    EXPECT_DOUBLE_EQ(CabLampLevel, 10.0);
    EXPECT_FLOAT_EQ(CabLampZ, 3.5f);
    Control(CabLightSwitch).Position = 1;
    ep1m_StepFast();
    EXPECT_DOUBLE_EQ(CabLampLevel, 1.0);
    EXPECT_FLOAT_EQ(CabLampY, 10.17f);
    Control(CabLightSwitch).Position = 0;
    ep1m_StepFast();
    EXPECT_DOUBLE_EQ(CabLampLevel, 0.0);
    EXPECT_FLOAT_EQ(CabLampY, 10.17f) << "the lamp stays where it was";
}

// The locomotive's cylinders follow the independent brake, and both
// cylinder groups the wheelsets brake with follow them.
TEST_F(Ep1mSteps, LocomotiveBrakeFillsBothCylinderGroups) {
    LocoBrakeHandle = 3.0f;
    Air(MainReservoir).Pressure = 9.0f;
    // 300 pneumatic steps with the independent brake at 3 and 9 atm in the main reservoir fill the
    // cylinder line past 2 atm. Both groups must equal it, and the pipe copy must equal the
    // section's brake pipe.
    for (int i = 0; i < 300; ++i) ep1m_StepPneumatics();
    EXPECT_GT(Air(LocoCylinderLine).Pressure, 2.0f);
    EXPECT_FLOAT_EQ(Air(CylinderGroup1).Pressure, Air(LocoCylinderLine).Pressure);
    EXPECT_FLOAT_EQ(Air(CylinderGroup2).Pressure, Air(LocoCylinderLine).Pressure);
    EXPECT_FLOAT_EQ(Air(BrakePipeCopy).Pressure, First().Brakes.BrakePipe.Pressure);
}

}  // namespace
