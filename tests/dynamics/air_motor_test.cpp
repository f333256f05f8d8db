#include "dynamics/air_motor.h"

#include <gtest/gtest.h>

#include <vector>

#include "program/reset.h"
#include "sound/sound.h"

namespace {

// One section's motor with its own variables, as a two-section unit keeps
// them: section 1 puffs, section 2 makes no puff of its own.
struct Section {
    int32_t Phase = 15;
    float Position = 10.0f;
    int32_t PuffPhase = 15;
    bool Puffs = true;

    air_motor::Drive DriveWith(float a, float b, bool cock) {
        air_motor::Drive drive;
        drive.Phase = &Phase;
        drive.Position = &Position;
        drive.PuffPhase = Puffs ? &PuffPhase : nullptr;
        drive.PressureA = a;
        drive.PressureB = b;
        drive.CockOpen = cock;
        drive.PuffSlot = 26;
        drive.PuffGain = 0.2f;
        return drive;
    }
};

class AirMotorTest : public ::testing::Test {
protected:
    void SetUp() override { ResetAllState(); }
};

// The sixteen rows of the phase table, each through the shared procedure,
// and the pressures that match no row.
TEST_F(AirMotorTest, EveryRowOfThePhaseTableMovesOnePhase) {
    struct Case {
        const char* Name;
        int32_t Phase;
        float A, B;
        bool Cock;
        int32_t ExpectedPhase;
        float Change;
    } cases[] = {
        {"forward 10 by (1,0)", 10, 5, 0, true, 15, 0.25f},   {"forward 15 by (1,0)", 15, 5, 0, true, 20, 0.25f},
        {"forward 20 by (1,1)", 20, 5, 5, true, 25, 0.25f},   {"forward 25 by (1,1)", 25, 5, 5, true, 30, 0.25f},
        {"forward 30 by (0,1)", 30, 0, 5, true, 35, 0.25f},   {"forward 35 by (0,1)", 35, 0, 5, true, 40, 0.25f},
        {"forward 40 by (0,0)", 40, 0, 0, true, 45, 0.25f},   {"forward 45 by (0,0) wraps", 45, 0, 0, true, 10, 0.25f},
        {"backward 10 by (0,1) wraps", 10, 0, 5, true, 45, -0.25f},
        {"backward 45 by (0,1)", 45, 0, 5, true, 40, -0.25f}, {"backward 40 by (1,1)", 40, 5, 5, true, 35, -0.25f},
        {"backward 35 by (1,1)", 35, 5, 5, true, 30, -0.25f}, {"backward 30 by (1,0)", 30, 5, 0, true, 25, -0.25f},
        {"backward 25 by (1,0)", 25, 5, 0, true, 20, -0.25f}, {"backward 20 by (0,0)", 20, 0, 0, true, 15, -0.25f},
        {"backward 15 by (0,0)", 15, 0, 0, true, 10, -0.25f},
        {"(1,0) at 20: drawn there, it rests", 20, 5, 0, true, 20, 0.0f},
        {"(0,0) at 30: the opposite phase does not move", 30, 0, 0, true, 30, 0.0f},
        {"A at exactly 2.0 atm is neither high nor low", 10, 2.0f, 0, true, 10, 0.0f},
        {"B at exactly 2.0 atm blocks a row that reads it", 15, 0, 2.0f, true, 15, 0.0f},
        {"the cock closed moves nothing", 10, 5, 0, false, 10, 0.0f},
    };
    for (const Case& c : cases) {
        Section section;
        section.Phase = c.Phase;
        air_motor::StepMotor(section.DriveWith(c.A, c.B, c.Cock));
        EXPECT_EQ(section.Phase, c.ExpectedPhase) << c.Name;
        EXPECT_FLOAT_EQ(section.Position, 10.0f + c.Change) << c.Name;
    }
}

// Two sections with their own variables step independently in one 10 Hz
// step; only section 1 puffs, once per move into phase 20 or 40, and a
// closed cock keeps its section still and silent.
TEST_F(AirMotorTest, TwoSectionsStepIndependently) {
    Section one, two;
    one.Phase = two.Phase = 10;
    two.Puffs = false;
    int puffs = SoundSlotInfo(26).StartCount;
    struct Step {
        float A1, B1;
        bool Cock1;
        float A2, B2;
        bool Cock2;
        int32_t Phase1, Phase2;
        int Puffs;  // so far
    } steps[] = {
        {5, 0, true, 0, 5, true, 15, 45, 0},
        {5, 0, true, 0, 5, true, 20, 40, 1},   // section 1 into 20 puffs; section 2 into 40 does not
        {5, 0, true, 0, 5, true, 20, 40, 1},   // resting at 20 puffs no more
        {5, 5, false, 5, 5, true, 20, 35, 1},  // section 1's cock closed
        {5, 5, true, 5, 5, true, 25, 30, 1},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        air_motor::StepMotor(one.DriveWith(s.A1, s.B1, s.Cock1));
        air_motor::StepMotor(two.DriveWith(s.A2, s.B2, s.Cock2));
        EXPECT_EQ(one.Phase, s.Phase1) << "step " << i;
        EXPECT_EQ(two.Phase, s.Phase2) << "step " << i;
        EXPECT_EQ(SoundSlotInfo(26).StartCount - puffs, s.Puffs) << "step " << i;
    }
    EXPECT_FLOAT_EQ(one.Position, 10.75f);
    EXPECT_FLOAT_EQ(two.Position, 9.0f);
    EXPECT_EQ(two.PuffPhase, 15) << "section 2 keeps no puff";
}

// A vehicle whose air motor steps through other phases passes a table of
// its own; the ChS4's is the default.
TEST_F(AirMotorTest, AVehicleMayPassATableOfItsOwn) {
    using air_motor::Valve;
    air_motor::PhaseTable reversed = air_motor::StandardPhases;
    std::swap(reversed.Forward, reversed.Backward);
    Section section;
    section.Phase = 10;
    air_motor::Drive drive = section.DriveWith(5, 0, true);
    drive.Table = &reversed;
    air_motor::StepMotor(drive);
    EXPECT_EQ(section.Phase, 15) << "the forward row of 10 is now tried after the backward ones, and still fits";
    EXPECT_FLOAT_EQ(section.Position, 9.75f) << "but counts as a step back";
}

}  // namespace
