#include "dynamics/safety_kon.h"

#include <gtest/gtest.h>

#include "platform/cp1251.h"
#include "tests/dynamics/helpers/safety_fixture.h"

namespace {

class KonTest : public SafetyTest {};

}  // namespace

TEST_F(KonTest, TwelveSecondsOfRunningWithTheDeviceOffDrainTheChamber) {
    struct Row {
        int step;
        int counter;
        double timer;
        bool message;
    } rows[] = {
        {1, 119, 8.0, false}, {119, 1, 8.0, false}, {120, 0, 7.0, true},
        {127, 0, 0.0, true},  {128, 0, 0.0, true},  // not below an empty chamber
    };
    std::size_t next = 0;
    for (int s = 1; s <= 128; ++s) {
        StepKonMonitor(0, 1, 0.2f, 30.0f);
        if (next < std::size(rows) && rows[next].step == s) {
            const Row& row = rows[next++];
            EXPECT_EQ(KonIdleCounter, row.counter) << "step " << s;
            EXPECT_NEAR(EpkTimer, row.timer, 1e-9) << "step " << s;
            EXPECT_EQ(KlubMessage == "Срыв КОН"_cp, row.message) << "step " << s;
        }
    }
}

TEST_F(KonTest, DoesNothingWhileStandingBrakedSwitchedOnOrNotFitted) {
    struct Case {
        const char* name;
        uint8_t safetySwitch, enabled;
        float cylinder, speed;
        int counterAfter;
    } cases[] = {
        {"at 2 km/h", 0, 1, 0.2f, 2.0f, 120},
        {"brakes applied to 0.7", 0, 1, 0.7f, 30.0f, 120},
        {"device switched on", 1, 1, 0.2f, 30.0f, 120},
        {"not enabled: counter left alone", 0, 0, 0.2f, 30.0f, 5},
    };
    for (const Case& c : cases) {
        KonIdleCounter = 5;
        EpkTimer = 8.0;
        KlubMessage.clear();
        for (int s = 0; s < 200; ++s) StepKonMonitor(c.safetySwitch, c.enabled, c.cylinder, c.speed);
        EXPECT_EQ(KonIdleCounter, c.counterAfter) << c.name;
        EXPECT_EQ(EpkTimer, 8.0) << c.name;
        EXPECT_TRUE(KlubMessage.empty()) << c.name;
    }
}

TEST_F(KonTest, WithTheSpeedControlSwitchedOffTheWatchdogBrakesTheTrain) {
    // The cab's order: speed control first, then the watchdog. The device is
    // off, so only the watchdog can bring the chamber down.
    int firstVent = 0;
    for (int s = 1; s <= 200 && firstVent == 0; ++s) {
        const float before = pipe.Pressure;
        StepAlsnSpeedControl(0, 1, 1, 30.0f, 0, 0, pipe, main, 1, 1);
        StepKonMonitor(0, 1, 0.2f, 30.0f);
        if (pipe.Pressure < before) firstVent = s;
    }
    // Meanwhile the chamber has filled to the 9 atm reference. From step 120
    // the watchdog takes 1.0 a step against the 0.07 refill, so the EPK
    // vents within ten steps.
    EXPECT_GT(firstVent, 120);
    EXPECT_LE(firstVent, 130);
    EXPECT_EQ(EpkHeld, 0);
}
