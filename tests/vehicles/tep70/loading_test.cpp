// The TEP70's load: what it registers and in which order, its random start
// states and its running order, and that every file it asks for is
// generated, for both numbers the shipped data offers.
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
#include "vehicles/tep70/tep70.h"

namespace {

// The fresh setup also clears the scripted draws after each test, so none
// are left behind for the next one.
class Tep70Loading : public FreshEngineTest {
protected:
    // Settings are parsed and applied before the resources load, so the load sees the chosen
    // number and locomotive type. The default number is 001, one of the two the shipped data
    // offers.
    static void Load(const std::string& number = "001") {
        ParseSettingsLines({"LocNum=" + number, "LocomotiveType=2070"});
        ApplySettings();
        tep70_LoadResources();
    }
    // Every draw of the load, reseeds included, answers value.
    static void LoadWithEveryDraw(int32_t value) {
        // The fixed seed and then 200 copies of the same value make every start state depend only
        // on the value passed in, which lets each case name its outcome by that value.
        FixRandomizeSeed(1);
        ScriptRandomDraws(std::vector<int32_t>(200, value));
        Load();
    }
};

TEST_F(Tep70Loading, RegistersTheLocomotivesEquipment) {
    Load();
    struct Count {
        const char* What;
        int64_t Actual;
        int64_t Expected;
    };
    // Each row pairs a registry's live count with its expected number, so the single loop below
    // names whichever registry is off instead of stopping at the first mismatch.
    const Count counts[] = {
        {"reservoirs", ReservoirCount, 6},    {"cab switches", CabSwitchCount, 3},
        {"gauges", GaugeCount, 6},            {"cab controls", CabControlCount, 7},
        {"sections", SectionCount, 1},        {"bogies", BogieCount, 2},
        {"wheelsets", WheelsetCount, 6},      {"hand brakes", HandbrakeCount, 2},
        {"cab models", LocoModelCount, 23},   {"cab textures", LocoTextureCount, 4},
        {"views", CabViewCount, 1},           {"schematic sheets", SchematicSheetCount, 0},
        {"circuit elements", SchematicElementCount, 0},
    };
    for (const Count& count : counts) EXPECT_EQ(count.Actual, count.Expected) << count.What;

    // Registries are indexed from 1, hence k + 1. The reservoirs are expected in this registration
    // order, and reservoir 8 must load with a volume of 1800 and a pressure of 7.0.
    const int32_t reservoirs[] = {1, 2, 8, 17, 91, 92};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(Reservoirs[static_cast<std::size_t>(k + 1)].Id, reservoirs[k]) << k;
    EXPECT_EQ(ReservoirById(8).Volume, 1800.0f);
    EXPECT_EQ(ReservoirById(8).Pressure, 7.0f);
    // The switches are registered as 3, 1, 2, so the position in the registry differs from the id.
    // The three named ids are checked separately to pin which cock each one is.
    const int32_t switches[] = {3, 1, 2};
    for (int k = 0; k < 3; ++k) EXPECT_EQ(CabSwitches[static_cast<std::size_t>(k + 1)].Id, switches[k]) << k;
    EXPECT_EQ(RearEndCockId, 3);
    EXPECT_EQ(BrakeValveCockId, 1);
    EXPECT_EQ(FrontEndCockId, 2);

    // Gauges 1 to 4 show reservoirs 1, 2, 8 and 17; 5 the load ammeter and
    // 6 the diesel's state, which the cab drawing finds by number.
    Tep70LoadCurrent = 3.5f;
    Tep70DieselState = 0.6f;
    // The first four values are the reservoir pressures (5, 5, 7, 0); the last two are the values
    // assigned just above. This shows that gauges 5 and 6 read those variables when asked, not a
    // copy taken at load. Kind 2 with rate 15 marks the pressure gauges; kind 0 with rate 2 marks
    // the other two.
    const float values[] = {5.0f, 5.0f, 7.0f, 0.0f, 3.5f, 0.6f};
    const uint8_t kinds[] = {2, 2, 2, 2, 0, 0};
    const float rates[] = {15.0f, 15.0f, 15.0f, 15.0f, 2.0f, 2.0f};
    for (int k = 0; k < 6; ++k) {
        const Gauge& gauge = Gauges[static_cast<std::size_t>(k + 1)];
        EXPECT_EQ(gauge.Value.Read(), values[k]) << k;
        EXPECT_EQ(gauge.GaugeKind, kinds[k]) << k;
        EXPECT_EQ(gauge.NeedleRate, rates[k]) << k;
    }
    struct ControlRow {
        int32_t Id;
        int16_t Key;
        int16_t Max;
        uint8_t Click;
    };
    // Each row is id, key code, top position and whether it clicks. Every control must start at
    // position 0.
    const ControlRow controls[] = {{1, 0x50, 1, 1}, {2, 0x4B, 0, 1}, {3, 0x20, 0, 0},    {4, 0x42, 0, 0},
                                   {5, 0xDC, 1, 1}, {6, 0x55, 1, 1}, {1505, 0x4E, 1, 1}};
    for (int k = 0; k < 7; ++k) {
        const CabControl& control = CabControls[static_cast<std::size_t>(k + 1)];
        EXPECT_EQ(control.Id, controls[k].Id) << k;
        EXPECT_EQ(control.KeyCode, controls[k].Key) << k;
        EXPECT_EQ(control.MaxPosition, controls[k].Max) << k;
        EXPECT_EQ(control.ClickSound, controls[k].Click) << k;
        EXPECT_EQ(control.Position, 0) << k;
    }
    // Wheelsets 1 to 3 sit on bogie 1 and use cylinder 91; wheelsets 4 to 6 sit on bogie 2 and use
    // 92. These are the last two reservoir ids registered above.
    for (int32_t k = 1; k <= 6; ++k) {
        const Wheelset& wheelset = Wheelsets[static_cast<std::size_t>(k)];
        EXPECT_EQ(wheelset.MotorKind, MotorTep70);
        EXPECT_EQ(wheelset.BrakeCylinderId, k <= 3 ? 91 : 92);
        EXPECT_EQ(wheelset.BogieNumber, k <= 3 ? 1 : 2);
    }
    EXPECT_EQ(Bogies[1].X, 148);
    EXPECT_EQ(Bogies[2].X, 950);
    EXPECT_EQ(Bogies[1].Direction, 0);
    EXPECT_EQ(LocoSections[1].FieldStep, 1.0f);
    EXPECT_EQ(CabEyeForward, 9.0);
    EXPECT_EQ(CabEyeHeight, 3.53);
    EXPECT_EQ(CabLampY, 9.9f);
    EXPECT_EQ(LocoBrakeForceFactor, 12.0f);
    EXPECT_EQ(Handbrakes[1].X, 125);
    EXPECT_EQ(Handbrakes[2].X, 1233);
    EXPECT_EQ(MachineRoomCabRect.Left, 53);
    EXPECT_EQ(MachineRoomWalkRect.Bottom, 226);
}

// Only the front end cock and the two hand brakes depend on the draws. Draw 0 closes the cock with
// the brakes on, 1 opens it with them off, and 2 closes it with them off.
TEST_F(Tep70Loading, RandomStartsAndTheReadyState) {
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
    for (const Case& c : cases) {
        // The test loads three times, so each case starts from the reset state with a freshly
        // installed fake engine before its scripted load.
        ResetAllState();
        InstallFakeEngine();
        LoadWithEveryDraw(c.Draw);
        EXPECT_EQ(FindCabSwitch(2)->State, c.FrontCock) << c.Name;
        EXPECT_EQ(Handbrakes[1].Applied, c.Handbrakes) << c.Name;
        EXPECT_EQ(Handbrakes[2].Applied, c.Handbrakes) << c.Name;
        // The fuel pump is turned on before the ready state so the check below can show the ready
        // state leaves it as it found it rather than setting it.
        FindCabControl(tep70::FuelPumpSwitch)->Position = 1;
        tep70_SetReadyState();
        EXPECT_EQ(FindCabSwitch(2)->State, 0) << c.Name;
        EXPECT_EQ(Handbrakes[1].Applied, 0) << c.Name;
        EXPECT_EQ(Handbrakes[2].Applied, 0) << c.Name;
        // Nothing else: the cut-out cock stays closed, the pump as it was.
        EXPECT_EQ(FindCabSwitch(1)->State, 0) << c.Name;
        EXPECT_EQ(CabControlById(tep70::FuelPumpSwitch).Position, 1) << c.Name;
        EXPECT_EQ(Tep70DieselState, 0.0f) << c.Name;
    }
}

// Every model, picture and sound the TEP70 asks for is in the generated
// data, with the speedometer (001) and with the KLUB (176) alike.
TEST_F(Tep70Loading, EveryFileItAsksForIsGenerated) {
    // The file names asked for are relative, so the working folder moves to the source data
    // folder. Only EXPECT and ADD_FAILURE follow, so the restore at the end is always reached.
    const std::filesystem::path home = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::path(CABSIM_SOURCE_DIR) / "data");
    for (const char* number : {"001", "176"}) {
        ResetAllState();
        InstallFakeEngine();
        Load(number);
        std::vector<std::string> asked;
        // Only the fake engine's model and texture load calls are collected, by name, with the
        // file name in their text. A number needing fewer than 30 such files fails.
        for (const FakeCall& call : Fake.Calls)
            if (call.Name == "LoadModel" || call.Name == "LoadTextureFromFile" || call.Name == "LoadTGATexture")
                asked.push_back(call.Text);
        EXPECT_GE(asked.size(), 30u) << number;
        for (const std::string& file : asked) EXPECT_TRUE(FileIsReadable(file)) << file;
        // Any file the load itself recorded as missing is reported as a separate failure with its
        // number.
        for (int32_t k = 1; k <= MissingFileCount; ++k)
            ADD_FAILURE() << number << ": " << MissingFiles[static_cast<std::size_t>(k)];
    }
    // Sounds are checked by fixed paths rather than from the calls; both "Data" and "data"
    // spellings appear, as written.
    for (const char* sound :
         {"Data\\sound\\tep70\\ezda.wav", "Data\\sound\\perestuk.wav", "Data\\sound\\brake_scr.wav",
          "Data\\sound\\tep70\\diesel_4.wav", "Data\\sound\\m62\\diesel2.wav", "Data\\sound\\tep70\\compressor.wav",
          "Data\\sound\\tep70\\prokachka.wav", "Data\\sound\\tep70\\diesel_start.wav",
          "Data\\sound\\tep70\\diesel_end.wav", "Data\\sound\\tep70\\diesel_turbo.wav",
          "Data\\sound\\tep70\\svistok.wav", "Data\\sound\\tep70\\tifon.wav", "Data\\sound\\tep70\\diesel0.wav",
          "Data\\sound\\tep70\\tumbler.wav", "Data\\sound\\tep70\\ventil.wav", "data\\tep70\\001\\_367.vkx",
          "data\\tep70\\176\\_367.bmp"})
        EXPECT_TRUE(FileIsReadable(sound)) << sound;
    std::filesystem::current_path(home);
}

}  // namespace
