// The ChS8's load: what it registers, in which order, and how its random
// starts fall.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "circuits/circuit_model.h"
#include "dynamics/cab_controls.h"
#include "platform/cp1251.h"
#include "platform/random.h"
#include "program/reset.h"
#include "state/cab_views.h"
#include "state/registries.h"
#include "state/resources.h"
#include "state/variables.h"
#include "state/settings.h"
#include "tests/support/fake_engine.h"
#include "tests/vehicles/helpers/brake_volumes.h"
#include "vehicles/chs8/chs8.h"

namespace {

// Each test starts from reset state with the fake engine installed. TearDown passes 0 to
// FixRandomizeSeed and an empty draw list, then resets again, so that the scripted randomness set
// by LoadWithEveryDraw does not carry into the next test.
class Chs8Loading : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllState();
        InstallFakeEngine();
    }
    void TearDown() override {
        FixRandomizeSeed(0);
        ScriptRandomDraws({});
        ResetAllState();
    }

    // The settings always begin with LocNum=001, which puts "001" in the model paths checked
    // below. A caller's lines are appended after it. The settings are parsed and applied before
    // chs8_LoadResources runs, which is how WeakComputer=1 can change what the load registers.
    static void Load(const std::vector<std::string>& settings = {}) {
        std::vector<std::string> lines = {"LocNum=001"};
        lines.insert(lines.end(), settings.begin(), settings.end());
        ParseSettingsLines(lines);
        ApplySettings();
        AddSupplyAndReturnElements();  // as the initialisation does before the vehicle
        chs8_LoadResources();
    }

    // Every draw of the load, reseeds included, answers value.
    static void LoadWithEveryDraw(int32_t value) {
        // All 3000 scripted draws carry the same value, so every random start in the load takes
        // that value whatever range it draws from.
        FixRandomizeSeed(1);
        ScriptRandomDraws(std::vector<int32_t>(3000, value));
        Load();
    }
};

