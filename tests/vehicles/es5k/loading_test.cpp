// The 2ES5K's load on the fake engine: what it registers, in which order,
// how its random starts fall and the running order it is put in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <tuple>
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
#include "vehicles/es5k/es5k.h"

namespace {

// Fixture helpers that load the 2ES5K and read back the fake engine's recorded calls. A test that
// loads more than once in one body resets the state and reinstalls the fake engine itself before
// each load.
class Es5kLoading : public FreshEngineTest {
protected:
    // The shell sets the KLUB's fitting from the number before the load.
    static void Load(const std::vector<std::string>& settings = {}, const char* number = "001") {
        // The number goes in as a LocNum settings line ahead of any extra lines. All lines are
        // parsed and applied before anything is fitted or loaded.
        std::vector<std::string> lines = {std::string("LocNum=") + number};
        lines.insert(lines.end(), settings.begin(), settings.end());
        ParseSettingsLines(lines);
        ApplySettings();
        int n = std::atoi(number);
        // Numbers 57 to 71 inclusive clear KlubFitted and set Klub2Fitted. Any other number sets
        // KlubFitted and clears Klub2Fitted. For example, "001" reads as 1 and "72" as 72, and
        // both fit the KLUB.
        KlubFitted = n >= 57 && n <= 71 ? 0 : 1;
        Klub2Fitted = KlubFitted ? 0 : 1;
        // The supply and return elements are added before the unit's own. That is why the element
        // count checked later includes the shell's two.
        AddSupplyAndReturnElements();
        es5k_LoadResources();
    }

    // Every draw of the load, reseeds included, answers value.
    static void LoadWithEveryDraw(int32_t value, const std::vector<std::string>& settings = {}) {
        // The seed is fixed and the 200 equal draws are queued before Load runs, so every draw the
        // load makes finds them already in place.
        FixRandomizeSeed(1);
        ScriptRandomDraws(std::vector<int32_t>(200, value));
        Load(settings);
    }

