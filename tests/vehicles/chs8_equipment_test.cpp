// The ChS8's breakers, terminal points, fault candidates, air equipment,
// cab controls and machine-room devices, and the running order they are put in,
// registered after its schematic: what they register, in which order, how
// their start states fall, and that the elements they name are the
// schematic's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>

#include "circuits/circuit_model.h"
#include "circuits/circuit_step.h"
#include "dynamics/brake_valves.h"
#include "dynamics/cab_controls.h"
#include "dynamics/train_brakes.h"
#include "platform/random.h"
#include "program/reset.h"
#include "state/registries.h"
#include "state/settings.h"
#include "tests/circuits/circuit_test_support.h"
#include "tests/support/fake_engine.h"
#include "vehicles/chs8/chs8.h"
#include "vehicles/chs8/loader.h"

namespace {

// The builder on its own after the shell's supply and return, on a live line.
class Chs8Equipment : public circuit_test::CircuitTest {
protected:
    // The base fixture sets up first, then the schematic is built, so every registration a test
    // calls can find the elements it names by id.
    void SetUp() override {
        CircuitTest::SetUp();
        chs8_BuildSchematic();
    }
    // This undoes every global a test may change: the fixed seed, the scripted draws and NoAir.
    // Then all state is reset, so a test that scripts draws or turns the air off leaves nothing
    // behind for the next one.
    void TearDown() override {
        CircuitTest::TearDown();
        FixRandomizeSeed(0);
        ScriptRandomDraws({});
        NoAir = 0;
        ResetAllState();
    }