TEST_F(Chs8Loading, RegistersBothSectionsEquipment) {
    Load();
    struct Count {
        const char* What;
        int64_t Actual;
        int64_t Expected;
    } counts[] = {
        {"circuit elements", SchematicElementCount, 1467},
        {"cab controls", CabControlCount, 52},
        {"cab switches", CabSwitchCount, 57},
        {"reservoirs, 43 of them the valves' own", ReservoirCount, 76},
        {"air valves", AirValveCount, 43},
        {"gauges", GaugeCount, 17},
        {"breakers", RelayCount, 48},
        {"terminal points", TerminalPointCount, 491},
        {"fault candidates", FaultCandidateCount, 137},
        {"cab views", CabViewCount, 27},
        {"auxiliary machines", AuxMachineCount, 3},
        {"machine-room devices", MachineRoomDeviceCount, 73},
        {"doors", DoorCount, 16},
        {"sections", SectionCount, 2},
        {"bogies", BogieCount, 4},
        {"wheelsets", WheelsetCount, 8},
        {"hand brakes", HandbrakeCount, 2},
        {"heated elements", HeatedElementCount, 10},
        {"vehicle models", LocoModelCount, 41},
        {"vehicle textures", LocoTextureCount, 19},
        {"schematic sheets", SchematicSheetCount, 8},
    };
    // EXPECT rather than ASSERT, so one wrong count does not hide the others, and each failure is
    // labelled with its row's text.
    for (const Count& count : counts) EXPECT_EQ(count.Actual, count.Expected) << count.What;

    // The sections, with their batteries, chargers and pantographs.
    struct Section {
        int32_t Battery, Charger, Pantograph, Valve;
        int16_t PictureX;
    } sections[] = {{8021, 8211, 11, 39801, 315}, {8022, 8061, 12, 39802, 644}};
    // Sections are numbered from 1, while the expected table is numbered from 0, hence sections[s
    // - 1].
    for (std::size_t s = 1; s <= 2; ++s) {
        const LocoSection& section = LocoSections[s];
        const Section& expected = sections[s - 1];
        EXPECT_EQ(section.BatteryElement, expected.Battery) << s;
        EXPECT_EQ(section.ChargingElement, expected.Charger) << s;
        EXPECT_EQ(section.PantographElement1, expected.Pantograph) << s;
        // Each section registers a single pantograph element; the second slot stays 0.
        EXPECT_EQ(section.PantographElement2, 0) << s;
        EXPECT_EQ(section.PantographReservoir1, expected.Valve) << s;
        EXPECT_EQ(section.PantographPicX1, expected.PictureX) << s;
        EXPECT_EQ(section.BatteryCapacity, 5760000.0f) << s;
        EXPECT_EQ(section.TapPosition, 0.25f) << s;
        // The 57-litre working chamber is the unit's second reservoir, the one
        // the distributor charges from the pipe and brakes from.
        EXPECT_EQ(BrakeVolumes(section.Brakes), (std::vector<float>{15, 57, 1, 0.5f, 1.5f, 19, 6, 6})) << s;
        // Each section's body model is the entry in LocoModels with the same number as the
        // section.
        EXPECT_EQ(section.BodyModel, LocoModels[s]) << s;
    }
    // The outer motors trip at the highest current.
    const int16_t limits[] = {2075, 2050, 2025, 2000, 2000, 2025, 2050, 2075};
    // The limits mirror about the middle of the eight wheelsets: wheelsets 1 and 8 have 2075, and
    // wheelsets 4 and 5 have 2000.
    for (std::size_t w = 1; w <= 8; ++w) EXPECT_EQ(Wheelsets[w].CurrentLimit, limits[w - 1]) << w;
    // Both overload settings are drawn at load. RandomStartsFallAsTheirDraws shows draw d giving
    // 1100 + d, and the range checked here is 1100..1599.
    EXPECT_GE(chs8::Chs8OverloadSetting1, 1100);
    EXPECT_LE(chs8::Chs8OverloadSetting1, 1599);
    EXPECT_GE(chs8::Chs8OverloadSetting2, 1100);
    EXPECT_LE(chs8::Chs8OverloadSetting2, 1599);
    // The title is compared against a literal encoded in CP1251 through _cp. Sheet 8 shares sheet
    // 7's picture rather than loading its own.
    EXPECT_EQ(SchematicSheets[7].Title, "1 секция"_cp);
    EXPECT_EQ(SchematicSheets[8].Picture, SchematicSheets[7].Picture);
}

// Model slot 19 holds the vigilance lamps a second time; the first nine
// names begin "data\", the others "Data\".
TEST_F(Chs8Loading, ModelsAndTexturesInTheirSlots) {
    Load();
    std::vector<std::string> models;
    // The fake engine records LoadModel calls in the order they were made, so an index here is the
    // load order: models[8] and models[18] name the same file under the two prefixes.
    for (const FakeCall& call : FakeCallsOf("LoadModel")) models.push_back(call.Text);
    ASSERT_EQ(models.size(), 41u);
    EXPECT_EQ(models[0], "data\\chs8\\001\\kuzov_a.vkx");
    EXPECT_EQ(models[8], "data\\chs8\\001\\pss.vkx");
    EXPECT_EQ(models[9], "Data\\chs8\\001\\kontroller.vkx");
    EXPECT_EQ(models[18], "Data\\chs8\\001\\pss.vkx");
    EXPECT_EQ(models[40], "Data\\chs8\\001\\reversivka_shad.vkx");
}

// A weak computer drops only the schematic sheets; the circuit elements and cab controls keep
// their full counts.
TEST_F(Chs8Loading, WithoutSheetsOnAWeakComputer) {
    Load({"WeakComputer=1"});
    EXPECT_EQ(SchematicSheetCount, 0);
    EXPECT_EQ(SchematicElementCount, 1467);
    EXPECT_EQ(CabControlCount, 52);
}

