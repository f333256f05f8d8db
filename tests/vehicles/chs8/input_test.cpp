// The ChS8's input: the controller and reverser keys, the rheostatic-brake
// handle, the spring returns, the tap drives turned by hand and the
// receiver's "rc" commands.
#include <gtest/gtest.h>

#include <string>

#include "dynamics/brake_valves.h"
#include "state/cab_views.h"
#include "state/input_state.h"
#include "tests/vehicles/chs8/chs8_fixture.h"

namespace {

using chs8::Controller;
using chs8::Reverser;
using chs8::RheostaticHandle;

// Each test starts with the reverser forward and the controller at 0. Ticks runs the handler n
// times with the same keys held, so wait times can be counted in ticks.
class Chs8Input : public Chs8Test {
protected:
    void SetUp() override {
        Chs8Test::SetUp();
        SetControl(Reverser, chs8::ReverserForward);
        SetControl(Controller, 0);
    }
    static void Ticks(int n, std::initializer_list<int32_t> held) {
        for (int t = 0; t < n; ++t) InputTick(held);
    }
};

// Each case starts from its own reverser and controller positions and checks the controller after
// each run of held ticks. Reverser 1 is neutral, and there no key moves the controller.
TEST_F(Chs8Input, ControllerKeys) {
    struct Step {
        std::initializer_list<int32_t> Held;
        int Ticks;
        int8_t Expected;
    };
    struct Case {
        const char* Name;
        int8_t Reverser;
        int8_t Start;
        std::initializer_list<Step> Steps;
    };
    // Traced: Shift+A jumps from 0 to 5 on the first tick, reaches 6 ten ticks later, and stops at
    // 9 after sixty more. Shift+D from 6 drops to 5, then straight to 0 ten ticks later. E's -2
    // outlasts five idle ticks.
    const Case cases[] = {
        {"A holds 1, released back to 0", 0, 0, {{{keys::A}, 1, 1}, {{}, 1, 0}}},
        {"Q holds 2", 0, 0, {{{keys::Q}, 1, 2}, {{}, 1, 0}}},
        {"D holds -1", 2, 0, {{{keys::D}, 1, -1}, {{}, 1, 0}}},
        {"E latches -2 until A", 0, 0, {{{keys::E}, 1, -2}, {{}, 5, -2}, {{keys::A}, 1, 1}}},
        {"Shift+A from 0 goes to 5 at once, then a step in 10 ticks up to 9",
         0,
         0,
         {{{keys::Shift, keys::A}, 1, 5}, {{keys::Shift, keys::A}, 10, 6}, {{keys::Shift, keys::A}, 60, 9}}},
        {"Shift+D from 6 to 5, then 0", 0, 6, {{{keys::Shift, keys::D}, 1, 5}, {{keys::Shift, keys::D}, 10, 0}}},
        {"nothing moves in neutral", 1, 0, {{{keys::A}, 1, 0}, {{keys::Shift, keys::A}, 3, 0}, {{keys::E}, 1, 0}}},
    };
    for (const Case& c : cases) {
        SetControl(Reverser, c.Reverser);
        SetControl(Controller, c.Start);
        // The debounce is cleared in every case so a wait left by the previous case cannot hold
        // back this case's first key.
        FindCabControl(Controller)->Debounce = 0;
        int n = 0;
        for (const Step& step : c.Steps) {
            Ticks(step.Ticks, step.Held);
            EXPECT_EQ(Position(Controller), step.Expected) << c.Name << ", step " << n++;
        }
    }
}

// Each case makes one handler call; reverser 0 is forward, 1 neutral and 2 back. W at forward
// stays put, and a return mark of 0 or a controller off 0 leaves the reverser where it was.
TEST_F(Chs8Input, ReverserMovesOnlyWithItsCircuitLiveAndTheControllerAtZero) {
    struct Case {
        const char* Name;
        uint8_t ReturnMark;
        int8_t Controller;
        int32_t Key;
        int8_t Start, Expected;
    };
    const Case cases[] = {
        {"W forward from neutral", 1, 0, keys::W, 1, 0},
        {"S back from neutral", 1, 0, keys::S, 1, 2},
        {"W no further than forward", 1, 0, keys::W, 0, 0},
        {"dead circuit", 0, 0, keys::W, 1, 1},
        {"controller not at 0", 1, 1, keys::S, 1, 1},
    };
    for (const Case& c : cases) {
        SetControl(Reverser, c.Start);
        FindCabControl(Reverser)->Debounce = 0;
        SetControl(Controller, c.Controller);
        Element(Reverser).ReturnMark = c.ReturnMark;
        HoldKeys({c.Key});
        chs8_HandleInput();
        EXPECT_EQ(Position(Reverser), c.Expected) << c.Name;
    }
}

// Period moves the handle to 1 on the first tick and to 2 after eight more held ticks. Letting go
// drops it back to 1, and nine ticks of comma bring it to 0.
TEST_F(Chs8Input, RheostaticHandleAndSpringReturns) {
    Ticks(1, {keys::Period});
    EXPECT_EQ(Position(RheostaticHandle), 1);
    Ticks(8, {keys::Period});
    EXPECT_EQ(Position(RheostaticHandle), 2);
    Ticks(1, {});
    EXPECT_EQ(Position(RheostaticHandle), 1) << "2 is held only while period is down";
    Ticks(9, {keys::Comma});
    EXPECT_EQ(Position(RheostaticHandle), 0);

    // Key 5 holds 4141 at 0 while it is down, while 4151 returns to 1 on the same tick; 4141 goes
    // to 1 once the key is released.
    SetControl(4141, 0);
    SetControl(4151, 0);
    Ticks(1, {keys::Five});
    EXPECT_EQ(Position(4141), 0) << "held by its key";
    EXPECT_EQ(Position(4151), 1) << "springs back";
    Ticks(1, {});
    EXPECT_EQ(Position(4141), 1);

    // Ctrl+A sets 3441 to 1 only while held and leaves 3461 at 0.
    Ticks(1, {keys::Ctrl, keys::A});
    EXPECT_EQ(Position(3441), 1);
    EXPECT_EQ(Position(3461), 0);
    Ticks(1, {});
    EXPECT_EQ(Position(3441), 0);
}

// A left click at y 580 turns section 1's drive on view 15 and section 2's on view 16. x 120 steps
// a quarter down, x 160 a quarter up, 32 is the top and x 144 does nothing. A left step moves that
// section's phase from 10 to 45; a right step moves it from 45 to 10 or from 15 to 20.
TEST_F(Chs8Input, TapDrivesTurnedByHand) {
    struct Case {
        const char* Name;
        int32_t View;
        int32_t X;
        float Start;
        int32_t Phase;
        float Tap1, Tap2;
        int32_t Phase1, Phase2;
    };
    const Case cases[] = {
        {"left half of section 1 from 0", 15, 120, 0.0f, 10, -0.25f, 0.0f, 45, 10},
        {"right half of section 1", 15, 160, 3.0f, 45, 3.25f, 3.0f, 10, 45},
        {"section 1 stops at 32", 15, 160, 32.0f, 20, 32.0f, 32.0f, 20, 20},
        {"section 2 alone on its view", 16, 160, 5.0f, 15, 5.0f, 5.25f, 15, 20},
        {"outside the shaft", 15, 144, 5.0f, 15, 5.0f, 5.0f, 15, 15},
    };
    for (const Case& c : cases) {
        OpenCabView = c.View;
        Sec(1).TapPosition = Sec(2).TapPosition = c.Start;
        chs8::Chs8TapMotorPhase1 = chs8::Chs8TapMotorPhase2 = c.Phase;
        KeyRepeatDelay = 0;
        {
            std::lock_guard lock(FakeMutex);
            Fake.LeftButton = true;
            Fake.MouseX = c.X;
            Fake.MouseY = 580;
        }
        chs8_HandleInput();
        chs8_HandleInput();  // the repeat guard holds the second click back
        EXPECT_EQ(Sec(1).TapPosition, c.Tap1) << c.Name;
        EXPECT_EQ(Sec(2).TapPosition, c.Tap2) << c.Name;
        EXPECT_EQ(chs8::Chs8TapMotorPhase1, c.Phase1) << c.Name;
        EXPECT_EQ(chs8::Chs8TapMotorPhase2, c.Phase2) << c.Name;
    }
    // The button is released after the last case so the fake is not left with it held.
    std::lock_guard lock(FakeMutex);
    Fake.LeftButton = false;
}

// A command of 50 characters with the given characters at their positions
// and "0" elsewhere.
std::string Command(std::initializer_list<std::pair<std::size_t, char>> fields, std::size_t length = 50) {
    // The handler takes only texts of this length that start with "rc"; the 49-character and "rC"
    // cases rely on that.
    std::string text(length, '0');
    text[0] = 'r';
    text[1] = 'c';
    for (const auto& [position, c] : fields) text[position] = c;
    return text;
}

TEST_F(Chs8Input, ReceiverCommands) {
    struct Expect {
        int32_t Control;
        int8_t Position;
    };
    struct Case {
        const char* Name;
        std::string Text;
        std::initializer_list<Expect> Expected;
    };
    // Fields sit at odd positions. Reverser digit 1 is forward, 0 neutral and 2 back, and
    // controller digits 3 and 4 give -1 and -2. 3471 digit 0 gives 1, and 3311 is one less than
    // its digit but not below 0. Out-of-range digits stop at each control's limit, and a letter
    // counts as 0.
    const Case cases[] = {
        {"fields from position 0",
         Command({{3, '1'}, {5, '1'}, {9, '2'}, {27, '2'}, {47, '3'}}),
         {{3681, 1}, {3961, 1}, {3971, 0}, {4181, 2}, {6081, 2}, {4561, 3}}},
        {"reverser 1 forward, controller 3 is -1", Command({{31, '1'}, {33, '3'}}), {{Reverser, 0}, {Controller, -1}}},
        {"reverser 0 neutral, controller 4 is -2", Command({{31, '0'}, {33, '4'}}), {{Reverser, 1}, {Controller, -2}}},
        {"controller field weakening 9", Command({{31, '2'}, {33, '9'}}), {{Reverser, 2}, {Controller, 9}}},
        {"3471: 0 gives 1, 3311 counts from -1", Command({{25, '0'}, {29, '3'}}), {{3471, 1}, {3311, 2}}},
        {"3311 held at 0 for 0", Command({{29, '0'}}), {{3311, 0}}},
        {"out of range held at the limit",
         Command({{3, '9'}, {31, '9'}, {37, '9'}, {29, '9'}, {39, '7'}}),
         {{3681, 1}, {Reverser, 2}, {RheostaticHandle, 2}, {3311, 3}, {3191, 1}}},
        {"a letter reads 0", Command({{3, 'x'}}), {{3681, 0}}},
        {"49 characters ignored", Command({{3, '1'}}, 49), {{3681, 7}}},
        {"rC ignored", [] {
             std::string text = Command({{3, '1'}});
             text[1] = 'C';
             return text;
         }(),
         {{3681, 7}}},
    };
    for (const Case& c : cases) {
        // Set before every case, so the 49-character and "rC" cases can only pass if nothing was
        // read.
        SetControl(3681, 7);  // a mark the ignored texts leave
        ReceiverReply = c.Text;
        chs8_HandleInput();
        for (const Expect& e : c.Expected) EXPECT_EQ(Position(e.Control), e.Position) << c.Name << ": " << e.Control;
    }
    // Fields 21 and 23 press the two vigilance buttons. Field 41's 2 gives train-brake handle 5,
    // field 43's 1 gives loco brake 4.0, and field 45 turns on sanding for section 1.
    ReceiverReply = Command({{21, '1'}, {23, '1'}, {41, '2'}, {43, '1'}, {45, '1'}});
    chs8_HandleInput();
    EXPECT_EQ(VigilanceButton2, 1);
    EXPECT_EQ(VigilanceButton1, 1);
    EXPECT_EQ(TrainBrakeHandle, 5);
    EXPECT_EQ(LocoBrakeHandle, 4.0f);
    EXPECT_EQ(Sec(1).Sanding, 1);
    // An all-zero command returns the train-brake handle to 1 and the loco brake to 0.
    ReceiverReply = Command({});
    chs8_HandleInput();
    EXPECT_EQ(TrainBrakeHandle, 1);
    EXPECT_EQ(LocoBrakeHandle, 0.0f);
}

// With the desk panel active, its inputs set the positions in one handler call. With nothing set,
// the controller is at -1, the reverser neutral, 4181 at 0 and 3471 at 1.
TEST_F(Chs8Input, DrivingDeskPositions) {
    LptPanelActive = 1;
    struct Case {
        const char* Name;
        std::initializer_list<int> Inputs;
        int8_t Controller, Reverser, Switch4181, Switch3471;
    };
    const Case cases[] = {
        {"nothing set", {}, -1, 1, 0, 1},
        {"set and hold, forward", {0, 2, 4, 3}, 2, 0, 0, 1},
        {"weakening 8, back, 4181 by hand", {35, 15, 6, 16, 12}, 8, 2, 2, 1},
        {"3471 both ways; 30 is also weakening 6", {30, 38}, 6, 1, 0, 2},
    };
    for (const Case& c : cases) {
        // All inputs are cleared before each case, so only the listed ones are set.
        LptInputs.fill(0);
        for (int n : c.Inputs) LptInputs[static_cast<std::size_t>(n)] = 1;
        chs8_HandleInput();
        EXPECT_EQ(Position(Controller), c.Controller) << c.Name;
        EXPECT_EQ(Position(Reverser), c.Reverser) << c.Name;
        EXPECT_EQ(Position(4181), c.Switch4181) << c.Name;
        EXPECT_EQ(Position(3471), c.Switch3471) << c.Name;
    }
}

}  // namespace
