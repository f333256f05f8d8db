// The 2TE10U's diesel-start pages: what they register, how section 2's page
// lies over section 1's, and the start chain under propagation.
#include <gtest/gtest.h>

#include <map>
#include <string>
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
#include "vehicles/te10u/te10u.h"

using namespace circuit_test;

namespace {

using Kinds = std::array<int32_t, 7>;

// The registry mark is taken in SetUp, so every count and index below covers only what the two
// builders add after it.
class Te10uSchematic : public CircuitTest {
protected:
    void SetUp() override {
        CircuitTest::SetUp();
        mark_ = MarkSchematicRegistries();
    }
    // Section 1's page is built before section 2's. The element and link order checked in
    // RecordsInTheWiringsOrder depends on this.
    static void Build() {
        te10u_BuildSchematic();
        te10u_BuildSchematic2();
    }

    SchematicRegistryMark mark_;
};

// SetUp and TearDown are called by hand on each pass, so both the full and the weak-computer
// builds start fresh. Both must give the same counts.
TEST_F(Te10uSchematic, RegistersWhatTheWiringCounts) {
    for (int weak : {0, 1}) {
        SCOPED_TRACE(weak ? "weak computer" : "full");
        SetUp();
        WeakComputer = static_cast<int8_t>(weak);
        Build();
        // Registries are indexed from 1, so the first missing file is MissingFiles[1]. It is
        // printed only when some file is missing.
        EXPECT_EQ(MissingFileCount, 0) << (MissingFileCount > 0 ? MissingFiles[1] : "");
        SchematicCounts counts = CountSchematicSince(mark_);
        SCOPED_TRACE(FormatSchematicCounts(counts));
        EXPECT_EQ(counts.Elements, 166);
        EXPECT_EQ(counts.Open, 2);
        // 152 elements with load 0 plus 14 with load 1 make the 166.
        EXPECT_EQ(counts.ByLoad, (std::map<int, int32_t>{{0, 152}, {1, 14}}));
        EXPECT_EQ(counts.WithControl, 4);
        EXPECT_EQ(counts.WithMakeCoil, 10);
        EXPECT_EQ(counts.Links, 27);
        EXPECT_EQ(counts.LinksToReturn, 9);
        // Each page gets seven counts, one per wire kind; page 2 has fewer wires than page 1 in
        // the first three kinds.
        EXPECT_EQ(counts.WiresByPage, (std::map<int, Kinds>{{1, Kinds{17, 24, 142, 6, 0, 1, 0}},
                                                          {2, Kinds{9, 16, 100, 6, 0, 1, 0}}}));
        EXPECT_EQ(counts.LabelsByPage.size(), 0u);
        EXPECT_EQ(TerminalPointCount, 0);
        EXPECT_EQ(SchematicSheetCount, 0) << "the loader adds the pages";
        // WeakComputer is reset before TearDown, so neither the next pass nor later tests inherit
        // the weak setting.
        WeakComputer = 0;
        TearDown();
    }
}

// Indices 1 and 2 hold the shell's elements. Section 1 then fills 3 to 98 (1501 to 14491), and
// section 2 fills 99 to 168 (1502 to 14492): 96 + 70 = 166.
TEST_F(Te10uSchematic, RecordsInTheWiringsOrder) {
    Build();
    // After the shell's 100 and 999: section 1's 96, then section 2's 70.
    ASSERT_EQ(SchematicElementCount, 2 + 166);
    EXPECT_EQ(CircuitElements[3].Id, 1501);
    EXPECT_EQ(CircuitElements[2 + 96].Id, 14491);
    EXPECT_EQ(CircuitElements[2 + 97].Id, 1502);
    EXPECT_EQ(CircuitElements[2 + 166].Id, 14492);
    struct Row {
        int32_t Id, Feed;
        int Load, Closed;
        int32_t Coil, Control;
    } rows[] = {
        {1501, 1, 1, 1, 0, 0},          {15641, 15641, 0, 1, 0, 0},     {2151112, 16411, 0, 1, 0, 21511},
        {2161112, 15661, 0, 0, 0, 0},   {1215112, 14871, 0, 1, 121501, 0}, {8216134, 15671, 0, 1, 821601, 0},
        {1751112, 14111, 0, 1, 0, 1751}, {1752112, 14271, 0, 1, 0, 1752}, {5101, 14661, 1, 1, 0, 0},
        {14142, 14211, 0, 1, 0, 0},     {1215212, 14872, 0, 1, 121502, 0}, {2161212, 15662, 0, 0, 0, 0},
        {14492, 14482, 0, 1, 0, 0},
    };
    // Elements listed with a control are also checked to close at the control's position 1 and
    // open at position 0.
    for (const Row& r : rows) {
        const CircuitElement& e = Element(r.Id);
        EXPECT_EQ(e.FeedingId, r.Feed) << r.Id;
        EXPECT_EQ(e.Load, r.Load) << r.Id;
        EXPECT_EQ(e.Closed, r.Closed) << r.Id;
        EXPECT_EQ(e.MakeCoilId, r.Coil) << r.Id;
        EXPECT_EQ(e.ControlId, r.Control) << r.Id;
        if (r.Control != 0) {
            EXPECT_EQ(e.ChartAt(1), 1) << r.Id;
            EXPECT_EQ(e.ChartAt(0), 0) << r.Id;
        }
    }
    // The links in their order; every link into the return is directional.
    const std::vector<std::tuple<int32_t, int32_t, int>> links = {
        {121501, 15641, 1}, {16461, 999, 1},  {16481, 16461, 0},  {121601, 15641, 1}, {2161112, 15651, 0},
        {14211, 14142, 0},  {821601, 11761, 1}, {11761, 999, 1},  {8218112, 14181, 0}, {124501, 14051, 1},
        {14061, 999, 1},    {183101, 14541, 1}, {15151, 999, 1},  {5101, 14481, 1},    {14491, 999, 1},
        {121502, 16521, 1}, {121602, 16521, 1}, {2161212, 15652, 0}, {821602, 11762, 1}, {11762, 999, 1},
        {8218212, 14182, 0}, {124502, 14052, 1}, {14062, 999, 1}, {183102, 14542, 1}, {15152, 999, 1},
        {5102, 14482, 1},   {14492, 999, 1},
    };
    ASSERT_EQ(CircuitLinkCount, 27);
    // Links are stored from index 1, so entry i of the list is compared with CircuitLinks[i + 1].
    for (std::size_t i = 0; i < links.size(); ++i) {
        const CircuitLink& link = CircuitLinks[i + 1];
        EXPECT_EQ(std::make_tuple(link.FromId, link.ToId, int{link.Directional}), links[i]) << "link " << i + 1;
    }
}

TEST_F(Te10uSchematic, Section2LiesOverSection1sPicture) {
    SchematicData data = ReadSchematic(te10u_SchematicSources());
    SchematicDrawing drawing = LayOutSchematic(data);
    EXPECT_TRUE(data.Problems.empty());
    EXPECT_TRUE(drawing.Strokes.Problems.empty());
    for (const std::string& fault : schematic_checks::DrawingFaults(data, drawing)) ADD_FAILURE() << fault;
    EXPECT_GT(drawing.Pictures[1].Width, 0);
    // Page 2 has no picture of its own; its wires reuse page 1's coordinates.
    EXPECT_EQ(drawing.Pictures[2].Width, 0) << "page 2 has no picture of its own";

    Build();
    // Each section-2 element's strokes are its twin's.
    auto strokesOf = [](int32_t owner, int page) {
        std::vector<std::array<int, 5>> list;
        for (int32_t i = 1; i <= SchematicWireCount; ++i) {
            const SchematicWire& w = SchematicWires[static_cast<std::size_t>(i)];
            if (w.OwnerId == owner && w.Page == page) list.push_back({w.Kind, w.X1, w.Y1, w.X2, w.Y2});
        }
        return list;
    };
    const std::pair<int32_t, int32_t> twins[] = {
        {1501, 1502}, {121501, 121502}, {8216134, 8216234}, {14141, 14142}, {5101, 5102}};
    // The strokes must be non-empty on page 1 and identical, in the same order, to the twin's
    // strokes on page 2.
    for (auto [one, two] : twins) {
        EXPECT_FALSE(strokesOf(one, 1).empty()) << one;
        EXPECT_EQ(strokesOf(one, 1), strokesOf(two, 2)) << one << " and " << two;
    }
}

// Both pages on a live battery: section 1's battery element is the common
// supply, registered by the loader before the builders.
class Te10uStartCircuit : public Te10uSchematic {
protected:
    // The common supply is registered before Build, and section 1 is then added with it as its
    // battery. Controls 21511 and 1751 are section 1's pump switch and start button; 21521 and
    // 1752 are section 2's.
    void SetUp() override {
        Te10uSchematic::SetUp();
        te10u_RegisterCommonSupply();
        Build();
        AddSection(2, te10u::CommonSupply, 0, 5760000, 0, 0);
        AddSection(2, 0, 0, 5760000, 0, 0);
        LocoSections[1].BatteryCharge = 5760000;
        for (int32_t id : {21511, 1751, 21521, 1752}) AddCabControl(id, 0, 0, 1, 0, 0, 0, 1.0f);
        // The relays' contacts are registered closed: with everything off
        // the first steps open them.
        Steps(3);
    }
    static void Position(int32_t control, int8_t position) { FindCabControl(control)->Position = position; }
    // An element counts as carrying only when the step has marked its return as 1.
    static bool Carries(int32_t id) { return Element(id).ReturnMark == 1; }
};

TEST_F(Te10uStartCircuit, PumpSwitchPicksUpItsRelay) {
    Steps(2);
    EXPECT_EQ(Element(te10u::CommonSupply).SupplyMark, 1);
    EXPECT_FALSE(Carries(121501));
    Position(21511, 1);
    Steps(2);
    EXPECT_TRUE(Carries(121501));
    EXPECT_TRUE(Carries(121601));
    EXPECT_EQ(Element(1215112).Closed, 1);
    EXPECT_FALSE(Carries(121502)) << "section 2's pump is off";
    Position(21511, 0);
    Steps(2);
    EXPECT_FALSE(Carries(121501));
    EXPECT_EQ(Element(1215112).Closed, 0);
}

// Only the pump on, the reverser set and the controller at zero together start the chain. In every
// case, 2161112 and 2161212 end open, and section 2's start relay stays off.
TEST_F(Te10uStartCircuit, StartButtonRunsTheChain) {
    struct Case {
        const char* Name;
        int8_t Pump;
        uint8_t Reverser, ControllerAtZero;
        bool Starts;
    } cases[] = {
        {"pump on, reverser set, controller at zero", 1, 1, 1, true},
        {"reverser in neutral", 1, 0, 1, false},
        {"controller off zero", 1, 1, 0, false},
        {"pump off", 0, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case rebuilds the circuit, so no relay held from an earlier case leaks into the
        // next one.
        SetUp();
        Position(21511, c.Pump);
        SetElementClosed(te10u::ReverserContact, c.Reverser);
        SetElementClosed(te10u::ControllerZeroContact, c.ControllerAtZero);
        Steps(2);
        ASSERT_FALSE(Carries(821601)) << "nothing without the button";
        Position(1751, 1);
        // The chain is given four steps to pick up relay 821601, contactor 124501, 183101 and
        // 5101.
        Steps(4);
        EXPECT_EQ(Carries(821601), c.Starts);
        for (int32_t id : {124501, 183101, 5101}) EXPECT_EQ(Carries(id), c.Starts) << id;
        EXPECT_EQ(Element(2161112).Closed, 0);
        EXPECT_EQ(Element(2161212).Closed, 0);
        EXPECT_FALSE(Carries(821602)) << "section 2 not started";
        TearDown();
    }
}

// Relay 8216 holds itself through 8218112 while the pump relay stays up:
// the button need only be pressed once.
TEST_F(Te10uStartCircuit, StartRelayHoldsUntilThePumpGoesOff) {
    Position(21511, 1);
    Steps(2);
    Position(1751, 1);
    Steps(3);
    // After release, the start relay stays up through its own holding contact.
    Position(1751, 0);
    Steps(3);
    EXPECT_TRUE(Carries(821601));
    // The pump relay drops, then the start relay, then the contactor.
    Position(21511, 0);
    // Five steps give the drop time to pass from the pump relay to the start relay and the
    // contactor.
    Steps(5);
    EXPECT_FALSE(Carries(821601));
    EXPECT_FALSE(Carries(124501));
}

TEST_F(Te10uStartCircuit, Section2StartsFromItsButtonOnPage1) {
    Position(21521, 1);
    Steps(2);
    EXPECT_TRUE(Carries(121502)) << "section 2's pump relay returns through its switch on page 1";
    Position(1752, 1);
    Steps(4);
    for (int32_t id : {821602, 124502, 183102, 5102}) EXPECT_TRUE(Carries(id)) << id;
    // Starting section 2 leaves section 1's start relay down.
    EXPECT_FALSE(Carries(821601));
}

}  // namespace
