#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "circuits/circuit_model.h"
#include "circuits/circuit_step.h"
#include "circuits/schematic_counts.h"
#include "circuits/schematic_format.h"
#include "circuits/schematic_layout.h"
#include "dynamics/cab_controls.h"
#include "platform/cp1251.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/resources.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/circuits/circuit_test_support.h"
#include "tests/support/schematic_checks.h"
#include "vehicles/vl82/vl82.h"

using namespace circuit_test;

namespace {

using Kinds = std::array<int32_t, 7>;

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

// The ids that more than one record carries, as the start-up's id check
// finds them.
std::vector<int32_t> RepeatedIds() {
    std::map<int32_t, int> uses;
    for (int32_t slot = 1; slot <= SchematicElementCount; ++slot) ++uses[CircuitElements[slot].Id];
    std::vector<int32_t> repeated;
    for (const auto& [id, n] : uses)
        if (n > 1) repeated.push_back(id);
    return repeated;
}

// The builder on its own, after the shell's supply and return.
class Vl82Schematic : public CircuitTest {
protected:
    void SetUp() override {
        CircuitTest::SetUp();
        mark_ = MarkSchematicRegistries();
    }
    void TearDown() override {
        LocoEquipmentVariant = 0;
        CircuitTest::TearDown();
    }

