/*
 * Checks the 2ES5K schematic builder on its own: how many elements, links, strokes and chart
 * entries it registers, how section 2's block mirrors section 1's, and what the circuit step does
 * with the wiring when cab controls are set by hand. Es5kSchematic marks the registries before
 * each build, so the counts cover only what es5k_BuildSchematic adds. Es5kCircuits builds once,
 * adds both sections, charges both batteries and registers a cab control at 0 for the controls the
 * wiring names, less two. The layout tests read and lay out the schematic sources without
 * registering anything, and compare the two sheets' strokes.
 */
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
#include "state/registries.h"
#include "state/resources.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/circuits/circuit_test_support.h"
#include "tests/support/schematic_checks.h"
#include "vehicles/es5k/es5k.h"

using namespace circuit_test;

namespace {

// Section 1's block ends with this record: the shell's 100 and 999 come
// first, then 692 elements of section 1, the cab and the train-line wires.
constexpr int32_t LastRecordOfSection1 = 2 + 692;

// The section-2 element of a section-1 id: the section digit is the last
// one of a coil, valve, lamp, breaker or node and the third from the end of
// a contact.
int32_t SectionTwo(int32_t id) {
    // Worked through: 1244112 is a contact (third digit from the end is 1, it ends in 12), so it
    // becomes 1244212; coil 120101 ends in 01 and changes its last digit, giving 120102; node
    // 152281 starts with 15 and gives 152282.
    std::string s = std::to_string(id);
    bool node = s.rfind("15", 0) == 0;
    bool contact = !node && s.size() >= 5 && s[s.size() - 3] == '1' && s.substr(s.size() - 2) != "01";
    std::size_t digit = contact ? s.size() - 3 : s.size() - 1;
    // An id whose section digit is not 1 has no twin and gives 0, which matches no registered id.
    if (s[digit] != '1') return 0;
    s[digit] = '2';
    return std::stoi(s);
}

std::vector<int32_t> IdsWhere(bool (*test)(const CircuitElement&)) {
    std::vector<int32_t> ids;
    // Slots 1 and 2 hold the shell's elements, so the scan starts at slot 3.
    for (int32_t slot = 3; slot <= SchematicElementCount; ++slot)
        if (test(CircuitElements[static_cast<std::size_t>(slot)])) ids.push_back(CircuitElements[slot].Id);
    std::sort(ids.begin(), ids.end());
    return ids;
}

class Es5kSchematic : public CircuitTest {
protected:
    void SetUp() override {
        CircuitTest::SetUp();
        // Taken before each build, so CountSchematicSince sees only what that test's build adds.
        mark_ = MarkSchematicRegistries();
    }

