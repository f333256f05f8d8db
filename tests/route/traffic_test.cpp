#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "links/network.h"
#include "program/reset.h"
#include "route/scenario.h"
#include "route/scenario_progress.h"
#include "route/track.h"
#include "route/traffic.h"
#include "route/troubles.h"
#include "sound/sound.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/route/route_test_support.h"
#include "tests/support/fake_engine.h"

namespace {

constexpr double ElementLength = 30.0;
constexpr int32_t Elements = 700;  // 21 km: room for the runaway's 10 km and the 15 km of trouble 69
constexpr int32_t Head = 100;      // the driven train's element
constexpr double TrackSpacing = 4.1;

double StartX(int32_t element) { return (element - 1) * ElementLength; }

// Two straight parallel tracks along +x, track 2 4.1 m to the left; the
// driven train's head at element 100, its tail ten elements behind.
class TrafficTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllState();
        InstallFakeEngine();
        RegisterTroubles();
        UseRoute(1);
    }
    void TearDown() override { ResetAllState(); }

    static void UseRoute(int route, const std::vector<std::string>& track2 = {}) {
        Route = route;
        RouteDirection = route == 1 ? 1 : -1;
        UseTrackLines(StraightTrackLines(Elements, ElementLength),
                      track2.empty() ? StraightTrackLines(Elements, ElementLength, TrackSpacing) : track2);
        CurrentTrackElement = Head;
        TailTrackElement = Head - 10 * RouteDirection;
        if (SectionCount == 0) AddLocomotiveSection(StartX(Head), 0.0);
    }

    // The traffic train with cars of the given lengths, car 1 at the start
    // of an element of the copy track.
    static void PutTraffic(int32_t element, double speed, const std::vector<double>& lengths = {20.0}) {
        TrafficTrain.Element = element;
        TrafficTrain.Speed = speed;
        TrafficTrain.CarCount = static_cast<uint8_t>(lengths.size());
        for (std::size_t k = 0; k < lengths.size(); ++k) TrafficTrain.Cars[k + 1].Length = lengths[k];
        TrafficTrain.Cars[1].X = TrackArrays[3][element].X1;
        TrafficTrain.Cars[1].Y = TrackArrays[3][element].Y1;
    }

    static void Steps(int count) {
        for (int i = 0; i < count; ++i) StepTraffic();
    }
};

