// The M62's input and air: the controller and reverser keys, the driving
// desk with its notch code and lamps, and the 10 Hz pneumatics.
#include <gtest/gtest.h>

#include <cmath>

#include "dynamics/brake_valves.h"
#include "links/panel.h"
#include "route/signals.h"
#include "state/process_state.h"
#include "tests/vehicles/m62/m62_fixture.h"

namespace {

class M62Input : public M62Test {
protected:
    // The panel flag and every LPT input are shared globals. They are cleared so the desk tests do
    // not leave inputs set for others.
    void TearDown() override {
        LptPanelActive = 0;
        LptInputs.fill(0);
        M62Test::TearDown();
    }
    static int HoldFor(int ticks, std::initializer_list<int32_t> held) {
        for (int t = 0; t < ticks; ++t) InputTick(held);
        InputTick({});
        return static_cast<int>(Notch());
    }
};

TEST_F(M62Input, NotchKeys) {
    struct Case {
        const char* Name;
        float Start;
        int32_t Key;
        int Ticks;
        float Expected;
    };
    // The counts fit a step on the first tick and then every tenth tick for A and D, and one step
    // every tick for Q and E. Example: A from 0 held 21 ticks steps at ticks 0, 10 and 20, giving
    // 3; D from 10 held 11 ticks steps at ticks 0 and 10, giving 8.
    const Case cases[] = {
        {"A: a notch every ten ticks", 0, keys::A, 21, 3},
        {"A stops at 15", 14, keys::A, 40, 15},
        {"Q: a notch every tick", 0, keys::Q, 7, 7},
        {"Q stops at 15", 0, keys::Q, 30, 15},
        {"D: a notch every ten ticks", 10, keys::D, 11, 8},
        {"E: every tick, down to 0", 10, keys::E, 30, 0},
    };
    for (const Case& c : cases) {
        // Set to 0 before every case, so each case starts from the same repeat state.
        KeyRepeatDelay = 0;
        Notch() = c.Start;
        for (int t = 0; t < c.Ticks; ++t) InputTick({c.Key});
        EXPECT_EQ(Notch(), c.Expected) << c.Name;
        // A release tick, then ten idle ticks, so the next case begins with no key held.
        InputTick({});
        for (int t = 0; t < 10; ++t) InputTick({});
    }
}

TEST_F(M62Input, ReverserMovesOnlyAtNotchZero) {
    // A single W tick from the start sets both bogies to 1 (forward).
    InputTick({keys::W});
    EXPECT_EQ(Front().Direction, 1);
    EXPECT_EQ(Bogies[2].Direction, 1);
    // Thirty more W ticks leave it at 1, so forward is the end. Thirty S ticks carry both bogies
    // to -1.
    for (int t = 0; t < 30; ++t) InputTick({keys::W});
    EXPECT_EQ(Front().Direction, 1);  // no further than forward
    for (int t = 0; t < 30; ++t) InputTick({keys::S});
    EXPECT_EQ(Front().Direction, -1);
    EXPECT_EQ(Bogies[2].Direction, -1);
    // The idle ticks release S. At notch 2, W then no longer moves the reverser.
    for (int t = 0; t < 10; ++t) InputTick({});
    Notch() = 2;
    for (int t = 0; t < 30; ++t) InputTick({keys::W});
    EXPECT_EQ(Front().Direction, -1);
}

TEST_F(M62Input, Headlight) {
    // Shift+H gives a headlight level of 0.25, and H alone gives 0.
    InputTick({keys::Shift, keys::H});
    EXPECT_EQ(HeadlightLevel, 0.25);
    InputTick({keys::H});
    EXPECT_EQ(HeadlightLevel, 0.0);
}

TEST_F(M62Input, DeskNotchCode) {
    struct Case {
        const char* Name;
        uint8_t In17, In20, In16, In22;
        float Notch;
    };
    // For notches 2 to 15 the table follows one rule: notch = 4 × (In16 + 2 × In22) + the place of
    // the In17,In20 pair in the order 01, 00, 11, 10. Example: 1,0,1,1 gives a base of 12, and
    // pair 10 is fourth, so the notch is 15. The codes 0,0,0,0 and 0,1,0,0 both give 1.
    const Case cases[] = {
        {"1,1,0,0", 1, 1, 0, 0, 2},  {"1,0,0,0", 1, 0, 0, 0, 3},  {"0,1,1,0", 0, 1, 1, 0, 4},
        {"0,0,1,0", 0, 0, 1, 0, 5},  {"1,1,1,0", 1, 1, 1, 0, 6},  {"1,0,1,0", 1, 0, 1, 0, 7},
        {"0,1,0,1", 0, 1, 0, 1, 8},  {"0,0,0,1", 0, 0, 0, 1, 9},  {"1,1,0,1", 1, 1, 0, 1, 10},
        {"1,0,0,1", 1, 0, 0, 1, 11}, {"0,1,1,1", 0, 1, 1, 1, 12}, {"0,0,1,1", 0, 0, 1, 1, 13},
        {"1,1,1,1", 1, 1, 1, 1, 14}, {"1,0,1,1", 1, 0, 1, 1, 15}, {"0,0,0,0 leaves 1", 0, 0, 0, 0, 1},
        {"0,1,0,0 leaves 1", 0, 1, 0, 0, 1},
    };
    LptPanelActive = 1;
    LptInputs[18] = 1;  // the diesel's run switch
    for (const Case& c : cases) {
        LptInputs[17] = c.In17;
        LptInputs[20] = c.In20;
        LptInputs[16] = c.In16;
        LptInputs[22] = c.In22;
        // Each case is a single input pass, so the notch is taken from the code at once rather
        // than stepped.
        m62_HandleInput();
        EXPECT_EQ(Notch(), c.Notch) << c.Name;
        // With input 18 set, every pass leaves the diesel state at 1 whatever the code.
        EXPECT_EQ(M62DieselState, 1.0f) << c.Name;
    }
}

// Input 2 sets forward, and input 6 with input 2 cleared sets reverse. With input 18 open, the
// diesel is 0 and the notch stays 0 despite a notch-15 code. Input 0 takes wheelset 1's motor out,
// leaving wheelsets 2 to 6 at 1.
TEST_F(M62Input, DeskDieselMotorsAndReverser) {
    LptPanelActive = 1;
    LptInputs[17] = 1;
    LptInputs[16] = 1;
    LptInputs[22] = 1;  // notch 15 on the controller
    LptInputs[2] = 1;
    m62_HandleInput();
    EXPECT_EQ(Front().Direction, 1);
    EXPECT_EQ(Bogies[2].Direction, 1);
    EXPECT_EQ(M62DieselState, 0.0f);  // run switch open
    EXPECT_EQ(Notch(), 0.0f);

    LptInputs[18] = 1;
    LptInputs[0] = 1;  // motor 1 cut out
    m62_HandleInput();
    EXPECT_EQ(Notch(), 15.0f);
    EXPECT_EQ(Wheelsets[1].MotorElement, 0);
    for (int32_t k = 2; k <= 6; ++k) EXPECT_EQ(Wheelsets[static_cast<std::size_t>(k)].MotorElement, 1) << k;

    // With inputs 0, 1, 3, 4, 5 and 19 all set, the notch-15 code gives notch 0.
    for (int input : {0, 1, 3, 4, 5, 19}) LptInputs[static_cast<std::size_t>(input)] = 1;
    m62_HandleInput();
    EXPECT_EQ(Notch(), 0.0f);  // no motor connected

    LptInputs[2] = 0;
    LptInputs[6] = 1;
    m62_HandleInput();
    EXPECT_EQ(Front().Direction, -1);
}

TEST_F(M62Input, DeskLampsBlink) {
    LptPanelActive = 1;
    struct Case {
        const char* Name;
        int32_t Code;
        int OnCalls;  // of a cycle of 20 (the counter passes 2 on its twentieth tenth)
    };
    const Case cases[] = {{"code 1", 1, 3}, {"code 2", 2, 4}, {"code 3", 3, 8}, {"no code", 0, 0}};
    for (const Case& c : cases) {
        AlsnTrackCode = c.Code;
        // The timer is cleared before each case, so every count covers the same 20 calls of the
        // cycle. Code 3 lights lamp 4 on 8 of them, and no code never lights it.
        M62AlsnLampTimer = 0.0;
        int on = 0;
        for (int call = 0; call < 20; ++call) {
            m62_HandleInput();
            on += PanelLampStates[4] == 1;
        }
        EXPECT_EQ(on, c.OnCalls) << c.Name;
    }
    // Standing: the speed lamp stays dark; moving, it blinks.
    int lit = 0;
    // Standing still, lamp 5 is never lit in 41 calls, so lit is still 0 when the moving count
    // begins. At 60 km/h it is lit on some calls but not all 41, so it blinks.
    for (int call = 0; call < 41; ++call) {
        m62_HandleInput();
        lit += PanelLampStates[5] == 1;
    }
    EXPECT_EQ(lit, 0);
    Wheelsets[1].WheelSpeedKmh = 60.0f;
    for (int call = 0; call < 41; ++call) {
        m62_HandleInput();
        lit += PanelLampStates[5] == 1;
    }
    EXPECT_GT(lit, 0);
    EXPECT_LT(lit, 41);
}

class M62Pneumatics : public M62Test {
protected:
    void SetUp() override {
        M62Test::SetUp();
        // Opens the brake valve cock before every pneumatics test.
        FindCabSwitch(m62::BrakeValveCock)->State = 1;
    }
    void TearDown() override {
        LptPanelActive = 0;
        M62Test::TearDown();
    }
};

TEST_F(M62Pneumatics, Governor) {
    struct Case {
        const char* Name;
        float Pressure;
        uint8_t Before, After;
    };
    // The governor holds between 7.5 and 8.5: below 7.5 it switches on, above 8.5 it switches off,
    // and at 8.0 it keeps whatever it had. That is why both "between" cases start from a different
    // Before.
    const Case cases[] = {
        {"below 7.5: on", 7.4f, 0, 1},  {"above 8.5: off", 8.6f, 1, 0},
        {"between keeps on", 8.0f, 1, 1}, {"between keeps off", 8.0f, 0, 0},
    };
    for (const Case& c : cases) {
        Air(m62::MainReservoir).Pressure = c.Pressure;
        M62CompressorOn = c.Before;
        m62_StepPneumatics();
        EXPECT_EQ(M62CompressorOn, c.After) << c.Name;
    }
}

TEST_F(M62Pneumatics, GaugesAndBogieCylindersFollow) {
    // Fifty steps are five seconds at 10 Hz. The gauge copies the pipe to within 0.05, and both
    // bogie cylinders get exactly the locomotive cylinder's pressure.
    Section().Brakes.BrakePipe.Pressure = 4.3f;
    LocoBrakeHandle = 2.0f;
    for (int k = 0; k < 50; ++k) m62_StepPneumatics();
    // Copied before the vigilance step and the distributor take their air.
    EXPECT_NEAR(Air(m62::BrakePipeGauge).Pressure, Section().Brakes.BrakePipe.Pressure, 0.05);
    EXPECT_GT(Air(m62::LocoCylinder).Pressure, 1.0f);
    EXPECT_FLOAT_EQ(Air(m62::BogieCylinder1).Pressure, Air(m62::LocoCylinder).Pressure);
    EXPECT_FLOAT_EQ(Air(m62::BogieCylinder2).Pressure, Air(m62::LocoCylinder).Pressure);
}

// The locomotive's cylinder follows the larger of the independent brake and
// the automatic brake.
TEST_F(M62Pneumatics, LocomotiveCylinderFollowsTheStrongerBrake) {
    // 600 steps (60 s) charge the brakes, 30 steps (3 s) of service reduce the pipe, and 100 steps
    // in lap hold it. Together they leave the pipe under 4.6 with the locomotive braked.
    BrakeValvePosition = ValveTrain;  // the distributor charges
    for (int k = 0; k < 600; ++k) m62_StepPneumatics();
    BrakeValvePosition = ValveService;
    for (int k = 0; k < 30; ++k) m62_StepPneumatics();
    BrakeValvePosition = ValveLapWithFeed;
    for (int k = 0; k < 100; ++k) m62_StepPneumatics();
    const float braked = Air(m62::LocoCylinder).Pressure;
    EXPECT_LT(Section().Brakes.BrakePipe.Pressure, 4.6f);
    EXPECT_GT(braked, 0.3f) << "the automatic brake reaches the locomotive";

    // A stronger independent brake wins.
    LocoBrakeHandle = 2.5f;
    for (int k = 0; k < 100; ++k) m62_StepPneumatics();
    EXPECT_GT(Air(m62::LocoCylinder).Pressure, 2.0f);
}

// The release position (handle at -1) empties the locomotive's cylinder
// under an automatic brake while the brake pipe stays reduced; back at 0
// the distributor applies the locomotive again.
TEST_F(M62Pneumatics, ReleasePositionEmptiesTheLocomotiveUnderTheAutomaticBrake) {
    BrakeValvePosition = ValveTrain;
    for (int k = 0; k < 600; ++k) m62_StepPneumatics();
    BrakeValvePosition = ValveService;
    for (int k = 0; k < 30; ++k) m62_StepPneumatics();
    BrakeValvePosition = ValveLapWithFeed;
    for (int k = 0; k < 100; ++k) m62_StepPneumatics();
    ASSERT_GT(Air(m62::LocoCylinder).Pressure, 0.3f);
    const float pipe = Section().Brakes.BrakePipe.Pressure;

    // Handle -1 for 150 steps (15 s) empties both the locomotive and the section cylinders, while
    // the pipe stays within 0.1 of its braked value.
    LocoBrakeHandle = -1.0f;
    for (int k = 0; k < 150; ++k) m62_StepPneumatics();
    EXPECT_LT(Air(m62::LocoCylinder).Pressure, 0.05f) << "released";
    EXPECT_LT(Section().Brakes.BrakeCylinder.Pressure, 0.05f);
    EXPECT_NEAR(Section().Brakes.BrakePipe.Pressure, pipe, 0.1f) << "the train stays braked";

    LocoBrakeHandle = 0.0f;
    for (int k = 0; k < 100; ++k) m62_StepPneumatics();
    EXPECT_GT(Air(m62::LocoCylinder).Pressure, 0.3f) << "the distributor applies it again";
}

// With the desk active, one step changes nothing here. The compressor stays off at 7.0, below the
// 7.5 switch-on. The brake pipe gauge reads 5.0 instead of the pipe's 4.0. The cylinder stays at 0
// with the handle at 3.
TEST_F(M62Pneumatics, NothingWhileTheDeskIsOn) {
    LptPanelActive = 1;
    Air(m62::MainReservoir).Pressure = 7.0f;
    M62CompressorOn = 0;
    Section().Brakes.BrakePipe.Pressure = 4.0f;
    LocoBrakeHandle = 3.0f;
    m62_StepPneumatics();
    EXPECT_EQ(M62CompressorOn, 0);
    EXPECT_EQ(Air(m62::BrakePipeGauge).Pressure, 5.0f);
    EXPECT_EQ(Air(m62::LocoCylinder).Pressure, 0.0f);
}

}  // namespace