    SchematicRegistryMark mark_;
};

TEST_F(Es5kSchematic, RegistersWhatTheWiringCounts) {
    es5k_BuildSchematic();
    // MissingFiles is read only when at least one file is missing; otherwise the message is empty.
    EXPECT_EQ(MissingFileCount, 0) << (MissingFileCount > 0 ? MissingFiles[1] : "");
    SchematicCounts counts = CountSchematicSince(mark_);
    SCOPED_TRACE(FormatSchematicCounts(counts));

    // The 1,210 registered slots less the shell's two; Closed plus Open and the three loads each
    // sum to 1,208.
    EXPECT_EQ(counts.Elements, 1208);
    EXPECT_EQ(counts.Closed, 1172);
    EXPECT_EQ(counts.Open, 36);
    EXPECT_EQ(counts.ByLoad, (std::map<int, int32_t>{{0, 1038}, {1, 134}, {10, 36}}));
    EXPECT_EQ(counts.WithMakeCoil, 128);
    EXPECT_EQ(counts.WithBreakCoil, 46);
    // No element has both a make coil and a break coil.
    EXPECT_TRUE(IdsWhere([](const CircuitElement& e) { return e.MakeCoilId != 0 && e.BreakCoilId != 0; }).empty());
    EXPECT_EQ(counts.ByClickLevel, (std::map<int, int32_t>{{1, 10}, {2, 7}, {3, 8}}));
    EXPECT_EQ(counts.WithControl, 34);
    EXPECT_EQ(counts.Roots, 79);
    EXPECT_EQ(counts.Sensing, 0);
    // Only the two main-switch contacts take the supply element itself as their feeder.
    EXPECT_EQ(IdsWhere([](const CircuitElement& e) { return e.FeedingId == SupplyElementId; }),
              (std::vector<int32_t>{3451, 3452}));

    // Ids from 312 to 9,132,212, each once.
    std::vector<int32_t> ids;
    for (int32_t slot = 3; slot <= SchematicElementCount; ++slot) ids.push_back(CircuitElements[slot].Id);
    std::sort(ids.begin(), ids.end());
    // On the sorted ids, adjacent_find finds no equal neighbours, which means no id is registered
    // twice.
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
    EXPECT_EQ(ids.front(), 312);
    EXPECT_EQ(ids.back(), 9132212);

    // Chart entries: 30 written in section 1's block, 7 in section 2's.
    std::array<int, 2> entries{};
    for (int32_t slot = 3; slot <= SchematicElementCount; ++slot)
        for (int p = ChartFirstPosition; p <= ChartLastPosition; ++p)
            entries[slot > LastRecordOfSection1 ? 1 : 0] += CircuitElements[slot].ChartAt(p);
    EXPECT_EQ(entries, (std::array<int, 2>{30, 7}));

    // Links by block: to the return, other directional, plain.
    ASSERT_EQ(counts.Links, 321);
    EXPECT_EQ(counts.LinksToReturn, 130);
    std::array<std::array<int, 3>, 2> links{};
    for (int32_t i = 1; i <= CircuitLinkCount; ++i) {
        const CircuitLink& link = CircuitLinks[i];
        // Each block's links start at its own elements.
        int block = CircuitElementIndex.Slot(link.FromId) > LastRecordOfSection1 ? 1 : 0;
        // A link to the return counts as kind 0 even when it is directional. The blocks give
        // 72+67+25 = 164 and 58+54+45 = 157, totalling 321, and 72+58 = 130 matches LinksToReturn.
        int kind = link.ToId == ReturnElementId ? 0 : link.Directional ? 1 : 2;
        ++links[static_cast<std::size_t>(block)][static_cast<std::size_t>(kind)];
    }
    EXPECT_EQ(links[0], (std::array<int, 3>{72, 67, 25}));
    EXPECT_EQ(links[1], (std::array<int, 3>{58, 54, 45}));

    // Strokes by sheet and kind, and by block.
    using Kinds = std::array<int32_t, 7>;
    // Page 1's kinds sum to 1,924 and page 2's to 1,470, together the 3,394 wires; the same 3,394
    // split by owner gives 2,131 and 1,263.
    EXPECT_EQ(counts.WiresByPage, (std::map<int, Kinds>{{1, Kinds{183, 297, 1341, 69, 4, 9, 21}},
                                                      {2, Kinds{133, 236, 1032, 60, 0, 7, 2}}}));
    ASSERT_EQ(SchematicWireCount, 3394);
    std::array<int, 2> strokes{};
    for (int32_t i = 1; i <= SchematicWireCount; ++i)
        ++strokes[CircuitElementIndex.Slot(SchematicWires[i].OwnerId) > LastRecordOfSection1 ? 1 : 0];
    EXPECT_EQ(strokes, (std::array<int, 2>{2131, 1263}));
    // Both elements are registered but no wire is drawn for them.
    EXPECT_EQ(counts.WithoutStrokes, (std::vector<int32_t>{1915121, 1915221}));

    // Nothing else of the circuit model.
    EXPECT_EQ(counts.LabelsByPage.size(), 0u);
    EXPECT_EQ(counts.TimeRelays, 0);
    EXPECT_EQ(HeatedElementCount, 0);
    EXPECT_EQ(FaultCandidateCount, 0);
}

TEST_F(Es5kSchematic, SectionTwosBlockIsTheTwinOfSectionOnes) {
    es5k_BuildSchematic();
    // 694 + 516 slots: section 2's block is shorter than section 1's.
    ASSERT_EQ(SchematicElementCount, LastRecordOfSection1 + 516);
    EXPECT_EQ(CircuitElements[3].Id, 150601);
    EXPECT_EQ(CircuitElements[LastRecordOfSection1 + 1].Id, 150602);
    // Every element of section 2's block is the twin of one of section 1's,
    // and section 1's twins come in the same order.
    int32_t previous = 0;
    // For each section-2 element, the search finds the first section-1 slot whose twin it is. An
    // element with no twin leaves first at 0, which fails the strict comparison with previous. A
    // twin found out of order fails it too.
    for (int32_t slot = LastRecordOfSection1 + 1; slot <= SchematicElementCount; ++slot) {
        int32_t id = CircuitElements[slot].Id;
        int32_t first = 0;
        for (int32_t s = 3; s <= LastRecordOfSection1 && first == 0; ++s)
            if (SectionTwo(CircuitElements[s].Id) == id) first = s;
        ASSERT_GT(first, previous) << id << " has no twin after the previous one's";
        previous = first;
    }

    struct Pair {
        const char* Name;
        int32_t Id1, Id2;
        // What differs: the click level, the registered state, the coils.
        int Click1, Click2, Closed1, Closed2;
    } pairs[] = {
        {"main-switch chain contact", 1244112, 1244212, 2, 0, 1, 1},
        {"compressor pressure contact", 1615112, 1615212, 0, 0, 1, 0},
        {"fan indication contact", 1611112, 1611212, 0, 0, 1, 0},
        {"second fan indication contact", 1612112, 1612212, 0, 0, 1, 0},
        {"safety chain contact", 1212112, 1212212, 0, 0, 1, 1},
        {"signalling chain contact", 1218134, 1218234, 0, 0, 1, 1},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.Name);
        const CircuitElement& a = CircuitElementById(p.Id1);
        const CircuitElement& b = CircuitElementById(p.Id2);
        EXPECT_EQ(a.Id, p.Id1);
        EXPECT_EQ(b.Id, p.Id2);
        // Brace conversion to int, so the narrow fields are compared as numbers.
        EXPECT_EQ(std::make_tuple(int{a.ClickLevel}, int{b.ClickLevel}), std::make_tuple(p.Click1, p.Click2));
        EXPECT_EQ(std::make_tuple(int{a.Closed}, int{b.Closed}), std::make_tuple(p.Closed1, p.Closed2));
    }
    // Section 2's safety contacts name coils nobody registers; section 1's
    // do not.
    EXPECT_EQ(CircuitElementById(1212212).BreakCoilId, 121202);
    EXPECT_EQ(CircuitElementById(1218234).BreakCoilId, 121802);
    EXPECT_TRUE(CircuitElementIndex.Contains(121201));
    EXPECT_TRUE(CircuitElementIndex.Contains(121801));
    EXPECT_FALSE(CircuitElementIndex.Contains(121202));
    EXPECT_FALSE(CircuitElementIndex.Contains(121802));
    // Where section 1 is fed by a desk contact, section 2 feeds itself.
    struct Fed {
        int32_t Id1, Feeder1, Id2;
    } fed[] = {{152281, 192012, 152282}, {15191, 19208, 15192}, {15311, 19319, 15312}, {15201, 19315, 15202}};
    // A section-2 element whose FeedingId is its own id.
    for (const Fed& f : fed) {
        EXPECT_EQ(CircuitElementById(f.Id1).FeedingId, f.Feeder1) << f.Id1;
        EXPECT_EQ(CircuitElementById(f.Id2).FeedingId, f.Id2) << f.Id2;
    }
    // The section switches of each section carry their section's controls.
    for (auto [contact, control] : std::vector<std::pair<int32_t, int32_t>>{
             {1913112, 19131}, {1911112, 19111}, {1912134, 19121}, {1913212, 19132}, {1911234, 19112}, {1912212, 19122}})
        EXPECT_EQ(CircuitElementById(contact).ControlId, control) << contact;
}

