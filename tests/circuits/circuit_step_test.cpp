/*
 * Exercises StepCircuits, one step of the circuit simulation, on small circuits built by hand in
 * the CircuitTest fixture. A step runs VehicleLogic first. Machine-room devices then overrule the
 * states it set before propagation carries supply and return marks along feeders, links and
 * jumpers. Coils move their contacts after propagation, so a contact a coil changes acts one step
 * later, and the load current likewise shows one step after the marks that cause it. Batteries,
 * the shared load and air valves follow from the marks. Ids are looked up again on every step, so
 * records added or edited between steps take effect.
 */
#include "circuits/circuit_step.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "circuits/circuit_model.h"
#include "dynamics/cab_controls.h"
#include "route/troubles.h"
#include "state/registries.h"
#include "tests/circuits/circuit_test_support.h"

using namespace circuit_test;

namespace {

// The expected marks of one element after the run. In the cases below, a return mark of 1 goes
// with a path to the return through a load, and 2 with a path that has no load in it.
struct MarkRow {
    int32_t Id;
    uint8_t Supply;
    uint8_t Return;
};

// One propagation case. Elements and links are registered after the fixture's supply 100 and
// return 999, then terminals numbered 1, 2, ... in order, then jumpers given as pairs of terminal
// numbers. StepsRun steps run before Marks are checked, and LoadOnNextStep is the
// CircuitLoadCurrent expected one step after that.
struct TinyCircuit {
    const char* Name;
    std::vector<ElementRow> Elements;
    std::vector<LinkRow> Links;
    std::vector<int32_t> Terminals;  // element of terminal 1, 2, ...
    std::vector<std::pair<int32_t, int32_t>> JumperEnds;
    int32_t OpenedOnLastStep;  // the vehicle logic opens it before the last step; 0 none
    int StepsRun;
    std::vector<MarkRow> Marks;
    float LoadOnNextStep;
};

// K a closed contact fed from the supply, L behind it with a load of 5.
const std::vector<ElementRow> ChainWithLoad = {{10, 100, 0, 1}, {11, 10, 5, 1}};
// Rows read id, feeder, load and closed, in the same order as the first four arguments of
// AddCircuitElement.
const std::vector<ElementRow> ChainWithoutLoad = {{10, 100, 0, 1}, {11, 10, 0, 1}};

// Takes the rows by value and appends one, so the shared chains stay unchanged for the other
// cases.
std::vector<ElementRow> Plus(std::vector<ElementRow> rows, const ElementRow& extra) {
    rows.push_back(extra);
    return rows;
}

// A feeder of -100 makes a sensing element. An element fed from its own id gets supply only
// through links or jumpers. In the opening case, the vehicle logic opens 10 before the second of
// its two steps.
const TinyCircuit TinyCircuits[] = {
    {"chain with a load: the load carries current, the contact before it is only supplied",
     ChainWithLoad, {{11, 999, 1}}, {}, {}, 0, 1, {{10, 1, 0}, {11, 1, 1}, {100, 1, 1}, {999, 1, 2}}, 5},
    {"chain without a load: the return mark 2 reaches the supply itself",
     ChainWithoutLoad, {{11, 999, 1}}, {}, {}, 0, 1, {{10, 1, 2}, {11, 1, 2}, {100, 1, 2}}, 0},
    {"opening the contact removes both marks downstream in the same step",
     ChainWithLoad, {{11, 999, 1}}, {}, {}, 10, 2, {{10, 0, 0}, {11, 0, 0}, {100, 1, 1}}, 0},
    {"a sensing element conducts as a load while the supply is shorted to the return",
     Plus(ChainWithoutLoad, {12, -100, 0, 0}), {{11, 999, 1}}, {}, {}, 0, 1, {{12, 1, 1}}, 0},
    {"a sensing element stays dead while a load stands in the way",
     Plus(ChainWithLoad, {12, -100, 0, 1}), {{11, 999, 1}}, {}, {}, 0, 1, {{12, 0, 0}}, 5},
    {"a sensing element on id 0 is always open",
     Plus(ChainWithoutLoad, {12, 0, 0, 1}), {{11, 999, 1}}, {}, {}, 0, 1, {{12, 0, 0}}, 0},
    {"a directional link passes the supply only forwards, a plain one both ways",
     {{20, 20, 0, 1}, {21, 21, 0, 1}, {22, 22, 0, 1}}, {{100, 20, 1}, {21, 100, 1}, {22, 100, 0}}, {}, {}, 0, 1,
     {{20, 1, 0}, {21, 0, 0}, {22, 1, 0}}, 0},
    {"a directional link carries the return mark back into a closed load",
     {{20, 20, 7, 1}}, {{100, 20, 1}, {20, 999, 1}}, {}, {}, 0, 1, {{20, 1, 1}, {100, 1, 1}}, 7},
    {"an open element blocks a plain link",
     {{20, 20, 0, 0}}, {{100, 20, 0}}, {}, {}, 0, 1, {{20, 0, 0}}, 0},
    {"a jumper to 999 acts as a link to the return",
     ChainWithLoad, {}, {11, 999}, {{1, 2}}, 0, 1, {{11, 1, 1}}, 5},
    {"a jumper from 999 acts the same way",
     ChainWithLoad, {}, {11, 999}, {{2, 1}}, 0, 1, {{11, 1, 1}}, 5},
    {"without the jumper the load has no return",
     ChainWithLoad, {}, {11, 999}, {}, 0, 1, {{11, 1, 0}}, 0},
    {"a jumper with one end 0 connects nothing",
     ChainWithLoad, {}, {11, 999}, {{1, 0}}, 0, 1, {{11, 1, 0}}, 0},
    {"a jumper ties two points together both ways",
     Plus(ChainWithLoad, {30, 30, 3, 1}), {{30, 999, 1}}, {10, 30}, {{2, 1}}, 0, 1, {{30, 1, 1}, {11, 1, 0}}, 3},
    {"a jumper to an unregistered element connects nothing",
     ChainWithLoad, {}, {555, 11, 999}, {{1, 3}, {3, 1}, {1, 2}}, 0, 1, {{11, 1, 0}}, 0},
    {"a jumper on a terminal number beyond the table connects nothing",
     ChainWithLoad, {}, {11, 999}, {{1, 40}}, 0, 1, {{11, 1, 0}}, 0},
};

}  // namespace

