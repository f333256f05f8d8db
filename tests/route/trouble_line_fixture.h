// The straight line the trouble objects are placed along, shared by the
// route's placing tests and the drawing's trackside-event tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/reset.h"
#include "route/route_objects.h"
#include "route/track.h"
#include "route/troubles.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"
#include "tests/route/route_test_support.h"
#include "tests/support/fake_engine.h"

// A straight line along +x; the locomotive at the start of element 100 with
// twenty wagons behind it; one scenery object ahead of what is placed.
class TroubleLineTest : public ::testing::Test {
protected:
    static constexpr double ElementLength = 35.0;  // no placed point falls on an element's end
    static constexpr int32_t Head = 100;

    static double StartX(int32_t element) { return (element - 1) * ElementLength; }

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

    struct Placed {
        std::string Name;
        double X, Y;
    };
    // What was added behind the first object.
    static std::vector<Placed> PlacedObjects() {
        std::vector<Placed> placed;
        for (int32_t i = 2; i <= WorldObjectCount; ++i) {
            const WorldObject& object = WorldObjects[i];
            placed.push_back({object.Name, object.X - StartX(Head), object.Y});
        }
        return placed;
    }
};
