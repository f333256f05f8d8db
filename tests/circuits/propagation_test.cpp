// The circuit step applies only the rules that may still act. Its marks and
// closed flags must be those of the plain rules walked in full (every step of
// every circuit test is compared with them by the fixture), on random
// circuits of every shape and size, while the driver lays and removes
// jumpers, the vehicle logic switches contacts and the loader registers more
// or rewrites ids.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "circuits/circuit_model.h"
#include "circuits/circuit_step.h"
#include "route/troubles.h"
#include "tests/circuits/circuit_test_support.h"

using namespace circuit_test;

namespace {

class RandomCircuit {
public:
    RandomCircuit(unsigned seed, int elements, int links, int jumpers) : random_(seed) {
        // The ids first, so a feeder may come later in slot order than the
        // element it feeds.
        for (int i = 0; i < elements; ++i) {
            int32_t id = 1000 + i * 7 + Pick(5);
            if (Pick(20) == 0) id = AnyId();  // registered twice: the later record wins
            ids_.push_back(id);
        }
        for (std::size_t i = 2; i < ids_.size(); ++i) AddElement(ids_[i], i);
        for (int i = 0; i < links; ++i) AddLink();
        for (int i = 0; i < jumpers * 2 + 4; ++i) AddTerminal();
        for (int j = 0; j < jumpers; ++j) LayJumper();
        if (Pick(2) == 0) AddRange();
        if (Pick(3) == 0) AddPropagationRange(static_cast<int16_t>(elements), 5);  // empty
    }

    // What the driver, the instructor and the loader do between two steps.
    void ChangeBetweenSteps() {
        if (Pick(3) == 0) LayJumper();
        if (Pick(4) == 0) RemoveNewestJumper();
        if (Pick(4) == 0) FinishAJumper();
        if (Pick(6) == 0) AddElement(Pick(2) == 0 ? AnyId() : NewId(), ids_.size());
        if (Pick(6) == 0) AddLink();
        if (Pick(8) == 0) AddRange();
        // A builder may also rewrite an id in place.
        if (Pick(10) == 0) CircuitElements[1 + Pick(SchematicElementCount)].FeedingId = AnyId();
        if (Pick(10) == 0 && CircuitLinkCount > 0) CircuitLinks[1 + Pick(CircuitLinkCount)].ToId = AnyId();
        // Shorts to the return put a return mark 2 where no rule would, on
        // loads and on open elements too.
        if (Pick(4) == 0) AddLocTrouble(AnyId(), FaultContactReturn, 0);
        if (Pick(8) == 0) AddLocTrouble(AnyId(), static_cast<uint8_t>(Pick(2)), 0);
        if (Pick(10) == 0) ClearLocTroubles();
    }

    // One change of one kind: a contact, a jumper, a range, a table or a
    // fault, so that a step may differ from the one before in that alone.
    void ChangeOneThing() {
        switch (Pick(9)) {
            case 0: CircuitElements[1 + Pick(SchematicElementCount)].Closed ^= 1; break;
            case 1: LayJumper(); break;
            case 2: RemoveNewestJumper(); break;
            case 3: FinishAJumper(); break;
            case 4: AddRange(); break;
            case 5: AddLink(); break;
            case 6: AddElement(NewId(), ids_.size()); break;
            case 7: CircuitElements[1 + Pick(SchematicElementCount)].FeedingId = AnyId(); break;
            default: AddLocTrouble(AnyId(), FaultContactReturn, 0); break;
        }
    }

