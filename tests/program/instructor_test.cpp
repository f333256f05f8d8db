// The instructor at the keyboard, through whole process ticks: a trouble
// typed on the keypad puts a wagon on the line ahead, the signal behind its
// block closes at once, and the crash reset clears it away again; a fault
// typed with Home is repaired with Delete.
#include <gtest/gtest.h>

#include <initializer_list>
#include <mutex>

#include "program/process_tick.h"
#include "render/trackside_events.h"
#include "route/route_objects.h"
#include "route/signals.h"
#include "route/track.h"
#include "route/trouble_entry.h"
#include "route/troubles.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"
#include "tests/route/route_test_support.h"
#include "tests/support/frame_test_support.h"

namespace {

constexpr int32_t NumPad0 = 0x60, Home = 0x24, Delete = 0x2E;

// The signals fixture: two straight tracks of 30 elements of 100 m, track 1's
// signals at elements 5, 9, 13, 17, 21 and 25; the locomotive on element 2.
class InstructorTest : public frame_test::FrameTest {
protected:
    void SetUp() override {
        frame_test::FrameTest::SetUp();
        RegisterTroubles();
        Route = 1;
        RouteDirection = 1;
        LoadTrack(RouteFixture("signals"));
        LoadSignals(RouteFixture("signals"));
        ASSERT_EQ(MissingFileCount, 0);
        AddSections(1);
        LocoSections[1].PosX = 130.0;
        CurrentTrackElement = TailTrackElement = 2;
        AddWorldObject("tree", 0, 0, 0, 0, 0);
        UpdateSignalAspects();
    }
    static void Hold(std::initializer_list<int32_t> keys) {
        std::lock_guard lock(FakeMutex);
        Fake.KeysDown = keys;
    }
    static void Ticks(int count) {
        for (int i = 0; i < count; ++i) RunProcessTick();
    }
    static void Type(int32_t modifier, const char* digits) {
        for (const char* d = digits; *d; ++d) {
            Hold({modifier, NumPad0 + (*d - '0')});
            Ticks(1);
            Hold({modifier});
            Ticks(10);
        }
        Hold({});
        Ticks(1);
    }
    static const WorldObject* Find(const std::string& name) {
        for (int32_t i = 1; i <= WorldObjectCount; ++i)
            if (WorldObjects[i].Name == name) return &WorldObjects[i];
        return nullptr;
    }
};

TEST_F(InstructorTest, AWagonOnTheLineAppearsClosesItsBlockAndGoesAfterTheCrashReset) {
    ASSERT_EQ(Signals[2].Aspect, 4);
    Type(VkControl, "11");  // "wagon_750"
    EXPECT_EQ(TroubleState(11), 1);
    EXPECT_EQ(Find("prep_wagon"), nullptr);

    // The next object the world pass draws puts it 750 m ahead.
    HandleTracksideEvents(WorldObjects[1]);
    EXPECT_EQ(TroubleState(11), 0);
    const WorldObject* wagon = Find("prep_wagon");
    ASSERT_NE(wagon, nullptr);
    EXPECT_NEAR(wagon->X, 880.0, 1e-6);
    EXPECT_EQ(wagon->Z, 0.0);
    EXPECT_EQ(BadTrackElement, 9);
    // Its block (elements 9 to 12) ends at signal 3: signal 2 closes in the
    // next tick, not at the next five-second update.
    Ticks(1);
    EXPECT_EQ(Signals[2].Aspect, 1);

    // F5 after a crash takes the wagon away and opens the line again.
    Hold({VkF5});
    Ticks(1);
    Hold({});
    EXPECT_EQ(Find("prep_wagon")->Z, -20.0);
    EXPECT_EQ(ObstacleX, 0.0);
    EXPECT_EQ(BadTrackElement, 0);
    Ticks(1);
    EXPECT_EQ(Signals[2].Aspect, 4);
}

TEST_F(InstructorTest, AFaultTypedWithHomeIsRepairedWithDelete) {
    Type(Home, "123");
    ASSERT_EQ(LocTroubleCount(), 1);
    EXPECT_EQ(LocTroublesSnapshot()[1].ElementId, 123);
    Ticks(20);  // the guard of other keys runs out
    Hold({Delete});
    Ticks(1);
    Hold({});
    EXPECT_EQ(LocTroubleCount(), 0);
}

}  // namespace
