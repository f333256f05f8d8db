// The 2TE10U's diesels and auxiliaries: cranking and firing, stopping, the
// fuel curve and the temperatures, the diesels' cross-fade, the compressors,
// motor flags, start contacts and the hint line.
#include <gtest/gtest.h>

#include <cmath>

#include "dynamics/brake_valves.h"
#include "dynamics/diesel.h"
#include "render/driving_evaluation.h"
#include "render/language.h"
#include "sound/sound.h"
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
