/*
 * Checks the per-object pass HandleTracksideEvents through the calls it makes to a fake engine.
 * Each case resets all state, installs the fake, registers the troubles, picks a route and adds
 * one object, then switches troubles 2 and 63 and reads back the Position3D offsets. The last test
 * switches on many troubles at once, so objects are added while the first is held by reference.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "render/trackside_events.h"
#include "tests/route/trouble_line_fixture.h"

namespace {

class TracksideEventsTest : public TroubleLineTest {
protected:
    static void Pass() { HandleTracksideEvents(WorldObjects[1]); }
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
    // Offsets lists each expected Position3D call in order, and an empty list means nothing is
    // moved; odometers 7.5 and 22.5, 15 m apart, sway 0.5 m to opposite sides.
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
        // A reset per case keeps the previous object and trouble states out; clearing the fake
        // calls just before the pass leaves only its own calls.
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
    // With no spare capacity, the first object a trouble adds reallocates the vector under the
    // reference handed in.
    WorldObjects.shrink_to_fit();
    for (int trouble : {3, 55, 12, 13, 14, 67, 8, 44, 51, 48}) SetTroubleState(trouble, 1);
    HandleTracksideEvents(WorldObjects[1]);
    EXPECT_EQ(WorldObjects[1].Name, "tree");
    // 14 objects: the starting one and 13 placed by the troubles.
    EXPECT_EQ(WorldObjectCount, 1 + 1 + 2 + 4 + 1 + 3 + 1 + 1);
}

}  // namespace
