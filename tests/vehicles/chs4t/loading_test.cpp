// The ChS4t's load on the fake engine: what it registers, in which order,
// how its random starts fall, its ready state and what the cab starts with.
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
#include "render/widgets.h"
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
#include "vehicles/chs4t/chs4t.h"

namespace {

// Loads the ChS4t on a fresh fake engine from settings lines. LocNum always comes first, and the
// test's own settings follow.
class Chs4tLoading : public FreshEngineTest {
protected:
    // The locomotive number picks the data folder and, from 396 on, the extra circuit element.
    static void Load(const std::vector<std::string>& settings = {}, const std::string& locNum = "001") {
        std::vector<std::string> lines = {"LocNum=" + locNum};
        lines.insert(lines.end(), settings.begin(), settings.end());
        ParseSettingsLines(lines);
        ApplySettings();
        AddSupplyAndReturnElements();  // as the initialisation does before the vehicle
        chs4t_LoadResources();
    }

    // Every draw of the load, reseeds included, answers value.
    static void LoadWithEveryDraw(int32_t value, const std::vector<std::string>& settings = {}) {
        // The seed is fixed and every draw, reseeds included, is scripted to the same value. This
        // decides every random start of the load, all of them rare or none.
        FixRandomizeSeed(1);
        ScriptRandomDraws(std::vector<int32_t>(3000, value));
        Load(settings);
    }
};

TEST_F(Chs4tLoading, RegistersTheLocomotivesEquipment) {
    LoadWithEveryDraw(1);
    // Counts each loaded element with a make coil, break coil, control or load. The expected
    // fault-candidate count is this plus the five fuses.
    int32_t candidates = 0;
    for (int32_t slot = 1; slot <= SchematicElementCount; ++slot) {
        const CircuitElement& e = CircuitElements[static_cast<std::size_t>(slot)];
        candidates += e.MakeCoilId != 0 || e.BreakCoilId != 0 || e.ControlId != 0 || e.Load != 0;
    }
    struct Count {
        const char* What;
        int64_t Actual;
        int64_t Expected;
    };
    const Count counts[] = {
        {"circuit elements with the shell's two", SchematicElementCount, 1070},
        {"cab controls", CabControlCount, 67},
        {"cocks", CabSwitchCount, 38},
        {"reservoirs, 21 of them the valves' own", ReservoirCount, 42},
        {"air valves", AirValveCount, 21},
        {"gauges", GaugeCount, 12},
        {"pressure lines on the plan", PanelValueLineCount, 33},
        {"relays and breakers", RelayCount, 47},
        {"terminal points", TerminalPointCount, 324},
        {"fault candidates: the loaded elements and five fuses", FaultCandidateCount, candidates + 5},
        {"cab views", CabViewCount, 18},
        {"auxiliary machines", AuxMachineCount, 7},
        {"machine-room devices", MachineRoomDeviceCount, 44},
        {"doors", DoorCount, 4},
        {"sections", SectionCount, 1},
        {"bogies", BogieCount, 2},
        {"wheelsets", WheelsetCount, 6},
        {"hand brakes", HandbrakeCount, 2},
        {"heated elements", HeatedElementCount, 19},
        {"models", LocoModelCount, 14},
        {"textures", LocoTextureCount, 11},
        {"schematic sheets", SchematicSheetCount, 3},
    };
    // Each count names what it is in its failure message, so a single failing count points to its
    // table.
    for (const Count& count : counts) EXPECT_EQ(count.Actual, count.Expected) << count.What;
    // Relays count as loads, so they are candidates; the fuses come last.
    EXPECT_EQ(FaultCandidates[static_cast<std::size_t>(FaultCandidateCount)].ElementId, 2030);
}

TEST_F(Chs4tLoading, SetsTheStartOfTheCabAndTheSection) {
    // Loaded without scripted draws: only starts that do not depend on the random draws are
    // checked here.
    Load();
    EXPECT_EQ(CircuitElementById(6).Closed, 0) << "the main switch starts open";
    // Sound state 21 at 1 keeps the open main switch from playing its opening sound on the first
    // step.
    EXPECT_FLOAT_EQ(SoundState[21], 1.0f) << "its opening sound counts as played";
    EXPECT_DOUBLE_EQ(ControlVoltage, 50.0);
    EXPECT_DOUBLE_EQ(CabEyeLateral, 0.65);
    EXPECT_DOUBLE_EQ(CabEyeForward, 8.05);
    EXPECT_DOUBLE_EQ(CabEyeHeight, 4.0);
    EXPECT_FLOAT_EQ(LocoBrakeForceFactor, 12.0f);
    EXPECT_EQ(RearEndCockId, 9712);
    EXPECT_EQ(FrontEndCockId, 9713);
    EXPECT_EQ(BrakeValveCockId, 9721);
    // Compared as left, top, right, bottom.
    EXPECT_EQ((std::vector<int16_t>{MachineRoomCabRect.Left, MachineRoomCabRect.Top, MachineRoomCabRect.Right,
                                    MachineRoomCabRect.Bottom}),
              (std::vector<int16_t>{48, 219, 169, 282}));
    EXPECT_EQ(CabViews[8].Parent, 3) << "the relay assembly opens from the wall behind cab 1";
    EXPECT_EQ(CabViews[18].Parent, 255) << "the desk panel";

    const LocoSection& section = LocoSections[1];
    EXPECT_EQ(section.BatteryElement, 820);
    EXPECT_EQ(section.ChargingElement, 2716);
    EXPECT_EQ(section.PantographReservoir1, 3980);
    EXPECT_EQ(section.PantographReservoir2, 3990);
    EXPECT_FLOAT_EQ(section.TapPosition, 0.25f);
    // The 57-litre working chamber is the unit's second reservoir, the one the
    // distributor charges from the pipe and brakes from.
    EXPECT_EQ(BrakeVolumes(section.Brakes), (std::vector<float>{15, 57, 1, 0.5f, 1.5f, 15, 6, 6}));
    // The two end wheelsets have their own overload relays and different current limits, 1860 and
    // 1760.
    EXPECT_EQ(Wheelsets[1].OverloadRelay, 250112);
    EXPECT_EQ(Wheelsets[1].CurrentLimit, 1860);
    EXPECT_EQ(Wheelsets[6].OverloadRelay, 250212);
    EXPECT_EQ(Wheelsets[6].CurrentLimit, 1760);
    EXPECT_EQ(Wheelsets[6].BrakeCylinderId, 9116);
    EXPECT_NE(Handbrakes[2].AppliedPicture, Handbrakes[1].AppliedPicture) << "each hand brake has its pictures";

    // Valves' own reservoirs: the pantograph cylinders and the tap drive's.
    struct Volume {
        int32_t Reservoir;
        float Litres;
    } volumes[] = {{3980, 5.0f}, {3990, 5.0f}, {1580, 0.5f}, {3480, 0.5f}, {3580, 2.0f}, {4711, 1.0f}};
    // Each reservoir is looked up by its id, so the order of registration does not matter here.
    for (const Volume& v : volumes) EXPECT_FLOAT_EQ(ReservoirById(v.Reservoir).Volume, v.Litres) << v.Reservoir;
    // Pressure switches: the brake switch's valve closes 28112 from 2 atm;
    // 36012 opens at 0.6 atm.
    EXPECT_EQ(ReservoirById(28201).SwitchedElement, 28112);
    EXPECT_FLOAT_EQ(ReservoirById(28201).SwitchOnPressure, 2.0f);
    EXPECT_EQ(ReservoirById(9381).SwitchedElement, 36012);
    EXPECT_FLOAT_EQ(ReservoirById(9381).CutOffPressure, 0.6f);

    // Controls as they start; 31 and 32 come after the devices.
    struct Start {
        int32_t Id;
        int8_t Position;
    } starts[] = {{611, 2}, {456, 1}, {606, 2}, {3401, 1}, {807, 1}, {368, 0}, {34021, 0}, {418, 1}};
    for (const Start& s : starts) EXPECT_EQ(CabControlById(s.Id).Position, s.Position) << s.Id;
    // 331 is loaded with a maximum position of -3, checked as loaded.
    EXPECT_EQ(CabControlById(331).MaxPosition, -3);
    EXPECT_EQ(CabControlById(611).KeyCode, 220);
    EXPECT_EQ(CabControlById(832).KeyCode, 191);
    // 31 and 32 are the last two of the 67 controls, registered after the machine-room devices.
    EXPECT_EQ(CabControls[66].Id, 31);
    EXPECT_EQ(CabControls[67].Id, 32);
    // 8191 reuses 330's first picture rather than loading its own.
    EXPECT_EQ(CabControlById(8191).Pictures[1], CabControlById(330).Pictures[1]) << "taken from 330";
}

// Terminals: 242 on the relay assembly (view 8), then 82 on the wall behind
// cab 2 (view 5), all of radius 7, in the assembly's order.
TEST_F(Chs4tLoading, RegistersTheJumperTerminalsInTheirOrder) {
    Load();
    ASSERT_EQ(TerminalPointCount, 324);
    int onView8 = 0, onView5 = 0;
    for (int32_t i = 1; i <= TerminalPointCount; ++i) {
        const TerminalPoint& t = TerminalPoints[static_cast<std::size_t>(i)];
        EXPECT_EQ(t.Radius, 7);
        // Numbering is the order of registration: 1 to 242 on view 8, 243 to 324 on view 5.
        EXPECT_EQ(t.View, i <= 242 ? 8 : 5) << i;
        (t.View == 8 ? onView8 : onView5) += 1;
    }
    EXPECT_EQ(onView8, 242);
    EXPECT_EQ(onView5, 82);
    struct Row {
        int32_t Number;
        int16_t X, Y;
        int32_t Element;
    } rows[] = {{1, 116, 287, 266}, {2, 179, 285, 268},  {3, 244, 281, 283},    {4, 304, 280, 288},
                {5, 376, 272, 325}, {242, 1408, 1745, 3750}, {243, 44, 1436, 288}, {244, 101, 1434, 291},
                {324, 55, 1983, 880}};
    for (const Row& r : rows) {
        const TerminalPoint& t = TerminalPoints[static_cast<std::size_t>(r.Number)];
        EXPECT_EQ(std::vector<int32_t>({t.X, t.Y, t.ElementId}), std::vector<int32_t>({r.X, r.Y, r.Element}))
            << r.Number;
    }
    // Counted per terminal, not per distinct element, so an element named on several terminals
    // counts each time.
    int returns = 0, unregistered = 0;
    for (int32_t i = 1; i <= TerminalPointCount; ++i) {
        int32_t id = TerminalPoints[static_cast<std::size_t>(i)].ElementId;
        returns += id == ReturnElementId;
        unregistered += FindCircuitElement(id) == nullptr;
    }
    EXPECT_EQ(returns, 5);
    EXPECT_EQ(unregistered, 56) << "46 of the named elements are not in the circuit";
}

// With every draw 0 the rare starts all happen; with every draw 1 none does.
TEST_F(Chs4tLoading, RandomStartsFollowTheirDraws) {
    struct Case {
        int32_t Draw;
        int8_t FrontEndCock, Cock983, Disconnector, Changeover, Safety, TestSelector;
        int32_t OpenDoors, RelaysOn, HandbrakesApplied;
    } cases[] = {
        {0, 0, 0, 0, 0, 1, 1, 3, 1, 2},  // only 8260, registered on, is on
        {1, 1, 1, 1, 0, 0, 0, 0, 44, 0},  // all but 5650, 8000 and 8010, registered off
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Draw);
        // The state is reset and the fake engine reinstalled by hand, because the fixture prepares
        // only one load per test.
        ResetAllState();
        InstallFakeEngine();
        LoadWithEveryDraw(c.Draw);
        EXPECT_EQ(CabSwitchById(9713).State, c.FrontEndCock);
        EXPECT_EQ(CabSwitchById(983).State, c.Cock983);
        EXPECT_EQ(CabControlById(31).Position, c.Disconnector);
        EXPECT_EQ(CabControlById(201).Position, c.Disconnector);
        EXPECT_EQ(CabControlById(330).Position, c.Changeover);
        EXPECT_EQ(CabControlById(1503).Position, c.Safety);
        EXPECT_EQ(CabControlById(560).Position, c.TestSelector);
        // A door's State 0 counts as open, 1 as closed, as the ready-state test expects of closed
        // doors.
        int open = 0;
        for (int32_t i = 1; i <= DoorCount; ++i) open += Doors[static_cast<std::size_t>(i)].State == 0;
        EXPECT_EQ(open, c.OpenDoors);
        int on = 0;
        for (int32_t i = 1; i <= RelayCount; ++i) on += Relays[static_cast<std::size_t>(i)].On;
        EXPECT_EQ(on, c.RelaysOn);
        int applied = 0;
        for (int32_t i = 1; i <= HandbrakeCount; ++i) applied += Handbrakes[static_cast<std::size_t>(i)].Applied;
        EXPECT_EQ(applied, c.HandbrakesApplied);
    }
}

