/*
 * Gives the shell the roles of each built vehicle unit, keyed by type code, and puts every unit's
 * own state back to its load-time values. BuiltVehicleUnits builds its map once, on the first
 * call, and returns that same constant table on every later call. Each entry names the unit and
 * binds its procedures by designated initializer, so a role an entry leaves out keeps the field's
 * default. ResetVehicleUnits calls each listed unit's ResetState in turn and does nothing else.
 */
#include "state/dispatch.h"
#include "vehicles/chs2k/chs2k.h"
#include "vehicles/chs4/chs4.h"
#include "vehicles/chs4kvr/chs4kvr.h"
#include "vehicles/chs4t/chs4t.h"
#include "vehicles/chs7/chs7.h"
#include "vehicles/chs8/chs8.h"
#include "vehicles/ed4m/ed4m.h"
#include "vehicles/ed9m/ed9m.h"
#include "vehicles/es5k/es5k.h"
#include "vehicles/m62/m62.h"
#include "vehicles/tep70/tep70.h"
#include "vehicles/vl80t/vl80t.h"
#include "vehicles/vl82/vl82.h"

// The vehicle units by type code. A unit that is built adds its roles here.
const std::map<int32_t, VehicleRoles>& BuiltVehicleUnits() {
    // As a function-local static, the table is built on the first call only, and the language
    // makes that initialisation thread-safe. std::map keeps its keys sorted, so iteration runs by
    // type code: 3154 and 3159 come before 23152 although they are written after it. The roles
    // differ between entries: only chs4 and chs8 set DrawCabOccluders, only es5k sets
    // RenderDisplays, ed4m and ed9m set no SetReadyState, and chs4, chs4kvr, m62 and tep70 set no
    // DrawExterior. For vl80t and es5k, DrawExterior is a captureless lambda that passes the
    // current ExteriorSection, narrowed to uint8_t, to a draw that takes the section.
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
          .StepSlow = chs4_StepSlow,
          .DrawCabOccluders = chs4_DrawCabOccluders}},
        {524,
         {.Unit = "chs4kvr",
          .SetReadyState = chs4kvr_SetReadyState,
          .LoadResources = chs4kvr_LoadResources,
          .FreeResources = chs4kvr_FreeResources,
          .HandleInput = chs4kvr_HandleInput,
          .DrawCab = chs4kvr_DrawCab,
          .DrawOverlay = chs4kvr_DrawOverlay,
          .StepCircuitLogic = chs4kvr_StepCircuitLogic,
          .StepPneumatics = chs4kvr_StepPneumatics,
          .StepFast = chs4kvr_StepFast,
          .StepSlow = chs4kvr_StepSlow}},
        {812,
         {.Unit = "chs8",
          .SetReadyState = chs8_SetReadyState,
          .LoadResources = chs8_LoadResources,
          .FreeResources = chs8_FreeResources,
          .HandleInput = chs8_HandleInput,
          .DrawExterior = chs8_DrawExterior,
          .DrawCab = chs8_DrawCab,
          .DrawOverlay = chs8_DrawOverlay,
          .StepCircuitLogic = chs8_StepCircuitLogic,
          .StepPneumatics = chs8_StepPneumatics,
          .StepFast = chs8_StepFast,
          .StepSlow = chs8_StepSlow,
          .DrawCabOccluders = chs8_DrawCabOccluders}},
        {822,
         {.Unit = "chs7",
          .SetReadyState = chs7_SetReadyState,
          .LoadResources = chs7_LoadResources,
          .FreeResources = chs7_FreeResources,
          .HandleInput = chs7_HandleInput,
          .DrawExterior = chs7_DrawExterior,
          .DrawCab = chs7_DrawCab,
          .DrawOverlay = chs7_DrawOverlay,
          .StepCircuitLogic = chs7_StepCircuitLogic,
          .StepPneumatics = chs7_StepPneumatics,
          .StepFast = chs7_StepFast,
          .StepSlow = chs7_StepSlow}},
        {880,
         {.Unit = "vl80t",
          .SetReadyState = vl80t_SetReadyState,
          .LoadResources = vl80t_LoadResources,
          .FreeResources = vl80t_FreeResources,
          .HandleInput = vl80t_HandleInput,
          .DrawExterior = [] { vl80t_DrawExterior(static_cast<uint8_t>(ExteriorSection)); },
          .DrawCab = vl80t_DrawCab,
          .DrawOverlay = vl80t_DrawOverlay,
          .StepCircuitLogic = vl80t_StepCircuitLogic,
          .StepPneumatics = vl80t_StepPneumatics,
          .StepFast = vl80t_StepFast,
          .StepSlow = vl80t_StepSlow}},
        {882,
         {.Unit = "vl82",
          .SetReadyState = vl82_SetReadyState,
          .LoadResources = vl82_LoadResources,
          .FreeResources = vl82_FreeResources,
          .HandleInput = vl82_HandleInput,
          .DrawExterior = vl82_DrawExterior,
          .DrawCab = vl82_DrawCab,
          .DrawOverlay = vl82_DrawOverlay,
          .StepCircuitLogic = vl82_StepCircuitLogic,
          .StepPneumatics = vl82_StepPneumatics,
          .StepFast = vl82_StepFast,
          .StepSlow = vl82_StepSlow}},
        {1462,
         {.Unit = "m62",
          .SetReadyState = m62_SetReadyState,
          .LoadResources = m62_LoadResources,
          .FreeResources = m62_FreeResources,
          .HandleInput = m62_HandleInput,
          .DrawCab = m62_DrawCab,
          .DrawOverlay = m62_DrawOverlay,
          .StepCircuitLogic = m62_StepCircuitLogic,
          .StepPneumatics = m62_StepPneumatics,
          .StepFast = m62_StepFast,
          .StepSlow = m62_StepSlow}},
        {2070,
         {.Unit = "tep70",
          .SetReadyState = tep70_SetReadyState,
          .LoadResources = tep70_LoadResources,
          .FreeResources = tep70_FreeResources,
          .HandleInput = tep70_HandleInput,
          .DrawCab = tep70_DrawCab,
          .DrawOverlay = tep70_DrawOverlay,
          .StepCircuitLogic = tep70_StepCircuitLogic,
          .StepPneumatics = tep70_StepPneumatics,
          .StepFast = tep70_StepFast,
          .StepSlow = tep70_StepSlow}},
        {23152,
         {.Unit = "es5k",
          .SetReadyState = es5k_SetReadyState,
          .LoadResources = es5k_LoadResources,
          .FreeResources = es5k_FreeResources,
          .HandleInput = es5k_HandleInput,
          .RenderDisplays = es5k_RenderDisplays,
          .DrawExterior = [] { es5k_DrawExterior(static_cast<uint8_t>(ExteriorSection)); },
          .DrawCab = es5k_DrawCab,
          .DrawOverlay = es5k_DrawOverlay,
          .StepCircuitLogic = es5k_StepCircuitLogic,
          .StepPneumatics = es5k_StepPneumatics,
          .StepFast = es5k_StepFast,
          .StepSlow = es5k_StepSlow}},
        {3154,
         {.Unit = "ed4m",
          .LoadResources = ed4m_LoadResources,
          .FreeResources = ed4m_FreeResources,
          .HandleInput = ed4m_HandleInput,
          .DrawExterior = ed4m_DrawExterior,
          .DrawCab = ed4m_DrawCab,
          .DrawOverlay = ed4m_DrawOverlay,
          .StepCircuitLogic = ed4m_StepCircuitLogic,
          .StepPneumatics = ed4m_StepPneumatics,
          .StepFast = ed4m_StepFast,
          .StepSlow = ed4m_StepSlow}},
        {3159,
         {.Unit = "ed9m",
          .LoadResources = ed9m_LoadResources,
          .FreeResources = ed9m_FreeResources,
          .HandleInput = ed9m_HandleInput,
          .DrawExterior = ed9m_DrawExterior,
          .DrawCab = ed9m_DrawCab,
          .DrawOverlay = ed9m_DrawOverlay,
          .StepCircuitLogic = ed9m_StepCircuitLogic,
          .StepPneumatics = ed9m_StepPneumatics,
          .StepFast = ed9m_StepFast,
          .StepSlow = ed9m_StepSlow}},
    };
    // The returned reference stays valid for the rest of the run because the map is static.
    return units;
}

// Each call resets one unit's own state. tep70::ResetState, for example, sets only its five Tep70
// globals back to zero.
void ResetVehicleUnits() {
    chs4::ResetState();
    chs8::ResetState();
    chs4kvr::ResetState();
    chs7::ResetState();
    // chs2k is reset here even though BuiltVehicleUnits has no entry for it, and so is chs4t
    // below.
    chs2k::ResetState();
    es5k::ResetState();
    chs4t::ResetState();
    m62::ResetState();
    // This zeroes the diesel state, the fuel priming, the smoothed notch, the compressor flag and
    // the load current, so the TEP70 starts again with its diesel stopped and unprimed.
    tep70::ResetState();
    ed4m::ResetState();
    ed9m::ResetState();
    vl82::ResetState();
    vl80t::ResetState();
}
