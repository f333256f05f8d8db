// The VL82m's load on the fake engine: what it registers, in which order,
// how the locomotive number picks its equipment, how its random starts fall
// and the running order it is put in.
#include <algorithm>
#include <string>
#include <vector>

#include "dynamics/brake_valves.h"
#include "dynamics/traction_step.h"
#include "dynamics/train_brakes.h"
#include "platform/cp1251.h"
#include "state/cab_views.h"
#include "state/resources.h"
#include "tests/vehicles/helpers/brake_volumes.h"
#include "tests/vehicles/vl82/vl82_fixture.h"

namespace {

using Vl82Loading = Vl82Test;

// Checks what loading the VL82m on the fake engine registers and leaves behind: the size and order
// of its registries, lookups when one id is registered twice, the equipment chosen by the
// locomotive number, the section and running-gear constants, settings that drop the sheets or the
// air, the breakers' loads, and the random starts before and after vl82_SetReadyState. Tests that
// load more than once call ResetAllState and InstallFakeEngine before each load, so that counts
// and the fake call log start from empty. Calls gathers the text of each recorded fake call of one
// procedure, in call order, for the checks on model paths.
std::vector<std::string> Calls(const char* procedure) {
    std::vector<std::string> texts;
    for (const FakeCall& call : FakeCallsOf(procedure)) texts.push_back(call.Text);
    return texts;
}

// Every random draw answers 1, so none of the rare starts happen, and number 7 (the default) is
// loaded: that is the variant with control 8192, so 47 controls and 1226 elements.
TEST_F(Vl82Loading, RegistersTheLocomotivesEquipment) {
    LoadWithEveryDraw(1);
    struct Count {
        const char* What;
        int64_t Actual;
        int64_t Expected;
    } counts[] = {
        {"breakers", RelayCount, 44},
        {"terminal points", TerminalPointCount, 1528},
        {"reservoirs with the two pantograph valves'", ReservoirCount, 14},
        {"cocks and switches, 31 twice", CabSwitchCount, 21},
        {"pantograph valves", AirValveCount, 2},
        {"gauges", GaugeCount, 12},
        {"fault candidates", FaultCandidateCount, 77},
        {"models", LocoModelCount, 15},
        {"textures", LocoTextureCount, 3},
        {"sections", SectionCount, 2},
        {"bogies", BogieCount, 4},
        {"wheelsets", WheelsetCount, 8},
        {"hand brakes", HandbrakeCount, 2},
        {"cab views", CabViewCount, 13},
        {"schematic sheets", SchematicSheetCount, 4},
        {"auxiliary machines", AuxMachineCount, 8},
        {"cab controls, 8192 among them", CabControlCount, 47},
        {"machine-room devices", MachineRoomDeviceCount, 45},
        {"builder elements with the shell's two", SchematicElementCount, 1226},
    };
    // Each mismatch is reported with its What label, so a failing count names its registry instead
    // of an array index.
    for (const Count& count : counts) EXPECT_EQ(count.Actual, count.Expected) << count.What;

    // Orders the later steps and drawings rely on.
    std::vector<int32_t> reservoirs;
    // Registries are read from index 1 up to the count. The last two ids are the pantograph
    // valves' reservoirs, the same 24501 and 24502 that the sections hold as PantographReservoir1.
    for (int32_t i = 1; i <= ReservoirCount; ++i) reservoirs.push_back(Reservoirs[static_cast<std::size_t>(i)].Id);
    EXPECT_EQ(reservoirs, (std::vector<int32_t>{1, 2, 3, 33, 4, 44, 5, 6, 71, 72, 8, 17, 24501, 24502}));
    EXPECT_EQ(Relays[1].ElementId, 2111);
    EXPECT_EQ(Relays[2].ElementId, 2112);
    // Breaker 33 is 21321, one of the two tambour breakers that the ready state leaves off.
    EXPECT_EQ(Relays[33].ElementId, 21321);
    EXPECT_EQ(Relays[44].ElementId, 21272);
    EXPECT_EQ(FaultCandidates[28].ElementId, 3182);
    EXPECT_EQ(FaultCandidates[28].FaultKind, 2);
    EXPECT_EQ(FaultCandidates[77].ElementId, 12);
    EXPECT_EQ(FaultCandidates[77].FaultKind, 2);
    // Control 25 is id 340, the reverser; the ready-state test expects it to be at 1 afterwards as
    // well.
    EXPECT_EQ(CabControls[25].Id, 340);
    EXPECT_EQ(CabControls[25].Position, 1) << "the reverser starts in the middle";
    EXPECT_EQ(CabControls[26].Id, 341);
    EXPECT_EQ(MachineRoomDevices[22].ElementId, 1834212);
    EXPECT_EQ(MachineRoomDevices[23].ElementId, 272112);
    EXPECT_EQ(MachineRoomDevices[24].ElementId, 271134);
    EXPECT_EQ(MachineRoomDevices[45].ElementId, 23012);
    EXPECT_EQ(MachineRoomDevices[45].ClosesOnClick, 1);
    // The end cocks are registered rear first, then front, then the brake valve's cut-out cock 31.
    EXPECT_EQ(std::vector<int32_t>({RearEndCockId, FrontEndCockId, BrakeValveCockId}),
              std::vector<int32_t>({22, 21, 31}));
    // Gauge 9 and 10 follow the voltmeters, 7 and 8 the end motors.
    vl82::Vl82LineVoltageAc = 24.0f;
    // The gauge gives the voltage set after the load, so it takes its value at the time Read is
    // called, not at registration.
    EXPECT_FLOAT_EQ(Gauges[10].Value.Read(), 24.0f);
    Wheelsets[8].ArmatureCurrent = 450.0f;
    // Wheelset 8 is the last one; gauge 8 gives its armature current directly.
    EXPECT_FLOAT_EQ(Gauges[8].Value.Read(), 450.0f);
}

// Switch 31 is registered twice; every lookup finds the brake valve's
// cut-out cock, while the panel cock stays on its view.
TEST_F(Vl82Loading, TheLookupOfSwitch31FindsTheCutOutCock) {
    // CabSwitchById returns the cut-out cock on view 2, with a maximum state of 1. The panel cock
    // under the same id has a maximum state of 2 on view 10 and can be reached only by scanning
    // the registry.
    Load();
    const CabSwitch& found = CabSwitchById(31);
    EXPECT_EQ(found.View, 2);
    EXPECT_EQ(found.MaxState, 1);
    int onView10 = 0;
    for (int32_t i = 1; i <= CabSwitchCount; ++i) {
        const CabSwitch& cock = CabSwitches[static_cast<std::size_t>(i)];
        // Matching the id together with the view is what tells the two entries for 31 apart.
        if (cock.Id == 31 && cock.View == 10) {
            ++onView10;
            EXPECT_EQ(cock.MaxState, 2);
        }
    }
    EXPECT_EQ(onView10, 1);
    // Controls and switches, elements and controls are separate key spaces.
    EXPECT_EQ(CabControlById(21).View, 6);
    EXPECT_EQ(CabSwitchById(21).View, 1);
    EXPECT_NE(FindCircuitElement(15011), nullptr);
    EXPECT_EQ(CabControlById(15011).View, 6);
}

// The number picks the equipment: 42 and 49 have no electro-pneumatic brake.
TEST_F(Vl82Loading, TheLocomotiveNumberPicksItsEquipment) {
    // Numbers 42 and 49 give variant 0: control 8192 is not registered, which leaves 46 controls
    // and 9 fewer elements (1217 instead of 1226). Every other number, including the empty one and
    // a non-numeric one, gives variant 1.
    struct Case {
        const char* Number;
        uint8_t Variant;
        int32_t Controls;
        const char* Folder;
    } cases[] = {{"42", 0, 46, "data\\vl82\\42"}, {"49", 0, 46, "data\\vl82\\49"}, {"7", 1, 47, "data\\vl82\\7"},
                 {"", 1, 47, "data\\vl82\\"}, {"x1", 1, 47, "data\\vl82\\x1"}};
    // Each case reloads from scratch, so the counts and the LoadModel log hold only that case's
    // load.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Number);
        ResetAllState();
        InstallFakeEngine();
        // The number is used as the folder name. For the empty number, the folder ends in a
        // backslash and the model paths then contain two separators in a row.
        Load({}, c.Number);
        EXPECT_EQ(LocoEquipmentVariant, c.Variant);
        EXPECT_EQ(CabControlCount, c.Controls);
        EXPECT_EQ(FindCabControl(8192) != nullptr, c.Variant == 1);
        if (c.Variant == 1) {
            // On variant 1, control 8192 answers to key code 86 and has a top position of 2.
            EXPECT_EQ(CabControlById(8192).KeyCode, 86);
            EXPECT_EQ(CabControlById(8192).MaxPosition, 2);
        }
        EXPECT_EQ(SchematicElementCount, c.Variant == 1 ? 1226 : 1217);
        std::vector<std::string> models = Calls("LoadModel");
        // LoadModel is called once for each of the 15 slots and then once for each of the two
        // bodies, so index 14 is the last slot and index 16 the second body.
        ASSERT_EQ(models.size(), 17u) << "15 slots and the two bodies";
        EXPECT_EQ(models[0], std::string(c.Folder) + "\\cab.vkx");
        EXPECT_EQ(models[14], std::string(c.Folder) + "\\strelka_amp2.vkx");
        EXPECT_EQ(models[16], std::string(c.Folder) + "\\vl82b.vkx");
    }
}

