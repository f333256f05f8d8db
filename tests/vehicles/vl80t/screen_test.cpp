// The real program on the shipped sample route with the VL80t (type 880,
// number 1422, with the electro-pneumatic brake), in a window on the test
// display: the cab at rest, the cab under way with the handles, needles,
// tap indicator and lamps up, the overlay's two lines with the receiver
// there, and both sections from the orbit camera. Each scene is kept as a
// PNG among the build's artefacts; the run leaves the missing-file list
// empty.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "dynamics/safety_alsn.h"
#include "links/receiver.h"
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
#include "vehicles/vl80t/logic.h"
#include "vehicles/vl80t/vl80t.h"

namespace {

namespace fs = std::filesystem;

class Vl80tScreen : public ProgramScreenTest {
protected:
    void SetUp() override {
        StartOnShippedData("vl80t_screen", {"LocomotiveType=880", "LocNum=1422"});
    }
    void TearDown() override {
        ReceiverPresent = 0;
        ProgramScreenTest::TearDown();
    }
};

void SetMark(int32_t id, uint8_t mark) {
    if (CircuitElement* element = FindCircuitElement(id)) element->ReturnMark = mark;
}

// Under way: controller at run-up, reverser forward, the tap at 20, the
// needles on their readings and some of the signal panel lit.
void Running() {
    OpenCabView = 0;
    ViewMode = 0;
    if (CabControl* controller = FindCabControl(vl80t::Controller)) controller->Position = 5;
    if (CabControl* reverser = FindCabControl(vl80t::Reverser)) reverser->Position = 1;
    for (int32_t id : {2231, 2233, 2235, 2237, 2239, 22311, 2241, 2243, 2245, 2247, 2249, 22411, 22413})
        if (CabControl* toggle = FindCabControl(id)) toggle->Position = 1;
    if (LocoSection* first = vl80t::Section(1)) first->TapPosition = 20.0f;
    const double shown[] = {5.0, 5.0, 9.0, 0.0, 700.0, 650.0, 25000.0, 900.0};
    for (int g = 1; g <= 8 && g < static_cast<int>(Gauges.size()); ++g)
        Gauges[static_cast<std::size_t>(g)].ShownValue = shown[g - 1];
    for (int32_t lamp : {30101, 30601, 311001}) SetMark(lamp, 1);
    CabLampLevel = 0.8;
    LocoSignalLamp = LampGreen;
    VigilanceLateAck = 1;
}

void WithReceiver() {
    Running();
    ReceiverPresent = 1;
    vl80t::ReceiverAcceptedText = "d9_0_0_1_1_0_0_0_1_1_1_1_1_1_1_1_1_1_1_1_1_1_1_0_0";
}

void Orbit() {
    ReceiverPresent = 0;
    OpenCabView = 0;
    ViewMode = 1;  // orbit around the locomotive, as NumPad / does
    CameraYaw = 60.0;
    CameraPitch = -20.0;
    OrbitDistance = 30.0;
    if (LocoSection* first = vl80t::Section(1)) first->PantographHeight1 = 1.0;
    if (LocoSection* second = vl80t::Section(2)) second->PantographHeight1 = 1.0;
}

TEST_F(Vl80tScreen, CabOverlayAndBothSections) {
    const std::vector<ProgramScene> scenes = {
        {"vl80t_cab", 8, [] { OpenCabView = 0; }, true},
        {"vl80t_cab_running", 20, Running, true},
        {"vl80t_overlay_receiver", 8, WithReceiver, true},
        {"vl80t_orbit", 12, Orbit, true},
    };

    ASSERT_TRUE(PrepareProgram());
    ASSERT_EQ(LocomotiveType, 880);
    std::map<std::string, Screenshot> shots = RunScenes(scenes, 60);
    ASSERT_EQ(shots.size(), scenes.size());

    EXPECT_EQ(ErrorsLog(), "");
    EXPECT_EQ(LocoEquipmentVariant, 1);
    const Screenshot& cab = shots["vl80t_cab"];
    const Screenshot& running = shots["vl80t_cab_running"];
    EXPECT_GT(cab.DrawnPixels(0, 0, 1000, 700), 200000);
    EXPECT_GT(running.DifferingPixels(cab, 0, 0, 1000, 700), 500) << "the handles and needles moved";
    EXPECT_GT(shots["vl80t_overlay_receiver"].DifferingPixels(running, 0, 0, 1000, 40), 200) << "the receiver line";
    EXPECT_GT(shots["vl80t_orbit"].DifferingPixels(running, 0, 0, 1000, 700), 100000);
}

}  // namespace