TEST_F(CircuitTest, TinyCircuitsPropagateTheirMarks) {
    for (const TinyCircuit& c : TinyCircuits) {
        SCOPED_TRACE(c.Name);
        // Each case resets everything and repeats the fixture's setup (a live line, the test
        // vehicle type, then the supply and return elements), so no case sees another case's
        // records.
        ResetAllState();
        PowerTheLine();
        LocomotiveType = TestVehicleType;
        AddSupplyAndReturnElements();
        AddElements(c.Elements);
        AddLinks(c.Links);
        // Terminals are numbered in registration order, so entry i becomes the terminal number i
        // that the jumper pairs name.
        for (int32_t element : c.Terminals) AddTerminalPoint(0, 0, element, 3, 7);
        // ASSERT ends the whole loop of cases at the first refused jumper, not just this case.
        for (const auto& [a, b] : c.JumperEnds) ASSERT_NE(AddJumper(a, b, 3), 0);

        for (int step = 1; step <= c.StepsRun; ++step) {
            // Only the last step runs with the contact opened, so the earlier steps first lay down
            // the marks that the opening must remove.
            int32_t opened = step == c.StepsRun ? c.OpenedOnLastStep : 0;
            VehicleLogic = [opened] {
                if (opened) SetElementClosed(opened, 0);
            };
            StepCircuits();
        }
        for (const MarkRow& mark : c.Marks) {
            EXPECT_EQ(Element(mark.Id).SupplyMark, mark.Supply) << "supply of " << mark.Id;
            EXPECT_EQ(Element(mark.Id).ReturnMark, mark.Return) << "return of " << mark.Id;
        }
        EXPECT_TRUE(EmptyRecordUntouched());
        // One more step, with the same VehicleLogic still set, turns the checked marks into
        // CircuitLoadCurrent.
        StepCircuits();
        EXPECT_FLOAT_EQ(CircuitLoadCurrent, c.LoadOnNextStep);
    }
}

TEST_F(CircuitTest, StepLeavesCircuitsIdleAndRunsTheVehicleLogicFirst) {
    AddElements(ChainWithLoad);
    AddLinks({{11, 999, 1}});
    // 9 is a sentinel: any value other than 0 or 1 afterwards would mean the logic never ran.
    uint8_t idleDuringLogic = 9;
    VehicleLogic = [&] {
        idleDuringLogic = CircuitsIdle.load();
        // The logic's choice acts on this very step's propagation.
        SetElementClosed(10, 0);
    };
    StepCircuits();
    // CircuitsIdle reads 0 while the logic runs and 1 once the step is over.
    EXPECT_EQ(idleDuringLogic, 0);
    EXPECT_EQ(CircuitsIdle.load(), 1);
    EXPECT_EQ(Element(11).SupplyMark, 0);
}

TEST_F(CircuitTest, NoSupplyWithoutALiveLineOrWithTroubleSeventyFive) {
    RegisterTroubles();
    AddElements(ChainWithLoad);
    struct Case {
        const char* name;
        double voltage;
        int16_t trouble;
        uint8_t supplied;
    } cases[] = {
        {"live line", 27.5, 0, 1},
        {"dead line", 0.0, 0, 0},
        {"just above 1 kV", 1.01, 0, 1},
        {"1 kV is not enough", 1.0, 0, 0},
        {"trouble 75 on", 27.5, 1, 0},
    };
    // The cases run in order on one circuit. A voltage of 1.01 supplies and 1.0 does not, so the
    // line must be strictly above 1.
    for (const Case& c : cases) {
        CatenaryVoltage = c.voltage;
        // RegisterTroubles at the start is what makes Troubles[75] writable here.
        Troubles[75].State = c.trouble;
        StepCircuits();
        EXPECT_EQ(Element(100).SupplyMark, c.supplied) << c.name;
        EXPECT_EQ(Element(11).SupplyMark, c.supplied) << c.name;
    }
}

TEST_F(CircuitTest, OnlyAnElectrifiedTrackElementFeedsTheSupply) {
    AddElements(ChainWithLoad);
    struct Case {
        const char* name;
        int32_t element;
        uint8_t supplied;
    } cases[] = {
        {"alternating current", 1, 1},
        {"no contact line", 4, 0},
        {"direct current", 5, 1},
        {"code 1", 6, 1},
        {"beyond the track", 7, 0},
        {"no element", 0, 0},
    };
    // CurrentTrackElement picks the element under the train; 0 and an element past the end of the
    // track supply nothing, the same as one without a contact line.
    for (const Case& c : cases) {
        CurrentTrackElement = c.element;
        StepCircuits();
        EXPECT_EQ(Element(100).SupplyMark, c.supplied) << c.name;
    }
}

