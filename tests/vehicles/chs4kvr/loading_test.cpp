// The ChS4 KVR's load on the fake engine: what it registers, in which order,
// how its random starts fall and what the cab starts with.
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
#include "render/wiper.h"
#include "sound/sound.h"
#include "state/cab_views.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/resources.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/support/fake_engine.h"
#include "tests/vehicles/helpers/brake_volumes.h"
#include "tests/vehicles/helpers/unit_fixture.h"
#include "vehicles/chs4kvr/chs4kvr.h"

namespace {

// Each test loads the unit itself, so a test that loads twice first calls ResetAllState and
// InstallFakeEngine, as RandomStartsFollowTheirDraws and SchematicSheetsOnlyForAStrongComputer do.
class Chs4KvrLoading : public FreshEngineTest {
protected:
    // The fixed LocNum=001 line comes first and a test's own lines follow it; that number is the
    // 001 folder the model paths in ModelsAndTexturesComeFromTheLocomotivesFolder are read from.
    static void Load(const std::vector<std::string>& settings = {}) {
        std::vector<std::string> lines = {"LocNum=001"};
        lines.insert(lines.end(), settings.begin(), settings.end());
        ParseSettingsLines(lines);
        // Settings are applied before the loader runs, which is what lets NoAir and WeakComputer
        // change what the load builds.
        ApplySettings();
        AddSupplyAndReturnElements();  // as the initialisation does before the vehicle
        chs4kvr_LoadResources();
    }

