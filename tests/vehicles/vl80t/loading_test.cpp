// The VL80t's load on the fake engine: what it registers and in which order
// for both equipment variants, how its random starts fall, its terminal
// points and the running order it is put into.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>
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
#include "tests/vehicles/vl80t/vl80t_fixture.h"
#include "vehicles/vl80t/vl80t.h"

namespace {

// The unit loaded with the number's settings alone, as the shell loads it.
class Vl80tLoading : public Vl80tTest {
protected:
    // Settings start with LocNum and take any extra lines after it; they are parsed and applied,
    // the supply and return elements are added, and then the resources are loaded.
    static void Load(const std::string& locNum, const std::vector<std::string>& settings = {}) {
        std::vector<std::string> lines = {"LocNum=" + locNum};
        lines.insert(lines.end(), settings.begin(), settings.end());
        ParseSettingsLines(lines);
        ApplySettings();
        AddSupplyAndReturnElements();  // as the initialisation does before the vehicle
        vl80t_LoadResources();
    }

    // Every draw of the load, reseeds included, answers value.
    static void LoadWithEveryDraw(int32_t value, const std::string& locNum = "1423") {
        // The seed is fixed and 3000 draws of the same value are scripted, so every random start
        // in the load gets that value.
        FixRandomizeSeed(1);
        ScriptRandomDraws(std::vector<int32_t>(3000, value));
        Load(locNum);
    }
};

TEST_F(Vl80tLoading, TheNumberChoosesTheEquipment) {
    struct Case {
        const char* LocNum;
        uint8_t Variant;
    } cases[] = {{"1422", 1}, {"1818", 1}, {"1422abc", 1}, {"  +1818", 1}, {"$58E", 1}, {"0x71A", 1},
                 {"1423", 0}, {"", 0},     {"14 22", 0},   {"-1422", 0},   {"99999999999999", 0}};
    // 1422 and 1818 select variant 1, with trailing text after the number, leading spaces or plus,
    // or in hex ($58E and 0x71A are 1422 and 1818); inner spaces, a minus sign, an empty string or
    // an overflowing number give 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("LocNum \"") + c.LocNum + "\"");
        EXPECT_EQ(vl80t_EquipmentVariantOf(c.LocNum), c.Variant);
    }
    struct LoadCase {
        const char* LocNum;
        uint8_t Variant;
        int32_t Elements, Faults, Controls;
    } loads[] = {{"1422", 1, 1111, 232, 47}, {"1423", 0, 1102, 230, 46}};
    for (const LoadCase& c : loads) {
        SCOPED_TRACE(c.LocNum);
        // The fixture's own SetUp and TearDown are called around each load so each variant starts
        // from freshly reset state.
        SetUp();
        Load(c.LocNum);
        EXPECT_EQ(LocoEquipmentVariant, c.Variant);
        EXPECT_EQ(SchematicElementCount, c.Elements);
        EXPECT_EQ(FaultCandidateCount, c.Faults);
        EXPECT_EQ(CabControlCount, c.Controls);
        // CabControlById gives a record with Id 0 when no such control exists, as on variant 0.
        EXPECT_EQ(CabControlById(8192).Id, c.Variant == 1 ? 8192 : 0);
        TearDown();
    }
    // The switch of the electro-pneumatic brake comes between 3162 and 1111.
    Load("1818");
    std::vector<int32_t> order;
    for (int32_t i = 1; i <= CabControlCount; ++i) order.push_back(CabControls[static_cast<std::size_t>(i)].Id);
    auto at = std::find(order.begin(), order.end(), 8192);
    ASSERT_NE(at, order.end());
    EXPECT_EQ(*(at - 1), 3162);
    EXPECT_EQ(*(at + 1), 1111);
    EXPECT_EQ(CabControlById(8192).KeyCode, 'V');
    EXPECT_EQ(CabControlById(8192).MaxPosition, 2);
}