    // The order matters: the tests index each registry from record 1 and take breakers, terminal
    // points and fault candidates to be registered in this sequence.
    static void RegisterAll() {
        chs8_RegisterBreakers();
        chs8_RegisterTerminalPoints();
        chs8_RegisterFaultCandidates();
    }
};

// Records are read from index 1. Records 1 and 2 are the two battery switches, which the next test
// shows starting off whatever is drawn. From record 3 on come the section breakers.
TEST_F(Chs8Equipment, BreakersInTheirOrderMarkTheirElements) {
    RegisterAll();
    // 48 = 2 battery switches + 38 paired section breakers (records 3 to 40) + 8 further breakers
    // (records 41 to 48).
    ASSERT_EQ(RelayCount, 48);
    struct Row {
        int32_t Record, Id;
        int8_t View;
        uint8_t Kind;
    } rows[] = {{1, 80101, 5, 1},  {2, 80102, 6, 1},  {3, 31401, 7, 2},   {4, 31402, 8, 2},
                {41, 82401, 5, 2}, {44, 15020, 5, 2}, {45, 20801, 15, 2}, {48, 20902, 16, 2}};
    // Every sampled breaker is registered armed (Armed 1). The ready-state test shows that
    // re-arming happens there too.
    for (const Row& r : rows) {
        const Relay& relay = Relays[static_cast<std::size_t>(r.Record)];
        EXPECT_EQ(relay.ElementId, r.Id) << r.Record;
        EXPECT_EQ(relay.Panel, r.View) << r.Id;
        EXPECT_EQ(relay.Kind, r.Kind) << r.Id;
        EXPECT_EQ(relay.Armed, 1) << r.Id;
    }
    // Section 2's twin follows section 1's in every pair on views 7 and 8,
    // at the same place.
    for (int32_t i = 3; i <= 40; i += 2) {
        // i runs 3, 5, …, 39, so the pairs are (3,4) up to (39,40): nineteen pairs. The odd record
        // is always on view 7 and the even one on view 8.
        const Relay& one = Relays[static_cast<std::size_t>(i)];
        const Relay& two = Relays[static_cast<std::size_t>(i) + 1];
        EXPECT_EQ(std::make_tuple(one.Panel, two.Panel), std::make_tuple(int8_t{7}, int8_t{8})) << one.ElementId;
        EXPECT_EQ(std::make_tuple(one.X, one.Y), std::make_tuple(two.X, two.Y)) << one.ElementId;
    }
    // A breaker makes its element a relay coil. Eleven name no element of
    // the schematic: 45501 and 45502 the unit's logic reads, the others are
    // spare breakers of the panels.
    std::vector<int32_t> withoutElement;
    // A breaker whose element exists must have set that element's Load to 100. Ids with no element
    // are collected instead of failing, so they can be compared as one list.
    for (int32_t i = 1; i <= RelayCount; ++i) {
        int32_t id = Relays[static_cast<std::size_t>(i)].ElementId;
        if (const CircuitElement* element = FindCircuitElement(id))
            EXPECT_EQ(element->Load, 100) << id;
        else
            withoutElement.push_back(id);
    }
    // Sorting makes the comparison independent of registration order. Exactly these eleven ids may
    // lack an element.
    std::sort(withoutElement.begin(), withoutElement.end());
    EXPECT_EQ(withoutElement,
              (std::vector<int32_t>{35502, 40901, 40902, 45501, 45502, 53502, 81701, 81702, 81801, 81802, 82301}));
}

TEST_F(Chs8Equipment, TheBatterySwitchesStartOffAndTheBreakersOnButOneStartInTwenty) {
    struct Case {
        const char* Name;
        int32_t Draw;
        int8_t Breakers;
    } cases[] = {{"every draw 0", 0, 0}, {"every draw 1", 1, 1}, {"every draw 19", 19, 1}};
    // Traced per case: a draw of 0 leaves every breaker from record 3 on off, while draws of 1 and
    // 19 leave them on. So only one value out of twenty starts a breaker tripped.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts from a fresh state with the schematic rebuilt, so the relay registry
        // holds only this case's 48 records.
        ResetAllState();
        AddSupplyAndReturnElements();
        chs8_BuildSchematic();
        // One hundred identical draws, more than the 48 breakers could need, so the script never
        // runs dry mid-registration.
        ScriptRandomDraws(std::vector<int32_t>(100, c.Draw));
        chs8_RegisterBreakers();
        // The battery switches start off even when the draws would switch a breaker on.
        EXPECT_EQ(Relays[1].On, 0);
        EXPECT_EQ(Relays[2].On, 0);
        for (int32_t i = 3; i <= RelayCount; ++i)
            EXPECT_EQ(Relays[static_cast<std::size_t>(i)].On, c.Breakers)
                << Relays[static_cast<std::size_t>(i)].ElementId;
    }
    // The script is cleared so that the seeded generator, not scripted values, supplies the draws
    // below.
    ScriptRandomDraws({});
    // The generator is reseeded before the first breaker's draw, so what was
    // drawn before the breakers does not change their starts.
    std::vector<int8_t> starts[2];
    // Both passes use seed 7. Pass 0 draws once before registering and pass 1 draws 51 times, so
    // only reseeding inside registration can make the two start patterns equal.
    for (int load = 0; load < 2; ++load) {
        ResetAllState();
        AddSupplyAndReturnElements();
        chs8_BuildSchematic();
        FixRandomizeSeed(7);
        Randomize();
        for (int i = 0; i < 1 + 50 * load; ++i) Random(20);
        chs8_RegisterBreakers();
        for (int32_t i = 1; i <= RelayCount; ++i) starts[load].push_back(Relays[static_cast<std::size_t>(i)].On);
    }
    // The full 48-entry on/off patterns are compared, battery switches included.
    EXPECT_EQ(starts[0], starts[1]);
}

