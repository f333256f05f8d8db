// The real program on the shipped sample route with the 2ES5K loaded (type
// 23152 with its loader alone, until the unit drives), in a window on the
// test display: the machine-room plan, a vestibule panel and the relay
// panels of both sections with their terminal strips. Each scene is kept as
// a PNG among the build's artefacts; the run leaves the missing-file list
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
#include "vehicles/es5k/es5k.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t Es5kType = 23152;

const VehicleRoles Es5kLoader = [] {
    VehicleRoles roles;
    roles.Unit = "es5k";
    roles.LoadResources = es5k_LoadResources;
    roles.SetReadyState = es5k_SetReadyState;
    roles.FreeResources = es5k_FreeResources;
    return roles;
}();

class Es5kPanelsScreen : public ProgramScreenTest {
protected:
    void SetUp() override {
        StartOnShippedData("es5k_panels", {"LocomotiveType=23152", "LocNum=57"});
        SetVehicleUnitForTests(Es5kType, &Es5kLoader);
    }
    void TearDown() override {
        SetVehicleUnitForTests(Es5kType, nullptr);
        ProgramScreenTest::TearDown();
    }
};

TEST_F(Es5kPanelsScreen, PlanVestibuleAndRelayPanels) {
    const std::vector<ProgramScene> scenes = {
        {"es5k_machine_room_plan", 6, [] { OpenCabView = 1; }},
        {"es5k_vestibule_panel_section1", 6, [] { OpenCabView = 2; }},
        {"es5k_relay_panel_section1", 6, [] { OpenCabView = 6; }},
        {"es5k_relay_panel_section2", 6, [] { OpenCabView = 7; }},
    };

    ASSERT_TRUE(PrepareProgram());
    ASSERT_EQ(LocomotiveType, Es5kType);
    std::map<std::string, Screenshot> shots = RunScenes(scenes, 30);
    ASSERT_EQ(shots.size(), scenes.size());

    // The run's missing-file list, written at exit, is empty.
    EXPECT_EQ(ErrorsLog(), "");
    EXPECT_EQ(CabViewCount, 7);
    EXPECT_EQ(SchematicSheetCount, 2);
    const Screenshot& plan = shots["es5k_machine_room_plan"];
    EXPECT_GT(plan.DrawnPixels(0, 0, 1000, 500), 50000);
    const Screenshot& relays = shots["es5k_relay_panel_section1"];
    EXPECT_GT(relays.DifferingPixels(plan, 0, 0, 1000, 700), 100000);
    const Screenshot& vestibule = shots["es5k_vestibule_panel_section1"];
    EXPECT_GT(vestibule.DifferingPixels(relays, 0, 0, 1000, 700), 50000);
}

}  // namespace
