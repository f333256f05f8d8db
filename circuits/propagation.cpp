#include "circuits/propagation.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <vector>

#include "circuits/circuit_model.h"

namespace propagation {
namespace {

// What the rules read and write of an element, packed together so that the
// rounds run within a few kilobytes: its marks, whether it is a load (the
// load never changes during the propagation) and its closed flag.
struct Marks {
    uint8_t Supply = 0;
    uint8_t Return = 0;
    uint8_t IsLoad = 0;
    uint8_t Closed = 0;
    bool operator==(const Marks&) const = default;
};

constexpr int32_t NoMember = INT32_MAX;

// A set of rule numbers, walked in order while it grows.
class RuleSet {
public:
    void Resize(int32_t size) { words_.assign(static_cast<std::size_t>(size / 64 + 1), 0); }
    void Clear() { std::fill(words_.begin(), words_.end(), 0); }
    void Add(int32_t member) { Word(member) |= Bit(member); }
    void Remove(int32_t member) { Word(member) &= ~Bit(member); }
    // The smallest member at or above `from`; NoMember when there is none.
    int32_t NextFrom(int32_t from) const {
        std::size_t w = static_cast<std::size_t>(from >> 6);
        if (w >= words_.size()) return NoMember;
        uint64_t bits = words_[w] & (~uint64_t{0} << (from & 63));
        while (bits == 0) {
            if (++w == words_.size()) return NoMember;
            bits = words_[w];
        }
        return static_cast<int32_t>(w * 64) + std::countr_zero(bits);
    }
    // The largest member at or below `from`; -1 when there is none.
    int32_t PreviousFrom(int32_t from) const {
        if (from < 0) return -1;
        std::size_t w = std::min(static_cast<std::size_t>(from >> 6), words_.size() - 1);
        uint64_t bits = words_[w];
        if (w == static_cast<std::size_t>(from >> 6)) bits &= ~uint64_t{0} >> (63 - (from & 63));
        while (bits == 0) {
            if (w == 0) return -1;
            bits = words_[--w];
        }
        return static_cast<int32_t>(w * 64) + 63 - std::countl_zero(bits);
    }

protected:
    static uint64_t Bit(int32_t member) { return uint64_t{1} << (member & 63); }
    uint64_t& Word(int32_t member) { return words_[static_cast<std::size_t>(member >> 6)]; }

private:
    std::vector<uint64_t> words_{0};
};

// A rule set that knows at once whether it is empty.
class CountedRuleSet : public RuleSet {
public:
    void Resize(int32_t size) {
        RuleSet::Resize(size);
        count_ = 0;
    }
    void Clear() {
        RuleSet::Clear();
        count_ = 0;
    }
    bool Empty() const { return count_ == 0; }
    void Add(int32_t member) {
        uint64_t& word = Word(member);
        if ((word & Bit(member)) == 0) {
            word |= Bit(member);
            ++count_;
        }
    }
    void Remove(int32_t member) {
        uint64_t& word = Word(member);
        if ((word & Bit(member)) != 0) {
            word &= ~Bit(member);
            --count_;
        }
    }

private:
    int32_t count_ = 0;
};

struct PairRule {
    int32_t A = 0;
    int32_t B = 0;
    bool Directional = false;
};

// Lists of numbers per element slot, one after another: the list of slot x
// runs from Start[x] to Start[x + 1].
template <typename Item>
struct ListsBySlot {
    std::vector<int32_t> Start;
    std::vector<Item> Items;

