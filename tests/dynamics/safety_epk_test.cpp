#include "dynamics/safety_epk.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/dynamics/helpers/safety_fixture.h"

namespace {

class EpkTest : public SafetyTest {
protected:
    uint8_t held = 0;

    // One step with the feed and vent cocks as given.
    void Step(uint8_t active, uint8_t follow = 1, uint8_t vent = 1) { StepEpk(active, held, pipe, main, follow, vent); }
};

}  // namespace

TEST_F(EpkTest, ReleasedValveDrainsThenVentsThePipeDownToTwoAtmospheres) {
    // Feed open from a 9 atm main reservoir: 0.18 out through the whistle,
    // 0.07 back in, 0.11 net per step from the full 8.0.
    struct Row {
        int step;
        double timer;
        bool vented;
    } rows[] = {
        {1, 7.89, false},
        {30, 8.0 - 30 * 0.11, false},
        {59, 1.51, false},  // still above 1.5: the pipe keeps its air
        {60, 1.40, true},   // down: the valve opens to the pipe
        {61, 1.29, true},
    };
    float pipeBefore = pipe.Pressure;
    std::size_t next = 0;
    for (int s = 1; s <= 61; ++s) {
        pipeBefore = pipe.Pressure;
        Step(1);
        if (next < std::size(rows) && rows[next].step == s) {
            const Row& row = rows[next++];
            EXPECT_NEAR(EpkTimer, row.timer, 1e-9) << "step " << s;
            EXPECT_EQ(pipe.Pressure < pipeBefore, row.vented) << "step " << s;
            // Louder the fuller the chamber, at most full gain.
            EXPECT_TRUE(SoundSlotInfo(WhistleSlot).Playing) << "step " << s;
            EXPECT_NEAR(SoundSlotInfo(WhistleSlot).Gain, std::min(row.timer / 5.0, 1.0), 1e-6) << "step " << s;
            if (row.vented) {
                EXPECT_FLOAT_EQ(EpkExhaustLevel, pipe.Pressure / 5.0f) << "step " << s;
            } else {
                EXPECT_EQ(EpkExhaustLevel, 0.0f) << "step " << s;
            }
        }
    }

    // The application goes on until the pipe is at 2 atm or just below; from
    // then on the valve leaves the rest of its air alone and falls silent.
    int steps = 0;
    while (pipe.Pressure > 2.0f && steps < 10000) {
        Step(1);
        ++steps;
    }
    ASSERT_LT(steps, 10000);
    const float settled = pipe.Pressure;
    EXPECT_GT(settled, 1.5f);
    for (int s = 0; s < 50; ++s) Step(1);
    EXPECT_EQ(pipe.Pressure, settled);
    EXPECT_EQ(EpkExhaustLevel, 0.0f);
    EXPECT_EQ(held, 0);
}

TEST_F(EpkTest, VentsOnlyWithTheChamberDownTheCockOpenAndThePipeAboveTwo) {
    // The switch is off, so the chamber keeps its pressure through the step.
    struct Case {
        const char* name;
        double timer;
        float pipe;
        uint8_t vent;
        bool vents;
    } cases[] = {
        {"chamber down, full pipe", 1.0, 5.0f, 1, true},
        {"chamber exactly at 1.5", 1.5, 5.0f, 1, true},
        {"chamber just above 1.5", 1.51, 5.0f, 1, false},
        {"pipe just above 2.0", 1.0, 2.05f, 1, true},
        {"pipe exactly 2.0", 1.0, 2.0f, 1, false},
        {"pipe already low", 1.0, 0.5f, 1, false},
        {"vent cock closed", 1.0, 5.0f, 0, false},
    };
    for (const Case& c : cases) {
        EpkTimer = c.timer;
        pipe.Pressure = c.pipe;
        Step(0, 0, c.vent);
        EXPECT_EQ(pipe.Pressure < c.pipe, c.vents) << c.name;
        EXPECT_EQ(EpkTimer, c.timer) << c.name;
        EXPECT_EQ(EpkExhaustLevel > 0.0f, c.vents) << c.name;
    }
}

TEST_F(EpkTest, HeldValveFollowsTheReferenceAndStaysSilent) {
    held = 1;
    for (int s = 0; s < 30; ++s) Step(1);
    // It climbs 0.07 a step to the 9 atm reference and then dithers about it.
    EXPECT_NEAR(EpkTimer, 9.0, 0.07 + 1e-9);
    EXPECT_EQ(held, 1);
    EXPECT_FALSE(SoundSlotInfo(WhistleSlot).Playing);
    EXPECT_EQ(pipe.Pressure, 5.0f);

    // With the feed cock closed the chamber keeps what it has.
    const double kept = EpkTimer;
    for (int s = 0; s < 30; ++s) Step(1, 0);
    EXPECT_EQ(EpkTimer, kept);
}

TEST_F(EpkTest, TheValveLetsGoWhenItFailsOrTheChamberIsDown) {
    struct Case {
        const char* name;
        double timer;
        int16_t trouble;
        uint8_t heldAfter;
    } cases[] = {
        {"full chamber", 8.0, 0, 1},
        {"instructor made it fail", 8.0, 1, 0},
        {"trouble handled", 8.0, 2, 1},
        {"chamber below 1.5", 1.4, 0, 0},
    };
    for (const Case& c : cases) {
        SetTrouble(20, c.trouble);
        EpkTimer = c.timer;
        held = 1;
        Step(1, 0, 0);
        EXPECT_EQ(held, c.heldAfter) << c.name;
    }
}

TEST_F(EpkTest, SwitchingTheDeviceOffLetsTheChamberRefill) {
    EpkTimer = 1.0;
    for (int s = 1; s <= 10; ++s) {
        Step(0, 1, 0);
        EXPECT_NEAR(EpkTimer, 1.0 + s * 0.07, 1e-9) << "step " << s;
        EXPECT_FALSE(SoundSlotInfo(WhistleSlot).Playing);
    }
    // Held below 1.5 the valve is still let go, so it cannot be held again
    // until the chamber is back up.
    held = 1;
    EpkTimer = 1.0;
    Step(1, 0, 0);
    EXPECT_EQ(held, 0);
}

TEST_F(EpkTest, AnEmptyChamberStopsDrainingAndTheWhistleGainStaysAtZero) {
    EpkTimer = 0.1;
    Step(1, 0, 0);
    EXPECT_NEAR(EpkTimer, 0.1 - 0.18, 1e-12);
    EXPECT_TRUE(SoundSlotInfo(WhistleSlot).Playing);
    EXPECT_EQ(SoundSlotInfo(WhistleSlot).Gain, 0.0f);
    Step(1, 0, 0);
    EXPECT_NEAR(EpkTimer, 0.1 - 0.18, 1e-12);
}
