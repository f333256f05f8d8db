/*
 * Runs the per-second heating step on one heated device (record 1 on element 60) with a fan on
 * element 70, and checks the heat, heat state, burnt count and smoke level it leaves. Supply and
 * return marks are set by hand before each step, so each test controls exactly what the step
 * reads.
 */
#include "circuits/heating.h"

#include <gtest/gtest.h>

#include "route/troubles.h"
#include "state/registries.h"
#include "tests/circuits/circuit_test_support.h"

using namespace circuit_test;

namespace {

// Device element 60 (a motor), fan element 70; the marks are set by hand,
// as the circuit step would leave them.
class HeatingTest : public CircuitTest {
protected:
    void SetUp() override {
        CircuitTest::SetUp();
        AddElements({{60, 100, 10, 1}, {70, 100, 0, 1}});
    }
    static void AddDevice(float rise, float fall, FlagSource cooling = FlagSource()) {
        AddHeatedElement(1, 0, 0, 10, 10, rise, fall, 60, std::move(cooling));
    }
    static HeatedElement& Device() { return HeatedElements[1]; }
    static void Marks(uint8_t supply, uint8_t ret) {
        Element(60).SupplyMark = supply;
        Element(60).ReturnMark = ret;
    }
    // Returns the step on which the heat state turns 1, or 0 if it hasn't after 200 steps. Marks
    // are set again each step because a burn rewrites the return mark. The burnt count is cleared
    // each time, so on return it holds that step's count alone.
    static int SecondsUntilBurnt(uint8_t ret) {
        for (int second = 1; second <= 200; ++second) {
            Marks(1, ret);
            BurntElementCount = 0;
            StepElementHeating();
            if (Device().HeatState == 1) return second;
        }
        return 0;
    }
};

}  // namespace

TEST_F(HeatingTest, SuppliedDeviceBurnsOnTheFiftiethSecondAndFasterWithAShort) {
    struct Case {
        const char* name;
        uint8_t ret;
        int burnsAt;
    } cases[] = {
        {"carrying current", 1, 50},
        {"supplied without return", 0, 50},
        {"shorted behind it", 2, 17},
    };
    for (const Case& c : cases) {
        ResetRegistries();
        AddDevice(2.0f, 2.0f);
        // A rise of 2 per step burns on step 50 whether or not the return is marked; a return mark
        // of 2 burns on step 17.
        EXPECT_EQ(SecondsUntilBurnt(c.ret), c.burnsAt) << c.name;
        EXPECT_EQ(BurntElementCount, 1) << c.name;
    }
}

TEST_F(HeatingTest, DeviceAtExactlyOneHundredStillHeatsAndBurns) {
    AddDevice(2.0f, 2.0f);
    Device().Heat = 100.0f;
    Marks(1, 1);
    StepElementHeating();
    // Heat at 100 is not capped: the full rise of 2 is added.
    EXPECT_FLOAT_EQ(Device().Heat, 102.0f);
    EXPECT_EQ(Device().HeatState, 1);
}

TEST_F(HeatingTest, RunningFanHoldsTheHeatOfASuppliedDevice) {
    AddDevice(2.0f, 2.0f, SupplyMarkOf(70));
    Device().Heat = 50.0f;
    for (int second = 0; second < 30; ++second) {
        Marks(1, 1);
        Element(70).SupplyMark = 1;
        StepElementHeating();
    }
    // Supplied with the fan running, the rise of 2 and the fan's fall of 2 cancel, so thirty steps
    // leave 50.
    EXPECT_FLOAT_EQ(Device().Heat, 50.0f);
    // Fan off and supply off: natural cooling only.
    Marks(0, 0);
    Element(70).SupplyMark = 0;
    StepElementHeating();
    EXPECT_FLOAT_EQ(Device().Heat, 49.5f);
    // The fan cools an unsupplied device on top of that, and the tests come
    // before the subtraction, so it can end below 0.
    Device().Heat = 1.0f;
    Element(70).SupplyMark = 1;
    StepElementHeating();
    // 1.0, less natural cooling of 0.5, less the fan's 2.0, gives -1.5.
    EXPECT_FLOAT_EQ(Device().Heat, -1.5f);
}

TEST_F(HeatingTest, BurntDeviceShortsItsElementAndAPutOutFireBreaksOutAgain) {
    AddDevice(2.0f, 2.0f);
    Device().HeatState = 2;
    Device().Heat = 80.0f;
    Marks(0, 0);
    StepElementHeating();
    EXPECT_EQ(Device().HeatState, 2);
    EXPECT_EQ(BurntElementCount, 0);
    // Unsupplied, state 2 only cools by 0.5 and counts no burn.
    EXPECT_FLOAT_EQ(Device().Heat, 79.5f);

    Marks(1, 1);
    StepElementHeating();
    EXPECT_EQ(Device().HeatState, 1);
    // Catching fire again puts return mark 2 on element 60 and counts one burnt element.
    EXPECT_EQ(Element(60).ReturnMark, 2);
    EXPECT_EQ(BurntElementCount, 1);
    // A burnt device never heats again until repaired.
    EXPECT_FLOAT_EQ(Device().Heat, 79.0f);

    ClearLocTroubles();
    EXPECT_EQ(Device().HeatState, 0);
}

TEST_F(HeatingTest, DeviceOnAnUnknownElementOnlyCools) {
    AddHeatedElement(1, 0, 0, 10, 10, 2.0f, 2.0f, 4040, FlagSource());
    Device().Heat = 10.0f;
    StepElementHeating();
    // 4040 is not registered: the step still applies the 0.5 cooling, and the empty record that
    // unknown ids reach takes no mark.
    EXPECT_FLOAT_EQ(Device().Heat, 9.5f);
    EXPECT_TRUE(EmptyRecordUntouched());
}

TEST_F(HeatingTest, SmokeRisesAndFallsTenPerSecond) {
    SmokeTarget = 100;
    std::vector<int32_t> levels;
    for (int second = 0; second < 11; ++second) {
        StepElementHeating();
        levels.push_back(SmokeLevel);
    }
    // Smoke moves 10 per step toward its target and holds there.
    EXPECT_EQ(levels, (std::vector<int32_t>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 100}));
    SmokeTarget = 0;
    for (int second = 0; second < 10; ++second) StepElementHeating();
    EXPECT_EQ(SmokeLevel, 0);
    StepElementHeating();
    EXPECT_EQ(SmokeLevel, 0);
}
