// The 10 Hz circuit step: the vehicle logic sets its contacts, due faults
// and machine-room devices act, the marks of every element are rebuilt from
// scratch by local propagation over feeders, links and jumpers, and then
// coils, delay relays, control charts, pressure switches and devices set the
// closed flags that the next step propagates. Around that it drives the
// electro-pneumatic valves, charges or drains the section batteries, runs the
// panel breakers and carries out a pending jump along the track.
#pragma once

#include <cstdint>

// The control-circuit load found by the previous step's marks, amperes.
inline float CircuitLoadCurrent = 0.0f;
// Sections sharing the load, when above 0 (the ChS8 logic sets it).
inline int8_t LoadSharingSections = 1;

// Highest control-circuit current the ammeters can show.
constexpr float MaxCircuitLoadCurrent = 150.0f;
// A battery at this voltage or below cannot feed the circuits.
constexpr double BatterySupplyVoltage = 24.0;

// One circuit step; the simulation thread runs it first in its 10 Hz slot.
void StepCircuits();

// One walk over all links in registration order, and one over all jumpers.
void PropagateLinks();
void PropagateJumpers();

void ResetCircuitStep();
