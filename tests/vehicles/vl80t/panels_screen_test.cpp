// The real program on the shipped sample route with the VL80t loaded (type
// 880, number 1422, with its loader and running order alone until the unit
// drives), in a window on the test display: the machine-room plan, the
// relay panels 215 of both sections, and corridor 1 with its terminal
// strips (the view placed so that its upper strip shows). Each scene is kept as a
// PNG among the build's artefacts; the run leaves the missing-file list
// empty.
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
#include "vehicles/vl80t/vl80t.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t Vl80tType = 880;

const VehicleRoles Vl80tLoader = [] {
    VehicleRoles roles;
    roles.Unit = "vl80t";
    roles.SetReadyState = vl80t_SetReadyState;
    roles.LoadResources = vl80t_LoadResources;
    roles.FreeResources = vl80t_FreeResources;
    return roles;
}();

class Vl80tPanelsScreen : public ProgramScreenTest {
protected:
    void SetUp() override {
        StartOnShippedData("vl80t_panels", {"LocomotiveType=880", "LocNum=1422"});
        SetVehicleUnitForTests(Vl80tType, &Vl80tLoader);
    }
    void TearDown() override {
        SetVehicleUnitForTests(Vl80tType, nullptr);
        ProgramScreenTest::TearDown();
    }
};

TEST_F(Vl80tPanelsScreen, PlanRelayPanelsAndCorridor) {
    const std::vector<ProgramScene> scenes = {
        {"vl80t_machine_room_plan", 6, [] { OpenCabView = 1; }},
        {"vl80t_relay_panel_215", 6, [] { OpenCabView = 2; }},
        {"vl80t_relay_panel_215_section2", 6, [] { OpenCabView = 3; }},
        {"vl80t_corridor1", 6,
         [] {
             OpenCabView = 8;
             CabViews[8].Y = -650;
         }},
    };

    ASSERT_TRUE(PrepareProgram());
    ASSERT_EQ(LocomotiveType, Vl80tType);
    std::map<std::string, Screenshot> shots = RunScenes(scenes, 30);
    ASSERT_EQ(shots.size(), scenes.size());

    // The run's missing-file list, written at exit, is empty.
    EXPECT_EQ(ErrorsLog(), "");
    EXPECT_EQ(CabViewCount, 17);
    EXPECT_EQ(LocoEquipmentVariant, 1);
    const Screenshot& plan = shots["vl80t_machine_room_plan"];
    EXPECT_GT(plan.DrawnPixels(0, 0, 1000, 500), 50000);
    const Screenshot& panel = shots["vl80t_relay_panel_215"];
    EXPECT_GT(panel.DifferingPixels(plan, 0, 0, 1000, 700), 100000);
    const Screenshot& second = shots["vl80t_relay_panel_215_section2"];
    EXPECT_GT(second.DifferingPixels(plan, 0, 0, 1000, 700), 100000);
    const Screenshot& corridor = shots["vl80t_corridor1"];
    EXPECT_GT(corridor.DifferingPixels(panel, 0, 0, 1000, 700), 50000);
}

}  // namespace