TEST_F(Chs8Equipment, TerminalPointsFillBothAssembliesWithoutOverlapping) {
    RegisterAll();
    // 491 = 247 points on view 11 + 244 on view 12.
    ASSERT_EQ(TerminalPointCount, 491);
    // The pointers stay valid because nothing is registered after this point. The map keeps views
    // in ascending order, 11 before 12.
    std::map<int8_t, std::vector<const TerminalPoint*>> byView;
    for (int32_t i = 1; i <= TerminalPointCount; ++i)
        byView[TerminalPoints[static_cast<std::size_t>(i)].View].push_back(
            &TerminalPoints[static_cast<std::size_t>(i)]);
    ASSERT_EQ(byView.size(), 2u);
    EXPECT_EQ(byView[11].size(), 247u);
    EXPECT_EQ(byView[12].size(), 244u);
    // View 11's points come first.
    EXPECT_EQ(TerminalPoints[247].View, 11);
    // Records 1 to 247 belong to view 11 and 248 to 491 to view 12. This checks the boundary on
    // both sides.
    EXPECT_EQ(TerminalPoints[248].View, 12);

    // The bounds start beyond any coordinate, so the first point sets them. Pixels are only
    // compared within one view, since the two views are separate pictures.
    int16_t minX = 10000, maxX = 0, minY = 10000, maxY = 0;
    for (auto& [view, points] : byView) {
        for (std::size_t a = 0; a < points.size(); ++a) {
            const TerminalPoint& p = *points[a];
            // A radius of 7 makes a hit square 2·7+1 = 15 pixels wide. Two squares stay apart only
            // if their centres differ by more than 14 on X or on Y: X 100 and 114 both cover pixel
            // 107, while 100 and 115 do not.
            EXPECT_EQ(p.Radius, 7);
            minX = std::min(minX, p.X);
            maxX = std::max(maxX, p.X);
            minY = std::min(minY, p.Y);
            maxY = std::max(maxY, p.Y);
            // Hit squares of 15 x 15 pixels must not share a pixel.
            for (std::size_t b = a + 1; b < points.size(); ++b)
                EXPECT_TRUE(std::abs(p.X - points[b]->X) > 2 * p.Radius || std::abs(p.Y - points[b]->Y) > 2 * p.Radius)
                    << "view " << int{view} << ": points " << a + 1 << " and " << b + 1;
        }
    }
    // The box over both views together: X from 139 to 825, Y from 7 to 761.
    EXPECT_EQ(std::make_tuple(minX, maxX, minY, maxY),
              std::make_tuple(int16_t{139}, int16_t{825}, int16_t{7}, int16_t{761}));

    // The wires as listed, with the ones that come to several screws.
    struct Wire {
        int32_t Element;
        int8_t View;
        int Screws;
    } wires[] = {{3001, 11, 3}, {823, 11, 6}, {822, 11, 6},  {999, 11, 3},  {2049, 11, 2},
                 {3002, 12, 3}, {864, 12, 5}, {999, 12, 11}, {2049, 12, 1}, {284, 12, 1}};
    // Screws are counted per view, so a wire on both assemblies is checked on each. For example,
    // 999 has 3 screws on view 11 and 11 on view 12.
    for (const Wire& w : wires) {
        int n = 0;
        for (const TerminalPoint* p : byView[w.View]) n += p->ElementId == w.Element;
        EXPECT_EQ(n, w.Screws) << w.Element << " on view " << int{w.View};
    }
    // The first point of each view is its supply wire, 3001 or 3002. The last record overall is on
    // wire 999.
    EXPECT_EQ(TerminalPoints[1].ElementId, 3001);
    EXPECT_EQ(TerminalPoints[248].ElementId, 3002);
    EXPECT_EQ(TerminalPoints[491].ElementId, 999);
}

TEST_F(Chs8Equipment, FaultCandidatesByKindInTheirOrder) {
    RegisterAll();
    // 137 = 104 of kind 0 + 2 of kind 1 + 29 of kind 2 + 2 of kind 3.
    ASSERT_EQ(FaultCandidateCount, 137);
    std::map<uint8_t, int> byKind;
    std::map<int32_t, int> times;
    for (int32_t i = 1; i <= FaultCandidateCount; ++i) {
        const FaultCandidate& f = FaultCandidates[static_cast<std::size_t>(i)];
        ++byKind[f.FaultKind];
        // This counts occurrences across all kinds. Element 5601910 is the one id registered
        // twice; every other id is registered once.
        ++times[f.ElementId];
        // Every candidate but the two air reservoirs is an element of the
        // schematic.
        if (f.FaultKind != 3) {
            EXPECT_NE(FindCircuitElement(f.ElementId), nullptr) << f.ElementId;
        }
    }
    // Comparing whole maps also fails if any kind outside 0 to 3 appears.
    EXPECT_EQ(byKind, (std::map<uint8_t, int>{{0, 104}, {1, 2}, {2, 29}, {3, 2}}));
    EXPECT_EQ(times[5601910], 2);
    for (const auto& [id, n] : times) {
        if (id != 5601910) {
            EXPECT_EQ(n, 1) << id;
        }
    }
    struct Row {
        int32_t Record, Id;
        uint8_t Kind;
    } rows[] = {{1, 22201, 0},  {22, 406278, 0},  {23, 1851, 2},   {38, 576, 2},     {39, 456112, 0},
                {87, 37502, 0}, {88, 822, 2},     {89, 864, 2},    {90, 5601910, 0}, {117, 364112, 1},
                {119, 3001, 2}, {127, 368134, 0}, {134, 81901, 0}, {135, 819112, 2}, {137, 9062, 3}};
    // Record 137 is the last candidate, of kind 3 and id 9062. That same id is a reservoir in the
    // pressure-switch test.
    for (const Row& r : rows) {
        EXPECT_EQ(FaultCandidates[static_cast<std::size_t>(r.Record)].ElementId, r.Id) << r.Record;
        EXPECT_EQ(FaultCandidates[static_cast<std::size_t>(r.Record)].FaultKind, r.Kind) << r.Record;
    }
}

