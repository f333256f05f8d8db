#include "circuits/propagation.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "circuits/circuit_model.h"

namespace propagation {
namespace {

struct SlotPair {
    int32_t A = 0;
    int32_t B = 0;
    bool Directional = false;
};

// The tables resolved to slots. Links and feeders change only while the
// vehicle loads, so they are resolved again only when the tables grow or are
// reset; jumpers are resolved at the start of every round.
struct Resolved {
    uint32_t Generation = 0;
    int32_t ElementCount = -1;
    int32_t LinkCount = -1;
    // Per element slot: the feeder's slot, or for a sensing element the slot
    // of the element it senses; 0 for an unregistered id (the empty record).
    std::vector<int32_t> FeederSlot;
    // A link with an unregistered end can never pass a mark (the empty record
    // is open and unmarked), so only links between registered elements stay.
    std::vector<SlotPair> Links;
    int32_t ReturnSlot = 0;
    std::vector<SlotPair> Jumpers;
};

Resolved Plan;

// Every write goes through Set, which counts real changes: a walk is skipped
// when nothing has changed since a walk that itself changed nothing.
uint64_t ChangeCount = 0;
bool WalkSettled = false;
uint64_t ChangesAtWalkEnd = 0;

inline void Set(uint8_t& field, uint8_t value) {
    if (field != value) {
        field = value;
        ++ChangeCount;
    }
}

inline uint8_t IsLoad(const CircuitElement& element) { return element.Load > 0 ? 1 : 0; }

int32_t SlotOf(int64_t id) {
    if (id < INT32_MIN || id > INT32_MAX) return 0;
    return CircuitElementIndex.Slot(static_cast<int32_t>(id));
}

void ResolveTables() {
    if (Plan.Generation == CircuitModelGeneration && Plan.ElementCount == SchematicElementCount &&
        Plan.LinkCount == CircuitLinkCount)
        return;
    Plan.Generation = CircuitModelGeneration;
    Plan.ElementCount = SchematicElementCount;
    Plan.LinkCount = CircuitLinkCount;
    Plan.FeederSlot.assign(static_cast<std::size_t>(SchematicElementCount) + 1, 0);
    for (int32_t slot = 1; slot <= SchematicElementCount; ++slot) {
        int64_t feeder = CircuitElements[slot].FeedingId;
        Plan.FeederSlot[slot] = SlotOf(feeder > 0 ? feeder : -feeder);
    }
    Plan.Links.clear();
    for (int32_t i = 1; i <= CircuitLinkCount; ++i) {
        const CircuitLink& link = CircuitLinks[i];
        int32_t a = SlotOf(link.FromId);
        int32_t b = SlotOf(link.ToId);
        if (a != 0 && b != 0) Plan.Links.push_back({a, b, link.Directional != 0});
    }
    Plan.ReturnSlot = SlotOf(ReturnElementId);
}

// A jumper to the return acts as a link to the return; any other jumper ties
// its two elements together like a plain link both ways. A jumper with an
// end on an unregistered element (or still being drawn) connects nothing.
void ResolveJumpers() {
    Plan.Jumpers.clear();
    for (int32_t j = 1; j <= JumperCount && j <= MaxJumpers; ++j) {
        int32_t a = TerminalElementId(Jumpers[static_cast<std::size_t>(j)].TerminalA);
        int32_t b = TerminalElementId(Jumpers[static_cast<std::size_t>(j)].TerminalB);
        int32_t slotA = SlotOf(a);
        int32_t slotB = SlotOf(b);
        if (b == ReturnElementId) {
            if (slotA != 0 && Plan.ReturnSlot != 0) Plan.Jumpers.push_back({slotA, Plan.ReturnSlot, true});
        } else if (a == ReturnElementId) {
            if (slotB != 0 && Plan.ReturnSlot != 0) Plan.Jumpers.push_back({slotB, Plan.ReturnSlot, true});
        } else if (slotA != 0 && slotB != 0) {
            Plan.Jumpers.push_back({slotA, slotB, false});
            Plan.Jumpers.push_back({slotB, slotA, false});
        }
    }
}

// The supply mark crosses only from A to B; the return mark enters whichever
// end is closed.
inline void DirectionalRule(CircuitElement& a, CircuitElement& b) {
    if (b.SupplyMark < a.SupplyMark && a.Closed == 1 && b.Closed == 1) Set(b.SupplyMark, a.SupplyMark);
    if (b.ReturnMark == 2 && a.SupplyMark == 1) Set(a.ReturnMark, a.Closed == 1 ? 2 - IsLoad(a) : 0);
    if (a.ReturnMark == 2 && b.SupplyMark == 1) Set(b.ReturnMark, b.Closed == 1 ? 2 - IsLoad(b) : 0);
}

// Both marks cross both ways while both ends are closed. A load takes the
// return mark 1 and so stops it from travelling on towards the supply.
inline void PlainRule(CircuitElement& a, CircuitElement& b) {
    if (a.Closed != 1 || b.Closed != 1) return;
    uint8_t supply = std::max(a.SupplyMark, b.SupplyMark);
    Set(a.SupplyMark, supply);
    Set(b.SupplyMark, supply);
    if (b.ReturnMark == 2 && a.SupplyMark == 1) Set(a.ReturnMark, 2 - IsLoad(a));
    if (a.ReturnMark == 2 && b.SupplyMark == 1) Set(b.ReturnMark, 2 - IsLoad(b));
}

inline void ApplyPair(CircuitElement* elements, const SlotPair& pair) {
    if (pair.Directional)
        DirectionalRule(elements[pair.A], elements[pair.B]);
    else
        PlainRule(elements[pair.A], elements[pair.B]);
}

void LinkWalk(CircuitElement* elements) {
    if (Plan.ReturnSlot != 0) {
        Set(elements[Plan.ReturnSlot].Closed, 1);
        Set(elements[Plan.ReturnSlot].ReturnMark, 2);
    }
    for (const SlotPair& link : Plan.Links) ApplyPair(elements, link);
}

void JumperWalk(CircuitElement* elements) {
    for (const SlotPair& jumper : Plan.Jumpers) ApplyPair(elements, jumper);
}

void WalkAfterFedElement(CircuitElement* elements) {
    if (WalkSettled && ChangeCount == ChangesAtWalkEnd) return;
    uint64_t before = ChangeCount;
    LinkWalk(elements);
    JumperWalk(elements);
    WalkSettled = ChangeCount == before;
    ChangesAtWalkEnd = ChangeCount;
}

void ElementRule(CircuitElement* elements, int32_t slot) {
    CircuitElement& element = elements[slot];
    CircuitElement& other = elements[Plan.FeederSlot[slot]];
    if (element.FeedingId > 0) {
        if (other.Closed == 1 && element.Closed == 1) {
            uint8_t supply = std::max(other.SupplyMark, element.SupplyMark);
            Set(other.SupplyMark, supply);
            Set(element.SupplyMark, supply);
            if (element.ReturnMark == 2 && other.SupplyMark == 1) Set(other.ReturnMark, 2 - IsLoad(other));
            if (other.ReturnMark == 2 && element.SupplyMark == 1) Set(element.ReturnMark, 2 - IsLoad(element));
        }
        WalkAfterFedElement(elements);
    } else if (other.ReturnMark == 2 && other.SupplyMark == 1) {
        // A sensing element: it conducts, and counts as a load carrying
        // current, exactly while the sensed element has a load-free path.
        Set(element.SupplyMark, 1);
        Set(element.ReturnMark, 1);
        Set(element.Closed, 1);
    } else {
        Set(element.Closed, 0);
    }
}

void WalkSlots(CircuitElement* elements, int32_t first, int32_t last) {
    for (int32_t slot = first; slot <= last; ++slot) ElementRule(elements, slot);
    for (int32_t slot = last; slot >= first; --slot) ElementRule(elements, slot);
}

}  // namespace

void Begin() {
    ResolveTables();
    ResolveJumpers();
    WalkSettled = false;
}

void RunRounds() {
    CircuitElement* elements = CircuitElements.data();
    int32_t count = SchematicElementCount;
    for (int pass = 0; pass < 2; ++pass) WalkSlots(elements, 1, count);
    for (int k = 1; k <= PropagationRangeCount && k <= MaxPropagationRanges; ++k) {
        const PropagationRange& range = FedElementRange[static_cast<std::size_t>(k)];
        int32_t first = std::max<int32_t>(range.First, 1);
        int32_t last = std::min<int32_t>(range.Last, count);
        if (first > last) continue;
        WalkSlots(elements, first, last);
    }
}

void WalkLinks() {
    ResolveTables();
    LinkWalk(CircuitElements.data());
    WalkSettled = false;
}

void WalkJumpers() {
    ResolveTables();
    ResolveJumpers();
    JumperWalk(CircuitElements.data());
    WalkSettled = false;
}

}  // namespace propagation
