// The registries and the fault list set closed flags of circuit elements
// (a door registered open, a repaired fault), but the circuit elements
// belong to the circuit unit. That unit installs its setter here when it
// builds its tables; until then closing or opening an element does nothing.
#pragma once

#include <cstdint>

using SetElementClosedProc = void (*)(int32_t elementId, uint8_t closed);
inline SetElementClosedProc SetElementClosedHook = nullptr;

// Sets the closed flag of the circuit element with this id; an unregistered
// id, or no circuit unit yet, leaves everything as it is.
inline void SetCircuitElementClosed(int32_t elementId, uint8_t closed) {
    if (SetElementClosedHook) SetElementClosedHook(elementId, closed);
}