TEST_F(Chs8Equipment, TheAirEquipmentInItsOrder) {
    chs8_RegisterPneumatics();
    EXPECT_EQ(CabSwitchCount, 57);
    EXPECT_EQ(AirValveCount, 43);
    // 33 reservoirs stand on their own; the other 43 are the valves' own, found below by valve id.
    EXPECT_EQ(ReservoirCount, 33 + 43) << "each valve has a reservoir of its own";
    EXPECT_EQ(GaugeCount, 17);
    // The three cock ids are also cab switches: 9854 is the first registered switch.
    EXPECT_EQ(std::make_tuple(RearEndCockId, FrontEndCockId, BrakeValveCockId), std::make_tuple(9854, 9851, 9841));
    EXPECT_EQ(CabSwitches[1].Id, 9854);
    EXPECT_EQ(CabSwitches[35].Id, 1005);
    EXPECT_EQ(CabSwitches[57].Id, 10104);
    EXPECT_EQ(Reservoirs[6].Id, 902);
    EXPECT_EQ(Reservoirs[6].Volume, 1000.0f);
    EXPECT_EQ(Reservoirs[33].Id, 3642);
    // Every pair lies at one place on the twin views of its sections.
    for (int32_t i = 1; i < CabSwitchCount; ++i) {
        // Only neighbours on matching twin views (3/4, 5/6, 15/16) must share X, Y and scale.
        // Other neighbours are skipped. The loop stops at i = 56, so the last pair checked is
        // 56/57.
        const CabSwitch& a = CabSwitches[static_cast<std::size_t>(i)];
        const CabSwitch& b = CabSwitches[static_cast<std::size_t>(i) + 1];
        bool twins = (a.View == 3 && b.View == 4) || (a.View == 5 && b.View == 6) || (a.View == 15 && b.View == 16);
        if (twins) {
            EXPECT_EQ(std::make_tuple(a.X, a.Y, a.Scale), std::make_tuple(b.X, b.Y, b.Scale)) << a.Id;
        }
    }
    // What the valves' own reservoirs hold.
    struct Own {
        int32_t Valve;
        float Volume;
        int32_t Switched;
    } owns[] = {{39801, 5.0f, 0},     {39802, 5.0f, 0},     {15801, 0.5f, 0},     {15901, 0.5f, 0},
                {3481, 1.0f, 0},      {2821, 1.0f, 28011},  {12921, 1.0f, 28021}, {2822, 1.0f, 28012},
                {37201, 1.0f, 37112}, {37202, 1.0f, 37212}, {36102, 1.0f, 0}};
    // FindReservoir with a valve id returns the valve's own reservoir. A Switched value of 0 means
    // no element switches it.
    for (const Own& o : owns) {
        const Reservoir* own = FindReservoir(o.Valve);
        ASSERT_NE(own, nullptr) << o.Valve;
        EXPECT_EQ(own->Volume, o.Volume) << o.Valve;
        EXPECT_EQ(own->SwitchedElement, o.Switched) << o.Valve;
    }
    // The sign is part of the stored id: the first valve refers to element 3481 negated.
    EXPECT_EQ(AirValves[1].ElementId, -3481) << "open while its element is off";
    // Gauges 1, 13 and 14 all show the main reservoir; 17 the desk voltmeter.
    for (std::size_t g : {1u, 13u, 14u}) EXPECT_EQ(Gauges[g].Value.Read(), 9.0f) << g;
    // Read() returns the current value, so gauges reflect pressures or voltages as they change
    // after registration.
    EXPECT_EQ(Gauges[15].Value.Read(), 5.0f) << "control air";
    EXPECT_EQ(std::make_tuple(Gauges[6].View, Gauges[6].X, Gauges[6].Y),
              std::make_tuple(uint8_t{15}, int16_t{974}, int16_t{0}));
    // The voltmeter global is set only after registration, yet gauge 17 reports it. The gauge
    // therefore reads the global at read time.
    chs8::Chs8LineVoltmeter = 26.5f;
    EXPECT_EQ(Gauges[17].Value.Read(), 26.5f);
}

