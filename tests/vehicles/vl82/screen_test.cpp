// The real program on the shipped sample route with the VL82m (type 882,
// number 7), in a window on the test display: the cab at rest and with the
// controller and lamps up, the machine-room plan, a cab breaker panel, a
// tambour panel, a high-voltage chamber and a pneumatic panel. Each scene is
// kept as a PNG among the build's artefacts; the run leaves the
// missing-file list empty.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "dynamics/safety_alsn.h"
#include "program/engine_binding.h"
#include "program/program.h"
#include "program/reset.h"
#include "render/frame.h"
#include "state/cab_views.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/resources.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/support/program_scenes.h"
#include "vehicles/vl82/logic.h"
#include "vehicles/vl82/vl82.h"

namespace {

namespace fs = std::filesystem;

class Vl82Screen : public ProgramScreenTest {
protected:
    void SetUp() override {
        StartOnShippedData("vl82_screen", {"LocomotiveType=882", "LocNum=7"});
    }
};

// The cab under way: the controller at 25, field stage 2, the main
// switches' and the fans' lamps out, the desk light on.
void Running() {
    OpenCabView = 0;
    vl82::Vl82ControllerPosition = 25;
    if (CabControl* second = FindCabControl(vl82::SecondHandle)) second->Position = 2;
    if (CabControl* reverser = FindCabControl(vl82::Reverser)) reverser->Position = 2;
    CabLampLevel = 0.8;
    HeadlightLevel = 0.25;
    LocoSignalLamp = LampGreen;
    vl82::Vl82LineVoltageAc = 24.0f;
}

TEST_F(Vl82Screen, CabAndPanels) {
    const std::vector<ProgramScene> scenes = {
        {"vl82_cab", 8, [] { OpenCabView = 0; }, true},
        {"vl82_cab_running", 20, Running, true},
        {"vl82_machine_room_plan", 6, [] { OpenCabView = 1; }, true},
        {"vl82_cab_breakers", 6, [] { OpenCabView = 2; }, true},
        {"vl82_tambour_panel", 6, [] { OpenCabView = 4; }, true},
        {"vl82_high_voltage_chamber", 6, [] { OpenCabView = 6; }, true},
        {"vl82_pneumatic_panel", 6, [] { OpenCabView = 10; }, true},
    };

    ASSERT_TRUE(PrepareProgram());
    ASSERT_EQ(LocomotiveType, 882);
    std::map<std::string, Screenshot> shots = RunScenes(scenes, 70);
    ASSERT_EQ(shots.size(), scenes.size());

    // The run's missing-file list, written at exit, is empty.
    EXPECT_EQ(ErrorsLog(), "");
    EXPECT_EQ(CabViewCount, 13);
    EXPECT_EQ(SchematicSheetCount, 4);
    const Screenshot& cab = shots["vl82_cab"];
    const Screenshot& running = shots["vl82_cab_running"];
    EXPECT_GT(running.DifferingPixels(cab, 0, 0, 1000, 700), 500) << "the handles and needles moved";
    const Screenshot& plan = shots["vl82_machine_room_plan"];
    EXPECT_GT(plan.DrawnPixels(0, 0, 1000, 500), 50000);
    EXPECT_GT(shots["vl82_tambour_panel"].DifferingPixels(plan, 0, 0, 1000, 700), 50000);
    EXPECT_GT(shots["vl82_pneumatic_panel"].DifferingPixels(shots["vl82_cab_breakers"], 0, 0, 1000, 700), 50000);
}

}  // namespace
