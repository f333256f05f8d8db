// The M62's diesel and auxiliaries: priming, the start and its run-up, the
// stop, the compressor's air, the motors connected, the cab light and the
// hint line's rules in their order.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "dynamics/brake_valves.h"
#include "dynamics/safety_alsn.h"
#include "dynamics/safety_epk.h"
#include "render/driving_evaluation.h"
#include "state/language.h"
#include "state/process_state.h"
#include "tests/vehicles/m62/m62_fixture.h"

namespace {

class M62Steps : public M62Test {
protected:
    void SetUp() override {
        M62Test::SetUp();
        Professional = 1;  // the hint line only where a test asks for it
    }
};

TEST_F(M62Steps, PumpPrimesForAHundredStepsAndAStartNeedsMoreThanNine) {
    SetControl(m62::FuelPump, 1);
    int firstAboveNine = 0;
    int primingSteps = 0;
    for (int step = 1; step <= 120; ++step) {
        const float before = M62FuelPrime;
        m62_StepCircuitLogic();
        if (M62FuelPrime != before) ++primingSteps;
        if (firstAboveNine == 0 && M62FuelPrime > 9.0f) firstAboveNine = step;
    }
    EXPECT_EQ(firstAboveNine, 91);
    EXPECT_EQ(primingSteps, 100);
    EXPECT_GT(M62FuelPrime, 10.0f);
    EXPECT_EQ(M62DieselState, 0.0f);
}

TEST_F(M62Steps, StartFiresAtOncePointFourAndRunsThreeSecondsLater) {
    SetControl(m62::FuelPump, 1);
    // Held after five seconds of priming: nothing.
    for (int step = 0; step < 50; ++step) m62_StepCircuitLogic();
    SetControl(m62::StartButton, 1);
    m62_StepSlow();
    EXPECT_EQ(M62DieselState, 0.0f);
    // After 9.2 s it fires.
    for (int step = 0; step < 42; ++step) m62_StepCircuitLogic();
    m62_StepSlow();
    EXPECT_FLOAT_EQ(M62DieselState, 0.4f);
    EXPECT_EQ(M62FuelPrime, 0.0f);
    const float ramp[] = {0.6f, 0.8f, 1.0f};
    for (float expected : ramp) {
        m62_StepSlow();
        EXPECT_FLOAT_EQ(M62DieselState, expected);
    }
    EXPECT_EQ(M62DieselState, 1.0f);  // running exactly
    // The button still held: a running diesel is not started again.
    m62_StepSlow();
    EXPECT_EQ(M62DieselState, 1.0f);
    // Pump off: stopped in the next 10 Hz step, no speed from the next on.
    SetControl(m62::FuelPump, 0);
    m62_StepCircuitLogic();
    EXPECT_EQ(M62DieselState, 0.0f);
    m62_StepCircuitLogic();
    EXPECT_EQ(M62DieselRpm, 0.0f);
}

TEST_F(M62Steps, MotorsConnectOnlyWithTheDieselRunningAndBothSwitches) {
    struct Case {
        const char* Name;
        float Diesel;
        int8_t Traction, Safety;
        int32_t Connected;
    };
    const Case cases[] = {
        {"running, both on", 1.0f, 1, 1, 1},
        {"still starting (0.4 goes on to 0.6)", 0.4f, 1, 1, 0},
        {"traction switch off", 1.0f, 0, 1, 0},
        {"safety device off", 1.0f, 1, 0, 0},
    };
    SetControl(m62::FuelPump, 1);
    for (const Case& c : cases) {
        M62DieselState = c.Diesel;
        SetControl(m62::TractionSwitch, c.Traction);
        SetControl(m62::SafetyDevice, c.Safety);
        m62_StepSlow();
        for (int32_t k = 1; k <= 6; ++k) EXPECT_EQ(Wheelsets[static_cast<std::size_t>(k)].MotorElement, c.Connected) << c.Name;
    }
}

TEST_F(M62Steps, CompressorAddsAirOnlyWithTheDieselRunning) {
    struct Case {
        const char* Name;
        float Diesel;
        uint8_t Compressor;
        float Gain;  // atm a step
    };
    const Case cases[] = {
        {"running and called for", 1.0f, 1, 0.01f},
        {"starting", 0.8f, 1, 0.0f},
        {"stopped", 0.0f, 1, 0.0f},
        {"running, not called for", 1.0f, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SetControl(m62::FuelPump, c.Diesel > 0 ? 1 : 0);
        M62DieselState = c.Diesel;
        M62CompressorOn = c.Compressor;
        Air(m62::MainReservoir).Pressure = 7.0f;
        m62_StepCircuitLogic();
        EXPECT_NEAR(Air(m62::MainReservoir).Pressure, 7.0f + c.Gain, 1e-6) << c.Name;
    }
}

TEST_F(M62Steps, CabLightIsDimmerWhileTheDieselStarts) {
    struct Case {
        const char* Name;
        int8_t Switch;
        float Diesel;
        double Level;
    };
    const Case cases[] = {
        {"on the battery", 1, 0.0f, 48.0 / 64}, {"starting", 1, 0.6f, 40.0 / 64},
        {"running", 1, 1.0f, 56.0 / 64},       {"switched off", 0, 1.0f, 0.0},
    };
    for (const Case& c : cases) {
        SetControl(m62::CabLightSwitch, c.Switch);
        M62DieselState = c.Diesel;
        m62_StepFast();
        EXPECT_DOUBLE_EQ(CabLampLevel, c.Level) << c.Name;
    }
    // While the circuit step runs the light stays as it was.
    CircuitsIdle = 0;
    M62DieselState = 0.0f;
    SetControl(m62::CabLightSwitch, 1);
    m62_StepFast();
    EXPECT_DOUBLE_EQ(CabLampLevel, 0.0);
    CircuitsIdle = 1;
}

// The slow step's start ramp summed in single floats: 0.4 in the second
// the diesel fires, then 0.6, 0.8 and 1.0. The cab nods at 0.6 and 0.8.
TEST_F(M62Steps, CabNodsOnlyInTheLastTwoStartSeconds) {
    SetControl(m62::FuelPump, 1);
    SetControl(m62::StartButton, 1);
    M62FuelPrime = 9.5f;
    struct Second {
        const char* Name;
        bool Nods;
    };
    const Second seconds[] = {{"fired", false}, {"third fifth", true}, {"fourth fifth", true}, {"running", false}};
    auto nodded = [] {
        double moved = 0.0;
        for (int k = 0; k < 40; ++k) {
            const double before = Section().SectionPitch;
            m62_StepFast();
            moved += std::abs(Section().SectionPitch - before);
        }
        return moved > 0.0;
    };
    for (const Second& s : seconds) {
        m62_StepSlow();
        EXPECT_EQ(nodded(), s.Nods) << s.Name << " at " << M62DieselState;
    }
    EXPECT_EQ(M62DieselState, 1.0f);
    M62DieselState = 0.0f;
    EXPECT_FALSE(nodded()) << "stopped";
}

TEST_F(M62Steps, HintRulesInTheirOrder) {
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
        {"a new locomotive: start the diesel", [] {}, "t188 Shift+P, K "},
        {"running: cut the brake valve in", [] { M62DieselState = 1.0f; }, "t167 Shift+L"},
        {"then the safety device", [] { FindCabSwitch(m62::BrakeValveCock)->State = 1; }, "t164 Shift+N"},
        {"then the traction switch", [] { SetControl(m62::SafetyDevice, 1); }, "t131 Shift+U"},
        {"red-yellow cab signal", [] {
             SetControl(m62::TractionSwitch, 1);
             LocoSignalLamp = LampRedYellow;
         }, "t163"},
        {"reverser in neutral", [] { LocoSignalLamp = 1; }, "t162 W"},
        {"locomotive brake on", [] { Bogies[1].Direction = 1; }, "t161"},
        {"all set", [] { LocoBrakeHandle = 0.0f; }, "t160"},
    };
    LocoBrakeHandle = 1.0f;
    for (const Case& c : cases) {
        c.Change();
        m62_BuildHints();
        EXPECT_EQ(HintLine, c.Expected) << c.Name;
    }
}

}  // namespace
