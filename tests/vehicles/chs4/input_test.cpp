// The ChS4's own controls: the controller's key table, the reverser and its
// latch, the main-switch handle's spring, the manual buttons, the tap
// changer turned by hand, the click sound, and the charts their positions
// drive in the schematic.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "dynamics/cab_controls.h"
#include "links/panel.h"
#include "sound/sound.h"
#include "state/cab_views.h"
#include "state/input_state.h"
#include "tests/vehicles/chs4/chs4_fixture.h"

namespace {

using namespace keys;

// Keys held together for a number of ticks; an empty set means hands off, so a phase can release
// every key.
struct KeyPhase {
    std::vector<int32_t> Keys;
    int Ticks;
};

// Reverser is the start position of control 3401 (0 forward, 1 neutral, 2 backward in the reverser
// cases below); Start is where controller 34021 begins, the phases run in order, and Expected is
// its position after the last one.
struct ControllerCase {
    const char* Name;
    int8_t Reverser;
    int8_t Start;
    std::vector<KeyPhase> Phases;
    int8_t Expected;
};

class Chs4Input : public Chs4Test {
protected:
    // Each tick replaces the whole set of held keys, so a key missing from held counts as
    // released. Then it counts every control's Debounce down by one, stopping at 0, and calls the
    // handler once. With ticks at 0 nothing happens.
    static void Press(const std::vector<int32_t>& held, int ticks) {
        for (int t = 0; t < ticks; ++t) {
            {
                // The fake engine's key set is written only under FakeMutex.
                std::lock_guard lock(FakeMutex);
                Fake.KeysDown = std::set<int32_t>(held.begin(), held.end());
            }
            // Controls are numbered from 1 to CabControlCount, so the loop skips slot 0.
            for (int32_t i = 1; i <= CabControlCount; ++i)
                if (CabControls[static_cast<std::size_t>(i)].Debounce > 0)
                    --CabControls[static_cast<std::size_t>(i)].Debounce;
            chs4_HandleInput();
        }
    }
    // The reverser drum's latch magnet energised, as the circuit leaves it
    // with the tap changer at zero and the motors disconnected.
    static void LatchReverser(bool held) { Element(3403).ReturnMark = held ? 1 : 0; }
};

// For example, "Shift+A steps on the 11th tick" starts at 0: the first tick gives 5 at once, and
// the next step to 6 comes only after ten more held ticks.
TEST_F(Chs4Input, ControllerKeyTable) {
    const ControllerCase cases[] = {
        {"A holds set", 0, 0, {{{A}, 1}}, 1},
        {"released A falls back to 0", 0, 0, {{{A}, 3}, {{}, 1}}, 0},
        {"Q holds set-and-hold", 0, 0, {{{Q}, 2}}, 2},
        {"D holds reset", 0, 0, {{{D}, 2}}, -1},
        {"released D falls back to 0", 0, 0, {{{D}, 2}, {{}, 1}}, 0},
        {"E latches the fast reset", 0, 0, {{{E}, 1}, {{}, 20}}, -2},
        {"E wins over A in one tick", 0, 0, {{{A, E}, 1}}, -2},
        {"A leaves the fast reset", 0, -2, {{{A}, 1}}, 1},
        {"and its release gives 0", 0, -2, {{{A}, 1}, {{}, 1}}, 0},
        {"backward works the same", 2, 0, {{{Q}, 1}}, 2},
        {"Shift+A gives 5 at once", 0, 0, {{{Shift, A}, 1}}, 5},
        {"Shift+A waits 10 ticks", 0, 0, {{{Shift, A}, 10}}, 5},
        {"Shift+A steps on the 11th tick", 0, 0, {{{Shift, A}, 11}}, 6},
        {"Shift+A held reaches 9", 0, 0, {{{Shift, A}, 41}}, 9},
        {"and stays at 9", 0, 0, {{{Shift, A}, 200}}, 9},
        {"Shift+A waits out its count after a release", 0, 6, {{{Shift, A}, 1}, {{}, 3}, {{Shift, A}, 1}}, 7},
        {"Shift+D steps down", 0, 9, {{{Shift, D}, 1}}, 8},
        {"Shift+D from 9 reaches 5", 0, 9, {{{Shift, D}, 31}}, 5},
        {"then 0", 0, 9, {{{Shift, D}, 41}}, 0},
        {"Shift+D from 5 passes to 0", 0, 5, {{{Shift, D}, 1}}, 0},
        {"A alone does nothing at 5", 0, 5, {{{A}, 5}}, 5},
        {"D alone does nothing at 7", 0, 7, {{{D}, 5}}, 7},
        {"neutral: A does nothing", 1, 0, {{{A}, 3}}, 0},
        {"neutral: E does nothing", 1, 0, {{{E}, 3}}, 0},
        {"neutral: Shift+A does nothing", 1, 0, {{{Shift, A}, 3}}, 0},
        {"neutral: Shift+D keeps 7", 1, 7, {{{Shift, D}, 3}}, 7},
        {"neutral: the fast reset stays", 1, -2, {{{Q}, 3}}, -2},
        {"Ctrl+A acts as A", 0, 0, {{{Ctrl, A}, 1}}, 1},
    };
    // Each case starts with the controller's counter at 0, so no wait is left over from the case
    // before.
    for (const ControllerCase& c : cases) {
        Control(34021).Position = c.Start;
        Control(34021).Debounce = 0;
        Control(3401).Position = c.Reverser;
        for (const KeyPhase& phase : c.Phases) Press(phase.Keys, phase.Ticks);
        EXPECT_EQ(Control(34021).Position, c.Expected) << c.Name;
        // The sanding interlock follows the field weakening.
        EXPECT_EQ(Element(340134).Closed, c.Expected >= 5 ? 1 : 0) << c.Name;
        // Twelve idle ticks let the counters run out and the released keys take effect before the
        // controller is put back to 0 for the next case.
        Press({}, 12);
        Control(34021).Position = 0;
    }
}

// The ChS4's driving desk has no typhon input: input 35 picks the first
// field-weakening step and leaves the typhon (538) alone.
TEST_F(Chs4Input, DeskInput35IsTheFieldWeakeningAlone) {
    // The panel's inputs are read only while LptPanelActive is 1. Both are cleared at the end so
    // later tests see no panel input.
    LptPanelActive = 1;
    LptInputs.fill(0);
    LptInputs[35] = 1;
    Press({}, 1);
    EXPECT_EQ(Control(34021).Position, 5);
    EXPECT_EQ(Control(538).Position, 0);
    LptPanelActive = 0;
    LptInputs.fill(0);
}

// Ctrl+A presses button 344 and Ctrl+D presses button 346. Each press releases the other, and a
// plain A leaves 344 released.
TEST_F(Chs4Input, ManualTapChangerButtonsNeedCtrl) {
    Control(3401).Position = 0;
    Press({Ctrl, A}, 1);
    EXPECT_EQ(Control(344).Position, 1);
    EXPECT_EQ(Control(346).Position, 0);
    Press({Ctrl, D}, 1);
    EXPECT_EQ(Control(344).Position, 0);
    EXPECT_EQ(Control(346).Position, 1);
    Press({A}, 1);
    EXPECT_EQ(Control(344).Position, 0);
    // In neutral the buttons still work; the controller does not.
    Control(3401).Position = 1;
    Control(34021).Position = 0;
    Press({Ctrl, A}, 1);
    EXPECT_EQ(Control(344).Position, 1);
    EXPECT_EQ(Control(34021).Position, 0);
}

// W moves the reverser one step toward 0 and S one step toward 2. It moves only with the latch
// held and the controller at 0; any other controller position, the fast reset -2 included, keeps
// it where it is.
TEST_F(Chs4Input, ReverserMovesOnlyLatchedAndAtControllerZero) {
    struct Case {
        const char* Name;
        bool Latched;
        int8_t Controller;
        int8_t Start;
        int32_t Key;
        int8_t Expected;
    };
    const Case cases[] = {
        {"W from neutral to forward", true, 0, 1, W, 0},
        {"S from neutral to backward", true, 0, 1, S, 2},
        {"W at forward stays", true, 0, 0, W, 0},
        {"S at backward stays", true, 0, 2, S, 2},
        {"latch not held", false, 0, 1, W, 1},
        {"controller off 0", true, 1, 1, W, 1},
        {"controller in fast reset", true, -2, 2, W, 2},
    };
    for (const Case& c : cases) {
        Control(3401).Position = c.Start;
        Control(3401).Debounce = 0;
        Control(34021).Position = c.Controller;
        LatchReverser(c.Latched);
        // One handler call with the key held, with no countdown between, so each case checks a
        // single step.
        HoldKeys({c.Key});
        chs4_HandleInput();
        EXPECT_EQ(Control(3401).Position, c.Expected) << c.Name;
    }
    // Two steps, 8 ticks apart.
    Control(3401).Position = 2;
    Control(3401).Debounce = 0;
    Control(34021).Position = 0;
    LatchReverser(true);
    Press({W}, 8);
    EXPECT_EQ(Control(3401).Position, 1);
    Press({W}, 1);
    EXPECT_EQ(Control(3401).Position, 0);
}

// Shift+P moves the handle from 0 to 1 with a click, and to 2 once its counter has run out. While
// the key is held it stays at 2, and only after release does the spring bring it back to 1. P
// alone returns it to 0.
TEST_F(Chs4Input, MainSwitchHandleSpringsBackFromClosing) {
    CabControl& handle = Control(368);
    ASSERT_EQ(handle.Position, 0);
    ControlClickPending = 0;
    Press({Shift, P}, 1);
    EXPECT_EQ(handle.Position, 1);
    EXPECT_EQ(ControlClickPending, 1);
    Press({Shift, P}, 8);
    EXPECT_EQ(handle.Position, 2);
    Press({Shift, P}, 30);
    EXPECT_EQ(handle.Position, 2) << "held on the key";
    // Released, it stays until the counter, reloaded while the key was
    // held, runs out.
    ASSERT_GT(handle.Debounce, 1);
    // Press lowers Debounce by one each tick, so this runs until it reaches 1. The tick after that
    // is the one that springs the handle back.
    while (handle.Debounce > 1) {
        Press({}, 1);
        EXPECT_EQ(handle.Position, 2) << "until the counter runs out";
    }
    Press({}, 1);
    EXPECT_EQ(handle.Position, 1);
    Press({P}, 1);
    EXPECT_EQ(handle.Position, 0);
    // Held by the mouse, the closing position stays.
    handle.Position = 2;
    // A mouse button held anywhere, here at (10, 10), keeps the handle at 2 just as the key does.
    // Its release springs it back on the next tick.
    HoldMouse(true, 10, 10);
    Press({}, 20);
    EXPECT_EQ(handle.Position, 2);
    HoldMouse(false, 10, 10);
    Press({}, 1);
    EXPECT_EQ(handle.Position, 1);
}

// The pending flag is used up in the first tick. Over four ticks slot 29 starts exactly once, so
// the flag does not replay the click.
TEST_F(Chs4Input, OnePendingClickPlaysOneClick) {
    ControlClickPending = 1;
    int before = SoundSlotInfo(29).StartCount;
    Press({}, 1);
    EXPECT_EQ(ControlClickPending, 0);
    Press({}, 3);
    EXPECT_EQ(SoundSlotInfo(29).StartCount, before + 1);
}

// The crank turns only on view 9 with cock 996 at 0. A press right of x = 93 raises TapPosition by
// 0.25 and a press left of it lowers it by 0.25. A press at x = 93 or at y = 657 does nothing, and
// the position stays within 0 to 32.
TEST_F(Chs4Input, TapChangerTurnedByHand) {
    struct Case {
        const char* Name;
        int32_t View;
        int8_t Cock;
        int32_t X, Y;
        float Start;
        int32_t StartPhase;
        float Expected;
        int32_t ExpectedPhase;
    };
    const Case cases[] = {
        {"up half", 9, 0, 100, 600, 3.0f, 10, 3.25f, 15},
        {"down half", 9, 0, 60, 600, 3.0f, 10, 2.75f, 45},
        {"up wraps the phase", 9, 0, 135, 578, 3.0f, 45, 3.25f, 10},
        {"on the middle line", 9, 0, 93, 600, 3.0f, 10, 3.0f, 10},
        {"below the crank", 9, 0, 100, 657, 3.0f, 10, 3.0f, 10},
        {"air motor cock open", 9, 1, 100, 600, 3.0f, 10, 3.0f, 10},
        {"another view", 10, 0, 100, 600, 3.0f, 10, 3.0f, 10},
        {"not below 0", 9, 0, 60, 600, 0.0f, 10, 0.0f, 10},
        {"not above 32", 9, 0, 100, 600, 32.0f, 10, 32.0f, 10},
    };
    for (const Case& c : cases) {
        OpenCabView = c.View;
        FindCabSwitch(996)->State = c.Cock;
        Section().TapPosition = c.Start;
        chs4::TapDrivePhase = c.StartPhase;
        // Clearing the repeat delay lets each case's single press turn the crank whatever the case
        // before left.
        ControllerRepeatDelay = 0;
        HoldMouse(true, c.X, c.Y);
        Press({}, 1);
        EXPECT_FLOAT_EQ(Section().TapPosition, c.Expected) << c.Name;
        EXPECT_EQ(chs4::TapDrivePhase, c.ExpectedPhase) << c.Name;
    }
    // The crank turns once per ten ticks while the button is held.
    OpenCabView = 9;
    FindCabSwitch(996)->State = 0;
    Section().TapPosition = 1.0f;
    ControllerRepeatDelay = 0;
    HoldMouse(true, 100, 600);
    // Trace: the delay is 0 at tick 0, so the crank turns there, again at tick 10 and again at
    // tick 20. Three turns of 0.25 take 1.0 to 1.75.
    for (int tick = 0; tick < 21; ++tick) {
        if (ControllerRepeatDelay > 0) --ControllerRepeatDelay;  // the common input handler's countdown
        Press({}, 1);
    }
    EXPECT_FLOAT_EQ(Section().TapPosition, 1.75f);
}

// With control 860 at 1, a mouse press at (142, 5) opens both latches, 860212 and 861212; with the
// button up, they stay closed.
TEST_F(Chs4Input, EarthRelayResetOpensTheLatches) {
    Element(860212).Closed = 1;
    Element(861212).Closed = 1;
    Control(860).Position = 1;
    HoldMouse(false, 0, 0);
    Press({}, 1);
    EXPECT_EQ(Element(860212).Closed, 1) << "only while the button is held";
    HoldMouse(true, 142, 5);
    Press({}, 1);
    EXPECT_EQ(Element(860212).Closed, 0);
    EXPECT_EQ(Element(861212).Closed, 0);
}

// The contacts each position of a control closes, as the schematic's charts
// give them: for every control, each of its chart elements is closed exactly
// at the positions listed.
TEST_F(Chs4Input, ControlChartsCloseTheirContacts) {
    // ClosedAt lists the positions of Control at which Element is closed; every other position
    // from -2 to 9 must leave it open.
    struct Chart {
        int32_t Control;
        int32_t Element;
        std::vector<int> ClosedAt;
    };
    const Chart charts[] = {
        {34021, 3402112, {-2, 0, 2, 5, 6, 7, 8, 9}},
        {34021, 3402178, {-2, -1, 0}},
        {34021, 3402191, {-2, -1}},
        {34021, 3402134, {0, 1, 2, 5, 6, 7, 8, 9}},
        {34021, 3402156, {1, 2}},
        {3401, 340112, {0}},
        {3401, 340145, {0, 2}},
        {3401, 340119, {0, 2}},
        {3401, 340116, {1}},
        {3401, 340123, {2}},
        {368, 36812, {1, 2}},
        {368, 36834, {1, 2}},
        {368, 36856, {1, 2}},
        {368, 36878, {1, 2}},
        {368, 368910, {1, 2}},
        {368, 3681112, {2}},
        {366, 36612, {0}},
        {344, 34456, {0}},
        {344, 34412, {0}},
        {344, 34434, {1}},
        {346, 34612, {0}},
        {346, 34634, {1}},
        {396, 39634, {1}},
        {402, 40234, {1}},
        {420, 42034, {1}},
        {420, 42012, {2}},
        {418, 41834, {1}},
        {418, 41812, {2}},
        {414, 41456, {1, 2, 3, 4, 5, 6, 7}},
        {414, 41412, {2}},
        {414, 41434, {6}},
        {536, 53612, {1}},
        {538, 53812, {1}},
        {458, 45812, {1}},
        {456, 45656, {0}},
        {456, 45634, {2}},
        {456, 45612, {3}},
        {608, 60813, {1}},
        {608, 60812, {2}},
        {611, 61156, {0, 4}},
        {611, 611910, {0, 1}},
        {611, 61121, {3}},
        {606, 60612, {0}},
        {606, 60634, {1, 2}},
        {635, 63512, {0}},
        {635, 63534, {1, 2}},
        {330, 33012, {0}},
        {330, 33078, {0}},
        {330, 33056, {1}},
        {330, 3301112, {1}},
        {331, 33112, {1, 2}},
        {331, 33156, {2, 3}},
        {31, 3113, {0}},
        {31, 3112, {1}},
        {31, 3134, {1}},
        {32, 3213, {0}},
        {32, 3212, {1}},
        {32, 3234, {1}},
        {35, 35, {1}},
        {36, 36, {1}},
        {201, 20112, {1}},
        {850, 85000, {0}},
        {1503, 15034, {1}},
        {1505, 15012, {1}},
        {1505, 15056, {1}},
        {8191, 819112, {1}},
        {8191, 819134, {2}},
        {8192, 819212, {1}},
        {8193, 819312, {1}},
    };
    // Each element must exist, belong to the control given and have a chart that matches at every
    // position.
    for (const Chart& chart : charts) {
        const CircuitElement* element = FindCircuitElement(chart.Element);
        ASSERT_NE(element, nullptr) << chart.Element;
        EXPECT_EQ(element->ControlId, chart.Control) << chart.Element;
        // The range runs from the controller's fast reset, -2, to its top field-weakening step, 9,
        // which covers every position used in the charts above.
        for (int position = -2; position <= 9; ++position) {
            bool closed = std::find(chart.ClosedAt.begin(), chart.ClosedAt.end(), position) != chart.ClosedAt.end();
            EXPECT_EQ(element->ChartAt(position), closed ? 1 : 0)
                << "control " << chart.Control << " element " << chart.Element << " at " << position;
        }
    }
}

}  // namespace