TEST_F(CircuitTest, PendingJumpPutsTheTrainAMetreIntoTheElement) {
    // Tracks along +y: element heading 90.
    LayTrack({25, 25, 25, 25, 25, 25}, true);
    AddSection(1, 0, 0, 0, 0, 0);
    struct Case {
        const char* name;
        int32_t route;
        int32_t target;
        int32_t element;
        double x, y, cabHeading, heading;
    } cases[] = {
        {"on track 1", 1, 4, 4, 0, 301, 90, 90},
        {"on track 2 the heading is negated, then turned round by the move", 2, 3, 3, 4, 201, -90, 270},
        {"beyond the track nothing moves", 1, 99, 3, 4, 201, -90, 270},
    };
    // The cases share state. Target 99 lies beyond the track, so the third case finds the element,
    // position and headings that the second case left, while goto_ is cleared all the same.
    for (const Case& c : cases) {
        Route = c.route;
        // A nonzero goto_ asks the next step for a jump to that element; the step sets it back to
        // 0.
        console::goto_ = c.target;
        StepCircuits();
        EXPECT_EQ(console::goto_, 0) << c.name;
        EXPECT_EQ(CurrentTrackElement, c.element) << c.name;
        EXPECT_NEAR(LocoSections[1].PosX, c.x, 1e-4) << c.name;
        EXPECT_NEAR(LocoSections[1].PosY, c.y, 1e-4) << c.name;
        EXPECT_NEAR(CabHeading, c.cabHeading, 1e-4) << c.name;
        EXPECT_NEAR(LocoSections[1].SectionHeading, c.heading, 1e-4) << c.name;
    }
}

// Coils and delay relays ------------------------------------------------------

namespace {

// Coil 50 is a load fed through switch 40, which the test opens and closes;
// contact 60 follows the coil and feeds load 61.
class CoilTest : public CircuitTest {
protected:
    void SetUp() override {
        CircuitTest::SetUp();
        // Element 60 is registered open with make coil 50, so only the coil can close it; load 61
        // then needs 60 closed to be supplied.
        AddElements({{40, 100, 0, 1}, {50, 40, 1, 1}});
        AddCircuitElement(60, 100, 0, 0, 50, 0, 0, 0);
        AddElements({{61, 60, 2, 1}});
        AddLinks({{50, 999, 1}, {61, 999, 1}});
    }
    // Set through VehicleLogic, the switch is written at the start of every following step until
    // the logic is replaced.
    static void CoilSwitch(uint8_t closed) {
        VehicleLogic = [closed] { SetElementClosed(40, closed); };
    }
};

}  // namespace

TEST_F(CoilTest, MakeCoilClosesItsContactInTheStepItIsEnergisedAndActsOneStepLater) {
    CoilSwitch(1);
    StepCircuits();
    EXPECT_EQ(Element(50).ReturnMark, 1);
    EXPECT_EQ(Element(60).Closed, 1);
    EXPECT_EQ(Element(61).SupplyMark, 0);
    // The second step propagates through the contact that the first step's coil closed.
    StepCircuits();
    EXPECT_EQ(Element(61).SupplyMark, 1);
    EXPECT_EQ(Element(61).ReturnMark, 1);

    CoilSwitch(0);
    StepCircuits();
    EXPECT_EQ(Element(60).Closed, 0);
    EXPECT_EQ(Element(61).SupplyMark, 1);  // propagated before the coil dropped the contact
    StepCircuits();
    EXPECT_EQ(Element(61).SupplyMark, 0);
}

TEST_F(CoilTest, DelayRelayOpensOnTheThirtiethStepAfterItsCoilDrops) {
    // Delay counts steps: after the coil loses current, the contact stays closed for 29 steps and
    // opens in the 30th.
    TimeRelayOf(50).Delay = 30;
    CoilSwitch(1);
    // Three energised steps close the contact before the coil drops.
    Steps(3);
    CoilSwitch(0);
    int openedAt = 0;
    for (int step = 1; step <= 40 && openedAt == 0; ++step) {
        StepCircuits();
        if (Element(60).Closed == 0) openedAt = step;
    }
    EXPECT_EQ(openedAt, 30);
}

// Delay relays are keyed by coil id, sparsely: a low id and one of the
// seven-digit ids a two-section unit uses time their own contacts, and a
// coil without an entry drops its contact in the step it loses current.
TEST_F(CircuitTest, DelayRelaysAreKeyedByCoilIdWhateverItsSize) {
    // Each coil has its own switch and contact, so all three time their drops side by side in one
    // circuit.
    struct Coil {
        const char* Name;
        int32_t Switch, CoilId, Contact;
        int8_t Delay;  // 0: no entry at all
    } coils[] = {
        {"coil 3", 1, 3, 4, 6},
        {"coil 9,132,212", 11, 9132212, 12, 9},
        {"a coil without an entry", 21, 22, 23, 0},
    };
    for (const Coil& c : coils) {
        AddElements({{c.Switch, 100, 0, 1}, {c.CoilId, c.Switch, 1, 1}});
        AddCircuitElement(c.Contact, 100, 0, 0, c.CoilId, 0, 0, 0);
        AddLinks({{c.CoilId, 999, 1}});
        if (c.Delay > 0) TimeRelayOf(c.CoilId).Delay = c.Delay;
    }
    // No entry for coil 22 exists before the run; the same check after the run shows that stepping
    // did not create one.
    ASSERT_FALSE(TimeRelays.count(22));
    auto switches = [&coils](uint8_t closed) {
        VehicleLogic = [&coils, closed] {
            for (const Coil& c : coils) SetElementClosed(c.Switch, closed);
        };
    };
    switches(1);
    Steps(2);
    switches(0);
    std::map<int32_t, int> openedAt;
    for (int step = 1; step <= 12; ++step) {
        StepCircuits();
        for (const Coil& c : coils)
            if (Element(c.Contact).Closed == 0 && !openedAt.count(c.Contact)) openedAt[c.Contact] = step;
    }
    // Without an entry the contact opens in the first step after the drop; with one, it opens in
    // the step equal to its delay, here 6 and 9.
    for (const Coil& c : coils) EXPECT_EQ(openedAt[c.Contact], c.Delay == 0 ? 1 : c.Delay) << c.Name;
    EXPECT_FALSE(TimeRelays.count(22)) << "reading a coil without an entry must not create one";
}

