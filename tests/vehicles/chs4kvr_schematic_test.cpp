/*
 * Checks what chs4kvr_BuildSchematic registers for the ChS4 KVR: totals of records, loads, coils,
 * links, strokes and labels against fixed numbers; each listed contact's feeder, coils and chart;
 * the time relays chosen by scripted random draws; labels cut to 25 bytes; and circuit behaviour
 * after running the circuit step. Chs4KvrSchematic takes a registry mark before each test so the
 * counts cover only what that build added. Chs4KvrCircuits adds cab controls, two pressure-switch
 * reservoirs, a battery section and a VehicleLogic callback on top of a rebuild from given draws.
 * Tests that loop over cases call SetUp and TearDown themselves for each case, so every case
 * starts from a fresh build.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "circuits/circuit_model.h"
#include "circuits/circuit_step.h"
#include "circuits/schematic_counts.h"
#include "circuits/schematic_format.h"
#include "circuits/schematic_layout.h"
#include "circuits/schematic_texts.h"
#include "dynamics/cab_controls.h"
#include "platform/cp1251.h"
#include "platform/random.h"
#include "route/troubles.h"
#include "state/registries.h"
#include "state/resources.h"
#include "state/variables.h"
#include "tests/circuits/circuit_test_support.h"
#include "tests/support/schematic_checks.h"
#include "vehicles/chs4kvr/chs4kvr.h"

using namespace circuit_test;

namespace {

// Reads only the three embedded sheet files. Only the layout test uses it; the other tests go
// through chs4kvr_SchematicSources or the build.
SchematicData ReadKvrData() {
    return ReadSchematic(EmbeddedSchematicSources(
        "vehicles/chs4kvr/schematic", {"power.sch", "supply_protection.sch", "tap_changer_auxiliaries.sch"}));
}

class Chs4KvrSchematic : public CircuitTest {
protected:
    void SetUp() override {
        CircuitTest::SetUp();
        // The mark is taken before any build, so CountSchematicSince reports only what this test
        // registers.
        mark_ = MarkSchematicRegistries();
    }
    void TearDown() override {
        ScriptRandomDraws({});
        // Clears scripted draws and sets the fixed seed to 0 before the base teardown, so one
        // case's random setup cannot carry into another.
        FixRandomizeSeed(0);
        CircuitTest::TearDown();
    }

    SchematicRegistryMark mark_;
};

// Takes the vector by value and returns the sorted copy.
std::vector<int32_t> Sorted(std::vector<int32_t> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
}

// What one block of the wiring registers: its elements are the slots from
// First to Last, its strokes and links those their owners start.
struct BlockCounts {
    int32_t Elements = 0, Loads = 0, Strokes = 0, Links = 0;
};

// Counts slots first..last inclusive. It also gathers their ids into a set, so a stroke or link is
// credited to the block when the block holds its owner or its from-id. For example, CountBlock(3,
// 160) covers the power block's 158 slots.
BlockCounts CountBlock(int32_t first, int32_t last) {
    std::set<int32_t> ids;
    BlockCounts counts;
    for (int32_t slot = first; slot <= last; ++slot) {
        ids.insert(CircuitElements[static_cast<std::size_t>(slot)].Id);
        ++counts.Elements;
        if (CircuitElements[static_cast<std::size_t>(slot)].Load > 0) ++counts.Loads;
    }
    for (int32_t i = 1; i <= SchematicWireCount; ++i) counts.Strokes += ids.count(SchematicWires[i].OwnerId) ? 1 : 0;
    for (int32_t i = 1; i <= CircuitLinkCount; ++i) counts.Links += ids.count(CircuitLinks[i].FromId) ? 1 : 0;
    return counts;
}

TEST_F(Chs4KvrSchematic, TheCountReportEqualsTheWiring) {
    chs4kvr_BuildSchematic();
    // MissingFiles[1] is read only when at least one file is missing; otherwise the message is
    // empty.
    EXPECT_EQ(MissingFileCount, 0) << (MissingFileCount > 0 ? MissingFiles[1] : "");
    SchematicCounts counts = CountSchematicSince(mark_);
    SCOPED_TRACE(FormatSchematicCounts(counts));
    // There are two more records than elements because the first element sits at slot 3. The 689
    // elements are the three blocks' 158 + 317 + 214.
    EXPECT_EQ(counts.Records, 691);
    EXPECT_EQ(counts.Elements, 689);
    EXPECT_EQ(counts.Closed, 544);
    EXPECT_EQ(counts.Open, 145);
    // 563 + 122 + 3 + 1 = 689. The three checked ids carry the loads 20 and 10.
    EXPECT_EQ(counts.ByLoad, (std::map<int, int32_t>{{0, 563}, {1, 122}, {10, 3}, {20, 1}}));
    EXPECT_EQ(CircuitElementById(8120).Load, 20);
    for (int32_t id : {81901, 81902, 6130}) EXPECT_EQ(CircuitElementById(id).Load, 10) << id;
    EXPECT_EQ(counts.WithMakeCoil, 54);
    EXPECT_EQ(counts.WithBreakCoil, 21);
    int32_t both = 0, withClick = 0;
    // The scan starts at slot 3, the first schematic element.
    for (int32_t slot = 3; slot <= SchematicElementCount; ++slot) {
        const CircuitElement& e = CircuitElements[static_cast<std::size_t>(slot)];
        both += e.MakeCoilId != 0 && e.BreakCoilId != 0;
        withClick += e.ClickLevel != 0;
    }
    EXPECT_EQ(both, 0);
    EXPECT_EQ(withClick, 20);
    // The click levels add up to 6 + 5 + 9 = 20, matching withClick.
    EXPECT_EQ(counts.ByClickLevel, (std::map<int, int32_t>{{1, 6}, {5, 5}, {10, 9}}));
    EXPECT_EQ(counts.WithControl, 70);
    std::set<int32_t> controls;
    for (int32_t slot = 3; slot <= SchematicElementCount; ++slot)
        if (CircuitElements[static_cast<std::size_t>(slot)].ControlId != 0)
            controls.insert(CircuitElements[static_cast<std::size_t>(slot)].ControlId);
    EXPECT_EQ(controls.size(), 33u);

    EXPECT_EQ(counts.Links, 179);
    EXPECT_EQ(counts.LinksToReturn, 93);
    // Of the 179 links, 93 go to the return element and the other 86 split into 69 plain and 17
    // one-way.
    int32_t plain = 0, oneWay = 0;
    for (int32_t i = 1; i <= CircuitLinkCount; ++i)
        if (CircuitLinks[i].ToId != ReturnElementId) ++(CircuitLinks[i].Directional ? oneWay : plain);
    EXPECT_EQ(plain, 69);
    EXPECT_EQ(oneWay, 17);

    EXPECT_EQ(SchematicWireCount, 2059);
    using Kinds = std::array<int32_t, 7>;
    Kinds byKind{};
    for (const auto& [page, kinds] : counts.WiresByPage)
        for (std::size_t k = 0; k < kinds.size(); ++k) byKind[k] += kinds[k];
    // The kinds add up to 2059, the same as SchematicWireCount. The page totals 619 + 1440 give
    // the same sum.
    EXPECT_EQ(byKind, (Kinds{46, 327, 1508, 73, 25, 54, 26}));
    int32_t onPage1 = 0, onPage2 = 0;
    for (int32_t k : counts.WiresByPage[1]) onPage1 += k;
    for (int32_t k : counts.WiresByPage[2]) onPage2 += k;
    EXPECT_EQ(onPage1, 619);
    EXPECT_EQ(onPage2, 1440);
    // Element 214 alone draws on both pages: three strokes on page 2.
    EXPECT_EQ(counts.ElementsByPages[6], 1);
    int32_t tapOnPage2 = 0;
    for (int32_t i = 1; i <= SchematicWireCount; ++i)
        tapOnPage2 += SchematicWires[i].OwnerId == 214 && SchematicWires[i].Page == 2;
    EXPECT_EQ(tapOnPage2, 3);

    // 127 + 191 = 318 labels in all, carrying 226 distinct texts.
    EXPECT_EQ(counts.LabelsByPage, (std::map<int, int32_t>{{1, 127}, {2, 191}}));
    EXPECT_EQ(counts.DistinctLabelTexts, 226);
    EXPECT_EQ(counts.TimedCoils, (std::vector<int32_t>{2630, 3561, 3710}));
    EXPECT_EQ(counts.Ranges, 1);
    // The range runs from the count before the first element to element 150,
    // the last one.
    EXPECT_EQ(FedElementRange[1].First, 2);
    EXPECT_EQ(FedElementRange[1].Last, CircuitElementIndex.Slot(150));
    EXPECT_EQ(FedElementRange[1].Last, 691);

    // The three blocks: the power circuit, then the two blocks of page 2.
    struct Block {
        const char* Name;
        int32_t FirstId, Elements, Loads, Strokes, Links;
    } blocks[] = {
        {"power", 1, 158, 9, 620, 17},
        {"supply and protection", 8230, 317, 68, 925, 106},
        {"tap changer and auxiliaries", 5350, 214, 49, 512, 56},
    };
    // Blocks follow each other from slot 3: power at 3..160, supply at 161..477 and tap changer at
    // 478..691. The last block ends on SchematicElementCount. Their links add up to 179 and their
    // loads to 126, both matching the totals above.
    int32_t first = 3;
    for (const Block& block : blocks) {
        SCOPED_TRACE(block.Name);
        ASSERT_EQ(CircuitElements[static_cast<std::size_t>(first)].Id, block.FirstId);
        BlockCounts got = CountBlock(first, first + block.Elements - 1);
        EXPECT_EQ(got.Loads, block.Loads);
        EXPECT_EQ(got.Strokes, block.Strokes);
        EXPECT_EQ(got.Links, block.Links);
        first += block.Elements;
    }
    EXPECT_EQ(first - 1, SchematicElementCount);
}

// Contacts as the wiring registers them: feeder, start, coils, chart.
TEST_F(Chs4KvrSchematic, ContactsFollowTheirCoilsAndCharts) {
    chs4kvr_BuildSchematic();
    // Closes lists the chart positions where the contact is closed. Every other position from
    // ChartFirstPosition to ChartLastPosition must read open. A negative Feeding, as on 7010, is
    // checked as it stands.
    struct Row {
        int32_t Id, Feeding;
        uint8_t Closed;
        int32_t Make, Break, Control;
        std::vector<int> Closes;
    } rows[] = {
        {153, 15, 0, 0, 0, 7001, {1}},                       // the heating winding
        {7010, -700, 1, 0, 0, 0, {}},                        // follows the heating node
        {701112, 8501, 0, 7011, 0, 0, {}},
        {38612, 487, 1, 0, 0, 0, {}},                        // the stop handles
        {38512, 488, 1, 0, 0, 0, {}},
        {37112, 482, 0, 3710, 0, 0, {}},
        {36612, 470, 0, 0, 0, 366, {0}},
        {3681112, 472, 1, 0, 0, 368, {2}},                   // its control written later
        {41456, 556, 1, 0, 0, 414, {1, 2, 3, 4, 5, 6, 7}},
        {3402134, 405, 0, 0, 0, 34021, {0, 1, 2, 5, 6, 7, 8, 9}},
        {3402112, 415, 0, 0, 0, 34021, {-2, 0, 2, 5, 6, 7, 8, 9}},
        {3402191, 419, 0, 0, 0, 34021, {-2, -1}},
        {340134, 515, 1, 0, 0, 0, {}},                       // moved by the input
        {61112, 372, 0, 0, 0, 0, {}},
        {84412, 85046, 0, 8440, 0, 0, {}},
        {250112, 822, 1, 0, 0, 0, {}},                       // the overload contacts
        {26312, 835, 0, 0, 2630, 0, {}},
        {442, 33034, 1, 0, 0, 0, {}},
    };
    for (const Row& want : rows) {
        SCOPED_TRACE(want.Id);
        const CircuitElement& e = CircuitElementById(want.Id);
        EXPECT_EQ(e.FeedingId, want.Feeding);
        EXPECT_EQ(e.Closed, want.Closed);
        EXPECT_EQ(e.MakeCoilId, want.Make);
        EXPECT_EQ(e.BreakCoilId, want.Break);
        EXPECT_EQ(e.ControlId, want.Control);
        for (int p = ChartFirstPosition; p <= ChartLastPosition; ++p)
            EXPECT_EQ(e.ChartAt(p), std::count(want.Closes.begin(), want.Closes.end(), p) ? 1 : 0) << p;
    }
    // Roots are the elements fed by themselves. Exactly these seven may appear, in any order.
    EXPECT_EQ(Sorted([] {
                  std::vector<int32_t> roots;
                  for (int32_t slot = 3; slot <= SchematicElementCount; ++slot)
                      if (CircuitElements[static_cast<std::size_t>(slot)].FeedingId ==
                          CircuitElements[static_cast<std::size_t>(slot)].Id)
                          roots.push_back(CircuitElements[static_cast<std::size_t>(slot)].Id);
                  return roots;
              }()),
              Sorted({3102, 3109, 879, 809, 8504, 8511, 340312}));
}

// 3710's delay and holding element are drawn right after a reseed: delay 5
// when Random(20) gives 0, else 50; holding 660 when Random(15) gives 3
// (664 when a further Random(3) gives 1), else 822.
TEST_F(Chs4KvrSchematic, TheTimeRelaysFollowTheirDraws) {
    // Worked draws. "usual" {7, 0}: 7 is not 0, so the delay is 50; 0 is not 3, so the holder is
    // 822. "held by the sockets" {0, 3, 1} gives delay 5, then the further Random(3) gives 1, so
    // the holder is 664. "cab lighting again" {19, 3, 2} gives 2 rather than 1, so the holder is
    // 660.
    struct Case {
        const char* Name;
        std::vector<int32_t> Draws;
        uint8_t Delay;
        int32_t Holding;
    } cases[] = {
        {"usual", {7, 0}, 50, 822},
        {"short delay", {0, 14}, 5, 822},
        {"held by the cab lighting", {1, 3, 0}, 50, 660},
        {"held by the sockets", {0, 3, 1}, 5, 664},
        {"cab lighting again", {19, 3, 2}, 50, 660},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Resets the base registries for each case before scripting that case's draws, so every
        // build starts empty.
        CircuitTest::SetUp();
        ScriptRandomDraws(c.Draws);
        chs4kvr_BuildSchematic();
        EXPECT_EQ(TimeRelayOf(3710).Delay, c.Delay);
        EXPECT_EQ(TimeRelayOf(3710).HoldingId, c.Holding);
        EXPECT_EQ(TimeRelayOf(3561).Delay, 5);
        EXPECT_EQ(TimeRelayOf(3561).HoldingId, 0);
        EXPECT_EQ(TimeRelayOf(2630).Delay, 30);
    }
}

TEST_F(Chs4KvrSchematic, ALongLabelKeepsItsFirst25Characters) {
    chs4kvr_BuildSchematic();
    SchematicData data = ReadSchematic(chs4kvr_SchematicSources());
    ASSERT_EQ(static_cast<int32_t>(data.Labels.size()), SchematicLabelCount);
    int longer = 0;
    for (std::size_t i = 0; i < data.Labels.size(); ++i) {
        // Labels are stored in CP1251, so lengths are compared in bytes after conversion. 25
        // labels run past 25 bytes and keep only their first 25.
        const std::string full = Utf8ToCp1251(data.Labels[i].Text);
        const std::string& kept = SchematicLabels[static_cast<int32_t>(i) + 1].Text;
        SCOPED_TRACE(data.Labels[i].Text);
        if (full.size() > 25) ++longer;
        EXPECT_EQ(kept, full.substr(0, 25));
    }
    EXPECT_EQ(longer, 25);
    // The longest label is 31 bytes. Its 25-byte prefix must match exactly one stored label, so
    // the cut creates no duplicate.
    const std::string longest = Utf8ToCp1251("Реле перекл.к-ров.низ-выс.напр.");
    ASSERT_EQ(longest.size(), 31u);
    int found = 0;
    for (int32_t i = 1; i <= SchematicLabelCount; ++i) found += SchematicLabels[i].Text == longest.substr(0, 25);
    EXPECT_EQ(found, 1);
}

// The circuits run through the circuit step on the loaded data, with the
// controls, the pressure switches and the battery the checked circuits use
// registered as the loader registers them; the vehicle logic stands in for
// the main switch's auxiliary contacts, the tap changer at zero and the
// wheelsets' overload contacts.
class Chs4KvrCircuits : public Chs4KvrSchematic {
protected:
    // The default draws {7, 0} give fan relay 3710 a delay of 50 and the holding element 822.
    void SetUp() override { Build({7, 0}); }

    void Build(const std::vector<int32_t>& draws) {
        Chs4KvrSchematic::SetUp();
        ScriptRandomDraws(draws);
        chs4kvr_BuildSchematic();
        ScriptRandomDraws({});
        SetElementClosed(6, 0);  // the loader leaves the main switch open
        AddSection(2, 809, 80312, 5760000, 1, 2);
        LocoSections[1].BatteryCharge = 5760000;
        // Every listed control starts at position 0. The next line moves seven of them to 1, and
        // FindCabControl then lets tests move the rest.
        for (int32_t id : {368, 366, 344, 346, 850, 201, 35, 36, 330, 331, 31, 32, 1503, 611, 3401, 34021, 7001})
            AddCabControl(id, 0, 0, 9, 0, 0, 0, 1.0f);
        for (int32_t id : {201, 35, 36, 31, 32, 1503, 3401}) Position(id, 1);
        AddReservoir(906, 120, 8.0f);
        Reservoir* mainSwitch = FindReservoir(906);
        // Pressure switches: reservoir 906 drives element 63 at 6.9 and reservoir 377 drives 37712
        // at 3.8.
        mainSwitch->SwitchedElement = 63;
        mainSwitch->SwitchOnPressure = 6.9f;
        AddReservoir(377, 5, 5.0f);
        Reservoir* brakePipe = FindReservoir(377);
        brakePipe->SwitchedElement = 37712;
        brakePipe->SwitchOnPressure = 3.8f;
        // The callback ties the contacts to main switch element 6: 612, 634 and 678 close while 6
        // is open, and 656 and 6910 close while it is closed. The tap changer's contacts are
        // fixed.
        VehicleLogic = [] {
            SetElementClosed(1511910, 0);
            SetElementClosed(151113, 1);
            uint8_t on = Element(6).Closed;
            SetElementClosed(612, !on);
            SetElementClosed(634, !on);
            SetElementClosed(678, !on);
            SetElementClosed(656, on);
            SetElementClosed(6910, on);
            // The wheelsets close their overload contacts only above their
            // currents.
            for (int32_t overload : {250112, 260112, 270112, 270212, 260212, 250212}) SetElementClosed(overload, 0);
        };
        // Battery and its breaker on, the cab-lighting and control breakers
        // as they start.
        SetElementClosed(8010, 1);
    }

    // Ids with no cab control are ignored.
    static void Position(int32_t control, int8_t position) {
        if (CabControl* c = FindCabControl(control)) c->Position = position;
    }
};

TEST_F(Chs4KvrCircuits, AnOpenDoorOrStopHandleCutsNode500) {
    struct Case {
        const char* Name;
        int32_t Opened;
        bool InterlockDrops;  // relay 3800 loses its current, lamp 3810 lights
    } cases[] = {
        {"nothing open", 0, false},
        {"door of case PR2", 3802, true},
        {"door of case PR1", 3801, true},
        {"door of case PR3", 3281, true},
        {"high-voltage chamber", 3730, true},
        {"grid of the chamber", 3290, true},
        {"stop handle 1", 38612, false},
        {"stop handle 2", 38512, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case rebuilds through SetUp and ends with TearDown. The fixture's own SetUp and
        // TearDown still wrap the whole loop.
        SetUp();
        if (c.Opened != 0) AddLocTrouble(c.Opened, 0, 0);
        Steps(4);
        EXPECT_EQ(Element(822).SupplyMark, 1);
        EXPECT_EQ(Element(3800).ReturnMark, c.InterlockDrops ? 0 : 1);
        EXPECT_EQ(Element(3810).ReturnMark, c.InterlockDrops ? 1 : 0) << "the interlock lamp";
        // Any opened item cuts node 500, the stop handles included, even though they leave relay
        // 3800 fed.
        EXPECT_EQ(Element(500).SupplyMark, c.Opened == 0 ? 1 : 0);
        if (c.Opened != 0) {
            for (int32_t valve : {3980, 3990, 61, 62}) EXPECT_EQ(Element(valve).ReturnMark, 0) << valve;
        }
        TearDown();
    }
}

TEST_F(Chs4KvrCircuits, TheControllerContactsFollowTheirCharts) {
    struct Case {
        int8_t Position;
        uint8_t C34, C12, C78, C56, C91;
    } cases[] = {
        {-2, 0, 1, 1, 0, 1}, {-1, 0, 0, 1, 0, 1}, {0, 1, 1, 1, 0, 0}, {1, 1, 0, 0, 1, 0}, {2, 1, 1, 0, 1, 0},
        {3, 0, 0, 0, 0, 0},  {4, 0, 0, 0, 0, 0},  {5, 1, 1, 0, 0, 0}, {9, 1, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Position));
        // Only 34021 moves between cases, and one step runs after each move. Positions 3 and 4
        // open all five contacts, and 3402191 closes only at -2 and -1, matching its chart.
        Position(34021, c.Position);
        Steps(1);
        EXPECT_EQ(Element(3402134).Closed, c.C34);
        EXPECT_EQ(Element(3402112).Closed, c.C12);
        EXPECT_EQ(Element(3402178).Closed, c.C78);
        EXPECT_EQ(Element(3402156).Closed, c.C56);
        EXPECT_EQ(Element(3402191).Closed, c.C91);
    }
}

// Whatever the switches, controls and breakers do, the self-fed ends and the
// two ends fed from ids nothing registers never carry potential.
TEST_F(Chs4KvrCircuits, TheDeadEndsStayDeadInEveryState) {
    // 3102, 3109, 879 and 340312 are among the self-fed roots; 442 and 444 are the other two dead
    // ends.
    const int32_t deadEnds[] = {3102, 3109, 879, 340312, 442, 444};
    PowerTheLine();
    // Covers 3 × 4 × 3 = 36 states. The controller takes packet * 3 - 2, that is -2, 1, 4 or 7,
    // and element 6 closes on odd packets.
    for (int8_t changeover : {0, 1, 2})
        for (int8_t packet : {0, 1, 2, 3})
            for (int8_t reverser : {0, 1, 2}) {
                Position(330, changeover);
                Position(331, packet);
                Position(3401, reverser);
                Position(34021, static_cast<int8_t>(packet * 3 - 2));
                Position(368, changeover);
                SetElementClosed(6, packet % 2);
                Steps(2);
                for (int32_t id : deadEnds) {
                    EXPECT_EQ(Element(id).SupplyMark, 0) << id;
                    EXPECT_EQ(Element(id).ReturnMark, 0) << id;
                }
            }
    // These two checks read the final state, packet 3, in which element 6 is closed.
    EXPECT_EQ(Element(445).SupplyMark, 1) << "the neighbour of 442 and 444 is live";
    EXPECT_EQ(Element(1).SupplyMark, 1) << "the pantograph is live";
}

// With the holding element 660 drawn, contact 37112 stays open while the
// cab-lighting breaker 6050 is off: the end relay 3750 cannot pick up. With
// 822 the holding element is live whenever the contact's chain is.
TEST_F(Chs4KvrCircuits, TheFanRelaysHoldingElementGatesTheEndRelay) {
    // Worked draws: {7, 3, 0} makes Random(3) give 0 and draws holder 660, while {7, 3, 1} draws
    // 664.
    struct Case {
        const char* Name;
        std::vector<int32_t> Draws;
        uint8_t CabLighting;  // breaker 6050
        bool EndRelay;
    } cases[] = {
        {"822, lighting off", {7, 0}, 0, true},
        {"822, lighting on", {7, 0}, 1, true},
        {"660, lighting on", {7, 3, 0}, 1, true},
        {"660, lighting off", {7, 3, 0}, 0, false},
        {"664, lighting off", {7, 3, 1}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Build(c.Draws);
        // Breaker 6000 is forced off in every case, so the holding element can only be fed as the
        // case sets breaker 6050.
        SetElementClosed(6000, 0);  // the sockets' breaker is a spare: off
        SetElementClosed(6050, c.CabLighting);
        Position(368, 2);
        Steps(6);
        EXPECT_EQ(Element(3710).ReturnMark, 1) << "the fan relay has current";
        EXPECT_EQ(Element(37112).Closed, c.EndRelay ? 1 : 0);
        EXPECT_EQ(Element(3750).ReturnMark, c.EndRelay ? 1 : 0);
        TearDown();
    }
}

}  // namespace

namespace {

// Uses no fixture: it lays out the three embedded sheets and reports any drawing faults or stroke
// problems.
TEST(Chs4KvrSchematicLayout, NothingOnThePagesOverlapsAndEveryElementMeetsItsFeeder) {
    SchematicData data = ReadKvrData();
    SchematicDrawing drawing = LayOutSchematic(data);
    std::vector<std::string> faults = schematic_checks::DrawingFaults(data, drawing);
    EXPECT_TRUE(faults.empty()) << schematic_checks::Joined(faults);
    EXPECT_TRUE(drawing.Strokes.Problems.empty());
}

}  // namespace