    // Gives the Text of each recorded call to the named procedure, in call order. For the load
    // procedures checked here, that text is the file path.
    static std::vector<std::string> Calls(const char* procedure) {
        std::vector<std::string> files;
        for (const FakeCall& call : FakeCallsOf(procedure)) files.push_back(call.Text);
        return files;
    }
};

// Every draw is 1, so no rare start happens. The counts below are the plain registry sizes after
// one load.
TEST_F(Es5kLoading, RegistersTheLocomotivesEquipment) {
    LoadWithEveryDraw(1);
    struct Count {
        const char* What;
        int64_t Actual;
        int64_t Expected;
    } counts[] = {
        {"circuit elements with the shell's two", SchematicElementCount, 1210},
        {"links", CircuitLinkCount, 321},
        {"strokes", SchematicWireCount, 3394},
        {"reservoirs", ReservoirCount, 6},
        {"cocks", CabSwitchCount, 3},
        {"gauges", GaugeCount, 11},
        {"terminal entries", TerminalPointCount, 392},
        {"models", LocoModelCount, 20},
        {"textures", LocoTextureCount, 11},
        {"sections", SectionCount, 2},
        {"bogies", BogieCount, 4},
        {"wheelsets", WheelsetCount, 8},
        {"hand brakes", HandbrakeCount, 2},
        {"cab views", CabViewCount, 7},
        {"schematic sheets", SchematicSheetCount, 2},
        {"breakers", RelayCount, 40},
        {"cab controls: 22 keyed, 6 vestibule switches", CabControlCount, 28},
        {"relay-panel devices", MachineRoomDeviceCount, 62},
        {"labels", SchematicLabelCount, 0},
        {"heated elements", HeatedElementCount, 0},
        {"fault candidates", FaultCandidateCount, 0},
    };
    // Each mismatch is reported with its What label, so a failing check names the registry rather
    // than just two numbers.
    for (const Count& count : counts) EXPECT_EQ(count.Actual, count.Expected) << count.What;

    // The order the later steps rely on.
    std::vector<int32_t> reservoirs;
    // The registries are 1-based: slots 1 to the count hold the entries. The reservoir ids come
    // out in rising order 1, 2, 8, 17, 91, 92.
    for (int32_t i = 1; i <= ReservoirCount; ++i) reservoirs.push_back(Reservoirs[static_cast<std::size_t>(i)].Id);
    EXPECT_EQ(reservoirs, (std::vector<int32_t>{1, 2, 8, 17, 91, 92}));
    // The cab switches sit in the order rear end, brake valve, front end. The next line checks
    // that the three cock ids name exactly these slots: 3, 1, 2.
    EXPECT_EQ((std::vector<int32_t>{CabSwitches[1].Id, CabSwitches[2].Id, CabSwitches[3].Id}),
              (std::vector<int32_t>{3, 1, 2}));
    EXPECT_EQ(std::vector<int32_t>({RearEndCockId, BrakeValveCockId, FrontEndCockId}), std::vector<int32_t>({3, 1, 2}));
    // The breakers run from element 1962101 in slot 1 to 1964602 in slot 40, with slot 2 following
    // slot 1's id by one.
    EXPECT_EQ(Relays[1].ElementId, 1962101);
    EXPECT_EQ(Relays[2].ElementId, 1962102);
    EXPECT_EQ(Relays[40].ElementId, 1964602);
    // Slot 22 is the last keyed control and slot 23 the first vestibule switch. This matches the
    // 22 + 6 split named in the count table.
    EXPECT_EQ(CabControls[22].Id, 32112);
    EXPECT_EQ(CabControls[23].Id, 19111);
    EXPECT_EQ(CabControls[28].Id, 19132);
    // Devices: the section-1 one, then its twin; view 6 has 32, view 7 30.
    EXPECT_EQ(MachineRoomDevices[1].ElementId, 1201134);
    EXPECT_EQ(MachineRoomDevices[1].Inverted, 1);
    EXPECT_EQ(MachineRoomDevices[2].ElementId, 1201234);
    EXPECT_EQ(MachineRoomDevices[2].View, 7);
    EXPECT_EQ(MachineRoomDevices[62].ElementId, 1248112);
    int onView6 = 0;
    // Each comparison adds 1 for a device on view 6. So 32 of the 62 are on view 6, leaving 30 for
    // view 7.
    for (int32_t i = 1; i <= MachineRoomDeviceCount; ++i) onView6 += MachineRoomDevices[static_cast<std::size_t>(i)].View == 6;
    EXPECT_EQ(onView6, 32);
}

TEST_F(Es5kLoading, SetsItsConstantsSectionsAndGauges) {
    Load();
    EXPECT_EQ(CabLampColour, 0xDDFFFFu);
    EXPECT_DOUBLE_EQ(CabEyeForward, 6.62);
    EXPECT_FLOAT_EQ(LocoBrakeForceFactor, 16.0f);
    EXPECT_EQ((std::vector<int16_t>{MachineRoomWalkRect.Left, MachineRoomWalkRect.Top, MachineRoomWalkRect.Right,
                                    MachineRoomWalkRect.Bottom}),
              (std::vector<int16_t>{418, 170, 465, 310}));
    EXPECT_EQ(LocoSections[1].BatteryElement, 150601);
    EXPECT_EQ(LocoSections[1].ChargingElement, 20101);
    EXPECT_EQ(LocoSections[2].BatteryElement, 150602);
    EXPECT_EQ(LocoSections[2].ChargingElement, 20102);
    // Section 1's body is the second model slot. Section 2's body comes from a separate model
    // load, so only its being non-zero is checked.
    EXPECT_EQ(LocoSections[1].BodyModel, LocoModels[2]);
    EXPECT_EQ(LocoSections[2].BodyTexture, LocoTextures[2]);
    EXPECT_NE(LocoSections[2].BodyModel, 0);
    // Integer division (w + 1) / 2 pairs the wheelsets onto bogies: 1,1,2,2,3,3,4,4. All eight use
    // reservoir 17 as their brake cylinder.
    for (int32_t w = 1; w <= 8; ++w) {
        EXPECT_EQ(Wheelsets[static_cast<std::size_t>(w)].BrakeCylinderId, 17) << w;
        EXPECT_EQ(Wheelsets[static_cast<std::size_t>(w)].BogieNumber, (w + 1) / 2) << w;
    }
    EXPECT_EQ(Bogies[3].SectionNumber, 2);
    // Gauges 8 to 11 follow the vestibule panels' values.
    Es5kPanelGauge3 = 20.0f;
    EXPECT_FLOAT_EQ(Gauges[10].Value.Read(), 20.0f);
    // ReservoirIndex turns reservoir id 8 into its slot. Gauge 3 shows that reservoir's current
    // pressure when read.
    Reservoirs[static_cast<std::size_t>(ReservoirIndex.Slot(8))].Pressure = 6.5f;
    EXPECT_FLOAT_EQ(Gauges[3].Value.Read(), 6.5f);
    // The display's render texture is made at the end.
    EXPECT_NE(Es5kDisplayTexture, 0);
    ASSERT_FALSE(FakeCallsOf("CreateTextureToRenderIn").empty());
}

TEST_F(Es5kLoading, TheKlubOrTheSimplerCabSignalByNumber) {
    struct Case {
        const char* Number;
        const char* Model9;
        const char* Texture4;
    } cases[] = {{"57", "data\\2es5k\\57\\alsmu.vkx", "data\\2es5k\\57\\alsmu.bmp"},
                 {"71", "data\\2es5k\\71\\alsmu.vkx", "data\\2es5k\\71\\alsmu.bmp"},
                 {"56", "data\\2es5k\\56\\saut.vkx", "data\\2es5k\\56\\saut.bmp"},
                 {"72", "data\\2es5k\\72\\saut.vkx", "data\\2es5k\\72\\saut.bmp"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Number);
        // Each number starts from a reset state and a new fake engine. This way the recorded calls
        // and counts checked belong to this number's load alone.
        ResetAllState();
        InstallFakeEngine();
        Load({}, c.Number);
        std::vector<std::string> models = Calls("LoadModel");
        // The indices are 0-based, so models[8] is the ninth load. For 57 and 71 that is alsmu
        // from the number's folder; for 56 and 72 it is saut. Index 16 is saut for every number,
        // and index 20, the last, is section 2's body.
        ASSERT_EQ(models.size(), 21u) << "20 slots and section 2's body";
        EXPECT_EQ(models[8], c.Model9);
        EXPECT_EQ(models[9], "data\\2es5k\\msud.vkx");
        EXPECT_EQ(models[16], std::string("data\\2es5k\\") + c.Number + "\\saut.vkx");
        EXPECT_EQ(models[20], std::string("data\\2es5k\\") + c.Number + "\\2es5k_b.vkx");
        std::vector<std::string> textures;
        // Only textures from the number's own folder, or with msud in the path, are kept. Shared
        // textures therefore never enter the list searched below.
        for (const std::string& file : Calls("LoadTextureFromFile"))
            if (file.find("\\" + std::string(c.Number) + "\\") != std::string::npos || file.find("msud") != std::string::npos)
                textures.push_back(file);
        // Each TGA load is put in after the first kept file. With several TGA loads, the later
        // ones end up nearest the front. The check below searches the whole list, so only the
        // total size depends on this.
        for (const FakeCall& call : FakeCallsOf("LoadTGATexture")) textures.insert(textures.begin() + 1, call.Text);
        ASSERT_GE(textures.size(), 4u);
        EXPECT_NE(std::find(textures.begin(), textures.end(), c.Texture4), textures.end());
    }
}

TEST_F(Es5kLoading, AWeakComputerGetsNoSheetButEveryRecord) {
    Load({"WeakComputer=1"});
    // A weak computer skips only the schematic sheets. Elements, strokes, cab views and breakers
    // are all still registered.
    EXPECT_EQ(SchematicSheetCount, 0);
    EXPECT_EQ(SchematicElementCount, 1210);
    EXPECT_EQ(SchematicWireCount, 3394);
    EXPECT_EQ(CabViewCount, 7);
    EXPECT_EQ(RelayCount, 40);
}

TEST_F(Es5kLoading, TheTerminalEntriesComeInPairsOfTheTwoRelayPanels) {
    Load();
    ASSERT_EQ(TerminalPointCount, 392);
    // Entries 2k-1 and 2k form pair k. The first is on view 6 and the second at the same X and Y
    // on view 7, and both have radius 7.
    for (int32_t k = 1; k <= 196; ++k) {
        const TerminalPoint& a = TerminalPoints[static_cast<std::size_t>(2 * k - 1)];
        const TerminalPoint& b = TerminalPoints[static_cast<std::size_t>(2 * k)];
        ASSERT_EQ(std::make_tuple(a.X, a.Y, int{a.View}, int{a.Radius}), std::make_tuple(b.X, b.Y, 6, 7)) << k;
        EXPECT_EQ(b.View, 7) << k;
        EXPECT_EQ(b.Radius, 7) << k;
    }
    struct Row {
        int32_t Position;
        int16_t X, Y;
        int32_t Element6, Element7;
    } rows[] = {{1, 52, 56, 15401, 15402}, {2, 50, 72, 15391, 15392}, {195, 933, 2239, 3129, 3129},
                {196, 932, 2269, 3128, 3128}};
    for (const Row& r : rows) {
        const TerminalPoint& a = TerminalPoints[static_cast<std::size_t>(2 * r.Position - 1)];
        const TerminalPoint& b = TerminalPoints[static_cast<std::size_t>(2 * r.Position)];
        EXPECT_EQ(std::make_tuple(a.X, a.Y, a.ElementId, b.ElementId), std::make_tuple(r.X, r.Y, r.Element6, r.Element7));
    }
    int unregistered = 0;
    for (int32_t i = 1; i <= TerminalPointCount; ++i) {
        int32_t id = TerminalPoints[static_cast<std::size_t>(i)].ElementId;
        // An entry counts as unregistered when its element is neither the return element nor in
        // the circuit element index. 102 of the 392 entries are.
        unregistered += id != ReturnElementId && !CircuitElementIndex.Contains(id);
    }
    EXPECT_EQ(unregistered, 102) << "they stay in the table and join nothing";
}

// With every draw 0 the rare starts all happen; with every draw 1 none does.
// The ready state puts it in running order whatever the draws gave.
TEST_F(Es5kLoading, RandomStartsAndTheReadyState) {
    // With draw 0, the front end cock is at 0, both hand brakes are applied and no breaker is on.
    // With draw 1, the cock is at 1, no brake is applied and all 40 breakers are on. The rear end
    // and brake valve cocks come out the same either way.
    struct Case {
        int32_t Draw;
        int8_t FrontEndCock;
        int Applied, BreakersOn;
    } cases[] = {{0, 0, 2, 0}, {1, 1, 0, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Draw);
        ResetAllState();
        InstallFakeEngine();
        LoadWithEveryDraw(c.Draw);
        // The cocks are looked up by id, not by slot: 2 is the front end, 3 the rear end and 1 the
        // brake valve.
        EXPECT_EQ(CabSwitchById(2).State, c.FrontEndCock);
        EXPECT_EQ(CabSwitchById(3).State, 0);
        EXPECT_EQ(CabSwitchById(1).State, 1);
        int applied = 0, on = 0;
        for (int32_t i = 1; i <= HandbrakeCount; ++i) applied += Handbrakes[static_cast<std::size_t>(i)].Applied;
        for (int32_t i = 1; i <= RelayCount; ++i) on += Relays[static_cast<std::size_t>(i)].On;
        EXPECT_EQ(applied, c.Applied);
        EXPECT_EQ(on, c.BreakersOn);
        // The six vestibule switches load at position 0 whatever the draws are.
        for (int32_t id : {19111, 19112, 19121, 19122, 19131, 19132}) EXPECT_EQ(CabControlById(id).Position, 0) << id;

        // The ready state opens nothing at the rear end. It releases every hand brake, turns every
        // breaker on and sets the vestibule switches to 1.
        es5k_SetReadyState();
        EXPECT_EQ(CabSwitchById(2).State, 0);
        EXPECT_EQ(CabSwitchById(3).State, 0) << "the rear end cock stays closed";
        for (int32_t i = 1; i <= HandbrakeCount; ++i) EXPECT_EQ(Handbrakes[static_cast<std::size_t>(i)].Applied, 0);
        for (int32_t i = 1; i <= RelayCount; ++i) EXPECT_EQ(Relays[static_cast<std::size_t>(i)].On, 1) << i;
        for (int32_t id : {19111, 19112, 19121, 19122, 19131, 19132}) EXPECT_EQ(CabControlById(id).Position, 1) << id;
        // The keyed controls keep their registered positions.
        for (int32_t id : {195612, 193112, 31112, 32112}) EXPECT_EQ(CabControlById(id).Position, 1) << id;
        for (int32_t id : {19201, 19205, 192021, 5}) EXPECT_EQ(CabControlById(id).Position, 0) << id;
    }
}

TEST_F(Es5kLoading, EveryBreakerCarriesLoad100AndItsOwnClickSetting) {
    Load();
    for (int32_t i = 1; i <= RelayCount; ++i) {
        const Relay& relay = Relays[static_cast<std::size_t>(i)];
        // Each breaker's circuit element, found through its ElementId, carries load 100, and every
        // breaker is of kind 3.
        EXPECT_EQ(CircuitElementById(relay.ElementId).Load, 100) << relay.ElementId;
        EXPECT_EQ(relay.Kind, 3);
    }
    // MaxPosition encodes the travel: 0 is a push button, 2 gives steps up to 2, and the negative
    // -2 gives steps 0, 1, 2 that wrap around.
    EXPECT_EQ(CabControlById(19203).MaxPosition, 0) << "a push button";
    EXPECT_EQ(CabControlById(192021).MaxPosition, 2);
    EXPECT_EQ(CabControlById(19131).MaxPosition, -2) << "steps 0, 1, 2 and round";
    EXPECT_EQ(CabControlById(19201).ClickSound, 1);
    EXPECT_EQ(CabControlById(195912).ClickSound, 0);
    EXPECT_EQ(CabControlById(195912).KeyCode, 32);
    // The last vestibule switch shares its third picture, index 2, with the first. Machine-room
    // devices 62 and 1 likewise share their fourth picture.
    EXPECT_EQ(CabControlById(19132).Pictures[2], CabControlById(19111).Pictures[2]);
    EXPECT_NE(CabControlById(19111).Pictures[2], 0);
    EXPECT_EQ(MachineRoomDevices[62].Pictures[3], MachineRoomDevices[1].Pictures[3]);
}

}  // namespace
