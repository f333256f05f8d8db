// The 2TE10U's diesels and auxiliaries: cranking and firing, stopping, the
// fuel curve and the temperatures, the diesels' cross-fade, the compressors,
// motor flags, start contacts and the hint line.
#include <gtest/gtest.h>

#include <cmath>

#include "dynamics/brake_valves.h"
#include "dynamics/diesel.h"
#include "render/driving_evaluation.h"
#include "sound/sound.h"
#include "state/language.h"
#include "state/process_state.h"
#include "tests/vehicles/te10u/te10u_fixture.h"

namespace {

// The level a fade has reached.
double SoundGain(int slot) { return SoundState[static_cast<std::size_t>(slot)].load(); }

class Te10uSteps : public Te10uTest {
protected:
    void SetUp() override {
        Te10uTest::SetUp();
        Bogies[1].Direction = 1;
    }
    // 10 Hz steps with the 1 Hz step every tenth, as the simulation runs.
    static void Seconds(double seconds) {
        const int steps = static_cast<int>(std::lround(seconds * 10));
        for (int k = 1; k <= steps; ++k) {
            te10u_StepCircuitLogic();
            if (k % 10 == 0) te10u_StepSlow();
        }
    }
};

TEST_F(Te10uSteps, ATappedStartButtonFiresTheDieselAboutNineSecondsLater) {
    SetControl(te10u::FuelPump1, 1);
    SetControl(te10u::StartButton1, 1);
    te10u_StepCircuitLogic();
    SetControl(te10u::StartButton1, 0);
    EXPECT_EQ(Te10uStartCounter[1], 1);
    EXPECT_EQ(Te10uStartCounter[2], 0) << "section 2's pump is off";
    // The counter runs on by itself; past 90 the next second fires it.
    int ticks = 1;
    while (Te10uDieselState[1] == 0.0f && ticks < 200) {
        te10u_StepCircuitLogic();
        if (++ticks % 10 == 0) te10u_StepSlow();
    }
    EXPECT_GE(ticks, 91);
    EXPECT_LE(ticks, 100);
    EXPECT_FLOAT_EQ(Te10uDieselState[1], 0.4f) << "fired and the first ramp step in the same second";
    EXPECT_EQ(Te10uStartCounter[1], 0);
    for (int s = 0; s < 3; ++s) te10u_StepSlow();
    EXPECT_FLOAT_EQ(Te10uDieselState[1], 1.0f) << "running three seconds later";
    EXPECT_FLOAT_EQ(Te10uDieselState[2], 0.0f);
}

TEST_F(Te10uSteps, NoCrankingWithTheReverserInNeutralOrThePumpOff) {
    struct Case {
        const char* Name;
        int8_t Direction, Pump;
    } cases[] = {{"reverser in neutral", 0, 1}, {"pump off", 1, 0}};
    for (const Case& c : cases) {
        Te10uStartCounter[1] = 0;
        Bogies[1].Direction = c.Direction;
        SetControl(te10u::FuelPump1, c.Pump);
        SetControl(te10u::StartButton1, 1);
        Seconds(12);
        EXPECT_EQ(Te10uStartCounter[1], 0) << c.Name;
        EXPECT_EQ(Te10uDieselState[1], 0.0f) << c.Name;
    }
}

TEST_F(Te10uSteps, ThePumpSwitchedOffStopsItsOwnSection) {
    Te10uDieselState[1] = Te10uDieselState[2] = 1.0f;
    SetControl(te10u::SafetyDevice, 1);
    SetControl(te10u::FuelPump1, 1);
    SetControl(te10u::FuelPump2, 0);
    te10u_StepCircuitLogic();
    EXPECT_EQ(Te10uDieselState[2], 0.0f);
    EXPECT_EQ(Te10uDieselState[1], 1.0f);
    te10u_StepSlow();
    for (int k = 1; k <= 12; ++k) EXPECT_EQ(Wheelsets[static_cast<std::size_t>(k)].MotorElement, k <= 6 ? 1 : 0) << k;
}

TEST_F(Te10uSteps, FuelCurve) {
    struct Case {
        float Load, KgPerHour;
    } cases[] = {{13.3f, 18.28f}, {285, 97.76f}, {500, 155.35f}, {1000, 303.87f}, {1804, 560.04f}, {0, 0}, {-5, 0}};
    for (const Case& c : cases) {
        const float rate = te10u::FuelRateKgPerHour(c.Load);
        EXPECT_FALSE(std::isnan(rate)) << c.Load;
        EXPECT_NEAR(rate, c.KgPerHour, 0.01) << c.Load;
    }
    // A stopped diesel: no fuel and temperatures that stay numbers.
    Te10uDieselLoad[1] = 0.0f;
    te10u_StepSlow();
    EXPECT_EQ(LocoSections[1].EnergyLastStep, 0.0f);
    te10u_StepSlow();
    EXPECT_FALSE(std::isnan(Te10uOilTemperature[1]));
}

TEST_F(Te10uSteps, TemperaturesCloseOnTheirTargets) {
    struct Case {
        float KgPerHour, Water, Oil;
    } cases[] = {{18.28f, 71.42f, 66.28f}, {596, 97.06f, 93.58f}, {0, 30, 30}};
    AmbientTemperature = 30.0f;
    for (const Case& c : cases) {
        float oil = 40.0f, water = 40.0f;
        // Thousands of seconds: both lags settle.
        for (int s = 0; s < 20000; ++s) StepDieselTemperatures(oil, water, c.KgPerHour / 3600.0f);
        EXPECT_NEAR(water, c.Water, 0.02) << c.KgPerHour;
        EXPECT_NEAR(oil, c.Oil, 0.02) << c.KgPerHour;
    }
}

TEST_F(Te10uSteps, DieselSoundsCrossFadeOverTheNotches) {
    SetControl(te10u::FuelPump1, 1);
    SetControl(te10u::FuelPump2, 1);
    Te10uDieselState[1] = 1.0f;
    Te10uDieselState[2] = 0.0f;
    Notch(1) = Notch(2) = 4;
    // Every gain moves at most 0.02 a step.
    double before = SoundGain(19);
    te10u_StepCircuitLogic();
    EXPECT_NEAR(SoundGain(19) - before, 0.02, 1e-6);
    for (int k = 0; k < 60; ++k) te10u_StepCircuitLogic();
    const struct {
        int Slot;
        double Gain;
    } expected[] = {{18, 0}, {19, 0.6667}, {22, 0.3333}, {24, 0}, {27, 0}, {28, 0}};
    for (const auto& e : expected) EXPECT_NEAR(SoundGain(e.Slot), e.Gain, 1e-3) << e.Slot;
    // Section 2 alone, at a third of its weight.
    Te10uDieselState[1] = 0.0f;
    Te10uDieselState[2] = 1.0f;
    Notch(1) = Notch(2) = 0;
    for (int k = 0; k < 60; ++k) te10u_StepCircuitLogic();
    EXPECT_NEAR(SoundGain(18), 1.0 / 3.0, 1e-3);
}

TEST_F(Te10uSteps, CompressorsFillTheMainReservoirByNotch) {
    SetControl(te10u::FuelPump1, 1);
    Te10uCompressorOn = 1;
    Te10uDieselState[1] = 1.0f;
    Te10uDieselState[2] = 0.0f;
    struct Case {
        float Notch, Rise;
    } cases[] = {{0, 0.001837f}, {15, 0.0042595f}};
    for (const Case& c : cases) {
        Notch(1) = Notch(2) = c.Notch;
        Air(te10u::MainReservoir).Pressure = 6.0f;
        te10u_StepCircuitLogic();
        EXPECT_NEAR(Air(te10u::MainReservoir).Pressure - 6.0f, c.Rise, 1e-6) << c.Notch;
        EXPECT_GT(Te10uCompressorPower[1], 0.0f);
        EXPECT_EQ(Te10uCompressorPower[2], 0.0f);
    }
}

TEST_F(Te10uSteps, StartContactsFollowTheReverserAndController) {
    struct Case {
        int8_t Direction;
        float Notch;
        uint8_t Reverser, Zero;
    } cases[] = {{1, 0, 1, 1}, {-1, 0, 1, 1}, {0, 0, 0, 1}, {1, 3, 1, 0}};
    for (const Case& c : cases) {
        Bogies[1].Direction = c.Direction;
        Notch(1) = c.Notch;
        te10u_StepCircuitLogic();
        EXPECT_EQ(FindCircuitElement(te10u::ReverserContact)->Closed, c.Reverser);
        EXPECT_EQ(FindCircuitElement(te10u::ControllerZeroContact)->Closed, c.Zero);
    }
}

// Section 1's start ramp as the slow step sums it in single floats: 0.4 in
// the second the diesel fires, then 0.6, 0.8 and 1.0. The cab nods at 0.6
// and 0.8; the oil is warm, so the running diesel leaves it still.
TEST_F(Te10uSteps, CabNodsInTheLastTwoStartSeconds) {
    Te10uOilTemperature[1] = 70.0f;
    Te10uStartCounter[1] = 91;
    struct Second {
        const char* Name;
        bool Nods;
    };
    const Second seconds[] = {{"fired", false}, {"third fifth", true}, {"fourth fifth", true}, {"running", false}};
    for (const Second& s : seconds) {
        te10u_StepSlow();
        double moved = 0.0;
        for (int k = 0; k < 40; ++k) {
            const double before = LocoSections[1].SectionPitch;
            te10u_StepFast();
            moved += std::abs(LocoSections[1].SectionPitch - before);
        }
        EXPECT_EQ(moved > 0.0, s.Nods) << s.Name << " at " << Te10uDieselState[1];
    }
    EXPECT_EQ(Te10uDieselState[1], 1.0f);
}

// One 40 Hz step's pitch: the start nod (k - 1) / (100 x state), k of 0..2,
// and while running with oil below 65 deg C the cold shake (sqrt(notch) + 1
// + compressor) x (65 - oil) x 0.01 x (k - 1) / 100, k of 0..1.
TEST_F(Te10uSteps, StartNodAndColdOilShake) {
    struct Case {
        const char* Name;
        float State, Oil, Notch;
        uint8_t Compressor;
        int32_t Draw;
        double Pitch;
    };
    const Case cases[] = {
        {"starting at 0.8, up", 0.8f, 70.0f, 0.0f, 0, 2, 0.0125},
        {"starting at 0.8, down", 0.8f, 70.0f, 0.0f, 0, 0, -0.0125},
        {"starting at 0.8, level", 0.8f, 70.0f, 0.0f, 0, 1, 0.0},
        {"starting and cold: the nod alone", 0.8f, 40.0f, 4.0f, 1, 2, 0.0125},
        {"fired at 0.4: still", 0.4f, 40.0f, 0.0f, 0, 2, 0.0},
        {"stopped and cold: still", 0.0f, 40.0f, 0.0f, 0, 0, 0.0},
        {"running warm: still", 1.0f, 70.0f, 4.0f, 1, 0, 0.0},
        {"running cold, notch 4, compressor on", 1.0f, 45.0f, 4.0f, 1, 0, -0.008},
        {"running cold at idle", 1.0f, 55.0f, 0.0f, 0, 0, -0.001},
        {"running cold, the draw that adds nothing", 1.0f, 45.0f, 4.0f, 1, 1, 0.0},
        {"just below warm", 1.0f, 64.0f, 9.0f, 0, 0, -0.0004},
    };
    for (const Case& c : cases) {
        Te10uDieselState[1] = c.State;
        Te10uOilTemperature[1] = c.Oil;
        Notch(1) = c.Notch;
        Te10uCompressorOn = c.Compressor;
        LocoSections[1].SectionPitch = 0.0;
        ScriptRandomDraws({c.Draw});
        te10u_StepFast();
        ScriptRandomDraws({});
        EXPECT_NEAR(LocoSections[1].SectionPitch, c.Pitch, 1e-9) << c.Name;
    }
}

// Of 64: 48 on the battery, 40 while section 1's diesel starts, 56 with it
// running; section 2's diesel does not count.
TEST_F(Te10uSteps, CabLightDimsWhileTheDieselStarts) {
    struct Case {
        const char* Name;
        int8_t Switch;
        float State1, State2;
        double Level;
    };
    const Case cases[] = {
        {"on the battery", 1, 0.0f, 1.0f, 48.0 / 64.0}, {"starting", 1, 0.6f, 0.0f, 40.0 / 64.0},
        {"running", 1, 1.0f, 0.0f, 56.0 / 64.0},        {"switched off", 0, 1.0f, 1.0f, 0.0},
    };
    Te10uOilTemperature[1] = 70.0f;
    CircuitsIdle = 1;
    for (const Case& c : cases) {
        SetControl(te10u::CabLightSwitch, c.Switch);
        Te10uDieselState[1] = c.State1;
        Te10uDieselState[2] = c.State2;
        te10u_StepFast();
        EXPECT_DOUBLE_EQ(CabLampLevel, c.Level) << c.Name;
    }
    // While the circuit step runs the light stays as it was.
    CircuitsIdle = 0;
    Te10uDieselState[1] = 0.0f;
    SetControl(te10u::CabLightSwitch, 1);
    te10u_StepFast();
    EXPECT_DOUBLE_EQ(CabLampLevel, 0.0);
    CircuitsIdle = 1;
}

TEST_F(Te10uSteps, HintLineAsksForWhatIsMissingLastRuleWins) {
    for (int k = 0; k <= 200; ++k) LangText[static_cast<std::size_t>(k)] = "T" + std::to_string(k);
    TrainBrakeHandle = 1;  // the train brake in running position: no common advice
    Bogies[1].Direction = 0;
    te10u_BuildHints();
    EXPECT_EQ(HintLine.rfind("T162 W", 0), 0u) << HintLine;
    Bogies[1].Direction = 1;
    te10u_BuildHints();
    EXPECT_EQ(HintLine.rfind("2 T188 Shift+P, K ", 0), 0u) << HintLine;
    Te10uDieselState[2] = 1.0f;
    te10u_BuildHints();
    EXPECT_EQ(HintLine.rfind("1 T188 Shift+O, J", 0), 0u) << HintLine;
    Te10uDieselState[1] = 1.0f;
    te10u_BuildHints();
    EXPECT_EQ(HintLine.rfind("T167 Shift+L", 0), 0u) << HintLine;
}

}  // namespace
