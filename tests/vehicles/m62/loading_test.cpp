// The M62's load: what it registers and in which order, the place-holder
// schematic, its random start states and its running order, and that every
// file it asks for is generated.
#include <gtest/gtest.h>

#include <filesystem>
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
#include "state/variables.h"
#include "tests/support/fake_engine.h"
#include "tests/vehicles/helpers/unit_fixture.h"
#include "vehicles/m62/m62.h"

namespace {

// The fresh setup also clears the scripted draws after each test, so none
// are left behind for the next one.
class M62Loading : public FreshEngineTest {
protected:
    static void Load(const std::vector<std::string>& settings = {}) {
        // The two fixed lines come first and the test's own settings after them. The steps run in
        // a fixed order: parse, apply, supply and return elements, then the M62 resources. Because
        // the supply elements come first, the count of circuit elements includes 100 and 999.
        std::vector<std::string> lines = {"LocNum=001", "LocomotiveType=1462"};
        lines.insert(lines.end(), settings.begin(), settings.end());
        ParseSettingsLines(lines);
        ApplySettings();
        AddSupplyAndReturnElements();
        m62_LoadResources();
    }
    // Every draw of the load, reseeds included, answers value.
    static void LoadWithEveryDraw(int32_t value, const std::vector<std::string>& settings = {}) {
        // The fixed seed makes any reseed during the load repeatable, and the 200 scripted values
        // answer the draws in place of real randomness.
        FixRandomizeSeed(1);
        ScriptRandomDraws(std::vector<int32_t>(200, value));
        Load(settings);
    }
};

TEST_F(M62Loading, RegistersTheLocomotivesEquipment) {
    Load();
    struct Count {
        const char* What;
        int64_t Actual;
        int64_t Expected;
    };
    const Count counts[] = {
        {"reservoirs", ReservoirCount, 6},    {"cab switches", CabSwitchCount, 3},
        {"gauges", GaugeCount, 4},            {"cab controls", CabControlCount, 8},
        {"sections", SectionCount, 1},        {"bogies", BogieCount, 2},
        {"wheelsets", WheelsetCount, 6},      {"hand brakes", HandbrakeCount, 2},
        {"cab models", LocoModelCount, 9},    {"cab textures", LocoTextureCount, 2},
        {"views", CabViewCount, 1},           {"schematic sheets", SchematicSheetCount, 1},
        {"circuit elements, 100 and 999 with them", SchematicElementCount, 3},
        {"wires", SchematicWireCount, 5},
    };
    // Each count is checked on its own, with its label, so one wrong count does not hide the
    // others.
    for (const Count& count : counts) EXPECT_EQ(count.Actual, count.Expected) << count.What;

    // Reservoirs are registered in the order 1, 2, 8, 17, 91, 92. Reservoir 8 starts at 7.0 with a
    // volume of 1800.
    const int32_t reservoirs[] = {1, 2, 8, 17, 91, 92};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(Reservoirs[static_cast<std::size_t>(k + 1)].Id, reservoirs[k]) << k;
    EXPECT_EQ(ReservoirById(8).Volume, 1800.0f);
    EXPECT_EQ(ReservoirById(8).Pressure, 7.0f);
    // The switches come in the order 3, 1, 2. These are the ids taken as the rear end cock, the
    // brake valve cock and the front end cock.
    const int32_t switches[] = {3, 1, 2};
    for (int k = 0; k < 3; ++k) EXPECT_EQ(CabSwitches[static_cast<std::size_t>(k + 1)].Id, switches[k]) << k;
    EXPECT_EQ(RearEndCockId, 3);
    EXPECT_EQ(BrakeValveCockId, 1);
    EXPECT_EQ(FrontEndCockId, 2);
    // Gauges 1 to 4 show reservoirs 1, 2, 8 and 17.
    const float pressures[] = {5.0f, 5.0f, 7.0f, 0.0f};
    for (int k = 0; k < 4; ++k) {
        const Gauge& gauge = Gauges[static_cast<std::size_t>(k + 1)];
        EXPECT_EQ(gauge.Value.Read(), pressures[k]) << k;
        EXPECT_EQ(gauge.GaugeKind, 2);
        EXPECT_EQ(gauge.NeedleRate, 15.0f);
    }
    const int32_t controls[] = {1, 2, 3, 4, 5, 6, 1505, 7};
    const int16_t keys[] = {0x50, 0x4B, 0x20, 0x42, 0xDC, 0x55, 0x4E, 0x54};
    const int8_t maxima[] = {1, 0, 0, 0, 1, 1, 1, 1};
    // The eight controls are checked by index 1 to 8 for id, key and top position, and every one
    // starts at position 0.
    for (int k = 0; k < 8; ++k) {
        const CabControl& control = CabControls[static_cast<std::size_t>(k + 1)];
        EXPECT_EQ(control.Id, controls[k]) << k;
        EXPECT_EQ(control.KeyCode, keys[k]) << k;
        EXPECT_EQ(control.MaxPosition, maxima[k]) << k;
        EXPECT_EQ(control.Position, 0) << k;
    }
    const int16_t xs[] = {209, 415, 613, 1011, 1216, 1416};
    // Wheelsets 1 to 3 sit on bogie 1 with cylinder 91, and 4 to 6 on bogie 2 with cylinder 92.
    for (int32_t k = 1; k <= 6; ++k) {
        const Wheelset& wheelset = Wheelsets[static_cast<std::size_t>(k)];
        EXPECT_EQ(wheelset.X, xs[k - 1]);
        EXPECT_EQ(wheelset.MotorKind, MotorM62);
        EXPECT_EQ(wheelset.BrakeCylinderId, k <= 3 ? 91 : 92);
        EXPECT_EQ(wheelset.BogieNumber, k <= 3 ? 1 : 2);
    }
    EXPECT_EQ(Bogies[1].Direction, 0);
    EXPECT_EQ(LocoSections[1].FieldStep, 1.0f);
    EXPECT_EQ(CabEyeForward, 6.71);
    EXPECT_EQ(LocoBrakeForceFactor, 12.0f);
    EXPECT_EQ(MachineRoomWalkRect.Bottom, 308);
}

TEST_F(M62Loading, PlaceHolderSchematic) {
    struct Stroke {
        int16_t X1, Y1, X2, Y2;
    };
    const Stroke strokes[] = {
        {133, 1376, 148, 1376}, {141, 1376, 141, 1365}, {180, 1365, 141, 1365},
        {180, 1365, 180, 1441}, {180, 1441, 203, 1441},
    };
    // Each pass resets all state and reinstalls the fake engine, because Load adds to the
    // registries. The two passes differ only in the sheet count: 1 normally, 0 with
    // WeakComputer=1. Element 4051 and its five wires exist either way.
    for (int weak : {0, 1}) {
        ResetAllState();
        InstallFakeEngine();
        Load({"WeakComputer=" + std::to_string(weak)});
        EXPECT_EQ(SchematicSheetCount, weak ? 0 : 1) << weak;
        const CircuitElement* element = FindCircuitElement(4051);
        ASSERT_NE(element, nullptr) << weak;
        EXPECT_EQ(element->FeedingId, 4051);
        EXPECT_EQ(element->Closed, 1);
        EXPECT_EQ(element->Load, 0);
        ASSERT_EQ(SchematicWireCount, 5) << weak;
        for (int k = 0; k < 5; ++k) {
            const SchematicWire& wire = SchematicWires[static_cast<std::size_t>(k + 1)];
            EXPECT_EQ(wire.OwnerId, 4051);
            EXPECT_EQ(wire.Kind, 2);
            EXPECT_EQ(wire.Page, 1);
            EXPECT_EQ(wire.X1, strokes[k].X1) << k;
            EXPECT_EQ(wire.Y1, strokes[k].Y1) << k;
            EXPECT_EQ(wire.X2, strokes[k].X2) << k;
            EXPECT_EQ(wire.Y2, strokes[k].Y2) << k;
        }
    }
}

TEST_F(M62Loading, RandomStartsAndTheReadyState) {
    struct Case {
        const char* Name;
        int32_t Draw;
        int8_t FrontCock;
        uint8_t Handbrakes;
    };
    const Case cases[] = {
        {"draws of 0: cock closed, hand brakes on", 0, 0, 1},
        {"draws of 1: cock open, hand brakes off", 1, 1, 0},
        {"draws of 2: cock closed, hand brakes off", 2, 0, 0},
    };
    // Every draw gives the same value, so the cock and both hand brakes follow it together. Draws
    // of 0 and 2 leave the front cock closed, but only 0 applies the hand brakes.
    for (const Case& c : cases) {
        ResetAllState();
        InstallFakeEngine();
        LoadWithEveryDraw(c.Draw);
        EXPECT_EQ(FindCabSwitch(2)->State, c.FrontCock) << c.Name;
        EXPECT_EQ(Handbrakes[1].Applied, c.Handbrakes) << c.Name;
        EXPECT_EQ(Handbrakes[2].Applied, c.Handbrakes) << c.Name;
        // The ready state closes the front cock and takes off both hand brakes, whichever start
        // was drawn.
        m62_SetReadyState();
        EXPECT_EQ(FindCabSwitch(2)->State, 0) << c.Name;
        EXPECT_EQ(Handbrakes[1].Applied, 0) << c.Name;
        EXPECT_EQ(Handbrakes[2].Applied, 0) << c.Name;
        // Nothing else: the diesel stopped, every control at 0.
        EXPECT_EQ(M62DieselState, 0.0f);
        for (int32_t k = 1; k <= CabControlCount; ++k) EXPECT_EQ(CabControls[static_cast<std::size_t>(k)].Position, 0);
        EXPECT_EQ(FindCabSwitch(1)->State, 0);
    }
}

// Every model, picture and sound the M62 asks for is in the generated data,
// the schematic sheet too: the missing-file list stays as it was.
TEST_F(M62Loading, EveryFileItAsksForIsGenerated) {
    // The data folder becomes the working directory so that relative names resolve. Only EXPECT
    // checks come before the restore at the end, so it always runs.
    const std::filesystem::path home = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::path(CABSIM_SOURCE_DIR) / "data");
    // Snapshot of the missing-file count. Any entries added by the load are reported by name
    // below.
    const int32_t before = MissingFileCount;
    Load();
    std::vector<std::string> asked;
    for (const FakeCall& call : Fake.Calls)
        if (call.Name == "LoadModel" || call.Name == "LoadTextureFromFile" || call.Name == "LoadTGATexture")
            asked.push_back(call.Text);
    // At least 17 model and picture loads must be recorded, each naming a file that can be read.
    EXPECT_GE(asked.size(), 17u);
    for (const std::string& file : asked) EXPECT_TRUE(FileIsReadable(file)) << file;
    EXPECT_EQ(MissingFileCount, before);
    for (int32_t k = before + 1; k <= MissingFileCount; ++k) ADD_FAILURE() << MissingFiles[static_cast<std::size_t>(k)];
    // The sounds are checked by their paths directly with FileIsReadable, not through the recorded
    // load calls.
    for (const char* sound : {"Data\\sound\\ezda.wav", "Data\\sound\\perestuk.wav", "Data\\sound\\m62\\diesel0.wav",
                              "Data\\sound\\m62\\diesel2.wav", "Data\\sound\\m62\\topl_nasos.wav",
                              "Data\\sound\\m62\\diesel_beg.wav", "Data\\sound\\m62\\tifon.wav"})
        EXPECT_TRUE(FileIsReadable(sound)) << sound;
    std::filesystem::current_path(home);
}

}  // namespace