TEST_F(CoilTest, ReEnergisingReloadsTheDelay) {
    TimeRelayOf(50).Delay = 10;
    CoilSwitch(1);
    StepCircuits();
    CoilSwitch(0);
    Steps(5);
    CoilSwitch(1);
    StepCircuits();
    // Energised again after 5 of its 10 steps, the relay starts counting from 10 anew.
    EXPECT_EQ(TimeRelayOf(50).Countdown, 10);
    CoilSwitch(0);
    // Nine steps after the second drop the contact is still closed; the tenth step opens it.
    Steps(9);
    EXPECT_EQ(Element(60).Closed, 1);
    StepCircuits();
    EXPECT_EQ(Element(60).Closed, 0);
}

TEST_F(CoilTest, HoldingElementWithoutSupplyDropsTheContactAtOnce) {
    // Holding element 70 is fed through switch 45.
    AddElements({{45, 100, 0, 1}, {70, 45, 0, 1}});
    // The delay relay of coil 50 names 70 as its holding element.
    TimeRelayOf(50) = {30, 0, 70};
    VehicleLogic = [] {
        SetElementClosed(40, 1);
        SetElementClosed(45, 1);
    };
    Steps(2);
    EXPECT_EQ(Element(60).Closed, 1);
    // The coil drops and the holding element loses its supply together.
    VehicleLogic = [] {
        SetElementClosed(40, 0);
        SetElementClosed(45, 0);
    };
    // Once the holding element loses its supply, the contact does not wait out the delay, and the
    // countdown reads 0.
    StepCircuits();
    EXPECT_EQ(Element(60).Closed, 0);
    EXPECT_EQ(TimeRelayOf(50).Countdown, 0);

    // Energised while the holding element is dead, the contact stays open.
    VehicleLogic = [] { SetElementClosed(40, 1); };
    StepCircuits();
    EXPECT_EQ(Element(50).ReturnMark, 1);
    EXPECT_EQ(Element(60).Closed, 0);
}

TEST_F(CoilTest, BreakCoilOpensItsContactAndWinsOverTheMakeCoil) {
    // 62 is registered closed with break coil 50; 63 names 50 as both its make and its break coil.
    AddCircuitElement(62, 100, 0, 1, 0, 50, 0, 0);
    AddCircuitElement(63, 100, 0, 0, 50, 50, 0, 0);
    CoilSwitch(1);
    StepCircuits();
    // The energised break coil opens both, so on 63 it outweighs the make coil.
    EXPECT_EQ(Element(62).Closed, 0);
    EXPECT_EQ(Element(63).Closed, 0);
    CoilSwitch(0);
    StepCircuits();
    // With the coil dead, both close again, 63 included, even though its make coil is dead too.
    EXPECT_EQ(Element(62).Closed, 1);
    EXPECT_EQ(Element(63).Closed, 1);
}

TEST_F(CoilTest, UnregisteredCoilLeavesTheContactAlone) {
    // A make coil id that no element carries leaves the contact in its registered state.
    AddCircuitElement(64, 100, 0, 1, 12345, 0, 0, 0);
    Steps(2);
    EXPECT_EQ(Element(64).Closed, 1);
}

// Controls, devices, switches and faults -----------------------------------------

TEST_F(CircuitTest, ControlChartsSetContactsFromTheControlPosition) {
    AddCabControl(1505, 0, 0, 13, 0, 0, 0, 1.0f);
    AddCircuitElement(80, 100, 0, 0, 0, 0, 0, 1505);
    AddCircuitElement(81, 100, 0, 1, 0, 0, 0, 4040);  // its control is not registered
    CircuitElement& contact = Element(80);
    // Chart entries at -2, 3 and 13 close the contact; every other position opens it, including
    // positions outside the chart's range.
    contact.SetChart(-2, 1);
    contact.SetChart(3, 1);
    contact.SetChart(13, 1);
    struct Case {
        const char* name;
        int8_t position;
        uint8_t closed;
    } cases[] = {
        {"lowest position", -2, 1}, {"position -1", -1, 0}, {"closed position", 3, 1}, {"open position", 4, 0},
        {"highest position", 13, 1}, {"past the chart", 14, 0}, {"far below", -20, 0},
    };
    for (const Case& c : cases) {
        FindCabControl(1505)->Position = c.position;
        StepCircuits();
        EXPECT_EQ(Element(80).Closed, c.closed) << c.name;
    }
    // Element 81 keeps its registered closed state, because the control it names was never
    // registered.
    EXPECT_EQ(Element(81).Closed, 1);
}

