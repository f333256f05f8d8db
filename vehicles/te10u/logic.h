// What the 2TE10U's steps share: short reads of the controls, switches and
// reservoirs they address by id, and the two sections. Unregistered ids
// read as the empty record and are never written. Only the unit's own
// files include it.
#pragma once

#include <cstdint>

#include "dynamics/cab_controls.h"
#include "state/registries.h"
#include "state/variables.h"

namespace te10u {

inline int8_t PositionOf(int32_t controlId) { return CabControlById(controlId).Position; }
inline int8_t StateOf(int32_t switchId) { return CabSwitchById(switchId).State; }
inline float PressureOf(int32_t reservoirId) { return ReservoirById(reservoirId).Pressure; }
inline void SetPressure(int32_t reservoirId, float pressure) {
    if (Reservoir* reservoir = FindReservoir(reservoirId)) reservoir->Pressure = pressure;
}

// Section s (1 or 2); nullptr before the unit has loaded it.
inline LocoSection* SectionAt(int s) { return SectionCount >= s ? RecordAt(LocoSections, s) : nullptr; }
// The controller notch of section s, 0 to 15.
inline float NotchOf(int s) {
    const LocoSection* section = SectionAt(s);
    return section ? section->TapPosition : 0.0f;
}

}  // namespace te10u
