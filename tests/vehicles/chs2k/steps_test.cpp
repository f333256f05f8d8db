// The ChS2K's circuits as code: automatic notching under the current
// setpoint, single notches across the groupings, the run-downs, the safety
// devices' run-down, the main breaker, the supply of the motors by
// grouping, the compressors' sound, the overcurrent trip, the 40 Hz step
// and the hint line's order.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "dynamics/brake_valves.h"
#include "dynamics/safety_epk.h"
#include "dynamics/traction_step.h"
#include "render/driving_evaluation.h"
#include "render/object_lights.h"
#include "state/language.h"
#include "tests/vehicles/chs2k/chs2k_fixture.h"

namespace {

class Chs2kSteps : public Chs2kTest {
protected:
    void SetUp() override {
        Chs2kTest::SetUp();
        Professional = 1;  // the hint line only where a test asks for it
        Energise();
    }
    // Circuit steps until the tap changer stops moving (or n steps).
    static int RunUntilStill(int steps = 400) {
        float last = -1.0f;
        int k = 0;
        for (; k < steps; ++k) {
            chs2k_StepCircuitLogic();
            if (Position() == last) break;
            last = Position();
        }
        return k;
    }
    // A handle held for a single notch, then neutral.
    static void Notch(int8_t handle) {
        Chs2kControllerHandle = handle;
        RunUntilStill();
        Chs2kControllerHandle = 0;
        chs2k_StepCircuitLogic();
    }
};

// Q from 0: the tap changer climbs a quarter a step while wheelset 1's
// current stays more than 10 A under the setpoint, waits while it does
// not, and stops at 20 with the mode cleared.
TEST_F(Chs2kSteps, AutomaticNotchingClimbsUnderTheSetpointToTheNextRunningPosition) {
    Chs2kControllerHandle = 2;
    Chs2kAutoMode = 1;
    chs2k_StepCircuitLogic();
    EXPECT_EQ(Position(), 0.25f);
    for (int k = 0; k < 20; ++k) chs2k_StepCircuitLogic();
    ASSERT_EQ(Position(), 5.25f);
    Current() = 391.0f;  // within 10 A of 400: waits
    for (int k = 0; k < 10; ++k) chs2k_StepCircuitLogic();
    EXPECT_EQ(Position(), 5.25f);
    EXPECT_EQ(Chs2kAutoMode, 1);
    Current() = 389.0f;
    RunUntilStill();
    EXPECT_EQ(Position(), 20.0f);
    EXPECT_EQ(Chs2kAutoMode, 0);
    EXPECT_EQ(Chs2kNotchLock, 2);

    // Q still held: the input latches the mode again, but the stop holds
    // until the handle passes neutral; then it climbs on to 34.
    Chs2kAutoMode = 1;
    RunUntilStill(20);
    EXPECT_EQ(Position(), 20.0f);
    Chs2kControllerHandle = 0;
    chs2k_StepCircuitLogic();
    EXPECT_EQ(Chs2kNotchLock, 0);
    EXPECT_EQ(Position(), 20.0f);  // neutral does not round or move
    Chs2kAutoMode = 1;
    RunUntilStill();
    EXPECT_EQ(Position(), 34.0f);
    Chs2kNotchLock = 0;
    Chs2kAutoMode = 1;
    Section().FieldStep = 3.0f;  // cleared by the automatic run
    RunUntilStill();
    EXPECT_EQ(Position(), 46.0f);
    EXPECT_EQ(Section().FieldStep, 0.0f);
}

// Notching by hand raises the setpoint to the peak current, which the
// automatic notching then holds; at 0 the setpoint is 400 A again.
TEST_F(Chs2kSteps, ManualNotchingRaisesTheSetpointToThePeak) {
    Current() = 650.0f;
    Notch(1);
    EXPECT_EQ(Position(), 1.0f);
    EXPECT_EQ(Chs2kCurrentSetpoint, 650.0f);
    Current() = 500.0f;  // below the peak: the setpoint stays
    Notch(1);
    EXPECT_EQ(Chs2kCurrentSetpoint, 650.0f);
    Chs2kAutoMode = 1;
    Current() = 641.0f;
    chs2k_StepCircuitLogic();
    EXPECT_EQ(Position(), 2.0f);
    Current() = 639.0f;
    chs2k_StepCircuitLogic();
    EXPECT_EQ(Position(), 2.25f);
    Chs2kAutoMode = -2;
    RunUntilStill();
    ASSERT_EQ(Position(), 0.0f);
    chs2k_StepCircuitLogic();
    EXPECT_EQ(Chs2kCurrentSetpoint, 400.0f);
}

// A single notch moves one whole position, across a change of grouping
// too; at the top nothing moves and the stop is set. D notches down.
TEST_F(Chs2kSteps, SingleNotchesMoveOneWholePosition) {
    struct Case {
        float From;
        int8_t Handle;
        float To;
    };
    const Case cases[] = {{20.0f, 1, 21.0f}, {34.0f, 1, 35.0f}, {46.0f, 1, 46.0f}, {0.0f, 1, 1.0f},
                          {21.0f, -1, 20.0f}, {0.0f, -1, 0.0f}, {12.5f, 1, 13.0f}};
    for (const Case& c : cases) {
        Position() = c.From;
        Chs2kNotchLock = 0;
        Chs2kControllerHandle = c.Handle;
        RunUntilStill();
        EXPECT_EQ(Position(), c.To) << c.From << " by " << int{c.Handle};
        EXPECT_EQ(Chs2kNotchLock, 1) << c.From;
        Chs2kControllerHandle = 0;
        chs2k_StepCircuitLogic();
    }
}

// E runs down to the running position below and stops; held it runs on
// (the input latches it again). Shift+E runs down to 0 and stays latched.
TEST_F(Chs2kSteps, RunDownsToTheRunningPositionBelowOrToZero) {
    const int sounds = Starts(chs2k::SoundNotch);
    Position() = 40.0f;
    Section().FieldStep = 2.0f;
    Chs2kAutoMode = -1;
    RunUntilStill();
    EXPECT_EQ(Position(), 34.0f);
    EXPECT_EQ(Chs2kAutoMode, 0);
    EXPECT_EQ(Section().FieldStep, 0.0f);
    // The notch sounds on every half position.
    EXPECT_EQ(Starts(chs2k::SoundNotch) - sounds, 6);
    Chs2kAutoMode = -1;
    RunUntilStill();
    EXPECT_EQ(Position(), 20.0f);
    Chs2kAutoMode = -1;
    RunUntilStill();
    EXPECT_EQ(Position(), 0.0f);

    Position() = 40.0f;
    Section().FieldStep = 4.0f;
    Chs2kAutoMode = -2;
    RunUntilStill();
    EXPECT_EQ(Position(), 0.0f);
    EXPECT_EQ(Chs2kAutoMode, -2);
    EXPECT_EQ(Section().FieldStep, 0.0f);
}

// With the safety devices off the tap changer runs down whatever the
// handle or the automatic mode says.
TEST_F(Chs2kSteps, SafetyDevicesOffRunTheTapChangerDown) {
    Position() = 10.0f;
    SetSafetyDevices(0);
    Chs2kControllerHandle = 1;
    Chs2kAutoMode = 1;
    RunUntilStill();
    EXPECT_EQ(Position(), 0.0f);
}

// The breaker closes on the switch's spring position only at exactly 0 and
// opens on position 0 of the switch; position 1 keeps it.
TEST_F(Chs2kSteps, TheBreakerClosesOnlyAtPositionZero) {
    Chs2kBreakerOn = 0;
    Chs2kBreakerSwitch = 2;
    Position() = 0.25f;
    chs2k_StepCircuitLogic();
    EXPECT_EQ(Chs2kBreakerOn, 0);
    Position() = 0.0f;
    const int clicks = Starts(chs2k::SoundBreaker);
    chs2k_StepCircuitLogic();
    EXPECT_EQ(Chs2kBreakerOn, 1);
    EXPECT_EQ(Starts(chs2k::SoundBreaker), clicks + 1);
    Chs2kBreakerSwitch = 1;
    chs2k_StepCircuitLogic();
    EXPECT_EQ(Chs2kBreakerOn, 1);
    Chs2kBreakerSwitch = 0;
    chs2k_StepCircuitLogic();
    EXPECT_EQ(Chs2kBreakerOn, 0);
    EXPECT_EQ(Starts(chs2k::SoundBreaker), clicks + 2);
}

// The motors' voltage by grouping under 3.0 kV: six in series, two paths
// of three, three of two; nothing with the breaker open or at 0.
TEST_F(Chs2kSteps, MotorVoltageByGrouping) {
    struct Case {
        float Position;
        int8_t Breaker;
        double Volts;
    };
    const Case cases[] = {{10.0f, 1, 500.0}, {20.0f, 1, 500.0}, {21.0f, 1, 1000.0}, {30.0f, 1, 1000.0},
                          {35.0f, 1, 1500.0}, {40.0f, 1, 1500.0}, {40.0f, 0, 0.0},   {0.0f, 1, 0.0}};
    for (const Case& c : cases) {
        Chs2kBreakerOn = c.Breaker;
        Chs2kControllerHandle = 0;
        Position() = c.Position;
        PantographVoltage = 3000.0f;
        chs2k_StepCircuitLogic();
        ASSERT_EQ(Section().LineVoltage, 3.0f);
        StepTractionPhysics();
        EXPECT_NEAR(Bogies[1].SupplyVoltage, c.Volts, c.Volts * 1e-3) << c.Position << " " << int{c.Breaker};
        if (c.Volts > 0.0) {
            EXPECT_GT(Current(), 0.0f) << c.Position;
            const double drawn = c.Volts * Wheelsets[6].ArmatureCurrent * 6.0 / 1000.0;
            EXPECT_NEAR(PantographVoltage, 3000.0 - 0.09 * drawn, 0.5) << c.Position;
        }
    }
}

// The line voltage only under a raised pantograph on a 1 to 5 kV line.
TEST_F(Chs2kSteps, LineVoltageOnlyUnderARaisedPantographOnADirectCurrentLine) {
    struct Case {
        double Height1, Height2, Kv;
        float Expected;
    };
    const Case cases[] = {{1.0, 0.0, 3.0, 3.0f}, {0.0, 0.95, 3.0, 3.0f}, {0.85, 0.0, 3.0, 0.0f},
                          {1.0, 0.0, 25.0, 0.0f}, {1.0, 0.0, 0.5, 0.0f}};
    for (const Case& c : cases) {
        Gauges[chs2k::Pantograph1Gauge].ShownValue = c.Height1;
        Gauges[chs2k::Pantograph2Gauge].ShownValue = c.Height2;
        CatenaryVoltage = c.Kv;
        PantographVoltage = 3000.0f;
        chs2k_StepCircuitLogic();
        EXPECT_EQ(Section().LineVoltage, c.Expected) << c.Height1 << " " << c.Height2 << " " << c.Kv;
    }
    Chs2kPantograph2Switch = 1;
    chs2k_StepCircuitLogic();
    EXPECT_EQ(Chs2kPantograph1Target, 0.0f);
    EXPECT_EQ(Chs2kPantograph2Target, 1.0f);
}

// Each compressor pumps with the line, the breaker, its switch and the
// governor; one sounds at half gain, both at full gain.
TEST_F(Chs2kSteps, CompressorsFillTheMainReservoirAndSoundByHowManyRun) {
    struct Case {
        const char* Name;
        int8_t Switch1, Switch2, Governor, Breaker;
        double Kv;
        float Rise;
        bool Sound;
        float Gain;
    };
    const Case cases[] = {
        {"both on the governor", 1, 1, 1, 1, 3.0, 0.008f, true, 1.0f},
        {"only 1", 1, 0, 1, 1, 3.0, 0.004f, true, 0.5f},
        {"only 2", 0, 1, 1, 1, 3.0, 0.004f, true, 0.5f},
        {"governor satisfied", 1, 1, 0, 1, 3.0, 0.0f, false, 1.0f},
        {"breaker open", 1, 1, 1, 0, 3.0, 0.0f, false, 1.0f},
        {"no line voltage", 1, 1, 1, 1, 0.0, 0.0f, false, 1.0f},
    };
    for (const Case& c : cases) {
        Energise(3.0);
        PantographVoltage = static_cast<float>(c.Kv * 1000.0);
        CatenaryVoltage = c.Kv > 0.0 ? c.Kv : 3.0;
        Chs2kCompressor1Switch = c.Switch1;
        Chs2kCompressor2Switch = c.Switch2;
        Chs2kCompressorGovernor = c.Governor;
        Chs2kBreakerOn = c.Breaker;
        Chs2kBreakerSwitch = c.Breaker;
        chs2k_StepCircuitLogic();  // the line voltage
        const float before = Air(chs2k::MainReservoir).Pressure;
        chs2k_StepCircuitLogic();
        EXPECT_NEAR(Air(chs2k::MainReservoir).Pressure - before, c.Rise, 1e-6) << c.Name;
        EXPECT_EQ(SoundSlotInfo(chs2k::SoundCompressor).Playing, c.Sound) << c.Name;
        EXPECT_EQ(SoundSlotInfo(chs2k::SoundCompressor).Gain, c.Gain) << c.Name;
    }
}

// Above 900 A on wheelset 1 the breaker opens at the next 1 Hz step; the
// tap changer keeps its position.
TEST_F(Chs2kSteps, OvercurrentTripsTheBreakerAtTheNextSecond) {
    Position() = 30.0f;
    Current() = 900.0f;
    chs2k_StepSlow();
    EXPECT_EQ(Chs2kBreakerOn, 1);
    Current() = 901.0f;
    chs2k_StepSlow();
    EXPECT_EQ(Chs2kBreakerOn, 0);
    EXPECT_EQ(Position(), 30.0f);
}

// The 40 Hz step: the charger's voltage with the fans, the cab lamp by its
// control, and the arc at a pantograph passing the wire.
TEST_F(Chs2kSteps, FastStepChargerCabLightAndArcing) {
    Section().LineVoltage = 3.0f;
    Chs2kFanSwitch = 0;
    chs2k_StepFast();
    EXPECT_EQ(Chs2kChargingVoltage, 50.0);
    Chs2kFanSwitch = -1;
    chs2k_StepFast();
    EXPECT_DOUBLE_EQ(Chs2kChargingVoltage, 56.0);
    EXPECT_DOUBLE_EQ(Section().BatteryVoltage, 56.0);

    SetControl(chs2k::CabLightControl, 1);
    chs2k_StepFast();
    EXPECT_EQ(CabLampLevel, 0.75);
    EXPECT_EQ(CabLampY, 8.39f);
    SetControl(chs2k::CabLightControl, 2);
    chs2k_StepFast();
    EXPECT_EQ(CabLampLevel, 10.0);
    EXPECT_EQ(CabLampZ, 3.5f);
    SetControl(chs2k::CabLightControl, 0);
    chs2k_StepFast();
    EXPECT_EQ(CabLampLevel, 0.0);
    EXPECT_EQ(CabLampZ, 3.5f);  // the place stays
    EXPECT_EQ(CabLampColour, 0xDDFFFFu);

    Gauges[chs2k::Pantograph1Gauge].ShownValue = 0.7;
    Gauges[chs2k::Pantograph2Gauge].ShownValue = 0.0;
    chs2k_StepFast();
    EXPECT_EQ(PantographArcing, 1);
    Gauges[chs2k::Pantograph1Gauge].ShownValue = 1.0;
    chs2k_StepFast();
    EXPECT_EQ(PantographArcing, 0);
}

// The hint rules run from the least to the most urgent; the last that
// holds gives the line.
TEST_F(Chs2kSteps, HintLineTakesTheMostUrgentRule) {
    Professional = 0;
    for (int k = 160; k <= 172; ++k) LangText[static_cast<std::size_t>(k)] = "t" + std::to_string(k);
    TrainBrakeHandle = 1;
    EpkHeld = 1;
    EpkTimer = 100.0;
    Chs2kFanSwitch = 1;
    Chs2kCompressor1Switch = Chs2kCompressor2Switch = 1;
    Chs2kPantograph1Target = Chs2kPantograph2Target = 1.0f;
    FindCabSwitch(chs2k::BrakeValveCock)->State = 1;
    struct Case {
        const char* Name;
        void (*Set)();
        const char* Line;
    };
    const Case cases[] = {
        {"all in order", [] {}, "t160"},
        {"safety devices off", [] { SetSafetyDevices(0); }, "t164 Shift+N"},
        {"and the fans off", [] { Chs2kFanSwitch = 0; }, "t171 Shift+F"},
        {"and compressor 2", [] { Chs2kCompressor2Switch = 0; }, "t168 Shift+C"},
        {"and compressor 1", [] { Chs2kCompressor1Switch = 0; }, "t168 Shift+R"},
        {"and the breaker", [] { Chs2kBreakerOn = 0; }, "t172 Shift+P"},
        {"and pantograph 2", [] { Chs2kPantograph2Target = 0.0f; }, "t170 Shift+O"},
        {"and pantograph 1 at a stand", [] { Chs2kPantograph1Target = 0.0f; }, "t170 Shift+I"},
    };
    for (const Case& c : cases) {
        c.Set();
        chs2k_BuildHints();
        EXPECT_EQ(HintLine, c.Line) << c.Name;
    }
}

}  // namespace
