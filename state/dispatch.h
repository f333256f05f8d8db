// Dispatch of the per-vehicle procedures by type code. Fifteen vehicle units
// implement one common set of roles; the main road and the steps reach them
// only through these calls. A type code that matches no unit, or a unit without a role,
// runs nothing.
#pragma once

#include <cstdint>
#include <map>

using VehicleRole = void (*)();

struct Bogie;
struct LocoSection;
struct Wheelset;
// A unit's own traction motor, which the traction step runs for each
// wheelset of the unit's motor kind: the wheelset's force and current from
// its bogie, its section and section 1, and the pantograph voltage the motors
// pull down.
using MotorRole = void (*)(Wheelset& wheelset, const Bogie& bogie, const LocoSection& section,
                           const LocoSection& first);

// The roles of one vehicle unit; an empty entry is a role the unit lacks.
struct VehicleRoles {
    const char* Unit = "";
    VehicleRole SetReadyState = nullptr;
    VehicleRole LoadResources = nullptr;
    VehicleRole FreeResources = nullptr;
    VehicleRole HandleInput = nullptr;
    VehicleRole RenderDisplays = nullptr;
    VehicleRole RenderDisplays2 = nullptr;  // a second display pass (ChS2K)
    VehicleRole DrawExterior = nullptr;
    VehicleRole DrawCab = nullptr;
    VehicleRole DrawOverlay = nullptr;
    VehicleRole StepCircuitLogic = nullptr;
    VehicleRole StepPneumatics = nullptr;
    VehicleRole StepFast = nullptr;
    VehicleRole StepSlow = nullptr;
    // Not one of the common roles but a drawing aid: the cab's walls, drawn
    // into the depth buffer only, before the world, so that the renderer
    // skips the world they hide from the driver's seat (the cab is drawn
    // over it afterwards). A unit without it loses only that speed.
    VehicleRole DrawCabOccluders = nullptr;
    // Not a common role either: the motor of a unit whose regulation the
    // shared motor models do not cover, under the unit's type code as the
    // wheelsets' motor kind.
    MotorRole StepMotor = nullptr;
};

// The vehicle units that are built, by type code (vehicles/units.cpp, the
// one place that knows every unit).
const std::map<int32_t, VehicleRoles>& BuiltVehicleUnits();

// Puts the own state of every built unit back to its load-time values.
void ResetVehicleUnits();

// The unit of a type code; nullptr when no unit has it.
const VehicleRoles* FindVehicleUnit(int32_t typeCode);

// Tests put a unit of their own under a type code; nullptr removes it.
void SetVehicleUnitForTests(int32_t typeCode, const VehicleRoles* roles);

// The locomotive section whose exterior VehicleDrawExterior draws: 1 to
// SectionCount for the locomotives drawn section by section, 0 for the
// multiple units, which draw their whole train in one call.
inline int32_t ExteriorSection = 0;

// The roles of the current LocomotiveType.
void SetLocoReadyState();
void VehicleLoadResources();
void VehicleFreeResources();
void VehicleHandleInput();
void VehicleRenderDisplays();
void VehicleDrawExterior();
void VehicleDrawCab();
void VehicleDrawCabOccluders();
void VehicleDrawOverlay();
void VehicleStepCircuitLogic();
void VehicleStepPneumatics();
void VehicleStepFast();
void VehicleStepSlow();