TEST_F(TrafficTest, AResetPutsTheCoachAheadAtTheSpeedOfTheMode) {
    struct Case {
        const char* Name;
        int Route;
        uint8_t Mode;
        double Speed;  // m/s
        double X;      // car 1 after the reset
    };
    const Case cases[] = {
        {"FreeDriving", 1, 0, 80 / 3.6, StartX(Head) + 1000},
        {"FewEvents", 1, 1, 40 / 3.6, StartX(Head) + 1000},
        {"SomeEvents", 1, 2, 70 / 3.6, StartX(Head) + 1000},
        {"ManyEvents", 1, 3, 100 / 3.6, StartX(Head) + 1000},
        // A scenario keeps the speed the train had: none yet.
        {"ScenarioKeepsItsSpeed", 1, 4, 0.0, StartX(Head) + 1000},
        {"Track2RunsTheOtherWay", 2, 2, 70 / 3.6, StartX(Head) - 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ResetAllState();
        RegisterTroubles();
        UseRoute(c.Route);
        scenery = c.Mode;
        ResetTraffic();
        EXPECT_DOUBLE_EQ(TrafficTrain.Speed, c.Speed);
        EXPECT_EQ(TrafficTrain.CarCount, 1);
        EXPECT_EQ(TrafficTrain.Cars[1].Name, "plac_wagon");
        EXPECT_NEAR(TrafficTrain.Cars[1].X, c.X, 1e-6);
        EXPECT_EQ(TrafficTrain.Element, static_cast<int32_t>(std::floor(c.X / ElementLength)) + 1);
        // Both trains face their running direction: along +x on route 1.
        EXPECT_EQ(TrafficTrain.Cars[1].AngleZ, c.Route == 1 ? 0.0 : 180.0);

        // The oncoming multiple unit is made up but not placed.
        ASSERT_EQ(PartnerTrain.CarCount, 5);
        const char* names[] = {"", "er9_gol", "er9_pric", "er9_pric", "er9_pric", "er9_hv"};
        for (int k = 1; k <= 5; ++k) {
            EXPECT_EQ(PartnerTrain.Cars[k].Name, names[k]);
            EXPECT_EQ(PartnerTrain.Cars[k].Length, 21.0);
        }
        EXPECT_EQ(PartnerTrain.Cars[3].Pantograph1.RaiseHeight, 1.5f);
        EXPECT_EQ(PartnerTrain.Cars[2].Pantograph1.RaiseHeight, 0.2f);
        EXPECT_EQ(PartnerTrain.Cars[4].Pantograph1.BaseHeight, 4.4f);
        EXPECT_EQ(PartnerTrain.Cars[1].X, 0.0);
        EXPECT_EQ(PartnerTrain.Speed, 22.0);
    }
}

TEST_F(TrafficTest, ANewObjectKindIsBoundAfresh) {
    TrafficTrain.CarCount = 1;
    TrafficTrain.Cars[1].Name = "sample_loco";
    TrafficTrain.Cars[1].Model = 12;
    TrafficTrain.Cars[1].ModelBound = TrafficTrain.Cars[1].TextureBound = 1;
    SetTroubleState(39, 1);  // "reset_traffic"
    StepTraffic();
    EXPECT_EQ(TroubleState(39), 0);
    EXPECT_EQ(TrafficTrain.Cars[1].Name, "plac_wagon");
    EXPECT_EQ(TrafficTrain.Cars[1].Model, 0);
    EXPECT_EQ(TrafficTrain.Cars[1].ModelBound, 0);
    EXPECT_EQ(TrafficTrain.Cars[1].TextureBound, 0);
}

TEST_F(TrafficTest, TheInstructorChangesTheTrafficSpeedByTwentyKmh) {
    struct Case {
        const char* Name;
        int Trouble;
        double Before, After;  // km/h
    };
    const Case cases[] = {
        {"Faster", 40, 50, 70},
        {"Slower", 41, 50, 30},
        {"SlowerFromTenRunsBackwards", 41, 10, -10},
        {"SlowerAtAStandStays", 41, 0, 0},
        {"SlowerWhileBackingStops", 41, -5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        PutTraffic(Head + 50, c.Before / 3.6);
        SetTroubleState(c.Trouble, 1);
        StepTraffic();
        EXPECT_EQ(TroubleState(c.Trouble), 0);
        EXPECT_NEAR(TrafficTrain.Speed * 3.6, c.After, 1e-9);
        EXPECT_NEAR(TrafficTrain.StepDistance, TrafficTrain.Speed / 40.0, 1e-12);
    }
}

TEST_F(TrafficTest, TheTrafficTrainWaitsBehindTheDrivenTrainUnlessItsTailIsOnASiding) {
    struct Case {
        const char* Name;
        int Route;
        int32_t Offset;  // traffic element relative to the tail, in the running direction
        float TailShift;
        bool Moves;
    };
    // The tail stands 10 elements behind the head.
    const Case cases[] = {
        {"AheadOfTheHead", 1, 11, 0.0f, true},
        {"AtTheHead", 1, 10, 0.0f, false},
        {"JustBehindTheTail", 1, -5, 0.0f, false},
        {"ThirtyBehindTheTail", 1, -30, 0.0f, false},
        {"ThirtyOneBehindTheTail", 1, -31, 0.0f, true},
        {"TailOnASiding", 1, -5, 4.5f, true},
        {"TailShiftedFourMetres", 1, -5, 4.0f, false},
        {"Track2AheadOfTheHead", 2, 11, 0.0f, true},
        {"Track2ThirtyBehindTheTail", 2, -30, 0.0f, false},
        {"Track2ThirtyOneBehindTheTail", 2, -31, 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        UseRoute(c.Route);
        EditTrackArrays()[DrivenTrack()][TailTrackElement].LateralShift = c.TailShift;
        int32_t element = TailTrackElement + c.Offset * RouteDirection;
        PutTraffic(element, 10.0);
        StepTraffic();
        double moved = TrafficTrain.Cars[1].X - StartX(element);
        EXPECT_NEAR(moved, c.Moves ? 0.25 * RouteDirection : 0.0, 1e-9);
    }
}

TEST_F(TrafficTest, CtrlUpRunsTheTrafficTrain401TimesAsFar) {
    PutTraffic(Head + 50, 10.0);
    {
        std::lock_guard lock(FakeMutex);
        Fake.KeysDown = {VkControl, VkUp};
    }
    StepTraffic();
    EXPECT_NEAR(TrafficTrain.Cars[1].X - StartX(Head + 50), 0.25 * 401, 1e-6);
}

TEST_F(TrafficTest, CarsFollowCarOneOnlyNearTheDrivenTrain) {
    // Near: each car its predecessor's length behind, on the copy track.
    PutTraffic(Head + 20, 0.0, {20.0, 15.0, 15.0});
    StepTraffic();
    EXPECT_NEAR(TrafficTrain.Cars[2].X, StartX(Head + 20) - 20, 1e-6);
    EXPECT_NEAR(TrafficTrain.Cars[3].X, StartX(Head + 20) - 35, 1e-6);
    EXPECT_EQ(TrafficTrain.Element, Head + 20);

    // Far: only the last car takes car 1's x and y, for the collision test.
    PutTraffic(Head + 40, 0.0, {20.0, 15.0, 15.0});
    TrafficTrain.Cars[2].X = 5.0;
    TrafficTrain.Cars[3].Z = 7.0;
    StepTraffic();
    EXPECT_EQ(TrafficTrain.Cars[2].X, 5.0);
    EXPECT_EQ(TrafficTrain.Cars[3].X, StartX(Head + 40));
    EXPECT_EQ(TrafficTrain.Cars[3].Z, 7.0);

    // On route 2 the cars trail towards higher elements and face -x.
    UseRoute(2);
    PutTraffic(Head - 20, 0.0, {20.0, 15.0});
    StepTraffic();
    EXPECT_NEAR(TrafficTrain.Cars[2].X, StartX(Head - 20) + 20, 1e-6);
    EXPECT_EQ(TrafficTrain.Cars[2].AngleZ, 180.0);
}

TEST_F(TrafficTest, RunawayWagonsRollBackUntilTheyHitTheTrain) {
    PutTraffic(Head + 50, 20.0, {20.0, 15.0});
    SetTroubleState(68, 1);  // "runaway_wagons"
    StepTraffic();
    EXPECT_EQ(TroubleState(68), 2);
    EXPECT_NEAR(TrafficTrain.Cars[1].X, StartX(Head) + 10000, 1e-6);
    StepTraffic();
    StepTraffic();
    // Whatever its speed, 0.5 m a tick towards the driven train.
    EXPECT_NEAR(TrafficTrain.Cars[1].X, StartX(Head) + 10000 - 1.0, 1e-6);
    CrashLevel = 1.0f;
    StepTraffic();
    EXPECT_NEAR(TrafficTrain.Cars[1].X, StartX(Head) + 10000 - 1.0, 1e-6);
}

TEST_F(TrafficTest, TroubleSixtyNineHoldsTheTrafficTrainFifteenKilometresAhead) {
    PutTraffic(Head + 5, 0.0);
    SetTroubleState(68, 2);
    SetTroubleState(69, 1);  // "udalenie"
    StepTraffic();
    EXPECT_EQ(TroubleState(68), 0);
    EXPECT_NEAR(TrafficTrain.Cars[1].X, StartX(Head) + 15000, 1e-6);
    TrafficTrain.Speed = 20.0;
    CurrentTrackElement = Head + 2;
    StepTraffic();  // still held there, from wherever the driven train is
    EXPECT_NEAR(TrafficTrain.Cars[1].X, StartX(Head + 2) + 15000, 1e-6);
    EXPECT_EQ(TroubleState(69), 1);
}

// A winding, rising and falling line of n elements, shifted sideways by
// offset and bent by bend (degrees an element) up to the element straightFrom.
std::vector<std::string> WindingTrackLines(int n, double offset, double bend, int straightFrom = 1 << 30) {
    std::vector<std::string> lines;
    double x = 0.0, y = offset, z = 100.0, heading = 0.0;
    for (int i = 1; i <= n; ++i) {
        if (i < straightFrom) heading += bend * std::sin(i / 40.0);
        const double x2 = x + ElementLength * std::cos(heading * std::acos(-1.0) / 180.0);
        const double y2 = y + ElementLength * std::sin(heading * std::acos(-1.0) / 180.0);
        const double z2 = 100.0 + 8.0 * std::sin(i / 25.0);
        lines.push_back(std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z) + "," +
                        std::to_string(x2) + "," + std::to_string(y2) + "," + std::to_string(z2) + "," +
                        (i == 1 ? "-1" : std::to_string(i - 1)) + "," + (i == n ? "-2" : std::to_string(i + 1)) +
                        ",,25," + std::to_string(i * 100) + ",");
        x = x2, y = y2, z = z2;
    }
    return lines;
}

struct CarPlace {
    double X, Y, Z, Pitch, Heading;
    int32_t Element;
    bool operator==(const CarPlace&) const = default;
};

CarPlace TrafficCarOne() {
    const Wagon& car = TrafficTrain.Cars[1];
    return {car.X, car.Y, car.Z, car.AngleX, car.AngleZ, TrafficTrain.Element};
}

// Trouble 69 held on tick after tick: the traffic train stands exactly where
// a placement with nothing remembered puts it, whether the driven train
// stays on its element or moves on, the track's heights changed on the way,
// the world was shifted back, the track was read anew or the train drives
// route 2.
TEST_F(TrafficTest, HeldAwayTheTrafficTrainStandsWhereAFreshPlacementPutsIt) {
    auto heldAway = [] {
        SetTroubleState(69, 1);
        StepTraffic();
        return TrafficCarOne();
    };
    auto freshlyHeldAway = [&] {
        ResetTrafficState();
        return heldAway();
    };
    struct Change {
        const char* Name;
        std::function<void()> Apply;
    };
    const Change changes[] = {
        {"the same element", [] {}},
        {"the next element", [] { ++CurrentTrackElement; }},
        {"seven elements on", [] { CurrentTrackElement += 7; }},
        // Neither the start nor the element the walk ended on moves, but the
        // walk in between grows longer.
        {"the heights between start and end changed",
         [] {
             TrackArraySet& arrays = EditTrackArrays();
             for (std::size_t t = 1; t <= 3; ++t)
                 for (std::size_t e = 150; e <= 300; ++e) {
                     arrays[t][e].Z1 = e % 2 == 0 ? 100.0f : 120.0f;
                     arrays[t][e].Z2 = e % 2 == 0 ? 120.0f : 100.0f;
                 }
         }},
        {"the world shifted back",
         [] {
             TrackArraySet& arrays = EditTrackArrays();
             for (std::size_t t = 1; t <= 3; ++t)
                 for (std::size_t e = 1; e < arrays[t].size(); ++e) {
                     arrays[t][e].X1 -= 3000.0f;
                     arrays[t][e].X2 -= 3000.0f;
                 }
         }},
        {"the track read anew, bent otherwise",
         [] {
             UseTrackLines(WindingTrackLines(Elements, 0.0, 0.7), WindingTrackLines(Elements, TrackSpacing, 0.7));
         }},
        {"the track ahead read anew, straight from 200 elements on",
         [] {
             const int straight = CurrentTrackElement + 200;
             UseTrackLines(WindingTrackLines(Elements, 0.0, 0.7, straight),
                           WindingTrackLines(Elements, TrackSpacing, 0.7, straight));
         }},
        {"route 2",
         [] {
             UseRoute(2, WindingTrackLines(Elements, TrackSpacing, 0.5));
             CurrentTrackElement = Elements - 10;
         }},
        {"route 2, the next element", [] { --CurrentTrackElement; }},
    };
    UseTrackLines(WindingTrackLines(Elements, 0.0, 0.5), WindingTrackLines(Elements, TrackSpacing, 0.5));
    TrafficTrain.Speed = 20.0;
    freshlyHeldAway();
    for (const Change& change : changes) {
        SCOPED_TRACE(change.Name);
        change.Apply();
        const CarPlace held = heldAway();
        EXPECT_GT(std::abs(held.Element - CurrentTrackElement), 400);
        EXPECT_TRUE(held == freshlyHeldAway());
    }
}

TEST_F(TrafficTest, TheOncomingTrainStartsAheadOnTheOtherTrackUnlessTheTracksRunTogether) {
    std::vector<std::string> singleTrack = StraightTrackLines(Elements, ElementLength);  // track 2 on track 1
    struct Case {
        const char* Name;
        bool SingleTrack;
        float DrivenShift;
        int16_t State;
    };
    const Case cases[] = {
        {"DoubleTrack", false, 0.0f, 2},
        {"SingleTrack", true, 0.0f, 0},
        {"SingleTrackWithTheTrainOnASiding", true, 4.0f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ResetAllState();
        RegisterTroubles();
        UseRoute(1, c.SingleTrack ? singleTrack : std::vector<std::string>{});
        ResetTraffic();
        EditTrackArrays()[1][Head].LateralShift = c.DrivenShift;
        SetTroubleState(43, 1);  // "mvps_navstrechu"
        StepTraffic();
        EXPECT_EQ(TroubleState(43), c.State);
        if (c.State != 2) {
            EXPECT_EQ(PartnerTrain.Cars[1].X, 0.0);
            continue;
        }
        // 900 m ahead, then its first tick towards the driven train at 22 m/s.
        EXPECT_NEAR(PartnerTrain.Cars[1].X, StartX(Head) + 900 - 22.0 / 40, 1e-6);
        EXPECT_NEAR(PartnerTrain.Cars[1].Y, c.SingleTrack ? 0.0 : TrackSpacing, 1e-4);
        EXPECT_NEAR(PartnerTrain.Cars[2].X, PartnerTrain.Cars[1].X + 21, 1e-6);
        EXPECT_NEAR(PartnerTrain.Cars[5].X, PartnerTrain.Cars[1].X + 84, 1e-6);
        EXPECT_EQ(PartnerTrain.Cars[1].AngleZ, 180.0);  // facing the driven train
        EXPECT_EQ(PartnerTrain.HornSounded, 0.0f);
    }
}

TEST_F(TrafficTest, TheOncomingTrainBrakesBeforeACrossoverAndEndsPastTheDrivenTrain) {
    ResetTraffic();
    SetTroubleState(43, 1);
    StepTraffic();
    ASSERT_EQ(TroubleState(43), 2);
    // A crossover under the oncoming train: it brakes 0.5 m/s a tick, to a stand.
    const int32_t at = PartnerTrain.Element;
    EditTrackArrays()[1][at].Marker = "1+2";
    EditTrackArrays()[1][at - 1].Marker = "1+2";
    StepTraffic();
    EXPECT_DOUBLE_EQ(PartnerTrain.Speed, 21.5);
    PartnerTrain.Speed = 0.3;
    StepTraffic();
    EXPECT_EQ(PartnerTrain.Speed, 0.0);
    // Unless the driven train stands aside.
    EditTrackArrays()[1][Head].LateralShift = 3.0f;
    StepTraffic();
    EXPECT_EQ(PartnerTrain.Speed, 22.0);
    EditTrackArrays()[1][Head].LateralShift = 0.0f;

    // Passed: the driven train more than 30 elements beyond it.
    CurrentTrackElement = PartnerTrain.Element + 30;
    StepTraffic();
    EXPECT_EQ(TroubleState(43), 2);
    CurrentTrackElement = PartnerTrain.Element + 32;
    StepTraffic();
    EXPECT_EQ(TroubleState(43), 0);
}

TEST_F(TrafficTest, TheOncomingTrainSoundsItsHornOnceNearTheLocomotive) {
    ResetTraffic();
    SetTroubleState(43, 1);
    StepTraffic();
    EXPECT_EQ(SoundSlotInfo(17).StartCount, 0);
    // 60 m away in x: not yet.
    LocoSections[1].PosX = PartnerTrain.Cars[1].X - 60 - 22.0 / 40;
    LocoSections[1].PosY = 0.0;
    StepTraffic();
    EXPECT_EQ(PartnerTrain.HornSounded, 0.0f);
    LocoSections[1].PosX = PartnerTrain.Cars[1].X - 40;
    StepTraffic();
    EXPECT_EQ(PartnerTrain.HornSounded, 1.0f);
    EXPECT_EQ(SoundSlotInfo(17).StartCount, 1);
    float gain = SoundState[17].load();
    for (int i = 0; i < 5; ++i) StepTraffic();
    EXPECT_EQ(SoundSlotInfo(17).StartCount, 1);
    EXPECT_LT(SoundState[17].load(), gain);  // fading out
}

TEST_F(TrafficTest, ThePartnerTrainIsBuiltFromTheReceivedRecord) {
    struct Case {
        const char* Name;
        uint16_t Type;
        uint8_t Kind;
        uint8_t Wagons;
        int Cars;
        std::vector<std::string> Names;  // the first cars and the last
        std::vector<double> Lengths;
    };
    const Case cases[] = {
        {"TwoSectionsAndGondolas", 812, 1, 10, 12, {"chs8a", "chs8b", "gondola", "gondola"}, {16.5, 21.0, 14.0, 14.0}},
        {"FortyNineWagonsFill", 812, 1, 49, 50, {"chs8a", "chs8b", "gondola", "gondola"}, {16.5, 21.0, 14.0, 14.0}},
        {"SixtyWagonsAreHeld", 812, 1, 60, 50, {"chs8a", "chs8b", "gondola", "gondola"}, {16.5, 21.0, 14.0, 14.0}},
        // 255 + 2 would wrap round to 1 in a byte.
        {"AFullByteOfWagonsIsHeld", 812, 1, 255, 50, {"chs8a", "chs8b", "gondola", "gondola"},
         {16.5, 21.0, 14.0, 14.0}},
        {"OneLocomotiveCar", 523, 0, 3, 4, {"chs4kvr", "plac_wagon", "plac_wagon", "plac_wagon"},
         {22.0, 25.0, 25.0, 25.0}},
        {"MultipleUnit", 3159, 0, 4, 4, {"ed4m_gol", "ed4m_mot", "ed4m_mot", "ed4m_hvost"}, {22.0, 22.0, 22.0, 22.0}},
        {"UnknownTypeHasNoLocomotiveNames", 4100, 1, 2, 4, {"gondola", "gondola", "gondola", "gondola"},
         {14.0, 14.0, 14.0, 14.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ResetAllState();
        RegisterTroubles();
        UseRoute(1);
        PartnerMessage = {7, c.Type, c.Kind, 300, 10.0f, c.Wagons};
        StepPartnerTrain();
        EXPECT_EQ(TroubleState(43), 2);
        EXPECT_EQ(PartnerTrain.TrainNumber, 7);
        ASSERT_EQ(PartnerTrain.CarCount, c.Cars);
        const int shown[] = {1, 2, 3, c.Cars};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(PartnerTrain.Cars[shown[i]].Name, c.Names[i]) << "car " << shown[i];
            EXPECT_EQ(PartnerTrain.Cars[shown[i]].Length, c.Lengths[i]) << "car " << shown[i];
        }
        // On the other track, moving towards the driven train; the cars trail
        // behind car 1 by their lengths.
        EXPECT_NEAR(PartnerTrain.Cars[1].X, StartX(300) - 0.25, 1e-6);
        EXPECT_NEAR(PartnerTrain.Cars[1].Y, TrackSpacing, 1e-4);
        EXPECT_NEAR(PartnerTrain.Cars[2].X, PartnerTrain.Cars[1].X + c.Lengths[0], 1e-6);
    }
}

TEST_F(TrafficTest, ThePartnerTrainIsRebuiltOnlyForANewNumber) {
    PartnerMessage = {5, 523, 0, 300, 10.0f, 2};
    StepPartnerTrain();
    ASSERT_EQ(PartnerTrain.TrainNumber, 5);
    EXPECT_EQ(PartnerTrain.Element, 299);  // built on 300, then a step towards element 1
    for (int i = 0; i < 39; ++i) StepPartnerTrain();
    // Forty ticks at 10 m/s from the start of element 300, towards element 1.
    EXPECT_NEAR(PartnerTrain.Cars[1].X, StartX(300) - 10.0, 1e-6);
    // The same number never puts it back on a received element.
    PartnerMessage.Element = 250;
    StepPartnerTrain();
    EXPECT_NEAR(PartnerTrain.Cars[1].X, StartX(300) - 10.25, 1e-6);
    // A new number builds it anew where the record says.
    PartnerMessage.TrainNumber = 7;
    StepPartnerTrain();
    EXPECT_EQ(PartnerTrain.TrainNumber, 7);
    EXPECT_NEAR(PartnerTrain.Cars[1].X, StartX(250) - 0.25, 1e-6);

    // An element off the track builds nothing and moves nothing.
    PartnerMessage = {9, 523, 0, static_cast<uint16_t>(Elements + 1), 10.0f, 2};
    StepPartnerTrain();
    EXPECT_EQ(PartnerTrain.TrainNumber, 7);
    EXPECT_NEAR(PartnerTrain.Cars[1].X, StartX(250) - 0.25, 1e-6);

    // No partner: the oncoming train goes.
    PartnerMessage = {};
    StepPartnerTrain();
    EXPECT_EQ(PartnerTrain.TrainNumber, 0);
    EXPECT_EQ(TroubleState(43), 0);
}

// Two legs of a removal consist: it sets off ahead at 36 km/h, and where the
// second leg begins (a negative element) it is put behind the driven train's
// tail, where it waits however fast its leg would have it run.
TEST_F(TrafficTest, AScenarioConsistRunsItsLegAndWaitsBehindTheTrainWhereTheNextPutsIt) {
    scenery = 4;
    WagonsAmount = 3;
    auto addLeg = [](int16_t element, int16_t rule, std::vector<std::pair<std::string, float>> cars) {
        TSceneryTraffic leg;
        for (std::size_t k = 0; k < cars.size(); ++k) {
            leg.WagonNames[k + 1] = cars[k].first;
            leg.WagonLengths[k + 1] = cars[k].second;
        }
        leg.WagonCount = static_cast<int8_t>(cars.size());
        RemovalTraffic.push_back(leg);
        RemovalTrafficElements.push_back(element);
        RemovalTrafficSpeeds.push_back(rule);
        RemovalLegCount = static_cast<int16_t>(RemovalTraffic.size() - 1);
    };
    addLeg(Head + 50, 36, {{"loco", 18}, {"gondola", 14}, {"gondola", 14}});
    addLeg(-(Head + 60), 36, {});
    RemovalLegIndex = 1;
    PutTraffic(Head + 50, 0.0);
    TrafficTrain.CarCount = 0;  // built by the first scenario step

    auto run = [](int seconds) {
        for (int s = 0; s < seconds; ++s) {
            StepScenario();
            Steps(40);
        }
    };
    run(1);
    ASSERT_EQ(TrafficTrain.CarCount, 3);
    EXPECT_EQ(TrafficTrain.Cars[1].Name, "loco");
    EXPECT_NEAR(TrafficTrain.Cars[1].X, StartX(Head + 50) + 10.0, 1e-6);
    run(20);
    EXPECT_NEAR(TrafficTrain.Cars[1].X, StartX(Head + 50) + 210.0, 1e-6);
    EXPECT_EQ(RemovalLegIndex, 1);
    run(12);  // past element 160: the second leg begins
    EXPECT_EQ(RemovalLegIndex, 2);
    const int32_t behind = TailTrackElement - 10;
    const double x = TrafficTrain.Cars[1].X;
    EXPECT_NEAR(x, StartX(behind), 1e-6);
    run(10);
    EXPECT_EQ(TrafficTrain.Element, behind);
    EXPECT_EQ(TrafficTrain.Cars[1].X, x);
    EXPECT_DOUBLE_EQ(TrafficTrain.Speed, 10.0);
    // Near the driven train its cars stand behind car 1.
    EXPECT_NEAR(TrafficTrain.Cars[2].X, x - 18.0, 1e-6);
    EXPECT_NEAR(TrafficTrain.Cars[3].X, x - 32.0, 1e-6);
}

}  // namespace
