// Finding a record by its id. Ids are chosen by the vehicle loaders and run
// into the millions (circuit element 9900000, reservoirs under circuit element
// ids), so the id-to-slot tables are sparse hash tables, not arrays indexed by id.
//
// Two rules every table follows:
// - an id that was never registered reads as slot 0, the empty record kept at
//   the front of every registry;
// - nothing ever writes through an unregistered id: writers ask for a pointer
//   and get none, so record 0 stays empty for good.
// Id 0 means "none" everywhere (no brake cylinder, no cooling, no interlock),
// so it is never mapped, even when a loader registers a record under it.
#pragma once

#include <atomic>
#include <bit>
#include <cstdint>
#include <vector>

class IdIndex {
public:
    // Points the id at the slot; a later registration of the same id wins.
    void Set(int32_t id, int32_t slot) {
        if (id == 0) return;
        // At most half full, so that a search meets a free place soon.
        if (2 * (size_ + 1) > entries_.size()) Grow();
        Entry& entry = entries_[Find(id)];
        if (entry.Id == 0) {
            entry.Id = id;
            ++size_;
        }
        entry.Slot = slot;
        version_ = NextVersion();
    }

    // The slot registered under the id, 0 when there is none.
    int32_t Slot(int32_t id) const {
        if (id == 0 || size_ == 0) return 0;
        return entries_[Find(id)].Slot;
    }
    int32_t operator[](int32_t id) const { return Slot(id); }

    bool Contains(int32_t id) const { return id != 0 && size_ > 0 && entries_[Find(id)].Id == id; }
    std::size_t Size() const { return size_; }
    void Clear() {
        entries_.clear();
        shift_ = 64;
        size_ = 0;
        version_ = NextVersion();
    }

    // Changes with every Set and Clear and never repeats (0 only for a table
    // never written, which is empty), so a step that looked slots up once can
    // tell whether they still hold without looking them up again.
    uint64_t Version() const { return version_; }

private:
    // Id 0 is never mapped, so it marks a free place; a free place reads slot 0.
    struct Entry {
        int32_t Id = 0;
        int32_t Slot = 0;
    };

    static uint64_t NextVersion() {
        static std::atomic<uint64_t> next{1};
        return next.fetch_add(1, std::memory_order_relaxed);
    }

    // The place of the id, or the free place where it would go. The circuit
    // step looks ids up many thousand times a step, so the table is open: one
    // multiplication and, mostly, one read, where a map of nodes chased a
    // pointer after a division.
    std::size_t Find(int32_t id) const {
        const std::size_t mask = entries_.size() - 1;
        std::size_t at = static_cast<std::size_t>((static_cast<uint32_t>(id) * 0x9E3779B97F4A7C15ull) >> shift_);
        while (entries_[at].Id != id && entries_[at].Id != 0) at = (at + 1) & mask;
        return at;
    }

    void Grow() {
        std::vector<Entry> old = std::move(entries_);
        entries_.assign(old.empty() ? 16 : old.size() * 2, Entry{});
        shift_ = 64 - std::countr_zero(entries_.size());
        for (const Entry& entry : old)
            if (entry.Id != 0) entries_[Find(entry.Id)] = entry;
    }

    std::vector<Entry> entries_;  // a power of two long, or empty
    int shift_ = 64;              // the product's top bits pick the first place
    std::size_t size_ = 0;
    uint64_t version_ = 0;
};

// The record with this number, or nullptr for 0 and numbers beyond the table:
// the safe way to write a record addressed by a number from a file, a
// scenario or another record.
template <typename Record>
Record* RecordAt(std::vector<Record>& records, int64_t number) {
    if (number < 1 || number >= static_cast<int64_t>(records.size())) return nullptr;
    return &records[static_cast<std::size_t>(number)];
}

// The record with this number for reading; the empty record 0 when the number
// is out of range.
template <typename Record>
const Record& RecordOrEmpty(const std::vector<Record>& records, int64_t number) {
    if (number < 1 || number >= static_cast<int64_t>(records.size())) return records[0];
    return records[static_cast<std::size_t>(number)];
}

// The record registered under the id, for writing; nullptr when the id is
// unregistered, so the write is skipped.
template <typename Record>
Record* FindById(std::vector<Record>& records, const IdIndex& index, int32_t id) {
    return RecordAt(records, index.Slot(id));
}

// The record registered under the id, for reading; the empty record 0 when
// the id is unregistered.
template <typename Record>
const Record& ById(const std::vector<Record>& records, const IdIndex& index, int32_t id) {
    return RecordOrEmpty(records, index.Slot(id));
}
