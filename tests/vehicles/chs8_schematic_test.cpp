#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "circuits/circuit_model.h"
#include "circuits/circuit_step.h"
#include "circuits/schematic_counts.h"
#include "circuits/schematic_format.h"
#include "circuits/schematic_layout.h"
#include "dynamics/cab_controls.h"
#include "route/troubles.h"
#include "state/registries.h"
#include "state/resources.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/circuits/circuit_test_support.h"
#include "tests/support/schematic_checks.h"
#include "vehicles/chs8/chs8.h"

using namespace circuit_test;

namespace {

// The runs of the builder by their first and last record, each named after
// the page most of its elements draw on; the closing group draws nothing.
struct BuilderRun {
    const char* Name;
    int32_t FirstRecord, LastRecord;
    int32_t FirstId, LastId;
    int32_t Elements, Links, Strokes;
};
const BuilderRun Runs[] = {
    {"page 1", 3, 128, 8021, 822, 126, 24, 595},        {"page 2", 129, 308, 2111, 60052, 180, 24, 431},
    {"page 3", 309, 744, 34901, 5491, 436, 107, 1200},  {"page 4", 745, 914, 1511191, 2721234, 170, 119, 548},
    {"page 5", 915, 1077, 368111, 1511211, 163, 41, 557}, {"page 6", 1078, 1242, 40501, 597, 165, 49, 446},
    {"page 7", 1243, 1350, 11, 7001, 108, 8, 438},      {"page 8", 1351, 1456, 12, 7002, 106, 9, 415},
    {"closing group", 1457, 1467, 757, 284, 11, 8, 0},
};

std::size_t RunOfRecord(int32_t record) {
    for (std::size_t r = 0; r < std::size(Runs); ++r)
        if (record <= Runs[r].LastRecord) return r;
    return std::size(Runs);
}

std::vector<int32_t> IdsWhere(bool (*test)(const CircuitElement&)) {
    std::vector<int32_t> ids;
    for (int32_t slot = 3; slot <= SchematicElementCount; ++slot)
        if (test(CircuitElements[static_cast<std::size_t>(slot)])) ids.push_back(CircuitElements[slot].Id);
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::vector<int32_t> Sorted(std::vector<int32_t> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The builder on its own, after the shell's supply and return.
class Chs8Schematic : public CircuitTest {
protected:
    void SetUp() override {
        CircuitTest::SetUp();
        mark_ = MarkSchematicRegistries();
    }

    SchematicRegistryMark mark_;
};

TEST_F(Chs8Schematic, RegistersWhatTheWiringCounts) {
    chs8_BuildSchematic();
    EXPECT_EQ(MissingFileCount, 0) << (MissingFileCount > 0 ? MissingFiles[1] : "");
    SchematicCounts counts = CountSchematicSince(mark_);
    SCOPED_TRACE(FormatSchematicCounts(counts));

    EXPECT_EQ(counts.Records, 1467);
    EXPECT_EQ(counts.Elements, 1465);
    EXPECT_EQ(counts.Closed, 1078);
    EXPECT_EQ(counts.Open, 387);
    EXPECT_EQ(counts.ByLoad, (std::map<int, int32_t>{{0, 1219}, {1, 242}, {10, 3}, {20, 1}}));
    EXPECT_EQ(IdsWhere([](const CircuitElement& e) { return e.Load == 10; }), Sorted({81901, 81902, 62501}));
    EXPECT_EQ(IdsWhere([](const CircuitElement& e) { return e.Load == 20; }), std::vector<int32_t>{81201});
    EXPECT_EQ(counts.WithControl, 167);
    std::vector<int32_t> controls;
    for (int32_t slot = 3; slot <= SchematicElementCount; ++slot)
        if (CircuitElements[slot].ControlId > 0) controls.push_back(CircuitElements[slot].ControlId);
    std::sort(controls.begin(), controls.end());
    EXPECT_EQ(std::unique(controls.begin(), controls.end()) - controls.begin(), 44) << "distinct cab controls";
    EXPECT_EQ(counts.WithMakeCoil, 153);
    EXPECT_EQ(counts.WithBreakCoil, 43);
    EXPECT_TRUE(IdsWhere([](const CircuitElement& e) {
                    return (e.MakeCoilId != 0 && e.BreakCoilId != 0) ||
                           ((e.MakeCoilId != 0 || e.BreakCoilId != 0) && e.ControlId != 0);
                }).empty());
    int clicks = 0;
    for (const auto& [level, n] : counts.ByClickLevel) clicks += n;
    EXPECT_EQ(clicks, 12);
    EXPECT_EQ(counts.Roots, 14);
    EXPECT_EQ(IdsWhere([](const CircuitElement& e) { return e.FeedingId == e.Id; }),
              Sorted({8021, 8022, 823, 6002112, 6002212, 3403156, 353, 33611, 85041, 85042, 27101, 27102, 757, 756}));
    EXPECT_EQ(IdsWhere([](const CircuitElement& e) { return e.FeedingId < 0; }),
              Sorted({8391, 8371, 8501, 8521, 1841, 8392, 8372, 8502, 8522, 1842}));
    EXPECT_EQ(IdsWhere([](const CircuitElement& e) { return e.FeedingId == SupplyElementId; }), Sorted({11, 12}));
    // Every id once.
    std::vector<int32_t> ids;
    for (int32_t slot = 1; slot <= SchematicElementCount; ++slot) ids.push_back(CircuitElements[slot].Id);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());

    // Where the records fall.
    for (auto [id, record] : std::vector<std::pair<int32_t, int32_t>>{
             {8021, 3}, {157125, 925}, {1511211, 1077}, {12, 1351}, {7002, 1456}, {284, 1467}, {34902, 552},
             {327212, 665}, {35702, 677}, {363212, 738}, {5491, 744}, {40501, 1078}, {594, 1171}, {597, 1242},
             {11, 1243}, {2, 1245}, {7001, 1350}})
        EXPECT_EQ(CircuitElementIndex.Slot(id), record) << id;

    EXPECT_EQ(counts.Links, 389);
    EXPECT_EQ(counts.LinksToReturn, 182);
    ASSERT_EQ(CircuitLinkCount, 389);
    EXPECT_EQ(std::make_tuple(CircuitLinks[389].FromId, CircuitLinks[389].ToId, CircuitLinks[389].Directional),
              std::make_tuple(284, 760, uint8_t{1}));

    // Delay relays and propagation ranges.
    EXPECT_EQ(counts.TimedCoils, Sorted({32801, 32802, 3621, 3622, 3561, 3562, 3711, 3712, 8851}));
    struct Timed {
        int32_t Coil;
        int Delay;
        int32_t Holding;
    } timed[] = {{32801, 20, 3001}, {32802, 20, 3002}, {3621, 60, 3001}, {3622, 60, 3002}, {3561, 4, 0},
                 {3562, 4, 0},      {3711, 80, 550},   {3712, 80, 510},  {8851, 10, 0}};
    for (const Timed& t : timed) {
        EXPECT_EQ(TimeRelayOf(t.Coil).Delay, t.Delay) << t.Coil;
        EXPECT_EQ(TimeRelayOf(t.Coil).HoldingId, t.Holding) << t.Coil;
        EXPECT_EQ(TimeRelayOf(t.Coil).Countdown, 0) << t.Coil;
    }
    EXPECT_EQ(PropagationRangeCount, 5);
    EXPECT_EQ(counts.RangeRecords, (std::vector<std::pair<int32_t, int32_t>>{
                                       {925, 1077}, {925, 1077}, {477, 489}, {665, 677}, {803, 816}}));

    // The two charts written by id into their contacts of control 3311.
    const CircuitElement& manual1 = CircuitElementById(331112);
    const CircuitElement& manual2 = CircuitElementById(331134);
    EXPECT_EQ(manual1.ControlId, 3311);
    EXPECT_EQ(manual2.ControlId, 3311);
    for (int p = ChartFirstPosition; p <= ChartLastPosition; ++p) {
        EXPECT_EQ(manual1.ChartAt(p), p == 1 || p == 2 ? 1 : 0) << p;
        EXPECT_EQ(manual2.ChartAt(p), p == 2 || p == 3 ? 1 : 0) << p;
    }
    // Section 2's overload relay holds and cuts as section 1's does.
    EXPECT_EQ(CircuitElementById(2712234).MakeCoilId, 271202);
    EXPECT_EQ(CircuitElementById(2712212).BreakCoilId, 271202);
    EXPECT_EQ(CircuitElementById(2711234).MakeCoilId, 271102);
    EXPECT_EQ(CircuitElementById(2711212).BreakCoilId, 271102);
    // The gaps of the wiring stay as wired.
    EXPECT_EQ(CircuitElementById(819134).FeedingId, 800);
    EXPECT_FALSE(CircuitElementIndex.Contains(800));
}

TEST_F(Chs8Schematic, EachRunRegistersItsShare) {
    chs8_BuildSchematic();
    for (std::size_t r = 0; r < std::size(Runs); ++r) {
        const BuilderRun& run = Runs[r];
        SCOPED_TRACE(run.Name);
        EXPECT_EQ(CircuitElements[static_cast<std::size_t>(run.FirstRecord)].Id, run.FirstId);
        EXPECT_EQ(CircuitElements[static_cast<std::size_t>(run.LastRecord)].Id, run.LastId);
        EXPECT_EQ(run.LastRecord - run.FirstRecord + 1, run.Elements);
    }
    // A link or a stroke belongs to the run of the element registered just
    // before it; the links are told by their order, which follows the runs.
    std::array<int32_t, std::size(Runs)> strokes{};
    for (int32_t i = 1; i <= SchematicWireCount; ++i) {
        int32_t owner = CircuitElementIndex.Slot(SchematicWires[i].OwnerId);
        ++strokes[std::min(RunOfRecord(std::max(owner, 3)), std::size(Runs) - 1)];
    }
    int32_t link = 1;
    for (std::size_t r = 0; r < std::size(Runs); ++r) {
        SCOPED_TRACE(Runs[r].Name);
        EXPECT_EQ(strokes[r], Runs[r].Strokes);
        link += Runs[r].Links;
    }
    EXPECT_EQ(link - 1, CircuitLinkCount);

    SchematicCounts counts = CountSchematicSince(mark_);
    using Kinds = std::array<int32_t, 7>;
    EXPECT_EQ(counts.WiresByPage, (std::map<int, Kinds>{{1, Kinds{24, 49, 236, 4, 5, 9, 2}},
                                                      {2, Kinds{34, 94, 261, 15, 0, 6, 0}},
                                                      {3, Kinds{12, 351, 744, 71, 4, 4, 0}},
                                                      {4, Kinds{6, 86, 721, 52, 0, 13, 1}},
                                                      {5, Kinds{8, 223, 320, 10, 0, 0, 0}},
                                                      {6, Kinds{6, 87, 376, 14, 0, 4, 0}},
                                                      {7, Kinds{10, 51, 297, 0, 0, 21, 10}},
                                                      {8, Kinds{10, 51, 297, 0, 0, 21, 10}}}));
    EXPECT_EQ(SchematicWireCount, 4630);
    // The contact-line feed of the two power pages comes before the first
    // element.
    EXPECT_EQ(std::make_tuple(SchematicWires[1].OwnerId, SchematicWires[1].Page, SchematicWires[1].Kind),
              std::make_tuple(100, int8_t{7}, uint8_t{2}));
    EXPECT_EQ(std::make_tuple(SchematicWires[2].OwnerId, SchematicWires[2].Page, SchematicWires[2].Kind),
              std::make_tuple(100, int8_t{8}, uint8_t{2}));
    EXPECT_EQ(counts.LabelsByPage.size(), 0u) << "the builder registers no labels";
}

TEST_F(Chs8Schematic, AWeakComputerGetsEveryRecordToo) {
    WeakComputer = 1;
    chs8_BuildSchematic();
    SchematicCounts counts = CountSchematicSince(mark_);
    EXPECT_EQ(counts.Records, 1467);
    EXPECT_EQ(counts.Links, 389);
    EXPECT_EQ(SchematicWireCount, 4630);
    EXPECT_EQ(SchematicSheetCount, 0) << "the builder registers no sheet";
    WeakComputer = 0;
}

// The circuits through the circuit step, with the builder alone: the test
// registers the cab controls at 0 (the few it works as the loader would),
// both batteries charged, the line live. Nothing plays the unit's logic, so
// the contacts it drives keep their registered state unless a test sets them.
class Chs8Circuits : public Chs8Schematic {
protected:
    void SetUp() override {
        Chs8Schematic::SetUp();
        chs8_BuildSchematic();
        for (int32_t s : {1, 2}) {
            AddSection(static_cast<uint8_t>(s), s == 1 ? 8021 : 8022, s == 1 ? 8211 : 8061, 5760000, 11, 12);
            LocoSections[static_cast<std::size_t>(s)].BatteryCharge = 5760000;
        }
        std::vector<int32_t> controls;
        for (int32_t slot = 3; slot <= SchematicElementCount; ++slot)
            if (CircuitElements[slot].ControlId > 0) controls.push_back(CircuitElements[slot].ControlId);
        std::sort(controls.begin(), controls.end());
        controls.erase(std::unique(controls.begin(), controls.end()), controls.end());
        for (int32_t id : controls) AddCabControl(id, 0, 0, 13, 0, 0, 0, 1.0f);
        // Batteries on, the high-voltage switches on, the machines on the
        // converter (the ready state's positions).
        for (int32_t id : {8071, 8072, 2011, 2012}) Position(id, 1);
        for (int32_t id : {2211, 2212}) Position(id, 2);
    }

    static void Position(int32_t control, int8_t position) {
        CabControl* c = FindCabControl(control);
        ASSERT_NE(c, nullptr) << control;
        c->Position = position;
    }

    static void CloseMainBreakers() {
        SetElementClosed(60001, 1);
        SetElementClosed(60002, 1);
    }

    // Steps until the element's closed byte changes, at most the limit.
    static int StepsUntilClosedIs(int32_t id, uint8_t closed, int limit) {
        int steps = 0;
        while (Element(id).Closed != closed && steps < limit) {
            StepCircuits();
            ++steps;
        }
        return steps;
    }
};

TEST_F(Chs8Circuits, EitherBatteryFeedsTheBusThroughItsSwitch) {
    struct Case {
        const char* Name;
        int8_t Switch1, Switch2;
        bool Bus;
    } cases[] = {{"both in 1", 1, 1, true}, {"section 1 in 1", 1, 0, true}, {"section 1 in 2", 2, 0, true},
                 {"section 2 in 1", 0, 1, true}, {"both in 0", 0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Position(8071, c.Switch1);
        Position(8072, c.Switch2);
        Steps(3);
        EXPECT_EQ(Element(823).SupplyMark, c.Bus ? 1 : 0);
        EXPECT_EQ(Element(822).SupplyMark, c.Bus ? 1 : 0) << "section 1's control bus";
        EXPECT_EQ(Element(864).SupplyMark, c.Bus ? 1 : 0) << "section 2's control bus";
        EXPECT_EQ(Element(81201).ReturnMark, 0) << "the compressor selector stands at 0";
    }
    // The battery chain of section 1 in position 1, element by element.
    Position(8071, 1);
    Position(8072, 0);
    Steps(2);
    for (int32_t id : {8021, 807112, 8001, 80101, 821, 842112, 8791, 8241, 8251})
        EXPECT_EQ(Element(id).SupplyMark, 1) << id;
    EXPECT_EQ(Element(807123).SupplyMark, 0);
    // Position 2 of the charging selector names an unregistered feed.
    Position(8191, 2);
    Steps(2);
    EXPECT_EQ(Element(819134).SupplyMark, 0);
    EXPECT_EQ(Element(81902).SupplyMark, 0);
}

TEST_F(Chs8Circuits, EitherPantographFeedsBothMainBreakers) {
    CloseMainBreakers();
    struct Case {
        const char* Name;
        int32_t Opened;  // the element held open on one path
    } cases[] = {{"path 11-3112 open", 3112}, {"pantograph 11 down", 11}, {"path 12-3212 open", 3212}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        for (int32_t id : {11, 3112, 12, 3212}) SetElementClosed(id, 1);
        SetElementClosed(c.Opened, 0);
        Steps(2);
        EXPECT_EQ(Element(60001).SupplyMark, 1);
        EXPECT_EQ(Element(60002).SupplyMark, 1);
        EXPECT_EQ(Element(151).SupplyMark, 1);
        EXPECT_EQ(Element(152).SupplyMark, 1);
    }
    for (int32_t id : {11, 12}) SetElementClosed(id, 0);
    Steps(2);
    EXPECT_EQ(Element(2).SupplyMark, 0);
    EXPECT_EQ(Element(60002).SupplyMark, 0);
}

TEST_F(Chs8Circuits, EachSectionsEmergencySwitchCutsOnlyItsMachines) {
    CloseMainBreakers();
    const int32_t machines1[] = {22201, 22301, 22401, 22501};
    const int32_t machines2[] = {22202, 22302, 22402, 22502};
    Steps(3);
    for (int32_t id : machines1) EXPECT_EQ(Element(id).SupplyMark, 1) << id;
    for (int32_t id : machines2) EXPECT_EQ(Element(id).SupplyMark, 1) << id;
    Position(2212, 1);
    Steps(3);
    for (int32_t id : machines1) EXPECT_EQ(Element(id).SupplyMark, 1) << id;
    for (int32_t id : machines2) EXPECT_EQ(Element(id).SupplyMark, 0) << id;
    EXPECT_EQ(Element(1952).SupplyMark, 0) << "the converter's second input";
    // In position 0 the fans run from the converter input, the compressor
    // through its contactor only.
    Position(2212, 0);
    Steps(3);
    for (int32_t id : {22202, 22302, 22402}) EXPECT_EQ(Element(id).SupplyMark, 1) << id;
    EXPECT_EQ(Element(22502).SupplyMark, 0);
}

TEST_F(Chs8Circuits, AnOvercurrentLatchesItsBlockRelayUntilTheButton) {
    struct Case {
        const char* Name;
        int32_t Input, Relay, Summary, Button;
    } cases[] = {{"motor 511", 25111, 25211, 85201, 8501},   {"motor 542", 25122, 25222, 85202, 8502},
                 {"bogie 1, random limit", 65111, 28221, 85201, 8501}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetUp();
        // No motor over its limit, both taps at zero (as the unit's logic
        // keeps them).
        for (int32_t id : {25111, 26111, 26121, 25121, 25112, 26112, 26122, 25122, 1511191, 1511291})
            SetElementClosed(id, 0);
        Steps(3);
        ASSERT_EQ(Element(c.Relay).ReturnMark, 0);
        ASSERT_EQ(Element(c.Summary).ReturnMark, 0);
        SetElementClosed(c.Input, 1);
        Steps(1);
        EXPECT_EQ(Element(c.Relay).ReturnMark, 1);
        EXPECT_EQ(Element(c.Summary).ReturnMark, 1);
        SetElementClosed(c.Input, 0);
        Steps(5);
        EXPECT_EQ(Element(c.Relay).ReturnMark, 1) << "held through the block supply";
        EXPECT_EQ(Element(c.Summary).ReturnMark, 1);
        Position(c.Button, 1);
        Steps(3);
        EXPECT_EQ(Element(c.Relay).ReturnMark, 0);
        Position(c.Button, 0);
        Steps(3);
        EXPECT_EQ(Element(c.Relay).ReturnMark, 0) << "a dropped hold stays dropped";
        EXPECT_EQ(Element(c.Summary).ReturnMark, 0);
        TearDown();
    }
}

TEST_F(Chs8Circuits, TheCamTimedRelayDropsItsContactFourStepsLate) {
    Steps(3);
    ASSERT_EQ(Element(3561).ReturnMark, 1);
    ASSERT_EQ(Element(356112).Closed, 1);
    SetElementClosed(157119, 0);  // the cam takes the coil's return away
    EXPECT_EQ(StepsUntilClosedIs(356112, 0, 20), 4);
    EXPECT_EQ(Element(3561).ReturnMark, 0);
}

// Relay 32801 has two timed contacts, which share its countdown: each lowers
// it once a step, so its delay of twenty steps runs out in ten (the first
// contact, lowering it first, opens in the step after).
TEST_F(Chs8Circuits, TheTractionAssemblyRelayRunsDownTwiceAsFast) {
    // Handle in 0 and both reversers of section 1 forward: 320 is live.
    Position(34031, 0);
    for (int32_t id : {313112, 313234}) SetElementClosed(id, 1);
    Steps(3);
    ASSERT_EQ(Element(320).SupplyMark, 1);
    ASSERT_EQ(Element(32801).ReturnMark, 1);
    ASSERT_EQ(Element(328112).Closed, 1);
    ASSERT_EQ(Element(328167).Closed, 1);
    // 3231 feeds the coil from the traction side (the pick-up chain and the
    // holding path through 328167 both end behind 7131156) and, with the
    // brake relay standing picked up as registered, from the brake side
    // through 7132137; both open.
    SetElementClosed(7131156, 0);
    SetElementClosed(7132137, 0);
    // The later-registered contact takes the countdown's last unit.
    EXPECT_EQ(StepsUntilClosedIs(328167, 0, 40), 10);
    EXPECT_EQ(Element(328112).Closed, 1);
    StepCircuits();
    EXPECT_EQ(Element(328112).Closed, 0);
    EXPECT_EQ(Element(32801).ReturnMark, 0);

    SetElementClosed(7132137, 1);
    Steps(2);
    ASSERT_EQ(Element(328112).Closed, 1);
    SetElementClosed(31401, 0);  // the section's control breaker takes 3001 away
    EXPECT_EQ(StepsUntilClosedIs(328112, 0, 40), 1);
    EXPECT_EQ(Element(3001).SupplyMark, 0);
}

TEST_F(Chs8Circuits, TheReadinessRelayHoldsEightSecondsUnlessItsSupplyGoes) {
    // Emergency switch in 1: no monitoring relay, so only the tap-zero
    // branch feeds the coil.
    Position(2211, 1);
    Steps(3);
    ASSERT_EQ(Element(3711).ReturnMark, 1);
    ASSERT_EQ(Element(371112).Closed, 1);
    SetElementClosed(1511115, 0);  // the tap leaves zero
    EXPECT_EQ(StepsUntilClosedIs(371112, 0, 120), 80);

    SetElementClosed(1511115, 1);
    Steps(2);
    ASSERT_EQ(Element(371112).Closed, 1);
    SetElementClosed(40501, 0);  // the breaker takes 550 away
    EXPECT_EQ(StepsUntilClosedIs(371112, 0, 120), 1);
    EXPECT_EQ(Element(550).SupplyMark, 0);
}

TEST_F(Chs8Circuits, TheFlasherRunsFiveStepsOnAndTwoOff) {
    Position(3681, 1);
    Steps(10);
    ASSERT_EQ(Element(759).SupplyMark, 1);
    std::string pattern;
    for (int i = 0; i < 28; ++i) {
        StepCircuits();
        pattern += Element(885134).Closed ? '1' : '0';
    }
    std::size_t start = pattern.find("01");
    ASSERT_NE(start, std::string::npos) << pattern;
    EXPECT_EQ(pattern.substr(start + 1, 21), "111110011111001111100") << pattern;
    // A lamp on the buses carries current only while the flasher's contact
    // gives bus 760 its return.
    SetElementClosed(40501, 0);
    SetElementClosed(40502, 0);
    Steps(15);
    EXPECT_EQ(Element(885134).Closed, 0) << "no feed: the flasher stops open";
}

TEST_F(Chs8Circuits, BothOverloadRelaysLatchUntilTheirButton) {
    CloseMainBreakers();
    struct Case {
        const char* Name;
        int32_t Trip, Coil, Charger, Button;
    } cases[] = {{"section 1", 27112, 271102, 8211, 2711}, {"section 2", 27122, 271202, 8061, 2712}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Steps(3);
        ASSERT_EQ(Element(c.Charger).SupplyMark, 1);
        SetElementClosed(c.Trip, 1);  // the slow step closes it above a load of 80
        Steps(2);
        EXPECT_EQ(Element(c.Coil).ReturnMark, 1);
        SetElementClosed(c.Trip, 0);
        for (int i = 0; i < 6; ++i) {
            StepCircuits();
            EXPECT_EQ(Element(c.Coil).ReturnMark, 1) << "held, step " << i;
            EXPECT_EQ(Element(c.Charger).SupplyMark, 0) << "cut, step " << i;
        }
        Position(c.Button, 1);
        Steps(2);
        EXPECT_EQ(Element(c.Coil).ReturnMark, 0);
        Position(c.Button, 0);
        Steps(2);
        EXPECT_EQ(Element(c.Coil).ReturnMark, 0);
        EXPECT_EQ(Element(c.Charger).SupplyMark, 1);
    }
}

}  // namespace


namespace {

TEST(Chs8SchematicLayout, NothingOnThePagesOverlapsAndEveryElementMeetsItsFeeder) {
    SchematicData data = ReadSchematic(chs8_SchematicSources());
    ASSERT_TRUE(data.Problems.empty());
    SchematicDrawing drawing = LayOutSchematic(data);
    EXPECT_TRUE(drawing.Strokes.Problems.empty());
    std::vector<std::string> faults = schematic_checks::DrawingFaults(data, drawing);
    EXPECT_TRUE(faults.empty()) << schematic_checks::Joined(faults);
    // Page 8 is drawn over page 7's picture and has none of its own.
    EXPECT_GT(drawing.Pictures[7].Width, 0);
    EXPECT_EQ(drawing.Pictures[8].Width, 0);
}

// Section 2's power strokes lie exactly on section 1's: every stroke of
// page 8 has its like on page 7, the bus 2 drawn once on both.
TEST(Chs8SchematicLayout, PageEightLiesOnPageSeven) {
    SchematicData data = ReadSchematic(chs8_SchematicSources());
    SchematicDrawing drawing = LayOutSchematic(data);
    std::multiset<std::tuple<int, int, int, int, int>> page7, page8;
    for (const auto& strokes : drawing.Strokes.AfterStep)
        for (const SchematicStrokeSpec& s : strokes)
            if (s.Page == 7 || s.Page == 8)
                (s.Page == 7 ? page7 : page8).insert({s.Kind, s.X1, s.Y1, s.X2, s.Y2});
    EXPECT_EQ(page7.size(), 388u);
    EXPECT_EQ(page7, page8);
}

}  // namespace