    // The vehicle logic switches a few contacts in every step.
    void SwitchContacts() {
        int flips = 3 + SchematicElementCount / 200;
        for (int i = 0; i < flips; ++i) CircuitElements[1 + Pick(SchematicElementCount)].Closed ^= 1;
    }

private:
    int Pick(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
    int32_t AnyId() { return ids_[static_cast<std::size_t>(Pick(static_cast<int>(ids_.size())))]; }
    int32_t EarlierId(std::size_t before) { return ids_[static_cast<std::size_t>(Pick(static_cast<int>(before)))]; }
    int32_t NewId() { return 1000 + static_cast<int32_t>(ids_.size()) * 7 + 5; }

    void AddElement(int32_t id, std::size_t position) {
        int32_t feeder = Pick(3) == 0 ? AnyId() : EarlierId(position);
        switch (Pick(8)) {
            case 0: feeder = id; break;
            case 1: feeder = -AnyId(); break;  // senses an element
            case 2: feeder = Pick(2) == 0 ? 77777 : 0; break;  // never registered
            default: break;
        }
        uint8_t load = Pick(4) == 0 ? static_cast<uint8_t>(1 + Pick(20)) : 0;
        int32_t makeCoil = Pick(5) == 0 ? AnyId() : 0;
        int32_t breakCoil = Pick(9) == 0 ? AnyId() : 0;
        AddCircuitElement(id, feeder, load, static_cast<uint8_t>(Pick(5) != 0), makeCoil, breakCoil, 0, 0);
        if (makeCoil && Pick(3) == 0) TimeRelayOf(makeCoil).Delay = static_cast<int8_t>(Pick(6));
        if (position >= ids_.size()) ids_.push_back(id);
    }

    void AddLink() {
        int32_t from = AnyId();
        int32_t to = Pick(4) == 0 ? ReturnElementId : AnyId();
        if (Pick(15) == 0) to = 88888;
        AddCircuitLink(from, to, static_cast<uint8_t>(Pick(2)));
    }

    void AddTerminal() {
        int32_t element = Pick(6) == 0 ? ReturnElementId : AnyId();
        if (Pick(12) == 0) element = 99999;
        AddTerminalPoint(0, 0, element, 5, 7);
    }

    // Some jumpers are still being drawn (terminal B 0), some name a
    // terminal beyond the table.
    void LayJumper() {
        int32_t b = Pick(10) == 0 ? 0 : 1 + Pick(TerminalPointCount + 2);
        AddJumper(1 + Pick(TerminalPointCount), b, 5);
    }

    void FinishAJumper() {
        for (int32_t j = 1; j <= JumperCount; ++j)
            if (Jumpers[static_cast<std::size_t>(j)].TerminalB == 0) {
                Jumpers[static_cast<std::size_t>(j)].TerminalB = 1 + Pick(TerminalPointCount);
                return;
            }
    }

    void AddRange() {
        int count = SchematicElementCount;
        int first = 1 + Pick(count);
        AddPropagationRange(static_cast<int16_t>(first), static_cast<int16_t>(first + Pick(count - first + 10)));
    }

    std::mt19937 random_;
    std::vector<int32_t> ids_ = {SupplyElementId, ReturnElementId};
};

struct CircuitShape {
    const char* Name;
    int Circuits;
    int FewestElements, MostElements;
    int LinksPerHundredElements;
    int FewestJumpers, MostJumpers;  // at the start; more are laid and removed between steps
    int Steps;
};

int Between(unsigned seed, int low, int high) {
    return low + static_cast<int>(seed % static_cast<unsigned>(high - low + 1));
}

// Each circuit is checked step by step by the fixture against the plain
// rules; the first difference stops the run with its seed.
void CheckRandomCircuits(const CircuitShape& shape, unsigned firstSeed) {
    ResetAllState();
    PowerTheLine();
    LocomotiveType = TestVehicleType;
    for (int n = 0; n < shape.Circuits; ++n) {
        unsigned seed = firstSeed + static_cast<unsigned>(n);
        SCOPED_TRACE(testing::Message() << shape.Name << ", seed " << seed);
        // Only what a circuit touches is put back: the whole state would
        // cost more than the circuit.
        ResetTroubles();
        ResetCircuits();
        AddSupplyAndReturnElements();
        int elements = Between(seed, shape.FewestElements, shape.MostElements);
        RandomCircuit circuit(seed, elements, elements * shape.LinksPerHundredElements / 100,
                              Between(seed / 7, shape.FewestJumpers, shape.MostJumpers));
        VehicleLogic = [&circuit] { circuit.SwitchContacts(); };
        for (int step = 0; step < shape.Steps; ++step) {
            StepCircuits();
            ASSERT_EQ(Checked.FirstDifference, "");
            circuit.ChangeBetweenSteps();
        }
        ASSERT_TRUE(EmptyRecordUntouched());
    }
}

// Scaled so the whole check takes a few seconds in the sanitizer build; the
// plain rules cost elements x (links + jumpers) per round.
const CircuitShape EverydayShapes[] = {
    {"small", 2000, 5, 50, 35, 0, 8, 4},
    {"middle", 40, 150, 300, 30, 5, 30, 4},
    {"full size", 2, 1500, 1500, 27, 30, 30, 4},
};

}  // namespace

TEST_F(CircuitTest, RandomCircuitsGiveTheMarksOfThePlainRules) {
    unsigned firstSeed = 1;
    for (const CircuitShape& shape : EverydayShapes) {
        CheckRandomCircuits(shape, firstSeed);
        firstSeed += static_cast<unsigned>(shape.Circuits);
    }
    EXPECT_GT(Checked.StepsChecked, 8000);
}

// The long run, for a change to the propagation: fifty times as many small
// circuits and thousands of full-size ones (run it with
// --gtest_also_run_disabled_tests; about a minute in a Release build).
TEST_F(CircuitTest, DISABLED_ThousandsOfFullSizeCircuitsGiveTheMarksOfThePlainRules) {
    const CircuitShape shapes[] = {
        {"small", 100000, 5, 50, 35, 0, 8, 6},
        {"middle", 2000, 150, 300, 30, 5, 30, 6},
        {"full size", 2000, 1500, 1500, 27, 30, 30, 6},
    };
    unsigned firstSeed = 100000;
    for (const CircuitShape& shape : shapes) {
        CheckRandomCircuits(shape, firstSeed);
        firstSeed += static_cast<unsigned>(shape.Circuits);
    }
}

// Left alone, a circuit settles, and a step that starts as the one before
// did takes that step's outcome. Anything that differs, be it only a jumper
// or a range, must be walked anew: the changes come one at a time, every few
// steps.
TEST_F(CircuitTest, SettledCircuitsRepeatTheLastOutcomeOnlyFromTheSameStart) {
    ResetAllState();
    PowerTheLine();
    LocomotiveType = TestVehicleType;
    const uint64_t repeatedBefore = propagation::RepeatedSteps();
    int steps = 0;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        ResetTroubles();
        ResetCircuits();
        AddSupplyAndReturnElements();
        int elements = seed % 10 == 0 ? 200 : 5 + static_cast<int>(seed % 40);
        RandomCircuit circuit(seed, elements, elements / 3, static_cast<int>(seed % 6));
        bool switchContacts = false;
        VehicleLogic = [&] {
            if (switchContacts) circuit.SwitchContacts();
        };
        for (int step = 0; step < 16; ++step) {
            switchContacts = step % 8 == 4;
            StepCircuits();
            ++steps;
            ASSERT_EQ(Checked.FirstDifference, "");
            if (step % 3 == 2) circuit.ChangeOneThing();
        }
        ASSERT_TRUE(EmptyRecordUntouched());
    }
    // Most steps of a settled circuit are repeats, but not all of them.
    const uint64_t repeated = propagation::RepeatedSteps() - repeatedBefore;
    EXPECT_GT(repeated, static_cast<uint64_t>(steps / 4));
    EXPECT_LT(repeated, static_cast<uint64_t>(steps));
}

TEST_F(CircuitTest, SingleWalksApplyTheLinkAndJumperRulesOnce) {
    // 20 -> 21 -> 22 by links registered backwards: one walk moves the supply
    // one link only.
    AddElements({{20, 20, 0, 1}, {21, 21, 0, 1}, {22, 22, 0, 1}});
    AddLinks({{21, 22, 0}, {20, 21, 0}});
    Element(20).SupplyMark = 1;
    PropagateLinks();
    EXPECT_EQ(Element(21).SupplyMark, 1);
    EXPECT_EQ(Element(22).SupplyMark, 0);
    PropagateLinks();
    EXPECT_EQ(Element(22).SupplyMark, 1);

    AddElements({{23, 23, 0, 1}});
    AddTerminalPoint(0, 0, 22, 1, 5);
    AddTerminalPoint(0, 0, 23, 1, 5);
    AddJumper(1, 2, 1);
    PropagateJumpers();
    EXPECT_EQ(Element(23).SupplyMark, 1);
}
