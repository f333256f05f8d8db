// The ChS8's breakers, terminal points and fault candidates, registered after
// its schematic: what they register, in which order, how the breakers' start
// states fall, and that the elements they name are the schematic's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>

#include "circuits/circuit_model.h"
#include "platform/random.h"
#include "program/reset.h"
#include "state/registries.h"
#include "vehicles/chs8/chs8.h"

namespace {

class Chs8Equipment : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllState();
        AddSupplyAndReturnElements();
        chs8_BuildSchematic();
    }
    void TearDown() override {
        FixRandomizeSeed(0);
        ScriptRandomDraws({});
        ResetAllState();
    }

    static void RegisterAll() {
        chs8_RegisterBreakers();
        chs8_RegisterTerminalPoints();
        chs8_RegisterFaultCandidates();
    }
};

TEST_F(Chs8Equipment, BreakersInTheirOrderMarkTheirElements) {
    RegisterAll();
    ASSERT_EQ(RelayCount, 48);
    struct Row {
        int32_t Record, Id;
        int8_t View;
        uint8_t Kind;
    } rows[] = {{1, 80101, 5, 1},  {2, 80102, 6, 1},  {3, 31401, 7, 2},  {4, 31402, 8, 2},
                {41, 82401, 5, 2}, {44, 15020, 5, 2}, {45, 20801, 15, 2}, {48, 20902, 16, 2}};
    for (const Row& r : rows) {
        const Relay& relay = Relays[static_cast<std::size_t>(r.Record)];
        EXPECT_EQ(relay.ElementId, r.Id) << r.Record;
        EXPECT_EQ(relay.Panel, r.View) << r.Id;
        EXPECT_EQ(relay.Kind, r.Kind) << r.Id;
        EXPECT_EQ(relay.Armed, 1) << r.Id;
    }
    // Section 2's twin follows section 1's in every pair on views 7 and 8,
    // at the same place.
    for (int32_t i = 3; i <= 40; i += 2) {
        const Relay& one = Relays[static_cast<std::size_t>(i)];
        const Relay& two = Relays[static_cast<std::size_t>(i) + 1];
        EXPECT_EQ(std::make_tuple(one.Panel, two.Panel), std::make_tuple(int8_t{7}, int8_t{8})) << one.ElementId;
        EXPECT_EQ(std::make_tuple(one.X, one.Y), std::make_tuple(two.X, two.Y)) << one.ElementId;
    }
    // A breaker makes its element a relay coil. Eleven name no element of
    // the schematic: 45501 and 45502 the unit's logic reads, the others are
    // spare breakers of the panels.
    std::vector<int32_t> withoutElement;
    for (int32_t i = 1; i <= RelayCount; ++i) {
        int32_t id = Relays[static_cast<std::size_t>(i)].ElementId;
        if (const CircuitElement* element = FindCircuitElement(id))
            EXPECT_EQ(element->Load, 100) << id;
        else
            withoutElement.push_back(id);
    }
    std::sort(withoutElement.begin(), withoutElement.end());
    EXPECT_EQ(withoutElement, (std::vector<int32_t>{35502, 40901, 40902, 45501, 45502, 53502, 81701, 81702, 81801,
                                                   81802, 82301}));
}

