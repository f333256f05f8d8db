// The ED4m's cab on the fake engine: the desk layout by unit number, the
// voltmeter's needle in each layout, the smoothed handles, the lamps of
// each layout, the beam, and a pantograph on every motor car from outside.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dynamics/brake_valves.h"
#include "dynamics/car_placement.h"
#include "dynamics/train_brakes.h"
#include "state/process_state.h"
#include "state/resources.h"
#include "tests/vehicles/ed4m/ed4m_fixture.h"

namespace {

int CallsNamed(const char* name) {
    int count = 0;
    for (const FakeCall& call : Fake.Calls) count += call.Name == name ? 1 : 0;
    return count;
}

class Ed4mCab : public Ed4mTest {
protected:
    void DrawCab() {
        AnimationFrameFactor = 100.0f;  // drawn values jump to their targets
        Fake.Calls.clear();
        ed4m_DrawCab();
    }
};

TEST_F(Ed4mCab, LayoutAndVoltmeterByUnitNumber) {
    struct Case {
        const char* Number;
        bool GaugeBlock;
        double Voltmeter;  // degrees at 3.3 kV
    };
    const Case cases[] = {{"163", false, -74.25}, {"164", true, -73.4}};
    for (const Case& c : cases) {
        Load(c.Number);
        Ed4mPantographVoltage = 3.3;
        DrawCab();
        EXPECT_EQ(DrawingsOf(LocoModels[4]).size(), c.GaugeBlock ? 1u : 0u) << c.Number;
        const std::vector<CabDrawing> needle = DrawingsOf(LocoModels[8]);
        ASSERT_EQ(needle.size(), 1u) << c.Number;
        EXPECT_NEAR(needle[0].Y, c.Voltmeter, 1e-4) << c.Number;
        // Four pressure needles on two dials.
        EXPECT_EQ(DrawingsOf(LocoModels[5]).size(), 4u) << c.Number;
    }
}

// The handles follow the controller (14 degrees a position) and the
// reverser (30), smoothed at AnimationFrameFactor / TicksPerSecond a frame.
TEST_F(Ed4mCab, HandlesFollowTheirPositionsSmoothed) {
    Ed4mControllerPosition = 3;
    Bogies[1].Direction = 1;
    DrawCab();
    EXPECT_NEAR(DrawingsOf(LocoModels[7])[0].Z, 42.0, 1e-9);
    EXPECT_NEAR(DrawingsOf(LocoModels[6])[0].Z, 30.0, 1e-9);
    Bogies[1].Direction = -1;
    AnimationFrameFactor = 20.0f;
    Fake.Calls.clear();
    ed4m_DrawCab();
    EXPECT_NEAR(DrawingsOf(LocoModels[6])[0].Z, 0.0, 1e-9);  // half way from 30 to -30
}

TEST_F(Ed4mCab, LampsOfEachLayout) {
    // Breaker open, doors closed, EPT on and braking.
    DoorsClosedSide1 = DoorsClosedSide2 = 1;
    EptPowerOn = 1;
    EptCommand = EptBrake;
    Ed4mPantographVoltage = 3.3;
    DrawCab();
    const int lit[] = {16, 18, 22, 27};
    const int dark[] = {17, 19, 20, 21, 23};
    for (int model : lit) EXPECT_EQ(DrawingsOf(LocoModels[static_cast<std::size_t>(model)]).size(), 1u) << model;
    for (int model : dark) EXPECT_EQ(DrawingsOf(LocoModels[static_cast<std::size_t>(model)]).size(), 0u) << model;
    EXPECT_EQ(CallsNamed("DrawSphere"), 0);

    // The second layout lights the same four as spheres.
    Load("164");
    DoorsClosedSide1 = DoorsClosedSide2 = 1;
    EptPowerOn = 1;
    EptCommand = EptBrake;
    Ed4mPantographVoltage = 3.3;
    DrawCab();
    EXPECT_EQ(CallsNamed("DrawSphere"), 4);
    for (int model : lit) EXPECT_EQ(DrawingsOf(LocoModels[static_cast<std::size_t>(model)]).size(), 0u) << model;
}

TEST_F(Ed4mCab, BodyAndWheelsetsOnlyFromOutside) {
    DrawCab();
    EXPECT_EQ(DrawingsOf(LocoModels[1]).size(), 0u);
    ViewMode = 1;
    DrawCab();
    EXPECT_EQ(DrawingsOf(LocoModels[1]).size(), 1u);
    ViewMode = 0;
}

// One pantograph on each motor car, at the car 4.5 m up, its head 1.4 m
// higher raised than lowered.
TEST_F(Ed4mCab, PantographOnEveryMotorCar) {
    auto heads = [] {
        // The pantograph's pose, then its head's place in it.
        std::vector<double> poses, headHeights;
        bool inPose = false;
        for (const FakeCall& call : Fake.Calls) {
            if (call.Name != "Position3D") continue;
            if (call.Args[2] == 4.5) {
                poses.push_back(call.Args[0]);
                inPose = true;
            } else if (inPose) {
                headHeights.push_back(call.Args[2]);
                inPose = false;
            }
        }
        return std::make_pair(poses, headHeights);
    };
    for (int32_t k = 1; k <= WagonsAmount; ++k) {
        Wagons[static_cast<std::size_t>(k)].DrawX = 100.0 * k;
        Wagons[static_cast<std::size_t>(k)].Z = 0.0;
    }
    Fake.Calls.clear();
    ed4m_DrawExterior();
    const auto [lowered, loweredHeads] = heads();
    Ed4mPantographRaised = 1;
    Fake.Calls.clear();
    ed4m_DrawExterior();
    const auto [raised, raisedHeads] = heads();
    ASSERT_EQ(raised, (std::vector<double>{100.0, 200.0}));
    ASSERT_EQ(lowered, raised);
    ASSERT_EQ(raisedHeads.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) EXPECT_NEAR(raisedHeads[k] - loweredHeads[k], 1.4, 1e-6) << k;
}

}  // namespace