// Doors use State 1 for shut, so draw 0 opens doors 3 and 16 and applies both hand brakes, while
// draws 1 and 2 leave them open and released. Each case resets state and reinstalls the fake
// engine itself, because the fixture's SetUp runs only once for the whole loop.
TEST_F(Chs8Loading, RandomStartsFallAsTheirDraws) {
    struct Case {
        const char* Name;
        int32_t Draw;
        uint8_t Handbrake;  // applied when Random(3) is 0
        uint8_t Door3;      // open when Random(20) is 0
        int16_t Overload;
    } cases[] = {{"every draw 0", 0, 1, 0, 1100}, {"every draw 1", 1, 0, 1, 1101}, {"every draw 2", 2, 0, 1, 1102}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ResetAllState();
        InstallFakeEngine();
        LoadWithEveryDraw(c.Draw);
        EXPECT_EQ(Handbrakes[1].Applied, c.Handbrake);
        EXPECT_EQ(Handbrakes[2].Applied, c.Handbrake);
        EXPECT_EQ(Doors[1].State, 1) << "the covers without an element start shut";
        EXPECT_EQ(Doors[3].State, c.Door3);
        EXPECT_EQ(Doors[16].State, c.Door3);
        // Both sections get the same overload setting because every draw returns the same value.
        EXPECT_EQ(chs8::Chs8OverloadSetting1, c.Overload);
        EXPECT_EQ(chs8::Chs8OverloadSetting2, c.Overload);
    }
}

// Every model, picture and sound the ChS8 asks for is in the generated data,
// the schematic sheets and the files it borrows from other vehicles too: the
// missing-file list stays as it was.
TEST_F(Chs8Loading, EveryFileItAsksForIsGenerated) {
    // The working directory moves to the source tree's data folder so that the relative "data\"
    // and "Data\" paths resolve. It is put back at the end, and every check in between is an
    // EXPECT, so the restore is reached.
    const std::filesystem::path home = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::path(CABSIM_SOURCE_DIR) / "data");
    const int32_t before = MissingFileCount;
    Load();
    std::vector<std::string> asked;
    for (const FakeCall& call : Fake.Calls)
        if (call.Name == "LoadModel" || call.Name == "LoadTextureFromFile" || call.Name == "LoadTGATexture")
            asked.push_back(call.Text);
    // The lower bound keeps a load that asks for almost nothing from passing the per-file checks
    // trivially.
    EXPECT_GE(asked.size(), 150u);
    for (const std::string& file : asked) EXPECT_TRUE(FileIsReadable(file)) << file;
    EXPECT_EQ(MissingFileCount, before);
    // New entries in MissingFiles are numbered before + 1 through MissingFileCount; each one is
    // reported by name.
    for (int32_t k = before + 1; k <= MissingFileCount; ++k) ADD_FAILURE() << MissingFiles[static_cast<std::size_t>(k)];
    // Sounds are not among the collected calls (only model and texture loads are), so the sounds
    // the vehicle uses, including the three borrowed from chs4, are checked by path here.
    for (const char* sound : {"Data\\sound\\chs4\\ezda.wav", "Data\\sound\\chs4\\perestuk.wav",
                              "Data\\sound\\chs4\\brake_scr.wav", "Data\\sound\\chs8\\unipuls1.wav",
                              "Data\\sound\\chs8\\unipuls2.wav", "Data\\sound\\chs8\\vent_pusk.wav",
                              "Data\\sound\\chs8\\VspomKompr.wav", "Data\\sound\\chs8\\PSpshik.wav",
                              "Data\\sound\\chs8\\tifon.wav", "Data\\sound\\chs8\\svistok.wav"})
        EXPECT_TRUE(FileIsReadable(sound)) << sound;
    std::filesystem::current_path(home);
}

}  // namespace