TEST_F(Chs8Equipment, TheCocksStartAsTheirDrawsFall) {
    struct Case {
        const char* Name;
        int32_t Draw;
        int8_t Distributor9901;    // Random(20): open unless the draw is 0
        int8_t FrontEndCock;       // -Random(20): shut unless the draw is 1
        float SlowTapDriveVolume;  // 1.5 when the draw of Random(5) is 3
    } cases[] = {{"every draw 0", 0, 0, 0, 0.5f}, {"every draw 1", 1, 1, 1, 0.5f}, {"every draw 3", 3, 1, 0, 1.5f}};
    // Traced: draw 0 gives distributor 0, front cock 0 and drive 0.5. Draw 1 gives 1, 1 and 0.5.
    // Draw 3 gives 1, 0 and 1.5. Only a draw of 3 makes section 2's slow-tap drive volume 1.5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ResetAllState();
        AddSupplyAndReturnElements();
        chs8_BuildSchematic();
        // 200 identical draws, so pneumatic registration cannot exhaust the script.
        ScriptRandomDraws(std::vector<int32_t>(200, c.Draw));
        chs8_RegisterPneumatics();
        EXPECT_EQ(CabSwitchById(9901).State, c.Distributor9901);
        EXPECT_EQ(CabSwitchById(9851).State, c.FrontEndCock);
        EXPECT_EQ(CabSwitchById(10036).State, c.FrontEndCock) << "a drain cock";
        // These three switches start the same whatever is drawn.
        EXPECT_EQ(CabSwitchById(10131).State, 1);
        EXPECT_EQ(CabSwitchById(9854).State, 0);
        EXPECT_EQ(CabSwitchById(10103).State, 0);
        EXPECT_EQ(FindReservoir(15802)->Volume, c.SlowTapDriveVolume);
        EXPECT_EQ(FindReservoir(15902)->Volume, c.SlowTapDriveVolume);
        // Even in the draw-3 case, only the second section's drive reservoirs, 15802 and 15902,
        // change volume.
        EXPECT_EQ(FindReservoir(15801)->Volume, 0.5f) << "section 1's drive is never slow";
    }
}

TEST_F(Chs8Equipment, WithoutAirEveryReservoirStartsEmpty) {
    // A reservoir is added before NoAir is set and before registration, so the loop below also
    // covers a record the vehicle did not register.
    AddReservoir(1, 10.0f, 5.0f);  // one the shell registered before the vehicle
    NoAir = 1;
    chs8_RegisterPneumatics();
    // Records 1 to 34: the earlier reservoir plus the vehicle's first 33.
    for (int32_t i = 1; i <= 34; ++i)
        EXPECT_EQ(Reservoirs[static_cast<std::size_t>(i)].Pressure, 0.0f) << Reservoirs[static_cast<std::size_t>(i)].Id;
}

// The pressure switches set their elements in the circuit step.
TEST_F(Chs8Equipment, PressureSwitchesCloseTheirElements) {
    chs8_RegisterPneumatics();
    struct Case {
        const char* Name;
        int32_t Reservoir;
        float Pressure;
        int32_t Element;
        uint8_t Closed;
    } cases[] = {
        {"locomotive brake line below 0.6", 950, 0.59f, 360112, 1},
        {"locomotive brake line at 0.6", 950, 0.6f, 360112, 0},
        {"locomotive brake line at 4", 950, 4.0f, 360112, 0},
        {"brake pipe below 3.5", 3771, 3.49f, 377112, 0},
        {"brake pipe at 3.5", 3771, 3.5f, 377112, 1},
        {"main-breaker air below 7", 9062, 6.9f, 60032, 0},
        {"main-breaker air at 7", 9062, 7.0f, 60032, 1},
        {"cylinder copy at 0.6", 3641, 0.6f, 364112, 1},
    };
    // Cases share state and each sets one reservoir, so later cases see earlier pressures (950 is
    // left at 4.0). The order is kept so that each reservoir's cases go from one side of its
    // threshold to the other.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        FindReservoir(c.Reservoir)->Pressure = c.Pressure;
        // A single circuit step is enough for each switch to follow its reservoir.
        StepCircuits();
        EXPECT_EQ(circuit_test::Element(c.Element).Closed, c.Closed);
    }
}

