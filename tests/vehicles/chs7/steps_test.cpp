// The ChS7's circuits as code: the tap changer's notching, its stops and its
// run-down, the main breaker, the pantographs' lowering latch, the line
// voltage, the supply of the motors by grouping, the ammeters, the
// overcurrent trip, the compressors and the hint line's order.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dynamics/brake_valves.h"
#include "dynamics/safety_epk.h"
#include "dynamics/traction_step.h"
#include "render/driving_evaluation.h"
#include "state/language.h"
#include "tests/vehicles/chs7/chs7_fixture.h"
#include "vehicles/chs7/tap_changer.h"

namespace {

class Chs7Steps : public Chs7Test {
protected:
    void SetUp() override {
        Chs7Test::SetUp();
        Professional = 1;  // the hint line only where a test asks for it
        SetSafetyDevices(1);
    }
    // Circuit steps with the handle held until the tap changer stops (or n
    // steps have run); the handle goes back to neutral after.
    static void Hold(int8_t handle, int steps = 400) {
        Chs7ControllerHandle = handle;
        float last = -1.0f;
        for (int k = 0; k < steps; ++k) {
            chs7_StepCircuitLogic();
            if (Position() == last) break;
            last = Position();
        }
        Chs7ControllerHandle = 0;
        chs7_StepCircuitLogic();
    }
    static void ExpectRelative(double actual, double expected, const std::string& what) {
        EXPECT_NEAR(actual, expected, std::fabs(expected) * 1e-3) << what;
    }
};

// One notch moves one position, except that from the end of a grouping it
// passes over the bridging position: 20 to 22, 38 to 40, and back.
TEST_F(Chs7Steps, SingleNotchesStopOnTheNextPositionButBridgeTheGroupings) {
    struct Case {
        const char* Name;
        float From;
        int8_t Handle;
        float To;
    };
    const Case cases[] = {
        {"up from 0", 0.0f, 1, 1.0f},   {"up from 19", 19.0f, 1, 20.0f}, {"up from 20", 20.0f, 1, 22.0f},
        {"up from 38", 38.0f, 1, 40.0f}, {"up from 55", 55.0f, 1, 56.0f}, {"up at 56", 56.0f, 1, 56.0f},
        {"down from 22", 22.0f, -1, 20.0f}, {"down from 40", 40.0f, -1, 38.0f}, {"down from 1", 1.0f, -1, 0.0f},
    };
    for (const Case& c : cases) {
        Position() = c.From;
        Chs7NotchLock = 0;
        Hold(c.Handle);
        EXPECT_EQ(Position(), c.To) << c.Name;
    }
}

// Automatic notching stops at the end of each grouping; let go and pressed
// again it goes on to the next.
TEST_F(Chs7Steps, AutomaticNotchingStopsAtEachRunningPosition) {
    const int notches = Starts(chs7::SoundNotch);
    for (float stop : {20.0f, 38.0f, 56.0f}) {
        Hold(2);
        EXPECT_EQ(Position(), stop);
    }
    // A notch sound at every whole position passed on the way.
    EXPECT_EQ(Starts(chs7::SoundNotch) - notches, 56);
}

// With the safety devices off the tap changer runs to 0 whatever the
// handle says, a sound at each position passed; at 0 an up handle moves it
// a quarter, which the next step takes back.
TEST_F(Chs7Steps, SafetyDevicesOffRunTheTapChangerDown) {
    Position() = 30.0f;
    SetSafetyDevices(0);
    Chs7ControllerHandle = 2;
    const int notches = Starts(chs7::SoundNotch);
    for (int k = 0; k < 119; ++k) chs7_StepCircuitLogic();
    EXPECT_EQ(Position(), 0.25f);
    chs7_StepCircuitLogic();
    EXPECT_EQ(Position(), 0.0f);
    EXPECT_EQ(Starts(chs7::SoundNotch) - notches, 30);
    chs7_StepCircuitLogic();  // at 0 the handle acts
    EXPECT_EQ(Position(), 0.25f);
    chs7_StepCircuitLogic();
    EXPECT_EQ(Position(), 0.0f);
}

// Neutral rounds a part-way position to the nearer one, a half to the even.
TEST_F(Chs7Steps, NeutralSettlesOnTheNearerPosition) {
    struct Case {
        float From, To;
    };
    for (const Case& c : {Case{20.25f, 20.0f}, Case{20.5f, 20.0f}, Case{21.5f, 22.0f}, Case{37.75f, 38.0f}}) {
        Position() = c.From;
        Chs7ControllerHandle = 0;
        chs7_StepCircuitLogic();
        EXPECT_EQ(Position(), c.To) << c.From;
    }
}

// T runs the tap changer back to the running position below (or 0): half a
// position in its first step, a quarter after; any handle but neutral stops
// it; E (-2) runs down to 0 past the running positions.
TEST_F(Chs7Steps, RunDownGoesToTheRunningPositionBelow) {
    struct Case {
        const char* Name;
        float From;
        float To;
        int Steps;
    };
    const Case cases[] = {{"45 to 38", 45.0f, 38.0f, 28}, {"38 to 20", 38.0f, 20.0f, 72},
                          {"10 to 0", 10.0f, 0.0f, 40},   {"at 0", 0.0f, 0.0f, 0}};
    for (const Case& c : cases) {
        Position() = c.From;
        Chs7RunDown = 1;
        chs7_StepCircuitLogic();
        EXPECT_EQ(Position(), c.From > 0.0f ? c.From - 0.5f : 0.0f) << c.Name;
        for (int k = 1; k < c.Steps + 3; ++k) chs7_StepCircuitLogic();
        EXPECT_EQ(Position(), c.To) << c.Name;
        EXPECT_EQ(Chs7RunDown, 0) << c.Name;
    }
    Position() = 45.0f;
    Chs7RunDown = 1;
    chs7_StepCircuitLogic();
    Chs7ControllerHandle = 1;  // a notch up stops the run-down
    chs7_StepCircuitLogic();
    EXPECT_EQ(Chs7RunDown, 0);
    Position() = 45.0f;
    Hold(-2);
    EXPECT_EQ(Position(), 0.0f);
}

// The breaker closes on the switch's spring position only at exactly 0, and
// opens on switch position 0, sounding each change once.
TEST_F(Chs7Steps, TheBreakerClosesOnlyAtPositionZero) {
    const int clicks = Starts(chs7::SoundBreaker);
    Chs7BreakerSwitch = 2;
    Position() = 0.25f;
    Chs7ControllerHandle = 5;  // the tap changer stays
    chs7_StepCircuitLogic();
    EXPECT_EQ(Chs7BreakerOn, 0);
    Position() = 0.0f;
    chs7_StepCircuitLogic();
    chs7_StepCircuitLogic();
    EXPECT_EQ(Chs7BreakerOn, 1);
    EXPECT_EQ(Chs7BreakerOn2, 1);
    EXPECT_EQ(Starts(chs7::SoundBreaker) - clicks, 1);
    Chs7BreakerSwitch = 1;  // rests on
    Position() = 10.0f;
    chs7_StepCircuitLogic();
    EXPECT_EQ(Chs7BreakerOn, 1);
    Chs7BreakerSwitch = 0;
    chs7_StepCircuitLogic();
    chs7_StepCircuitLogic();
    EXPECT_EQ(Chs7BreakerOn, 0);
    EXPECT_EQ(Chs7BreakerOn2, 0);
    EXPECT_EQ(Starts(chs7::SoundBreaker) - clicks, 2);
}

// Lowering latches both pantographs down until a switch passes its raise
// position; the other rules follow the switches while nothing is latched.
TEST_F(Chs7Steps, PantographTargetsAndTheLoweringLatch) {
    struct Case {
        const char* Name;
        int8_t P1, P2;
        float T1, T2;  // after the step
    };
    const Case cases[] = {
        {"both lowered (as loaded)", -1, -1, -0.01f, -0.01f},
        {"switch 1 to up, not through raise: stays down", 1, -1, -0.01f, -0.01f},
        {"switch 1 to raise: unlatched, not yet up", 2, -1, 0.0f, 0.0f},
        {"switch 1 back to up: raised", 1, -1, 1.0f, 0.0f},
        {"switch 2 up too", 1, 1, 1.0f, 1.0f},
        {"switch 2 off", 1, 0, 1.0f, 0.0f},
        {"switch 2 to lower with 1 up: nothing latched", 1, -1, 1.0f, 0.0f},
        {"switch 1 off, 2 lower: both down", 0, -1, -0.01f, -0.01f},
    };
    for (const Case& c : cases) {
        Chs7Pantograph1Switch = c.P1;
        Chs7Pantograph2Switch = c.P2;
        chs7_StepCircuitLogic();
        EXPECT_EQ(Chs7Pantograph1Target, c.T1) << c.Name;
        EXPECT_EQ(Chs7Pantograph2Target, c.T2) << c.Name;
    }
}

// The line voltage: a pantograph above 0.9 on a catenary of 1 to 5 kV; the
// voltage is the pantograph's, less the drop of the current drawn.
TEST_F(Chs7Steps, LineVoltageOnlyUnderARaisedPantographOnADirectCurrentLine) {
    struct Case {
        const char* Name;
        double Height1, Height2, Kv;
        float Line;
    };
    const Case cases[] = {
        {"front raised, 3 kV", 1.0, 0.0, 3.0, 2.865f}, {"rear raised", 0.0, 0.95, 3.0, 2.865f},
        {"both at 0.9", 0.9, 0.9, 3.0, 0.0f},           {"1 kV", 1.0, 0.0, 1.0, 0.0f},
        {"5 kV", 1.0, 0.0, 5.0, 0.0f},                   {"25 kV", 1.0, 0.0, 25.0, 0.0f},
    };
    PantographVoltage = 2865.0f;  // as the traction step leaves it
    for (const Case& c : cases) {
        Gauges[chs7::Pantograph1Gauge].ShownValue = c.Height1;
        Gauges[chs7::Pantograph2Gauge].ShownValue = c.Height2;
        CatenaryVoltage = c.Kv;
        chs7_StepCircuitLogic();
        EXPECT_FLOAT_EQ(Section().LineVoltage, c.Line) << c.Name;
    }
}

// The traction physics gives each motor its grouping's share of the line:
// all eight in series to 20, two groups to 38, four above; only with the
// breaker closed and the tap changer off 0. It leaves the pantograph's
// voltage less 0.09 V per kW the eight motors draw.
TEST_F(Chs7Steps, MotorVoltageByGroupingAndThePantographsDrop) {
    Energise(3.0);
    PantographVoltage = 3000.0f;
    struct Case {
        float Position;
        int8_t Breaker;
        double Volts;
    };
    const Case cases[] = {{10.0f, 1, 375.0}, {30.0f, 1, 750.0}, {45.0f, 1, 1500.0}, {45.0f, 0, 0.0}};
    for (const Case& c : cases) {
        Chs7BreakerOn = c.Breaker;
        Chs7ControllerHandle = 5;  // holds the tap changer
        Position() = c.Position;
        PantographVoltage = 3000.0f;
        chs7_StepCircuitLogic();
        ASSERT_EQ(Section().LineVoltage, 3.0f);
        StepTractionPhysics();
        const std::string name = std::to_string(c.Position);
        EXPECT_NEAR(Bogies[1].SupplyVoltage, c.Volts, c.Volts * 1e-3) << name;
        const double drawn = c.Volts * Wheelsets[8].ArmatureCurrent * 8.0 / 1000.0;
        ExpectRelative(PantographVoltage, 3000.0 - 0.09 * drawn, "pantograph voltage at " + name);
        if (c.Volts > 0.0) {
            EXPECT_GT(Wheelsets[1].ArmatureCurrent, 0.0f) << name;
        }
    }
    // At 0 no traction even with the breaker closed.
    Chs7BreakerOn = 1;
    Position() = 0.0f;
    chs7_StepCircuitLogic();
    EXPECT_EQ(Bogies[1].DriveMode, 0);
}

// The four ammeters by grouping, from wheelset 1's current; above 56 they
// keep what they showed.
TEST_F(Chs7Steps, AmmetersShowTheCurrentByGrouping) {
    struct Case {
        float Position;
        std::array<float, 4> Shown;
    };
    Wheelsets[1].ArmatureCurrent = 500.0f;
    const Case cases[] = {
        {10.0f, {0, 500, 0, 0}},     {20.0f, {0, 500, 0, 0}},     {21.0f, {500, 0, 0, 500}},
        {37.75f, {500, 0, 0, 500}},  {38.0f, {0, 500, 0, 500}},   {39.0f, {500, 500, 500, 500}},
        {56.0f, {500, 500, 500, 500}},
    };
    for (const Case& c : cases) {
        Position() = c.Position;
        chs7_StepFast();
        for (int k = 0; k < 4; ++k) EXPECT_EQ(Chs7Ammeters[k], c.Shown[k]) << c.Position << " ammeter " << k + 1;
    }
    Wheelsets[1].ArmatureCurrent = 800.0f;
    Position() = 57.0f;
    chs7_StepFast();
    EXPECT_EQ(Chs7Ammeters[0], 500.0f);
}

// Above 900 A on wheelset 1 the next once-a-second step opens the breaker;
// the tap changer keeps its position.
TEST_F(Chs7Steps, OvercurrentTripsTheBreakerAtTheNextSecond) {
    Energise();
    Position() = 30.0f;
    struct Case {
        float Amps;
        int8_t On;
    };
    for (const Case& c : {Case{900.0f, 1}, Case{901.0f, 0}}) {
        Chs7BreakerOn = Chs7BreakerOn2 = 1;
        Wheelsets[1].ArmatureCurrent = c.Amps;
        chs7_StepSlow();
        EXPECT_EQ(Chs7BreakerOn, c.On) << c.Amps;
        EXPECT_EQ(Chs7BreakerOn2, c.On) << c.Amps;
    }
    EXPECT_EQ(Position(), 30.0f);
}

// The compressors pump with the line, the breaker and their switch (on the
// governor, or forced); compressor 2 pumps without a sound of its own.
TEST_F(Chs7Steps, CompressorsFillTheMainReservoir) {
    struct Case {
        const char* Name;
        int8_t Switch1, Switch2, Governor, Breaker;
        double Kv;
        float Rise;
        bool Sound;
    };
    const Case cases[] = {
        {"both on the governor", 1, 1, 1, 1, 3.0, 0.008f, true},
        {"only 2, forced", 0, 2, 0, 1, 3.0, 0.004f, false},
        {"1 on the governor, satisfied", 1, 0, 0, 1, 3.0, 0.0f, false},
        {"breaker open", 2, 2, 1, 0, 3.0, 0.0f, false},
        {"no line voltage", 2, 2, 1, 1, 0.0, 0.0f, false},
    };
    for (const Case& c : cases) {
        Energise(3.0);
        PantographVoltage = static_cast<float>(c.Kv * 1000.0);
        Chs7Compressor1Switch = c.Switch1;
        Chs7Compressor2Switch = c.Switch2;
        Chs7CompressorGovernor = c.Governor;
        Chs7BreakerOn = c.Breaker;
        Chs7BreakerSwitch = c.Breaker;
        chs7_StepCircuitLogic();  // the line voltage
        const float before = Air(chs7::MainReservoir).Pressure;
        chs7_StepCircuitLogic();
        EXPECT_NEAR(Air(chs7::MainReservoir).Pressure - before, c.Rise, 1e-6) << c.Name;
        EXPECT_EQ(SoundSlotInfo(chs7::SoundCompressor).Playing, c.Sound) << c.Name;
    }
}

// The hint rules run from the least to the most urgent; the last that
// holds gives the line.
TEST_F(Chs7Steps, HintLineTakesTheMostUrgentRule) {
    Professional = 0;
    for (int k = 160; k <= 172; ++k) LangText[static_cast<std::size_t>(k)] = "t" + std::to_string(k);
    // The common part stays quiet: the handle in the running position, the
    // EPK charged and held, standing still.
    TrainBrakeHandle = 1;
    EpkHeld = 1;
    EpkTimer = 100.0;
    Energise();
    Chs7FanSwitch = 1;
    Chs7Compressor1Switch = Chs7Compressor2Switch = 1;
    Chs7Pantograph1Target = Chs7Pantograph2Target = 1.0f;
    CabSwitches[2].State = 1;  // the driver's valve cock open
    struct Case {
        const char* Name;
        void (*Set)();
        const char* Line;
    };
    const Case cases[] = {
        {"all in order", [] {}, "t160"},
        {"fans off", [] { Chs7FanSwitch = 0; }, "t171 Shift+F"},
        {"and compressor 2", [] { Chs7Compressor2Switch = 0; }, "t168 Shift+C"},
        {"and compressor 1", [] { Chs7Compressor1Switch = 2; }, "t168 Shift+R"},
        {"and the breaker", [] { Chs7BreakerOn = 0; }, "t172 Shift+P"},
        {"and pantograph 2", [] { Chs7Pantograph2Target = 0.0f; }, "t170 Shift+O"},
        {"and pantograph 1 at a stand", [] { Chs7Pantograph1Target = 0.0f; }, "t170 Shift+I"},
    };
    for (const Case& c : cases) {
        c.Set();
        chs7_BuildHints();
        EXPECT_EQ(HintLine, c.Line) << c.Name;
    }
}

// The tap changer's stops, as another locomotive of the family would use
// them with its own running positions.
TEST(TapChanger, LayoutNamesItsRunningAndBridgePositions) {
    const tap_changer::Layout layout{46.0f, {20.0f, 34.0f}};
    EXPECT_TRUE(tap_changer::IsRunningPosition(layout, 34.0f));
    EXPECT_TRUE(tap_changer::IsRunningPosition(layout, 46.0f));
    EXPECT_FALSE(tap_changer::IsRunningPosition(layout, 38.0f));
    EXPECT_TRUE(tap_changer::IsBridgePosition(layout, 35.0f));
    float position = 34.0f;
    int8_t lock = 0, runDown = 0;
    const tap_changer::State state{position, lock, runDown};
    for (int k = 0; k < 20; ++k) tap_changer::StepHandle(layout, state, tap_changer::NotchUp, false);
    EXPECT_EQ(position, 36.0f);
}

}  // namespace
