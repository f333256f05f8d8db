// The VL80t's handles by key: the controller with its held positions 6 and
// -1, the direct positions with and without Ctrl, the reverser's interlock
// with the controller, the click one tick after a move, and the bogies
// following the reverser until the receiver program takes over.
#include <vector>

#include "sound/sound.h"
#include "tests/vehicles/vl80t/vl80t_fixture.h"

namespace {

using vl80t::Controller;
using vl80t::Reverser;

// The controller starts at 0 and the reverser at 1, and the repeat delay is zeroed so the first
// key acts in its own tick.
class Vl80tInput : public Vl80tTest {
protected:
    void SetUp() override {
        Vl80tTest::SetUp();
        LoadReady();
        ControllerRepeatDelay = 0;
        SetControl(Controller, 0);
        SetControl(Reverser, 1);
    }
    // A click is counted as one start of the click sound's slot.
    static int Clicks() { return SoundSlotInfo(vl80t::SoundClick).StartCount; }
};

TEST_F(Vl80tInput, HoldingAStepsEveryEightTicksToTheHeldTop) {
    std::vector<int> seen;
    // Over 41 ticks of A the position rises at ticks 0, 8, 16, 24, 32 and 40, one step every eight
    // ticks up to the held top of 6.
    for (int tick = 0; tick <= 40; ++tick) {
        InputTick({keys::A});
        seen.push_back(Position(Controller));
    }
    EXPECT_EQ(seen[0], 1) << "at once";
    EXPECT_EQ(seen[7], 1);
    EXPECT_EQ(seen[8], 2);
    EXPECT_EQ(seen[16], 3);
    EXPECT_EQ(seen[24], 4);
    EXPECT_EQ(seen[31], 4);
    EXPECT_EQ(seen[32], 5);
    EXPECT_EQ(seen[39], 5);
    EXPECT_EQ(seen[40], 6) << "the held top";
    InputTick({});
    // Position 6 is held only while A is down.
    EXPECT_EQ(Position(Controller), 5) << "letting A go at 6 returns to 5 in that tick";
}

TEST_F(Vl80tInput, DirectKeysAndTheirCtrlForms) {
    struct Case {
        const char* Name;
        int8_t From;
        std::initializer_list<int32_t> Keys;
        int8_t To;
    } cases[] = {
        {"Q", 0, {keys::Q}, 5},
        {"E", 0, {keys::E}, 2},
        {"Q and E: E is tested last", 0, {keys::Q, keys::E}, 2},
        {"Ctrl+Q", 0, {keys::Ctrl, keys::Q}, 4},
        {"Ctrl+E", 0, {keys::Ctrl, keys::E}, 3},
        {"Ctrl+A", 5, {keys::Ctrl, keys::A}, 1},
        {"Ctrl+D", 5, {keys::Ctrl, keys::D}, 0},
        {"Ctrl+Q and Ctrl+D", 2, {keys::Ctrl, keys::Q, keys::D}, 0},
        {"Ctrl keeps the fast-off position", -1, {keys::Ctrl}, -1},
        {"Ctrl keeps the held top", 6, {keys::Ctrl}, 6},
    };
    // Each case makes one direct HandleInput call with the delay zeroed, so no delay left by the
    // previous case can block the move.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetControl(Controller, c.From);
        ControllerRepeatDelay = 0;
        HoldKeys(c.Keys);
        vl80t_HandleInput();
        EXPECT_EQ(Position(Controller), c.To);
    }
}

// With the reverser at 0, A, Q, E and the Ctrl forms all leave the controller at 0.
TEST_F(Vl80tInput, WithTheReverserAtZeroOnlyDMovesTheController) {
    SetControl(Reverser, 0);
    for (auto held : {std::initializer_list<int32_t>{keys::A}, {keys::Q}, {keys::E}, {keys::Ctrl, keys::Q},
                      {keys::Ctrl, keys::E}, {keys::Ctrl, keys::A}}) {
        ControllerRepeatDelay = 0;
        HoldKeys(held);
        vl80t_HandleInput();
        EXPECT_EQ(Position(Controller), 0);
    }
    // With a delay of 3, the first D tick does not move the controller; two more ticks bring it to
    // -1.
    ControllerRepeatDelay = 3;
    InputTick({keys::D});
    EXPECT_EQ(Position(Controller), 0) << "not before the repeat delay has run out";
    for (int tick = 0; tick < 2; ++tick) InputTick({keys::D});
    EXPECT_EQ(Position(Controller), -1) << "the fast-off position";
    EXPECT_EQ(ControllerRepeatDelay, 0) << "which sets no delay";
    InputTick({});
    // Releasing D returns the controller from -1 to 0.
    EXPECT_EQ(Position(Controller), 0);
}

TEST_F(Vl80tInput, TheReverserLeavesTheNeutralBandOnlyAtControllerZero) {
    struct Case {
        const char* Name;
        int8_t Controller, From;
        int32_t Key;
        int8_t To;
    } cases[] = {
        {"S at controller 2 stays at 1", 2, 1, keys::S, 1}, {"W at controller 2 goes on to 2", 2, 1, keys::W, 2},
        {"S from 3 under load", 4, 3, keys::S, 2},        {"W at 0 from 0", 0, 0, keys::W, 1},
        {"W at controller 1 from 0", 1, 0, keys::W, 0},   {"S from 0", 0, 0, keys::S, -1},
        {"S below -1", 0, -1, keys::S, -1},               {"W above 4", 3, 4, keys::W, 4},
    };
    // The reverser stays within -1 to 4, leaves 0 only while the controller is at 0, and a W step
    // from 1 is expected even at controller 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetControl(Controller, c.Controller);
        SetControl(Reverser, c.From);
        ControllerRepeatDelay = 0;
        HoldKeys({c.Key});
        vl80t_HandleInput();
        EXPECT_EQ(Position(Reverser), c.To);
    }
    // A reverser step holds the controller back for ten ticks.
    SetControl(Controller, 0);
    SetControl(Reverser, 1);
    ControllerRepeatDelay = 0;
    InputTick({keys::W});
    // A reverser step sets the controller's repeat delay to 10.
    EXPECT_EQ(ControllerRepeatDelay, 10);
}

// A move clicks once on the following tick; a key that moves nothing, such as Q at 5, adds no
// click.
TEST_F(Vl80tInput, AMoveClicksOnTheNextTickOnce) {
    const int before = Clicks();
    InputTick({keys::Q});
    EXPECT_EQ(Clicks(), before) << "not in the tick of the move";
    InputTick({keys::Q});
    EXPECT_EQ(Clicks(), before + 1);
    InputTick({keys::Q});
    EXPECT_EQ(Clicks(), before + 1) << "Q at 5 already: no further click";
}

TEST_F(Vl80tInput, TheBogiesTurnWithTheReverserUntilTheReceiverIsThere) {
    SetControl(Reverser, 3);
    InputTick({});
    // Without the receiver, all four bogies take the reverser's position as their direction.
    for (int b = 1; b <= 4; ++b) EXPECT_EQ(Bogies[static_cast<std::size_t>(b)].Direction, 3) << b;
    ReceiverPresent = 1;
    SetControl(Reverser, -1);
    InputTick({});
    // With the receiver present the bogies keep their earlier direction even when the reverser
    // moves.
    for (int b = 1; b <= 4; ++b) EXPECT_EQ(Bogies[static_cast<std::size_t>(b)].Direction, 3) << b;
    ReceiverPresent = 0;
}

}  // namespace
