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
#include "dynamics/cab_controls.h"
#include "state/registries.h"
#include "state/resources.h"
#include "state/settings.h"
#include "state/variables.h"
#include "circuits/schematic_format.h"
#include "circuits/schematic_layout.h"
#include "tests/circuits/circuit_test_support.h"
#include "tests/support/schematic_checks.h"
#include "vehicles/chs4t/chs4t.h"

using namespace circuit_test;

namespace {

class Chs4tSchematic : public CircuitTest {
protected:
    void SetUp() override {
        CircuitTest::SetUp();
        mark_ = MarkSchematicRegistries();
    }
    // The setting that picks the oil pump's line; "" leaves the key out.
    static void BuildFor(const std::string& locNum) {
        if (!locNum.empty()) ParseSettingsLines({"LocNum=" + locNum});
        chs4t_BuildSchematic();
    }

    SchematicRegistryMark mark_;
};

std::set<int> PagesOf(int32_t owner) {
    std::set<int> pages;
    for (int32_t i = 1; i <= SchematicWireCount; ++i)
        if (SchematicWires[i].OwnerId == owner) pages.insert(SchematicWires[i].Page);
    return pages;
}

int32_t StrokesOf(int32_t owner) {
    int32_t n = 0;
    for (int32_t i = 1; i <= SchematicWireCount; ++i) n += SchematicWires[i].OwnerId == owner;
    return n;
}

// Both builds register what the wiring lists: the later locomotives one more
// conductor in the oil pump's line, which moves every later record by one.
TEST_F(Chs4tSchematic, TheCountReportEqualsTheWiringInBothBuilds) {
    struct Case {
        const char* LocNum;
        bool Later;
    } cases[] = {{"", false}, {"0", false}, {"395", false}, {"396", true}, {"412", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("LocNum ") + c.LocNum);
        SetUp();
        BuildFor(c.LocNum);
        EXPECT_EQ(MissingFileCount, 0) << (MissingFileCount > 0 ? MissingFiles[1] : "");
        SchematicCounts counts = CountSchematicSince(mark_);
        SCOPED_TRACE(FormatSchematicCounts(counts));
        const int32_t later = c.Later ? 1 : 0;
        EXPECT_EQ(counts.Elements, 1068 + later);
        EXPECT_EQ(counts.Records, 1070 + later);
        EXPECT_EQ(counts.ByLoad, (std::map<int, int32_t>{{0, 845 + later}, {1, 217}, {5, 5}, {20, 1}}));
        EXPECT_EQ(counts.Closed, 512 + 223 + later);
        EXPECT_EQ(counts.Open, 189 + 98 + 36 + 10);
        EXPECT_EQ(counts.WithControl, 189);
        EXPECT_EQ(counts.WithMakeCoil, 98);
        EXPECT_EQ(counts.WithBreakCoil, 36);
        int32_t clicks = 0;
        for (const auto& [level, n] : counts.ByClickLevel) clicks += n;
        EXPECT_EQ(clicks, 9);
        // Ids run from 1 to 5661734, each registered once.
        std::set<int32_t> ids;
        for (int32_t slot = 3; slot <= SchematicElementCount; ++slot)
            ids.insert(CircuitElements[static_cast<std::size_t>(slot)].Id);
        EXPECT_EQ(static_cast<int32_t>(ids.size()), counts.Elements);
        EXPECT_EQ(*ids.begin(), 1);
        EXPECT_EQ(*ids.rbegin(), 5661734);
        EXPECT_EQ(ids.count(25312), c.Later ? 0u : 1u);
        EXPECT_EQ(ids.count(26612) + ids.count(26734), c.Later ? 2u : 0u);

        EXPECT_EQ(counts.Links, 358);
        EXPECT_EQ(counts.LinksToReturn, 161);
        int32_t plain = 0, oneWay = 0;
        for (int32_t i = 1; i <= CircuitLinkCount; ++i)
            if (CircuitLinks[i].ToId != ReturnElementId) ++(CircuitLinks[i].Directional ? oneWay : plain);
        EXPECT_EQ(oneWay, 65);
        EXPECT_EQ(plain, 132);

        using Kinds = std::array<int32_t, 7>;
        EXPECT_EQ(counts.WiresByPage, (std::map<int, Kinds>{{1, {19, 133, 926, 14, 1, 57, 16}},
                                                             {2, {32, 317, 1484, 102, 38, 22, 7}},
                                                             {3, {1, 106, 191, 0, 41, 0, 1}}}));
        EXPECT_EQ(SchematicWireCount, 3508);
        EXPECT_EQ(static_cast<int32_t>(counts.WithoutStrokes.size()), 19 + later);
        EXPECT_EQ(counts.ElementsByPages[(1u << 1) | (1u << 2)] + counts.ElementsByPages[(1u << 2) | (1u << 3)], 24);
        for (int32_t id : {208, 432, 430, 207, 552, 190, 860412, 8601, 191, 861412, 8611})
            EXPECT_EQ(PagesOf(id), (std::set<int>{1, 2})) << id;
        for (int32_t id : {823, 480, 560910, 561712, 561112, 442, 56012, 465})
            EXPECT_EQ(PagesOf(id), (std::set<int>{2, 3})) << id;
        // The oil pump's terminal draws in both builds, the later pair once.
        EXPECT_GT(StrokesOf(c.Later ? 26734 : 25312), 0);
        if (c.Later) {
            EXPECT_EQ(StrokesOf(26612), 0);
        }

        EXPECT_EQ(counts.TimedCoils, (std::vector<int32_t>{3280, 3561, 3710}));
        EXPECT_EQ(counts.Ranges, 3);
        const int16_t first = static_cast<int16_t>(281 + later);
        EXPECT_EQ(CircuitElementIndex.Slot(5650), first);
        EXPECT_EQ(CircuitElementIndex.Slot(3781), 513 + later);
        EXPECT_EQ(CircuitElementIndex.Slot(8740), 982 + later);
        EXPECT_EQ(CircuitElementIndex.Slot(827), 1070 + later);
        EXPECT_EQ(FedElementRange[1].First, first);
        EXPECT_EQ(FedElementRange[1].Last, 982 + later);
        for (int range : {2, 3}) {
            EXPECT_EQ(FedElementRange[range].First, first);
            EXPECT_EQ(FedElementRange[range].Last, 513 + later);
        }
        TearDown();
    }
}

TEST_F(Chs4tSchematic, StrokesBelongToTheirPlaces) {
    BuildFor("");
    // The two strokes of the supply come first, above the pantographs.
    ASSERT_GE(SchematicWireCount, 2);
    const SchematicWire& a = SchematicWires[1];
    const SchematicWire& b = SchematicWires[2];
    EXPECT_EQ(a.OwnerId, 100);
    EXPECT_EQ(b.OwnerId, 100);
    EXPECT_EQ(std::vector<int>({a.Page, a.Kind, a.X1, a.Y1, a.X2, a.Y2}), std::vector<int>({1, 2, 660, 44, 680, 44}));
    EXPECT_EQ(std::vector<int>({b.Page, b.Kind, b.X1, b.Y1, b.X2, b.Y2}), std::vector<int>({1, 2, 829, 44, 851, 44}));
    // 851312's closed blade beside 851212 is registered after 851212 and
    // drawn with 851312's state.
    int32_t found = 0;
    for (int32_t i = 2; i <= SchematicWireCount; ++i) {
        const SchematicWire& w = SchematicWires[i];
        if (w.X1 == 1241 && w.Y1 == 1247 && w.X2 == 1258 && w.Y2 == 1247 && w.Page == 2) {
            ++found;
            EXPECT_EQ(w.OwnerId, 851312);
            EXPECT_EQ(w.Kind, WireClosedContact);
            // It follows 851212's strokes directly.
            EXPECT_EQ(SchematicWires[i - 1].OwnerId, 851212);
        }
    }
    EXPECT_EQ(found, 1);
}

// Contacts as the wiring registers them: feeder, start, coils, chart.
TEST_F(Chs4tSchematic, ContactsFollowTheirCoilsAndCharts) {
    BuildFor("");
    struct Row {
        int32_t Id, Feeding;
        uint8_t Closed, Load;
        int32_t Make, Break, Control;
        std::vector<int> Closes;
    } rows[] = {
        {3112, 1, 0, 0, 0, 0, 31, {1}},
        {20112, 200, 0, 0, 0, 0, 201, {1}},  // fed from a root
        {22010, 211, 0, 0, 32310, 0, 0, {}},
        {27112, 2713, 0, 0, 0, 2710, 0, {}},
        {3402112, 391, 0, 0, 0, 0, 34021, {-2, 0, 2, 5, 6, 7, 8, 9}},
        {3402191, 395, 0, 0, 0, 0, 34021, {-2, -1}},
        {56056, 5650, 0, 0, 0, 0, 560, {1, 2, 3, 4, 5, 6, 7}},
        {5661734, 56056, 0, 0, 0, 0, 56617, {1}},
        {71012, 552, 0, 0, 7100, 0, 0, {}},  // its coil is never registered
        {35635, 3561, 0, 0, 0, 3561, 0, {}},
        {1517, -15, 1, 0, 0, 0, 0, {}},
        {15226, -22, 1, 0, 0, 0, 0, {}},
        {8120, 816, 1, 20, 0, 0, 0, {}},
        {4120, 564, 1, 5, 0, 0, 0, {}},
        {151512, 584, 0, 0, 0, 0, 0, {}},  // no driver
    };
    for (const Row& want : rows) {
        SCOPED_TRACE(want.Id);
        const CircuitElement& e = Element(want.Id);
        EXPECT_EQ(e.FeedingId, want.Feeding);
        EXPECT_EQ(e.Closed, want.Closed);
        EXPECT_EQ(e.Load, want.Load);
        EXPECT_EQ(e.MakeCoilId, want.Make);
        EXPECT_EQ(e.BreakCoilId, want.Break);
        EXPECT_EQ(e.ControlId, want.Control);
        for (int p = ChartFirstPosition; p <= ChartLastPosition; ++p)
            EXPECT_EQ(e.ChartAt(p), std::count(want.Closes.begin(), want.Closes.end(), p) ? 1 : 0) << p;
    }
    EXPECT_EQ(TimeRelayOf(3710).Delay, 50);
    EXPECT_EQ(TimeRelayOf(3710).HoldingId, 552);
    EXPECT_EQ(TimeRelayOf(3280).Delay, 10);
    EXPECT_EQ(TimeRelayOf(3280).HoldingId, 357);
    EXPECT_EQ(TimeRelayOf(3561).Delay, 5);
    EXPECT_EQ(TimeRelayOf(3561).HoldingId, 0);
    // The links of the control circuits follow the others, in their order.
    EXPECT_EQ(CircuitLinks[160].FromId, 3800);
    EXPECT_EQ(CircuitLinks[160].ToId, ReturnElementId);
    EXPECT_EQ(CircuitLinks[358].FromId, 6240);
}

// The circuits run through the circuit step on the built data, with the
// battery section and the cab controls the checked chains pass through
// registered as the loader registers them.
class Chs4tCircuits : public Chs4tSchematic {
protected:
    void SetUp() override {
        Chs4tSchematic::SetUp();
        BuildFor("");
        SetElementClosed(6, 0);  // the loader leaves the main switch open
        AddSection(2, 820, 2716, 5760000, 1, 2);
        LocoSections[1].BatteryCharge = 5760000 * 0.75f;  // 42 V
        for (int32_t id : {31, 32, 201, 807, 35, 36, 560, 564, 1503, 1505})
            AddCabControl(id, 0, 0, 9, 0, 0, 0, 1.0f);
        for (int32_t id : {31, 32, 201, 35, 36}) Position(id, 1);
        Position(807, 2);
    }