    // Every draw of the load, reseeds included, answers value.
    static void LoadWithEveryDraw(int32_t value, const std::vector<std::string>& settings = {}) {
        // Fixing the seed and scripting 3000 copies of value before loading makes every draw of
        // the load return that value, so the random starts come out the same on every run.
        FixRandomizeSeed(1);
        ScriptRandomDraws(std::vector<int32_t>(3000, value));
        Load(settings);
    }
};

TEST_F(Chs4KvrLoading, RegistersTheLocomotivesEquipment) {
    LoadWithEveryDraw(1);
    struct Count {
        const char* What;
        int64_t Actual;
        int64_t Expected;
    };
    // Each row pairs a registry counter with its expected total, and What names the registry in
    // the failure message.
    const Count counts[] = {
        {"circuit elements with the shell's two", SchematicElementCount, 691},
        {"cab controls", CabControlCount, 38},
        {"cocks", CabSwitchCount, 37},
        {"reservoirs, 14 of them the valves' own", ReservoirCount, 32},
        {"air valves", AirValveCount, 14},
        {"gauges", GaugeCount, 10},
        {"breakers", RelayCount, 50},
        {"terminal points", TerminalPointCount, 263},
        {"fault candidates", FaultCandidateCount, 104},
        {"cab views", CabViewCount, 25},
        {"auxiliary machines", AuxMachineCount, 11},
        {"machine-room devices", MachineRoomDeviceCount, 66},
        {"doors", DoorCount, 9},
        {"sections", SectionCount, 1},
        {"bogies", BogieCount, 2},
        {"wheelsets", WheelsetCount, 6},
        {"hand brakes", HandbrakeCount, 2},
        {"heated elements", HeatedElementCount, 19},
        {"models", LocoModelCount, 36},
        {"textures", LocoTextureCount, 13},
        {"schematic sheets", SchematicSheetCount, 2},
    };
    // EXPECT rather than ASSERT, so every mismatched count is reported in a single run.
    for (const Count& count : counts) EXPECT_EQ(count.Actual, count.Expected) << count.What;
}

// No draws are scripted here, so only starts that do not depend on a draw are checked; the drawn
// ones are in RandomStartsFollowTheirDraws.
TEST_F(Chs4KvrLoading, SetsTheStartOfTheCabAndTheSection) {
    Load();
    EXPECT_EQ(CircuitElementById(6).Closed, 0) << "the main switch starts open";
    EXPECT_FLOAT_EQ(SoundState[21], 1.0f) << "its opening sound counts as played";
    EXPECT_DOUBLE_EQ(ControlVoltage, 50.0);
    EXPECT_DOUBLE_EQ(CabEyeLateral, 0.6);
    EXPECT_DOUBLE_EQ(CabEyeForward, 8.0);
    EXPECT_DOUBLE_EQ(CabEyeHeight, 3.75);
    EXPECT_FLOAT_EQ(WiperEndAngle, 47.0f);
    EXPECT_FLOAT_EQ(LocoBrakeForceFactor, 12.0f);
    EXPECT_EQ(RearEndCockId, 9712);
    EXPECT_EQ(FrontEndCockId, 9713);
    EXPECT_EQ(BrakeValveCockId, 9721);
    // The four edges are compared as one vector so a failure shows the whole rectangle.
    EXPECT_EQ((std::vector<int16_t>{MachineRoomCabRect.Left, MachineRoomCabRect.Top, MachineRoomCabRect.Right,
                                    MachineRoomCabRect.Bottom}),
              (std::vector<int16_t>{0, 316, 80, 382}));

    // LocoSections, like Wheelsets, Handbrakes and the other registries this file reads, is
    // indexed from 1.
    const LocoSection& section = LocoSections[1];
    EXPECT_EQ(section.BatteryElement, 809);
    EXPECT_EQ(section.ChargingElement, 80312);
    EXPECT_EQ(section.PantographReservoir1, 3980);
    EXPECT_EQ(section.PantographReservoir2, 3990);
    EXPECT_FLOAT_EQ(section.TapPosition, 0.25f);
    // The 57-litre working chamber is the unit's second reservoir, the one the
    // distributor charges from the pipe and brakes from.
    EXPECT_EQ(BrakeVolumes(section.Brakes), (std::vector<float>{15, 57, 1, 0.5f, 1.5f, 15, 6, 6}));
    // Each wheelset has its own overcurrent threshold and contact.
    EXPECT_EQ(Wheelsets[1].OverloadRelay, 250112);
    // Wheelsets 1 and 6 are the first and last of the six registered; their limits differ (1860
    // against 1760), so each wheelset is shown to carry its own value.
    EXPECT_EQ(Wheelsets[1].CurrentLimit, 1860);
    EXPECT_EQ(Wheelsets[6].OverloadRelay, 250212);
    EXPECT_EQ(Wheelsets[6].CurrentLimit, 1760);
    // The first hand brake's picture need only be non-zero; the second must be the same picture.
    EXPECT_NE(Handbrakes[1].AppliedPicture, 0);
    EXPECT_EQ(Handbrakes[2].AppliedPicture, Handbrakes[1].AppliedPicture) << "the second shares the first's";

    // Controls as they start.
    struct Start {
        int32_t Id;
        int8_t Position;
    } starts[] = {{611, 2}, {456, 1}, {606, 1}, {3401, 1}, {7001, 1}, {368, 0}, {34021, 0}};
    // The control's id is streamed into the message to name the one that failed.
    for (const Start& s : starts) EXPECT_EQ(CabControlById(s.Id).Position, s.Position) << s.Id;
    EXPECT_EQ(CabControlById(414).MaxPosition, -7);
    EXPECT_EQ(CabControlById(331).MaxPosition, -3);
    EXPECT_EQ(CabControlById(611).KeyCode, 220);
    // With 38 controls registered from index 1, ids 31 and 32 fill the last two slots, after every
    // other control.
    EXPECT_EQ(CabControls[37].Id, 31) << "the disconnectors come after the devices";
    EXPECT_EQ(CabControls[38].Id, 32);
}

// With every draw 0 the rare starts all happen; with every draw 1 none does.
TEST_F(Chs4KvrLoading, RandomStartsFollowTheirDraws) {
    struct Case {
        int32_t Draw;
        int8_t Changeover, Shunt, Disconnector, Safety;
        int32_t CutOutMotors, OpenDoors, BreakersOn;
        int32_t Terminal500;  // the long strip's first terminal
    } cases[] = {
        {0, 0, 0, 0, 0, 6, 5, 0, 0},
        {1, 0, 1, 1, 1, 0, 0, 24, 500},
    };
    // Each draw value is checked on a fresh load: the state and fake engine are reset before
    // loading again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Draw);
        ResetAllState();
        InstallFakeEngine();
        LoadWithEveryDraw(c.Draw);
        EXPECT_EQ(CabControlById(330).Position, c.Changeover);
        EXPECT_EQ(CabControlById(35).Position, c.Shunt);
        EXPECT_EQ(CabControlById(31).Position, c.Disconnector);
        EXPECT_EQ(CabControlById(1503).Position, c.Safety);
        int cutOut = 0;
        // A device counts as cut out at Position 2; draw 0 leaves six of them there, draw 1 none.
        for (int32_t i = 1; i <= MachineRoomDeviceCount; ++i) cutOut += MachineRoomDevices[static_cast<std::size_t>(i)].Position == 2;
        EXPECT_EQ(cutOut, c.CutOutMotors);
        int open = 0;
        // A door counts as open at State 0, the same value the panels screen test sets to open
        // door 8.
        for (int32_t i = 1; i <= DoorCount; ++i) open += Doors[static_cast<std::size_t>(i)].State == 0;
        EXPECT_EQ(open, c.OpenDoors);
        int on = 0;
        // On is summed as a count: draw 1 leaves 24 of the 50 breakers on, draw 0 none.
        for (int32_t i = 1; i <= RelayCount; ++i) on += Relays[static_cast<std::size_t>(i)].On;
        EXPECT_EQ(on, c.BreakersOn);
        // After the wall's first 14 terminals and the case PR3's 39.
        EXPECT_EQ(TerminalPoints[54].ElementId, c.Terminal500);
    }
}