TEST_F(Chs8Equipment, TheBatterySwitchesStartOffAndTheBreakersOnButOneStartInTwenty) {
    struct Case {
        const char* Name;
        int32_t Draw;
        int8_t Breakers;
    } cases[] = {{"every draw 0", 0, 0}, {"every draw 1", 1, 1}, {"every draw 19", 19, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ResetAllState();
        AddSupplyAndReturnElements();
        chs8_BuildSchematic();
        ScriptRandomDraws(std::vector<int32_t>(100, c.Draw));
        chs8_RegisterBreakers();
        EXPECT_EQ(Relays[1].On, 0);
        EXPECT_EQ(Relays[2].On, 0);
        for (int32_t i = 3; i <= RelayCount; ++i)
            EXPECT_EQ(Relays[static_cast<std::size_t>(i)].On, c.Breakers) << Relays[static_cast<std::size_t>(i)].ElementId;
    }
    ScriptRandomDraws({});
    // The generator is reseeded before the first breaker's draw, so what was
    // drawn before the breakers does not change their starts.
    std::vector<int8_t> starts[2];
    for (int load = 0; load < 2; ++load) {
        ResetAllState();
        AddSupplyAndReturnElements();
        chs8_BuildSchematic();
        FixRandomizeSeed(7);
        Randomize();
        for (int i = 0; i < 1 + 50 * load; ++i) Random(20);
        chs8_RegisterBreakers();
        for (int32_t i = 1; i <= RelayCount; ++i)
            starts[load].push_back(Relays[static_cast<std::size_t>(i)].On);
    }
    EXPECT_EQ(starts[0], starts[1]);
}

TEST_F(Chs8Equipment, TerminalPointsFillBothAssembliesWithoutOverlapping) {
    RegisterAll();
    ASSERT_EQ(TerminalPointCount, 491);
    std::map<int8_t, std::vector<const TerminalPoint*>> byView;
    for (int32_t i = 1; i <= TerminalPointCount; ++i)
        byView[TerminalPoints[static_cast<std::size_t>(i)].View].push_back(&TerminalPoints[static_cast<std::size_t>(i)]);
    ASSERT_EQ(byView.size(), 2u);
    EXPECT_EQ(byView[11].size(), 247u);
    EXPECT_EQ(byView[12].size(), 244u);
    // View 11's points come first.
    EXPECT_EQ(TerminalPoints[247].View, 11);
    EXPECT_EQ(TerminalPoints[248].View, 12);

    int16_t minX = 10000, maxX = 0, minY = 10000, maxY = 0;
    for (auto& [view, points] : byView) {
        for (std::size_t a = 0; a < points.size(); ++a) {
            const TerminalPoint& p = *points[a];
            EXPECT_EQ(p.Radius, 7);
            minX = std::min(minX, p.X);
            maxX = std::max(maxX, p.X);
            minY = std::min(minY, p.Y);
            maxY = std::max(maxY, p.Y);
            // Hit squares of 15 x 15 pixels must not share a pixel.
            for (std::size_t b = a + 1; b < points.size(); ++b)
                EXPECT_TRUE(std::abs(p.X - points[b]->X) > 2 * p.Radius || std::abs(p.Y - points[b]->Y) > 2 * p.Radius)
                    << "view " << int{view} << ": points " << a + 1 << " and " << b + 1;
        }
    }
    EXPECT_EQ(std::make_tuple(minX, maxX, minY, maxY), std::make_tuple(int16_t{139}, int16_t{825}, int16_t{7}, int16_t{761}));

    // The wires as listed, with the ones that come to several screws.
    struct Wire {
        int32_t Element;
        int8_t View;
        int Screws;
    } wires[] = {{3001, 11, 3}, {823, 11, 6}, {822, 11, 6}, {999, 11, 3},  {2049, 11, 2},
                 {3002, 12, 3}, {864, 12, 5}, {999, 12, 11}, {2049, 12, 1}, {284, 12, 1}};
    for (const Wire& w : wires) {
        int n = 0;
        for (const TerminalPoint* p : byView[w.View]) n += p->ElementId == w.Element;
        EXPECT_EQ(n, w.Screws) << w.Element << " on view " << int{w.View};
    }
    EXPECT_EQ(TerminalPoints[1].ElementId, 3001);
    EXPECT_EQ(TerminalPoints[248].ElementId, 3002);
    EXPECT_EQ(TerminalPoints[491].ElementId, 999);
}

TEST_F(Chs8Equipment, FaultCandidatesByKindInTheirOrder) {
    RegisterAll();
    ASSERT_EQ(FaultCandidateCount, 137);
    std::map<uint8_t, int> byKind;
    std::map<int32_t, int> times;
    for (int32_t i = 1; i <= FaultCandidateCount; ++i) {
        const FaultCandidate& f = FaultCandidates[static_cast<std::size_t>(i)];
        ++byKind[f.FaultKind];
        ++times[f.ElementId];
        // Every candidate but the two air reservoirs is an element of the
        // schematic.
        if (f.FaultKind != 3) {
            EXPECT_NE(FindCircuitElement(f.ElementId), nullptr) << f.ElementId;
        }
    }
    EXPECT_EQ(byKind, (std::map<uint8_t, int>{{0, 104}, {1, 2}, {2, 29}, {3, 2}}));
    EXPECT_EQ(times[5601910], 2);
    for (const auto& [id, n] : times) {
        if (id != 5601910) {
            EXPECT_EQ(n, 1) << id;
        }
    }
    struct Row {
        int32_t Record, Id;
        uint8_t Kind;
    } rows[] = {{1, 22201, 0},   {22, 406278, 0}, {23, 1851, 2},    {38, 576, 2},    {39, 456112, 0},
                {87, 37502, 0},  {88, 822, 2},    {89, 864, 2},     {90, 5601910, 0}, {117, 364112, 1},
                {119, 3001, 2},  {127, 368134, 0}, {134, 81901, 0}, {135, 819112, 2}, {137, 9062, 3}};
    for (const Row& r : rows) {
        EXPECT_EQ(FaultCandidates[static_cast<std::size_t>(r.Record)].ElementId, r.Id) << r.Record;
        EXPECT_EQ(FaultCandidates[static_cast<std::size_t>(r.Record)].FaultKind, r.Kind) << r.Record;
    }
}

}  // namespace
