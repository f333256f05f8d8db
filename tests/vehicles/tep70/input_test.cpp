// The TEP70's keys and air: reverser, controller with its two repeat rates,
// headlight, EPT, sand and the click; the brake valves, the KLUB or the
// vigilance device, the passenger distributor and the governor.
#include <gtest/gtest.h>

#include "dynamics/brake_valves.h"
#include "dynamics/safety_alsn.h"
#include "dynamics/train_brakes.h"
#include "route/signals.h"
#include "sound/sound.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "tests/vehicles/tep70/tep70_fixture.h"

namespace {

class Tep70Input : public Tep70Test {
protected:
    void SetUp() override {
        Tep70Test::SetUp();
        CircuitsIdle = 1;
        KeyRepeatDelay = 0;
    }
};

TEST_F(Tep70Input, ReverserTurnsOnlyAtNotchZeroAndARefusalTakesNoDelay) {
    struct Case {
        const char* Name;
        float Notch;
        int8_t From;
        int32_t Key;
        int8_t To;
        int32_t Delay;
    };
    const Case cases[] = {
        {"W from neutral", 0, 0, keys::W, 1, 10},
        {"S from neutral", 0, 0, keys::S, -1, 10},
        {"W at notch 1: refused", 1, 0, keys::W, 0, 0},
        {"W already forward: refused", 0, 1, keys::W, 1, 0},
        {"S already backward: refused", 0, -1, keys::S, -1, 0},
    };
    for (const Case& c : cases) {
        Notch() = c.Notch;
        Front().Direction = c.From;
        KeyRepeatDelay = 0;
        ControlClickPending = 0;
        HoldKeys({c.Key});
        tep70_HandleInput();
        EXPECT_EQ(Front().Direction, c.To) << c.Name;
        EXPECT_EQ(Bogies[2].Direction, c.To) << c.Name;
        EXPECT_EQ(KeyRepeatDelay, c.Delay) << c.Name;
        EXPECT_EQ(ControlClickPending, c.Delay != 0 ? 1 : 0) << c.Name;
    }
}

TEST_F(Tep70Input, ControllerRepeatRates) {
    struct Case {
        const char* Name;
        int32_t Key;
        float From;
        int Ticks;
        float To;
    };
    // The first step comes at once; Q then steps about every fourth tick
    // (the delay of 10 counts down below 7), A every tenth.
    const Case cases[] = {
        {"Q for 13 ticks", keys::Q, 0, 13, 4},
        {"A for 13 ticks", keys::A, 0, 13, 2},
        {"E for 13 ticks", keys::E, 10, 13, 6},
        {"D for 13 ticks", keys::D, 10, 13, 8},
        {"A at the top", keys::A, 15, 30, 15},
        {"D at the bottom", keys::D, 0, 30, 0},
    };
    for (const Case& c : cases) {
        Notch() = c.From;
        KeyRepeatDelay = 0;
        for (int tick = 0; tick < c.Ticks; ++tick) InputTick({c.Key});
        EXPECT_EQ(Notch(), c.To) << c.Name;
    }
    // With the diesel stopped too: the notch does not wait for it.
    EXPECT_EQ(Tep70DieselState, 0.0f);
}

TEST_F(Tep70Input, ClickOnlyWhileTheCircuitStepIsIdleAndPlayedOnTheNextTick) {
    CircuitsIdle = 0;
    InputTick({keys::A});
    EXPECT_EQ(Notch(), 1.0f);
    EXPECT_EQ(ControlClickPending, 0);
    CircuitsIdle = 1;
    KeyRepeatDelay = 0;
    InputTick({keys::A});
    EXPECT_EQ(ControlClickPending, 1);
    const int clicks = SoundSlotInfo(tep70::SoundSwitchClick).StartCount;
    InputTick({});
    EXPECT_EQ(ControlClickPending, 0);
    EXPECT_EQ(SoundSlotInfo(tep70::SoundSwitchClick).StartCount, clicks + 1);
}

TEST_F(Tep70Input, HeadlightEptAndSand) {
    InputTick({keys::Shift, keys::H});
    EXPECT_EQ(HeadlightLevel, 0.5);
    InputTick({keys::H});
    EXPECT_EQ(HeadlightLevel, 0.0);
    InputTick({keys::Shift, keys::V});
    EXPECT_EQ(EptPowerOn, 1);
    InputTick({keys::V});
    EXPECT_EQ(EptPowerOn, 0);
    InputTick({keys::X});
    EXPECT_EQ(Section().Sanding, 1);
    InputTick({});
    EXPECT_EQ(Section().Sanding, 0);
}

class Tep70Pneumatics : public Tep70Test {
protected:
    void SetUp() override {
        Tep70Test::SetUp();
        FindCabSwitch(tep70::BrakeValveCock)->State = 1;
    }
    void TearDown() override {
        KlubFitted = 0;
        Tep70Test::TearDown();
    }
};

TEST_F(Tep70Pneumatics, Governor) {
    struct Case {
        const char* Name;
        float Pressure;
        uint8_t Before, After;
    };
    const Case cases[] = {
        {"below 7.5: on", 7.4f, 0, 1},  {"above 8.5: off", 8.6f, 1, 0},
        {"between keeps on", 8.0f, 1, 1}, {"between keeps off", 8.0f, 0, 0},
    };
    for (const Case& c : cases) {
        Air(tep70::MainReservoir).Pressure = c.Pressure;
        Tep70CompressorOn = c.Before;
        tep70_StepPneumatics();
        EXPECT_EQ(Tep70CompressorOn, c.After) << c.Name;
    }
}

// The locomotive brake valve's target is the larger of its handle and the
// train brake's cylinder: 2.5 against 3.0 gives 3.0.
TEST_F(Tep70Pneumatics, LocomotiveCylinderFollowsTheLargerTarget) {
    struct Case {
        const char* Name;
        float Handle, TrainCylinder, Expected;
    };
    const Case cases[] = {
        {"handle 2.5, train brake 3.0", 2.5f, 3.0f, 3.0f},
        {"handle 3.0, train brake 1.0", 3.0f, 1.0f, 3.0f},
        {"handle 1.0, no train brake", 1.0f, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        Air(tep70::LocoCylinder).Pressure = 0.0f;
        Air(tep70::MainReservoir).Pressure = 8.0f;
        LocoBrakeHandle = c.Handle;
        for (int k = 0; k < 300; ++k) {
            Section().Brakes.BrakeCylinder.Pressure = c.TrainCylinder;
            tep70_StepPneumatics();
        }
        // The valve holds within 0.2 atm under its target.
        EXPECT_GT(Air(tep70::LocoCylinder).Pressure, c.Expected - 0.21f) << c.Name;
        EXPECT_LE(Air(tep70::LocoCylinder).Pressure, c.Expected) << c.Name;
        EXPECT_FLOAT_EQ(Air(tep70::BogieCylinder1).Pressure, Air(tep70::LocoCylinder).Pressure) << c.Name;
        EXPECT_FLOAT_EQ(Air(tep70::BogieCylinder2).Pressure, Air(tep70::LocoCylinder).Pressure) << c.Name;
    }
    LocoBrakeHandle = 0.0f;
}

TEST_F(Tep70Pneumatics, ReleasePositionVentsTheSectionCylinder) {
    LocoBrakeHandle = -1.0f;
    Section().Brakes.BrakeCylinder.Pressure = 3.0f;
    float last = 3.0f;
    for (int k = 0; k < 20; ++k) {
        tep70_StepPneumatics();
        EXPECT_LT(Section().Brakes.BrakeCylinder.Pressure, last) << k;
        last = Section().Brakes.BrakeCylinder.Pressure;
    }
    EXPECT_GE(last, 0.0f);
    LocoBrakeHandle = 0.0f;
}

// With the train braked, the release position empties the locomotive's own
// cylinder through its vent: the distributor does not fill it again, and
// the train's brake pipe stays reduced.
TEST_F(Tep70Pneumatics, LocomotiveReleasesWhileTheTrainStaysBraked) {
    BrakeValvePosition = ValveTrain;  // the distributor charges
    for (int k = 0; k < 600; ++k) tep70_StepPneumatics();
    BrakeValvePosition = ValveService;
    for (int k = 0; k < 30; ++k) tep70_StepPneumatics();
    BrakeValvePosition = ValveLapWithFeed;
    for (int k = 0; k < 100; ++k) tep70_StepPneumatics();
    ASSERT_GT(Section().Brakes.BrakeCylinder.Pressure, 0.3f) << "the automatic brake reaches the locomotive";
    const float pipe = Section().Brakes.BrakePipe.Pressure;
    ASSERT_LT(pipe, 4.6f);

    LocoBrakeHandle = -1.0f;
    for (int k = 0; k < 600; ++k) tep70_StepPneumatics();
    EXPECT_LT(Section().Brakes.BrakeCylinder.Pressure, 0.05f);
    EXPECT_LT(Air(tep70::LocoCylinder).Pressure, 0.1f);
    EXPECT_LT(Section().Brakes.BrakePipe.Pressure, 4.6f) << "the train stays braked";
    LocoBrakeHandle = 0.0f;
}

// The KLUB's speed control with the KLUB fitted; the cab signal's vigilance
// device, which lights the cab signal from the track code, otherwise.
TEST_F(Tep70Pneumatics, KlubOrVigilanceDevice) {
    SetControl(tep70::SafetyDeviceSwitch, 1);
    AlsnTrackCode = 3;  // green
    for (uint8_t klub : {0, 1}) {
        KlubFitted = klub;
        LocoSignalLamp = LampDark;
        for (int k = 0; k < 5; ++k) tep70_StepPneumatics();
        EXPECT_NE(LocoSignalLamp, LampDark) << "KLUB " << int(klub);
    }
    // Switched off, neither lights the signal.
    SetControl(tep70::SafetyDeviceSwitch, 0);
    for (uint8_t klub : {0, 1}) {
        KlubFitted = klub;
        LocoSignalLamp = 5;
        for (int k = 0; k < 5; ++k) tep70_StepPneumatics();
        EXPECT_EQ(LocoSignalLamp, LampDark) << "KLUB " << int(klub);
    }
    AlsnTrackCode = 0;
}

TEST_F(Tep70Pneumatics, BrakePipeGaugeCopiesTheSection) {
    Section().Brakes.BrakePipe.Pressure = 4.3f;
    tep70_StepPneumatics();
    EXPECT_NEAR(Air(tep70::BrakePipeGauge).Pressure, Section().Brakes.BrakePipe.Pressure, 0.05);
}

}  // namespace