    // Fills the lists from (slot, item) pairs given twice by `each`: once to
    // count, once to place.
    template <typename Each>
    void Build(int32_t slotCount, Each&& each) {
        Start.assign(static_cast<std::size_t>(slotCount) + 2, 0);
        each([this](int32_t slot, const Item&) { ++Start[static_cast<std::size_t>(slot) + 1]; });
        for (std::size_t i = 1; i < Start.size(); ++i) Start[i] += Start[i - 1];
        Items.assign(static_cast<std::size_t>(Start.back()), Item());
        std::vector<int32_t> fill(Start.begin(), Start.end() - 1);
        each([&](int32_t slot, const Item& item) {
            Items[static_cast<std::size_t>(fill[static_cast<std::size_t>(slot)]++)] = item;
        });
    }
};

// An element rule as the elements it looks at list it: its slot, the slot
// of its feeder (or of the element it senses), and which of the two it is.
struct ElementRuleRef {
    int32_t Slot = 0;
    int32_t Other = 0;
    bool Fed = false;
};

// The ids of an element that tables are resolved from.
struct ElementIds {
    int32_t Feeding = 0;
    int32_t MakeCoil = 0;
    int32_t BreakCoil = 0;
    int32_t Control = 0;
};

// The tables resolved to slots. Feeders and links change only when elements
// or links are registered; jumpers whenever the driver lays, finishes or
// removes one.
struct Resolved {
    uint64_t Version = 0;
    uint32_t Generation = 0;
    uint64_t IndexVersion = UINT64_MAX;
    int32_t ElementCount = -1;
    int32_t LinkCount = -1;
    int32_t ReturnSlot = 0;
    // Per element slot: the ids the tables here and the step's own were
    // resolved from.
    std::vector<ElementIds> IdsSeen;
    // Per element slot: the feeder's slot, or for a sensing element the slot
    // of the element it senses; 0 for an unregistered id (the empty record).
    std::vector<int32_t> FeederSlot;
    std::vector<uint8_t> Fed;
    // The first fed slot at or after a slot (count + 1 when none), and the
    // last one at or before it (0 when none).
    std::vector<int32_t> NextFed;
    std::vector<int32_t> PreviousFed;
    // A link with an unregistered end can never pass a mark (the empty record
    // is open and unmarked), so only links between registered elements stay.
    std::vector<PairRule> Links;
    std::vector<CircuitLink> LinksSeen;
    // The rules that look at each element: element rules by slot, links by
    // their number in Links.
    ListsBySlot<ElementRuleRef> ElementRulesOn;
    ListsBySlot<int32_t> LinksOn;