    SchematicRegistryMark mark_;
};

// The two equipment variants: the brake supply block (nine elements and
// its one link) is there only with variant 1; the drawing is the same.
struct Variant {
    const char* Name;
    uint8_t Value;
    int32_t Records, Closed, Open, LoadOne;
    std::map<int, int32_t> ByLoad;
    int32_t Contacts, Controls, WithoutStrokes;
    int32_t Links, PlainLinks;
    std::pair<int32_t, int32_t> Range3;
};
const Variant Variants[] = {
    {"variant 1", 1, 1226, 879, 345, 228, {{0, 995}, {1, 228}, {10, 1}}, 86, 45, 19, 328, 100, {1183, 1187}},
    {"variant 0 (locomotives 42 and 49)", 0, 1217, 872, 343, 227, {{0, 988}, {1, 227}}, 84, 44, 10, 327, 99,
     {1174, 1178}},
};

TEST_F(Vl82Schematic, RegistersWhatTheWiringCountsInBothVariants) {
    for (const Variant& v : Variants) {
        SCOPED_TRACE(v.Name);
        SetUp();
        LocoEquipmentVariant = v.Value;
        vl82_BuildSchematic();
        EXPECT_EQ(MissingFileCount, 0) << (MissingFileCount > 0 ? MissingFiles[1] : "");
        SchematicCounts counts = CountSchematicSince(mark_);
        SCOPED_TRACE(FormatSchematicCounts(counts));

        EXPECT_EQ(counts.Records, v.Records);
        EXPECT_EQ(counts.Elements, v.Records - 2);
        EXPECT_EQ(counts.Closed, v.Closed);
        EXPECT_EQ(counts.Open, v.Open);
        EXPECT_EQ(counts.ByLoad, v.ByLoad);
        EXPECT_EQ(counts.WithControl, v.Contacts);
        std::set<int32_t> controls;
        for (int32_t slot = 3; slot <= SchematicElementCount; ++slot)
            if (CircuitElements[slot].ControlId > 0) controls.insert(CircuitElements[slot].ControlId);
        EXPECT_EQ(static_cast<int32_t>(controls.size()), v.Controls);
        EXPECT_EQ(controls.count(8192), v.Value == 1 ? 1u : 0u) << "the brake supply's switch";
        EXPECT_EQ(CircuitElementIndex.Contains(8963), v.Value == 1);
        EXPECT_EQ(counts.WithMakeCoil, 161);
        EXPECT_EQ(counts.WithBreakCoil, 46);
        EXPECT_TRUE(IdsWhere([](const CircuitElement& e) {
                        return (e.MakeCoilId != 0 && e.BreakCoilId != 0) ||
                               ((e.MakeCoilId != 0 || e.BreakCoilId != 0) && e.ControlId != 0);
                    }).empty());
        EXPECT_EQ(counts.ByClickLevel, (std::map<int, int32_t>{{1, 4}, {10, 10}}));
        EXPECT_EQ(IdsWhere([](const CircuitElement& e) { return e.ClickLevel == 1; }),
                  Sorted({205112, 205212, 267112, 272112}));
        EXPECT_EQ(counts.Roots, 21);
        EXPECT_EQ(IdsWhere([](const CircuitElement& e) { return e.FeedingId < 0; }), std::vector<int32_t>{});
        EXPECT_EQ(static_cast<int32_t>(counts.WithoutStrokes.size()), v.WithoutStrokes);

        EXPECT_EQ(counts.Links, v.Links);
        EXPECT_EQ(counts.PlainLinks, v.PlainLinks);
        EXPECT_EQ(counts.DirectionalLinks - counts.LinksToReturn, 56);
        EXPECT_EQ(counts.LinksToReturn, 172);

        EXPECT_EQ(counts.WiresByPage, (std::map<int, Kinds>{{1, Kinds{10, 88, 470, 0, 0, 18, 7}},
                                                          {2, Kinds{9, 87, 469, 0, 0, 18, 7}},
                                                          {3, Kinds{18, 249, 1580, 0, 17, 6, 1}},
                                                          {4, Kinds{15, 144, 1231, 0, 0, 3, 1}}}));
        EXPECT_EQ(SchematicWireCount, 4448);
        EXPECT_EQ(counts.TimeRelays, 0);
        EXPECT_EQ(counts.LabelsByPage.size(), 0u);
        EXPECT_EQ(counts.RangeRecords,
                  (std::vector<std::pair<int32_t, int32_t>>{{2, 280}, {730, 734}, v.Range3}));

        // Lookups of 100 find the builder's record; 100 is the one id on two
        // records, and the builder's last element closes the table.
        EXPECT_EQ(CircuitElementIndex.Slot(100), 3);
        EXPECT_EQ(RepeatedIds(), std::vector<int32_t>{100});
        EXPECT_EQ(CircuitElements[static_cast<std::size_t>(SchematicElementCount)].Id, 150382);
        for (auto [id, record] : std::vector<std::pair<int32_t, int32_t>>{
                 {11, 4}, {72212, 280}, {1312311, 730}, {1312101, 734}})
            EXPECT_EQ(CircuitElementIndex.Slot(id), record) << id;
        EXPECT_EQ(CircuitElementIndex.Slot(1312102), v.Range3.second);
        TearDown();
    }
}

// The runs of the builder, one per page (each by its first and last
// element), with the links and the strokes registered in it; the variant 1
// figures.
TEST_F(Vl82Schematic, EachRunRegistersItsShare) {
    LocoEquipmentVariant = 1;
    vl82_BuildSchematic();
    struct Run {
        const char* Name;
        int32_t FirstId, LastId, Elements;
        int32_t Plain, Directional, ToReturn, Strokes;
    } runs[] = {{"page 1", 100, 72112, 143, 15, 4, 9, 618},
                {"page 2", 52, 72212, 135, 14, 4, 9, 571},
                {"page 3", 15011, 1319100, 604, 40, 28, 92, 2257},
                {"page 4", 15012, 150382, 342, 31, 20, 62, 1002}};
    // A stroke belongs to the run of its owner's record.
    std::array<int32_t, std::size(runs)> strokes{};
    for (int32_t i = 1; i <= SchematicWireCount; ++i) {
        int32_t owner = CircuitElementIndex.Slot(SchematicWires[i].OwnerId);
        std::size_t r = 0;
        for (int32_t last = 2 + runs[0].Elements; r + 1 < std::size(runs) && owner > last;)
            last += runs[++r].Elements;
        ++strokes[r];
    }
    int32_t record = 3;
    int32_t link = 1;
    for (std::size_t r = 0; r < std::size(runs); ++r) {
        const Run& run = runs[r];
        SCOPED_TRACE(run.Name);
        EXPECT_EQ(CircuitElements[static_cast<std::size_t>(record)].Id, run.FirstId);
        record += run.Elements;
        EXPECT_EQ(CircuitElements[static_cast<std::size_t>(record - 1)].Id, run.LastId);
        Kinds flags{};
        for (int32_t n = 0; n < run.Plain + run.Directional + run.ToReturn; ++n, ++link) {
            const CircuitLink& l = CircuitLinks[static_cast<std::size_t>(link)];
            ++flags[l.ToId == ReturnElementId ? 2 : l.Directional];
        }
        EXPECT_EQ(flags, (Kinds{run.Plain, run.Directional, run.ToReturn, 0, 0, 0, 0}));
        EXPECT_EQ(strokes[r], run.Strokes);
    }
    EXPECT_EQ(link - 1, CircuitLinkCount);
    EXPECT_EQ(record - 1, SchematicElementCount);
}

TEST_F(Vl82Schematic, AWeakComputerGetsEveryRecordToo) {
    WeakComputer = 1;
    LocoEquipmentVariant = 1;
    vl82_BuildSchematic();
    SchematicCounts counts = CountSchematicSince(mark_);
    EXPECT_EQ(counts.Records, 1226);
    EXPECT_EQ(counts.Links, 328);
    EXPECT_EQ(SchematicWireCount, 4448);
    EXPECT_EQ(SchematicSheetCount, 0) << "the builder registers no sheet";
    WeakComputer = 0;
}

}  // namespace