TEST_F(Vl82Loading, SetsItsConstantsSectionsAndRunningGear) {
    Load();
    EXPECT_EQ(CabLampColour, 0xDDFFFFu);
    EXPECT_DOUBLE_EQ(CabEyeForward, 5.9);
    EXPECT_FLOAT_EQ(LocoBrakeForceFactor, 14.0f);
    EXPECT_EQ((std::vector<int16_t>{MachineRoomCabRect.Left, MachineRoomCabRect.Top, MachineRoomCabRect.Right,
                                    MachineRoomCabRect.Bottom}),
              (std::vector<int16_t>{110, 144, 176, 180}));
    struct Section {
        int32_t Battery, Charger, Pantograph, PantographReservoir;
    } sections[] = {{15011, 142101, 11, 24501}, {15012, 142102, 12, 24502}};
    // Sec takes section numbers 1 and 2, so sections[s - 1] holds the expected ids for section s.
    for (int s = 1; s <= 2; ++s) {
        const Section& e = sections[s - 1];
        const LocoSection& section = Sec(s);
        EXPECT_EQ(section.BatteryElement, e.Battery) << s;
        EXPECT_EQ(section.ChargingElement, e.Charger) << s;
        EXPECT_EQ(section.PantographElement1, e.Pantograph) << s;
        EXPECT_EQ(section.PantographReservoir1, e.PantographReservoir) << s;
        EXPECT_FLOAT_EQ(section.TapPosition, 20.0f) << "the starting resistance before any grouping";
        // The 78-litre working chamber is the unit's second reservoir; the
        // freight distributor's two chambers at the end stay at 6.
        EXPECT_EQ(BrakeVolumes(section.Brakes), (std::vector<float>{15, 78, 1, 0.5f, 1.5f, 23, 6, 6})) << s;
        EXPECT_NE(section.BodyModel, 0);
    }
    // Both sections draw their bodies with one shared texture handle.
    EXPECT_EQ(Sec(2).BodyTexture, Sec(1).BodyTexture);
    // The motor ids rise over wheelsets 1 to 4 and fall over 5 to 8, so the two sections' lists
    // mirror each other along the locomotive.
    const int32_t motors[] = {14101, 14201, 14301, 14401, 14402, 14302, 14202, 14102};
    for (int32_t w = 1; w <= 8; ++w) {
        const Wheelset& wheelset = Wheelsets[static_cast<std::size_t>(w)];
        EXPECT_EQ(wheelset.MotorElement, motors[w - 1]) << w;
        EXPECT_EQ(wheelset.MotorKind, 882) << w;
        // (w + 1) / 2 puts two wheelsets on each bogie: wheelsets 1 and 2 go to bogie 1, and 7 and
        // 8 to bogie 4.
        EXPECT_EQ(wheelset.BogieNumber, (w + 1) / 2) << w;
    }
    // Bogie 3 is the first bogie of section 2.
    EXPECT_EQ(Bogies[3].SectionNumber, 2);
    // The plan's views: section 1's on the even numbers, at the top.
    EXPECT_EQ(CabViews[3].AreaY1, 566);
    EXPECT_EQ(CabViews[3].Texture, CabViews[2].Texture);
    // The _cp suffix gives the caption in cp1251, the encoding in which captions are stored.
    EXPECT_EQ(CabViews[2].Caption, "cabin №1, АЗВ"_cp);
}

