// The real program on the shipped sample route driving the ChS4t (type 621)
// in a window on the test display: the cab at rest, the cab with its lamps
// and the controller in the weakening, from outside, the high-voltage
// chamber's overlay with a crank hint, the signal panel behind cab 1 and the
// power sheet with its tap diagram. Each scene is kept as a PNG among the
// build's artefacts; the run leaves the missing-file list empty.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "circuits/circuit_model.h"
#include "dynamics/cab_controls.h"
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

// The mouse over the crank's right half of the high-voltage chamber's view.
QbPoint MouseOnCrank() { return QbPoint{100, 600}; }
QbPoint (*RealMouse)() = nullptr;

class Chs4tScreen : public ProgramScreenTest {
protected:
    void SetUp() override {
        StartOnShippedData("chs4t_screen", {"LocomotiveType=621"});
    }
    void TearDown() override {
        if (RealMouse) qb::GetMousePos = RealMouse;
        ProgramScreenTest::TearDown();
    }
};

TEST_F(Chs4tScreen, CabOutsideOverlaySignalPanelAndTapDiagram) {
    const std::vector<ProgramScene> scenes = {
        {"chs4t_cab", 8, [] { OpenCabView = 0; }},
        {"chs4t_cab_lit", 8,
         [] {
             FindCabControl(34021)->Position = 7;
             FindCabControl(3401)->Position = 0;
             CircuitsIdle = 0;  // keep the marks set here
             for (int32_t id : {4240, 3360, 3380, 8890, 4370, 4390, 4480, 4500})
                 if (CircuitElement* lamp = FindCircuitElement(id)) lamp->ReturnMark = 1;
             Gauges[1].ShownValue = 9.0;
             Gauges[2].ShownValue = 3.5;
         }},
        {"chs4t_outside", 8,
         [] {
             CircuitsIdle = 1;
             CabEyeLateralShift = 3.0;
         }},
        {"chs4t_high_voltage_overlay", 6,
         [] {
             CabEyeLateralShift = 0.0;
             OpenCabView = 9;
             Doors[3].State = 0;
             RealMouse = qb::GetMousePos;
             qb::GetMousePos = MouseOnCrank;
         }},
        {"chs4t_signal_panel", 6,
         [] {
             qb::GetMousePos = RealMouse;
             OpenCabView = 3;
         }},
        {"chs4t_power_sheet", 6,
         [] {
             OpenCabView = 0;
             SchematicPage = 1;
             LocoSections[1].TapPosition = 5.0f;
         }},
    };

    ASSERT_TRUE(PrepareProgram());
    ASSERT_EQ(LocomotiveType, Chs4tType);
    ASSERT_NE(FindVehicleUnit(Chs4tType), nullptr);
    std::map<std::string, Screenshot> shots = RunScenes(scenes, 60);
    ASSERT_EQ(shots.size(), scenes.size());

    EXPECT_EQ(ErrorsLog(), "");

    const Screenshot& cab = shots["chs4t_cab"];
    EXPECT_GT(cab.DrawnPixels(0, 0, 1000, 700), 200000) << "the cab fills the picture";
    EXPECT_GT(shots["chs4t_cab_lit"].DifferingPixels(cab, 0, 0, 1000, 700), 200);
    EXPECT_GT(shots["chs4t_outside"].DifferingPixels(cab, 0, 0, 1000, 700), 50000);
    const Screenshot& chamber = shots["chs4t_high_voltage_overlay"];
    const Screenshot& panel = shots["chs4t_signal_panel"];
    EXPECT_GT(panel.DifferingPixels(chamber, 0, 0, 1000, 700), 50000);
    EXPECT_GT(shots["chs4t_power_sheet"].DifferingPixels(panel, 0, 0, 1000, 700), 50000);
}

}  // namespace
