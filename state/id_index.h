// Finding a record by its id. Ids are chosen by the vehicle loaders and run
// into the millions (circuit element 9900000, reservoirs under circuit element
// ids), so the id-to-slot tables are sparse maps, not arrays indexed by id.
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
#include <cstdint>
#include <unordered_map>
#include <vector>

class IdIndex {
public:
    // Points the id at the slot; a later registration of the same id wins.
    void Set(int32_t id, int32_t slot) {
        if (id == 0) return;
        slots_[id] = slot;
        version_ = NextVersion();
    }

    // The slot registered under the id, 0 when there is none.
    int32_t Slot(int32_t id) const {
        auto found = slots_.find(id);
        return found == slots_.end() ? 0 : found->second;
    }
    int32_t operator[](int32_t id) const { return Slot(id); }

    bool Contains(int32_t id) const { return slots_.count(id) > 0; }
    std::size_t Size() const { return slots_.size(); }
    void Clear() {
        slots_.clear();
        version_ = NextVersion();
    }

    // Changes with every Set and Clear and never repeats (0 only for a table
    // never written, which is empty), so a step that looked slots up once can
    // tell whether they still hold without looking them up again.
    uint64_t Version() const { return version_; }

private:
    static uint64_t NextVersion() {
        static std::atomic<uint64_t> next{1};
        return next.fetch_add(1, std::memory_order_relaxed);
    }

    std::unordered_map<int32_t, int32_t> slots_;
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
