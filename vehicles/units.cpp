#include "state/dispatch.h"
#include "vehicles/chs4/chs4.h"

// The vehicle units by type code. A unit that is built adds its roles here.
const std::map<int32_t, VehicleRoles>& BuiltVehicleUnits() {
    static const std::map<int32_t, VehicleRoles> units = {
        {523,
         {.Unit = "chs4",
          .SetReadyState = chs4_SetReadyState,
          .LoadResources = chs4_LoadResources,
          .FreeResources = chs4_FreeResources,
          .HandleInput = chs4_HandleInput,
          .DrawCab = chs4_DrawCab,
          .DrawOverlay = chs4_DrawOverlay,
          .StepCircuitLogic = chs4_StepCircuitLogic,
          .StepPneumatics = chs4_StepPneumatics,
          .StepFast = chs4_StepFast,
          .StepSlow = chs4_StepSlow}},
    };
    return units;
}

void ResetVehicleUnits() { chs4::ResetState(); }
