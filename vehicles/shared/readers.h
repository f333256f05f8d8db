// The short reads and writes every unit makes of the equipment it addresses
// by id or number: circuit elements, cab controls and switches, reservoirs,
// wheelsets, bogies, gauges and sections. Unregistered ids and numbers out
// of range read as the empty record (a section as nullptr) and are never
// written. A unit's logic.h brings them into its namespace.
#pragma once

#include <cstdint>

#include "circuits/circuit_model.h"
#include "dynamics/cab_controls.h"
#include "dynamics/reservoirs.h"
#include "state/registries.h"

namespace readers {

inline uint8_t SupplyOf(int32_t id) { return CircuitElementById(id).SupplyMark; }
inline uint8_t ReturnOf(int32_t id) { return CircuitElementById(id).ReturnMark; }
inline bool IsClosed(int32_t id) { return CircuitElementById(id).Closed == 1; }
inline void SetClosed(int32_t id, bool closed) { SetElementClosed(id, closed ? 1 : 0); }

inline int8_t PositionOf(int32_t controlId) { return CabControlById(controlId).Position; }
inline void SetPosition(int32_t controlId, int8_t position) {
    if (CabControl* control = FindCabControl(controlId)) control->Position = position;
}
inline int8_t StateOf(int32_t switchId) { return CabSwitchById(switchId).State; }
// A cock or switch is open (on) in state 1.
inline bool IsOpen(int32_t switchId) { return StateOf(switchId) == 1; }

inline float PressureOf(int32_t reservoirId) { return ReservoirById(reservoirId).Pressure; }
inline void SetPressure(int32_t reservoirId, float pressure) {
    if (Reservoir* reservoir = FindReservoir(reservoirId)) reservoir->Pressure = pressure;
}
inline void AddPressure(int32_t reservoirId, float gain) {
    if (Reservoir* reservoir = FindReservoir(reservoirId)) reservoir->Pressure += gain;
}
// Air between two registered reservoirs through an orifice of that
// diameter, or out of one; nothing for an unregistered id.
inline void Flow(int32_t a, int32_t b, double diameter) {
    Reservoir* first = FindReservoir(a);
    Reservoir* second = FindReservoir(b);
    if (first && second) FlowBetweenReservoirs(*first, *second, diameter);
}
inline void Vent(int32_t id, double diameter) {
    if (Reservoir* reservoir = FindReservoir(id)) ReservoirVent(*reservoir, diameter);
}

inline const Wheelset& WheelsetOf(int32_t number) { return RecordOrEmpty(Wheelsets, number); }
inline float ArmatureCurrentOf(int32_t wheelset) { return WheelsetOf(wheelset).ArmatureCurrent; }
inline const Bogie& BogieOf(int32_t number) { return RecordOrEmpty(Bogies, number); }
inline double ShownValueOf(int32_t gauge) { return RecordOrEmpty(Gauges, gauge).ShownValue; }

// Section 1, or 2 of a two-section unit; nullptr before the unit has
// loaded it.
inline LocoSection* Section(int32_t number = 1) {
    return SectionCount >= number ? RecordAt(LocoSections, number) : nullptr;
}

}  // namespace readers