// The ready state from the worst start: everything in running order but the
// test panel's relay, the cocks kept and what the driver does himself.
TEST_F(Chs4tLoading, TheReadyStatePutsItInRunningOrder) {
    // Draw 0 gives every rare start, the worst state to recover from. NoAir leaves the reservoirs
    // empty before the ready state.
    LoadWithEveryDraw(0, {"Professional=1", "NoAir=1"});
    // The controller at 3 and switch 10013 at 1 are set by hand beforehand. Finding them unchanged
    // afterwards shows the ready state leaves the driver's own controls alone.
    FindCabControl(34021)->Position = 3;
    FindCabSwitch(10013)->State = 1;
    chs4t_SetReadyState();
    // Reservoir 902 is filled to 9 by the ready state itself, with NoAir on.
    EXPECT_FLOAT_EQ(ReservoirById(902).Pressure, 9.0f);
    for (int32_t i = 1; i <= RelayCount; ++i) {
        const Relay& relay = Relays[static_cast<std::size_t>(i)];
        // Every relay is on except 5650.
        EXPECT_EQ(relay.On, relay.ElementId == 5650 ? 0 : 1) << relay.ElementId;
    }
    for (int32_t i = 1; i <= DoorCount; ++i) EXPECT_EQ(Doors[static_cast<std::size_t>(i)].State, 1) << i;
    EXPECT_EQ(CircuitElementById(3801).Closed, 1) << "the door's interlock closes with it";
    for (int32_t i = 1; i <= HandbrakeCount; ++i) EXPECT_EQ(Handbrakes[static_cast<std::size_t>(i)].Applied, 0);
    struct SwitchState {
        int32_t Id;
        int8_t State;
    } switches[] = {{983, 1}, {9713, 0}, {9931, 0}, {99912, 0}, {9712, 0}, {9721, 0}, {10013, 1}, {996, 1}};
    for (const SwitchState& s : switches) EXPECT_EQ(CabSwitchById(s.Id).State, s.State) << s.Id;
    struct Start {
        int32_t Id;
        int8_t Position;
    } controls[] = {{807, 2}, {1503, 0}, {330, 0}, {31, 1}, {32, 1}, {35, 1}, {36, 1}, {201, 1},
                    {560, 0}, {1506, 1}, {1507, 1}, {8191, 1}, {34021, 3}, {3401, 1}};
    for (const Start& s : controls) EXPECT_EQ(CabControlById(s.Id).Position, s.Position) << s.Id;
    struct DevicePosition {
        int32_t Element;
        int8_t Position;
    } devices[] = {{710112, -1}, {1710112, -1}, {710212, -1}, {1710212, -1}, {710312, -1},
                   {1710312, -1}, {711812, 0},   {1711812, 0}};
    // Each expected element is looked for among all the devices. An element no device carries is
    // not checked.
    for (const DevicePosition& d : devices)
        for (int32_t i = 1; i <= MachineRoomDeviceCount; ++i) {
            const MachineRoomDevice& device = MachineRoomDevices[static_cast<std::size_t>(i)];
            if (device.ElementId == d.Element) {
                EXPECT_EQ(device.Position, d.Position) << d.Element;
            }
        }
    EXPECT_EQ(CircuitElementById(6).Closed, 0) << "the driver closes the main switch";
}

