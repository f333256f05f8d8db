// What the input and steps of the ChS4 family (the ChS4 and the ChS4 KVR)
// share: short reads and writes of the circuit elements, controls, switches
// and reservoirs they address by id. Unregistered ids read as the empty
// record and are never written. Only the family's own files include it.
#pragma once

#include <cstdint>

#include "circuits/circuit_model.h"
#include "dynamics/cab_controls.h"
#include "dynamics/reservoirs.h"
#include "state/registries.h"

namespace chs4_family {

// The cab controls the unit's code moves or reads.
constexpr int32_t Controller = 34021;
constexpr int32_t Reverser = 3401;
constexpr int32_t MainSwitchHandle = 368;
constexpr int32_t EpkKey = 1505;

// Reverser positions.
constexpr int8_t ReverserForward = 0;
constexpr int8_t ReverserNeutral = 1;
constexpr int8_t ReverserBackward = 2;

// The tap changer runs from position 0 to 32.
constexpr float TapFirst = 0.0f;
constexpr float TapLast = 32.0f;

// The auxiliary machines count as running only above this line voltage, kV.
constexpr float MachinesRunVoltage = 19.0f;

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

// Air between two registered reservoirs, or out of one; nothing for an
// unregistered id.
inline void Flow(int32_t a, int32_t b, double orifice) {
    Reservoir* first = FindReservoir(a);
    Reservoir* second = FindReservoir(b);
    if (first && second) FlowBetweenReservoirs(*first, *second, orifice);
}
inline void Vent(int32_t id, double orifice) {
    if (Reservoir* reservoir = FindReservoir(id)) ReservoirVent(*reservoir, orifice);
}

inline float ArmatureCurrentOf(int32_t wheelset) { return RecordOrEmpty(Wheelsets, wheelset).ArmatureCurrent; }
inline const Bogie& BogieOf(int32_t number) { return RecordOrEmpty(Bogies, number); }

// Section 1, which carries the tap changer, the line voltage and the brakes;
// nullptr before the unit has loaded.
inline LocoSection* FirstSection() { return SectionCount >= 1 ? RecordAt(LocoSections, 1) : nullptr; }

}  // namespace chs4_family