TEST_F(CircuitTest, MachineRoomDevicesSetTheirElementsInBothPasses) {
    AddElements({{90, 100, 0, 0}, {91, 100, 0, 1}, {92, 100, 0, 1}, {93, 100, 0, 0}});
    AddMachineRoomDevice(90, 1, 1, 1, 0, 0, 0, 1.0f);
    AddMachineRoomDevice(-91, 1, 1, 1, 0, 0, 0, 1.0f);
    AddMachineRoomDevice(92, 1, 1, 1, 0, 0, 0, 1.0f);
    AddMachineRoomDevice(93, 1, 1, 1, 0, 0, 0, 1.0f);
    AddMachineRoomDevice(777, 1, 1, 1, 0, 0, 0, 1.0f);  // no such element
    // With position 1, device 90 closes its element and device -91 opens element 91. Positions 2
    // and -1 leave 92 and 93 open, whatever state they were registered in.
    MachineRoomDevices[1].Position = 1;
    MachineRoomDevices[2].Position = 1;
    MachineRoomDevices[3].Position = 2;
    MachineRoomDevices[4].Position = -1;
    MachineRoomDevices[5].Position = 1;
    // The vehicle logic's word is overruled before propagation.
    VehicleLogic = [] {
        SetElementClosed(90, 0);
        SetElementClosed(91, 1);
    };
    StepCircuits();
    // The supply marks show the overrule happened before propagation: 90 is supplied although the
    // logic opened it.
    EXPECT_EQ(Element(90).SupplyMark, 1);
    EXPECT_EQ(Element(91).SupplyMark, 0);
    EXPECT_EQ(Element(90).Closed, 1);
    EXPECT_EQ(Element(91).Closed, 0);
    EXPECT_EQ(Element(92).Closed, 0);
    EXPECT_EQ(Element(93).Closed, 0);
    EXPECT_TRUE(EmptyRecordUntouched());
}

TEST_F(CircuitTest, PressureSwitchesCloseAtSwitchOnAndOpenAtCutOff) {
    AddElements({{95, 100, 0, 0}});
    AddReservoir(8, 1800.0f, 0.0f);
    Reservoir* mainReservoir = FindReservoir(8);
    mainReservoir->SwitchedElement = 95;
    // Rising through the cases: 6.4 is open, 6.5 and 8.0 are closed, and 9.0 opens the switch
    // again.
    mainReservoir->SwitchOnPressure = 6.5f;
    mainReservoir->CutOffPressure = 9.0f;
    AddReservoir(9, 10.0f, 5.0f);
    FindReservoir(9)->SwitchedElement = 4444;  // not registered
    struct Case {
        const char* name;
        float pressure;
        uint8_t closed;
    } cases[] = {
        {"below switch-on", 6.4f, 0}, {"at switch-on", 6.5f, 1}, {"between", 8.0f, 1}, {"at cut-off", 9.0f, 0},
    };
    for (const Case& c : cases) {
        FindReservoir(8)->Pressure = c.pressure;
        StepCircuits();
        EXPECT_EQ(Element(95).Closed, c.closed) << c.name;
    }
    // Reservoir 9 names an unregistered element, so the step must have left the empty record
    // alone.
    EXPECT_TRUE(EmptyRecordUntouched());
}

TEST_F(CircuitTest, DueFaultsForceContactsShortsAndLeaks) {
    AddElements({{10, 100, 0, 1}, {11, 10, 5, 1}, {12, 100, 0, 0}, {13, 100, 0, 1}});
    AddLinks({{11, 999, 1}});
    AddReservoir(8, 1800.0f, 5.0f);
    AddReservoir(18, 10.0f, 5.0f);
    AddReservoir(17, 0.0f, 3.0f);
    // The third argument sets when a fault is due: 0 and -3 are due now, 5 is not yet.
    AddLocTrouble(10, FaultContactOpen, 0);
    AddLocTrouble(12, FaultContactClosed, -3);
    AddLocTrouble(11, FaultContactReturn, 0);
    AddLocTrouble(13, FaultContactOpen, 5);  // not due yet
    AddLocTrouble(8, FaultAirLeak, 0);
    AddLocTrouble(18, FaultAirLeak, 0);
    AddLocTrouble(17, FaultAirLeak, 0);
    AddLocTrouble(5555, FaultContactReturn, 0);  // names no element
    AddLocTrouble(5556, FaultAirLeak, 0);         // names no reservoir
    StepCircuits();
    EXPECT_EQ(Element(10).Closed, 0);
    EXPECT_EQ(Element(12).Closed, 1);
    EXPECT_EQ(Element(13).Closed, 1);
    // The short survives the clearing of the marks.
    EXPECT_EQ(Element(11).ReturnMark, 2);
    // p - sqrt(6e-6 p) x 900 x 20 / V
    EXPECT_NEAR(FindReservoir(8)->Pressure, 5.0 - std::sqrt(6e-6 * 5.0) * 900 * 20 / 1800.0, 1e-5);
    // A small reservoir would go below 0 in one step: it ends empty. One
    // without volume has no air to lose (and must not turn into NaN).
    EXPECT_EQ(FindReservoir(18)->Pressure, 0.0f);
    EXPECT_EQ(FindReservoir(17)->Pressure, 3.0f);
    EXPECT_TRUE(EmptyRecordUntouched());
    // Reservoir 18 has volume 10, so one step would take 98.6 / 10 = 9.86 from its 5; it is held
    // at 0, and a second step keeps it there.
    StepCircuits();
    EXPECT_EQ(FindReservoir(18)->Pressure, 0.0f);
}

