/*
 * Tests the diesel model in three parts. First, the field steps that the generator force switches
 * through with speed, each switch starting one sound. Second, the generator force and power by
 * notch and speed. Third, the oil and water temperatures stepped by fuel rate. Tep70GeneratorForce
 * reads and updates section 1's FieldStep, so each case sets that first.
 */
#include "dynamics/diesel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sound/sound.h"
#include "state/registries.h"
#include "tests/dynamics/helpers/traction_fixture.h"

namespace {

class DieselTest : public TractionTest {
protected:
    void SetUp() override {
        TractionTest::SetUp();
        AddSection(1, 0, 0, 0, 0, 0);
        // Each test starts in the lowest field step, 1.0.
        LocoSections[1].FieldStep = 1.0f;
    }
};

TEST_F(DieselTest, Tep70FieldTransitionsWithOneSoundEach) {
    struct Step {
        float speed;
        float field;
        int sounds;  // started by this call
    } run[] = {
        {60, 1.0f, 0},  {80, 1.2f, 1},  {100, 1.2f, 0}, {115, 1.4f, 1}, {90, 1.4f, 0},
        {70, 1.2f, 1},  {55, 1.2f, 0},  {45, 1.0f, 1},  {30, 1.0f, 0},
        // Through both transitions in one call: two switches, two sounds.
        {120, 1.4f, 2}, {40, 1.0f, 2},
    };
    int total = 0;
    // The run shows hysteresis. Rising, 1.0 goes to 1.2 above 60 and by 80, and 1.2 to 1.4 above
    // 100 and by 115. Falling, 1.4 holds at 90 and drops by 70, and 1.2 holds at 55 and drops by
    // 45.
    for (const Step& step : run) {
        // Sounds are counted as the rise in the slot's StartCount across one call.
        int32_t before = SoundSlotInfo(FieldTransitionSoundSlot).StartCount;
        Tep70GeneratorForce(10.0f, step.speed);
        EXPECT_FLOAT_EQ(LocoSections[1].FieldStep, step.field) << step.speed;
        EXPECT_EQ(SoundSlotInfo(FieldTransitionSoundSlot).StartCount - before, step.sounds) << step.speed;
        total += step.sounds;
    }
    // Nothing else was started.
    for (int slot = 0; slot < SoundSlotCount; ++slot)
        EXPECT_EQ(SoundSlotInfo(slot).StartCount, slot == FieldTransitionSoundSlot ? total : 0) << slot;
}

TEST_F(DieselTest, Tep70GeneratorForceByNotchAndSpeed) {
    struct Case {
        const char* name;
        float notch, speed;
        double force, power;
    } cases[] = {
        {"notch 0", 0, 0, 0, 0},
        {"standing: the starting limit", 15, 0, (1464.3 * 15 + 7535.7) * 0.00981 / 6, 3.52 * 225 + 131.9 * 15},
        {"at speed in the first transition", 15, 100,
         0.85 * (3.52 * 225 + 131.9 * 15) * 1.2 / (100 / 3.6 + 0.01) / 6, 3.52 * 225 + 131.9 * 15},
    };
    // Power at notch n is 3.52n² + 131.9n, which gives 2770.5 at 15. Standing, the force is the
    // starting limit (1464.3 × 15 + 7535.7) × 0.00981 / 6 ≈ 48.23. At 100 km/h it is 0.85 × 2770.5
    // × 1.2 / (27.78 + 0.01) / 6 ≈ 16.95, using field step 1.2.
    for (const Case& c : cases) {
        LocoSections[1].FieldStep = 1.0f;
        float force = Tep70GeneratorForce(c.notch, c.speed);
        EXPECT_TRUE(std::isfinite(force)) << c.name;
        EXPECT_NEAR(force, c.force, 1e-3) << c.name;
        EXPECT_NEAR(LocoSections[1].GeneratorPower, c.power, 1e-2) << c.name;
    }
}

TEST_F(DieselTest, TemperaturesFollowTheFuelRate) {
    // Without fuel both relax towards the ambient 30 deg C, water in 1000
    // calls, oil in 1200.
    float oil = 80.0f, water = 90.0f;
    StepDieselTemperatures(oil, water, 0.0f);
    // One call moves water a thousandth of its gap to 30, that is 60/1000 from 90, and oil a
    // 1200th, 50/1200 from 80.
    EXPECT_NEAR(water, 90.0 - 60.0 / 1000, 1e-4);
    EXPECT_NEAR(oil, 80.0 - 50.0 / 1200, 1e-4);
    for (int i = 0; i < 1000; ++i) StepDieselTemperatures(oil, water, 0.0f);
    // After 1001 calls in all, the gap must match geometric decay at those rates.
    EXPECT_NEAR(water - 30.0, (90.0 - 30.0) * std::pow(1 - 1e-3, 1001), 0.05);
    EXPECT_NEAR(oil - 30.0, (80.0 - 30.0) * std::pow(1 - 1.0 / 1200, 1001), 0.05);

    // 0.05 kg/s of fuel holds the water at 78.14 and the oil at 73.45 deg C.
    oil = water = 60.0f;
    StepDieselTemperatures(oil, water, 0.05f);
    EXPECT_NEAR(water, 60.0181, 1e-3);
    EXPECT_NEAR(oil, 60.0112, 1e-3);
    for (int i = 0; i < 30000; ++i) StepDieselTemperatures(oil, water, 0.05f);
    EXPECT_NEAR(water, 78.143, 0.02);
    EXPECT_NEAR(oil, 73.448, 0.02);

    // A negative fuel rate counts as none.
    oil = water = 60.0f;
    StepDieselTemperatures(oil, water, -0.0727f);
    // Negative fuel gives the water the no-fuel step of 30/1000 from 60.
    EXPECT_NEAR(water, 60.0 - 30.0 / 1000, 1e-4);
    EXPECT_TRUE(std::isfinite(oil));
}

}  // namespace
