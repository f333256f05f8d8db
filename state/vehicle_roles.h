// Which of the common roles each of the fifteen vehicle units has, by type
// code. A unit that lands puts its procedures into vehicles/units.cpp; the
// dispatch test holds every built unit against its row here, so a unit gets
// exactly the procedures its row names.
#pragma once

#include <array>
#include <cstdint>

#include "state/dispatch.h"

enum class RoleCell : uint8_t {
    None,     // the unit has no procedure: nothing is called
    Working,  // a procedure doing the unit's work
    Empty,    // a procedure that exists and does nothing
};

// The roles in the order of VehicleRoles.
enum VehicleRoleColumn : uint8_t {
    RoleSetReadyState,
    RoleLoadResources,
    RoleFreeResources,
    RoleHandleInput,
    RoleRenderDisplays,
    RoleRenderDisplays2,
    RoleDrawExterior,
    RoleDrawCab,
    RoleDrawOverlay,
    RoleStepCircuitLogic,
    RoleStepPneumatics,
    RoleStepFast,
    RoleStepSlow,
    VehicleRoleColumnCount,
};

// The procedure of each column in a unit's roles, and its name.
inline constexpr std::array<VehicleRole VehicleRoles::*, VehicleRoleColumnCount> RoleMembers = {
    &VehicleRoles::SetReadyState,   &VehicleRoles::LoadResources,    &VehicleRoles::FreeResources,
    &VehicleRoles::HandleInput,     &VehicleRoles::RenderDisplays,   &VehicleRoles::RenderDisplays2,
    &VehicleRoles::DrawExterior,    &VehicleRoles::DrawCab,          &VehicleRoles::DrawOverlay,
    &VehicleRoles::StepCircuitLogic, &VehicleRoles::StepPneumatics,  &VehicleRoles::StepFast,
    &VehicleRoles::StepSlow,
};
inline constexpr std::array<const char*, VehicleRoleColumnCount> RoleNames = {
    "SetReadyState", "LoadResources",    "FreeResources",  "HandleInput", "RenderDisplays",
    "RenderDisplays2", "DrawExterior",   "DrawCab",        "DrawOverlay", "StepCircuitLogic",
    "StepPneumatics", "StepFast",        "StepSlow",
};

struct VehicleRoleRow {
    int16_t TypeCode;
    const char* Unit;     // the prefix of the unit's procedures
    const char* Vehicle;
    std::array<RoleCell, VehicleRoleColumnCount> Roles;
};

namespace vehicle_role_cells {
constexpr RoleCell N = RoleCell::None;
constexpr RoleCell W = RoleCell::Working;
constexpr RoleCell E = RoleCell::Empty;
}  // namespace vehicle_role_cells

// Columns: SetReady, Load, Free, Input, Render, Render2, Exterior, Cab,
// Overlay, CircuitLogic, Pneumatics, Fast, Slow. Only the ChS4 frees
// resources of its own; the multiple units come ready as loaded and have no
// overlay of their own; the ChS2K renders two display textures.
inline constexpr std::array<VehicleRoleRow, 15> VehicleRoleTable = [] {
    using namespace vehicle_role_cells;
    return std::array<VehicleRoleRow, 15>{{
        {523, "chs4", "ChS4", {W, W, W, W, N, N, N, W, W, W, W, W, W}},
        {524, "chs4kvr", "ChS4 KVR", {W, W, E, W, N, N, N, W, W, W, W, W, W}},
        {621, "chs4t", "ChS4t", {W, W, E, W, N, N, N, W, W, W, W, W, W}},
        {812, "chs8", "ChS8", {W, W, E, W, N, N, W, W, W, W, W, W, W}},
        {822, "chs7", "ChS7", {W, W, E, W, N, N, W, W, W, W, W, W, W}},
        {343, "chs2k", "ChS2K", {W, W, E, W, W, W, N, W, W, W, W, W, W}},
        {882, "vl82", "VL82m", {W, W, E, W, N, N, W, W, W, W, W, W, W}},
        {880, "vl80t", "VL80t", {W, W, E, W, N, N, W, W, W, W, W, W, W}},
        {1462, "m62", "M62", {W, W, E, W, N, N, N, W, W, W, W, W, W}},
        {21014, "te10u", "2TE10U", {W, W, E, W, N, N, W, W, W, W, W, W, W}},
        {2070, "tep70", "TEP70", {W, W, E, W, N, N, N, W, W, W, W, W, W}},
        {3154, "ed4m", "ED4m", {N, W, E, W, N, N, W, W, E, W, W, W, W}},
        {3159, "ed9m", "ED9m", {N, W, E, W, N, N, W, W, E, W, W, W, W}},
        {23152, "es5k", "2ES5K", {W, W, E, W, W, N, W, W, W, W, W, W, W}},
        {31714, "ep1m", "EP1M", {W, W, E, W, W, N, N, W, W, W, W, W, W}},
    }};
}();

// The row of a type code; nullptr when no vehicle has it.
constexpr const VehicleRoleRow* FindVehicleRoleRow(int32_t typeCode) {
    for (const VehicleRoleRow& row : VehicleRoleTable)
        if (row.TypeCode == typeCode) return &row;
    return nullptr;
}
