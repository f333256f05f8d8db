// What the ChS2K's steps share: short reads of the controls, switches and
// reservoirs they address by id, and its one section's records.
// Unregistered ids read as the empty record and are never written. Only
// the unit's own files include it.
#pragma once

#include <cstdint>

#include "dynamics/cab_controls.h"
#include "state/registries.h"
#include "vehicles/chs7/tap_changer.h"

namespace chs2k {

inline int8_t PositionOf(int32_t controlId) { return CabControlById(controlId).Position; }
inline int8_t StateOf(int32_t switchId) { return CabSwitchById(switchId).State; }
inline float PressureOf(int32_t reservoirId) { return ReservoirById(reservoirId).Pressure; }
inline void SetPressure(int32_t reservoirId, float pressure) {
    if (Reservoir* reservoir = FindReservoir(reservoirId)) reservoir->Pressure = pressure;
}

// Section 1; nullptr before the unit has loaded.
inline LocoSection* Section() { return SectionCount >= 1 ? RecordAt(LocoSections, 1) : nullptr; }
// The controller position 0..46 in quarters.
inline float Position() {
    const LocoSection* section = Section();
    return section ? section->TapPosition : 0.0f;
}
inline double Shown(int32_t gauge) { return RecordOrEmpty(Gauges, gauge).ShownValue; }
inline float Armature(int32_t wheelset) { return RecordOrEmpty(Wheelsets, wheelset).ArmatureCurrent; }

// Series to 20, series-parallel to 34, parallel to 46.
constexpr tap_changer::Layout TapLayout = {46.0f, {20.0f, 34.0f}};

}  // namespace chs2k
