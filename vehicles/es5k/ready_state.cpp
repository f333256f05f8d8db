#include "circuits/circuit_model.h"
#include "dynamics/cab_controls.h"
#include "state/registries.h"
#include "vehicles/es5k/equipment_table.h"
#include "vehicles/es5k/es5k.h"

// Running order. The keyed controls keep their registered positions, the
// rear end cock stays closed and the reservoirs keep their pressures.
void es5k_SetReadyState() {
    if (CabSwitch* frontEndCock = FindCabSwitch(2)) frontEndCock->State = 0;
    for (int32_t i = 1; i <= HandbrakeCount; ++i) Handbrakes[static_cast<std::size_t>(i)].Applied = 0;
    for (int32_t i = 1; i <= RelayCount; ++i) Relays[static_cast<std::size_t>(i)].On = 1;
    for (const es5k::VestibuleSwitchRow& row : es5k::VestibuleSwitchRows)
        if (CabControl* control = FindCabControl(row.Id)) control->Position = 1;
}
