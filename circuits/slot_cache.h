// Ids looked up once and kept with their slots, for the steps that reach the
// same records ten times a second. A kept slot is looked up again only when
// the id it stands for or its id table has changed since, so a loader or a
// builder that sets an id in place after registration is still followed, and
// a re-registered id reaches its latest record.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "state/id_index.h"

class CachedSlot {
public:
    int32_t Of(const IdIndex& index, int32_t id) {
        if (id != id_ || index.Version() != version_) {
            id_ = id;
            slot_ = index.Slot(id);
            version_ = index.Version();
        }
        return slot_;
    }

private:
    int32_t id_ = 0;
    int32_t slot_ = 0;
    uint64_t version_ = std::numeric_limits<uint64_t>::max();
};

// One kept slot per record of a registry numbered 1..count; grows with the
// registry, so it allocates only when records are added.
inline std::vector<CachedSlot>& CachedSlotsFor(std::vector<CachedSlot>& cache, int64_t count) {
    if (count >= static_cast<int64_t>(cache.size())) cache.resize(static_cast<std::size_t>(count) + 1);
    return cache;
}