// Batteries and the load ------------------------------------------------------------

namespace {

class BatteryTest : public CircuitTest {
protected:
    void SetUp() override {
        CircuitTest::SetUp();
        // With no line voltage, only the battery can supply element 200 and its load 201.
        CatenaryVoltage = 0.0;
        // Battery element 200 feeds a load; charging element 210 is fed from
        // the line through switch 205.
        AddElements({{200, 200, 0, 1}, {201, 200, 20, 1}, {205, 100, 0, 0}, {210, 205, 0, 1}});
        AddLinks({{201, 999, 1}});
        AddSection(1, 200, 210, 1000, 0, 0);
    }
    static LocoSection& Section(int s) { return LocoSections[s]; }
};

}  // namespace

TEST_F(BatteryTest, BatteryVoltageFollowsChargeAndSagsWithDischarge) {
    struct Case {
        const char* name;
        float charge, capacity;
        double current;
        double voltage;
        uint8_t feeds;
    } cases[] = {
        {"full", 1000, 1000, 0, 56, 1},
        {"empty gives no voltage and no supply", 0, 1000, 0, 0, 0},
        {"a discharge of 50 A lowers it by 10 V", 1000, 1000, -50, 46, 1},
        {"a charge current does not raise it", 500, 1000, 30, 28, 1},
        {"24 V is not enough to feed", 1000, 1000, -160, 24, 0},
        {"no capacity gives no voltage", 100, 0, 0, 0, 0},
    };
    // The voltage is 56 × charge / capacity, lowered by 0.2 V for each ampere of discharge: -50 A
    // gives 46 and -160 A gives 24. A charge current adds nothing, so half charge with +30 A gives
    // 28.
    for (const Case& c : cases) {
        Section(1).BatteryCharge = c.charge;
        Section(1).BatteryCapacity = c.capacity;
        Section(1).BatteryCurrent = c.current;
        StepCircuits();
        EXPECT_DOUBLE_EQ(Section(1).BatteryVoltage, c.voltage) << c.name;
        // 28 V feeds and 24 V does not; when the battery does not feed, neither mark appears.
        EXPECT_EQ(Element(200).SupplyMark, c.feeds) << c.name;
        EXPECT_EQ(Element(201).ReturnMark, c.feeds) << c.name;
    }
}

TEST_F(BatteryTest, BatteryCarriesTheLoadAndNeverGoesBelowEmpty) {
    Section(1).BatteryCharge = 1000;
    Section(1).BatteryCapacity = 1000;
    StepCircuits();  // the load shows from the next step on
    // Load 201's 20 A reaches CircuitLoadCurrent in the second step, which also draws 20 from the
    // charge of 1000.
    StepCircuits();
    EXPECT_FLOAT_EQ(CircuitLoadCurrent, 20);
    EXPECT_DOUBLE_EQ(Section(1).BatteryCurrent, -20);
    EXPECT_FLOAT_EQ(Section(1).BatteryCharge, 980);

    Section(1).BatteryCharge = 5;
    Section(1).BatteryCurrent = 0;
    // Enough voltage to feed once more, then the battery is empty.
    Section(1).BatteryCapacity = 10;
    // 56 × 5 / 10 = 28 V still feeds, but drawing 20 A from the 5 left would go below empty, so
    // the charge stops at 0.
    StepCircuits();
    EXPECT_FLOAT_EQ(Section(1).BatteryCharge, 0);
    // An empty battery gives no voltage, so element 200 is no longer supplied.
    StepCircuits();
    EXPECT_FLOAT_EQ(Section(1).BatteryCharge, 0);
    EXPECT_EQ(Element(200).SupplyMark, 0);
}

TEST_F(BatteryTest, ChargingCurrentIsCappedAndStopsAtCapacity) {
    CatenaryVoltage = 27.5;
    // The logic closes switch 205 on every step, so the line feeds charging element 210.
    VehicleLogic = [] { SetElementClosed(205, 1); };
    struct Case {
        const char* name;
        float charge, capacity;
        double current;
    } cases[] = {
        {"proportional to the missing charge", 990000, 1000000, 12.5},
        {"capped at 40 A", 0, 1000000, 40},
        {"full draws nothing", 1000, 1000, 0},
        {"overfull draws nothing", 1200, 1000, 0},
    };
    // A missing charge of 10,000 gives 12.5 A. A missing charge of 1,000,000 would give far more,
    // so the 40 A cap applies.
    for (const Case& c : cases) {
        Section(1).BatteryCharge = c.charge;
        Section(1).BatteryCapacity = c.capacity;
        StepCircuits();
        double expected = std::min(c.current, 40.0);
        EXPECT_DOUBLE_EQ(Section(1).BatteryCurrent, expected) << c.name;
        // Each step adds eight times the charging current to the charge: 12.5 A gives 990,100 and
        // 40 A gives 320.
        EXPECT_FLOAT_EQ(Section(1).BatteryCharge, static_cast<float>(c.charge + expected * 8)) << c.name;
    }
}

