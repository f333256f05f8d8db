#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/reset.h"
#include "state/dispatch.h"
#include "state/settings.h"

namespace {

std::vector<std::string> Called;

#define RECORDING_ROLE(role) \
    void Record##role() { Called.push_back(#role); }
RECORDING_ROLE(SetReadyState)
RECORDING_ROLE(LoadResources)
RECORDING_ROLE(FreeResources)
RECORDING_ROLE(HandleInput)
RECORDING_ROLE(RenderDisplays)
RECORDING_ROLE(RenderDisplays2)
RECORDING_ROLE(DrawExterior)
RECORDING_ROLE(DrawCab)
RECORDING_ROLE(DrawOverlay)
RECORDING_ROLE(StepCircuitLogic)
RECORDING_ROLE(StepPneumatics)
RECORDING_ROLE(StepFast)
RECORDING_ROLE(StepSlow)

const VehicleRoles FullUnit = {"test",          RecordSetReadyState, RecordLoadResources,   RecordFreeResources,
                               RecordHandleInput, RecordRenderDisplays, RecordRenderDisplays2, RecordDrawExterior,
                               RecordDrawCab,     RecordDrawOverlay,    RecordStepCircuitLogic, RecordStepPneumatics,
                               RecordStepFast,    RecordStepSlow};

// Like a multiple unit: no ready state, no displays, no exterior.
const VehicleRoles PartialUnit = {"partial", nullptr, RecordLoadResources, RecordFreeResources, RecordHandleInput,
                                  nullptr,   nullptr, nullptr,             RecordDrawCab,       nullptr,
                                  RecordStepCircuitLogic, RecordStepPneumatics, RecordStepFast, RecordStepSlow};

struct RoleCall {
    const char* name;
    void (*dispatch)();
    std::vector<std::string> full;
    std::vector<std::string> partial;
};

const RoleCall RoleCalls[] = {
    {"SetReady", SetLocoReadyState, {"SetReadyState"}, {}},
    {"Load", VehicleLoadResources, {"LoadResources"}, {"LoadResources"}},
    {"Free", VehicleFreeResources, {"FreeResources"}, {"FreeResources"}},
    {"Input", VehicleHandleInput, {"HandleInput"}, {"HandleInput"}},
    {"Render", VehicleRenderDisplays, {"RenderDisplays", "RenderDisplays2"}, {}},
    {"Exterior", VehicleDrawExterior, {"DrawExterior"}, {}},
    {"Cab", VehicleDrawCab, {"DrawCab"}, {"DrawCab"}},
    {"Overlay", VehicleDrawOverlay, {"DrawOverlay"}, {}},
    {"CircuitLogic", VehicleStepCircuitLogic, {"StepCircuitLogic"}, {"StepCircuitLogic"}},
    {"Pneumatics", VehicleStepPneumatics, {"StepPneumatics"}, {"StepPneumatics"}},
    {"Fast", VehicleStepFast, {"StepFast"}, {"StepFast"}},
    {"Slow", VehicleStepSlow, {"StepSlow"}, {"StepSlow"}},
};

class DispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllState();
        SetVehicleUnitForTests(4001, &FullUnit);
        SetVehicleUnitForTests(4002, &PartialUnit);
    }
    void TearDown() override {
        SetVehicleUnitForTests(4001, nullptr);
        SetVehicleUnitForTests(4002, nullptr);
    }
};

}  // namespace

TEST_F(DispatchTest, EveryRoleReachesTheUnitOfTheTypeCode) {
    for (const auto& role : RoleCalls) {
        LocomotiveType = 4001;
        Called.clear();
        role.dispatch();
        EXPECT_EQ(Called, role.full) << role.name;
        LocomotiveType = 4002;
        Called.clear();
        role.dispatch();
        EXPECT_EQ(Called, role.partial) << role.name;
    }
}

TEST_F(DispatchTest, AnUnknownTypeCodeCallsNothing) {
    LocomotiveType = 999;
    Called.clear();
    for (const auto& role : RoleCalls) role.dispatch();
    EXPECT_TRUE(Called.empty());
    EXPECT_EQ(FindVehicleUnit(999), nullptr);
}
