// The ChS4 KVR's panel breakers, jumper terminals and fault candidates,
// registered over its schematic as the loader registers them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "circuits/circuit_model.h"
#include "platform/random.h"
#include "state/registries.h"
#include "tests/circuits/circuit_test_support.h"
#include "vehicles/chs4kvr/chs4kvr.h"

using namespace circuit_test;

namespace {

// Each test starts with the schematic already built, so breaker elements can be looked up and
// marked. TearDown scripts an empty draw list before the base teardown, so no test's scripted
// draws carry into the next test.
class Chs4KvrEquipment : public CircuitTest {
protected:
    void SetUp() override {
        CircuitTest::SetUp();
        chs4kvr_BuildSchematic();
    }
    void TearDown() override {
        ScriptRandomDraws({});
        CircuitTest::TearDown();
    }
};

TEST_F(Chs4KvrEquipment, BreakersStartOnExceptTheSparesAndMarkTheirElements) {
    // Every drawn breaker gets a draw that is not 0 but the first.
    std::vector<int32_t> draws(24, 7);
    // All 24 draws are 7 except the first, which is 0. Relay 1 (element 15010) is the one left
    // off, and the 26 spares take no draw, so 23 of the 50 relays end up on.
    draws[0] = 0;
    ScriptRandomDraws(draws);
    chs4kvr_RegisterBreakers();
    ASSERT_EQ(RelayCount, 50);
    int on = 0, kindOne = 0;
    // Relays are indexed from 1 to RelayCount inclusive.
    for (int32_t i = 1; i <= RelayCount; ++i) {
        on += Relays[i].On;
        kindOne += Relays[i].Kind == 1;
        EXPECT_EQ(Relays[i].Armed, 1);
    }
    EXPECT_EQ(kindOne, 50);
    EXPECT_EQ(on, 23) << "24 drawn, the first drew 0; the 26 spares are off";
    EXPECT_EQ(Relays[1].ElementId, 15010);
    EXPECT_EQ(Relays[1].On, 0);
    EXPECT_EQ(Relays[50].ElementId, 8300);

    // Each row gives a breaker id with its expected On state, panel, scale and whether the
    // schematic holds an element of that id. 2720 and 6290 have a relay but no element.
    struct Case {
        int32_t Id;
        int8_t On;
        int8_t View;
        float Scale;
        bool HasElement;
    } cases[] = {
        {15020, 1, 4, 0.46f, true}, {2660, 1, 5, 0.5f, true},  {2720, 0, 12, 0.5f, false},
        {6000, 0, 3, 0.5f, true},   {6030, 0, 3, 0.5f, true},  {8010, 0, 11, 0.43f, true},
        {8130, 1, 3, 0.5f, true},   {6290, 0, 12, 0.5f, false}, {8240, 1, 3, 0.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Id);
        const Relay* relay = FindRelay(c.Id);
        ASSERT_NE(relay, nullptr);
        EXPECT_EQ(relay->On, c.On);
        EXPECT_EQ(relay->Panel, c.View);
        EXPECT_FLOAT_EQ(relay->Scale, c.Scale);
        EXPECT_EQ(CircuitElementIndex.Contains(c.Id), c.HasElement);
        // The Load check runs only when an element exists. Load 100 is the value registration
        // writes on breaker elements.
        if (c.HasElement) {
            EXPECT_EQ(CircuitElementById(c.Id).Load, 100) << "marked as a breaker element";
        }
    }
}

// Collects the element ids of one view's terminal points in registration order, so slices of the
// result follow the order of the strips.
std::vector<int32_t> TerminalElements(int8_t view) {
    std::vector<int32_t> elements;
    for (int32_t i = 1; i <= TerminalPointCount; ++i)
        if (TerminalPoints[i].View == view) elements.push_back(TerminalPoints[i].ElementId);
    return elements;
}

// Copies count ids starting at index first. The caller must keep first + count within all.size();
// the size ASSERTs before each Slice call ensure this.
std::vector<int32_t> Slice(const std::vector<int32_t>& all, std::size_t first, std::size_t count) {
    return {all.begin() + static_cast<std::ptrdiff_t>(first), all.begin() + static_cast<std::ptrdiff_t>(first + count)};
}

// The draws in order: the first strip's Random(5), the second strip's, then
// Random(20) for each of the seven terminals that may be loose.
TEST_F(Chs4KvrEquipment, TerminalStripsAreCrossedAndTerminalsLooseAsDrawn) {
    // Draws map to outcomes like this. A strip's Random(5) crosses it only when it gives 3: the
    // first strip draws 0, 3, 1, 2 and 0 across the cases, and only "first strip crossed" drew 3.
    // A terminal's Random(20) loosens it only on 0, so "two loose" loosens the first and the
    // seventh (500 and 547).
    struct Case {
        const char* Name;
        std::vector<int32_t> Draws;
        std::vector<int32_t> FirstStrip, SecondStrip;
        std::vector<int32_t> Loose;  // the elements of the long strip found loose
    } cases[] = {
        {"as wired", {0, 4, 1, 1, 1, 1, 1, 1, 1}, {551, 552, 320, 321, 809, 809}, {816, 817, 816, 817, 816, 817}, {}},
        {"first strip crossed", {3, 0, 5, 5, 5, 5, 5, 5, 5}, {320, 321, 552, 551, 809, 809},
         {816, 817, 816, 817, 816, 817}, {}},
        {"second strip crossed", {1, 3, 9, 9, 9, 9, 9, 9, 9}, {551, 552, 320, 321, 809, 809},
         {817, 816, 817, 816, 817, 816}, {}},
        {"two loose", {2, 2, 0, 1, 1, 1, 1, 1, 0}, {551, 552, 320, 321, 809, 809}, {816, 817, 816, 817, 816, 817},
         {500, 547}},
        {"all loose", {0, 0, 0, 0, 0, 0, 0, 0, 0}, {551, 552, 320, 321, 809, 809}, {816, 817, 816, 817, 816, 817},
         {500, 477, 483, 484, 404, 823, 547}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case cuts the registry back to its slot-0 entry and zeroes the count, so each case
        // registers all 263 points afresh.
        TerminalPoints.resize(1);
        TerminalPointCount = 0;
        ScriptRandomDraws(c.Draws);
        chs4kvr_RegisterTerminalPoints();
        ASSERT_EQ(TerminalPointCount, 263);
        // Views 4, 5 and 8 hold 80 + 39 + 144 = 263 points, which is every registered point.
        std::vector<int32_t> wall = TerminalElements(4), pr3 = TerminalElements(5), assembly = TerminalElements(8);
        ASSERT_EQ(wall.size(), 80u);
        ASSERT_EQ(pr3.size(), 39u);
        ASSERT_EQ(assembly.size(), 144u);
        // The wall's first eight and last six entries are the same in every case; only the strips
        // and loose terminals follow the draws.
        EXPECT_EQ(Slice(wall, 0, 8), (std::vector<int32_t>{484, 999, 473, 473, 476, 477, 550, 999}));
        EXPECT_EQ(Slice(wall, 8, 6), c.FirstStrip);
        EXPECT_EQ(Slice(pr3, 18, 6), c.SecondStrip);
        EXPECT_EQ(Slice(wall, 74, 6), (std::vector<int32_t>{8501, 480, 489, 85038, 8501, 85046}));

        // The long strip: the seven terminals that may be loose are the first
        // of their element in it.
        std::vector<int32_t> strip = Slice(wall, 14, 60);
        std::map<int32_t, int> loose;
        // Maps an index in the 60-entry long strip to the element that may be loose there. A loose
        // terminal registers element 0 in place of its element.
        const std::map<std::size_t, int32_t> mayBeLoose = {{0, 500}, {4, 477}, {7, 483}, {8, 484},
                                                           {19, 404}, {34, 823}, {51, 547}};
        for (const auto& [index, element] : mayBeLoose) {
            bool isLoose = std::count(c.Loose.begin(), c.Loose.end(), element) > 0;
            EXPECT_EQ(strip[index], isLoose ? 0 : element) << index;
        }
        EXPECT_EQ(assembly.front(), 331);
        EXPECT_EQ(assembly.back(), 0);
        // Clears the draws at the end of each case so the next case's script starts from its first
        // entry.
        ScriptRandomDraws({});
    }
}

TEST_F(Chs4KvrEquipment, RadiiFollowTheStrips) {
    chs4kvr_RegisterTerminalPoints();
    std::map<std::pair<int, int>, int> byViewAndRadius;
    for (int32_t i = 1; i <= TerminalPointCount; ++i)
        ++byViewAndRadius[{TerminalPoints[i].View, TerminalPoints[i].Radius}];
    EXPECT_EQ(byViewAndRadius, (std::map<std::pair<int, int>, int>{
                                   {{4, 6}, 63}, {{4, 7}, 5}, {{4, 8}, 6}, {{4, 9}, 6},
                                   {{5, 5}, 19}, {{5, 7}, 20},
                                   {{8, 9}, 144}}));
}

TEST_F(Chs4KvrEquipment, FaultCandidatesByKind) {
    chs4kvr_RegisterFaultCandidates();
    ASSERT_EQ(FaultCandidateCount, 104);
    std::map<int, int> byKind;
    std::map<int32_t, std::vector<int>> kindsOf;
    // Kinds are tallied in registration order, so an element listed twice keeps the order of its
    // kinds. 3681112 is registered with kind 0 and then kind 1; 484 with kind 2 and then kind 0.
    for (int i = 1; i <= FaultCandidateCount; ++i) {
        ++byKind[FaultCandidates[static_cast<std::size_t>(i)].FaultKind];
        kindsOf[FaultCandidates[static_cast<std::size_t>(i)].ElementId].push_back(
            FaultCandidates[static_cast<std::size_t>(i)].FaultKind);
    }
    // The tally is 83 + 2 + 17 + 2 = 104, one entry per candidate.
    EXPECT_EQ(byKind, (std::map<int, int>{{0, 83}, {1, 2}, {2, 17}, {3, 2}}));
    EXPECT_EQ(kindsOf[3681112], (std::vector<int>{0, 1}));
    EXPECT_EQ(kindsOf[484], (std::vector<int>{2, 0}));
    EXPECT_EQ(kindsOf[9111], (std::vector<int>{3}));
    EXPECT_EQ(kindsOf[700], (std::vector<int>{2}));
    EXPECT_EQ(FaultCandidates[1].ElementId, 550);
    EXPECT_EQ(FaultCandidates[104].ElementId, 22);
    // Every candidate but the two reservoirs is an element of the schematic,
    // apart from two ids no element carries: a fault drawn on them does
    // nothing.
    for (const auto& [id, kinds] : kindsOf) {
        bool inert = id == 9111 || id == 9116 || id == 2511 || id == 40634;
        EXPECT_EQ(CircuitElementIndex.Contains(id), !inert) << id;
    }
}

}  // namespace
