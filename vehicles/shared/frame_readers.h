// The readers of vehicles/shared/readers.h, as kept::SupplyOf and so on, for
// a cab drawing, which reads the same few dozen records by id every frame.
// The slot of each id is kept (circuits/slot_cache.h) and looked up again
// only when its id table has changed since (a registration, a
// re-registration, a clear), so a read always reaches the record a fresh
// lookup would; the record itself is read anew each time.
//
// The kept slots are the frame's own: only the drawing, on the engine's
// thread, may read through them. The steps keep to readers.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "circuits/circuit_model.h"
#include "circuits/slot_cache.h"
#include "dynamics/cab_controls.h"
#include "state/id_index.h"
#include "state/registries.h"

namespace kept {

// Kept slots by id in 256 places; two ids that meet in one place take
// turns, each then paying a lookup.
class KeptSlots {
public:
    int32_t Of(const IdIndex& index, int32_t id) {
        const auto place = static_cast<std::size_t>((static_cast<uint32_t>(id) * 0x9E3779B1u) >> 24);
        return places_[place].Of(index, id);
    }

private:
    CachedSlot places_[256];
};

inline const CircuitElement& ElementOf(int32_t id) {
    static KeptSlots slots;
    return RecordOrEmpty(CircuitElements, slots.Of(CircuitElementIndex, id));
}
inline uint8_t SupplyOf(int32_t id) { return ElementOf(id).SupplyMark; }
inline uint8_t ReturnOf(int32_t id) { return ElementOf(id).ReturnMark; }
inline bool IsClosed(int32_t id) { return ElementOf(id).Closed == 1; }

inline int8_t PositionOf(int32_t controlId) {
    static KeptSlots slots;
    return RecordOrEmpty(CabControls, slots.Of(CabControlIndex, controlId)).Position;
}
inline int8_t StateOf(int32_t switchId) {
    static KeptSlots slots;
    return RecordOrEmpty(CabSwitches, slots.Of(CabSwitchIndex, switchId)).State;
}
inline float PressureOf(int32_t reservoirId) {
    static KeptSlots slots;
    return RecordOrEmpty(Reservoirs, slots.Of(ReservoirIndex, reservoirId)).Pressure;
}

}  // namespace kept
