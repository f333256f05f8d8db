// One volume of air: the primitive of the whole pneumatic model. Reservoirs
// live in the registry (found by id) or are embedded in a brake unit.
#pragma once

#include <cstdint>

struct Reservoir {
    int32_t Id = 0;
    float Volume = 0.0f;
    float Pressure = 0.0f;  // atm above the atmosphere
    // Pressure switch, set by the loaders after registration: the element
    // opens at the cut-off pressure and closes again at the switch-on one.
    float CutOffPressure = 0.0f;
    float SwitchOnPressure = 0.0f;
    int32_t SwitchedElement = 0;  // circuit element id, 0 = no switch
};