// A cold locomotive is for a professional only.
TEST_F(Vl82Loading, AWeakComputerGetsNoSheetAndNoAirLeavesEveryReservoirEmpty) {
    Load({"WeakComputer=1", "NoAir=1", "Professional=1"});
    // WeakComputer removes only the schematic sheets; the elements, views and breakers are still
    // registered in full.
    EXPECT_EQ(SchematicSheetCount, 0);
    EXPECT_EQ(SchematicElementCount, 1226);
    EXPECT_EQ(CabViewCount, 13);
    EXPECT_EQ(RelayCount, 44);
    // The failure message prints the reservoir's id, not its index, so a bad entry can be found in
    // the order checked above.
    for (int32_t i = 1; i <= ReservoirCount; ++i)
        EXPECT_EQ(Reservoirs[static_cast<std::size_t>(i)].Pressure, 0.0f) << Reservoirs[static_cast<std::size_t>(i)].Id;
}

// Each of the 44 breakers has kind 3. The 33 that find their element set its Load to 100, and the
// other 11 refer to ids the schematic never registers, so they set nothing.
TEST_F(Vl82Loading, EveryRegisteredBreakerMakesItsElementALoad) {
    Load();
    int loads = 0, unbound = 0;
    for (int32_t i = 1; i <= RelayCount; ++i) {
        const Relay& relay = Relays[static_cast<std::size_t>(i)];
        EXPECT_EQ(relay.Kind, 3);
        if (const CircuitElement* element = FindCircuitElement(relay.ElementId)) {
            EXPECT_EQ(element->Load, 100) << relay.ElementId;
            ++loads;
        } else {
            ++unbound;
        }
    }
    EXPECT_EQ(unbound, 11) << "breakers bound to ids the schematic does not register";
    EXPECT_EQ(loads, 33);
}

