// The circuit step resolves links to slots and skips walks that cannot
// change anything. Its marks must be those of the plain rules walked in full:
// a walk of every link and jumper after every fed element, through the id
// lookups, on random circuits of every shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "circuits/circuit_model.h"
#include "circuits/circuit_step.h"
#include "tests/circuits/circuit_test_support.h"

using namespace circuit_test;

namespace {

// The rules as written, over a copy of the element table.
class PlainPropagation {
public:
    explicit PlainPropagation(std::vector<CircuitElement> elements) : elements_(std::move(elements)) {
        for (std::size_t slot = 1; slot < elements_.size(); ++slot)
            if (elements_[slot].Id != 0) slots_[elements_[slot].Id] = slot;
    }

    const std::vector<CircuitElement>& Run() {
        for (std::size_t slot = 1; slot < elements_.size(); ++slot) {
            elements_[slot].SupplyMark = 0;
            elements_[slot].ReturnMark = 0;
        }
        CircuitElement& supply = Elem(SupplyElementId);
        supply.SupplyMark = supply.ReturnMark = supply.Closed = 1;
        Elem(ReturnElementId).Closed = 1;
        Elem(ReturnElementId).ReturnMark = 2;
        int32_t count = static_cast<int32_t>(elements_.size()) - 1;
        for (int pass = 0; pass < 2; ++pass) Rounds(1, count);
        for (int k = 1; k <= PropagationRangeCount; ++k) {
            int32_t first = std::max<int32_t>(FedElementRange[k].First, 1);
            int32_t last = std::min<int32_t>(FedElementRange[k].Last, count);
            if (first <= last) Rounds(first, last);
        }
        EXPECT_EQ(empty_.SupplyMark + empty_.ReturnMark + empty_.Closed, 0);
        return elements_;
    }

private:
    CircuitElement& Elem(int32_t id) {
        auto found = slots_.find(id);
        return found == slots_.end() ? empty_ : elements_[found->second];
    }
    bool Registered(int32_t id) const { return slots_.count(id) > 0; }
    static uint8_t IsLoad(const CircuitElement& e) { return e.Load > 0 ? 1 : 0; }

    void Rounds(int32_t first, int32_t last) {
        for (int32_t slot = first; slot <= last; ++slot) Visit(slot);
        for (int32_t slot = last; slot >= first; --slot) Visit(slot);
    }

    void Visit(int32_t slot) {
        CircuitElement& e = elements_[slot];
        int32_t f = e.FeedingId;
        if (f > 0) {
            CircuitElement& p = Elem(f);
            if (p.Closed == 1 && e.Closed == 1) {
                uint8_t m = std::max(p.SupplyMark, e.SupplyMark);
                p.SupplyMark = m;
                e.SupplyMark = m;
                if (e.ReturnMark == 2 && p.SupplyMark == 1) p.ReturnMark = 2 - IsLoad(p);
                if (p.ReturnMark == 2 && e.SupplyMark == 1) e.ReturnMark = 2 - IsLoad(e);
            }
            Links();
            Jumpers();
        } else {
            CircuitElement& q = Elem(-f);
            if (q.ReturnMark == 2 && q.SupplyMark == 1) {
                e.SupplyMark = e.ReturnMark = e.Closed = 1;
            } else {
                e.Closed = 0;
            }
        }
    }

    void Directional(CircuitElement& a, CircuitElement& b) {
        if (b.SupplyMark < a.SupplyMark && a.Closed == 1 && b.Closed == 1) b.SupplyMark = a.SupplyMark;
        if (b.ReturnMark == 2 && a.SupplyMark == 1) a.ReturnMark = (2 - IsLoad(a)) * a.Closed;
        if (a.ReturnMark == 2 && b.SupplyMark == 1) b.ReturnMark = (2 - IsLoad(b)) * b.Closed;
    }

    void Plain(CircuitElement& a, CircuitElement& b) {
        if (a.Closed != 1 || b.Closed != 1) return;
        uint8_t m = std::max(a.SupplyMark, b.SupplyMark);
        a.SupplyMark = m;
        b.SupplyMark = m;
        if (b.ReturnMark == 2 && a.SupplyMark == 1) a.ReturnMark = 2 - IsLoad(a);
        if (a.ReturnMark == 2 && b.SupplyMark == 1) b.ReturnMark = 2 - IsLoad(b);
    }

    void Links() {
        Elem(ReturnElementId).Closed = 1;
        Elem(ReturnElementId).ReturnMark = 2;
        for (int32_t i = 1; i <= CircuitLinkCount; ++i) {
            const CircuitLink& link = CircuitLinks[i];
            if (link.Directional)
                Directional(Elem(link.FromId), Elem(link.ToId));
            else
                Plain(Elem(link.FromId), Elem(link.ToId));
        }
    }