TEST_F(Chs8Equipment, ControlsInTheirOrderWithTheirPictures) {
    chs8::RegisterCabControls();
    // 52 controls. The rows below look them up by id, not by record.
    ASSERT_EQ(CabControlCount, 52);
    EXPECT_EQ(CabControls[1].Id, 8071);
    EXPECT_EQ(CabControls[11].Id, 34031);
    EXPECT_EQ(CabControls[52].Id, 3661);
    struct Row {
        int32_t Id;
        int16_t Key;
        int16_t Max;
        uint8_t View;
        uint8_t Click;
        int Pictures;
    } rows[] = {{8071, 0, 2, 5, 1, 3},    {4561, 'G', 3, 27, 1, 4}, {3691, 'K', 0, 27, 0, 2}, {340211, 0, 0, 0, 0, 0},
                {1505, 'N', 1, 2, 0, 0},  {8192, 'V', 1, 0, 1, 0},  {5361, 0x20, 0, 0, 0, 0}, {8321, 191, 0, 0, 0, 0},
                {3191, 8, 0, 0, 0, 0},    {4141, '5', 4, 27, 1, 5}, {3311, 'T', -3, 0, 1, 0}, {5601, 0, 7, 17, 0, 8},
                {6151, 220, 5, 27, 1, 6}, {2211, 0, 2, 1, 0, 3},    {8193, 0, 1, 5, 1, 2}};
    // KeyCode 0 means no key. Pictures counts the non-zero picture handles. For example, 8071 has
    // max position 2 and three pictures, one per position 0 to 2.
    for (const Row& r : rows) {
        const CabControl& c = CabControlById(r.Id);
        EXPECT_EQ(c.KeyCode, r.Key) << r.Id;
        EXPECT_EQ(c.MaxPosition, r.Max) << r.Id;
        EXPECT_EQ(c.View, r.View) << r.Id;
        EXPECT_EQ(c.ClickSound, r.Click) << r.Id;
        int pictures = 0;
        for (uint16_t picture : c.Pictures) pictures += picture != 0;
        EXPECT_EQ(pictures, r.Pictures) << r.Id;
    }
    // A picture set is loaded once and shared; 6131 shows 3471's positions 1
    // and 2, the sets' "pak0" and "pak1".
    EXPECT_EQ(CabControlById(8072).Pictures, CabControlById(8071).Pictures);
    EXPECT_EQ(CabControlById(6131).Pictures[0], CabControlById(3471).Pictures[1]);
    EXPECT_EQ(CabControlById(6131).Pictures[1], CabControlById(3471).Pictures[2]);
    // The eight-position switches alternate two opaque pictures.
    const CabControl& selector = CabControlById(5601);
    // Positions 2 to 7 repeat positions 0 and 1 by parity: 2→0, 3→1, …, 7→1.
    for (std::size_t p = 2; p < 8; ++p) EXPECT_EQ(selector.Pictures[p], selector.Pictures[p % 2]) << p;
    // The fake engine records every texture load made during registration, so this covers every
    // picture file the controls loaded.
    for (const FakeCall& call : FakeCallsOf("LoadTextureFromFile")) {
        bool opaque = call.Text.find("p560_") != std::string::npos;
        EXPECT_EQ(call.Args.back(), opaque ? -1 : 0xFF0000) << call.Text;
    }
}