TEST_F(Vl80tLoading, RegistersTheLocomotivesEquipment) {
    // Every draw is 1, so no rare start happens during these counts.
    LoadWithEveryDraw(1);
    struct Count {
        const char* What;
        int64_t Actual;
        int64_t Expected;
    };
    const Count counts[] = {
        {"circuit elements with the shell's two", SchematicElementCount, 1102},
        {"relays", RelayCount, 28},
        {"terminal points", TerminalPointCount, 1024},
        {"reservoirs, two of them the pantograph cylinders", ReservoirCount, 6},
        {"cocks", CabSwitchCount, 5},
        {"air valves", AirValveCount, 2},
        {"gauges", GaugeCount, 8},
        {"fault candidates", FaultCandidateCount, 230},
        {"models", LocoModelCount, 15},
        {"textures", LocoTextureCount, 3},
        {"sections", SectionCount, 2},
        {"bogies", BogieCount, 4},
        {"wheelsets", WheelsetCount, 8},
        {"hand brakes", HandbrakeCount, 2},
        {"cab views", CabViewCount, 17},
        {"schematic sheets", SchematicSheetCount, 4},
        {"auxiliary machines", AuxMachineCount, 14},
        {"cab controls", CabControlCount, 46},
        {"machine-room devices", MachineRoomDeviceCount, 1},
    };
    for (const Count& count : counts) EXPECT_EQ(count.Actual, count.Expected) << count.What;

    // Ids of the rear and front end cocks and of the brake valve cock, then the cab lamp colour,
    // eye position, brake force factor and the machine-room walking rectangle.
    EXPECT_EQ(RearEndCockId, 22);
    EXPECT_EQ(FrontEndCockId, 21);
    EXPECT_EQ(BrakeValveCockId, 31);
    EXPECT_EQ(CabLampColour, 0xDDFFFFu);
    EXPECT_DOUBLE_EQ(CabEyeForward, 5.95);
    EXPECT_FLOAT_EQ(LocoBrakeForceFactor, 14.0f);
    EXPECT_EQ((std::vector<int16_t>{MachineRoomWalkRect.Left, MachineRoomWalkRect.Top, MachineRoomWalkRect.Right,
                                    MachineRoomWalkRect.Bottom}),
              (std::vector<int16_t>{190, 190, 207, 297}));
    // Both sections, each with one pantograph; section 2 wears section 1's
    // body texture.
    EXPECT_EQ(LocoSections[1].BatteryElement, 151131);
    EXPECT_EQ(LocoSections[2].ChargingElement, 181112);
    EXPECT_EQ(LocoSections[1].PantographElement1, 11);
    EXPECT_EQ(LocoSections[2].PantographReservoir1, 24502);
    // Section 2's second pantograph element is 0, as each section has one pantograph.
    EXPECT_EQ(LocoSections[2].PantographElement2, 0);
    EXPECT_NE(LocoSections[1].BodyTexture, 0);
    EXPECT_EQ(LocoSections[2].BodyTexture, LocoSections[1].BodyTexture);
    EXPECT_NE(ReservoirById(24501).Id, 0) << "the pantograph valve's cylinder";
    // Wheelsets: motors of section 2 mirrored, each limit drawn on its own.
    std::vector<int32_t> motors;
    // Section 1's motors run 14101 to 14401 and section 2's are listed mirrored, 14402 back to
    // 14102.
    for (int32_t i = 1; i <= WheelsetCount; ++i) motors.push_back(Wheelsets[static_cast<std::size_t>(i)].MotorElement);
    EXPECT_EQ(motors, (std::vector<int32_t>{14101, 14201, 14301, 14401, 14402, 14302, 14202, 14102}));
    // Wheelset 8 has its own overload relay and current limit.
    EXPECT_EQ(Wheelsets[8].OverloadRelay, -1871212);
    EXPECT_EQ(Wheelsets[8].CurrentLimit, 1401);
    // Relays mark their elements, except the five the circuit lacks.
    for (int32_t i = 1; i <= RelayCount; ++i) {
        int32_t id = Relays[static_cast<std::size_t>(i)].ElementId;
        // Five relay ids are expected to have no circuit element; every other relay's element must
        // be in the index.
        bool missing = std::set<int32_t>{3141, 3142, 3152, 31101, 31102}.count(id) > 0;
        EXPECT_EQ(CircuitElementIndex.Contains(id), !missing) << id;
    }
    // The view of panel 215 and its twin share a caption.
    EXPECT_EQ(CabViews[2].Caption, "automatic control units panel 215");
    EXPECT_EQ(CabViews[3].Caption, CabViews[2].Caption);
}