// With every draw 0 the rare starts all happen; with every draw 1 none
// does. The ready state puts it in running order whatever the draws gave.
TEST_F(Vl82Loading, RandomStartsAndTheReadyState) {
    // Draw 0 gives every rare start: all breakers off, both end cocks and tumbler 22712 at 0, and
    // control 461 at 1. Draw 1 gives none of them, with 32 of the 44 breakers on.
    struct Case {
        int32_t Draw;
        int CabinBreakersOn;
        int8_t FrontEndCock, RearEndCock, Tumbler, Control461;
    } cases[] = {{0, 0, 0, 0, 0, 1}, {1, 32, 1, 1, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Draw);
        ResetAllState();
        InstallFakeEngine();
        // Each case reloads with its own draw, so the second case starts from nothing the first
        // one left.
        LoadWithEveryDraw(c.Draw);
        int on = 0;
        // On is 0 or 1, so the sum counts the breakers that are on.
        for (int32_t i = 1; i <= RelayCount; ++i) on += Relays[static_cast<std::size_t>(i)].On;
        EXPECT_EQ(on, c.CabinBreakersOn) << "the tambour breakers start off";
        EXPECT_EQ(CabSwitchById(21).State, c.FrontEndCock);
        EXPECT_EQ(CabSwitchById(22).State, c.RearEndCock);
        EXPECT_EQ(Position(22712), c.Tumbler);
        EXPECT_EQ(Position(461), c.Control461);
        EXPECT_EQ(Position(22718), 0);
        // The hand brakes are applied whatever the draws were.
        for (int32_t i = 1; i <= HandbrakeCount; ++i) EXPECT_EQ(Handbrakes[static_cast<std::size_t>(i)].Applied, 1);

        // The same checks run after both starts, so the ready state must reach running order
        // without depending on any draw.
        vl82_SetReadyState();
        // Reservoir 8, the main reservoir, is charged to 9.
        EXPECT_FLOAT_EQ(Air(8).Pressure, 9.0f);
        for (int32_t i = 1; i <= RelayCount; ++i) {
            const Relay& relay = Relays[static_cast<std::size_t>(i)];
            // Every breaker except the two tambour breakers ends up on.
            const bool tambour = relay.ElementId == 21321 || relay.ElementId == 21322;
            EXPECT_EQ(relay.On, tambour ? 0 : 1) << relay.ElementId;
        }
        for (int32_t i = 1; i <= HandbrakeCount; ++i) EXPECT_EQ(Handbrakes[static_cast<std::size_t>(i)].Applied, 0);
        EXPECT_EQ(CabSwitchById(31).State, 0) << "the brake valve stays cut out until the driver opens it";
        EXPECT_EQ(CabSwitchById(22).State, c.RearEndCock) << "the rear end cock keeps its start";
        // Front end cock 21 and vent cocks 9993 and 9994 are closed.
        for (int32_t id : {21, 9993, 9994}) EXPECT_EQ(CabSwitchById(id).State, 0) << id;
        // Cocks 851, 852, 871 and 872 are open; these are the cocks that take air from the main
        // reservoir.
        for (int32_t id : {111, 112, 811, 812, 851, 852, 871, 872}) EXPECT_EQ(CabSwitchById(id).State, 1) << id;
        for (int32_t i = 1; i <= CabSwitchCount; ++i) {
            const CabSwitch& cock = CabSwitches[static_cast<std::size_t>(i)];
            if (cock.Id == 31 && cock.View == 10) {
                EXPECT_EQ(cock.State, 1) << "the panel cock under 31";
            }
        }
        // Position reads controls, so 21 and 22 here are controls, not the end cocks that have the
        // same ids.
        for (int32_t id : {22712, 22722, 227110, 17181, 1101, 1102, 1512, 21, 22, 15011, 15012})
            EXPECT_EQ(Position(id), 1) << id;
        EXPECT_EQ(Position(461), 0);
        EXPECT_EQ(Position(22718), 0) << "left as registered";
        EXPECT_EQ(Position(340), 1);
    }
}

}  // namespace