TEST_F(CircuitTest, SharedLoadIsDividedCappedAndThenGetsTheChargeCurrent) {
    // Twenty loads of 20 A behind the line: 400 A in all.
    for (int32_t id = 300; id < 320; ++id) {
        AddElements({{id, 100, 20, 1}});
        AddLinks({{id, 999, 1}});
    }
    AddElements({{210, 100, 0, 1}});
    // Section 1 has no battery element and charges through 210 from the line.
    AddSection(1, 0, 210, 1000000, 0, 0);
    LocoSections[1].BatteryCharge = 0;
    LoadSharingSections = 2;
    StepCircuits();
    StepCircuits();
    // 400 A shared by two sections is 200, capped at 150; the empty battery's 40 A of charging is
    // added after the cap, giving 190.
    EXPECT_FLOAT_EQ(CircuitLoadCurrent, 150 + 40);

    // With 0 sharing sections the 400 A is not divided and is capped at 150 directly; the full
    // battery adds no charge current.
    LoadSharingSections = 0;
    LocoSections[1].BatteryCharge = 1000000;
    StepCircuits();
    EXPECT_FLOAT_EQ(CircuitLoadCurrent, 150);
}

// Air valves ------------------------------------------------------------------------

TEST_F(CircuitTest, AirValvesFollowTheirCoilAndVentWhenShut) {
    // Coils 501 and 511 are loads fed through switches 500 and 510, which are both registered
    // open.
    AddElements({{500, 100, 0, 0}, {501, 500, 1, 1}, {510, 100, 0, 0}, {511, 510, 1, 1}});
    AddLinks({{501, 999, 1}, {511, 999, 1}});
    AddAirValve(501, 0, 0, 1, 0, 0, 0, 1.0);
    AddAirValve(-511, 0, 0, 1, 0, 0, 0, 1.0);
    // Each valve's reservoir is found under its coil id; both get volume 100 and pressure 4.
    for (int32_t id : {501, 511}) {
        FindReservoir(id)->Volume = 100.0f;
        FindReservoir(id)->Pressure = 4.0f;
    }

    // Both coils dead: the plain valve is shut and vents, the inverted one is open.
    StepCircuits();
    EXPECT_EQ(AirValves[1].State, 0);
    EXPECT_EQ(AirValves[2].State, 0);
    // sqrt(2.4e-5) ≈ 0.004899, times 49 × 20 = 980 gives 4.80, divided by 100 is 0.048, which
    // leaves about 3.952.
    EXPECT_NEAR(FindReservoir(501)->Pressure, 4.0 - std::sqrt(6e-6 * 4.0) * 49 * 20 / 100.0, 1e-5);
    EXPECT_FLOAT_EQ(FindReservoir(511)->Pressure, 4.0f);

    // Energising the inverted valve's coil shuts it.
    VehicleLogic = [] { SetElementClosed(510, 1); };
    StepCircuits();
    EXPECT_EQ(AirValves[2].State, 1);
    // Shut now, the inverted valve vents its reservoir as the plain valve did.
    EXPECT_LT(FindReservoir(511)->Pressure, 4.0f);

    // A held valve is open whatever its coil says.
    AirValves[1].ManualFlag = 1;
    float before = FindReservoir(501)->Pressure;
    StepCircuits();
    EXPECT_EQ(AirValves[1].State, 1);
    EXPECT_FLOAT_EQ(FindReservoir(501)->Pressure, before);
}

TEST_F(CircuitTest, OpenAirValveFillsFromItsSupplyOnlyThroughAnOpenGate) {
    AddElements({{500, 100, 0, 1}, {501, 500, 1, 1}});
    AddLinks({{501, 999, 1}});
    AddReservoir(8, 1800.0f, 7.0f);
    AddAirValve(501, 8, 0, 1, 0, 0, 0, 1.0);   // no gate
    AddAirValve(-601, 8, 0, 1, 0, 0, 0, 1.0);  // inverted, its coil 601 unregistered: open
    AddAirValve(501, 8, 77, 1, 0, 0, 0, 1.0);  // gated by switch 77
    for (int32_t id : {501, 601}) FindReservoir(id)->Volume = 40.0f;
    // Switch 77 gates the third valve from the first step on.
    RegisterCabSwitch(77, 0, 0, 0, 0, 0, 1.0, 1);

    StepCircuits();
    float afterOne = FindReservoir(501)->Pressure;
    EXPECT_GT(afterOne, 0.0f);
    EXPECT_GT(FindReservoir(601)->Pressure, 0.0f);
    EXPECT_LT(FindReservoir(8)->Pressure, 7.0f);

    // With the gate shut, the third valve adds nothing: the same air as the
    // first valve alone would bring.
    float gatedOff = FindReservoir(501)->Pressure;
    // State 1 opens the gate, so the first and the third valve both fill 501 from 0 and bring more
    // air than the first step did.
    FindCabSwitch(77)->State = 1;
    FindReservoir(501)->Pressure = 0.0f;
    StepCircuits();
    EXPECT_GT(FindReservoir(501)->Pressure, gatedOff);

    // After 300 more steps reservoir 501 is level with supply reservoir 8 to within 0.01.
    for (int step = 0; step < 300; ++step) StepCircuits();
    EXPECT_NEAR(FindReservoir(501)->Pressure, FindReservoir(8)->Pressure, 0.01);
}

// Tables that change after the step has run -----------------------------------------

