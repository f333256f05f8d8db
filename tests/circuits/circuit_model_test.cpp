/*
 * Checks how circuit records are registered and found: elements with their id index and control
 * charts, links, breakers, jumpers, propagation ranges, terminals, the hook that doors and repairs
 * use to set closed flags, and mark sources. Every check runs in the CircuitTest fixture, where
 * the supply element 100 and the return element 999 are already registered. Checks that look up
 * unknown ids end by asking EmptyRecordUntouched.
 */
#include "circuits/circuit_model.h"

#include <gtest/gtest.h>

#include "route/troubles.h"
#include "state/circuit_hooks.h"
#include "state/registries.h"
#include "state/variables.h"
#include "tests/circuits/circuit_test_support.h"

using namespace circuit_test;

TEST_F(CircuitTest, RegistrationStoresTheRecordAndFindsTheLatestById) {
    AddCircuitElement(9900000, 100, 3, 5, 61, 62, 7, 1505);
    AddCircuitElement(77, 77, 0, 0, 0, 0, 0, 0);
    AddCircuitElement(77, 77, 0, 1, 0, 0, 0, 0);
    // Three registrations give five records, so the first two are the fixture's 100 and 999 that
    // are read at the end.
    EXPECT_EQ(SchematicElementCount, 5);
    const CircuitElement& far = CircuitElementById(9900000);
    EXPECT_EQ(far.Closed, 1);  // 5 is stored as 1
    EXPECT_EQ(far.Load, 3);
    EXPECT_EQ(far.FeedingId, 100);
    EXPECT_EQ(far.MakeCoilId, 61);
    EXPECT_EQ(far.BreakCoilId, 62);
    EXPECT_EQ(far.ClickLevel, 7);
    EXPECT_EQ(far.ControlId, 1505);
    EXPECT_EQ(far.SupplyMark + far.ReturnMark + far.Silent, 0);
    // Both records of 77 stay in the table; the id reaches the later one.
    EXPECT_EQ(CircuitElementById(77).Closed, 1);
    EXPECT_EQ(CircuitElements[4].Id, 77);
    // The index sends 77 to slot 5, the later record, while slot 4 keeps the first one.
    EXPECT_EQ(CircuitElementIndex[77], 5);
    EXPECT_EQ(FindCircuitElement(78), nullptr);
    EXPECT_EQ(CircuitElementById(100).FeedingId, 100);
    EXPECT_EQ(CircuitElementById(999).Closed, 1);
}

TEST_F(CircuitTest, ChartCoversPositionsMinusTwoToThirteen) {
    AddCircuitElement(80, 100, 0, 0, 0, 0, 0, 1);
    CircuitElement& element = Element(80);
    // The writes cover -4 to 15, but only the sixteen positions from -2 to 13 are kept; a read
    // outside that range gives 0.
    for (int position = -4; position <= 15; ++position) element.SetChart(position, 1);
    for (int position = -4; position <= 15; ++position)
        EXPECT_EQ(element.ChartAt(position), position >= -2 && position <= 13 ? 1 : 0) << position;
}

TEST_F(CircuitTest, LinksToTheReturnAreAlwaysDirectional) {
    // A link to 999 is stored as directional even though it was registered with 0; other links
    // keep the flag they were given.
    AddCircuitLink(10, 999, 0);
    AddCircuitLink(10, 11, 0);
    AddCircuitLink(11, 10, 1);
    ASSERT_EQ(CircuitLinkCount, 3);
    EXPECT_EQ(CircuitLinks[1].Directional, 1);
    EXPECT_EQ(CircuitLinks[2].Directional, 0);
    EXPECT_EQ(CircuitLinks[3].Directional, 1);
}

TEST_F(CircuitTest, BreakerMakesOnlyAnExistingElementALoadOfOneHundred) {
    // Registered before its element exists, the breaker sets no load; breaker 21, registered after
    // its element, makes that load 100.
    AddRelay(20, 5, 6, 0, 2, 1, 0.5f);  // before its element exists
    AddCircuitElement(20, 100, 0, 1, 0, 0, 0, 0);
    AddCircuitElement(21, 100, 4, 1, 0, 0, 0, 0);
    // A start value of 13 gives On 1 and Armed 1; the start value 0 above gave On 0.
    AddRelay(21, 5, 6, 13, 2, 2, 0.5f);
    EXPECT_EQ(Element(20).Load, 0);
    EXPECT_EQ(Element(21).Load, 100);
    ASSERT_EQ(RelayCount, 2);
    EXPECT_EQ(Relays[1].On, 0);
    EXPECT_EQ(Relays[2].On, 1);  // any positive start is on
    EXPECT_EQ(Relays[2].Armed, 1);
    EXPECT_EQ(FindRelay(21), &Relays[2]);
    EXPECT_EQ(FindRelay(22), nullptr);
}

