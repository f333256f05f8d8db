// The EP1M's load on the fake engine: what it registers, in which order,
// where its files come from, how its random starts fall and the running
// order it is put in.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "circuits/circuit_model.h"
#include "dynamics/brake_valves.h"
#include "dynamics/cab_controls.h"
#include "dynamics/traction_step.h"
#include "dynamics/train_brakes.h"
#include "platform/random.h"
#include "program/reset.h"
#include "state/cab_views.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/resources.h"
#include "state/settings.h"
#include "tests/support/fake_engine.h"
#include "tests/vehicles/helpers/unit_fixture.h"
#include "vehicles/ep1m/ep1m.h"
#include "vehicles/ep1m/logic.h"

namespace {

// This fixture starts from a fresh engine rather than Ep1mTest. Load only parses the given
// settings (LocNum=001 by default), applies them and loads resources, without the ready state.
// Calls lists the Text of each fake call of one procedure, in call order.
class Ep1mLoading : public FreshEngineTest {
protected:
    static void Load(const std::vector<std::string>& settings = {"LocNum=001"}) {
        ParseSettingsLines(settings);
        ApplySettings();
        ep1m_LoadResources();
    }
    static std::vector<std::string> Calls(const char* procedure) {
        std::vector<std::string> files;
        for (const FakeCall& call : FakeCallsOf(procedure)) files.push_back(call.Text);
        return files;
    }
};

TEST_F(Ep1mLoading, RegistersTheLocomotivesRecords) {
    Load();
    struct Count {
        const char* What;
        int64_t Actual;
        int64_t Expected;
    } counts[] = {
        {"reservoirs", ReservoirCount, 6},     {"cocks", CabSwitchCount, 3},       {"gauges", GaugeCount, 6},
        {"models", static_cast<int64_t>(LocoModels.size()) - 1, 51},
        {"textures", static_cast<int64_t>(LocoTextures.size()) - 1, 11},
        {"sections", SectionCount, 1},         {"bogies", BogieCount, 3},          {"wheelsets", WheelsetCount, 6},
        {"hand brakes", HandbrakeCount, 1},    {"views", CabViewCount, 1},         {"controls", CabControlCount, 14},
        {"circuit elements", SchematicElementCount, 0},
    };
    // Models and textures are counted from slot 1, so their sizes less one are the counts.
    for (const Count& c : counts) EXPECT_EQ(c.Actual, c.Expected) << c.What;
    // Wheelsets 1 to 3 brake from cylinder 91 and 4 to 6 from cylinder 92. They sit in pairs on
    // the three bogies.
    const int32_t cylinders[] = {91, 91, 91, 92, 92, 92};
    const int bogies[] = {1, 1, 2, 2, 3, 3};
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(Wheelsets[static_cast<std::size_t>(k)].MotorKind, MotorEp1m) << k;
        EXPECT_EQ(Wheelsets[static_cast<std::size_t>(k)].BrakeCylinderId, cylinders[k - 1]) << k;
        EXPECT_EQ(Wheelsets[static_cast<std::size_t>(k)].BogieNumber, bogies[k - 1]) << k;
    }
    EXPECT_EQ(Bogies[1].Direction, 0);
    EXPECT_EQ(RearEndCockId, 3);
    EXPECT_EQ(BrakeValveCockId, 1);
    EXPECT_EQ(FrontEndCockId, 2);
    EXPECT_NE(Ep1mDisplayTexture, 0);
    // Gauges 5 and 6 read the line voltage and the first motor's current.
    LocoSections[1].LineVoltage = 24.5f;
    Wheelsets[1].ArmatureCurrent = 640.0f;
    // Read returns values set after the load, so the gauges follow their sources live.
    EXPECT_FLOAT_EQ(Gauges[5].Value.Read(), 24.5f);
    EXPECT_FLOAT_EQ(Gauges[6].Value.Read(), 640.0f);
}

