// The ChS4's load: what it registers, in which order, how its random start
// states fall, its running order and what it frees.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "circuits/circuit_model.h"
#include "dynamics/brake_valves.h"
#include "dynamics/cab_controls.h"
#include "dynamics/traction_step.h"
#include "dynamics/train_brakes.h"
#include "platform/cp1251.h"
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
#include "vehicles/chs4/chs4.h"
#include "vehicles/chs4/loader.h"

namespace {

// The fresh setup also clears the scripted draws after each test, so a test
// that scripts them leaves no draws behind for the next one.
class Chs4Loading : public FreshEngineTest {
protected:
    static void Load(const std::vector<std::string>& settings = {}) {
        std::vector<std::string> lines = {"LocNum=001"};
        lines.insert(lines.end(), settings.begin(), settings.end());
        ParseSettingsLines(lines);
        ApplySettings();
        AddSupplyAndReturnElements();  // as the initialisation does before the vehicle
        chs4_LoadResources();
    }

    // Every draw of the load, reseeds included, answers value.
    static void LoadWithEveryDraw(int32_t value) {
        FixRandomizeSeed(1);
        ScriptRandomDraws(std::vector<int32_t>(2000, value));
        Load();
    }
};

int32_t TerminalElementAt(int16_t x, int16_t y, int8_t view) {
    for (int32_t i = 1; i <= TerminalPointCount; ++i) {
        const TerminalPoint& point = TerminalPoints[static_cast<std::size_t>(i)];
        if (point.X == x && point.Y == y && point.View == view) return point.ElementId;
    }
    return -1;
}

TEST_F(Chs4Loading, RegistersTheLocomotivesEquipment) {
    FixRandomizeSeed(1);
    ScriptRandomDraws(std::vector<int32_t>(2000, 1));  // no miswired terminals
    Load();
    struct Count {
        const char* What;
        int64_t Actual;
        int64_t Expected;
    };
    const Count counts[] = {
        {"cab controls", CabControlCount, 37},
        {"cab switches", CabSwitchCount, 37},
        {"reservoirs, 14 of them the valves' own", ReservoirCount, 32},
        {"air valves", AirValveCount, 14},
        {"gauges", GaugeCount, 10},
        {"breakers", RelayCount, 50},
        {"terminal points", TerminalPointCount, 428},
        {"fault candidates", FaultCandidateCount, 103},
        {"cab views", CabViewCount, 25},
        {"auxiliary machines", AuxMachineCount, 11},
        {"machine-room devices", MachineRoomDeviceCount, 63},
        {"doors", DoorCount, 13},
        {"sections", SectionCount, 1},
        {"bogies", BogieCount, 2},
        {"wheelsets", WheelsetCount, 6},
        {"hand brakes", HandbrakeCount, 2},
        {"heated elements", HeatedElementCount, 19},
        {"vehicle models", LocoModelCount, 1},
        {"tap-drive pictures", LocoTextureCount, 8},
        {"schematic sheets", SchematicSheetCount, 2},
    };
    for (const Count& count : counts) EXPECT_EQ(count.Actual, count.Expected) << count.What;

    int terminalsOfView[13] = {};
    for (int32_t i = 1; i <= TerminalPointCount; ++i) ++terminalsOfView[TerminalPoints[static_cast<std::size_t>(i)].View];
    EXPECT_EQ(terminalsOfView[3], 114);
    EXPECT_EQ(terminalsOfView[4], 35);
    EXPECT_EQ(terminalsOfView[5], 43);
    EXPECT_EQ(terminalsOfView[8], 144);
    EXPECT_EQ(terminalsOfView[11], 16);
    EXPECT_EQ(terminalsOfView[12], 76);
    int radiusNine = 0;
    for (int32_t i = 1; i <= TerminalPointCount; ++i) radiusNine += TerminalPoints[static_cast<std::size_t>(i)].Radius == 9;
    EXPECT_EQ(radiusNine, 348);
}

TEST_F(Chs4Loading, RecordsFollowTheRegistrationOrder) {
    Load();
    EXPECT_EQ(CabSwitches[1].Id, 9712);
    EXPECT_EQ(CabSwitches[2].Id, 9713);
    EXPECT_EQ(CabSwitches[37].Id, 9951);
    EXPECT_EQ(RearEndCockId, 9712);
    EXPECT_EQ(FrontEndCockId, 9713);
    EXPECT_EQ(BrakeValveCockId, 9721);

    // The breakers of the wall behind cab 1 first, then by ascending id.
    EXPECT_EQ(Relays[1].ElementId, 15010);
    EXPECT_EQ(Relays[2].ElementId, 15020);
    for (int32_t i = 4; i <= RelayCount; ++i)
        EXPECT_LT(Relays[static_cast<std::size_t>(i) - 1].ElementId, Relays[static_cast<std::size_t>(i)].ElementId)
            << "breaker " << i;

    // Reservoirs in table order; each valve registers its own reservoir.
    EXPECT_EQ(Reservoirs[1].Id, 377);
    EXPECT_EQ(Reservoirs[18].Id, 6);
    EXPECT_EQ(Reservoirs[19].Id, 4711);
    EXPECT_FLOAT_EQ(ReservoirById(3980).Volume, 5.0f);
    EXPECT_FLOAT_EQ(ReservoirById(3990).Volume, 5.0f);
    EXPECT_FLOAT_EQ(ReservoirById(1580).Volume, 1.0f);
    EXPECT_FLOAT_EQ(ReservoirById(902).Pressure, 9.0f);

    // The pressure switches close their elements at the pressures given.
    struct Switch {
        int32_t Reservoir;
        float Pressure;
        int32_t Element;
    };
    for (const Switch& expected : {Switch{377, 3.8f, 37712}, Switch{906, 6.9f, 63}, Switch{6, 2.0f, 6}}) {
        const Reservoir& reservoir = ReservoirById(expected.Reservoir);
        EXPECT_FLOAT_EQ(reservoir.SwitchOnPressure, expected.Pressure) << expected.Reservoir;
        EXPECT_EQ(reservoir.SwitchedElement, expected.Element) << expected.Reservoir;
    }

    EXPECT_EQ(CabControls[1].Id, 368);
    EXPECT_EQ(CabControls[35].Id, 366);
    EXPECT_EQ(CabControls[36].Id, 31);  // with the machine room
    EXPECT_EQ(CabControls[37].Id, 32);
    EXPECT_EQ(CabControlById(611).KeyCode, 220);
    EXPECT_EQ(CabControlById(414).MaxPosition, -7);
    EXPECT_EQ(CabControlById(3401).Position, 1);
    EXPECT_EQ(CabControlById(396).ClickSound, 1);
    EXPECT_EQ(CabControlById(368).ClickSound, 0);
    // Controls showing the same picture share its texture.
    EXPECT_EQ(CabControlById(396).Pictures[0], CabControlById(368).Pictures[0]);
    EXPECT_NE(CabControlById(414).Pictures[7], 0);
    EXPECT_EQ(CabControlById(368).Pictures[3], 0);

    EXPECT_EQ(FaultCandidates[14].ElementId, 484);
    EXPECT_EQ(FaultCandidates[14].FaultKind, 2);
    EXPECT_EQ(FaultCandidates[99].ElementId, 484);
    EXPECT_EQ(FaultCandidates[99].FaultKind, 0);

    // Wheelsets 2 to 6, bogie 2 and the second hand brake take the first
    // record's pictures.
    EXPECT_NE(Wheelsets[1].Picture, 0);
    EXPECT_EQ(Wheelsets[6].Picture, Wheelsets[1].Picture);
    EXPECT_EQ(Bogies[2].Picture, Bogies[1].Picture);
    EXPECT_EQ(Handbrakes[2].AppliedPicture, Handbrakes[1].AppliedPicture);
    EXPECT_EQ(Doors[5].Picture, Doors[1].Picture);
    EXPECT_EQ(CabViews[16].Texture, CabViews[13].Texture);

    // Gauge 10 shows the unit's auxiliary-winding voltage.
    chs4::AuxWindingVoltage = 17.5f;
    EXPECT_FLOAT_EQ(Gauges[10].Value.Read(), 17.5f);
    EXPECT_FLOAT_EQ(Gauges[1].Value.Read(), 9.0f);
}

TEST_F(Chs4Loading, SetsTheSectionAndTheCabConstants) {
    Load();
    const LocoSection& section = LocoSections[1];
    EXPECT_EQ(section.BatteryElement, 809);
    EXPECT_EQ(section.ChargingElement, 80312);
    EXPECT_FLOAT_EQ(section.BatteryCapacity, 5760000.0f);
    EXPECT_EQ(section.PantographElement1, 1);
    EXPECT_EQ(section.PantographReservoir2, 3990);
    EXPECT_EQ(section.PantographPicX2, 757);
    EXPECT_FLOAT_EQ(section.TapPosition, 0.25f);
    // The ChS4 puts its 57-litre working chamber last, in the freight
    // distributor's place, and leaves the second reservoir at 78.
    EXPECT_EQ(BrakeVolumes(section.Brakes), (std::vector<float>{15, 78, 1, 0.5f, 1.5f, 15, 6, 57}));
    EXPECT_FLOAT_EQ(WheelSlipThreshold, 15.0f);
    EXPECT_EQ(Wheelsets[4].MotorElement, 53);
    EXPECT_EQ(Wheelsets[4].BrakeCylinderId, 9116);
    EXPECT_EQ(Wheelsets[4].BogieNumber, 2);
    EXPECT_EQ(Wheelsets[1].PictureRadius, 20);  // 64 px at 0.625

    EXPECT_DOUBLE_EQ(CabEyeForward, 7.8);
    EXPECT_FLOAT_EQ(WiperEndAngle, 50.0f);
    EXPECT_FLOAT_EQ(LocoBrakeForceFactor, 12.0f);
    EXPECT_DOUBLE_EQ(ControlVoltage, 50.0);
    EXPECT_EQ(MachineRoomCabRect.Bottom, 383);
    EXPECT_EQ(MachineRoomWalkRect.Left, 127);
    EXPECT_EQ(CabViews[25].Parent, 255);
    EXPECT_EQ(SoundState[21].load(), 1.0f);
}

// Each kind of random start, with every draw answering the same value.
TEST_F(Chs4Loading, RandomStartsFollowTheirDraws) {
    struct Case {
        const char* Name;
        int32_t Draw;
        int8_t Cock983;           // Random(20): open unless the draw is 0
        int8_t FrontEndCock;      // -Random(20): shut unless the draw is 1
        int8_t Control201;        // Random(20), clipped to 1
        int8_t Control330;        // 0, or Random(2) when Random(20) is 0
        int8_t Control8193;       // Random(2) after a reseed
        int8_t Breaker15010;
        int32_t MiswiredTerminal;  // the element at (691, 53) on view 4
        int32_t Terminals;
        int8_t Disconnector;      // position 2 when Random(20) is 0
        uint8_t Door1;
        uint8_t Handbrake1;       // applied when Random(3) is 0
    };
    const Case cases[] = {
        {"every draw 0", 0, 0, 0, 0, 0, 0, 0, 551, 428, 2, 0, 1},
        {"every draw 1", 1, 1, 1, 1, 0, 1, 1, 551, 428, 0, 1, 0},
        {"every draw 3", 3, 1, 0, 1, 0, 1, 1, 320, 434, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ResetAllState();
        InstallFakeEngine();
        LoadWithEveryDraw(c.Draw);
        EXPECT_EQ(CabSwitchById(983).State, c.Cock983);
        EXPECT_EQ(CabSwitchById(9713).State, c.FrontEndCock);
        EXPECT_EQ(CabSwitchById(9712).State, 0);
        EXPECT_EQ(CabControlById(201).Position, c.Control201);
        EXPECT_EQ(CabControlById(330).Position, c.Control330);
        EXPECT_EQ(CabControlById(8193).Position, c.Control8193);
        EXPECT_EQ(Relays[1].On, c.Breaker15010);
        EXPECT_EQ(Relays[5].On, c.Breaker15010 > 0 ? 1 : 0);  // 2680
        EXPECT_EQ(Relays[6].On, 0);                           // 2720 starts off
        EXPECT_EQ(TerminalElementAt(691, 53, 4), c.MiswiredTerminal);
        EXPECT_EQ(TerminalPointCount, c.Terminals);
        EXPECT_EQ(MachineRoomDevices[13].ElementId, 710212);
        EXPECT_EQ(MachineRoomDevices[13].Position, c.Disconnector);
        EXPECT_EQ(Doors[1].State, c.Door1);
        EXPECT_EQ(Doors[3].State, 1);
        EXPECT_EQ(Handbrakes[1].Applied, c.Handbrake1);
    }
}

// A deferred start is drawn just before the next reseed, after the controls
// that follow it in the table: the emergency changeover 330 is drawn after
// the rectifier shunts, and takes Random(2) only when its Random(20) is 0.
TEST_F(Chs4Loading, DeferredStartIsDrawnBeforeTheReseed) {
    using chs4::StartDraw;
    const chs4::CabControlRow rows[] = {
        {1, 1, StartDraw::Random20, 0, 1, 0, 0, 0, 1.0f, false, {}},
        {2, 0, StartDraw::Deferred, 0, 2, 0, 0, 0, 1.0f, false, {}},
        {3, 1, StartDraw::Random20, 0, 1, 0, 0, 0, 1.0f, false, {}},
        {4, 0, StartDraw::ReseededRandom2, 0, 1, 0, 0, 0, 1.0f, false, {}},
    };
    FixRandomizeSeed(1);
    ScriptRandomDraws({7, 0, 0, 1, 0});  // 1, 3, then 2's Random(20) and Random(2), then 4
    chs4::RegisterCabControls(rows);
    EXPECT_EQ(CabControlById(1).Position, 1);
    EXPECT_EQ(CabControlById(3).Position, 0);
    EXPECT_EQ(CabControlById(2).Position, 1);
    EXPECT_EQ(CabControlById(4).Position, 0);
}

TEST_F(Chs4Loading, WithoutAirEveryReservoirStartsEmpty) {
    AddReservoir(1, 78.0f, 5.0f);  // registered before the locomotive
    Load({"Professional=1", "NoAir=1"});  // training without air is a professional setting
    for (int32_t i = 1; i <= ReservoirCount; ++i)
        EXPECT_EQ(Reservoirs[static_cast<std::size_t>(i)].Pressure, 0.0f) << Reservoirs[static_cast<std::size_t>(i)].Id;
    chs4_SetReadyState();
    EXPECT_FLOAT_EQ(ReservoirById(902).Pressure, 9.0f);
    EXPECT_FLOAT_EQ(ReservoirById(906).Pressure, 0.0f);
}

TEST_F(Chs4Loading, SchematicSheetsOnlyForAStrongComputer) {
    Load({"WeakComputer=1"});
    EXPECT_EQ(SchematicSheetCount, 0);

    ResetAllState();
    InstallFakeEngine();
    Load({"WeakComputer=0"});
    ASSERT_EQ(SchematicSheetCount, 2);
    std::vector<std::string> sheets;
    for (const FakeCall& call : FakeCallsOf("LoadTextureFromFile"))
        if (call.Text.find("chs4\\chs4_") != std::string::npos) sheets.push_back(call.Text);
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[0], "data\\chs4\\chs4_silov.bmp");
    EXPECT_EQ(sheets[1], "data\\chs4\\chs4_52\xC5" "4.bmp");  // the Cyrillic letter in code page 1251
}

TEST_F(Chs4Loading, ReadyStatePutsTheLocomotiveInRunningOrder) {
    AddCircuitElement(3281, 3281, 0, 1, 0, 0, 0, 0);  // the interlock of door 1
    LoadWithEveryDraw(0);  // every rare start: doors open, breakers off, brakes on
    ASSERT_EQ(CircuitElementById(3281).Closed, 0);
    CabControl* controller = FindCabControl(34021);
    controller->Position = 5;
    FindCabControl(3401)->Position = 0;
    LocoSections[1].TapPosition = 7.5f;
    chs4::TapDrivePhase = 35;
    FindReservoir(902)->Pressure = 2.0f;
    std::vector<int8_t> positionsBefore;
    for (const MachineRoomDevice& device : MachineRoomDevices) positionsBefore.push_back(device.Position);

    chs4_SetReadyState();

    EXPECT_FLOAT_EQ(ReservoirById(902).Pressure, 9.0f);
    for (int32_t i = 1; i <= RelayCount; ++i) {
        EXPECT_EQ(Relays[static_cast<std::size_t>(i)].On, 1) << Relays[static_cast<std::size_t>(i)].ElementId;
        EXPECT_EQ(Relays[static_cast<std::size_t>(i)].Armed, 1);
    }
    for (int32_t i = 1; i <= DoorCount; ++i) EXPECT_EQ(Doors[static_cast<std::size_t>(i)].State, 1) << "door " << i;
    EXPECT_EQ(CircuitElementById(3281).Closed, 1);
    EXPECT_EQ(Handbrakes[1].Applied, 0);
    EXPECT_EQ(Handbrakes[2].Applied, 0);

    const std::vector<int32_t> shut = {9713, 9991, 9993, 99913, 99911, 1002, 1021, 9932, 9931, 99912, 9721, 9712};
    for (int32_t i = 1; i <= CabSwitchCount; ++i) {
        const CabSwitch& cabSwitch = CabSwitches[static_cast<std::size_t>(i)];
        bool isShut = std::find(shut.begin(), shut.end(), cabSwitch.Id) != shut.end();
        EXPECT_EQ(cabSwitch.State, isShut ? 0 : 1) << cabSwitch.Id;
    }

    struct Position {
        int32_t Control;
        int8_t Expected;
    };
    for (const Position& p : {Position{1503, 1}, Position{330, 0}, Position{31, 1}, Position{32, 1}, Position{35, 1},
                              Position{36, 1}, Position{201, 1}, Position{8191, 1}, Position{34021, 5},
                              Position{3401, 0}})
        EXPECT_EQ(CabControlById(p.Control).Position, p.Expected) << p.Control;
    const std::vector<int32_t> disconnectors = {710212, 710112, 710312, 1710212, 1710112, 1710312};
    for (int32_t i = 1; i <= MachineRoomDeviceCount; ++i) {
        const MachineRoomDevice& device = MachineRoomDevices[static_cast<std::size_t>(i)];
        bool free = std::find(disconnectors.begin(), disconnectors.end(), device.ElementId) != disconnectors.end();
        EXPECT_EQ(device.Position, free ? -1 : positionsBefore[static_cast<std::size_t>(i)]) << device.ElementId;
    }
    EXPECT_EQ(MachineRoomDevices[13].Position, -1);  // 710212, drawn in position 2
    EXPECT_FLOAT_EQ(LocoSections[1].TapPosition, 7.5f);
    EXPECT_EQ(chs4::TapDrivePhase, 35);
}

TEST_F(Chs4Loading, FreesItsModelsAndThreeTextures) {
    Load();
    std::vector<double> models = {
        double(chs4::Models.Walls),          double(chs4::Models.Desk),           double(chs4::Models.ControllerHandle),
        double(chs4::Models.PressureNeedle), double(chs4::Models.PacketSwitch),   double(chs4::Models.MainSwitchDial),
        double(chs4::Models.ReverserHandle), double(chs4::Models.TapIndicatorNeedle),
        double(chs4::Models.AmmeterNeedle),  double(chs4::Models.Lamp),           double(chs4::Models.Body),
        double(chs4::Models.RadioSet),       double(chs4::Models.RadioBacklight),
    };
    ClearFakeCalls();
    chs4_FreeResources();
    std::vector<double> freedModels;
    for (const FakeCall& call : FakeCallsOf("FreeModel")) freedModels.push_back(call.Args.at(0));
    EXPECT_EQ(freedModels, models);
    std::vector<double> freedTextures;
    for (const FakeCall& call : FakeCallsOf("FreeTexture")) freedTextures.push_back(call.Args.at(0));
    const std::vector<double> textures = {double(chs4::BodyTexture), double(chs4::DeskTexture),
                                          double(chs4::InteriorTexture)};
    EXPECT_EQ(freedTextures, textures);
    EXPECT_NE(chs4::DeskTexture, 0);
}

// Nothing to load at all: every file fails, the load still completes, and
// the missing-file list names what the add procedures could not find: the
// sounds (when a device is open) and the view pictures, not the models and
// textures, which stay 0 without a word.
TEST_F(Chs4Loading, CompletesWithoutAnyFile) {
    InitSound();  // the common sounds are not there either
    const int32_t before = MissingFileCount;
    Fake.EveryFileFails = true;
    Load();
    std::vector<std::string> missing(MissingFiles.begin() + 1 + before, MissingFiles.begin() + 1 + MissingFileCount);
    std::vector<std::string> expected;
    if (SoundIsOpen()) {
        for (const char* sound : {"chs4\\ezda", "chs4\\perestuk", "chs4\\brake_scr", "ventTD", "ventVU", "gvon",
                                  "gvoff", "chs4\\svistok", "PSpshik", "VspomKompr", "trans", "chs4\\kompressor",
                                  "chs4\\tifon", "chs4\\ted", "chs4\\tumbler"})
            expected.push_back(std::string("Sound file not found Data\\sound\\") + sound + ".wav");
    }
    for (const char* view : {"machinnoe", "down_of_cab", "stenka_kab1", "zad_kab1", "pr3", "pr1", "pr2", "ks_proh",
                             "vvk", "pnevmo", "zad_kab2", "stenka_kab2", "vent_vu", "vent_td", "vent_reak",
                             "energy_meter", "vu", "blok270"})
        expected.push_back(std::string("Cab view picture not found data\\chs4\\") + view + ".bmp");
    expected.push_back("Cab view picture not found Data\\chs4\\001\\pult_mouse.bmp");
    EXPECT_EQ(missing, expected);

    EXPECT_EQ(chs4::Models.Body, 0);
    EXPECT_EQ(CabControlById(368).Pictures[0], 0);
    EXPECT_EQ(CabViewCount, 25);
    EXPECT_EQ(WheelsetCount, 6);
    EXPECT_EQ(Wheelsets[1].PictureRadius, 0);
    EXPECT_EQ(HandbrakeCount, 2);
}

// Every model and picture the ChS4 asks the engine for is in the generated
// data, the schematic sheets too.
TEST_F(Chs4Loading, EveryFileItAsksForIsGenerated) {
    const std::filesystem::path home = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::path(CABSIM_SOURCE_DIR) / "data");
    Load();
    std::vector<std::string> asked;
    for (const FakeCall& call : Fake.Calls)
        if (call.Name == "LoadModel" || call.Name == "LoadTextureFromFile" || call.Name == "LoadTGATexture")
            asked.push_back(call.Text);
    EXPECT_GT(asked.size(), 100u);
    for (const std::string& file : asked) EXPECT_TRUE(FileIsReadable(file)) << file;
    std::filesystem::current_path(home);
}

}  // namespace
