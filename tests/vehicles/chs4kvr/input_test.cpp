// The ChS4 KVR's input: the family's desk (tested with the ChS4) on the
// KVR's own tap changer and air motor, the driving desk's typhon input only
// the KVR has, and the hand drive's limits.
#include <gtest/gtest.h>

#include <vector>

#include "links/panel.h"
#include "state/cab_views.h"
#include "state/input_state.h"
#include "tests/vehicles/chs4kvr/kvr_fixture.h"
#include "vehicles/chs4/chs4.h"

namespace {

using chs4kvr::Chs4KvrTapMotorPhase;
using namespace kvr_keys;

class Chs4KvrInput : public Chs4KvrTest {};

TEST_F(Chs4KvrInput, HandDriveTurnsTheKvrsTapChangerWithinItsRange) {
    struct Case {
        const char* Name;
        int8_t Cock;  // 996, the tap-drive cock
        int32_t X;
        float Start;
        int32_t StartPhase;
        float Expected;
        int32_t ExpectedPhase;
    };
    const Case cases[] = {
        {"up a quarter, five phase units", 0, 100, 3.0f, 15, 3.25f, 20},
        {"down wraps the phase from 10 to 45", 0, 60, 3.0f, 10, 2.75f, 45},
        {"up wraps the phase from 45 to 10", 0, 100, 3.0f, 45, 3.25f, 10},
        {"only with the cock shut", 1, 100, 3.0f, 15, 3.0f, 15},
        {"at 32 neither the tap nor the phase moves", 0, 100, 32.0f, 15, 32.0f, 15},
        {"at 0 it does not go below", 0, 60, 0.0f, 15, 0.0f, 15},
        {"from 31.75 up to 32", 0, 100, 31.75f, 40, 32.0f, 45},
    };
    OpenCabView = 9;
    for (const Case& c : cases) {
        FindCabSwitch(996)->State = c.Cock;
        Section().TapPosition = c.Start;
        Chs4KvrTapMotorPhase = c.StartPhase;
        chs4::TapDrivePhase = 25;
        ControllerRepeatDelay = 0;
        HoldMouse(true, c.X, 600);
        InputTick({});
        EXPECT_FLOAT_EQ(Section().TapPosition, c.Expected) << c.Name;
        EXPECT_EQ(Chs4KvrTapMotorPhase, c.ExpectedPhase) << c.Name;
        EXPECT_EQ(chs4::TapDrivePhase, 25) << c.Name << ": the ChS4's motor is not the KVR's";
    }
    // Held, the crank turns once every ten ticks.
    FindCabSwitch(996)->State = 0;
    Section().TapPosition = 1.0f;
    ControllerRepeatDelay = 0;
    for (int tick = 0; tick < 21; ++tick) {
        if (ControllerRepeatDelay > 0) --ControllerRepeatDelay;  // the common input handler's countdown
        InputTick({});
    }
    EXPECT_FLOAT_EQ(Section().TapPosition, 1.75f);
}

// The driving desk on the parallel port sets the KVR's whistle (536) from
// input 10, its sanding (458) from input 8 and its typhon (538) from input
// 35, which also picks the controller's field-weakening steps.
TEST_F(Chs4KvrInput, DeskInputsSetTheirControls) {
    struct Case {
        const char* Name;
        std::vector<int> Inputs;
        int8_t Typhon, Whistle, Sanding, Controller;
    };
    const Case cases[] = {
        {"input 35: the typhon and the first weakening step", {35}, 1, 0, 0, 5},
        {"inputs 35 and 15: the typhon and the fourth step", {35, 15}, 1, 0, 0, 8},
        {"input 30: a weakening step without the typhon", {30}, 0, 0, 0, 6},
        {"whistle and sanding at controller 0", {10, 8, 2, 4}, 0, 1, 1, 0},
        {"nothing set: the typhon off again", {}, 0, 0, 0, -1},
    };
    LptPanelActive = 1;
    for (const Case& c : cases) {
        LptInputs.fill(0);
        for (int n : c.Inputs) LptInputs[static_cast<std::size_t>(n)] = 1;
        InputTick({});
        EXPECT_EQ(Control(538).Position, c.Typhon) << c.Name;
        EXPECT_EQ(Control(536).Position, c.Whistle) << c.Name;
        EXPECT_EQ(Control(458).Position, c.Sanding) << c.Name;
        EXPECT_EQ(Control(34021).Position, c.Controller) << c.Name;
    }
    LptPanelActive = 0;
    LptInputs.fill(0);
}

TEST_F(Chs4KvrInput, ControllerAndMainSwitchHandle) {
    HoldMouse(false, 0, 0);
    Control(3401).Position = 0;  // forward
    InputTick({A});
    EXPECT_EQ(Control(34021).Position, 1);
    InputTick({});
    EXPECT_EQ(Control(34021).Position, 0);
    InputTick({E});
    InputTick({});
    EXPECT_EQ(Control(34021).Position, -2) << "E latches the fast reset";
    InputTick({Shift, A});
    EXPECT_EQ(Control(34021).Position, 5);
    EXPECT_EQ(Element(340134).Closed, 1) << "field weakening blocks sanding";

    Control(368).Position = 1;
    Control(368).Debounce = 0;
    InputTick({Shift, P});
    EXPECT_EQ(Control(368).Position, 2);
    for (int tick = 0; tick < 8; ++tick) InputTick({});
    EXPECT_EQ(Control(368).Position, 1) << "the closing position springs back";
}

}  // namespace
