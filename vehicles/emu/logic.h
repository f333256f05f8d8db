// What the multiple units' steps share: short reads of the controls,
// switches and reservoirs they address by id. Unregistered ids read as the
// empty record and are never written. Only the units' own files include it.
#pragma once

#include <cstdint>

#include "dynamics/cab_controls.h"
#include "state/registries.h"

namespace emu {

inline int8_t PositionOf(int32_t controlId) { return CabControlById(controlId).Position; }
inline int8_t StateOf(int32_t switchId) { return CabSwitchById(switchId).State; }
inline float PressureOf(int32_t reservoirId) { return ReservoirById(reservoirId).Pressure; }
inline void SetPressure(int32_t reservoirId, float pressure) {
    if (Reservoir* reservoir = FindReservoir(reservoirId)) reservoir->Pressure = pressure;
}

// The one section (the head car); nullptr before the unit has loaded.
inline LocoSection* Section() { return SectionCount >= 1 ? RecordAt(LocoSections, 1) : nullptr; }
// The one traction level of every motor wheelset: traction above 0,
// electric braking below.
inline float TractionLevel() {
    const LocoSection* section = Section();
    return section ? section->TapPosition : 0.0f;
}

}  // namespace emu
