// The real program on the shipped sample route with the ChS4t loaded (type
// 621 with its loader and ready state alone, so the panels show as loaded), in a
// window on the test display: the machine-room plan, the relay and terminal
// assembly and the wall behind cab 2 with their jumper terminals, the
// high-voltage chamber and the desk panel. Each scene is kept as a PNG among
// the build's artefacts; the run leaves the missing-file list empty.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "circuits/circuit_model.h"
#include "program/engine_binding.h"
#include "program/program.h"
#include "program/reset.h"
#include "render/frame.h"
#include "state/cab_views.h"
#include "state/dispatch.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/resources.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/support/program_scenes.h"
#include "vehicles/chs4t/chs4t.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t Chs4tType = 621;

const VehicleRoles Chs4tLoader = [] {
    VehicleRoles roles;
    roles.Unit = "chs4t";
    roles.SetReadyState = chs4t_SetReadyState;
    roles.LoadResources = chs4t_LoadResources;
    roles.FreeResources = chs4t_FreeResources;
    return roles;
}();

class Chs4tPanelsScreen : public ProgramScreenTest {
protected:
    void SetUp() override {
        StartOnShippedData("chs4t_panels", {"LocomotiveType=621"});
        SetVehicleUnitForTests(Chs4tType, &Chs4tLoader);
    }
    void TearDown() override {
        SetVehicleUnitForTests(Chs4tType, nullptr);
        ProgramScreenTest::TearDown();
    }
};

TEST_F(Chs4tPanelsScreen, PlanTerminalViewsChamberAndDeskPanel) {
    const std::vector<ProgramScene> scenes = {
        {"chs4t_machine_room_plan", 6, [] { OpenCabView = 1; }},
        {"chs4t_relay_assembly", 6, [] { OpenCabView = 8; }},
        {"chs4t_wall_behind_cab2", 6, [] { OpenCabView = 5; }},
        {"chs4t_high_voltage_chamber", 6,
         [] {
             OpenCabView = 9;
             Doors[3].State = 0;  // the chamber's door open
         }},
        {"chs4t_desk_panel", 6, [] { OpenCabView = 18; }},
    };

    ASSERT_TRUE(PrepareProgram());
    ASSERT_EQ(LocomotiveType, Chs4tType);
    std::map<std::string, Screenshot> shots = RunScenes(scenes, 36);
    ASSERT_EQ(shots.size(), scenes.size());

    // The run's missing-file list, written at exit, is empty.
    EXPECT_EQ(ErrorsLog(), "");
    EXPECT_EQ(CabViewCount, 18);
    EXPECT_EQ(TerminalPointCount, 324);
    const Screenshot& plan = shots["chs4t_machine_room_plan"];
    EXPECT_GT(plan.DrawnPixels(0, 0, 1000, 500), 50000);
    const Screenshot& assembly = shots["chs4t_relay_assembly"];
    EXPECT_GT(assembly.DifferingPixels(plan, 0, 0, 1000, 700), 100000);
    const Screenshot& wall = shots["chs4t_wall_behind_cab2"];
    EXPECT_GT(wall.DifferingPixels(assembly, 0, 0, 1000, 700), 50000);
    const Screenshot& chamber = shots["chs4t_high_voltage_chamber"];
    EXPECT_GT(chamber.DifferingPixels(wall, 0, 0, 1000, 700), 50000);
    const Screenshot& desk = shots["chs4t_desk_panel"];
    EXPECT_GT(desk.DifferingPixels(chamber, 0, 0, 1000, 700), 50000);
}

}  // namespace