TEST_F(Es5kSchematic, AWeakComputerGetsEveryRecordToo) {
    // Only non-fatal expectations follow, so the reset to 0 always runs and later tests see the
    // default.
    WeakComputer = 1;
    es5k_BuildSchematic();
    EXPECT_EQ(CountSchematicSince(mark_).Elements, 1208);
    EXPECT_EQ(CircuitLinkCount, 321);
    EXPECT_EQ(SchematicWireCount, 3394);
    EXPECT_EQ(SchematicSheetCount, 0) << "the loader registers the sheets";
    WeakComputer = 0;
}

// The circuits through the circuit step with the builder alone: both
// batteries charged, the cab controls the paths name registered at 0.
class Es5kCircuits : public Es5kSchematic {
protected:
    void SetUp() override {
        Es5kSchematic::SetUp();
        es5k_BuildSchematic();
        AddSection(2, 150601, 20101, 5760000, 0, 0);
        AddSection(2, 150602, 20102, 5760000, 0, 0);
        for (int s : {1, 2}) LocoSections[static_cast<std::size_t>(s)].BatteryCharge = 5760000;
        // Each control named by any element is registered once: sort and unique drop repeats.
        std::vector<int32_t> controls;
        for (int32_t slot = 3; slot <= SchematicElementCount; ++slot)
            if (CircuitElements[slot].ControlId > 0) controls.push_back(CircuitElements[slot].ControlId);
        std::sort(controls.begin(), controls.end());
        controls.erase(std::unique(controls.begin(), controls.end()), controls.end());
        for (int32_t id : controls)
            if (id != 91112 && id != 91212) AddCabControl(id, 0, 0, 2, 0, 0, 0, 1.0f);
        // The main switches stand open, so the contact line reaches neither
        // charger (the unit's steps write these two).
        SetElementClosed(3451, 0);
        SetElementClosed(3452, 0);
    }

