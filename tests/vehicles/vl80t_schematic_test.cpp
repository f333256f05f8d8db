/*
 * Tests the VL80t schematic builder, run on its own after the shell's supply and return. The first
 * three tests check the build for both equipment variants: how many elements, contacts and links
 * it registers, its strokes per page, which elements have no strokes, its timed coils and
 * propagation ranges, each element's record position, and that section 2's pages lie on section
 * 1's pictures and strokes. Vl80tCircuits then runs the built circuits through StepCircuits. Its
 * SetUp adds both sections with charged batteries, registers each cab control the elements name
 * once, and turns section 1's control supply on. Every test shares the global registries, so SetUp
 * marks them before the build and TearDown resets the equipment variant.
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
#include "state/process_state.h"
#include "state/registries.h"
#include "state/resources.h"
#include "state/variables.h"
#include "tests/circuits/circuit_test_support.h"
#include "tests/support/schematic_checks.h"
#include "vehicles/vl80t/vl80t.h"

using namespace circuit_test;

namespace {

// Takes the list by value and returns it sorted, so two id lists compare equal whatever order the
// builder registered them in.
std::vector<int32_t> Sorted(std::vector<int32_t> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The builder on its own, after the shell's supply and return, for one
// equipment variant.
class Vl80tSchematic : public CircuitTest {
protected:
    // The mark is taken after the base setup, so CountSchematicSince counts only what the builder
    // adds.
    void SetUp() override {
        CircuitTest::SetUp();
        mark_ = MarkSchematicRegistries();
    }
    // LocoEquipmentVariant is global, so a variant left at 1 would change every build that
    // follows.
    void TearDown() override {
        LocoEquipmentVariant = 0;
        CircuitTest::TearDown();
    }
    // The variant has to be set before the builder runs, because the expected counts below differ
    // by variant.
    void Build(uint8_t variant) {
        LocoEquipmentVariant = variant;
        vl80t_BuildSchematic();
    }

    SchematicRegistryMark mark_;
};

// The loop calls SetUp and TearDown itself, so each variant is built on fresh registries.
TEST_F(Vl80tSchematic, RegistersWhatTheWiringCountsInBothVariants) {
    using Kinds = std::array<int32_t, 7>;
    // Maps each page to seven stroke counts by kind. The map is the same for both variants, and so
    // is the total of 3606 wires, because the extra block adds elements but no strokes.
    const std::map<int, Kinds> strokes = {{1, Kinds{21, 68, 395, 9, 0, 1, 19}},
                                          {2, Kinds{18, 65, 398, 9, 0, 1, 19}},
                                          {3, Kinds{15, 255, 1146, 60, 18, 2, 1}},
                                          {4, Kinds{15, 166, 849, 47, 7, 1, 1}}};
    const std::vector<int32_t> undrawn = {50101, 50201, 64101, 64201, 7401,  7601,  22201, 44269,
                                          49102, 49202, 63102, 63202, 7402,  7602,  22202};
    // These 9 ids make up the whole difference in elements: 1109 - 1100 = 9. Variant 1 also adds 7
    // closed contacts (849 - 842) and 2 links (321 - 319).
    const std::vector<int32_t> extraBlock = {8240, 819112, 81901, 896, 819212, 8962, 819412, 8963, 819312};
    struct Case {
        const char* Name;
        uint8_t Variant;
        int32_t Elements, Closed, Links;
    } cases[] = {{"variant 0", 0, 1100, 842, 319}, {"variant 1", 1, 1109, 849, 321}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetUp();
        Build(c.Variant);
        EXPECT_EQ(MissingFileCount, 0) << (MissingFileCount > 0 ? MissingFiles[1] : "");
        SchematicCounts counts = CountSchematicSince(mark_);
        SCOPED_TRACE(FormatSchematicCounts(counts));
        // The two records beyond the elements are the ones that stand before the builder's, ids
        // 100 and 999.
        EXPECT_EQ(counts.Records, c.Elements + 2);
        EXPECT_EQ(counts.Elements, c.Elements);
        EXPECT_EQ(counts.Closed, c.Closed);
        EXPECT_EQ(counts.Links, c.Links);
        EXPECT_EQ(SchematicWireCount, 3606);
        EXPECT_EQ(counts.WiresByPage, strokes);
        std::vector<int32_t> without = undrawn;
        if (c.Variant == 1) without.insert(without.end(), extraBlock.begin(), extraBlock.end());
        EXPECT_EQ(Sorted(counts.WithoutStrokes), Sorted(without));
        // The drawn element count is the same in both variants: 1100 - 15 = 1085, and 1109 - (15 +
        // 9) = 1085.
        EXPECT_EQ(c.Elements - static_cast<int32_t>(counts.WithoutStrokes.size()), 1085);
        EXPECT_EQ(counts.TimedCoils, (std::vector<int32_t>{20401, 20402}));
        EXPECT_EQ(TimeRelayOf(20401).Delay, 10);
        EXPECT_EQ(TimeRelayOf(20402).Delay, 10);
        EXPECT_EQ(PropagationRangeCount, 4);
        // The four range records come in two identical pairs.
        EXPECT_EQ(counts.RangeRecords,
                  (std::vector<std::pair<int32_t, int32_t>>{{63, 122}, {63, 122}, {188, 241}, {188, 241}}));
        EXPECT_TRUE(counts.LabelsByPage.empty()) << "the builder registers no labels";
        // Each extra-block id is indexed in variant 1 and absent in variant 0.
        for (int32_t id : extraBlock) EXPECT_EQ(CircuitElementIndex.Contains(id), c.Variant == 1) << id;
        TearDown();
    }
}

// Because records follow the positions, 8240 at position 1101 is the first element after variant
// 0's 1100. 819312 at 1109 is the last one, in slot 1111.
TEST_F(Vl80tSchematic, RecordsFollowThePositions) {
    Build(1);
    // Position n of the wiring is record n + 2 (after 100 and 999).
    for (auto [id, position] : std::vector<std::pair<int32_t, int32_t>>{
             {11, 1},       {3551, 61},    {181121, 120}, {126112, 121}, {12301, 125},  {12, 126},
             {3552, 186},   {642278, 239}, {12302, 247},  {151131, 248}, {3162, 768},   {316212, 769},
             {22102, 1072}, {22202, 1073}, {26602, 1083}, {31212, 1084}, {123212, 1100}, {8240, 1101},
             {819312, 1109}})
        EXPECT_EQ(CircuitElementIndex.Slot(id), position + 2) << id;
    // The supply's stroke is the first, where the pantograph is drawn.
    const SchematicWire& first = SchematicWires[1];
    // Kind 2, on page 1, one horizontal stroke at y 26 from x 10 to x 29.
    EXPECT_EQ(std::make_tuple(first.OwnerId, first.Page, first.Kind, first.X1, first.Y1, first.X2, first.Y2),
              std::make_tuple(100, int8_t{1}, uint8_t{2}, int16_t{10}, int16_t{26}, int16_t{29}, int16_t{26}));
    // Contacts drawn in both positions: 53, each with its closed drawing.
    std::set<int32_t> open, closed;
    // Wires are numbered from 1. Kind 0 is an owner's open drawing and kind 1 its closed one.
    for (int32_t i = 1; i <= SchematicWireCount; ++i) {
        if (SchematicWires[i].Kind == 0) open.insert(SchematicWires[i].OwnerId);
        if (SchematicWires[i].Kind == 1) closed.insert(SchematicWires[i].OwnerId);
    }
    // The check runs one way only: each owner with an open drawing must have a closed drawing, but
    // closed drawings may have no open twin.
    EXPECT_EQ(open.size(), 53u);
    for (int32_t id : open) EXPECT_TRUE(closed.count(id)) << id;
    // Self-fed elements and the sections' supply points.
    std::vector<int32_t> roots;
    // The scan starts at slot 3 to skip the two records ahead of the builder's.
    for (int32_t slot = 3; slot <= SchematicElementCount; ++slot)
        if (CircuitElements[slot].FeedingId == CircuitElements[slot].Id) roots.push_back(CircuitElements[slot].Id);
    EXPECT_EQ(Sorted(roots), Sorted({151131, 31107, 15901, 3158, 151132, 15902, 151022, 151782}));
}

// Reads and lays out the sources directly for variant 1, without Build; TearDown sets the variant
// back to 0.
TEST_F(Vl80tSchematic, APageAndItsTwinDrawAlike) {
    LocoEquipmentVariant = 1;
    SchematicData data = ReadSchematic(vl80t_SchematicSources());
    ASSERT_TRUE(data.Problems.empty()) << data.Problems.front().Message;
    SchematicDrawing drawing = LayOutSchematic(data);
    ASSERT_TRUE(drawing.Strokes.Problems.empty()) << drawing.Strokes.Problems.front();
    // Section 2's pages are painted on section 1's pictures.
    EXPECT_GT(drawing.Pictures[1].Width, 0);
    EXPECT_GT(drawing.Pictures[3].Width, 0);
    EXPECT_EQ(drawing.Pictures[2].Width, 0);
    EXPECT_EQ(drawing.Pictures[4].Width, 0);
    EXPECT_EQ(data.PagePictures[1], "data\\vl80t\\sch_vl80t_silov.bmp");
    EXPECT_EQ(data.PagePictures[3], "data\\vl80t\\sch_vl80t_cu.bmp");
    // Twins lie on their section-1 elements' strokes: the first stroke of
    // each pair, where both own strokes, starts at the same point.
    std::map<std::pair<int, int32_t>, std::tuple<int16_t, int16_t>> firstStroke;
    // emplace keeps the first entry for a page and owner pair, so only each owner's first stroke
    // is recorded.
    for (const auto& strokes : drawing.Strokes.AfterStep)
        for (const SchematicStrokeSpec& s : strokes) firstStroke.emplace(std::make_pair(s.Page, s.OwnerId), std::make_tuple(s.X1, s.Y1));
    struct Pair {
        int Page;
        int32_t Twin, First;
    } pairs[] = {{2, 12, 11}, {2, 231802, 231801}, {2, 8802, 8801}, {2, 642278, 642178}, {4, 2112, 2111},
                 {4, 204212, 204112}, {4, 1718212, 1718112}, {4, 2272910, 2271910}, {4, 50102, 49101},
                 {4, 3162, 3161}};
    // Each twin's page is compared with the page before it. For example, {4, 50102, 49101} expects
    // 50102's first stroke on page 4 to start where 49101's starts on page 3.
    for (const Pair& p : pairs) {
        int base = p.Page - 1;
        ASSERT_TRUE(firstStroke.count({p.Page, p.Twin})) << p.Twin;
        ASSERT_TRUE(firstStroke.count({base, p.First})) << p.First;
        auto twin = firstStroke[std::make_pair(p.Page, p.Twin)];
        auto first = firstStroke[std::make_pair(base, p.First)];
        EXPECT_EQ(twin, first) << p.Twin;
    }
    // Pages 1 to 3 are laid out clean. On page 4 a section-2 element wired
    // otherwise than its twin (the train wires 312 and 313 change places
    // between the sections, and so on) lies where the twin does, away from
    // its own feeder; nothing else may be wrong there either.
    std::vector<std::string> faults;
    // A fault is dropped only if its text has both phrases. Every other fault, including a feeder
    // fault on pages 1 to 3, is kept.
    for (const std::string& fault : schematic_checks::DrawingFaults(data, drawing))
        if (fault.find("does not meet its feeder") == std::string::npos ||
            fault.find("on page 4") == std::string::npos)
            faults.push_back(fault);
    EXPECT_TRUE(faults.empty()) << schematic_checks::Joined(faults);
}

// The circuits through the circuit step, with the builder alone: the cab
// controls registered at 0 unless a test moves them, both batteries charged.
class Vl80tCircuits : public Vl80tSchematic {
protected:
    // Builds variant_, so a subclass must set variant_ before calling this SetUp.
    void SetUp() override {
        Vl80tSchematic::SetUp();
        Build(variant_);
        for (int32_t s : {1, 2}) {
            // Section 1 uses ids 151131 and 181111, and section 2 uses 151132 and 181112.
            AddSection(static_cast<uint8_t>(s), s == 1 ? 151131 : 151132, s == 1 ? 181111 : 181112, 5760000, 0, 0);
            LocoSections[static_cast<std::size_t>(s)].BatteryCharge = 5760000;
        }
        std::vector<int32_t> controls;
        for (int32_t slot = 3; slot <= SchematicElementCount; ++slot)
            if (CircuitElements[slot].ControlId > 0) controls.push_back(CircuitElements[slot].ControlId);
        std::sort(controls.begin(), controls.end());
        // Several elements can name the same control. Sorting and unique register each control
        // once.
        controls.erase(std::unique(controls.begin(), controls.end()), controls.end());
        for (int32_t id : controls) AddCabControl(id, 0, 0, 13, 0, 0, 0, 1.0f);
        // The control supply of section 1 on its bus, the controller at 0.
        Position(2161, 1);
    }

    // A failed ASSERT here returns only from this helper, and the test goes on with its next line.
    static void Position(int32_t control, int8_t position) {
        CabControl* c = FindCabControl(control);
        ASSERT_NE(c, nullptr) << control;
        c->Position = position;
    }

    // Returns the number of steps taken: 0 if the element is already in the wanted state, or limit
    // if it never gets there.
    static int StepsUntilClosedIs(int32_t id, uint8_t closed, int limit) {
        int steps = 0;
        while (Element(id).Closed != closed && steps < limit) {
            StepCircuits();
            ++steps;
        }
        return steps;
    }

    uint8_t variant_ = 0;
};

TEST_F(Vl80tCircuits, ThePantographValveRaisesSection1sPowerChain) {
    Steps(4);
    EXPECT_EQ(Element(1501).SupplyMark, 1) << "the control bus of section 1";
    EXPECT_EQ(Element(11).Closed, 0);
    EXPECT_EQ(Element(261).SupplyMark, 0) << "no plus on the power page yet";
    // The pantograph switch feeds the valve's relay 24801, whose contact
    // then feeds the valve 24501; the valve's coil closes the pantograph 11.
    Position(2235, 1);
    Position(2237, 1);
    Steps(6);
    EXPECT_EQ(Element(24801).ReturnMark, 1);
    EXPECT_EQ(Element(24501).ReturnMark, 1);
    EXPECT_EQ(Element(11).Closed, 1);
    for (int32_t id : {21, 261, 61, 62}) EXPECT_EQ(Element(id).SupplyMark, 1) << id;
    EXPECT_EQ(Element(101).SupplyMark, 0) << "behind the open main switch 41";
    Position(2237, 0);
    Steps(4);
    EXPECT_EQ(Element(11).Closed, 0);
    EXPECT_EQ(Element(261).SupplyMark, 0);
}

// The cases run in sequence without a reset, and each takes effect after a single step. Every
// contact of the chart is checked: the listed ones must be closed and all others open.
TEST_F(Vl80tCircuits, TheControllerAndReverserChartsCloseTheirContacts) {
    const int32_t controller[] = {121412, 121434, 121456, 121478, 1214910, 1214111, 1214131, 1214171, 1214151};
    const int32_t reverser[] = {121212, 121234, 121256, 121278, 1212910, 1212111};
    struct Case {
        const char* Name;
        int32_t Control;
        int8_t Position;
        std::set<int32_t> Closed;
    } cases[] = {
        {"controller at -1", 1214, -1, {}},
        {"controller at 0", 1214, 0, {121412, 1214131, 1214171, 1214151}},
        {"controller at 6", 1214, 6, {121412, 121434, 121456, 121478, 1214910, 1214111, 1214131}},
        {"reverser at 0", 1212, 0, {}},
        {"reverser at -1", 1212, -1, {121212, 121256}},
        {"reverser at 4", 1212, 4, {121212, 121234, 121278, 1212910, 1212111}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Position(c.Control, c.Position);
        Steps(1);
        for (int32_t id : c.Control == 1214 ? std::vector<int32_t>(std::begin(controller), std::end(controller))
                                            : std::vector<int32_t>(std::begin(reverser), std::end(reverser)))
            EXPECT_EQ(Element(id).Closed, c.Closed.count(id) ? 1 : 0) << id;
    }
}

// The two cases share state, so section 2 starts with section 1's feed restored.
TEST_F(Vl80tCircuits, TheTimedContactsOpenTenStepsAfterTheirCoils) {
    // The controller's 0 contact and the pantograph switches feed both
    // sections' coils 20401 and 20402 once relay 24801 has picked up.
    Position(2162, 1);
    Position(2231, 1);
    Position(2235, 1);
    Position(2237, 1);
    Position(2239, 1);
    Steps(8);
    struct Case {
        const char* Name;
        int32_t Coil, Contact, Feed;
    } cases[] = {{"section 1", 20401, 204112, 4161112}, {"section 2", 20402, 204212, 4161212}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_EQ(Element(c.Coil).ReturnMark, 1);
        ASSERT_EQ(Element(c.Contact).Closed, 1);
        // The feed contact is set by hand, not through its control.
        SetElementClosed(c.Feed, 0);
        // Ten steps, matching the delay of 10 that both coils register.
        EXPECT_EQ(StepsUntilClosedIs(c.Contact, 0, 30), 10);
        EXPECT_EQ(Element(c.Coil).ReturnMark, 0);
        // Back within the delay, the contact never opens.
        SetElementClosed(c.Feed, 1);
        Steps(3);
        ASSERT_EQ(Element(c.Contact).Closed, 1);
        // Opening the feed for 5 steps, fewer than the 10 of the delay, must never let the contact
        // drop.
        SetElementClosed(c.Feed, 0);
        Steps(5);
        SetElementClosed(c.Feed, 1);
        for (int step = 0; step < 15; ++step) {
            StepCircuits();
            EXPECT_EQ(Element(c.Contact).Closed, 1) << step;
        }
    }
}

// Variant 1, where the extra device block is built.
class Vl80tCircuitsWithEpt : public Vl80tCircuits {
protected:
    void SetUp() override {
        // Set before the base SetUp, because Build reads it there.
        variant_ = 1;
        Vl80tCircuits::SetUp();
    }
};

// The converter 81901 is fed and draws current at every position of 8192. Output 8963 is live from
// position 1 up, and contact 819312 closes only at position 2.
TEST_F(Vl80tCircuitsWithEpt, TheExtraDeviceBlockFollowsItsSwitch) {
    struct Case {
        int8_t Position;
        uint8_t Output, Second;
    } cases[] = {{0, 0, 0}, {1, 1, 0}, {2, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Position);
        Position(8192, c.Position);
        Steps(3);
        EXPECT_EQ(Element(81901).SupplyMark, 1);
        EXPECT_EQ(Element(81901).ReturnMark, 1) << "the converter draws current";
        EXPECT_EQ(Element(8963).SupplyMark, c.Output);
        EXPECT_EQ(Element(819312).Closed, c.Second);
    }
    Position(2161, 0);
    Steps(3);
    EXPECT_EQ(Element(8963).SupplyMark, 0) << "without the control supply";
}

}  // namespace