// A brake switch is a drum in one of two positions: from the load, before
// the air first turns it, it stands at traction with its braking contacts
// open. With both sets closed, the first notch taken before the drum turned
// ran the rectifier's current past the motors and tripped the earth relay.
TEST_F(Chs4tLoading, TheBrakeSwitchesStartAtTraction) {
    // Plain load: no settings beyond the locomotive number and no ready state, so the drums stand
    // as the load leaves them.
    Load();
    struct Drum {
        int Bogie;
        std::vector<int32_t> Traction, Braking;
    } const drums[] = {
        {1,
         {710112, 710212, 710312, 710412, 710512, 710612, 711512, 711712, 711812, 713134, 713156, 713112},
         {710712, 710812, 710912, 711012, 711112, 711212, 711312, 711412, 711612, 711912, 713178, 713191}},
        {2,
         {1710112, 1710212, 1710312, 1710412, 1710512, 1710612, 1711512, 1711712, 1711812, 713234, 713256, 713212},
         {1710712, 1710812, 1710912, 1711012, 1711112, 1711212, 1711312, 1711412, 1711612, 1711912, 713211, 713278,
          713291}},
    };
    // DriveMode 0 is traction. Every traction contact is closed and every braking one open. Bogie
    // 2 has one braking contact more than bogie 1.
    for (const Drum& drum : drums) {
        EXPECT_EQ(Bogies[static_cast<std::size_t>(drum.Bogie)].DriveMode, 0) << "bogie " << drum.Bogie;
        for (int32_t id : drum.Traction) EXPECT_EQ(CircuitElementById(id).Closed, 1) << id;
        for (int32_t id : drum.Braking) EXPECT_EQ(CircuitElementById(id).Closed, 0) << id;
    }
}