TEST_F(Vl80tLoading, TerminalBlocksAndTheirTwins) {
    LoadWithEveryDraw(1);
    ASSERT_EQ(TerminalPointCount, 1024);
    // Blocks: runs of points on one view; each section-1 block is followed
    // by its twin, point for point.
    std::vector<std::pair<int32_t, int32_t>> blocks;  // first point, length
    for (int32_t i = 1; i <= TerminalPointCount; ++i) {
        // A block starts at point 1 and whenever a point's view differs from the previous point's.
        if (i == 1 || TerminalPoints[static_cast<std::size_t>(i)].View != TerminalPoints[static_cast<std::size_t>(i) - 1].View) blocks.push_back({i, 0});
        ++blocks.back().second;
    }
    // Twenty blocks, i.e. ten section-1 blocks each followed by its twin.
    ASSERT_EQ(blocks.size(), 20u);
    const std::set<int32_t> withoutPoints = {1, 4, 5, 14, 15};
    // Blocks are taken in pairs: b is the section-1 block and b + 1 its twin on the next view.
    for (std::size_t b = 0; b < blocks.size(); b += 2) {
        SCOPED_TRACE("block " + std::to_string(b + 1));
        auto [first, length] = blocks[b];
        ASSERT_EQ(blocks[b + 1].second, length);
        for (int32_t k = 0; k < length; ++k) {
            const TerminalPoint& one = TerminalPoints[static_cast<std::size_t>(first + k)];
            const TerminalPoint& two = TerminalPoints[static_cast<std::size_t>(blocks[b + 1].first + k)];
            EXPECT_EQ(two.View, one.View + 1);
            EXPECT_EQ(std::make_pair(two.X, two.Y), std::make_pair(one.X, one.Y));
            EXPECT_EQ(one.Radius, 7);
            EXPECT_FALSE(withoutPoints.count(one.View)) << one.View;
            std::string id = std::to_string(one.ElementId);
            // Ids starting with "15" end in 1 and the twin's is one higher, as rows 25 and 61 show
            // with 150121 and 150122; any other id is the same in both.
            if (id.rfind("15", 0) == 0) {
                EXPECT_EQ(id.back(), '1');
                EXPECT_EQ(two.ElementId, one.ElementId + 1);
            } else {
                EXPECT_EQ(two.ElementId, one.ElementId) << "a train wire or the return";
            }
        }
    }
    auto row = [](int32_t i) {
        const TerminalPoint& p = TerminalPoints[static_cast<std::size_t>(i)];
        return std::make_tuple(p.X, p.Y, p.ElementId, p.View);
    };
    // Points 1 and 13 share a place and element on views 2 and 3, so the first block is 12 points
    // long.
    EXPECT_EQ(row(1), std::make_tuple(int16_t{36}, int16_t{555}, 3168, int8_t{2}));
    EXPECT_EQ(row(13), std::make_tuple(int16_t{36}, int16_t{555}, 3168, int8_t{3}));
    EXPECT_EQ(row(25), std::make_tuple(int16_t{36}, int16_t{790}, 150121, int8_t{2}));
    EXPECT_EQ(row(61), std::make_tuple(int16_t{36}, int16_t{790}, 150122, int8_t{3}));
    EXPECT_EQ(row(1024), std::make_tuple(int16_t{384}, int16_t{1242}, 15472, int8_t{11}));
    // Terminals that name no element of the circuit join nothing.
    int unregistered = 0;
    std::set<int32_t> ids;
    for (int32_t i = 1; i <= TerminalPointCount; ++i) {
        ids.insert(TerminalPoints[static_cast<std::size_t>(i)].ElementId);
        if (!CircuitElementIndex.Contains(TerminalPoints[static_cast<std::size_t>(i)].ElementId)) ++unregistered;
    }
    EXPECT_GT(unregistered, 0);
    EXPECT_TRUE(CircuitElementIndex.Contains(999));
}