TEST_F(Chs8Equipment, ControlsStartAsTheirDrawsFall) {
    struct Case {
        const char* Name;
        int32_t Draw;
        int8_t RelayCaseSwitch;  // 3301, 3302, 3471, 8193: Random(2)
        int8_t EmergencySwitch;  // 2211, 2212: Random(20) held at 2
    } cases[] = {{"every draw 0", 0, 0, 0}, {"every draw 1", 1, 1, 1}, {"every draw 19", 19, 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ResetAllState();
        // Registration loads pictures, so the fake engine must be installed after the reset and
        // before it.
        InstallFakeEngine();
        ScriptRandomDraws(std::vector<int32_t>(100, c.Draw));
        chs8::RegisterCabControls();
        // Traced: draw 0 gives 0, while draws 1 and 19 give 1. The emergency switches give 0, 1
        // and 2, since draw 19 is held at 2.
        for (int32_t id : {3301, 3302, 3471, 8193}) EXPECT_EQ(CabControlById(id).Position, c.RelayCaseSwitch) << id;
        for (int32_t id : {2211, 2212}) EXPECT_EQ(CabControlById(id).Position, c.EmergencySwitch) << id;
        // Registered at 1 and set to 0 at once, or the other way round.
        for (int32_t id : {1503, 22011, 22012, 2011, 2012}) EXPECT_EQ(CabControlById(id).Position, 0) << id;
        // These start at 1 whatever the draw, and the ready state later moves them to 0.
        for (int32_t id : {5601, 5602}) EXPECT_EQ(CabControlById(id).Position, 1) << id;
        for (auto [id, start] : {std::pair{34031, 1}, {4141, 1}, {4151, 1}, {6151, 2}, {8071, 0}})
            EXPECT_EQ(CabControlById(id).Position, start) << id;
    }
}

TEST_F(Chs8Equipment, DevicesInTheirOrderAndTheBrakeSwitchDrumsHeldOpen) {
    chs8::RegisterDevices();
    // 73 devices. Records 62 and 66 name the same element 71021, so one element can have several
    // devices.
    ASSERT_EQ(MachineRoomDeviceCount, 73);
    struct Row {
        int32_t Record, Id;
        uint8_t View;
        uint8_t ForceOn, ForceOff, ClickCloses;
        int8_t Position;
    } rows[] = {{1, 2616112, 7, 0, 0, 0, 0},  {3, 8512112, 7, 0, 0, 0, 0},  {26, 2721234, 8, 0, 0, 0, 0},
                {27, 27101, 5, 0, 1, 1, 0},   {29, 357112, 13, 1, 1, 0, 0}, {42, 406112, 13, 1, 0, 0, 0},
                {48, 309112, 13, 0, 1, 0, 0}, {53, 345134, 13, 0, 1, 0, 0}, {54, 71011, 19, 0, 1, 0, 2},
                {61, 171072, 22, 0, 1, 0, 2}, {62, 71021, 19, 0, 0, 0, 0},  {66, 71021, 19, 0, 0, 0, 0},
                {70, 313112, 23, 0, 0, 0, 0}, {73, 1313212, 26, 0, 0, 0, 0}};
    for (const Row& r : rows) {
        const MachineRoomDevice& d = MachineRoomDevices[static_cast<std::size_t>(r.Record)];
        EXPECT_EQ(d.ElementId, r.Id) << r.Record;
        EXPECT_EQ(d.View, r.View) << r.Id;
        EXPECT_EQ(std::make_tuple(d.HasPosition1, d.HasPosition2, d.ClosesOnClick),
                  std::make_tuple(r.ForceOn, r.ForceOff, r.ClickCloses))
            << r.Id;
        // Only the drum records 54 and 61 (views 19 and 22) start at position 2; the sampled
        // others start at 0.
        EXPECT_EQ(d.Position, r.Position) << r.Id;
        // At least one of the closed or open pictures must be set.
        EXPECT_NE(d.Pictures[1] + d.Pictures[2], 0) << r.Id << ": a picture for closed or open";
    }
    // Until the ready state, the drums hold their contacts open whatever the
    // circuit does.
    for (int32_t id : {71011, 71071, 171012, 171072}) SetElementClosed(id, 1);
    // One step after the contacts are forced closed, the held drums have reopened them.
    StepCircuits();
    for (int32_t id : {71011, 71071, 171012, 171072}) EXPECT_EQ(circuit_test::Element(id).Closed, 0) << id;
}

// Running order from a start with every breaker tripped, every cock drawn
// the wrong way, a cover open and a hand brake on.
TEST_F(Chs8Equipment, TheReadyStatePutsTheLocomotiveInRunningOrder) {
    // With no air every reservoir starts empty, so the 9.0 checked later can only come from the
    // ready state.
    NoAir = 1;
    // All draws are 0: the breakers start off and each drawn cock or control takes its draw-0
    // start.
    ScriptRandomDraws(std::vector<int32_t>(500, 0));
    RegisterAll();
    chs8_RegisterPneumatics();
    chs8::RegisterCabControls();
    chs8::RegisterDevices();
    // The script is cleared before the ready state, so any draw it makes comes from the generator.
    ScriptRandomDraws({});
    // The door uses element 3741, which is then held open, as an open cover.
    AddDoor(0, 15, 0, 0, 1024, 768, 3741, 1);
    AddHandbrake(-1, 1, 92, 238, 1.0f, 1);
    SetElementClosed(3741, 0);
    // This breaker is disarmed to show that the ready state re-arms breakers as well as switching
    // them on.
    Relays[5].Armed = 0;             // tripped by the logic
    // The ready state keeps this change: the expected state below for 9854 is still 1.
    FindCabSwitch(9854)->State = 1;  // the driver opened the rear end cock
    // These three positions also survive the ready state, as the control list below expects.
    FindCabControl(34031)->Position = 2;
    FindCabControl(340211)->Position = 3;
    FindCabControl(4141)->Position = 3;

    chs8_SetReadyState();

    EXPECT_EQ(FindReservoir(902)->Pressure, 9.0f);
    // Only the main reservoir 902 is charged. 9061 stays at 0.
    EXPECT_EQ(FindReservoir(9061)->Pressure, 0.0f) << "only the main reservoir is filled";
    // All 48 records are checked, including the two battery switches that start off.
    for (int32_t i = 1; i <= RelayCount; ++i) {
        EXPECT_EQ(Relays[static_cast<std::size_t>(i)].On, 1) << Relays[static_cast<std::size_t>(i)].ElementId;
        EXPECT_EQ(Relays[static_cast<std::size_t>(i)].Armed, 1) << Relays[static_cast<std::size_t>(i)].ElementId;
    }
    EXPECT_EQ(Doors[1].State, 1);
    EXPECT_EQ(circuit_test::Element(3741).Closed, 1);
    EXPECT_EQ(Handbrakes[1].Applied, 0);
    struct Cock {
        int32_t Id;
        int8_t State;
    } cocks[] = {{9854, 1},  {9841, 0},   {10103, 0}, {10104, 0}, {9851, 0}, {10021, 0},
                 {10036, 0}, {100319, 0}, {9994, 0},  {9901, 1},  {9991, 1}, {10141, 1},
                 {1005, 1},  {9981, 1},   {10041, 1}, {9922, 1},  {10131, 1}};
    for (const Cock& c : cocks) EXPECT_EQ(CabSwitchById(c.Id).State, c.State) << c.Id;
    struct Control {
        int32_t Id;
        int8_t Position;
    } controls[] = {{1503, 1}, {8071, 1}, {8072, 1}, {3471, 1},  {22011, 1},  {22012, 1},
                    {2211, 2}, {2212, 2}, {2011, 1}, {2012, 1},  {3301, 0},   {3302, 0},
                    {5601, 0}, {5602, 0}, {8191, 1}, {34031, 2}, {340211, 3}, {4141, 3}};
    for (const Control& c : controls) EXPECT_EQ(CabControlById(c.Id).Position, c.Position) << c.Id;
    // A drum is identified here as any device on views 19 to 22 with HasPosition2 set. The ready
    // state leaves drums at -1 and every other device at 0.
    for (int32_t i = 1; i <= MachineRoomDeviceCount; ++i) {
        const MachineRoomDevice& device = MachineRoomDevices[static_cast<std::size_t>(i)];
        bool drum = device.View >= 19 && device.View <= 22 && device.HasPosition2 == 1;
        EXPECT_EQ(device.Position, drum ? -1 : 0) << device.ElementId;
    }
    // Freed, the drums' contacts follow the circuit again.
    SetElementClosed(71011, 1);
    StepCircuits();
    EXPECT_EQ(circuit_test::Element(71011).Closed, 1);
}

}  // namespace
