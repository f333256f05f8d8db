// The 2ES5K's 10 Hz logic and its 40 Hz, 1 Hz and air steps, fed with marks
// and values set by hand: the main switches' latch and overcurrent trip,
// the handle contacts, the line contactors, the hint line in its order, the
// push-button read on the simulation thread, the line voltage and the
// pantographs, the governor, compressors and relays, the bogie switches and
// the release valve.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <thread>

#include "dynamics/brake_valves.h"
#include "dynamics/safety_alsn.h"
#include "dynamics/safety_epk.h"
#include "dynamics/traction_step.h"
#include "render/driving_evaluation.h"
#include "sound/sound.h"
#include "state/language.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "tests/vehicles/es5k/es5k_fixture.h"
#include "vehicles/es5k/logic.h"

namespace {

using Es5kSteps = Es5kTest;

// Return ids of the holding and closing coils. The final digit picks main switch 1 or 2.
constexpr int32_t HoldingCoil1 = 251201, ClosingCoil1 = 251101;
constexpr int32_t HoldingCoil2 = 251202, ClosingCoil2 = 251102;

// Closing needs both coils in the same step. Once the switch is closed, the holding coil alone
// keeps it. With neither coil set it opens, and the off sound starts only once over the two steps
// run.
TEST_F(Es5kSteps, MainSwitchIsALatchOnItsTwoCoils) {
    const int on = SoundSlotInfo(es5k::SoundMainSwitchOn).StartCount;
    const int off = SoundSlotInfo(es5k::SoundMainSwitchOff).StartCount;
    SetReturn(ClosingCoil1, 1);
    es5k_StepCircuitLogic();
    EXPECT_EQ(Es5kMainSwitch1, 0) << "closing coil alone";
    SetReturn(HoldingCoil1, 1);
    es5k_StepCircuitLogic();
    EXPECT_EQ(Es5kMainSwitch1, 1);
    // With the switch closed, contacts 1761112 and 1761134 are closed and 1761156 is open. With it
    // open, 1761156 closes.
    EXPECT_TRUE(Closed(1761112));
    EXPECT_TRUE(Closed(1761134));
    EXPECT_FALSE(Closed(1761156));
    EXPECT_EQ(SoundSlotInfo(es5k::SoundMainSwitchOn).StartCount, on + 1);
    SetReturn(ClosingCoil1, 0);
    es5k_StepCircuitLogic();
    EXPECT_EQ(Es5kMainSwitch1, 1) << "held by the holding coil";
    SetReturn(HoldingCoil1, 0);
    es5k_StepCircuitLogic();
    es5k_StepCircuitLogic();
    EXPECT_EQ(Es5kMainSwitch1, 0);
    EXPECT_TRUE(Closed(1761156));
    EXPECT_EQ(SoundSlotInfo(es5k::SoundMainSwitchOff).StartCount, off + 1) << "once, not in the following steps";
}

TEST_F(Es5kSteps, OvercurrentOpensBothMainSwitches) {
    struct Case {
        const char* Name;
        int32_t Wheelset;
        float Current, Voltage;
        bool Trips;
    };
    // The trip needs strictly more than 1500 A on any wheelset (wheelset 6 is tested) or more than
    // 1000 V on bogie 1. Exactly 1500 A or 1000 V does not trip. A trip opens both switches.
    const Case cases[] = {
        {"1500 A", 1, 1500.0f, 0.0f, false},
        {"1500.1 A on wheelset 6", 6, 1500.1f, 0.0f, true},
        {"1000 V", 1, 0.0f, 1000.0f, false},
        {"1000.1 V", 1, 0.0f, 1000.1f, true},
    };
    for (const Case& c : cases) {
        // All four coils are set on each pass, so both switches start the step able to close. The
        // current or voltage then decides whether they trip.
        for (int32_t id : {HoldingCoil1, ClosingCoil1, HoldingCoil2, ClosingCoil2}) SetReturn(id, 1);
        Wheelsets[static_cast<std::size_t>(c.Wheelset)].ArmatureCurrent = c.Current;
        Bogies[1].SupplyVoltage = c.Voltage;
        es5k_StepCircuitLogic();
        EXPECT_EQ(Es5kMainSwitch1, c.Trips ? 0 : 1) << c.Name;
        EXPECT_EQ(Es5kMainSwitch2, c.Trips ? 0 : 1) << c.Name;
        // The contacts keep the state of this step's steps 3 and 4.
        EXPECT_TRUE(Closed(1761212)) << c.Name;
        // The current and voltage are cleared so the next case starts without a trip condition.
        Wheelsets[static_cast<std::size_t>(c.Wheelset)].ArmatureCurrent = 0.0f;
        Bogies[1].SupplyVoltage = 0.0f;
    }
}

TEST_F(Es5kSteps, HandleContactsFollowReverserAndController) {
    struct Case {
        int16_t Reverser;
        float Position;
        bool Forward, Backward, OutOfNeutral, Traction, Braking, OffZero, ZeroZone;
    };
    // Forward and backward follow the reverser's sign, and out of neutral means any reverser but
    // 0. Traction and braking follow the controller's sign, and off zero means any position but 0.
    // The zero zone holds up to 4 in magnitude, so 4 is in it and 4.5 is not.
    const Case cases[] = {
        {0, 0.0f, false, false, false, false, false, false, true},
        {1, 4.0f, true, false, true, true, false, true, true},
        {-1, -4.0f, false, true, true, false, true, true, true},
        {1, 4.5f, true, false, true, true, false, true, false},
        {1, -4.5f, true, false, true, false, true, true, false},
    };
    for (const Case& c : cases) {
        Es5kReverser = c.Reverser;
        Es5kControllerPosition = c.Position;
        es5k_StepCircuitLogic();
        const std::string name = std::to_string(c.Reverser) + " / " + std::to_string(c.Position);
        EXPECT_EQ(Closed(19311), c.Forward) << name;
        EXPECT_EQ(Closed(19313), c.Backward) << name;
        EXPECT_EQ(Closed(19315), c.OutOfNeutral) << name;
        EXPECT_EQ(Closed(19319), c.Traction) << name;
        EXPECT_EQ(Closed(193111), c.Braking) << name;
        EXPECT_EQ(Closed(193113), c.OffZero) << name;
        EXPECT_EQ(Closed(193115), c.ZeroZone) << name;
    }
}

TEST_F(Es5kSteps, LineContactorDropsWithItsHoldingCoilEvenWhileClosing) {
    // Return 1761102 holds wheelset 5's line contactor and 1762102 closes it. Dropping 1761102
    // opens it while 1762102 is still set, and contact 7811212 closes once it is open.
    SetReturn(1762102, 1);
    SetReturn(1761102, 1);
    es5k_StepCircuitLogic();
    EXPECT_EQ(Wheelsets[5].MotorElement, 1);
    EXPECT_FALSE(Closed(7811212));
    SetReturn(1762102, 0);
    es5k_StepCircuitLogic();
    EXPECT_EQ(Wheelsets[5].MotorElement, 1);
    SetReturn(1762102, 1);
    SetReturn(1761102, 0);
    es5k_StepCircuitLogic();
    EXPECT_EQ(Wheelsets[5].MotorElement, 0);
    EXPECT_TRUE(Closed(7811212));
}

// Eight wheelsets at 500 A on 800 V give 8 x 500 x 800 = 3,200,000, shown as 3200. Bogie 1's
// electric brake flips the sign.
TEST_F(Es5kSteps, TractionPowerIsNegativeWhileRegenerating) {
    Bogies[1].SupplyVoltage = 800.0f;
    for (int k = 1; k <= 8; ++k) Wheelsets[static_cast<std::size_t>(k)].ArmatureCurrent = 500.0f;
    es5k_StepCircuitLogic();
    EXPECT_FLOAT_EQ(Es5kTractionPower, 3200.0f);
    Bogies[1].ElectricBrake = 1;
    es5k_StepCircuitLogic();
    EXPECT_FLOAT_EQ(Es5kTractionPower, -3200.0f);
}

// Each row's condition, once it holds with every later row's false, puts
// its text in the line.
TEST_F(Es5kSteps, HintRowsInTheirOrder) {
    // Each text n is set to "t" followed by n, so the start of the line names the row that won.
    for (int n = 160; n <= 197; ++n) LangText[static_cast<std::size_t>(n)] = "t" + std::to_string(n);
    // Everything in order first: the later rows all false.
    for (int32_t id : {1505, 192014, 192012, 192015, 195612, 19205, 19207, 19208, 192017, 195412}) Control(id).Position = 1;
    // Everything is switched on so every later row's condition is false and only the first row,
    // t160, can win.
    FindCabSwitch(es5k::BrakeValveCock)->State = 1;
    Es5kMainSwitch1 = 1;
    Es5kReverser = 1;
    Es5kSpeedSetpoint = 60;
    Wheelsets[1].MotorElement = 1;
    // Nothing for the common advice laid over it: brake handle in running
    // position, the line's voltage there, the EPK charged.
    TrainBrakeHandle = 1;
    CatenaryVoltage = 27.5;
    EpkHeld = 1;
    es5k_UpdateHintLine();
    EXPECT_EQ(HintLine.rfind("t160", 0), 0u) << HintLine;
    struct Step {
        const char* Name;
        void (*Make)();
        const char* Line;
    };
    // Applied one after another, each later row wins over the earlier ones.
    const Step steps[] = {
        {"motors cut off", [] { Wheelsets[1].MotorElement = 0; }, "t197 K"},
        {"and the controller off 0", [] { Es5kControllerPosition = 5.0f; }, "t197 Ctrl+D"},
        {"setpoint 0", [] { Es5kSpeedSetpoint = 0; }, "t187 Q"},
        {"locomotive brake", [] { LocoBrakeHandle = 1.0f; }, "t161"},
        {"reverser in neutral", [] { Es5kReverser = 0; }, "t162 W"},
        {"safety device off", [] { FindCabControl(1505)->Position = 0; }, "t164 Shift+N"},
        {"brake valve cock", [] { FindCabSwitch(es5k::BrakeValveCock)->State = 0; }, "t167 Shift+L"},
        {"fans R", [] { FindCabControl(192014)->Position = 0; }, "t171 Shift+R"},
        {"fans F", [] { FindCabControl(192012)->Position = 0; }, "t171 Shift+F"},
        {"compressors", [] { FindCabControl(192015)->Position = 0; }, "t168 Shift+C"},
        {"auxiliary machines", [] { FindCabControl(195612)->Position = 0; }, "t185 Shift+T"},
        {"main switch open", [] { Es5kMainSwitch1 = 0; }, "t172 Shift+P, K"},
        {"pantograph I alone is not enough", [] { FindCabControl(19205)->Position = 0; }, "t172 Shift+P, K"},
        {"both pantographs down", [] { FindCabControl(19207)->Position = 0; }, "t170 Shift+O"},
        {"desk circuit", [] { FindCabControl(19208)->Position = 0; }, "t174 Shift+J"},
        {"display", [] { FindCabControl(192017)->Position = 0; }, "t186 Shift+Y"},
        {"signalling bus", [] { FindCabControl(195412)->Position = 0; }, "t177 Shift+8"},
    };
    // The steps add up: each one leaves the earlier changes in place, so a row wins only while it
    // is the latest true one.
    for (const Step& step : steps) {
        step.Make();
        es5k_UpdateHintLine();
        EXPECT_EQ(HintLine.rfind(step.Line, 0), 0u) << step.Name << ": " << HintLine;
    }
    // A professional driver gets no hints from the circuit step.
    Professional = 1;
    HintLine = "kept";
    es5k_StepCircuitLogic();
    EXPECT_EQ(HintLine, "kept");
}

TEST_F(Es5kSteps, CtrlCHeldOnTheEngineThreadIsSeenByTheCircuitStep) {
    HoldKeys({keys::Ctrl, keys::C});
    // The circuit step runs on its own thread, as it would on the simulation thread. The Ctrl+C
    // held beforehand must still close contact 199112.
    std::thread simulation([] { es5k_StepCircuitLogic(); });
    simulation.join();
    EXPECT_TRUE(Closed(199112));
    // C without Ctrl opens the contact again on the next step.
    HoldKeys({keys::C});
    es5k_StepCircuitLogic();
    EXPECT_FALSE(Closed(199112));
}

TEST_F(Es5kSteps, LineVoltageAndPantographsSettle) {
    PantographVoltage = 25000.0f;
    SetReturn(251001, 1);
    Es5kMainSwitch1 = 1;
    // Forty fast steps with pantograph 1 raised bring both the line voltage and the pantograph 1 -
    // (39/40)^40 ≈ 0.637 of the way to 25 and to full height. Pantograph 2 stays down.
    for (int k = 0; k < 40; ++k) es5k_StepFast();
    EXPECT_NEAR(Es5kLineVoltage, 15.92, 0.01);
    EXPECT_NEAR(Es5kPantographHeight1, 0.637, 0.001);
    EXPECT_EQ(Es5kPantographHeight2, 0.0f);
    // Only main switch 1 counts.
    Es5kLineVoltage = 25.0;
    // With only main switch 2 closed, the voltage falls from 25 to about 1.11 in the same 40
    // steps.
    Es5kMainSwitch1 = 0;
    Es5kMainSwitch2 = 1;
    for (int k = 0; k < 40; ++k) es5k_StepFast();
    EXPECT_NEAR(Es5kLineVoltage, 1.11, 0.01);
}

TEST_F(Es5kSteps, CompressorsGovernorAndRelaysAtTheirEdges) {
    struct Case {
        const char* Name;
        double Voltage;
        float Pressure;
        bool GovernorBefore, GovernorAfter;
        float PressureAfter;
        bool Relay1;
    };
    // Both compressor contactors energised, both main switches closed.
    const Case cases[] = {
        {"19 kV: nothing runs", 19.0, 8.0f, true, true, 8.0f, false},
        {"7.5 does not close", 19.0, 7.5f, false, false, 7.5f, false},
        {"below 7.5 closes", 19.0, 7.49f, false, true, 7.49f, false},
        {"9.0 does not open", 19.0, 9.0f, true, true, 9.0f, false},
        {"above 9.0 opens", 19.0, 9.01f, true, false, 9.01f, false},
        {"25 kV: both run", 25.0, 8.0f, true, true, 8.1f, true},
    };
    for (const Case& c : cases) {
        SetReturn(131401, 1);
        SetReturn(131402, 1);
        Es5kMainSwitch1 = Es5kMainSwitch2 = 1;
        Es5kLineVoltage = c.Voltage;
        Air(es5k::MainReservoir).Pressure = c.Pressure;
        SetElementClosed(1966112, c.GovernorBefore ? 1 : 0);
        es5k_StepSlow();
        EXPECT_EQ(Closed(1966112), c.GovernorAfter) << c.Name;
        EXPECT_NEAR(Air(es5k::MainReservoir).Pressure, c.PressureAfter, 1e-5) << c.Name;
        EXPECT_EQ(Closed(3451), c.Relay1) << c.Name;
        EXPECT_EQ(Closed(3452), c.Relay1) << c.Name;
        EXPECT_EQ(Closed(1615112), !c.Relay1) << c.Name;
        EXPECT_TRUE(Closed(191112)) << c.Name;
    }
    // The compressors stopped, at 5.0 the main switches' air switches open.
    Es5kLineVoltage = 0.0;
    Air(es5k::MainReservoir).Pressure = 5.0f;
    es5k_StepSlow();
    EXPECT_FALSE(Closed(191112));
    EXPECT_FALSE(Closed(191212));
}

TEST_F(Es5kSteps, BogieSwitchesLatchAndBackwardAndBrakingWin) {
    // All four of bogie 1's coils set at once: backward wins over forward and braking over
    // traction.
    SetReturn(761101, 1);
    SetReturn(762101, 1);
    SetReturn(701101, 1);
    SetReturn(702101, 1);
    es5k_StepSlow();
    EXPECT_EQ(Bogies[1].Direction, -1);
    EXPECT_EQ(Bogies[1].ElectricBrake, 1);
    EXPECT_TRUE(Closed(7621112));
    EXPECT_FALSE(Closed(7611112));
    EXPECT_TRUE(Closed(7021112));
    EXPECT_FALSE(Closed(7011112));
    // Coils of bogie 4 alone: forward and traction; bogie 1 keeps its state.
    for (int32_t id : {761101, 762101, 701101, 702101}) SetReturn(id, 0);
    SetReturn(761102, 1);
    SetReturn(701102, 1);
    Bogies[4].Direction = -1;
    Bogies[4].ElectricBrake = 1;
    es5k_StepSlow();
    EXPECT_EQ(Bogies[1].Direction, -1);
    EXPECT_EQ(Bogies[4].Direction, 1);
    EXPECT_EQ(Bogies[4].ElectricBrake, 0);
    EXPECT_TRUE(Closed(7611212));
    EXPECT_TRUE(Closed(7011212));
}

TEST_F(Es5kSteps, AutomaticRegulationFollowsItsNode) {
    // Each slow step copies the supply of node 3125 into Es5kAutoRegulation, both on and off.
    SetSupply(3125, 1);
    es5k_StepSlow();
    EXPECT_EQ(Es5kAutoRegulation, 1);
    SetSupply(3125, 0);
    es5k_StepSlow();
    EXPECT_EQ(Es5kAutoRegulation, 0);
}

TEST_F(Es5kSteps, ReleaseValveVentsTheDistributorChambersDownToZero) {
    SetReturn(25301, 1);
    Reservoir& chamber1 = LocoSections[1].Brakes.WorkingChamber;
    Reservoir& chamber2 = LocoSections[2].Brakes.WorkingChamber;
    chamber1.Pressure = 0.0f;
    chamber2.Pressure = 5.0f;
    const float volume = chamber2.Volume;
    es5k_StepPneumatics();
    // A chamber already at 0 stays at 0 and never goes negative.
    EXPECT_EQ(chamber1.Pressure, 0.0f);
    if (volume > 0.0f) {
        // The drop is sqrt(0.000006 x p) x 25 x 20 / volume. For p = 5 that is about 2.739 /
        // volume, floored at 0, and it is checked only when the volume is positive.
        const double expected = 5.0 - std::sqrt(0.000006 * 5.0) * 25.0 * 20.0 / volume;
        EXPECT_NEAR(chamber2.Pressure, std::max(expected, 0.0), 1e-4);
    }
    // The cylinder copies follow reservoir 17.
    EXPECT_EQ(Air(91).Pressure, Air(17).Pressure);
    EXPECT_EQ(Air(92).Pressure, Air(17).Pressure);
}

}  // namespace