namespace {

TEST(Vl82SchematicLayout, NothingOnThePagesOverlapsAndEveryElementMeetsItsFeeder) {
    SchematicData data = ReadSchematic(vl82_SchematicSources());
    ASSERT_TRUE(data.Problems.empty()) << Cp1251ToUtf8(data.Problems.front().Message);
    SchematicDrawing drawing = LayOutSchematic(data);
    EXPECT_TRUE(drawing.Strokes.Problems.empty());
    std::vector<std::string> faults = schematic_checks::DrawingFaults(data, drawing);
    EXPECT_TRUE(faults.empty()) << schematic_checks::Joined(faults);
    // Section 2's pages are drawn over section 1's pictures.
    EXPECT_GT(drawing.Pictures[1].Width, 0);
    EXPECT_GT(drawing.Pictures[3].Width, 0);
    EXPECT_EQ(drawing.Pictures[2].Width, 0);
    EXPECT_EQ(drawing.Pictures[4].Width, 0);
}

// Section 2's strokes lie on section 1's picture: every stroke of page 2
// has its like on page 1, and every stroke of page 4 (its own and the train
// wires drawn on both control pages) its like on page 3.
TEST(Vl82SchematicLayout, SectionTwoLiesOnSectionOnesWiring) {
    SchematicData data = ReadSchematic(vl82_SchematicSources());
    SchematicDrawing drawing = LayOutSchematic(data);
    std::map<int, std::multiset<std::tuple<int, int, int, int, int>>> pages;
    for (const auto& strokes : drawing.Strokes.AfterStep)
        for (const SchematicStrokeSpec& s : strokes) pages[s.Page].insert({s.Kind, s.X1, s.Y1, s.X2, s.Y2});
    for (auto [twin, base] : {std::pair{2, 1}, std::pair{4, 3}}) {
        SCOPED_TRACE("page " + std::to_string(twin));
        std::multiset<std::tuple<int, int, int, int, int>> missing;
        std::set_difference(pages[twin].begin(), pages[twin].end(), pages[base].begin(), pages[base].end(),
                            std::inserter(missing, missing.begin()));
        EXPECT_TRUE(missing.empty()) << missing.size() << " strokes of their own";
        for (const auto& [kind, x1, y1, x2, y2] : pages[twin]) {
            EXPECT_LE(std::max(x1, x2), drawing.Pictures[static_cast<std::size_t>(base)].Width);
            EXPECT_LE(std::max(y1, y2), drawing.Pictures[static_cast<std::size_t>(base)].Height);
        }
    }
    EXPECT_EQ(pages[1].size() - pages[2].size(), 3u) << "100 and the roof coupling";
}

}  // namespace