TEST_F(Chs4tLoading, WithoutAirEveryReservoirStartsEmpty) {
    // NoAir needs Professional=1 alongside it in these settings.
    Load({"Professional=1", "NoAir=1"});
    for (int32_t i = 1; i <= ReservoirCount; ++i)
        EXPECT_FLOAT_EQ(Reservoirs[static_cast<std::size_t>(i)].Pressure, 0.0f) << Reservoirs[static_cast<std::size_t>(i)].Id;
}

TEST_F(Chs4tLoading, SchematicSheetsOnlyForAStrongComputer) {
    // A weak computer skips only the sheets: elements, wires, terminals and relays load in full.
    Load({"WeakComputer=1"});
    EXPECT_EQ(SchematicSheetCount, 0);
    EXPECT_EQ(SchematicElementCount, 1070) << "every record is still there";
    EXPECT_EQ(SchematicWireCount, 3508);
    EXPECT_EQ(TerminalPointCount, 324);
    EXPECT_EQ(RelayCount, 47);

    ResetAllState();
    InstallFakeEngine();
    // Locomotive 412 is from 396 on, so it has one element more and loads its models from its own
    // folder.
    Load({"WeakComputer=0"}, "412");
    ASSERT_EQ(SchematicSheetCount, 3);
    EXPECT_EQ(SchematicElementCount, 1071) << "a locomotive from 396 on";
    std::vector<std::string> models;
    // The text of each LoadModel call is its path. Fourteen calls, one per model, with chs4t.vkx
    // first and lights.vkx last.
    for (const FakeCall& call : FakeCallsOf("LoadModel")) models.push_back(call.Text);
    ASSERT_EQ(models.size(), 14u);
    EXPECT_EQ(models.front(), "data\\chs4t\\412\\chs4t.vkx");
    EXPECT_EQ(models.back(), "data\\chs4t\\412\\lights.vkx");
}

