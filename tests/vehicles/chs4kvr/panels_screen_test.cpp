// The real program on the shipped sample route with the ChS4 KVR loaded
// (type 524 with its loader alone, until the unit drives), in a window on
// the test display: the machine-room plan and two pop-up panels, the wall
// behind cab 1 with its terminal strips and the desk panel. Each scene is
// kept as a PNG among the build's artefacts; the run leaves the missing-file
// list empty.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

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
#include "vehicles/chs4kvr/chs4kvr.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t Chs4KvrType = 524;

const VehicleRoles Chs4KvrLoader = [] {
    VehicleRoles roles;
    roles.Unit = "chs4kvr";
    roles.LoadResources = chs4kvr_LoadResources;
    roles.FreeResources = chs4kvr_FreeResources;
    return roles;
}();

class Chs4KvrPanelsScreen : public ProgramScreenTest {
protected:
    void SetUp() override {
        StartOnShippedData("chs4kvr_panels", {"LocomotiveType=524"});
        SetVehicleUnitForTests(Chs4KvrType, &Chs4KvrLoader);
    }
    void TearDown() override {
        SetVehicleUnitForTests(Chs4KvrType, nullptr);
        ProgramScreenTest::TearDown();
    }
};

TEST_F(Chs4KvrPanelsScreen, PlanWallAndDeskPanel) {
    const std::vector<ProgramScene> scenes = {
        {"chs4kvr_machine_room_plan", 6, [] { OpenCabView = 1; }},
        {"chs4kvr_wall_behind_cab1", 6,
         [] {
             OpenCabView = 4;
             Doors[8].State = 0;  // the cover over the terminal strips open
         }},
        {"chs4kvr_desk_panel", 6, [] { OpenCabView = 25; }},
    };

    ASSERT_TRUE(PrepareProgram());
    ASSERT_EQ(LocomotiveType, Chs4KvrType);
    std::map<std::string, Screenshot> shots = RunScenes(scenes, 24);
    ASSERT_EQ(shots.size(), scenes.size());

    // The run's missing-file list, written at exit, is empty.
    EXPECT_EQ(ErrorsLog(), "");
    EXPECT_EQ(CabViewCount, 25);
    const Screenshot& plan = shots["chs4kvr_machine_room_plan"];
    EXPECT_GT(plan.DrawnPixels(0, 0, 1000, 500), 50000);
    const Screenshot& wall = shots["chs4kvr_wall_behind_cab1"];
    EXPECT_GT(wall.DifferingPixels(plan, 0, 0, 1000, 700), 100000);
    const Screenshot& desk = shots["chs4kvr_desk_panel"];
    EXPECT_GT(desk.DifferingPixels(wall, 0, 0, 1000, 700), 50000);
}

}  // namespace
