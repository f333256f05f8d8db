/*
 * Looks up the roles of the current LocomotiveType and calls one of them through a pointer to
 * member. Units that tests install are searched before the built units. Each public procedure is
 * one Run call, so a missing unit or an empty role runs nothing. Drawing the displays runs two
 * passes in order.
 */
#include "state/dispatch.h"

#include <map>

#include "state/settings.h"

namespace {

// A function-local static is built on first use, so tests can install units before any other
// static state exists.
std::map<int32_t, const VehicleRoles*>& TestUnits() {
    static std::map<int32_t, const VehicleRoles*> units;
    return units;
}

void Run(VehicleRole VehicleRoles::*role) {
    const VehicleRoles* unit = FindVehicleUnit(LocomotiveType);
    if (unit && unit->*role) (unit->*role)();
}

}  // namespace

// A test unit shadows a built unit with the same code, so a test can replace a real unit without
// touching the built table.
const VehicleRoles* FindVehicleUnit(int32_t typeCode) {
    auto test = TestUnits().find(typeCode);
    if (test != TestUnits().end()) return test->second;
    auto built = BuiltVehicleUnits().find(typeCode);
    return built == BuiltVehicleUnits().end() ? nullptr : &built->second;
}

void SetVehicleUnitForTests(int32_t typeCode, const VehicleRoles* roles) {
    if (roles)
        TestUnits()[typeCode] = roles;
    else
        TestUnits().erase(typeCode);
}

void SetLocoReadyState() { Run(&VehicleRoles::SetReadyState); }
void VehicleLoadResources() { Run(&VehicleRoles::LoadResources); }
void VehicleFreeResources() { Run(&VehicleRoles::FreeResources); }
void VehicleHandleInput() { Run(&VehicleRoles::HandleInput); }
// The second pass always follows the first; a unit without RenderDisplays2 runs only the first.
void VehicleRenderDisplays() {
    Run(&VehicleRoles::RenderDisplays);
    Run(&VehicleRoles::RenderDisplays2);
}
void VehicleDrawExterior() { Run(&VehicleRoles::DrawExterior); }
void VehicleDrawCab() { Run(&VehicleRoles::DrawCab); }
void VehicleDrawCabOccluders() { Run(&VehicleRoles::DrawCabOccluders); }
void VehicleDrawOverlay() { Run(&VehicleRoles::DrawOverlay); }
void VehicleStepCircuitLogic() { Run(&VehicleRoles::StepCircuitLogic); }
void VehicleStepPneumatics() { Run(&VehicleRoles::StepPneumatics); }
void VehicleStepFast() { Run(&VehicleRoles::StepFast); }
void VehicleStepSlow() { Run(&VehicleRoles::StepSlow); }