    static void Position(int32_t control, int8_t position) {
        CabControl* c = FindCabControl(control);
        // A fatal failure here returns from Position only; the calling test keeps running.
        ASSERT_NE(c, nullptr) << control;
        c->Position = position;
    }
};

TEST_F(Es5kCircuits, EitherSectionsBatteryFeedsTheTrainLineWires) {
    struct Case {
        const char* Name;
        int8_t Head1, Bus1a, Bus1b, Head2, Bus2a, Bus2b;
        bool Wires;
    } cases[] = {
        {"section 1 alone", 1, 1, 1, 0, 0, 0, true},
        {"section 2 alone, section 1's head switch at 0", 0, 0, 0, 1, 1, 1, true},
        {"section 2's wire switches at 0", 0, 0, 0, 1, 0, 0, false},
        {"both head switches at 0", 0, 1, 1, 0, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Position(19131, c.Head1);
        Position(19111, c.Bus1a);
        Position(19121, c.Bus1b);
        Position(19132, c.Head2);
        Position(19112, c.Bus2a);
        Position(19122, c.Bus2b);
        // Several steps let a switch change reach the wires behind the buses.
        Steps(4);
        for (int32_t id : {3101, 3103, 1962101, 150211, 1962501, 150251, 1964501, 150451})
            EXPECT_EQ(Element(id).SupplyMark, c.Wires ? 1 : 0) << id;
        EXPECT_EQ(Element(20101).SupplyMark, 0);
        EXPECT_EQ(Element(20102).SupplyMark, 0);
    }
    // With neither head switch closed nothing behind either bus has supply;
    // the contact line behind a closed main switch feeds both through the
    // chargers.
    Position(19131, 0);
    Position(19132, 0);
    Steps(4);
    for (int32_t id : {2281, 2282, 6301, 6302, 130501, 130502}) EXPECT_EQ(Element(id).SupplyMark, 0) << id;
    SetElementClosed(3451, 1);
    SetElementClosed(3452, 1);
    Steps(4);
    // Closing the main switches alone does not charge the battery element: its charger relay needs
    // supply from a closed head switch.
    EXPECT_EQ(Element(20101).SupplyMark, 0) << "the charger relay 130501 has no supply to close 1305112";
    Position(19131, 1);
    Steps(4);
    for (int32_t id : {20101, 2281, 130501}) EXPECT_EQ(Element(id).SupplyMark, 1) << id;
    // 2282 takes supply only through section 2's bus switches, still at 1 from the last case.
    EXPECT_EQ(Element(2282).SupplyMark, 1) << "the train-line wires feed back through section 2's switches";
}

TEST_F(Es5kCircuits, ContactsOfUnregisteredCoilsAndFeedersStayAsRegistered) {
    for (int32_t id : {19131, 19111, 19121, 19132, 19112, 19122}) Position(id, 1);
    for (int step = 0; step < 6; ++step) {
        StepCircuits();
        for (int32_t id : {1212212, 1218234, 1246112, 1246212, 91112, 91212})
            EXPECT_EQ(Element(id).Closed, 1) << id << ", step " << step;
        EXPECT_EQ(Element(154351).SupplyMark, 0) << "fed by 131134, which nothing registers";
        EXPECT_EQ(Element(154352).SupplyMark, 0);
        EXPECT_EQ(Element(1915121).Closed, 0);
        EXPECT_EQ(Element(1915221).Closed, 0);
    }
    EXPECT_EQ(Element(130501).ReturnMark, 1) << "the charger relay of section 1 behind 91112";
    EXPECT_EQ(Element(130502).ReturnMark, 1);
}

TEST_F(Es5kCircuits, TheDeskSwitchesFeedTheirCircuits) {
    for (int32_t id : {19131, 19111, 19121, 19132, 19112, 19122}) Position(id, 1);
    struct Case {
        const char* Name;
        int32_t Control;
        int8_t Position;
        std::vector<int32_t> Live;  // supplied, or for a load energised
    } cases[] = {
        {"whistle", 195912, 1, {153201, 251801}},
        {"horn", 195812, 1, {3151, 251701}},
        {"headlight dim", 192021, 1, {155281, 512101}},
        {"pantograph of section 1", 19205, 1, {31291, 3128, 3131}},
        {"main-switch control circuit", 19201, 1, {3126, 152021}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The steps before the check let the previous case's control, just returned to 0, drop its
        // circuits.
        Steps(3);
        for (int32_t id : c.Live) EXPECT_EQ(Element(id).SupplyMark, 0) << id;
        Position(c.Control, c.Position);
        Steps(3);
        for (int32_t id : c.Live) {
            EXPECT_EQ(Element(id).SupplyMark, 1) << id;
            // An element with a load must also reach the return, that is, be energised, not merely
            // supplied.
            if (Element(id).Load == 1) {
                EXPECT_EQ(Element(id).ReturnMark, 1) << id;
            }
        }
        // Reset so the next case starts from dead circuits.
        Position(c.Control, 0);
    }
}

}  // namespace

namespace {

TEST(Es5kSchematicLayout, NothingOnTheSheetsOverlapsAndEveryElementMeetsItsFeeder) {
    // Reads and lays out the sources directly, with no registration and no fixture.
    SchematicData data = ReadSchematic(es5k_SchematicSources());
    ASSERT_TRUE(data.Problems.empty());
    SchematicDrawing drawing = LayOutSchematic(data);
    EXPECT_TRUE(drawing.Strokes.Problems.empty());
    std::vector<std::string> faults = schematic_checks::DrawingFaults(data, drawing);
    EXPECT_TRUE(faults.empty()) << schematic_checks::Joined(faults);
    // One picture serves both sheets and covers the wiring's extent.
    EXPECT_GE(drawing.Pictures[1].Width, 2677);
    EXPECT_GE(drawing.Pictures[1].Height, 2114);
    // Width 0 on picture 2: sheet 2 has no picture of its own.
    EXPECT_EQ(drawing.Pictures[2].Width, 0);
}

// Section 2's strokes lie on section 1's picture: each stroke of sheet 2 has
// its like on sheet 1, the train-line wires drawn on both alike.
TEST(Es5kSchematicLayout, SheetTwoLiesOnSheetOne) {
    SchematicData data = ReadSchematic(es5k_SchematicSources());
    SchematicDrawing drawing = LayOutSchematic(data);
    // Strokes as (kind, x1, y1, x2, y2). Any page other than 1 goes into sheet2, and a multiset
    // keeps repeated strokes.
    std::multiset<std::tuple<int, int, int, int, int>> sheet1, sheet2;
    for (const auto& strokes : drawing.Strokes.AfterStep)
        for (const SchematicStrokeSpec& s : strokes)
            (s.Page == 1 ? sheet1 : sheet2).insert({s.Kind, s.X1, s.Y1, s.X2, s.Y2});
    // 1,470, the same figure page 2's stroke kinds sum to in the registry test.
    EXPECT_EQ(sheet2.size(), 1470u);
    // On sorted multisets, includes needs each sheet-2 stroke on sheet 1 at least as many times as
    // it occurs on sheet 2.
    EXPECT_TRUE(std::includes(sheet1.begin(), sheet1.end(), sheet2.begin(), sheet2.end()));
    // Only sheet 1 is bounds-checked; by the inclusion above, sheet 2's strokes fall within the
    // same bounds.
    for (const auto& [kind, x1, y1, x2, y2] : sheet1) {
        EXPECT_GE(std::min(x1, x2), 0);
        EXPECT_LT(std::max(x1, x2), drawing.Pictures[1].Width);
        EXPECT_LT(std::max(y1, y2), drawing.Pictures[1].Height);
    }
}

}  // namespace