    void Jumpers() {
        for (int32_t j = 1; j <= JumperCount; ++j) {
            int32_t a = TerminalElementId(::Jumpers[j].TerminalA);
            int32_t b = TerminalElementId(::Jumpers[j].TerminalB);
            if (b == ReturnElementId) {
                if (Registered(a)) Directional(Elem(a), Elem(ReturnElementId));
            } else if (a == ReturnElementId) {
                if (Registered(b)) Directional(Elem(b), Elem(ReturnElementId));
            } else if (Registered(a) && Registered(b)) {
                Plain(Elem(a), Elem(b));
                Plain(Elem(b), Elem(a));
            }
        }
    }

    std::vector<CircuitElement> elements_;
    std::map<int32_t, std::size_t> slots_;
    CircuitElement empty_;
};

// A random circuit: chains and branches off the supply, loads, sensing
// elements, coil-driven contacts, links of both kinds (some to unregistered
// ids), jumpers (to the return, between points, half drawn, on unknown
// terminals) and a range or two.
void BuildRandomCircuit(std::mt19937& random, int elements, int links, int jumpers) {
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::vector<int32_t> ids = {SupplyElementId, ReturnElementId};
    for (int i = 0; i < elements; ++i) {
        int32_t id = 1000 + i * 7 + pick(5);
        if (pick(20) == 0) id = ids[static_cast<std::size_t>(pick(static_cast<int>(ids.size())))];  // registered twice
        int32_t feeder = ids[static_cast<std::size_t>(pick(static_cast<int>(ids.size())))];
        switch (pick(8)) {
            case 0: feeder = id; break;
            case 1: feeder = -ids[static_cast<std::size_t>(pick(static_cast<int>(ids.size())))]; break;
            case 2: feeder = 77777; break;  // never registered
            default: break;
        }
        uint8_t load = pick(4) == 0 ? static_cast<uint8_t>(1 + pick(20)) : 0;
        int32_t makeCoil = pick(5) == 0 ? ids[static_cast<std::size_t>(pick(static_cast<int>(ids.size())))] : 0;
        int32_t breakCoil = pick(9) == 0 ? ids[static_cast<std::size_t>(pick(static_cast<int>(ids.size())))] : 0;
        AddCircuitElement(id, feeder, load, static_cast<uint8_t>(pick(5) != 0), makeCoil, breakCoil, 0, 0);
        if (makeCoil && pick(3) == 0) TimeRelayOf(makeCoil).Delay = static_cast<int8_t>(pick(6));
        ids.push_back(id);
    }
    for (int i = 0; i < links; ++i) {
        int32_t from = ids[static_cast<std::size_t>(pick(static_cast<int>(ids.size())))];
        int32_t to = pick(4) == 0 ? ReturnElementId : ids[static_cast<std::size_t>(pick(static_cast<int>(ids.size())))];
        if (pick(15) == 0) to = 88888;
        AddCircuitLink(from, to, static_cast<uint8_t>(pick(2)));
    }
    for (int i = 0; i < jumpers * 2; ++i) {
        int32_t element = pick(6) == 0 ? ReturnElementId : ids[static_cast<std::size_t>(pick(static_cast<int>(ids.size())))];
        if (pick(12) == 0) element = 99999;
        AddTerminalPoint(0, 0, element, 5, 7);
    }
    for (int j = 0; j < jumpers; ++j) {
        int32_t b = pick(10) == 0 ? 0 : 1 + pick(TerminalPointCount + 2);
        AddJumper(1 + pick(TerminalPointCount), b, 5);
    }
    if (pick(2) == 0) AddPropagationRange(static_cast<int16_t>(3 + pick(10)), static_cast<int16_t>(10 + pick(elements)));
    if (pick(3) == 0) AddPropagationRange(static_cast<int16_t>(elements), 5);  // empty
}

}  // namespace

TEST_F(CircuitTest, StepGivesTheMarksOfThePlainRulesWalkedInFull) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        ResetAllState();
        PowerTheLine();
        LocomotiveType = TestVehicleType;
        AddSupplyAndReturnElements();
        std::mt19937 random(seed);
        int size = 10 + static_cast<int>(seed) * 3;
        BuildRandomCircuit(random, size, size / 3, static_cast<int>(seed % 8));

        // The logic flips a few contacts each step; what it leaves is what
        // the propagation starts from.
        std::vector<CircuitElement> before;
        VehicleLogic = [&] {
            for (int flips = 0; flips < 3; ++flips) {
                std::size_t slot = 1 + random() % static_cast<unsigned>(SchematicElementCount);
                CircuitElements[slot].Closed ^= 1;
            }
            before = CircuitElements;
        };
        for (int step = 0; step < 6; ++step) {
            StepCircuits();
            std::vector<CircuitElement> expected = PlainPropagation(before).Run();
            for (int32_t slot = 1; slot <= SchematicElementCount; ++slot) {
                ASSERT_EQ(CircuitElements[slot].SupplyMark, expected[slot].SupplyMark)
                    << "step " << step << " slot " << slot << " id " << expected[slot].Id;
                ASSERT_EQ(CircuitElements[slot].ReturnMark, expected[slot].ReturnMark)
                    << "step " << step << " slot " << slot << " id " << expected[slot].Id;
            }
            EXPECT_TRUE(EmptyRecordUntouched());
        }
    }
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
