#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "program/reset.h"
#include "render/trackside_events.h"
#include "route/route_objects.h"
#include "route/track.h"
#include "route/troubles.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"
#include "tests/route/route_test_support.h"
#include "tests/support/fake_engine.h"

namespace {

constexpr double ElementLength = 35.0;  // no placed point falls on an element's end
constexpr int32_t Head = 100;

double StartX(int32_t element) { return (element - 1) * ElementLength; }

// A straight line along +x; the locomotive at the start of element 100 with
// twenty wagons behind it; one scenery object for the world pass to hand in.
class TracksideEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllState();
        InstallFakeEngine();
        RegisterTroubles();
        UseRoute(1);
        WagonsAmount = 20;
        AddWorldObject("tree", 0, 0, 0, 0, 0);
    }
    void TearDown() override { ResetAllState(); }

    static void UseRoute(int route) {
        Route = route;
        RouteDirection = route == 1 ? 1 : -1;
        UseTrackLines(StraightTrackLines(300, ElementLength), StraightTrackLines(300, ElementLength, 4.1));
        CurrentTrackElement = Head;
        if (SectionCount == 0) AddSection(2, 0, 0, 0, 0, 0);
        LocoSections[1].PosX = StartX(Head);
        LocoSections[1].PosY = route == 1 ? 0.0 : 4.1;
    }

    static void Pass() { HandleTracksideEvents(WorldObjects[1]); }

    struct Placed {
        std::string Name;
        double X, Y;
    };
    // What the events added behind the first object.
    static std::vector<Placed> PlacedObjects() {
        std::vector<Placed> placed;
        for (int32_t i = 2; i <= WorldObjectCount; ++i) {
            const WorldObject& object = WorldObjects[i];
            placed.push_back({object.Name, object.X - StartX(Head), object.Y});
        }
        return placed;
    }
};

TEST_F(TracksideEventsTest, WiresSwayWithTheDistanceTravelled) {
    struct Case {
        const char* Name;
        const char* Object;
        int Route;
        bool Rock, Burnt;
        double Odometer;
        std::vector<std::vector<double>> Offsets;
    };
    const Case cases[] = {
        {"RockingWire", "wire_l", 1, true, false, 7.5, {{0.5, 0, 0}}},
        {"RockingWireHalfAPeriodOn", "wire_l", 1, true, false, 22.5, {{-0.5, 0, 0}}},
        {"NotAWire", "tree", 1, true, true, 7.5, {}},
        {"BurntPantographShakesTheDrivenWire", "wi_r", 1, false, true, 2.5, {{0.25, 0, 0}}},
        {"ButNotTheOtherTracks", "wi_l", 1, false, true, 2.5, {}},
        {"OnTrack2TheLeftWire", "wi_l", 2, false, true, 2.5, {{0.25, 0, 0}}},
        {"BothAddUp", "wi_r", 1, true, true, 2.5, {{0.25, 0, 0}, {0.25, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ResetAllState();
        InstallFakeEngine();
        RegisterTroubles();
        UseRoute(c.Route);
        AddWorldObject(c.Object, 0, 0, 0, 0, 0);
        Odometer = c.Odometer;
        CabHeading = 0;
        LocoSections[1].PantographHeight1 = 1.0;
        SetTroubleState(2, c.Rock ? 1 : 0);
        SetTroubleState(63, c.Burnt ? 1 : 0);
        ClearFakeCalls();
        Pass();
        std::vector<FakeCall> calls = FakeCallsOf("Position3D");
        ASSERT_EQ(calls.size(), c.Offsets.size());
        for (std::size_t i = 0; i < calls.size(); ++i)
            for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(calls[i].Args[axis], c.Offsets[i][axis], 1e-6);
    }
    // Across the line the cab looks along: heading 90 sways along -y.
    ResetAllState();
    InstallFakeEngine();
    RegisterTroubles();
    UseRoute(1);
    AddWorldObject("wire", 0, 0, 0, 0, 0);
    SetTroubleState(2, 1);
    Odometer = 7.5;
    CabHeading = 90;
    Pass();
    std::vector<FakeCall> calls = FakeCallsOf("Position3D");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NEAR(calls[0].Args[0], 0.0, 1e-6);
    EXPECT_NEAR(calls[0].Args[1], -0.5, 1e-6);
}

TEST_F(TracksideEventsTest, TheObjectHandedInMayMoveWhileObjectsArePlaced) {
    WorldObjects.shrink_to_fit();
    for (int trouble : {3, 55, 12, 13, 14, 67, 8, 44, 51, 48}) SetTroubleState(trouble, 1);
    HandleTracksideEvents(WorldObjects[1]);
    EXPECT_EQ(WorldObjects[1].Name, "tree");
    EXPECT_EQ(WorldObjectCount, 1 + 1 + 2 + 4 + 1 + 3 + 1 + 1);
}

}  // namespace
