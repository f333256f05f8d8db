// What the VL80t's input, receiver exchange, steps and drawing share: short
// reads and writes of the circuit elements, controls, switches and
// reservoirs they address by id. Unregistered ids read as the empty record
// and are never written. Only the unit's own files include it.
#pragma once

#include <cstdint>
#include <string>

#include "circuits/circuit_model.h"
#include "dynamics/cab_controls.h"
#include "dynamics/reservoirs.h"
#include "state/registries.h"

namespace vl80t {

// The two handles of the desk, moved by the unit's own keys.
constexpr int32_t Controller = 1214;  // -1..6
constexpr int32_t Reverser = 1212;    // -1..4
constexpr int32_t SafetyDeviceSwitch = 1505;
constexpr int32_t ThreePositionSwitch = 22315;

constexpr int32_t EqualisingReservoir = 1;
constexpr int32_t PipeCopyReservoir = 2;
constexpr int32_t MainReservoir = 8;
constexpr int32_t LocoBrakeCylinder = 17;
constexpr int32_t BrakeValveCock = 31;

// The tap changer's travel.
constexpr float TapTop = 38.0f;

// Sound slots of the unit's bank.
constexpr int SoundSafetyValve = 8;
constexpr int SoundCompressors = 18;
constexpr int SoundFans = 19;
constexpr int SoundTransformer = 20;
constexpr int SoundMachineStart = 21;
constexpr int SoundWhistle = 22;
constexpr int SoundHorn = 23;
constexpr int SoundPhaseSplitters = 24;
constexpr int SoundMotors = 25;
constexpr int SoundServo = 26;
constexpr int SoundMainSwitchOff = 27;
constexpr int SoundMainSwitchOn = 28;
constexpr int SoundClick = 29;

inline uint8_t SupplyOf(int32_t id) { return CircuitElementById(id).SupplyMark; }
inline uint8_t ReturnOf(int32_t id) { return CircuitElementById(id).ReturnMark; }
// A load carrying current.
inline bool Energised(int32_t id) { return ReturnOf(id) == 1; }
inline bool Powered(int32_t id) { return SupplyOf(id) == 1; }
inline bool IsClosed(int32_t id) { return CircuitElementById(id).Closed == 1; }
inline void SetClosed(int32_t id, bool closed) { SetElementClosed(id, closed ? 1 : 0); }

inline int8_t PositionOf(int32_t controlId) { return CabControlById(controlId).Position; }
inline void SetPosition(int32_t controlId, int8_t position) {
    if (CabControl* control = FindCabControl(controlId)) control->Position = position;
}
inline int8_t StateOf(int32_t switchId) { return CabSwitchById(switchId).State; }

inline float PressureOf(int32_t reservoirId) { return ReservoirById(reservoirId).Pressure; }
inline void SetPressure(int32_t reservoirId, float pressure) {
    if (Reservoir* reservoir = FindReservoir(reservoirId)) reservoir->Pressure = pressure;
}
inline void AddPressure(int32_t reservoirId, float gain) {
    if (Reservoir* reservoir = FindReservoir(reservoirId)) reservoir->Pressure += gain;
}
inline void Vent(int32_t id, double diameter) {
    if (Reservoir* reservoir = FindReservoir(id)) ReservoirVent(*reservoir, diameter);
}

inline const Wheelset& WheelsetOf(int32_t number) { return RecordOrEmpty(Wheelsets, number); }
inline const Bogie& BogieOf(int32_t number) { return RecordOrEmpty(Bogies, number); }
inline double ShownValueOf(int32_t gauge) { return RecordOrEmpty(Gauges, gauge).ShownValue; }

// Section 1 or 2; nullptr before the unit has loaded.
inline LocoSection* Section(int32_t number) {
    return SectionCount >= number && number >= 1 ? RecordAt(LocoSections, number) : nullptr;
}

// The bogies 1 to 4 all turn as the reverser (or the receiver) says.
inline void SetBogieDirections(int8_t direction) {
    for (int b = 1; b <= 4; ++b)
        if (Bogie* bogie = RecordAt(Bogies, b)) bogie->Direction = direction;
}

// The start ramps of the five machines of each section (compressor, then
// fans 1 to 4), 0 off, 0.2 to 0.8 starting, 1 running.
constexpr int MachineCount = 5;
inline float Vl80tMachineStart[2][MachineCount] = {};

// Receiver state, kept for the run.
inline std::string ReceiverAcceptedText;
inline int32_t Vl80tReceiverMainSwitch = 0;
constexpr int BrakeHandleSampleCount = 61;
inline int32_t Vl80tBrakeHandleSamples[BrakeHandleSampleCount] = {};
inline int32_t Vl80tBrakeHandleSampleIndex = 0;

// The status answer "wq=..." of the present state (receiver.cpp).
std::string ReceiverAnswer();

// The overlay's two lines: the receiver's and the handles' (cab_drawing.cpp).
std::string ReceiverLine();
std::string PositionLine();

}  // namespace vl80t
