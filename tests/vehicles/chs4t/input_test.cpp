// The ChS4t's desk: the spring-return controller and its latched and
// field-weakening positions, the reverser's interlock, the main-switch
// handle, the rheostat-controller handle, the fan switch's spring, the Ctrl
// buttons, the earth relays' reset, the tap drive's crank and the driving
// desk on the parallel port.
#include <gtest/gtest.h>

#include <array>

#include "links/panel.h"
#include "sound/sound.h"
#include "state/cab_views.h"
#include "state/input_state.h"
#include "tests/vehicles/chs4t/chs4t_fixture.h"

namespace {

using chs4t::TapDrivePhase;
using namespace chs4t_keys;

// Starts each test with the mouse released, the reverser at 0, the controller at 0 and element
// 3403's return mark at 1. With these, the reverser's latch counts as held and the controller is
// free to move, so a test only changes what it is about.
class Chs4tInput : public Chs4tTest {
protected:
    void SetUp() override {
        Chs4tTest::SetUp();
        HoldMouse(false, 0, 0);
        Control(3401).Position = 0;  // forward
        Control(34021).Position = 0;
        Element(3403).ReturnMark = 1;
    }
};

// Each InputTick is one pass of the input handler. Plain A, Q and D act only while held and spring
// back on the next empty tick. E's -2 survives two empty ticks, and A is the key that leaves it.
TEST_F(Chs4tInput, ControllerSpringsBackHoldsMinusTwoAndStepsTheWeakening) {
    InputTick({A});
    EXPECT_EQ(Control(34021).Position, 1) << "A held";
    InputTick({});
    EXPECT_EQ(Control(34021).Position, 0) << "released, back at the next tick";
    InputTick({Q});
    EXPECT_EQ(Control(34021).Position, 2);
    InputTick({D});
    EXPECT_EQ(Control(34021).Position, -1);
    InputTick({E});
    InputTick({});
    InputTick({});
    EXPECT_EQ(Control(34021).Position, -2) << "E latches";
    InputTick({A});
    EXPECT_EQ(Control(34021).Position, 1) << "A leaves -2";
    InputTick({});

    // Shift+A: 5 at once, then a step every 10 ticks up to 9.
    std::array<int8_t, 50> seen{};
    // Index 0 is the first Shift+A tick, so seen[0] = 5 shows the jump and seen[10] = 6 the first
    // timed step. 6, 7, 8 and 9 are reached at indices 10, 20, 30 and 40, and 9 then holds to the
    // end.
    for (int8_t& position : seen) {
        InputTick({Shift, A});
        position = Control(34021).Position;
    }
    EXPECT_EQ(seen[0], 5);
    EXPECT_EQ(seen[9], 5);
    EXPECT_EQ(seen[10], 6);
    EXPECT_EQ(seen[20], 7);
    EXPECT_EQ(seen[40], 9);
    EXPECT_EQ(seen[49], 9);
    EXPECT_EQ(Control(34021).Position, 9);

    // From the weakening positions, the spring-return keys and an empty tick leave the controller
    // where Shift+A put it.
    InputTick({A});
    InputTick({Q});
    InputTick({D});
    InputTick({});
    EXPECT_EQ(Control(34021).Position, 9) << "A, Q, D and release change nothing at 5..9";

    // Shift+D from 9 steps down to 5 and then to 0.
    std::vector<int8_t> down;
    // Only changes of position are kept, so the list shows the path regardless of how many ticks
    // each step takes. Sixty ticks are enough to go from 9 to 0.
    for (int tick = 0; tick < 60; ++tick) {
        InputTick({Shift, D});
        if (down.empty() || down.back() != Control(34021).Position) down.push_back(Control(34021).Position);
    }
    EXPECT_EQ(down, (std::vector<int8_t>{8, 7, 6, 5, 0}))
        << "below 5, D's -1 and Shift+D's 0 fall in the same tick, which ends at 0";
}

// Reverser position 1 is the middle. Every key set, the empty one too, leaves each start
// unchanged, -2 and the weakening position 7 included.
TEST_F(Chs4tInput, ReverserInTheMiddleFreezesTheController) {
    Control(3401).Position = 1;
    const int8_t starts[] = {0, 2, -2, 7};
    for (int8_t start : starts) {
        for (auto keys : {std::initializer_list<int32_t>{A}, {Q}, {D}, {E}, {Shift, A}, {Shift, D}, {}}) {
            Control(34021).Position = start;
            // The debounce is cleared each time so that a held-off debounce cannot be why the
            // controller stays put.
            Control(34021).Debounce = 0;
            InputTick(keys);
            EXPECT_EQ(Control(34021).Position, start) << "from " << int{start};
        }
    }
}

// The reverser moves only with the controller at 0 and 3403's return mark exactly 1. Return mark 2
// blocks it as 0 does, and W does not go below 0.
TEST_F(Chs4tInput, ReverserMovesOnlyAtZeroWithItsLatchHeld) {
    struct Case {
        const char* Name;
        int8_t Controller;
        uint8_t Latch;  // return mark of 3403
        int32_t Key;
        int8_t Start, Expected;
    };
    const Case cases[] = {
        {"W steps towards 0", 0, 1, W, 1, 0},
        {"S steps towards 2", 0, 1, S, 1, 2},
        {"not past 0", 0, 1, W, 0, 0},
        {"not with the controller off 0", -2, 1, W, 1, 1},
        {"not without the latch", 0, 0, S, 1, 1},
        {"not with the latch doubly marked", 0, 2, S, 1, 1},
    };
    for (const Case& c : cases) {
        Control(3401).Position = c.Start;
        Control(3401).Debounce = 0;
        Control(34021).Position = c.Controller;
        Element(3403).ReturnMark = c.Latch;
        // The controller keeps -2 latched; only the reverser is looked at.
        InputTick({c.Key});
        EXPECT_EQ(Control(3401).Position, c.Expected) << c.Name;
    }
    // The first S steps 1 to 2 and sets the reverser's debounce to 8. The second S falls inside
    // that debounce, and 2 is also the end the reverser stops at.
    Control(3401).Position = 1;
    Control(3401).Debounce = 0;
    Control(34021).Position = 0;
    Element(3403).ReturnMark = 1;
    InputTick({S});
    EXPECT_EQ(Control(3401).Debounce, 8);
    InputTick({S});
    EXPECT_EQ(Control(3401).Position, 2);
}

TEST_F(Chs4tInput, HandlesSpringsButtonsAndTheClick) {
    // Main-switch handle: Shift+P to 2 with a click, back to 1 once the
    // debounce has run out.
    Control(368).Position = 1;
    Control(368).Debounce = 0;
    // The start count is read before the press so the check sees exactly one new click.
    int clicks = SoundSlotInfo(28).StartCount;
    InputTick({Shift, P});
    InputTick({});
    EXPECT_EQ(Control(368).Position, 2);
    EXPECT_EQ(SoundSlotInfo(28).StartCount, clicks + 1) << "the ChS4t's click is slot 28";
    // Eight empty ticks are enough for the main-switch handle's debounce to run out and the handle
    // to fall back from 2 to 1.
    for (int tick = 0; tick < 8; ++tick) InputTick({});
    EXPECT_EQ(Control(368).Position, 1);

    // Rheostat-controller handle: the period gives 2 while held, the comma
    // steps down and stays.
    Control(324).Position = 1;
    Control(324).Debounce = 0;
    InputTick({Period});
    EXPECT_EQ(Control(324).Position, 2);
    InputTick({});
    EXPECT_EQ(Control(324).Position, 1) << "2 only while the period is held";
    // The debounce left by the period is let run out first, so the comma acts on its own tick.
    for (int tick = 0; tick < 8; ++tick) InputTick({});
    InputTick({Comma});
    EXPECT_EQ(Control(324).Position, 0);
    // Twenty idle ticks show 0 has no spring: the comma's step down stays.
    for (int tick = 0; tick < 20; ++tick) InputTick({});
    EXPECT_EQ(Control(324).Position, 0);

    // The fan switch springs from 0 to 1 unless F or the mouse holds it.
    Control(414).Position = 0;
    // The mouse button held, here at (5, 5), keeps the fan switch at 0 just as F does.
    HoldMouse(true, 5, 5);
    InputTick({});
    EXPECT_EQ(Control(414).Position, 0) << "held by the mouse";
    HoldMouse(false, 5, 5);
    InputTick({F});
    EXPECT_EQ(Control(414).Position, 0) << "held by F";
    InputTick({});
    EXPECT_EQ(Control(414).Position, 1);

    // Ctrl+A holds 344 and moves the controller to 1.
    InputTick({Ctrl, A});
    EXPECT_EQ(Control(344).Position, 1);
    EXPECT_EQ(Control(34021).Position, 1);
    InputTick({Ctrl, D});
    EXPECT_EQ(Control(344).Position, 0);
    EXPECT_EQ(Control(346).Position, 1);
    InputTick({});
    EXPECT_EQ(Control(346).Position, 0);

    // The earth relays' reset opens both latches while held, mouse or not.
    Element(860212).Closed = 1;
    Element(861212).Closed = 1;
    Control(860).Position = 1;
    InputTick({});
    EXPECT_EQ(Element(860212).Closed, 0);
    EXPECT_EQ(Element(861212).Closed, 0);

    // The controller's weakening interlock has no element in this circuit:
    // its flag reaches nothing and the empty record stays empty.
    InputTick({Shift, A});
    EXPECT_EQ(FindCircuitElement(340134), nullptr);
    EXPECT_EQ(CircuitElementById(340134).Closed, 0);
}

// The crank steps the tap position by 0.25 and the phase by 5, within 10 to 45 and wrapping at the
// ends: 20 down gives 15, 10 down gives 45, 45 up gives 10. At 0 or 32, with the cock 996 at 1, or
// outside x 51..135 and y 578..656, nothing moves. x 93 is in the crank's area but in neither
// half.
TEST_F(Chs4tInput, CrankTurnsTheTapDriveWithinZeroToThirtyTwo) {
    struct Case {
        const char* Name;
        int8_t Cock;  // 996
        int32_t X, Y;
        float Start;
        int32_t StartPhase;
        float Expected;
        int32_t ExpectedPhase;
    };
    const Case cases[] = {
        {"left half steps down", 0, 60, 600, 3.0f, 20, 2.75f, 15},
        {"right half steps up", 0, 100, 600, 3.0f, 20, 3.25f, 25},
        {"down from phase 10 gives 45", 0, 60, 600, 3.0f, 10, 2.75f, 45},
        {"up from phase 45 gives 10", 0, 100, 600, 3.0f, 45, 3.25f, 10},
        {"x 93 is neither half", 0, 93, 600, 3.0f, 20, 3.0f, 20},
        {"x 50 is outside", 0, 50, 600, 3.0f, 20, 3.0f, 20},
        {"x 136 is outside", 0, 136, 600, 3.0f, 20, 3.0f, 20},
        {"y 577 is outside", 0, 100, 577, 3.0f, 20, 3.0f, 20},
        {"y 657 is outside", 0, 100, 657, 3.0f, 20, 3.0f, 20},
        {"the cock open blocks the crank", 1, 100, 600, 3.0f, 20, 3.0f, 20},
        {"held at 32", 0, 100, 600, 32.0f, 20, 32.0f, 20},
        {"held at 0", 0, 60, 600, 0.0f, 20, 0.0f, 20},
        {"31.75 reaches 32", 0, 100, 600, 31.75f, 40, 32.0f, 45},
    };
    // View 9 is the high-voltage chamber's view, the only one the crank answers on.
    OpenCabView = 9;
    for (const Case& c : cases) {
        FindCabSwitch(996)->State = c.Cock;
        Section().TapPosition = c.Start;
        TapDrivePhase = c.StartPhase;
        // The repeat delay is cleared before each case so that each single tick acts as a fresh
        // press.
        ControllerRepeatDelay = 0;
        HoldMouse(true, c.X, c.Y);
        InputTick({});
        EXPECT_FLOAT_EQ(Section().TapPosition, c.Expected) << c.Name;
        EXPECT_EQ(TapDrivePhase, c.ExpectedPhase) << c.Name;
    }
    // Only on the high-voltage chamber's view.
    OpenCabView = 3;
    // The delay is cleared here too, so that the unchanged 3.0 can come only from view 3.
    ControllerRepeatDelay = 0;
    Section().TapPosition = 3.0f;
    HoldMouse(true, 100, 600);
    InputTick({});
    EXPECT_FLOAT_EQ(Section().TapPosition, 3.0f);
    // Held, one step per ten ticks.
    OpenCabView = 9;
    FindCabSwitch(996)->State = 0;
    // The mouse is still held on the right half at (100, 600) from the view-3 check, with the
    // position at 3.0. The delay counted down here makes steps land at ticks 0, 10 and 20: three
    // steps of 0.25 give 3.75.
    for (int tick = 0; tick < 21; ++tick) {
        if (ControllerRepeatDelay > 0) --ControllerRepeatDelay;  // the common input handler's countdown
        InputTick({});
    }
    EXPECT_FLOAT_EQ(Section().TapPosition, 3.75f);
}

// Each case sets only the listed parallel-port inputs. Inputs 35, 30 and 15 set the weakening
// positions and win over the controller's taps 0, 2 and 4. No input gives -1, and input 0 alone
// matches no row and leaves the start.
TEST_F(Chs4tInput, DrivingDeskMapsItsInputsOnlyWhileActive) {
    struct Case {
        const char* Name;
        std::vector<int> Inputs;
        int32_t Control;
        int8_t Expected;
    };
    const Case cases[] = {
        {"weakening 5", {35}, 34021, 5},
        {"weakening 6", {30}, 34021, 6},
        {"weakening 7", {15}, 34021, 7},
        {"weakening 8", {35, 15}, 34021, 8},
        {"weakening 9", {30, 15}, 34021, 9},
        {"weakening before the taps", {30, 15, 0, 2}, 34021, 9},
        {"controller 0", {2, 4}, 34021, 0},
        {"controller 1", {0, 2}, 34021, 1},
        {"controller 2", {0, 2, 4}, 34021, 2},
        {"controller -1", {}, 34021, -1},
        {"controller -2", {4}, 34021, -2},
        {"no row leaves it", {0}, 34021, 3},
        {"main switch 0", {}, 368, 0},
        {"main switch 1", {5}, 368, 1},
        {"main switch 2 wins", {5, 1}, 368, 2},
        {"reverser 0", {3, 6}, 3401, 0},
        {"reverser 2", {6}, 3401, 2},
        {"reverser 1", {}, 3401, 1},
        {"sanding", {8}, 458, 1},
        {"whistle", {10}, 536, 1},
        {"headlight 2 wins", {26, 25}, 608, 2},
        {"headlight 1", {26}, 608, 1},
        {"456 off while set", {24}, 456, 0},
        {"456 on", {}, 456, 1},
        {"396", {18}, 396, 1},
        {"402", {28}, 402, 1},
        {"420 manual", {16, 12}, 420, 2},
        {"418 automatic", {27}, 418, 1},
        {"414 six", {11, 9, 13}, 414, 6},
        {"414 two", {9}, 414, 2},
        {"414 one", {11}, 414, 1},
        {"1505", {20}, 1505, 1},
        {"8192", {14}, 8192, 1},
        {"331 one", {34}, 331, 1},
        {"331 two", {34, 36}, 331, 2},
        {"331 three", {36}, 331, 3},
        {"331 zero", {}, 331, 0},
    };
    // Only with the panel active are the parallel-port inputs read in place of the keys.
    LptPanelActive = 1;
    for (const Case& c : cases) {
        LptInputs = {};
        for (int input : c.Inputs) LptInputs[static_cast<std::size_t>(input)] = 1;
        // The controller starts each case at 3, a position no row gives, so an unmatched
        // combination shows as 3.
        Control(34021).Position = 3;
        InputTick({});
        EXPECT_EQ(Control(c.Control).Position, c.Expected) << c.Name;
    }
    // Inactive, the inputs are not read and the keys act.
    LptPanelActive = 0;
    LptInputs = {};
    LptInputs[35] = 1;
    LptInputs[5] = 1;
    Control(34021).Position = 0;
    Control(368).Position = 0;
    Control(3401).Position = 0;
    // Input 5 would set the main switch to 1 and input 35 the controller to 5. With the panel
    // inactive, only A acts.
    InputTick({A});
    EXPECT_EQ(Control(34021).Position, 1);
    EXPECT_EQ(Control(368).Position, 0);
}

}  // namespace