TEST_F(CircuitTest, JumperTableHoldsThirtyAndRefusesTheNext) {
    // AddJumper returns the slot it used, from 1 to MaxJumpers, and returns 0 once the table is
    // full.
    for (int i = 1; i <= MaxJumpers; ++i) EXPECT_EQ(AddJumper(i, i + 1, 4), i);
    EXPECT_EQ(AddJumper(99, 100, 4), 0);
    EXPECT_EQ(JumperCount, MaxJumpers);
    EXPECT_EQ(Jumpers[MaxJumpers].TerminalA, MaxJumpers);
    // Removing the newest jumper clears its slot, and the next AddJumper reuses it.
    RemoveNewestJumper();
    EXPECT_EQ(JumperCount, MaxJumpers - 1);
    EXPECT_EQ(Jumpers[MaxJumpers].TerminalA, 0);
    EXPECT_EQ(AddJumper(7, 8, 5), MaxJumpers);
    while (JumperCount > 0) RemoveNewestJumper();
    // A removal from an empty table keeps the count at 0.
    RemoveNewestJumper();
    EXPECT_EQ(JumperCount, 0);
}

TEST_F(CircuitTest, PropagationRangesStopAtTen) {
    for (int16_t k = 1; k <= MaxPropagationRanges; ++k) EXPECT_TRUE(AddPropagationRange(k, k));
    // The range past MaxPropagationRanges is refused and reported once, as a missing-file message.
    EXPECT_FALSE(AddPropagationRange(1, 2));
    EXPECT_EQ(PropagationRangeCount, MaxPropagationRanges);
    EXPECT_EQ(MissingFileCount, 1);
}

TEST_F(CircuitTest, TerminalsAreNumberedInOrderAndUnknownNumbersNameNoElement) {
    AddTerminalPoint(10, 20, 555, 5, 7);
    AddTerminalPoint(30, 40, 999, 8, 7);
    EXPECT_EQ(TerminalElementId(1), 555);
    EXPECT_EQ(TerminalElementId(2), 999);
    // Terminal numbers start at 1; 0, negative numbers and numbers past the last registered
    // terminal all give element 0.
    EXPECT_EQ(TerminalElementId(0), 0);
    EXPECT_EQ(TerminalElementId(3), 0);
    EXPECT_EQ(TerminalElementId(-1), 0);
}

TEST_F(CircuitTest, DoorsAndRepairsReachClosedFlagsThroughTheHook) {
    AddCircuitElement(30, 100, 0, 1, 0, 0, 0, 0);
    AddCircuitElement(31, 100, 0, 0, 0, 0, 0, 0);
    // A door registered open opens its interlock at once.
    AddDoor(0, 1, 0, 0, 10, 10, 30, 0);
    EXPECT_EQ(Element(30).Closed, 0);
    // The repair closes contacts that a fault had forced open.
    AddLocTrouble(31, FaultContactOpen, 0);
    ClearLocTroubles();
    EXPECT_EQ(Element(31).Closed, 1);
    // An unknown id changes nothing.
    SetCircuitElementClosed(4321, 1);
    EXPECT_TRUE(EmptyRecordUntouched());
}

TEST_F(CircuitTest, MarkFlagsFollowTheElementAsTheTablesGrow) {
    AddCircuitElement(40, 100, 0, 1, 0, 0, 0, 0);
    // The sources are taken before 300 more registrations grow the tables. They still read element
    // 40's current marks, and the source for unregistered id 41 reads 0.
    FlagSource supply = SupplyMarkOf(40);
    FlagSource ret = ReturnMarkOf(40);
    FlagSource none = SupplyMarkOf(41);
    for (int32_t id = 1000; id < 1300; ++id) AddCircuitElement(id, id, 0, 0, 0, 0, 0, 0);
    Element(40).SupplyMark = 1;
    Element(40).ReturnMark = 2;
    EXPECT_EQ(supply.Read(), 1);
    EXPECT_EQ(ret.Read(), 2);
    EXPECT_EQ(none.Read(), 0);
}
