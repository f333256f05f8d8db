// The propagation rules as written, walked in full: two rounds over all
// element slots, forwards then backwards, then the ranges, with every link
// and every jumper walked after every fed element. Every id reaches the
// latest record registered under it, an unregistered one an empty record.
//
// Slow on purpose and written apart from the circuit step's own code: the
// step's marks are checked against these. Ids are looked up once, when the
// rules are set up; the rules themselves run in full.
#pragma once

#include <algorithm>
#include <cstdint>
#include <climits>
#include <utility>
#include <vector>

#include "circuits/circuit_model.h"

class PlainRules {
public:
    // The elements after the propagation from `start`, the element table as
    // it stands when the propagation begins (the starting marks and closed
    // flags), over the model's links, jumpers and ranges. The tables are
    // kept from one run to the next, so a check of every step allocates
    // little.
    const std::vector<CircuitElement>& Run(const std::vector<CircuitElement>& start) {
        elements_ = start;
        empty_ = CircuitElement();
        // Every id with its slots, in order: the last entry of an id is its
        // latest record.
        slots_.clear();
        for (std::size_t slot = 1; slot < elements_.size(); ++slot)
            if (elements_[slot].Id != 0) slots_.emplace_back(elements_[slot].Id, static_cast<int32_t>(slot));
        std::sort(slots_.begin(), slots_.end());

        feeders_.clear();
        for (std::size_t slot = 1; slot < elements_.size(); ++slot) {
            int64_t feeder = elements_[slot].FeedingId;
            feeders_.push_back(Elem(feeder > 0 ? feeder : -feeder));
        }
        return_ = Elem(ReturnElementId);
        links_.clear();
        for (int32_t i = 1; i <= CircuitLinkCount; ++i) {
            const CircuitLink& link = CircuitLinks[static_cast<std::size_t>(i)];
            links_.push_back({Elem(link.FromId), Elem(link.ToId), link.Directional != 0});
        }
        jumpers_.clear();
        for (int32_t j = 1; j <= JumperCount; ++j) {
            int32_t a = TerminalElementId(::Jumpers[static_cast<std::size_t>(j)].TerminalA);
            int32_t b = TerminalElementId(::Jumpers[static_cast<std::size_t>(j)].TerminalB);
            if (b == ReturnElementId) {
                if (Registered(a)) jumpers_.push_back({Elem(a), return_, true});
            } else if (a == ReturnElementId) {
                if (Registered(b)) jumpers_.push_back({Elem(b), return_, true});
            } else if (Registered(a) && Registered(b)) {
                jumpers_.push_back({Elem(a), Elem(b), false});
                jumpers_.push_back({Elem(b), Elem(a), false});
            }
        }

        int32_t count = static_cast<int32_t>(elements_.size()) - 1;
        for (int pass = 0; pass < 2; ++pass) Rounds(1, count);
        for (int k = 1; k <= PropagationRangeCount; ++k) {
            int32_t first = std::max<int32_t>(FedElementRange[static_cast<std::size_t>(k)].First, 1);
            int32_t last = std::min<int32_t>(FedElementRange[static_cast<std::size_t>(k)].Last, count);
            if (first <= last) Rounds(first, last);
        }
        return elements_;
    }

    // The record every unregistered id reaches must never take anything up.
    bool EmptyRecordUntouched() const {
        return empty_.SupplyMark == 0 && empty_.ReturnMark == 0 && empty_.Closed == 0;
    }

private:
    int32_t SlotOf(int64_t id) const {
        if (id < INT32_MIN || id > INT32_MAX) return 0;
        auto after = std::upper_bound(slots_.begin(), slots_.end(), std::pair{static_cast<int32_t>(id), INT32_MAX});
        return after == slots_.begin() || (after - 1)->first != id ? 0 : (after - 1)->second;
    }
    CircuitElement* Elem(int64_t id) {
        int32_t slot = SlotOf(id);
        return slot == 0 ? &empty_ : &elements_[static_cast<std::size_t>(slot)];
    }
    bool Registered(int32_t id) const { return SlotOf(id) != 0; }

    struct Pair {
        CircuitElement* A;
        CircuitElement* B;
        bool Directional;
    };

    static uint8_t IsLoad(const CircuitElement& e) { return e.Load > 0 ? 1 : 0; }

    void Rounds(int32_t first, int32_t last) {
        for (int32_t slot = first; slot <= last; ++slot) Visit(slot);
        for (int32_t slot = last; slot >= first; --slot) Visit(slot);
    }

    void Visit(int32_t slot) {
        CircuitElement& e = elements_[static_cast<std::size_t>(slot)];
        if (e.FeedingId > 0) {
            CircuitElement& p = *feeders_[static_cast<std::size_t>(slot) - 1];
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
            CircuitElement& q = *feeders_[static_cast<std::size_t>(slot) - 1];
            if (q.ReturnMark == 2 && q.SupplyMark == 1) {
                e.SupplyMark = e.ReturnMark = e.Closed = 1;
            } else {
                e.Closed = 0;
            }
        }
    }

    static void Directional(CircuitElement& a, CircuitElement& b) {
        if (b.SupplyMark < a.SupplyMark && a.Closed == 1 && b.Closed == 1) b.SupplyMark = a.SupplyMark;
        if (b.ReturnMark == 2 && a.SupplyMark == 1) a.ReturnMark = (2 - IsLoad(a)) * a.Closed;
        if (a.ReturnMark == 2 && b.SupplyMark == 1) b.ReturnMark = (2 - IsLoad(b)) * b.Closed;
    }

    static void Plain(CircuitElement& a, CircuitElement& b) {
        if (a.Closed != 1 || b.Closed != 1) return;
        uint8_t m = std::max(a.SupplyMark, b.SupplyMark);
        a.SupplyMark = m;
        b.SupplyMark = m;
        if (b.ReturnMark == 2 && a.SupplyMark == 1) a.ReturnMark = 2 - IsLoad(a);
        if (a.ReturnMark == 2 && b.SupplyMark == 1) b.ReturnMark = 2 - IsLoad(b);
    }

    // Plain pointer loops: the checks run in unoptimised builds too.
    static void Walk(const std::vector<Pair>& pairs) {
        const Pair* end = pairs.data() + pairs.size();
        for (const Pair* pair = pairs.data(); pair != end; ++pair) {
            if (pair->Directional)
                Directional(*pair->A, *pair->B);
            else
                Plain(*pair->A, *pair->B);
        }
    }

    void Links() {
        if (return_ != &empty_) {
            return_->Closed = 1;
            return_->ReturnMark = 2;
        }
        Walk(links_);
    }

    void Jumpers() { Walk(jumpers_); }

    std::vector<CircuitElement> elements_;
    CircuitElement empty_;
    std::vector<std::pair<int32_t, int32_t>> slots_;  // (id, slot)
    std::vector<CircuitElement*> feeders_;            // by slot - 1
    CircuitElement* return_ = nullptr;
    std::vector<Pair> links_;
    std::vector<Pair> jumpers_;
};