TEST_F(CircuitTest, IdsRegisteredOrWrittenInPlaceAfterTheFirstStepsAreFollowed) {
    auto coilCircuit = [] {
        // Coil 50 fed through switch 40; contact 60 follows it.
        AddElements({{40, 100, 0, 1}, {50, 40, 1, 1}});
        AddCircuitElement(60, 100, 0, 0, 50, 0, 0, 0);
        AddLinks({{50, 999, 1}});
    };
    struct Case {
        const char* name;
        std::function<void()> build;
        std::function<void()> change;
        std::function<bool()> holds;
    } cases[] = {
        {"a coil registered again: its contact follows the latest record", coilCircuit,
         [] { AddCircuitElement(50, 0, 1, 1, 0, 0, 0, 0); }, [] { return Element(60).Closed == 0; }},
        {"a delay relay given to a working coil", coilCircuit, [] { TimeRelayOf(50).Delay = 5; },
         [] { return TimeRelayOf(50).Countdown == 5; }},
        {"a holding element named later drops the contact",
         [&] {
             coilCircuit();
             // Holding element 70 is fed through switch 45, which is registered open, so once it
             // is named the contact drops at once.
             AddElements({{45, 100, 0, 0}, {70, 45, 0, 1}});
             TimeRelayOf(50).Delay = 30;
         },
         [] { TimeRelayOf(50).HoldingId = 70; }, [] { return Element(60).Closed == 0; }},
        {"a pressure switch set on a reservoir",
         [] {
             AddElements({{95, 100, 0, 0}});
             AddReservoir(8, 1800.0f, 7.0f);
         },
         [] {
             // A switch-on pressure of 6.5, below the reservoir's 7.0, closes element 95.
             FindReservoir(8)->SwitchedElement = 95;
             FindReservoir(8)->SwitchOnPressure = 6.5f;
         },
         [] { return Element(95).Closed == 1; }},
        {"the control of a chart registered",
         [] {
             // Chart position 0 closes element 80 once control 1505 exists; the case expects the
             // newly registered control to stand at 0.
             AddCircuitElement(80, 100, 0, 0, 0, 0, 0, 1505);
             Element(80).SetChart(0, 1);
         },
         [] { AddCabControl(1505, 0, 0, 13, 0, 0, 0, 1.0f); }, [] { return Element(80).Closed == 1; }},
        {"a machine-room device registered", [] { AddElements({{90, 100, 0, 0}}); },
         [] {
             AddMachineRoomDevice(90, 1, 1, 1, 0, 0, 0, 1.0f);
             // Position 1 on a device registered late still closes element 90.
             MachineRoomDevices[1].Position = 1;
         },
         [] { return Element(90).Closed == 1; }},
        {"the element of a breaker that is off registered", [] { AddRelay(85, 0, 0, 0, 1, 1, 1.0f); },
         [] { AddElements({{85, 100, 0, 1}}); }, [] { return Element(85).Closed == 0; }},
        {"the coil of an air valve registered", [] { AddAirValve(501, 0, 0, 1, 0, 0, 0, 1.0); },
         [] {
             // Registering and supplying the coil afterwards energises the valve, which then reads
             // State 1.
             AddElements({{500, 100, 0, 1}, {501, 500, 1, 1}});
             AddLinks({{501, 999, 1}});
         },
         [] { return AirValves[1].State == 1; }},
        {"the element of a battery registered",
         [] {
             // With the line dead, a supply mark on 200 shows that the battery found the element
             // registered after it.
             CatenaryVoltage = 0.0;
             AddSection(1, 200, 0, 1000, 0, 0);
             LocoSections[1].BatteryCharge = 1000;
         },
         [] { AddElements({{200, 200, 0, 1}}); }, [] { return Element(200).SupplyMark == 1; }},
        {"the element of a fault registered", [] { AddLocTrouble(97, FaultContactOpen, 0); },
         [] { AddElements({{97, 100, 0, 1}}); }, [] { return Element(97).Closed == 0; }},
        {"a feeder written in place", [] { AddElements({{20, 77777, 0, 1}}); },
         [] { Element(20).FeedingId = 100; }, [] { return Element(20).SupplyMark == 1; }},
        {"a make coil written in place",
         [&] {
             coilCircuit();
             // Contact 65 starts open with no coils; the make coil written later closes it.
             AddCircuitElement(65, 100, 0, 0, 0, 0, 0, 0);
         },
         [] { Element(65).MakeCoilId = 50; }, [] { return Element(65).Closed == 1; }},
        {"a control written in place",
         [] {
             AddCabControl(1505, 0, 0, 13, 0, 0, 0, 1.0f);
             AddCircuitElement(80, 100, 0, 0, 0, 0, 0, 0);
             // Element 80 carries no control until ControlId is rewritten, after which the chart
             // reads control 1505.
             Element(80).SetChart(0, 1);
         },
         [] { Element(80).ControlId = 1505; }, [] { return Element(80).Closed == 1; }},
        {"a link to the return written in place",
         [] {
             AddElements({{10, 100, 0, 1}, {11, 10, 5, 1}});
             // The link leads to unregistered 88888 until it is rewritten to the return 999.
             AddLinks({{11, 88888, 1}});
         },
         [] { CircuitLinks[1].ToId = 999; }, [] { return Element(11).ReturnMark == 1; }},
    };
    for (const Case& c : cases) {
        ResetAllState();
        PowerTheLine();
        LocomotiveType = TestVehicleType;
        AddSupplyAndReturnElements();
        c.build();
        // Two steps before the change and two after it: the change must act on the running tables.
        Steps(2);
        c.change();
        Steps(2);
        EXPECT_TRUE(c.holds()) << c.name;
        EXPECT_TRUE(EmptyRecordUntouched()) << c.name;
    }
}