    // The jumpers as last resolved: the element ids of their two ends.
    int32_t JumperCount = -1;
    std::array<std::pair<int32_t, int32_t>, MaxJumpers + 1> JumperEnds{};
    // A jumper between two points is the plain rule both ways, so there are
    // at most two rules per jumper.
    std::array<PairRule, 2 * MaxJumpers> JumperRules{};
    int32_t JumperRuleCount = 0;
    // Per element slot: the jumper rules on it, one bit each.
    std::vector<uint64_t> JumpersOn;
};

Resolved Plan;
static_assert(2 * MaxJumpers <= 64, "the jumper rules of an element fit one bit mask");

// The rules not known to be without effect on the present marks.
RuleSet ElementsDue;
CountedRuleSet LinksDue;
uint64_t JumpersDue = 0;

// The marks of every element slot while the rounds run; slot 0 is the empty
// record, which no rule ever changes.
std::vector<Marks> Slots;
// The slots whose marks or closed flag changed, to be written back.
std::vector<int32_t> Changed;
std::vector<uint8_t> IsChanged;
// The slots whose rules the starting marks can set off.
std::vector<int32_t> Starting;

int32_t SlotOf(int64_t id) {
    if (id < INT32_MIN || id > INT32_MAX) return 0;
    return CircuitElementIndex.Slot(static_cast<int32_t>(id));
}

int32_t ElementCount() {
    return std::min<int32_t>(SchematicElementCount, static_cast<int32_t>(CircuitElements.size()) - 1);
}

// The links as they were resolved; a link is not meant to change once
// registered, but one rewritten in place is still followed.
bool LinksAsSeen() {
    // Compared as bytes: a field changed in place always shows; a record
    // copied over whole may also differ in its padding, which costs no more
    // than resolving the links again.
    return Plan.LinksSeen.size() == CircuitLinks.size() &&
           std::memcmp(Plan.LinksSeen.data(), CircuitLinks.data(), CircuitLinks.size() * sizeof(CircuitLink)) == 0;
}

void ResolveTables(bool idsChanged) {
    int32_t count = ElementCount();
    if (!idsChanged && Plan.Generation == CircuitModelGeneration &&
        Plan.IndexVersion == CircuitElementIndex.Version() && Plan.ElementCount == count &&
        Plan.LinkCount == CircuitLinkCount && LinksAsSeen())
        return;
    ++Plan.Version;
    Plan.Generation = CircuitModelGeneration;
    Plan.IndexVersion = CircuitElementIndex.Version();
    Plan.ElementCount = count;
    Plan.LinkCount = CircuitLinkCount;
    Plan.LinksSeen = CircuitLinks;
    std::size_t size = static_cast<std::size_t>(count) + 1;

    Plan.IdsSeen.assign(size, ElementIds());
    Plan.FeederSlot.assign(size, 0);
    Plan.Fed.assign(size, 0);
    for (int32_t slot = 1; slot <= count; ++slot) {
        const CircuitElement& element = CircuitElements[slot];
        Plan.IdsSeen[slot] = {element.FeedingId, element.MakeCoilId, element.BreakCoilId, element.ControlId};
        int64_t feeder = element.FeedingId;
        Plan.Fed[slot] = feeder > 0 ? 1 : 0;
        Plan.FeederSlot[slot] = SlotOf(feeder > 0 ? feeder : -feeder);
    }
    Plan.NextFed.assign(size + 1, count + 1);
    for (int32_t slot = count; slot >= 1; --slot)
        Plan.NextFed[slot] = Plan.Fed[slot] ? slot : Plan.NextFed[static_cast<std::size_t>(slot) + 1];
    Plan.PreviousFed.assign(size, 0);
    for (int32_t slot = 1; slot <= count; ++slot)
        Plan.PreviousFed[slot] = Plan.Fed[slot] ? slot : Plan.PreviousFed[static_cast<std::size_t>(slot) - 1];

    Plan.Links.clear();
    for (int32_t i = 1; i <= CircuitLinkCount && i < static_cast<int32_t>(CircuitLinks.size()); ++i) {
        const CircuitLink& link = CircuitLinks[i];
        int32_t a = SlotOf(link.FromId);
        int32_t b = SlotOf(link.ToId);
        if (a != 0 && b != 0) Plan.Links.push_back({a, b, link.Directional != 0});
    }
    Plan.ReturnSlot = SlotOf(ReturnElementId);

    // An element rule looks at its own element and at its feeder (or the
    // element it senses).
    Plan.ElementRulesOn.Build(count, [&](auto&& add) {
        for (int32_t slot = 1; slot <= count; ++slot) {
            int32_t feeder = Plan.FeederSlot[slot];
            ElementRuleRef rule{slot, feeder, Plan.Fed[slot] != 0};
            add(slot, rule);
            if (feeder != 0 && feeder != slot) add(feeder, rule);
        }
    });
    Plan.LinksOn.Build(count, [&](auto&& add) {
        for (int32_t i = 0; i < static_cast<int32_t>(Plan.Links.size()); ++i) {
            add(Plan.Links[i].A, i);
            if (Plan.Links[i].B != Plan.Links[i].A) add(Plan.Links[i].B, i);
        }
    });
    ElementsDue.Resize(count + 1);
    LinksDue.Resize(static_cast<int32_t>(Plan.Links.size()));
    Plan.JumpersOn.assign(size, 0);
    Plan.JumperCount = -1;
    Plan.JumperRuleCount = 0;
}

// A jumper to the return acts as a link to the return; any other jumper ties
// its two elements together like a plain link both ways. A jumper with an
// end on an unregistered element (or still being drawn) connects nothing.
void ResolveJumpers() {
    int32_t count = std::clamp<int32_t>(JumperCount, 0, MaxJumpers);
    bool same = count == Plan.JumperCount;
    for (int32_t j = 1; j <= count && same; ++j) {
        const Jumper& jumper = Jumpers[static_cast<std::size_t>(j)];
        same = Plan.JumperEnds[static_cast<std::size_t>(j)] ==
               std::pair{TerminalElementId(jumper.TerminalA), TerminalElementId(jumper.TerminalB)};
    }
    if (same) return;

    for (int32_t r = 0; r < Plan.JumperRuleCount; ++r) {
        Plan.JumpersOn[static_cast<std::size_t>(Plan.JumperRules[r].A)] = 0;
        Plan.JumpersOn[static_cast<std::size_t>(Plan.JumperRules[r].B)] = 0;
    }
    Plan.JumperCount = count;
    Plan.JumperRuleCount = 0;
    auto add = [](int32_t a, int32_t b, bool directional) {
        Plan.JumperRules[static_cast<std::size_t>(Plan.JumperRuleCount++)] = {a, b, directional};
    };
    for (int32_t j = 1; j <= count; ++j) {
        const Jumper& jumper = Jumpers[static_cast<std::size_t>(j)];
        int32_t a = TerminalElementId(jumper.TerminalA);
        int32_t b = TerminalElementId(jumper.TerminalB);
        Plan.JumperEnds[static_cast<std::size_t>(j)] = {a, b};
        int32_t slotA = SlotOf(a);
        int32_t slotB = SlotOf(b);
        if (b == ReturnElementId) {
            if (slotA != 0 && Plan.ReturnSlot != 0) add(slotA, Plan.ReturnSlot, true);
        } else if (a == ReturnElementId) {
            if (slotB != 0 && Plan.ReturnSlot != 0) add(slotB, Plan.ReturnSlot, true);
        } else if (slotA != 0 && slotB != 0) {
            add(slotA, slotB, false);
            add(slotB, slotA, false);
        }
    }
    for (int32_t r = 0; r < Plan.JumperRuleCount; ++r) {
        uint64_t bit = uint64_t{1} << r;
        Plan.JumpersOn[static_cast<std::size_t>(Plan.JumperRules[r].A)] |= bit;
        Plan.JumpersOn[static_cast<std::size_t>(Plan.JumperRules[r].B)] |= bit;
    }
}

// The supply mark crosses only from A to B; the return mark enters whichever
// end is closed.
inline void DirectionalRule(Marks& a, Marks& b) {
    if (b.Supply < a.Supply && a.Closed == 1 && b.Closed == 1) b.Supply = a.Supply;
    if (b.Return == 2 && a.Supply == 1) a.Return = a.Closed == 1 ? 2 - a.IsLoad : 0;
    if (a.Return == 2 && b.Supply == 1) b.Return = b.Closed == 1 ? 2 - b.IsLoad : 0;
}

// Both marks cross both ways while both ends are closed. A load takes the
// return mark 1 and so stops it from travelling on towards the supply. The
// feeder relation is the same rule.
inline void PlainRule(Marks& a, Marks& b) {
    if (a.Closed != 1 || b.Closed != 1) return;
    uint8_t supply = std::max(a.Supply, b.Supply);
    a.Supply = supply;
    b.Supply = supply;
    if (b.Return == 2 && a.Supply == 1) a.Return = 2 - a.IsLoad;
    if (a.Return == 2 && b.Supply == 1) b.Return = 2 - b.IsLoad;
}

// A sensing element conducts, and counts as a load carrying current, exactly
// while the element it senses has a load-free path to the return.
inline void SensingRule(Marks& element, Marks& sensed) {
    if (sensed.Return == 2 && sensed.Supply == 1) {
        element.Supply = 1;
        element.Return = 1;
        element.Closed = 1;
    } else {
        element.Closed = 0;
    }
}

// Whether the rule would change anything if applied to the elements in
// slots a and b (which may be one) as they are now.
template <typename Rule>
bool WouldAct(int32_t a, int32_t b, Rule rule) {
    const Marks& first = Slots[static_cast<std::size_t>(a)];
    const Marks& second = Slots[static_cast<std::size_t>(b)];
    if (a == b) {
        Marks both = first;
        rule(both, both);
        return !(both == first);
    }
    Marks firstAfter = first;
    Marks secondAfter = second;
    rule(firstAfter, secondAfter);
    return !(firstAfter == first && secondAfter == second);
}

// The feeder rule is the plain rule with the feeder first.
inline bool ElementRuleWouldAct(const ElementRuleRef& rule) {
    return rule.Fed ? WouldAct(rule.Other, rule.Slot, PlainRule) : WouldAct(rule.Slot, rule.Other, SensingRule);
}

inline bool PairWouldAct(const PairRule& rule) {
    return rule.Directional ? WouldAct(rule.A, rule.B, DirectionalRule) : WouldAct(rule.A, rule.B, PlainRule);
}

// The element has changed: every rule that looks at it and would now act is
// marked. One that would not stays unmarked until one of its elements
// changes again, which brings it back here.
void MarkChanged(int32_t slot) {
    const ListsBySlot<ElementRuleRef>& elementRules = Plan.ElementRulesOn;
    for (int32_t k = elementRules.Start[slot]; k < elementRules.Start[static_cast<std::size_t>(slot) + 1]; ++k) {
        const ElementRuleRef& rule = elementRules.Items[static_cast<std::size_t>(k)];
        if (ElementRuleWouldAct(rule)) ElementsDue.Add(rule.Slot);
    }
    const ListsBySlot<int32_t>& links = Plan.LinksOn;
    for (int32_t k = links.Start[slot]; k < links.Start[static_cast<std::size_t>(slot) + 1]; ++k) {
        int32_t link = links.Items[static_cast<std::size_t>(k)];
        if (PairWouldAct(Plan.Links[static_cast<std::size_t>(link)])) LinksDue.Add(link);
    }
    for (uint64_t jumpers = Plan.JumpersOn[slot]; jumpers != 0; jumpers &= jumpers - 1) {
        int r = std::countr_zero(jumpers);
        if (PairWouldAct(Plan.JumperRules[static_cast<std::size_t>(r)])) JumpersDue |= uint64_t{1} << r;
    }
    if (!IsChanged[slot]) {
        IsChanged[slot] = 1;
        Changed.push_back(slot);
    }
}

// Applies a rule to the elements in slots a and b (which may be one) and
// marks the rules on what it changed, the rule itself among them.
template <typename Rule>
void ApplyRule(int32_t a, int32_t b, Rule rule) {
    Marks& first = Slots[static_cast<std::size_t>(a)];
    Marks& second = Slots[static_cast<std::size_t>(b)];
    Marks firstBefore = first;
    Marks secondBefore = second;
    rule(first, second);
    if (!(first == firstBefore)) MarkChanged(a);
    if (a != b && !(second == secondBefore)) MarkChanged(b);
}

inline void ApplyPair(const PairRule& rule) {
    if (rule.Directional)
        ApplyRule(rule.A, rule.B, DirectionalRule);
    else
        ApplyRule(rule.A, rule.B, PlainRule);
}

// Every walk first ties the return element to the return.
inline bool ReturnHeld() {
    if (Plan.ReturnSlot == 0) return true;
    const Marks& element = Slots[static_cast<std::size_t>(Plan.ReturnSlot)];
    return element.Closed == 1 && element.Return == 2;
}

inline bool WalkDue() { return !LinksDue.Empty() || JumpersDue != 0 || !ReturnHeld(); }

// The walk of all links and then all jumpers that follows a fed element,
// applying only the rules that may act: a rule marked while the walk runs is
// applied in this walk when it comes later in the order, in the next walk
// otherwise, just as the full walk would meet it.
void Walk() {
    if (!ReturnHeld()) {
        Marks& element = Slots[static_cast<std::size_t>(Plan.ReturnSlot)];
        element.Closed = 1;
        element.Return = 2;
        MarkChanged(Plan.ReturnSlot);
    }
    for (int32_t i = LinksDue.NextFrom(0); i != NoMember; i = LinksDue.NextFrom(i + 1)) {
        LinksDue.Remove(i);
        ApplyPair(Plan.Links[static_cast<std::size_t>(i)]);
    }
    for (int from = 0; from < 64;) {
        uint64_t due = JumpersDue & (~uint64_t{0} << from);
        if (due == 0) break;
        int r = std::countr_zero(due);
        JumpersDue &= ~(uint64_t{1} << r);
        ApplyPair(Plan.JumperRules[static_cast<std::size_t>(r)]);
        from = r + 1;
    }
}

void ElementRule(int32_t slot) {
    ElementsDue.Remove(slot);
    int32_t other = Plan.FeederSlot[slot];
    if (Plan.Fed[slot]) {
        // The feeder rule is the plain rule with the feeder first.
        ApplyRule(other, slot, PlainRule);
        if (WalkDue()) Walk();
    } else {
        ApplyRule(slot, other, SensingRule);
    }
}

// A fed element must be visited, for the walk that follows it, whenever a
// walk may act; otherwise only the element rules that may act are applied.
void WalkSlots(int32_t first, int32_t last) {
    for (int32_t slot = first;;) {
        int32_t next = ElementsDue.NextFrom(slot);
        if (WalkDue()) next = std::min(next, Plan.NextFed[slot]);
        if (next > last) break;
        ElementRule(next);
        slot = next + 1;
    }
    for (int32_t slot = last;;) {
        int32_t next = ElementsDue.PreviousFrom(slot);
        if (WalkDue()) next = std::max(next, Plan.PreviousFed[slot]);
        if (next < first) break;
        ElementRule(next);
        slot = next - 1;
    }
}

Marks MarksOf(const CircuitElement& element) {
    return {element.SupplyMark, element.ReturnMark, static_cast<uint8_t>(element.Load > 0 ? 1 : 0), element.Closed};
}

// Whether an element's ids differ from those the tables were resolved from.
uint32_t IdsDiffer(const CircuitElement& element, const ElementIds& seen) {
    return static_cast<uint32_t>((element.FeedingId ^ seen.Feeding) | (element.MakeCoilId ^ seen.MakeCoil) |
                                 (element.BreakCoilId ^ seen.BreakCoil) | (element.ControlId ^ seen.Control));
}

// Whether the rules may act from the element's starting marks. On unmarked
// elements every rule is without effect, but for a sensing element that is
// closed: it opens for want of marks on what it senses.
bool MayStart(const CircuitElement& element) {
    return element.SupplyMark != 0 || element.ReturnMark != 0 || (element.FeedingId <= 0 && element.Closed != 0);
}

// The step's clearing of the marks, when it has taken the marks already
// (ClearMarks): the slots written since, which Begin takes again, and
// whether the ids differed.
struct ClearedStep {
    bool Pending = false;
    bool IdsDiffer = false;
    std::vector<int32_t> Written;
};
ClearedStep Cleared;

// Sizes the tables of the marks to the element table and empties the lists
// of the step before; the element count of the walk that follows.
std::size_t PrepareSlots() {
    Cleared.Pending = false;
    std::size_t size = static_cast<std::size_t>(ElementCount()) + 1;
    if (Slots.size() != size) {
        Slots.assign(size, Marks());
        IsChanged.assign(size, 0);
        // Each slot is listed at most once a step, so the lists never grow
        // inside a step.
        Changed.reserve(size);
        Starting.reserve(size);
    }
    for (int32_t slot : Changed) IsChanged[static_cast<std::size_t>(slot)] = 0;
    Changed.clear();
    Starting.clear();
    // A table of another size is resolved again anyway.
    if (Plan.IdsSeen.size() != size) Plan.IdsSeen.assign(size, ElementIds());
    return size;
}

// Takes the marks of every element for the rules to work on. Tells whether
// an element's ids differ from those the tables were resolved from: the
// walk touches every record anyway, so a builder that writes an id in place
// is noticed for next to nothing.
bool LoadMarks() {
    std::size_t size = PrepareSlots();
    uint32_t differences = 0;
    for (std::size_t slot = 1; slot < size; ++slot) {
        const CircuitElement& element = CircuitElements[slot];
        Slots[slot] = MarksOf(element);
        if (MayStart(element)) Starting.push_back(static_cast<int32_t>(slot));
        differences |= IdsDiffer(element, Plan.IdsSeen[slot]);
    }
    return differences != 0;
}

// The marks as ClearMarks took them, with the slots written since taken
// again.
bool TakeWrittenMarks() {
    Cleared.Pending = false;
    for (int32_t slot : Cleared.Written) {
        const CircuitElement& element = CircuitElements[static_cast<std::size_t>(slot)];
        Slots[static_cast<std::size_t>(slot)] = MarksOf(element);
        // A slot listed twice is walked from twice, which sets off nothing
        // more: the rules it sets off are marked by what they would do.
        if (MayStart(element)) Starting.push_back(slot);
    }
    Cleared.Written.clear();
    return Cleared.IdsDiffer;
}

void StoreMarks(int32_t slot) {
    const Marks& marks = Slots[static_cast<std::size_t>(slot)];
    CircuitElement& element = CircuitElements[slot];
    element.SupplyMark = marks.Supply;
    element.ReturnMark = marks.Return;
    element.Closed = marks.Closed;
}

void StoreChangedMarks() {
    for (int32_t slot : Changed) {
        StoreMarks(slot);
        IsChanged[static_cast<std::size_t>(slot)] = 0;
    }
    Changed.clear();
}

// The propagation is a function of the starting marks, the tables, the
// jumper rules and the ranges alone, and a vehicle standing or running under
// the same controls starts step after step from the same marks. So the last
// step's start and outcome are kept: a step that starts from exactly the same
// finds its outcome here instead of walking the rounds again.
struct LastOutcome {
    bool Valid = false;
    uint64_t TablesVersion = 0;
    int32_t JumperRuleCount = 0;
    std::array<PairRule, 2 * MaxJumpers> JumperRules{};
    int8_t RangeCount = 0;
    std::array<PropagationRange, MaxPropagationRanges + 1> Ranges{};
    std::vector<Marks> Start;
    // The slots the rounds changed and their marks at the end.
    struct Outcome {
        int32_t Slot = 0;
        Marks End;
    };
    std::vector<Outcome> Changed;
};

LastOutcome Last;
// The start of the step under way, kept for Last once its rounds have run.
std::vector<Marks> StepStart;
bool Repeating = false;
uint64_t Repeats = 0;

static_assert(sizeof(Marks) == 4 && std::is_trivially_copyable_v<Marks>, "marks compare as bytes");

bool SameJumperRules() {
    if (Last.JumperRuleCount != Plan.JumperRuleCount) return false;
    for (int32_t r = 0; r < Plan.JumperRuleCount; ++r) {
        const PairRule& kept = Last.JumperRules[static_cast<std::size_t>(r)];
        const PairRule& now = Plan.JumperRules[static_cast<std::size_t>(r)];
        if (kept.A != now.A || kept.B != now.B || kept.Directional != now.Directional) return false;
    }
    return true;
}

bool SameRanges() {
    if (Last.RangeCount != PropagationRangeCount) return false;
    for (std::size_t k = 0; k < Last.Ranges.size(); ++k)
        if (Last.Ranges[k].First != FedElementRange[k].First || Last.Ranges[k].Last != FedElementRange[k].Last)
            return false;
    return true;
}

bool StartsAsLastStep() {
    return Last.Valid && Last.TablesVersion == Plan.Version && Last.Start.size() == Slots.size() &&
           std::memcmp(Last.Start.data(), Slots.data(), Slots.size() * sizeof(Marks)) == 0 && SameJumperRules() &&
           SameRanges();
}

void KeepOutcome() {
    Last.Valid = true;
    Last.TablesVersion = Plan.Version;
    Last.JumperRuleCount = Plan.JumperRuleCount;
    Last.JumperRules = Plan.JumperRules;
    Last.RangeCount = PropagationRangeCount;
    Last.Ranges = FedElementRange;
    Last.Start.swap(StepStart);
    Last.Changed.clear();
    for (int32_t slot : Changed) Last.Changed.push_back({slot, Slots[static_cast<std::size_t>(slot)]});
}

// Writes the kept outcome into the marks and the records at once: a
// repeated step has walked no rule, so nothing is listed as changed yet, and
// the kept slots are each listed once.
void RepeatOutcome() {
    Marks* slots = Slots.data();
    CircuitElement* elements = CircuitElements.data();
    for (const LastOutcome::Outcome& outcome : Last.Changed) {
        const std::size_t slot = static_cast<std::size_t>(outcome.Slot);
        slots[slot] = outcome.End;
        elements[slot].SupplyMark = outcome.End.Supply;
        elements[slot].ReturnMark = outcome.End.Return;
        elements[slot].Closed = outcome.End.Closed;
    }
}

}  // namespace

uint64_t TablesVersion() { return Plan.Version; }

uint64_t RepeatedSteps() { return Repeats; }

double ClearMarks() {
    const std::size_t size = PrepareSlots();
    // Plain pointers: the compiler cannot tell that the stores into the marks
    // leave the tables' own pointers alone.
    CircuitElement* elements = CircuitElements.data();
    Marks* slots = Slots.data();
    const ElementIds* seen = Plan.IdsSeen.data();
    Starting.resize(size);
    int32_t* starting = Starting.data();
    std::size_t started = 0;
    // Whole amperes: every partial sum is a whole number well within what a
    // double holds exactly, so the sum is the one a double would give.
    uint64_t load = 0;
    uint32_t differences = 0;
    for (std::size_t slot = 1; slot < size; ++slot) {
        CircuitElement& element = elements[slot];
        load += element.ReturnMark == 1 ? element.Load : 0u;
        element.SupplyMark = 0;
        element.ReturnMark = 0;
        slots[slot] = Marks{0, 0, static_cast<uint8_t>(element.Load > 0 ? 1 : 0), element.Closed};
        starting[started] = static_cast<int32_t>(slot);
        started += element.FeedingId <= 0 && element.Closed != 0 ? 1 : 0;
        differences |= IdsDiffer(element, seen[slot]);
    }
    Starting.resize(started);
    Cleared.Pending = true;
    Cleared.IdsDiffer = differences != 0;
    Cleared.Written.clear();
    return static_cast<double>(load);
}

void Written(int32_t slot) {
    if (Cleared.Pending && slot > 0 && static_cast<std::size_t>(slot) < Slots.size()) Cleared.Written.push_back(slot);
}

void Begin() {
    bool idsChanged = Cleared.Pending ? TakeWrittenMarks() : LoadMarks();
    ResolveTables(idsChanged);
    ResolveJumpers();
    ElementsDue.Clear();
    LinksDue.Clear();
    JumpersDue = 0;
    Repeating = StartsAsLastStep();
    if (Repeating) return;
    StepStart.assign(Slots.begin(), Slots.end());
    for (int32_t slot : Starting) {
        const Marks& marks = Slots[static_cast<std::size_t>(slot)];
        if (marks.Supply != 0 || marks.Return != 0)
            MarkChanged(slot);
        else if (ElementRuleWouldAct({slot, Plan.FeederSlot[slot], Plan.Fed[slot] != 0}))
            ElementsDue.Add(slot);
    }
}

void RunRounds() {
    if (Repeating) {
        Repeating = false;
        ++Repeats;
        RepeatOutcome();
        // Nothing else is listed unless a walk ran in between.
        StoreChangedMarks();
        return;
    }
    int32_t count = Plan.ElementCount;
    for (int pass = 0; pass < 2; ++pass) WalkSlots(1, count);
    for (int k = 1; k <= PropagationRangeCount && k <= MaxPropagationRanges; ++k) {
        const PropagationRange& range = FedElementRange[static_cast<std::size_t>(k)];
        int32_t first = std::max<int32_t>(range.First, 1);
        int32_t last = std::min<int32_t>(range.Last, count);
        if (first > last) continue;
        WalkSlots(first, last);
    }
    KeepOutcome();
    StoreChangedMarks();
}

void WalkLinks() {
    ResolveTables(LoadMarks());
    if (Plan.ReturnSlot != 0) {
        Marks& element = Slots[static_cast<std::size_t>(Plan.ReturnSlot)];
        element.Closed = 1;
        element.Return = 2;
        MarkChanged(Plan.ReturnSlot);
    }
    for (const PairRule& link : Plan.Links) ApplyPair(link);
    StoreChangedMarks();
}

void WalkJumpers() {
    ResolveTables(LoadMarks());
    ResolveJumpers();
    for (int32_t r = 0; r < Plan.JumperRuleCount; ++r) ApplyPair(Plan.JumperRules[static_cast<std::size_t>(r)]);
    StoreChangedMarks();
}

}  // namespace propagation