TEST_F(Ep1mLoading, ControlsStartWithAutomaticRegulationOnly) {
    Load();
    struct Row {
        int32_t Id;
        int16_t Key;
        int8_t Max;
    } rows[] = {{5, 220, 2}, {1505, 'N', 1}, {8192, 'V', 1}, {3, 'U', 1}, {2, 'R', 1}, {1, 'F', 1}, {4, 'C', 1},
                {6, 'T', 1}, {7, 'Y', 1}, {8, 'I', 1}, {9, 'O', 1}, {10, 'K', 0}, {11, 'P', 1}, {12, 'G', 1}};
    // The 14 controls are expected in registry order from slot 1, with these ids, keys and top
    // positions. Only id 12 starts in position 1. Only id 10, the one whose top position is 0, has
    // no click sound.
    int slot = 1;
    for (const Row& row : rows) {
        const CabControl& control = CabControls[static_cast<std::size_t>(slot++)];
        EXPECT_EQ(control.Id, row.Id);
        EXPECT_EQ(control.KeyCode, row.Key) << row.Id;
        EXPECT_EQ(control.MaxPosition, row.Max) << row.Id;
        EXPECT_EQ(control.Position, row.Id == 12 ? 1 : 0) << row.Id;
        EXPECT_EQ(control.ClickSound, row.Id == 10 ? 0 : 1) << row.Id;
    }
}

TEST_F(Ep1mLoading, FilesComeFromTheNumbersFolder) {
    Load();
    const std::vector<std::string> models = Calls("LoadModel");
    ASSERT_GE(models.size(), 51u);
    EXPECT_EQ(models[0], "data\\ep1m\\001\\ep1m.vkx");
    EXPECT_EQ(models[18], "data\\ep1m\\msud.vkx");
    EXPECT_EQ(models[26], "data\\ep1m\\001\\lamp_kk-pchf.vkx");
    EXPECT_EQ(models[50], "data\\ep1m\\001\\tumbler2.vkx");
    const std::vector<std::string> textures = Calls("LoadTextureFromFile");
    const std::vector<std::string> expected = {"data\\ep1m\\001\\kuzov.bmp",
                                               "data\\ep1m\\001\\cab.bmp",   "data\\ep1m\\001\\pult.bmp",
                                               "data\\ep1m\\msud1.bmp",      "data\\ep1m\\msud1_1.bmp"};
    for (const std::string& file : expected)
        EXPECT_NE(std::find(textures.begin(), textures.end(), file), textures.end()) << file;
}

TEST_F(Ep1mLoading, AMissingNumberLooksInTheUnitsFolder) {
    Load({});
    const std::vector<std::string> models = Calls("LoadModel");
    ASSERT_FALSE(models.empty());
    // With no LocNum the number is empty, so the path keeps both separators and the model is
    // sought in data\ep1m\.
    EXPECT_EQ(models[0], "data\\ep1m\\\\ep1m.vkx");
}

// Over many loads the front end cock starts open about once in twenty and
// the hand brake applied about once in three; the ready state closes and
// releases them every time and leaves the brake valve cock closed.
TEST_F(Ep1mLoading, RandomStartsAndTheReadyState) {
    int cockOpen = 0, handbrakeOn = 0;
    constexpr int Loads = 1000;
    // Each of the 1000 loads resets all state and reinstalls the fake engine. It then seeds 1 to
    // 1000 before Randomize, so the draws differ per load yet repeat from run to run.
    for (int i = 0; i < Loads; ++i) {
        ResetAllState();
        InstallFakeEngine();
        FixRandomizeSeed(static_cast<uint32_t>(i + 1));
        Randomize();
        Load();
        cockOpen += CabSwitchById(2).State;
        handbrakeOn += Handbrakes[1].Applied;
        // The counts are taken before ep1m_SetReadyState so they measure the random start itself.
        // The asserts after it stop at the first load it leaves wrong.
        ep1m_SetReadyState();
        ASSERT_EQ(CabSwitchById(2).State, 0);
        ASSERT_EQ(Handbrakes[1].Applied, 0);
        ASSERT_EQ(CabSwitchById(1).State, 0);
    }
    // About 50 open cocks are expected with a margin of 25, and about 333 applied hand brakes with
    // a margin of 60.
    EXPECT_NEAR(cockOpen, Loads / 20, 25);
    EXPECT_NEAR(handbrakeOn, Loads / 3, 60);
}

}  // namespace