// Every model, picture and sound the ChS4t asks for is in the generated
// data, the schematic sheets too, for a locomotive on either side of 396.
TEST_F(Chs4tLoading, EveryFileItAsksForIsGenerated) {
    // The working directory is moved to the source tree's data folder so the relative paths
    // resolve. It is put back at the end.
    const std::filesystem::path home = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::path(CABSIM_SOURCE_DIR) / "data");
    for (const char* locNum : {"001", "412"}) {
        SCOPED_TRACE(locNum);
        ResetAllState();
        InstallFakeEngine();
        Load({}, locNum);
        std::vector<std::string> asked;
        // Models and both kinds of texture are collected. The sounds are checked separately by
        // path below.
        for (const FakeCall& call : Fake.Calls)
            if (call.Name == "LoadModel" || call.Name == "LoadTextureFromFile" || call.Name == "LoadTGATexture")
                asked.push_back(call.Text);
        EXPECT_GT(asked.size(), 100u);
        for (const std::string& file : asked) EXPECT_TRUE(FileIsReadable(file)) << file;
        // On failure, MissingFiles[1], the first missing file, is shown, since the list is
        // 1-based.
        EXPECT_EQ(MissingFileCount, 0) << (MissingFileCount > 0 ? MissingFiles[1] : "");
    }
    // The sounds are checked as files directly. The load is not relied on to ask for them.
    for (const char* sound : {"Data\\sound\\chs4\\ezda.wav", "Data\\sound\\chs4\\perestuk.wav",
                              "Data\\sound\\chs4\\brake_scr.wav", "Data\\sound\\chs4t\\vent.wav",
                              "Data\\sound\\chs4t\\ted.wav", "Data\\sound\\gvon.wav", "Data\\sound\\gvoff.wav",
                              "Data\\sound\\chs4t\\svistok.wav", "Data\\sound\\PSpshik.wav",
                              "Data\\sound\\VspomKompr.wav", "Data\\sound\\chs4t\\trans.wav",
                              "Data\\sound\\chs4t\\kompressor.wav", "Data\\sound\\chs4t\\tifon.wav",
                              "Data\\sound\\chs4t\\tumbler.wav", "Data\\sound\\chs4t\\zhalusi.wav"})
        EXPECT_TRUE(FileIsReadable(sound)) << sound;
    // Restored so later tests resolve paths from where they started.
    std::filesystem::current_path(home);
}

}  // namespace
