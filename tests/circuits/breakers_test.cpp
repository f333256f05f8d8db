#include "circuits/breakers.h"

#include <gtest/gtest.h>

#include "state/cab_views.h"
#include "tests/circuits/circuit_test_support.h"

using namespace circuit_test;

namespace {

// Breaker element 20 feeds a load-free wire 21 to the return: a short
// behind the breaker. Switch 19 in front of it lets the test cut the supply.
class BreakerTest : public CircuitTest {
protected:
    void SetUp() override {
        CircuitTest::SetUp();
        AddElements({{19, 100, 0, 1}, {20, 19, 0, 1}, {21, 20, 0, 1}});
        AddLinks({{21, 999, 1}});
        // Panel 1 drawn at (100, 200); the breaker at (10, 20) on it, scale 0.5.
        CabViews.emplace_back();
        CabViewCount = 1;
        CabViews[1].X = 100;
        CabViews[1].Y = 200;
    }
    void AddBreaker(uint8_t kind) { AddRelay(20, 10, 20, 1, 1, kind, 0.5f); }
    static Relay& Breaker() { return Relays[1]; }
    static void ClickBreaker() {
        OpenCabView = 1;
        Fake.MouseX = 120;
        Fake.MouseY = 240;
        Fake.LeftButton = true;
        StepCircuits();
        Fake.LeftButton = false;
    }
    static void CutSupply() {
        VehicleLogic = [] { SetElementClosed(19, 0); };
    }
};

}  // namespace

TEST_F(BreakerTest, ShortBehindABreakerTripsItAfterFortyOneSteps) {
    AddBreaker(1);
    int trippedAt = 0;
    for (int step = 1; step <= 60 && trippedAt == 0; ++step) {
        StepCircuits();
        EXPECT_EQ(Element(20).ReturnMark, 1) << step;  // the breaker carries the short as 100 A
        if (Breaker().On == 0) trippedAt = step;
    }
    EXPECT_EQ(trippedAt, 41);
    EXPECT_EQ(Breaker().Overload, 123);
    // It trips after putting its state on the element, so the element opens
    // in the next step and the short is gone from the step after.
    StepCircuits();
    EXPECT_EQ(Element(20).Closed, 0);
    EXPECT_EQ(Element(21).SupplyMark, 1);
    StepCircuits();
    EXPECT_EQ(Element(21).SupplyMark, 0);
}

TEST_F(BreakerTest, HotBreakerCanBeClosedAgainOnlyBelowForty) {
    AddBreaker(1);
    CutSupply();
    Breaker().On = 0;
    Breaker().Overload = 46;
    // The click is judged before the same step cools the breaker.
    ClickBreaker();
    EXPECT_EQ(Breaker().On, 0);
    EXPECT_EQ(Breaker().Overload, 45);
    Steps(6);
    EXPECT_EQ(Breaker().Overload, 39);
    ClickBreaker();
    EXPECT_EQ(Breaker().On, 1);
    EXPECT_EQ(Element(20).Closed, 1);
}

TEST_F(BreakerTest, ClickSwitchesAnOnBreakerOffAndIsDebounced) {
    AddBreaker(3);
    CutSupply();
    OpenCabView = 1;
    Fake.MouseX = 120;
    Fake.MouseY = 240;
    Fake.LeftButton = true;
    StepCircuits();
    EXPECT_EQ(Breaker().On, 0);
    EXPECT_EQ(Element(20).Closed, 0);
    // Held down, it acts again only once the debounce of 3 has run out.
    StepCircuits();
    StepCircuits();
    EXPECT_EQ(Breaker().On, 0);
    StepCircuits();
    EXPECT_EQ(Breaker().On, 1);
}

TEST_F(BreakerTest, ClicksNeedTheOpenPanelTheInsideAndNoKeyDelay) {
    AddBreaker(1);
    CutSupply();
    struct Case {
        const char* name;
        int32_t view;
        int x, y;
        int32_t keyDelay;
    } cases[] = {
        {"another panel open", 0, 120, 240, 0},
        {"on the left edge", 1, 110, 240, 0},
        {"on the right edge", 1, 142, 240, 0},
        {"on the top edge", 1, 120, 220, 0},
        {"key delay running", 1, 120, 240, 5},
    };
    for (const Case& c : cases) {
        Breaker().On = 1;
        Breaker().ClickDebounce = 0;
        OpenCabView = c.view;
        KeyRepeatDelay = c.keyDelay;
        Fake.MouseX = c.x;
        Fake.MouseY = c.y;
        Fake.LeftButton = true;
        StepCircuits();
        EXPECT_EQ(Breaker().On, 1) << c.name;
    }
    // Just inside the far corner: 64 x 0.5 = 32 and 159 x 0.5 = 79.5.
    KeyRepeatDelay = 0;
    OpenCabView = 1;
    Fake.MouseX = 141;
    Fake.MouseY = 299;
    StepCircuits();
    EXPECT_EQ(Breaker().On, 0);
}

TEST_F(BreakerTest, TripFreeBreakerKeepsItsHandleOnWithOpenContacts) {
    AddBreaker(2);
    Steps(41);
    EXPECT_EQ(Breaker().On, 1);
    EXPECT_EQ(Breaker().Armed, 0);
    StepCircuits();
    EXPECT_EQ(Element(20).Closed, 0);
    // Switched off while still above the trip level, it trips free again at
    // once; cooled below it, the off breaker is re-armed.
    CutSupply();
    ClickBreaker();
    EXPECT_EQ(Breaker().On, 0);
    EXPECT_EQ(Breaker().Armed, 0);
    Steps(10);
    EXPECT_EQ(Breaker().Armed, 1);
    // Cool enough to switch on again, it closes its contacts.
    Breaker().Overload = 0;
    ClickBreaker();
    EXPECT_EQ(Breaker().On, 1);
    EXPECT_EQ(Element(20).Closed, 1);
}

TEST_F(BreakerTest, BreakerOnAnUnknownElementStillWorksItsHandle) {
    AddRelay(4242, 10, 20, 1, 1, 1, 0.5f);
    ClickBreaker();
    EXPECT_EQ(Relays[1].On, 0);
    EXPECT_TRUE(EmptyRecordUntouched());
}