    static void Position(int32_t control, int8_t position) {
        if (CabControl* c = FindCabControl(control)) c->Position = position;
    }
};

// The battery 820 feeds itself: it is live only while the battery holds more
// than 24 V, and the control bus 823 and the protected bus 822 with it while
// the battery switch 807 is on (2, or 0 through the charging line 819); in
// position 1 it is off.
TEST_F(Chs4tCircuits, TheBatteryFeedsTheControlBusesAbove24Volts) {
    struct Case {
        const char* Name;
        float Charge;  // of the capacity; 56 V full
        int8_t BatterySwitch;
        uint8_t Battery, Buses;
    } cases[] = {
        {"charged, switch on", 0.75f, 2, 1, 1},
        {"charged, switch off", 0.75f, 1, 1, 0},
        {"charged, switch on the charging line", 0.75f, 0, 1, 1},
        {"just above 24 V", 0.45f, 2, 1, 1},
        {"below 24 V", 0.40f, 2, 0, 0},
        {"flat", 0.0f, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetUp();
        LocoSections[1].BatteryCharge = 5760000 * c.Charge;
        Position(807, c.BatterySwitch);
        Steps(3);
        EXPECT_EQ(Element(820).FeedingId, 820);
        EXPECT_EQ(Element(820).SupplyMark, c.Battery);
        for (int32_t id : {823, 822, 552, 357, 5650}) EXPECT_EQ(Element(id).SupplyMark, c.Buses) << id;
        // The door interlock relay draws current from 822 to the return.
        EXPECT_EQ(Element(3800).ReturnMark, c.Buses) << "relay 3800";
        TearDown();
    }
}

// Page 1 hangs on the supply 100 through the pantograph elements 1 and 2:
// the disconnectors pass it on to the roof line 3, the open main switch 6
// holds it from the transformer until it closes.
TEST_F(Chs4tCircuits, ThePowerCircuitHangsOnTheSupplyThroughThePantographs) {
    Steps(3);
    for (int32_t id : {1, 2, 3112, 3212, 3}) EXPECT_EQ(Element(id).SupplyMark, 1) << id;
    for (int32_t id : {4, 15, 1540, 204, 20112}) EXPECT_EQ(Element(id).SupplyMark, 0) << id;
    SetElementClosed(6, 1);
    Steps(3);
    for (int32_t id : {4, 15, 1540, 204, 2011011, 210}) EXPECT_EQ(Element(id).SupplyMark, 1) << id;
    // A disconnector in position 0 earths its pantograph instead.
    Position(31, 0);
    Position(32, 0);
    Steps(3);
    EXPECT_EQ(Element(3113).Closed, 1);
    EXPECT_EQ(Element(3112).Closed, 0);
    EXPECT_EQ(Element(3).SupplyMark, 0);
    EXPECT_EQ(Element(15).SupplyMark, 0);
}

// The ten contacts without a driver stay open whatever the step does, until
// something closes them; 71012's coil 7100 is never registered, so it stays
// open with its feeder live.
TEST_F(Chs4tCircuits, ContactsWithoutADriverStayAsTheUnitLeavesThem) {
    const int32_t driverless[] = {151512, 3734, 152812, 860212, 861212, 713178, 713278, 713191, 713291, 713211};
    Steps(5);
    for (int32_t id : driverless) EXPECT_EQ(Element(id).Closed, 0) << id;
    EXPECT_EQ(Element(552).SupplyMark, 1);
    EXPECT_EQ(Element(71012).Closed, 0);
    EXPECT_EQ(Element(582).SupplyMark, 0);
    EXPECT_EQ(Element(4310).ReturnMark, 0);
    for (int32_t id : driverless) SetElementClosed(id, 1);
    Steps(5);
    for (int32_t id : driverless) EXPECT_EQ(Element(id).Closed, 1) << id;
    // 3734 hangs on 552 and 151512 carries the return of lamp 4350's line.
    EXPECT_EQ(Element(3734).SupplyMark, 1);
    EXPECT_EQ(Element(151512).SupplyMark, 1);
    EXPECT_EQ(Element(4350).ReturnMark, 1);
    EXPECT_EQ(Element(71012).Closed, 0);
}

}  // namespace

namespace {

TEST(Chs4tSchematicLayout, NothingOnThePagesOverlapsAndEveryElementMeetsItsFeeder) {
    SchematicData data = ReadSchematic(chs4t_SchematicSources());
    SchematicDrawing drawing = LayOutSchematic(data);
    EXPECT_TRUE(data.Problems.empty());
    std::vector<std::string> faults = schematic_checks::DrawingFaults(data, drawing);
    EXPECT_TRUE(faults.empty()) << schematic_checks::Joined(faults);
    EXPECT_TRUE(drawing.Strokes.Problems.empty());
}

}  // namespace