namespace {

// The circuits through the circuit step, with the builder alone: the test
// registers the cab controls at 0, both batteries charged, the line live.
// Nothing plays the unit's logic, so the contacts it drives keep their
// registered state unless a test sets them.
class Vl82Circuits : public Vl82Schematic {
protected:
    void SetUp() override {
        Vl82Schematic::SetUp();
        LocoEquipmentVariant = 1;
        vl82_BuildSchematic();
        AddSection(1, 15011, 142101, 5760000, 11, 0);
        AddSection(2, 15012, 142102, 5760000, 12, 0);
        for (int s : {1, 2}) LocoSections[static_cast<std::size_t>(s)].BatteryCharge = 5760000;
        std::set<int32_t> controls;
        for (int32_t slot = 3; slot <= SchematicElementCount; ++slot)
            if (CircuitElements[slot].ControlId > 0) controls.insert(CircuitElements[slot].ControlId);
        for (int32_t id : controls) AddCabControl(id, 0, 0, 13, 0, 0, 0, 1.0f);
        // Both battery knife switches on.
        Position(15011, 1);
        Position(15012, 1);
    }

    static void Position(int32_t control, int8_t position) {
        CabControl* c = FindCabControl(control);
        ASSERT_NE(c, nullptr) << control;
        c->Position = position;
    }
};

TEST_F(Vl82Circuits, TheLineFeedsThePantographThroughTheBuildersSupply) {
    Steps(2);
    EXPECT_EQ(CircuitElements[3].SupplyMark, 1) << "the builder's 100";
    EXPECT_EQ(Element(11).SupplyMark, 1) << "pantograph 11, registered closed";
    SetElementClosed(11, 0);
    Steps(2);
    EXPECT_EQ(Element(11).SupplyMark, 0);
    EXPECT_EQ(Element(31).SupplyMark, 0) << "the roof bus";
    SetElementClosed(11, 1);
    Position(21, 1);
    Steps(2);
    EXPECT_EQ(Element(11).SupplyMark, 1);
    EXPECT_EQ(Element(31).SupplyMark, 1) << "through the isolator 21";
    // Without the catenary nothing is live.
    CatenaryVoltage = 0.5;
    Steps(2);
    EXPECT_EQ(CircuitElements[3].SupplyMark, 0);
    EXPECT_EQ(Element(31).SupplyMark, 0);
}

TEST_F(Vl82Circuits, EachBatteryAbove24VoltsFeedsItsControlBus) {
    struct Case {
        const char* Name;
        float Charge1, Charge2;  // of the capacity
        bool Bus1, Bus2;
    } cases[] = {{"both charged", 1.0f, 1.0f, true, true},
                 {"section 1 at 28 V", 0.5f, 0.0f, true, false},
                 {"section 1 at 22 V, section 2 charged", 0.4f, 1.0f, false, true},
                 {"both flat", 0.0f, 0.0f, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        LocoSections[1].BatteryCharge = 5760000 * c.Charge1;
        LocoSections[2].BatteryCharge = 5760000 * c.Charge2;
        Steps(3);
        EXPECT_EQ(Element(15011).SupplyMark, c.Bus1 ? 1 : 0);
        EXPECT_EQ(Element(15021).SupplyMark, c.Bus1 ? 1 : 0) << "section 1's second control bus";
        EXPECT_EQ(Element(150101).SupplyMark, c.Bus1 ? 1 : 0) << "behind breaker 2111";
        EXPECT_EQ(Element(15022).SupplyMark, c.Bus2 ? 1 : 0) << "section 2's";
        EXPECT_EQ(Element(150102).SupplyMark, c.Bus2 ? 1 : 0);
    }
}

// The controller drum's contacts feed the train wires, which reach the
// coils of both sections.
TEST_F(Vl82Circuits, TheDrumContactsReachTheirCoilsInBothSections) {
    struct Case {
        const char* Name;
        int32_t Contact, Wire;
        std::vector<int32_t> Coils;
        std::vector<int32_t> Opened;  // drum contacts that would feed the wire back
    } cases[] = {
        {"76175: resistor contactor 121", 76175, 3139, {12101, 12102}, {}},
        {"1181117: resistor contactor 1222", 1181117, 3160, {122201, 122202}, {}},
        {"70169: group switch position 1, relays 205 and 260", 70169, 3121, {1741901, 1741902, 20501, 20502, 26001},
         {72171, 74173}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        for (int32_t id : c.Opened) SetElementClosed(id, 0);
        for (bool closed : {true, false}) {
            SetElementClosed(c.Contact, closed ? 1 : 0);
            Steps(2);
            EXPECT_EQ(Element(c.Wire).SupplyMark, closed ? 1 : 0);
            for (int32_t coil : c.Coils) EXPECT_EQ(Element(coil).ReturnMark, closed ? 1 : 0) << coil;
        }
    }
}

// On a DC line with the fans running, line contactor 13121 picks up as soon
// as its chain is fed, within the step, though the feed enters the chain
// from elements registered after the coil; then it holds through its own
// contact until relay 265 drops.
TEST_F(Vl82Circuits, TheLineContactorPicksUpWithinOneStepAndHolds) {
    CurrentTrackElement = 5;  // 3 kV
    CatenaryVoltage = 3.3;
    SetElementClosed(31431, 1);  // the DC detection, as the slow step sets it
    // Pantograph isolator, U, section 1 in service, the DC breaker (T, Y),
    // the fans (F and R with both section switches), the controller bus (J),
    // the reverser forward and relay 267 dropped (N).
    for (int32_t control : {21, 22314, 17181, 22418, 22416, 22412, 22714, 22410, 22716, 2238, 1505})
        Position(control, 1);
    Position(340, 2);
    // Field weakening to 1, then to 2: contactors 65 and 67 close the path
    // to the contact 1720112.
    Position(341, 1);
    Steps(10);
    Position(341, 2);
    Steps(10);
    auto marks = [] {
        std::string text;
        for (int32_t id : {7101, 8201, 142101, 11901, 12001, 1561, 1581, 15111, 26501, 15171, 1312101})
            text += std::to_string(id) + ":" + std::to_string(Element(id).SupplyMark) + "/" +
                    std::to_string(Element(id).ReturnMark) + " ";
        return text;
    };
    ASSERT_EQ(Element(11901).ReturnMark, 1) << marks();
    ASSERT_EQ(Element(12001).ReturnMark, 1) << marks();
    ASSERT_EQ(Element(15111).SupplyMark, 1) << marks();
    ASSERT_EQ(Element(1312101).ReturnMark, 0) << marks();

    SetElementClosed(1720112, 1);
    StepCircuits();
    EXPECT_EQ(Element(1312101).ReturnMark, 1) << marks();
    Steps(2);
    EXPECT_EQ(Element(1312112).Closed, 1) << "the holding contact";
    SetElementClosed(1720112, 0);
    Steps(3);
    EXPECT_EQ(Element(1312101).ReturnMark, 1) << "held: " << marks();
    SetElementClosed(1714112, 0);  // relay 265 loses its feed
    Steps(3);
    EXPECT_EQ(Element(26501).ReturnMark, 0);
    EXPECT_EQ(Element(1312101).ReturnMark, 0) << marks();
}

}  // namespace

namespace {

// The terminal table after the builder: 1528 clamps on the views 2 to 13 in
// pairs of views, one picture for both sections.
TEST_F(Vl82Schematic, TheTerminalPointsLieInPairsOfViews) {
    LocoEquipmentVariant = 1;
    vl82_BuildSchematic();
    vl82_RegisterTerminalPoints();
    ASSERT_EQ(TerminalPointCount, 1528);
    const TerminalPoint& first = TerminalPoints[1];
    EXPECT_EQ(std::make_tuple(first.ElementId, first.X, first.Y, first.View), std::make_tuple(150111, 187, 575, 2));
    EXPECT_EQ(TerminalPoints[1528].View, 9);

    std::map<int, std::vector<const TerminalPoint*>> byView;
    std::set<int32_t> ids;
    for (int32_t t = 1; t <= TerminalPointCount; ++t) {
        const TerminalPoint& p = TerminalPoints[static_cast<std::size_t>(t)];
        EXPECT_EQ(p.Radius, 7) << t;
        byView[p.View].push_back(&p);
        ids.insert(p.ElementId);
    }
    const std::map<int, std::size_t> perView = {{2, 73},  {3, 73},  {4, 102}, {5, 102}, {6, 69},   {7, 69},
                                                {8, 142}, {9, 142}, {10, 217}, {11, 217}, {12, 161}, {13, 161}};
    std::map<int, std::size_t> counted;
    for (const auto& [view, points] : byView) counted[view] = points.size();
    EXPECT_EQ(counted, perView);
    // Section 2's view: the same places in the same order, each wire the same
    // or its section-2 twin (one greater).
    for (int view = 2; view <= 12; view += 2) {
        SCOPED_TRACE("views " + std::to_string(view) + " and " + std::to_string(view + 1));
        const auto& one = byView[view];
        const auto& two = byView[view + 1];
        ASSERT_EQ(one.size(), two.size());
        for (std::size_t i = 0; i < one.size(); ++i) {
            EXPECT_EQ(std::make_pair(one[i]->X, one[i]->Y), std::make_pair(two[i]->X, two[i]->Y)) << i;
            int32_t a = one[i]->ElementId, b = two[i]->ElementId;
            EXPECT_TRUE(b == a || (b == a + 1 && a % 10 == 1)) << a << " and " << b;
        }
        // No two clamps of different wires share a hit square, and no two
        // share a place.
        for (std::size_t i = 0; i < one.size(); ++i)
            for (std::size_t j = i + 1; j < one.size(); ++j) {
                int dx = std::abs(one[i]->X - one[j]->X), dy = std::abs(one[i]->Y - one[j]->Y);
                EXPECT_TRUE(dx > 0 || dy > 0) << i << " and " << j;
                if (one[i]->ElementId != one[j]->ElementId) {
                    EXPECT_TRUE(dx > 14 || dy > 14) << i << " and " << j;
                }
            }
    }
    // Most ids are circuit elements; the panel wires no circuit has join
    // nothing.
    EXPECT_EQ(ids.size(), 352u);
    std::size_t unknown = 0;
    for (int32_t id : ids) unknown += CircuitElementIndex.Contains(id) ? 0 : 1;
    EXPECT_EQ(unknown, 114u);
    EXPECT_FALSE(CircuitElementIndex.Contains(3116));
    EXPECT_TRUE(ids.count(999));
}

// The first terminal of an element on a view.
int32_t TerminalOf(int32_t element, int view) {
    for (int32_t t = 1; t <= TerminalPointCount; ++t)
        if (TerminalPoints[static_cast<std::size_t>(t)].ElementId == element &&
            TerminalPoints[static_cast<std::size_t>(t)].View == view)
            return t;
    ADD_FAILURE() << "no terminal of " << element << " on view " << view;
    return 0;
}

// With the controller bus on (J) and the field-weakening handle at 0, the
// handle's contact 3413940 keeps train wire 3110 live while 3112 is dead: a
// jumper on the high-voltage chamber's terminal block joins them in the next
// step.
TEST_F(Vl82Circuits, AJumperJoinsTheElementsOfItsTerminals) {
    vl82_RegisterTerminalPoints();
    Position(2238, 1);
    Steps(3);
    ASSERT_EQ(Element(3110).SupplyMark, 1);
    ASSERT_EQ(Element(3112).SupplyMark, 0);
    ASSERT_FALSE(CircuitElementIndex.Contains(151041));
    struct Case {
        const char* Name;
        int32_t A, B;
        int View;
        bool Joined;
    } cases[] = {
        {"wires 3110 and 3112", 3110, 3112, 6, true},
        {"the same wires in section 2's chamber", 3110, 3112, 7, true},
        {"the two clamps of one wire", 3110, 3110, 6, false},
        {"a wire no circuit has", 3110, 151041, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        int32_t a = TerminalOf(c.A, c.View);
        int32_t b = c.A == c.B ? a + 1 : TerminalOf(c.B, c.View);
        ASSERT_EQ(TerminalPoints[static_cast<std::size_t>(b)].ElementId, c.B);
        ASSERT_EQ(AddJumper(a, b, static_cast<int8_t>(c.View)), 1);
        StepCircuits();
        EXPECT_EQ(Element(3112).SupplyMark, c.Joined ? 1 : 0);
        EXPECT_EQ(Element(6701).ReturnMark, c.Joined ? 1 : 0) << "contactor 67's coil";
        EXPECT_EQ(Element(6702).ReturnMark, c.Joined ? 1 : 0) << "section 2's";
        RemoveNewestJumper();
        Steps(2);
        EXPECT_EQ(Element(3112).SupplyMark, 0);
        EXPECT_EQ(Element(6701).ReturnMark, 0);
    }
}

}  // namespace