// With every draw 0 the rare starts all happen; with every draw 1 none does.
TEST_F(Vl80tLoading, RandomStartsAndTheRunningOrder) {
    // Controls whose starting position comes from a random draw.
    const int32_t drawn[] = {1101, 1102, 22715, 22725, 22717, 22727, 22719, 22729, 22611, 22621, 22613, 22623,
                             22615, 22625};
    struct Case {
        int32_t Draw;
        int8_t Drawn;
        uint8_t HandbrakeApplied;
        int16_t Limit;
    } cases[] = {{0, 0, 1, 1400}, {1, 1, 0, 1401}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Draw);
        SetUp();
        LoadWithEveryDraw(c.Draw);
        for (int32_t id : drawn) EXPECT_EQ(CabControlById(id).Position, c.Drawn) << id;
        EXPECT_EQ(Handbrakes[1].Applied, c.HandbrakeApplied);
        EXPECT_EQ(Wheelsets[1].CurrentLimit, c.Limit);
        // Controls 2161 and 1111 start at 1 whatever the draws are.
        EXPECT_EQ(CabControlById(2161).Position, 1);
        EXPECT_EQ(CabControlById(1111).Position, 1);
        for (int32_t i = 1; i <= RelayCount; ++i) EXPECT_EQ(Relays[static_cast<std::size_t>(i)].On, 0);
        // Something else to keep as found: the end cock and a keyboard switch.
        FindCabSwitch(22)->State = 1;
        FindCabControl(2235)->Position = 1;
        FindCabControl(1261)->Position = 1;

        // The ready state sets every drawn control to 1, reservoir 8 to 9 atm, every relay on and
        // every hand brake off.
        vl80t_SetReadyState();
        for (int32_t id : drawn) EXPECT_EQ(CabControlById(id).Position, 1) << id;
        EXPECT_EQ(CabControlById(1111).Position, 1);
        EXPECT_EQ(CabControlById(1261).Position, 0);
        EXPECT_FLOAT_EQ(ReservoirById(8).Pressure, 9.0f);
        for (int32_t i = 1; i <= RelayCount; ++i) EXPECT_EQ(Relays[static_cast<std::size_t>(i)].On, 1);
        for (int32_t i = 1; i <= HandbrakeCount; ++i) EXPECT_EQ(Handbrakes[static_cast<std::size_t>(i)].Applied, 0);
        EXPECT_EQ(CabSwitchById(22).State, 1);
        EXPECT_EQ(CabControlById(2235).Position, 1);
        // Twice is harmless.
        vl80t_SetReadyState();
        EXPECT_FLOAT_EQ(ReservoirById(8).Pressure, 9.0f);
        TearDown();
    }
}

TEST_F(Vl80tLoading, SheetsOnlyForAStrongComputerAndFilesFromTheNumbersFolder) {
    // With WeakComputer=1 no sheets are built, yet the elements, wires and terminal points are
    // still all loaded.
    Load("1422", {"WeakComputer=1"});
    EXPECT_EQ(SchematicSheetCount, 0);
    EXPECT_EQ(SchematicElementCount, 1111) << "every record is still there";
    EXPECT_EQ(SchematicWireCount, 3606);
    EXPECT_EQ(TerminalPointCount, 1024);

    // SetUp again clears the weak load before a full load of 1422.
    SetUp();
    Load("1422");
    ASSERT_EQ(SchematicSheetCount, 4);
    // Sheets 2 and 4 reuse the pictures of sheets 1 and 3.
    EXPECT_EQ(SchematicSheets[2].Picture, SchematicSheets[1].Picture);
    EXPECT_EQ(SchematicSheets[4].Picture, SchematicSheets[3].Picture);
    std::vector<std::string> models;
    for (const FakeCall& call : FakeCallsOf("LoadModel")) models.push_back(call.Text);
    // All 17 model paths come from the number's own folder: 15 cab models first, then the two
    // bodies.
    ASSERT_EQ(models.size(), 17u) << "15 cab models and two bodies";
    EXPECT_EQ(models.front(), "data\\vl80t\\1422\\kab.vkx");
    EXPECT_EQ(models[14], "data\\vl80t\\1422\\lights_proj.vkx");
    EXPECT_EQ(models[15], "data\\vl80t\\1422\\vl80t_a.vkx");
    EXPECT_EQ(models[16], "data\\vl80t\\1422\\vl80t_b.vkx");
}

}  // namespace
