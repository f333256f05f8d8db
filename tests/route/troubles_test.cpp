/*
 * Checks the trouble table and the locomotive fault list in the shared registries, starting every
 * test from ResetAllState. Registration fills 76 named troubles from index 1, some of them bound
 * to key pairs; adding more is refused and logged in MissingFiles. ClearLocTroubles is the repair:
 * it reports open-contact faults as closed through SetElementClosedHook, empties the list and
 * resets each heated element's HeatState. During a ForEachLocTrouble walk, adds and repairs wait
 * until the walk ends, and the list may be used from two threads at once.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "program/reset.h"
#include "route/troubles.h"
#include "state/circuit_hooks.h"
#include "state/registries.h"
#include "state/variables.h"

namespace {

std::vector<std::pair<int32_t, uint8_t>> ClosedCalls;
// Records every call the repair makes through the hook, in order, as element id and closed flag.
void RecordClosed(int32_t id, uint8_t closed) { ClosedCalls.push_back({id, closed}); }

class TroublesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllState();
        ClosedCalls.clear();
        // Setting the recorder here and clearing the hook in TearDown keeps other tests' repairs
        // out of ClosedCalls.
        SetElementClosedHook = RecordClosed;
    }
    void TearDown() override { SetElementClosedHook = nullptr; }
};

}  // namespace

TEST_F(TroublesTest, RegisterTroublesGivesTheSeventySixInOrder) {
    RegisterTroubles();
    ASSERT_EQ(TroubleCount, 76);
    // 77 slots, because index 0 is unused.
    ASSERT_EQ(Troubles.size(), 77u);
    struct Case {
        int number;
        const char* name;
        uint8_t key1, key2;
    } cases[] = {
        {1, "strelka", 49, 50},        {4, "rail_750", 17, 52},           {17, "signal_red", 0, 0},
        {20, "epk", 50, 220},          {38, "bok_tolk", 52, 48},          {40, "traffic_speed+20", 53, 55},
        {61, "rain -", 56, 48},        {70, "probka_TM", 48, 187},        {74, "kran_over_zolotnik", 0, 0},
        {76, "rout signal", 0, 0},
    };
    for (const auto& c : cases) {
        const Trouble& t = Troubles[c.number];
        EXPECT_EQ(t.Name, c.name) << c.number;
        EXPECT_EQ(t.Key1, c.key1) << c.number;
        EXPECT_EQ(t.Key2, c.key2) << c.number;
    }
    std::set<std::string> names;
    for (int i = 1; i <= TroubleCount; ++i) {
        EXPECT_EQ(Troubles[i].State, 0) << i;
        EXPECT_LE(Troubles[i].Name.size(), TroubleNameLength) << i;
        names.insert(Troubles[i].Name);
    }
    EXPECT_EQ(names.size(), 76u);
    // Each key pair picks at most one trouble.
    std::set<std::pair<int, int>> pairs;
    int keyed = 0;
    for (int i = 1; i <= TroubleCount; ++i) {
        if (Troubles[i].Key1 == 0) continue;
        ++keyed;
        pairs.insert({Troubles[i].Key1, Troubles[i].Key2});
    }
    // If two keyed troubles shared a pair, the set would hold fewer entries than the count.
    EXPECT_EQ(pairs.size(), std::size_t(keyed));
}

TEST_F(TroublesTest, TheTableRefusesASeventySeventhTroubleAndCutsLongNames) {
    // The name is cut to its first 20 characters. Since it takes slot 1, RegisterTroubles then has
    // one trouble too many: the count stays 76 and one 'Too many troubles' message is logged.
    AddTrouble("a_name_longer_than_twenty", 1, 2);
    EXPECT_EQ(Troubles[1].Name, "a_name_longer_than_t");
    RegisterTroubles();
    EXPECT_EQ(TroubleCount, 76);
    EXPECT_EQ(Troubles[76].Name, "KS_null");
    ASSERT_EQ(MissingFileCount, 1);
    EXPECT_NE(MissingFiles[1].find("Too many troubles"), std::string::npos);
}

TEST_F(TroublesTest, RepairClosesForcedOpenContactsEmptiesTheListAndMendsHeatedElements) {
    for (uint8_t state : {0, 1, 2, 1}) {
        // Four heated elements with HeatState 0, 1, 2, 1 and five faults of three kinds. Only the
        // two FaultContactOpen faults reach the hook, with closed = 1 and in list order, whatever
        // their delay.
        AddHeatedElement(1, 0, 0, 10, 10, 1.0f, 1.0f, 50 + HeatedElementCount, FlagSource());
        HeatedElements[HeatedElementCount].HeatState = state;
        HeatedElements[HeatedElementCount].Heat = 100.0f;
    }
    AddLocTrouble(27101, FaultContactOpen, 0);
    AddLocTrouble(3800, FaultContactClosed, 5);
    AddLocTrouble(902, FaultAirLeak, 0);
    AddLocTrouble(2390, FaultContactOpen, 120);
    AddLocTrouble(2400, FaultContactReturn, 0);
    ASSERT_EQ(LocTroubleCount(), 5);

    ClearLocTroubles();

    EXPECT_EQ(LocTroubleCount(), 0);
    // An empty snapshot still holds the unused slot 0.
    EXPECT_EQ(LocTroublesSnapshot().size(), 1u);
    std::vector<std::pair<int32_t, uint8_t>> expected = {{27101, 1}, {2390, 1}};
    EXPECT_EQ(ClosedCalls, expected);
    for (int i = 1; i <= HeatedElementCount; ++i) {
        EXPECT_EQ(HeatedElements[i].HeatState, 0) << i;
        EXPECT_FLOAT_EQ(HeatedElements[i].Heat, 100.0f) << i;  // the heat itself stays
    }
}

TEST_F(TroublesTest, RepairWithAnEmptyListStillMendsHeatedElements) {
    AddHeatedElement(1, 0, 0, 10, 10, 1.0f, 1.0f, 823, FlagSource());
    HeatedElements[1].HeatState = 2;
    ClearLocTroubles();
    EXPECT_EQ(HeatedElements[1].HeatState, 0);
    EXPECT_TRUE(ClosedCalls.empty());
}

// Delays are stored as int16_t and clamped to its range: 100000 becomes 32767 and -100000 becomes
// -32768.
TEST_F(TroublesTest, FaultsKeepTheirFieldsAndDelaysStayWithinTheField) {
    struct Case {
        const char* name;
        int32_t delay;
        int16_t stored;
    } cases[] = {
        {"zero", 0, 0},
        {"an hour", 3599, 3599},
        {"beyond the field", 100000, 32767},
        {"far negative", -100000, -32768},
    };
    for (const auto& c : cases) AddLocTrouble(9111, FaultAirLeak, c.delay);
    auto list = LocTroublesSnapshot();
    ASSERT_EQ(list.size(), 5u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(list[i + 1].Delay, cases[i].stored) << cases[i].name;
        EXPECT_EQ(list[i + 1].ElementId, 9111) << cases[i].name;
        EXPECT_EQ(list[i + 1].FaultKind, FaultAirLeak) << cases[i].name;
    }
}

TEST_F(TroublesTest, AWalkCountsDelaysDownInPlaceAndDefersChangesToItsEnd) {
    AddLocTrouble(100, FaultContactOpen, 3);
    AddLocTrouble(200, FaultContactClosed, 1);

    int visited = 0;
    // Changes made through the reference stay (3 → 2, 1 → 0), and the fault added during the walk
    // ends up after them at index 3.
    ForEachLocTrouble([&](LocTrouble& fault) {
        ++visited;
        if (fault.Delay > 0) --fault.Delay;
        // A new fault asked for during the walk is not walked, and does not
        // move the fault in hand.
        if (fault.ElementId == 100) AddLocTrouble(300, FaultAirLeak, 7);
        // The count seen inside the walk stays 2, because the add waits for the walk to end.
        EXPECT_EQ(LocTroubleCount(), 2);
    });
    EXPECT_EQ(visited, 2);
    auto list = LocTroublesSnapshot();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[1].Delay, 2);
    EXPECT_EQ(list[2].Delay, 0);
    EXPECT_EQ(list[3].ElementId, 300);

    // A repair asked for during a walk happens after it, in order with adds.
    ForEachLocTrouble([&](LocTrouble& fault) {
        if (fault.ElementId == 100) {
            // The clear and the add are applied after the walk in this order, leaving only element
            // 400.
            ClearLocTroubles();
            AddLocTrouble(400, FaultContactOpen, 0);
        }
    });
    list = LocTroublesSnapshot();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].ElementId, 400);
}

TEST_F(TroublesTest, BothThreadsMayAddRepairAndReadAtOnce) {
    // The simulation thread adds faults while the engine thread repairs and
    // reads; every reader sees whole lists of whole faults.
    std::atomic<bool> done{false};
    // One thread makes 20000 adds while this one reads, rewrites the delays and repairs on every
    // tenth read.
    std::thread simulation([&] {
        for (int i = 0; i < 20000; ++i) AddLocTrouble(1000 + i % 7, FaultContactClosed, 5);
        done = true;
    });
    int reads = 0;
    // Runs until the adding thread has finished and at least 100 reads have been made.
    while (!done || reads < 100) {
        auto list = LocTroublesSnapshot();
        for (std::size_t i = 1; i < list.size(); ++i) {
            ASSERT_GE(list[i].ElementId, 1000);
            ASSERT_LT(list[i].ElementId, 1007);
            ASSERT_EQ(list[i].Delay, 5);
        }
        // Setting every delay back to 5 keeps the check above true for faults walked earlier.
        ForEachLocTrouble([](LocTrouble& fault) { fault.Delay = 5; });
        if (++reads % 10 == 0) ClearLocTroubles();
    }
    simulation.join();
    // Repairs can only remove faults, so the final count is at most the number added.
    EXPECT_LE(LocTroubleCount(), 20000);
}
