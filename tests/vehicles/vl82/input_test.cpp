// The VL82m's handles by key: the main controller notch by notch and by the
// Shift jumps, the second handle only where the controller stands still,
// the reverser only at controller 0, and the click of a single step.
#include <vector>

#include "sound/sound.h"
#include "tests/vehicles/vl82/vl82_fixture.h"

namespace {

using vl82::Vl82ControllerPosition;

// Every test starts from a ready locomotive with no repeat delay, so the first key acts at once.
class Vl82Input : public Vl82Test {
protected:
    void SetUp() override {
        Vl82Test::SetUp();
        LoadReady();
        ControllerRepeatDelay = 0;
    }
    // Counts how many times the click sound has started.
    static int Clicks() { return SoundSlotInfo(vl82::SoundClick).StartCount; }
};

// 30 ticks give 3 notches. The next 400 ticks would give 40 more, but the controller stops at 38.
TEST_F(Vl82Input, HoldingAMovesOneNotchEveryTenTicks) {
    for (int tick = 0; tick < 30; ++tick) InputTick({keys::A});
    EXPECT_EQ(Vl82ControllerPosition, 3);
    for (int tick = 0; tick < 400; ++tick) InputTick({keys::A});
    EXPECT_EQ(Vl82ControllerPosition, 38) << "the top notch";
}

// From 2, the first tick gives 1, tick 10 gives 0 and tick 20 gives -1. So -1 is reached by
// holding, ten ticks a notch like the others.
TEST_F(Vl82Input, HoldingDGoesBelowZeroOnlyWhileHeld) {
    Vl82ControllerPosition = 2;
    std::vector<int> seen;
    for (int tick = 0; tick < 21; ++tick) {
        InputTick({keys::D});
        seen.push_back(Vl82ControllerPosition);
    }
    EXPECT_EQ(seen[0], 1);
    EXPECT_EQ(seen[10], 0);
    EXPECT_EQ(seen[20], -1);
    InputTick({});
    EXPECT_EQ(Vl82ControllerPosition, 0) << "letting go returns to zero at once";
}

// Shift jumps up to 25 from below 25, and to 38 from above 25. Going down it jumps to 25 from
// above 25, and to 1 from 25 or lower.
TEST_F(Vl82Input, ShiftJumpsStopAt25And38And1WithoutAClick) {
    struct Case {
        const char* Name;
        int8_t From;
        int32_t Key;
        int8_t To;
    } cases[] = {
        {"up from 0", 0, keys::A, 25},     {"up from 25", 25, keys::A, 25}, {"up from 26", 26, keys::A, 38},
        {"down from 26", 26, keys::D, 25}, {"down from 25", 25, keys::D, 1}, {"down from 0", 0, keys::D, 1},
        {"down from -1", -1, keys::D, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Vl82ControllerPosition = c.From;
        ControllerRepeatDelay = 0;
        ControlClickPending = 0;
        InputTick({keys::Shift, c.Key});
        EXPECT_EQ(Vl82ControllerPosition, c.To);
        EXPECT_EQ(ControlClickPending, 0);
    }
}

// A single step only sets the pending click, and the sound starts on the following tick, which
// clears it.
TEST_F(Vl82Input, ASingleStepClicksOnTheNextTick) {
    const int before = Clicks();
    InputTick({keys::A});
    EXPECT_EQ(ControlClickPending, 1);
    InputTick({});
    EXPECT_EQ(ControlClickPending, 0);
    EXPECT_EQ(Clicks(), before + 1);
}

// Debounce is cleared in each case so an earlier move cannot hold the handle. The handle ranges
// from -1 to 4, and -1 is reached only at controller 0.
TEST_F(Vl82Input, TheSecondHandleMovesOnlyAtZero25And38) {
    struct Case {
        const char* Name;
        int8_t Controller;
        int8_t From;
        int32_t Key;
        int8_t To;
    } cases[] = {
        {"Q at 12", 12, 0, keys::Q, 0},   {"E at 12", 12, 2, keys::E, 2},  {"Q at 25", 25, 0, keys::Q, 1},
        {"Q at 38", 38, 3, keys::Q, 4},   {"Q at the top", 0, 4, keys::Q, 4}, {"E at 0", 0, 1, keys::E, 0},
        {"E to -1 at 0", 0, 0, keys::E, -1}, {"E to -1 at 25", 25, 0, keys::E, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Vl82ControllerPosition = c.Controller;
        SetControl(vl82::SecondHandle, c.From);
        FindCabControl(vl82::SecondHandle)->Debounce = 0;
        InputTick({c.Key});
        EXPECT_EQ(Position(vl82::SecondHandle), c.To);
    }
    // After a move the handle waits eight ticks.
    Vl82ControllerPosition = 0;
    SetControl(vl82::SecondHandle, 0);
    FindCabControl(vl82::SecondHandle)->Debounce = 0;
    // Nine ticks give two moves: the first tick moves to 1, eight ticks wait, and the ninth moves
    // to 2.
    for (int tick = 0; tick < 9; ++tick) InputTick({keys::Q});
    EXPECT_EQ(Position(vl82::SecondHandle), 2);
}

// Calls vl82_HandleInput directly with held keys instead of a full input tick. W moves the
// reverser up one and S down one, from 1.
TEST_F(Vl82Input, TheReverserMovesOnlyAtControllerZero) {
    struct Case {
        const char* Name;
        int8_t Controller;
        int32_t Key;
        int8_t To;
    } cases[] = {{"W at 0", 0, keys::W, 2}, {"S at 0", 0, keys::S, 0}, {"W at 1", 1, keys::W, 1},
                 {"S at 3", 3, keys::S, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Vl82ControllerPosition = c.Controller;
        SetControl(vl82::Reverser, 1);
        ControllerRepeatDelay = 0;
        HoldKeys({c.Key});
        vl82_HandleInput();
        EXPECT_EQ(Position(vl82::Reverser), c.To);
    }
}

// With both keys held, only A acts: 5 becomes 6.
TEST_F(Vl82Input, AAndDTogetherMoveUpOnly) {
    Vl82ControllerPosition = 5;
    InputTick({keys::A, keys::D});
    EXPECT_EQ(Vl82ControllerPosition, 6);
}

}  // namespace