// NoAir is given together with Professional=1; six reservoirs across the network must then read
// exactly zero.
TEST_F(Chs4KvrLoading, WithoutAirEveryReservoirStartsEmpty) {
    Load({"Professional=1", "NoAir=1"});
    for (int32_t id : {902, 906, 9171, 903, 9111, 6}) EXPECT_FLOAT_EQ(ReservoirById(id).Pressure, 0.0f) << id;
}

TEST_F(Chs4KvrLoading, SchematicSheetsOnlyForAStrongComputer) {
    Load({"WeakComputer=1"});
    // With a weak computer no sheet is loaded, yet the element, wire, label and terminal records
    // are all still built, with the same 691 elements and 263 terminals as a full load.
    EXPECT_EQ(SchematicSheetCount, 0);
    EXPECT_EQ(SchematicElementCount, 691) << "every record is still there";
    EXPECT_EQ(SchematicWireCount, 2059);
    EXPECT_EQ(SchematicLabelCount, 318);
    EXPECT_EQ(TerminalPointCount, 263);

    // Resetting and reinstalling the fake engine means the second load's recorded calls hold only
    // its own texture loads.
    ResetAllState();
    InstallFakeEngine();
    Load({"WeakComputer=0"});
    ASSERT_EQ(SchematicSheetCount, 2);
    std::vector<std::string> sheets;
    // Only texture loads whose path contains the chs4kvr\\chs4_ part are kept, which picks the two
    // sheets out of every texture in load order.
    for (const FakeCall& call : FakeCallsOf("LoadTextureFromFile"))
        if (call.Text.find("chs4kvr\\chs4_") != std::string::npos) sheets.push_back(call.Text);
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[0], "data\\chs4kvr\\chs4_silov.bmp");
    // The literal is split after the \xC5 escape so the following 4 is not read as another hex
    // digit of that escape.
    EXPECT_EQ(sheets[1], "data\\chs4kvr\\chs4_52\xC5" "4.bmp");  // the Cyrillic letter in code page 1251
}

TEST_F(Chs4KvrLoading, ModelsAndTexturesComeFromTheLocomotivesFolder) {
    Load();
    std::vector<std::string> models;
    for (const FakeCall& call : FakeCallsOf("LoadModel")) models.push_back(call.Text);
    // 36 is the models count of the registration test; the first and last paths check both the
    // load order and the 001 folder set by LocNum.
    ASSERT_EQ(models.size(), 36u);
    EXPECT_EQ(models.front(), "data\\chs4kvr\\001\\kuzov.vkx");
    EXPECT_EQ(models.back(), "data\\chs4kvr\\001\\reversivka_shad.vkx");
}

// Every model, picture and sound the KVR asks for is in the generated data,
// the schematic sheets too, so a run of the shipped data finds them all.
TEST_F(Chs4KvrLoading, EveryFileItAsksForIsGenerated) {
    // The working folder is switched to the source tree's data folder so the relative paths the
    // loader asks for resolve against the shipped files; only EXPECT checks come before the
    // restore, so it runs even when one fails.
    const std::filesystem::path home = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::path(CABSIM_SOURCE_DIR) / "data");
    Load();
    std::vector<std::string> asked;
    for (const FakeCall& call : Fake.Calls)
        if (call.Name == "LoadModel" || call.Name == "LoadTextureFromFile" || call.Name == "LoadTGATexture")
            asked.push_back(call.Text);
    // The floor of 100 files keeps the readable check below from passing when the call filter
    // matches nothing.
    EXPECT_GT(asked.size(), 100u);
    for (const std::string& file : asked) EXPECT_TRUE(FileIsReadable(file)) << file;
    // Sounds are checked by their fixed paths rather than from recorded calls.
    for (const char* sound : {"Data\\sound\\chs4\\ezda.wav", "Data\\sound\\chs4\\perestuk.wav",
                              "Data\\sound\\chs4\\brake_scr.wav", "Data\\sound\\ventTD.wav", "Data\\sound\\ventVU.wav",
                              "Data\\sound\\gvon.wav", "Data\\sound\\gvoff.wav", "Data\\sound\\chs4kvr\\svistok.wav",
                              "Data\\sound\\PSpshik.wav", "Data\\sound\\VspomKompr.wav", "Data\\sound\\trans.wav",
                              "Data\\sound\\kompressor.wav", "Data\\sound\\chs4kvr\\tifon.wav",
                              "Data\\sound\\chs4kvr\\ted.wav", "Data\\sound\\chs4kvr\\tumbler.wav"})
        EXPECT_TRUE(FileIsReadable(sound)) << sound;
    // On failure the first recorded missing file, at index 1, is printed.
    EXPECT_EQ(MissingFileCount, 0) << (MissingFileCount > 0 ? MissingFiles[1] : "");
    std::filesystem::current_path(home);
}

}  // namespace
