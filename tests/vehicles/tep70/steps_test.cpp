// The TEP70's diesel and auxiliaries: priming from one press, the start and
// its run-up, the stop, the motors connected, traction and fuel through the
// traction physics, the three diesel sounds, the compressor's air, the cab
// light and the hint line's rules in their order.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "dynamics/brake_valves.h"
#include "dynamics/diesel.h"
#include "dynamics/safety_alsn.h"
#include "dynamics/safety_epk.h"
#include "dynamics/traction_step.h"
#include "render/driving_evaluation.h"
#include "sound/sound.h"
#include "state/language.h"
#include "state/process_state.h"
#include "state/variables.h"
#include "tests/vehicles/tep70/tep70_fixture.h"

namespace {

class Tep70Steps : public Tep70Test {
protected:
    void SetUp() override {
        Tep70Test::SetUp();
        Professional = 1;  // the hint line only where a test asks for it
    }
    // The six wheelsets rolling at v km/h and one traction step.
    static void Traction(float notch, float speedKmh) {
        Notch() = notch;
        TrainSpeedKmh = TrainSpeedAbsKmh = speedKmh;
        TrainSpeedMs = TrainSpeedAbsMs = speedKmh / 3.6;
        for (int32_t k = 1; k <= 6; ++k) Wheelsets[static_cast<std::size_t>(k)].WheelSpeedKmh = speedKmh;
        StepTractionPhysics();
    }
    static void ExpectRelative(double actual, double expected, const char* what) {
        EXPECT_NEAR(actual, expected, std::fabs(expected) * 1e-3) << what;
    }
};

TEST_F(Tep70Steps, OnePressPrimesAndTheDieselStartsAndRunsUp) {
    SetControl(tep70::FuelPumpSwitch, 1);
    // One step with the button held, then it is released.
    SetControl(tep70::DieselStartButton, 1);
    int firstAboveThirteen = 0;
    int primingSteps = 0;
    for (int step = 1; step <= 160; ++step) {
        const float before = Tep70FuelPrime;
        tep70_StepCircuitLogic();
        SetControl(tep70::DieselStartButton, 0);
        if (Tep70FuelPrime != before) ++primingSteps;
        if (firstAboveThirteen == 0 && Tep70FuelPrime > 13.0f) firstAboveThirteen = step;
    }
    EXPECT_EQ(firstAboveThirteen, 130);
    EXPECT_EQ(primingSteps, 140);
    EXPECT_EQ(Tep70DieselState, 0.0f);

    // The first 1 Hz step fires the diesel and runs it up once: 0.4.
    const int starts = SoundSlotInfo(tep70::SoundStart).StartCount;
    tep70_StepSlow();
    EXPECT_FLOAT_EQ(Tep70DieselState, 0.4f);
    EXPECT_EQ(Tep70FuelPrime, 0.0f);
    EXPECT_EQ(SoundSlotInfo(tep70::SoundStart).StartCount, starts + 1);
    // Exactly 1.0 three steps later; no second start.
    for (float expected : {0.6f, 0.8f}) {
        tep70_StepSlow();
        EXPECT_FLOAT_EQ(Tep70DieselState, expected);
    }
    tep70_StepSlow();
    EXPECT_EQ(Tep70DieselState, 1.0f);
    tep70_StepSlow();
    EXPECT_EQ(Tep70DieselState, 1.0f);
    EXPECT_EQ(SoundSlotInfo(tep70::SoundStart).StartCount, starts + 1);
    // A running diesel is not primed again.
    tep70_StepCircuitLogic();
    EXPECT_EQ(Tep70FuelPrime, 0.0f);
}

TEST_F(Tep70Steps, PumpOffStopsTheDieselWithTheStopSoundOnlyWhenItRan) {
    struct Case {
        const char* Name;
        float Diesel;
        int StopSounds;
    };
    const Case cases[] = {{"running", 1.0f, 1}, {"running up", 0.6f, 0}, {"stopped", 0.0f, 0}};
    for (const Case& c : cases) {
        Tep70DieselState = c.Diesel;
        SetControl(tep70::FuelPumpSwitch, 0);
        const int before = SoundSlotInfo(tep70::SoundStop).StartCount;
        tep70_StepCircuitLogic();
        EXPECT_EQ(Tep70DieselState, 0.0f) << c.Name;
        EXPECT_EQ(SoundSlotInfo(tep70::SoundStop).StartCount - before, c.StopSounds) << c.Name;
    }
    // Without fuel pump no priming either, button or not.
    SetControl(tep70::DieselStartButton, 1);
    tep70_StepCircuitLogic();
    EXPECT_EQ(Tep70FuelPrime, 0.0f);
}

TEST_F(Tep70Steps, MotorsConnectOnlyWithTheDieselRunningAndBothSwitches) {
    struct Case {
        const char* Name;
        float Diesel;
        int8_t Excitation, Safety;
        int32_t Connected;
    };
    const Case cases[] = {
        {"running, both on", 1.0f, 1, 1, 1},
        {"at 0.8 (goes on to 1.0 in this step)", 0.8f, 1, 1, 1},
        {"at 0.6 (0.8 after the step)", 0.6f, 1, 1, 0},
        {"excitation off", 1.0f, 0, 1, 0},
        {"safety device off", 1.0f, 1, 0, 0},
    };
    SetControl(tep70::FuelPumpSwitch, 1);
    for (const Case& c : cases) {
        Tep70DieselState = c.Diesel;
        SetControl(tep70::ExcitationSwitch, c.Excitation);
        SetControl(tep70::SafetyDeviceSwitch, c.Safety);
        tep70_StepSlow();
        for (int32_t k = 1; k <= 6; ++k)
            EXPECT_EQ(Wheelsets[static_cast<std::size_t>(k)].MotorElement, c.Connected) << c.Name;
    }
}

TEST_F(Tep70Steps, TractionFuelAndTheLoadAmmeter) {
    SetControl(tep70::FuelPumpSwitch, 1);
    SetControl(tep70::ExcitationSwitch, 1);
    SetControl(tep70::SafetyDeviceSwitch, 1);
    Tep70DieselState = 1.0f;
    Front().Direction = 1;
    tep70_StepSlow();  // connects the motors

    // Notch 15 at 100 km/h from full field: the first transition, sounded once.
    const int valves = SoundSlotInfo(FieldTransitionSoundSlot).StartCount;
    Traction(15.0f, 100.0f);
    EXPECT_FLOAT_EQ(Section().FieldStep, 1.2f);
    EXPECT_EQ(SoundSlotInfo(FieldTransitionSoundSlot).StartCount, valves + 1);
    ExpectRelative(Section().GeneratorPower, 2770.5, "generator power, kW");
    ExpectRelative(Wheelsets[1].TractionForce, 16.949, "force per motor, kN");
    ExpectRelative(Wheelsets[1].TractionForce * 6.0, 101.696, "force, kN");
    ExpectRelative(tep70::SpecificConsumption(2770.5), 0.26736, "specific consumption, kg/kWh");
    const float totalBefore = Section().EnergyTotal;
    tep70_StepSlow();
    ExpectRelative(Section().EnergyLastStep, 0.20576, "fuel rate, kg/s");
    ExpectRelative(Section().EnergyTotal - totalBefore, 0.20576, "fuel burnt in the second");
    tep70_StepCircuitLogic();
    ExpectRelative(Tep70LoadCurrent, Wheelsets[1].TractionForce * 6.0 * 35.0 / 1000.0, "load ammeter");

    // Slow: the starting limit of the notch.
    Traction(15.0f, 10.0f);
    ExpectRelative(Wheelsets[1].TractionForce, 48.233, "capped force per motor, kN");
    ExpectRelative(Wheelsets[1].TractionForce * 6.0, 289.397, "capped force, kN");

    // Idling: no power, the idle rate.
    Traction(0.0f, 10.0f);
    tep70_StepSlow();
    EXPECT_FLOAT_EQ(Section().EnergyLastStep, 0.0067f);
    // Stopped: nothing burnt, and no force with the motors cut.
    SetControl(tep70::FuelPumpSwitch, 0);
    tep70_StepSlow();
    EXPECT_EQ(Section().EnergyLastStep, 0.0f);
    Traction(15.0f, 10.0f);
    EXPECT_EQ(Wheelsets[1].TractionForce, 0.0f);
}

// Idling fades out and the middle band in over the first five notches; above
// them both are silent, never left at the sound layer's full volume, and the
// turbocharger rises.
TEST_F(Tep70Steps, DieselSoundsBySmoothedNotch) {
    struct Case {
        const char* Name;
        float Notch, Smoothed;
        bool Idle, Middle, Turbo;
        float IdleGain, MiddleGain, TurboGain;
    };
    const Case cases[] = {
        {"notch 0", 0, 0, true, false, false, 1.0f, 0, 0},
        {"notch 2", 2, 2, true, true, false, 0.6f, 0.4f, 0},
        {"notch 5", 5, 5, false, true, false, 0, 1.0f, 0},
        {"notch 8", 8, 8, false, false, true, 0, 0, 0.2f},
        {"notch 15", 15, 15, false, false, true, 0, 0, 10.0f / 15.0f},
    };
    Tep70DieselState = 1.0f;
    SetControl(tep70::FuelPumpSwitch, 1);
    for (const Case& c : cases) {
        Notch() = c.Notch;
        Tep70SmoothedNotch = c.Smoothed;
        tep70_StepCircuitLogic();
        const SoundSlotView idle = SoundSlotInfo(tep70::SoundIdle);
        const SoundSlotView middle = SoundSlotInfo(tep70::SoundMiddle);
        const SoundSlotView turbo = SoundSlotInfo(tep70::SoundTurbo);
        EXPECT_EQ(SoundState[tep70::SoundIdle].load() == 1.0f, c.Idle) << c.Name;
        EXPECT_EQ(SoundState[tep70::SoundMiddle].load() == 1.0f, c.Middle) << c.Name;
        EXPECT_EQ(SoundState[tep70::SoundTurbo].load() == 1.0f, c.Turbo) << c.Name;
        if (c.Idle) {
            EXPECT_NEAR(idle.Gain, c.IdleGain, 1e-5) << c.Name;
        }
        if (c.Middle) {
            EXPECT_NEAR(middle.Gain, c.MiddleGain, 1e-5) << c.Name;
        }
        if (c.Turbo) {
            EXPECT_NEAR(turbo.Gain, c.TurboGain, 1e-5) << c.Name;
        }
    }
    // A stopped diesel is silent at any notch.
    Tep70DieselState = 0.0f;
    Notch() = 3;
    Tep70SmoothedNotch = 3;
    tep70_StepCircuitLogic();
    for (int slot : {tep70::SoundIdle, tep70::SoundMiddle, tep70::SoundTurbo})
        EXPECT_EQ(SoundState[slot].load(), 0.0f) << slot;
}

TEST_F(Tep70Steps, SmoothedNotchFollowsAFortiethAStep) {
    TicksPerSecond = 40.0;
    Notch() = 8;
    tep70_StepCircuitLogic();
    EXPECT_FLOAT_EQ(Tep70SmoothedNotch, 0.2f);
    for (int k = 0; k < 400; ++k) tep70_StepCircuitLogic();
    EXPECT_NEAR(Tep70SmoothedNotch, 8.0f, 1e-3);
    // A step rate below one would overshoot: it snaps to the notch instead.
    TicksPerSecond = 0.5;
    Notch() = 2;
    tep70_StepCircuitLogic();
    EXPECT_EQ(Tep70SmoothedNotch, 2.0f);
    TicksPerSecond = 40.0;
}

TEST_F(Tep70Steps, CompressorAddsAirOnlyWithTheDieselRunning) {
    struct Case {
        const char* Name;
        float Diesel;
        uint8_t Compressor;
        float Gain;  // atm a step
    };
    const Case cases[] = {
        {"running and called for", 1.0f, 1, 0.01f},
        {"running up", 0.8f, 1, 0.0f},
        {"stopped", 0.0f, 1, 0.0f},
        {"running, not called for", 1.0f, 0, 0.0f},
    };
    SetControl(tep70::FuelPumpSwitch, 1);
    for (const Case& c : cases) {
        Tep70DieselState = c.Diesel;
        Tep70CompressorOn = c.Compressor;
        Air(tep70::MainReservoir).Pressure = 7.0f;
        tep70_StepCircuitLogic();
        EXPECT_NEAR(Air(tep70::MainReservoir).Pressure, 7.0f + c.Gain, 1e-6) << c.Name;
    }
}

TEST_F(Tep70Steps, CabLightAndShakeWhileTheDieselRunsUp) {
    struct Case {
        const char* Name;
        int8_t Switch;
        float Diesel;
        double Level;
        bool Shakes;
    };
    const Case cases[] = {
        {"stopped", 1, 0.0f, 48.0 / 64.0, false},
        {"running", 1, 1.0f, 56.0 / 64.0, false},
        {"running up at 0.8", 1, 0.8f, 40.0 / 64.0, true},
        // Three fifths in single floats lie just above 0.6.
        {"running up at 0.2 + 0.2 + 0.2", 1, 0.2f + 0.2f + 0.2f, 40.0 / 64.0, true},
        {"running up at 0.4", 1, 0.4f, 40.0 / 64.0, false},
        {"switch off", 0, 1.0f, 0.0, false},
    };
    CircuitsIdle = 1;
    for (const Case& c : cases) {
        SetControl(tep70::CabLightSwitch, c.Switch);
        Tep70DieselState = c.Diesel;
        bool shook = false;
        for (int k = 0; k < 20; ++k) {
            Section().SectionPitch = 0.0;
            tep70_StepFast();
            shook = shook || Section().SectionPitch != 0.0;
        }
        EXPECT_NEAR(CabLampLevel, c.Level, 1e-9) << c.Name;
        EXPECT_EQ(shook, c.Shakes) << c.Name;
    }
    // While the circuit step runs the lamp is left alone.
    CircuitsIdle = 0;
    CabLampLevel = 0.1;
    tep70_StepFast();
    EXPECT_EQ(CabLampLevel, 0.1);
    CircuitsIdle = 1;
}

TEST_F(Tep70Steps, HintRulesInTheirOrder) {
    for (int text : {131, 160, 161, 162, 163, 164, 167, 188}) LangText[static_cast<std::size_t>(text)] = "t" + std::to_string(text);
    // The common part stays quiet: the handle in the running position, the
    // EPK charged and held, standing still.
    TrainBrakeHandle = 1;
    EpkHeld = 1;
    EpkTimer = 100.0;
    struct Case {
        const char* Name;
        void (*Change)();
        std::string Expected;
    };
    const Case cases[] = {
        {"a cold locomotive: prime and start", [] {}, "t188 Shift+P, K "},
        {"running: cut the brake valve in", [] { Tep70DieselState = 1.0f; }, "t167 Shift+L"},
        {"then the safety device", [] { FindCabSwitch(tep70::BrakeValveCock)->State = 1; }, "t164 Shift+N"},
        {"then the excitation", [] { SetControl(tep70::SafetyDeviceSwitch, 1); }, "t131 Shift+U"},
        {"red-yellow cab signal", [] {
             SetControl(tep70::ExcitationSwitch, 1);
             LocoSignalLamp = LampRedYellow;
         }, "t163"},
        {"reverser in neutral", [] { LocoSignalLamp = 1; }, "t162 W"},
        {"locomotive brake on", [] { Bogies[1].Direction = 1; }, "t161"},
        {"all set", [] { LocoBrakeHandle = 0.0f; }, "t160"},
    };
    LocoBrakeHandle = 1.0f;
    for (const Case& c : cases) {
        c.Change();
        tep70_BuildHints();
        EXPECT_EQ(HintLine, c.Expected) << c.Name;
    }
}

}  // namespace
