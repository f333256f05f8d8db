// The ChS2K's keys and air: the handle following the held key and the
// latched automatic modes, Shift skipping the handle, field weakening on
// its own keys, the reverser's interlock, the switches and the breaker's
// spring position, H with its delay; the KLUB-only safety device, the
// distributor's EPT and the governor.
#include <gtest/gtest.h>

#include <string>

#include "dynamics/brake_valves.h"
#include "dynamics/distributors.h"
#include "dynamics/safety_speed_control.h"
#include "dynamics/train_brakes.h"
#include "state/input_state.h"
#include "tests/vehicles/chs2k/chs2k_fixture.h"

namespace {

class Chs2kInput : public Chs2kTest {
protected:
    void SetUp() override {
        Chs2kTest::SetUp();
        Bogies[1].Direction = 1;
    }
};

// The handle follows the held key; Q and E latch the automatic mode, which
// stays when the key is let go; Shift+E latches the run-down to 0.
TEST_F(Chs2kInput, HandleFollowsTheKeyAndQAndELatchTheMode) {
    struct Case {
        int32_t Key;
        int8_t Handle, Mode;
    };
    const Case cases[] = {{keys::A, 1, 0}, {keys::Q, 2, 1}, {keys::D, -1, 0}, {keys::E, -2, -1}};
    for (const Case& c : cases) {
        Chs2kAutoMode = 0;
        InputTick({c.Key});
        EXPECT_EQ(Chs2kControllerHandle, c.Handle) << c.Key;
        EXPECT_EQ(Chs2kAutoMode, c.Mode) << c.Key;
        InputTick({});
        EXPECT_EQ(Chs2kControllerHandle, 0) << c.Key;
        EXPECT_EQ(Chs2kAutoMode, c.Mode) << c.Key;
    }
    // A wins over Q, Q over D, D over E.
    InputTick({keys::A, keys::Q, keys::E});
    EXPECT_EQ(Chs2kControllerHandle, 1);
    InputTick({keys::Q, keys::D});
    EXPECT_EQ(Chs2kControllerHandle, 2);
    InputTick({keys::Shift, keys::E});
    EXPECT_EQ(Chs2kAutoMode, -2);
}

// Shift held skips the handle choice: the handle keeps its value.
TEST_F(Chs2kInput, ShiftHeldSkipsTheHandleChoice) {
    InputTick({keys::Q});
    ASSERT_EQ(Chs2kControllerHandle, 2);
    InputTick({keys::Shift, keys::A});
    EXPECT_EQ(Chs2kControllerHandle, 2);
    InputTick({keys::Shift});
    EXPECT_EQ(Chs2kControllerHandle, 2);
}

// With the reverser at 0 none of A, Q, D, E, Shift+A, Shift+D acts;
// Shift+E still latches the run-down.
TEST_F(Chs2kInput, ReverserAtZeroLocksTheHandleButNotShiftE) {
    Bogies[1].Direction = 0;
    Position() = 20.0f;
    for (int32_t key : {keys::A, keys::Q, keys::D, keys::E}) {
        InputTick({key});
        EXPECT_EQ(Chs2kControllerHandle, 0) << key;
        EXPECT_EQ(Chs2kAutoMode, 0) << key;
    }
    InputTick({keys::Shift, keys::A});
    EXPECT_EQ(Section().FieldStep, 0.0f);
    InputTick({keys::Shift, keys::E});
    EXPECT_EQ(Chs2kAutoMode, -2);
}

// W and S move the reverser only with the handle at 0 and the tap changer
// exactly at 0.
TEST_F(Chs2kInput, ReverserOnlyAtPositionZero) {
    Bogies[1].Direction = 0;
    Position() = 0.25f;
    InputTick({keys::W});
    EXPECT_EQ(Bogies[1].Direction, 0);
    Position() = 0.0f;
    InputTicks(11, {});
    InputTick({keys::W});
    EXPECT_EQ(Bogies[1].Direction, 1);
    InputTicks(11, {});
    InputTick({keys::W});
    EXPECT_EQ(Bogies[1].Direction, 1);
    InputTicks(11, {});
    InputTick({keys::S});
    EXPECT_EQ(Bogies[1].Direction, 0);
}

// Shift+A adds a stage only at 20, 34 or 46, up to 5, with the notch
// sound; Shift+D takes one back anywhere.
TEST_F(Chs2kInput, FieldWeakeningOnlyFromARunningPosition) {
    Position() = 33.0f;
    InputTick({keys::Shift, keys::A});
    EXPECT_EQ(Section().FieldStep, 0.0f);
    Position() = 34.0f;
    const int sounds = Starts(chs2k::SoundNotch);
    for (int press = 0; press < 6; ++press) {
        InputTick({keys::Shift, keys::A});
        InputTicks(10, {});
    }
    EXPECT_EQ(Section().FieldStep, 5.0f);
    EXPECT_EQ(Starts(chs2k::SoundNotch), sounds + 5);
    Position() = 30.0f;
    InputTick({keys::Shift, keys::D});
    EXPECT_EQ(Section().FieldStep, 4.0f);
    EXPECT_EQ(Chs2kControllerHandle, 0);
}

// The switches step one position a press with Shift up and alone down,
// with a click; the breaker rests at 1 after its spring position once P is
// let go and the delay has run out.
TEST_F(Chs2kInput, SwitchesAndTheBreakersSpringPosition) {
    struct Case {
        int32_t Key;
        int8_t& Switch;
        int8_t Top, Bottom;
    };
    const Case cases[] = {{keys::F, Chs2kFanSwitch, 1, -1},        {keys::I, Chs2kPantograph1Switch, 1, 0},
                          {keys::O, Chs2kPantograph2Switch, 1, 0}, {keys::R, Chs2kCompressor1Switch, 1, 0},
                          {keys::C, Chs2kCompressor2Switch, 1, 0}};
    for (const Case& c : cases) {
        for (int press = 0; press < 3; ++press) {
            InputTick({keys::Shift, c.Key});
            InputTicks(10, {});
        }
        EXPECT_EQ(c.Switch, c.Top) << c.Key;
        for (int press = 0; press < 3; ++press) {
            InputTick({c.Key});
            InputTicks(10, {});
        }
        EXPECT_EQ(c.Switch, c.Bottom) << c.Key;
    }
    const int clicks = Starts(chs2k::SoundSwitchClick);
    InputTick({keys::Shift, keys::P});
    InputTicks(8, {keys::Shift, keys::P});
    InputTick({keys::Shift, keys::P});  // held on: up to 2 and stays
    EXPECT_EQ(Chs2kBreakerSwitch, 2);
    InputTicks(8, {keys::Shift, keys::P});
    EXPECT_EQ(Chs2kBreakerSwitch, 2);
    InputTicks(8, {});
    EXPECT_EQ(Chs2kBreakerSwitch, 1);
    EXPECT_GT(Starts(chs2k::SoundSwitchClick), clicks);
}

// H acts at once and also sets a delay of 10 that holds the other delayed
// keys off.
TEST_F(Chs2kInput, HeadlightsAtOnceAndTheirDelay) {
    InputTick({keys::Shift, keys::H});
    EXPECT_EQ(HeadlightLevel, 0.5);
    EXPECT_EQ(KeyRepeatDelay, 10);
    InputTick({keys::Shift, keys::F});
    EXPECT_EQ(Chs2kFanSwitch, 0);
    InputTicks(9, {});
    InputTick({keys::Shift, keys::F});
    EXPECT_EQ(Chs2kFanSwitch, 1);
    InputTick({keys::H});
    EXPECT_EQ(HeadlightLevel, 0.0);
}

// EPT power by V; the distributor counts EPT only with EPT on and the
// off button let go.
TEST_F(Chs2kInput, EptKeysAndTheDistributorsSupply) {
    InputTick({keys::Shift, keys::V});
    EXPECT_EQ(EptPowerOn, 1);
    InputTick({keys::V});
    EXPECT_EQ(EptPowerOn, 0);

    // An EPT brake command fills the distributor's cylinder only with the
    // supply on.
    struct Case {
        uint8_t Power, OffButton;
        bool Fills;
    };
    for (const Case c : {Case{1, 0, true}, Case{1, 1, false}, Case{0, 0, false}}) {
        Load("001");
        chs2k_SetReadyState();  // the front end cock shut
        EptPowerOn = c.Power;
        LocoEptOffButton = c.OffButton;
        Air(chs2k::MainReservoir).Pressure = 8.0f;
        Section().Brakes.BrakePipe.Pressure = 5.0f;
        for (int k = 0; k < 20; ++k) {
            EptCommand = 2;
            BrakeValvePosition = 0;  // the valve leaves the command and the pipe alone
            chs2k_StepPneumatics();
        }
        EXPECT_EQ(Section().Brakes.BrakeCylinder.Pressure > 0.3f, c.Fills)
            << int{c.Power} << int{c.OffButton} << " " << Section().Brakes.BrakeCylinder.Pressure << " pipe "
            << Section().Brakes.BrakePipe.Pressure;
    }
}

// The governor cuts in below 7.5 atm and out above 9; the bogies' cylinders
// follow the locomotive's; reservoir 2 carries the brake pipe.
TEST_F(Chs2kInput, GovernorCylindersAndThePipesGauge) {
    struct Case {
        float Main;
        int8_t Before, After;
    };
    const Case cases[] = {{7.4f, 0, 1}, {8.0f, 0, 0}, {8.0f, 1, 1}, {9.1f, 1, 0}};
    for (const Case& c : cases) {
        Air(chs2k::MainReservoir).Pressure = c.Main;
        Chs2kCompressorGovernor = c.Before;
        chs2k_StepPneumatics();
        EXPECT_EQ(Chs2kCompressorGovernor, c.After) << c.Main;
    }
    Air(chs2k::LocoCylinder).Pressure = 2.5f;
    LocoBrakeHandle = 2.5f;
    chs2k_StepPneumatics();
    EXPECT_EQ(Air(91).Pressure, Air(chs2k::LocoCylinder).Pressure);
    EXPECT_EQ(Air(92).Pressure, Air(chs2k::LocoCylinder).Pressure);
    EXPECT_EQ(Air(2).Pressure, Section().Brakes.BrakePipe.Pressure);
}

}  // namespace
