// The VL82m's steps on a loaded locomotive, marks and pressures set by hand:
// the controller drum, the traction values, the latches and the main switch
// of the circuit logic; the catenary kind, compressors, reversers and the
// random trip of the slow step; the governor, vents and safety valve of the
// air; the arcing of the fast step.
#include <algorithm>
#include <cmath>
#include <vector>

#include "dynamics/brake_valves.h"
#include "platform/random.h"
#include "render/object_lights.h"
#include "sound/sound.h"
#include "tests/vehicles/vl82/vl82_fixture.h"

namespace {

using vl82::Vl82ControllerPosition;

// Runs the VL82m's steps one at a time on a locomotive loaded in its ready state, and checks what
// each step does to contacts, pressures, sounds and running gear. Before a single step, the
// fixture's Energise, Power, SetElementClosed, SetSwitch and Air set coils, feeds, contacts, cocks
// and pressures by hand, so the result shows only that step's work. vl82_StepCircuitLogic drives
// the controller drum, the resistance, the grouping, the field stage, the main switch, the latches
// and the whistle. vl82_StepSlow reads the catenary, the compressors, the reversers, the brake
// switches and the random trips. vl82_StepPneumatics runs the governor, the vents and the
// reservoirs, and vl82_StepFast runs the arcing. Several tests run their cases one after another
// on a single load, so each case first resets everything it depends on.
class Vl82Steps : public Vl82Test {
protected:
    // Loads in running order and then clears the marks the ready state left, so that in the next
    // step only the four holds below and whatever a test energises count as live.
    void SetUp() override {
        Vl82Test::SetUp();
        LoadReady();
        // No coil of the previous propagation carries current.
        for (int32_t i = 1; i <= SchematicElementCount; ++i) {
            CircuitElements[static_cast<std::size_t>(i)].ReturnMark = 0;
            CircuitElements[static_cast<std::size_t>(i)].SupplyMark = 0;
        }
        // The hold elements of apparatus 81 and the main switches are alive.
        for (int32_t id : {8101, 8102, 4101, 4102}) Energise(id);
    }
};

// Keeps the order of the given ids, so comparing with an expected list checks which contacts are
// closed, not only how many.
std::vector<int32_t> ClosedOf(const std::vector<int32_t>& ids) {
    std::vector<int32_t> closed;
    for (int32_t id : ids)
        if (CircuitElementById(id).Closed == 1) closed.push_back(id);
    return closed;
}

// Notch -1 closes none of the drum's contacts, and notch 0 closes only the first two. From notch 3
// on, the second contact (1221121) is open and the third is closed, while the higher notches add
// the later contacts.
TEST_F(Vl82Steps, TheControllerDrumClosesItsContactsByNotch) {
    const std::vector<int32_t> drum = {1201119, 1221121, 1241123, 68167,   66165,   70169,   72171,   74173,
                                       64163,   76175,   78177,   80179,   82181,   84183,   86185,   88187,
                                       90189,   92191,   94193,   96195,   98197,   100199,  1021101, 1041103,
                                       1061105, 1081107, 1101109, 1121111, 1141113, 1161115, 1181117};
    struct Case {
        int8_t Notch;
        std::vector<int32_t> Closed;
    } cases[] = {
        {-1, {}},
        {0, {1201119, 1221121}},
        {3, {1201119, 1241123, 68167, 70169}},
        {25, {1201119, 1241123, 68167, 70169, 80179, 82181, 84183, 86185, 88187, 90189, 92191, 94193, 1121111,
              1141113, 1161115, 1181117}},
        {38, {1201119, 1241123, 68167, 72171, 74173, 80179, 82181, 84183, 86185, 88187, 90189, 92191, 94193, 1081107,
              1101109, 1121111, 1141113, 1161115, 1181117}},
    };
    // The notches are applied in turn without reloading, so each step must give the contacts for
    // the current notch whatever notch came before.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Notch));
        Vl82ControllerPosition = c.Notch;
        vl82_StepCircuitLogic();
        EXPECT_EQ(ClosedOf(drum), c.Closed);
    }
}

// Section 1's TapPosition is 20 before any grouping. With every contactor open it is 14 in series
// and 3.5 in parallel, a quarter of that. With both halves shorted it is 0, and part B alone in
// one half leaves 7 + 2.2 = 9.2.
TEST_F(Vl82Steps, TheStartingResistanceFollowsTheContactorsAndTheGrouping) {
    struct Case {
        const char* Name;
        std::vector<int32_t> Closed;
        int32_t GroupCoil;  // 0: never energised
        float Expected;
    } cases[] = {
        {"grouping never set", {}, 0, 20.0f},
        {"all open in series", {}, 1741901, 14.0f},
        {"all open in parallel", {}, 1741701, 3.5f},
        {"both halves shorted", {1221134, 1222134}, 1741901, 0.0f},
        {"the first contactors of each part", {127134, 1219134, 128134, 1220134}, 1741901, 1.8f},
        {"part B alone in one half", {1210134, 1212134}, 1741901, 7.0f + 2.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case reloads, because a grouping once set stays set, and the first case needs a
        // grouping that never acted.
        TearDown();
        SetUp();
        for (int32_t id : c.Closed) SetElementClosed(id, 1);
        // Every contactor not listed in the case is opened, so only the listed ones shorten the
        // resistance.
        for (int32_t id : {127134, 125134, 123134, 121134, 1219134, 1217134, 1215134, 1213134, 1211134, 129134,
                           1221134, 128134, 126134, 124134, 122134, 1220134, 1218134, 1216134, 1214134, 1212134,
                           1222134, 1210134})
            if (std::find(c.Closed.begin(), c.Closed.end(), id) == c.Closed.end()) SetElementClosed(id, 0);
        // The group coil acts for one step and is then dropped; the step after that must still use
        // the grouping it set.
        if (c.GroupCoil != 0) {
            Energise(c.GroupCoil);
            vl82_StepCircuitLogic();  // the grouping is set after the resistance
            Energise(c.GroupCoil, false);
        }
        vl82_StepCircuitLogic();
        EXPECT_NEAR(Sec(1).TapPosition, c.Expected, 1e-5);
    }
}

// Coil 1741701 sets current system 2 in section 1 only and closes 1741711. Then coil 1741901
// closes 1741911 and opens 1741711 again.
TEST_F(Vl82Steps, TheGroupingSetsItsContactsPerSection) {
    Energise(1741701);
    vl82_StepCircuitLogic();
    EXPECT_EQ(Sec(1).CurrentSystem, 2);
    EXPECT_EQ(Sec(2).CurrentSystem, 0) << "section 2's coil never acted";
    EXPECT_TRUE(Closed(1741711));
    EXPECT_FALSE(Closed(1741911));
    Energise(1741701, false);
    Energise(1741901);
    vl82_StepCircuitLogic();
    EXPECT_TRUE(Closed(1741911));
    EXPECT_FALSE(Closed(1741711));
}

// FieldStep is the mean of section 1's two halves, and a half with nothing closed counts as 0.
// Worked: stage 3 and stage 2 give (3 + 2) / 2 = 2.5, and stage 1 with none gives 0.5. A shunted
// half counts as 2, since shunted and stage 3 gives 2.5.
TEST_F(Vl82Steps, TheFieldStageIsTheMeanOfItsHalves) {
    struct Case {
        const char* Name;
        std::vector<int32_t> Closed;
        float Stage;
    } cases[] = {{"none", {}, 0.0f},
                 {"both shunted", {73134, 74134}, 2.0f},
                 {"stage 4 in both", {65134, 71112, 66134, 72112}, 4.0f},
                 {"stage 3 and 1", {65134, 69134, 66134}, 2.0f},
                 {"stage 3 and 2: the half counts", {65134, 69134, 66134, 68112}, 2.5f},
                 {"stage 1 and none", {65134}, 0.5f},
                 {"shunted and stage 3", {73134, 66134, 70156}, 2.5f},
                 {"none and stage 4", {66134, 72112}, 2.0f},
                 {"stage 4 and 3", {65134, 71112, 66134, 70156}, 3.5f}};
    const std::vector<int32_t> all = {73134, 65134, 71112, 69134, 67134, 74134, 66134, 72112, 70156, 68112};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // All ten contacts are set in every case, because the cases share one load and must not
        // inherit each other's contacts.
        for (int32_t id : all)
            SetElementClosed(id, std::find(c.Closed.begin(), c.Closed.end(), id) != c.Closed.end() ? 1 : 0);
        vl82_StepCircuitLogic();
        EXPECT_FLOAT_EQ(Sec(1).FieldStep, c.Stage);
    }
}

// 4101 was energised in SetUp. With it now dead, energising 4201 makes the main switch close and
// reopen in the same step: both sounds start once and the switch ends off. Once the hold is
// restored, the switch stays on, closing 41 and opening 4112.
TEST_F(Vl82Steps, TheMainSwitchClosesAndOpensInOneStepWhenItsHoldIsDead) {
    Energise(4201);
    Energise(4101, false);
    const int on = SoundSlotInfo(vl82::SoundMainSwitchOn).StartCount;
    const int off = SoundSlotInfo(vl82::SoundMainSwitchOff).StartCount;
    vl82_StepCircuitLogic();
    EXPECT_EQ(vl82::Vl82MainSwitchOn[0], 0);
    EXPECT_EQ(SoundSlotInfo(vl82::SoundMainSwitchOn).StartCount, on + 1);
    EXPECT_EQ(SoundSlotInfo(vl82::SoundMainSwitchOff).StartCount, off + 1);
    Energise(4101);
    vl82_StepCircuitLogic();
    EXPECT_EQ(vl82::Vl82MainSwitchOn[0], 1);
    EXPECT_TRUE(Closed(41));
    EXPECT_FALSE(Closed(4112));
}

// Both coils act for one step. In the next step the coils are dead and the two contacts have been
// forced open, yet the step closes them again.
TEST_F(Vl82Steps, LatchesStayClosedOnceTheirCoilActed) {
    Energise(217101);
    Energise(171402);
    vl82_StepCircuitLogic();
    Energise(217101, false);
    Energise(171402, false);
    SetElementClosed(2171117, 0);
    SetElementClosed(1714234, 0);
    vl82_StepCircuitLogic();
    EXPECT_TRUE(Closed(2171117));
    EXPECT_TRUE(Closed(1714234));
    EXPECT_EQ(vl82::Vl82Latch1714[0], 0);
}

// With the main reservoir at 2.5, the whistle sounds at about half gain and draws air from that
// reservoir.
TEST_F(Vl82Steps, TheWhistleTakesItsAirAndSoundsByTheMainReservoir) {
    Air(8).Pressure = 2.5f;
    Energise(24401);
    vl82_StepCircuitLogic();
    EXPECT_EQ(WhistleOn, 1);
    EXPECT_LT(Air(8).Pressure, 2.5f);
    EXPECT_NEAR(SoundSlotInfo(vl82::SoundWhistle).Gain, 0.5f, 0.01f);
}

// The line voltage is CatenaryVoltage × CatenaryVoltageFactor. 25 closes the AC contacts, 3 the DC
// contact, and 10 neither. At 0 the DC contact is closed, but the voltmeter shows 0 × 0.9 = 0.
TEST_F(Vl82Steps, TheCatenaryPicksTheCircuitsAndTheVoltmeters) {
    struct Case {
        double Voltage;
        bool Ac, Dc;
    } cases[] = {{25.0, true, false}, {3.0, false, true}, {10.0, false, false}, {0.0, false, true}};
    Power(3131);
    Power(18331);
    CatenaryVoltageFactor = 0.9f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Voltage);
        CatenaryVoltage = c.Voltage;
        vl82_StepSlow();
        EXPECT_EQ(Closed(51521), c.Ac);
        EXPECT_EQ(Closed(322), c.Ac);
        EXPECT_EQ(Closed(31431), c.Dc);
        EXPECT_FLOAT_EQ(vl82::Vl82LineVoltageAc, c.Ac ? static_cast<float>(c.Voltage * 0.9f) : 0.0f);
        EXPECT_FLOAT_EQ(vl82::Vl82LineVoltageDc, c.Dc ? static_cast<float>(c.Voltage * 0.9f) : 0.0f);
    }
}

// Each running compressor adds 1/45 to reservoir 8 in one slow step, so two add 2/45. Without
// catenary voltage a powered compressor adds nothing.
TEST_F(Vl82Steps, CompressorsFillTheMainReservoirOnlyUnderTheWire) {
    struct Case {
        double Voltage;
        std::vector<int32_t> Running;
        float Gain;
    } cases[] = {{25.0, {1412101}, 1.0f / 45.0f}, {25.0, {1412101, 1412102}, 2.0f / 45.0f}, {0.0, {1412101}, 0.0f}};
    for (const Case& c : cases) {
        CatenaryVoltage = c.Voltage;
        // Both compressors are unpowered first, so each case runs only its own list.
        for (int32_t id : {1412101, 1412102}) Power(id, false);
        for (int32_t id : c.Running) Power(id);
        Air(8).Pressure = 7.0f;
        vl82_StepSlow();
        EXPECT_NEAR(Air(8).Pressure, 7.0f + c.Gain, 1e-5) << c.Running.size();
    }
}

// 63101 stays energised, so dropping 63201 turns bogie 1 back to 1. 63102 acts on section 2, whose
// bogie 4 gets -1.
TEST_F(Vl82Steps, ReversersTurnTheBogiesAndTheirContacts) {
    Energise(63101);
    Energise(63201);
    vl82_StepSlow();
    EXPECT_EQ(Bogies[1].Direction, -1) << "the later coil wins";
    EXPECT_TRUE(Closed(632112));
    EXPECT_FALSE(Closed(631112));
    Energise(63201, false);
    Energise(63102);
    vl82_StepSlow();
    EXPECT_EQ(Bogies[1].Direction, 1);
    EXPECT_EQ(Bogies[4].Direction, -1);
    EXPECT_TRUE(Closed(631212)) << "section 2 faces the other way";
}

// Relay 271 cuts the traction through 258112 and 258134: only while a
// brake application has begun (the discharge chamber filled) and the
// locomotive's cylinder is still empty. A charged auxiliary reservoir, as
// in every running train, must not close 258112.
TEST_F(Vl82Steps, TheBrakeSwitchesFollowTheDischargeChamberAndTheCylinder) {
    // 258112 closes only when the discharge chamber is above 1.2, and 258134 only when the
    // cylinder is below 0.6. The auxiliary reservoir plays no part, and at exactly 1.2 and 0.6
    // both contacts are open.
    struct Case {
        const char* Name;
        float Auxiliary, Discharge, Cylinder;
        bool Closed112, Closed134;
    } cases[] = {
        {"running: auxiliary charged, nothing braking", 5.0f, 0.0f, 0.0f, false, true},
        {"application begun, cylinder empty", 5.0f, 1.5f, 0.0f, true, true},
        {"application with the cylinder filled", 5.0f, 1.5f, 2.0f, true, false},
        {"at the thresholds", 5.0f, 1.2f, 0.6f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        BrakeUnit& brakes = Sec(1).Brakes;
        brakes.AuxReservoir.Pressure = c.Auxiliary;
        brakes.DischargeChamber.Pressure = c.Discharge;
        brakes.BrakeCylinder.Pressure = c.Cylinder;
        vl82_StepSlow();
        EXPECT_EQ(Closed(258112), c.Closed112);
        EXPECT_EQ(Closed(258134), c.Closed134);
    }
}

TEST_F(Vl82Steps, ABreakerTripsAtRandomOnlyForAProfessional) {
    for (uint8_t professional : {0, 1}) {
        Professional = professional;
        for (int32_t i = 1; i <= RelayCount; ++i) Relays[static_cast<std::size_t>(i)].On = 1;
        // Draws 13 and then 4 are scripted for this one slow step. For a professional they trip
        // breaker 5; otherwise every breaker stays on.
        ScriptRandomDraws({13, 4});
        vl82_StepSlow();
        // The script is emptied so that later steps do not use scripted draws.
        ScriptRandomDraws({});
        EXPECT_EQ(Relays[5].On, professional ? 0 : 1) << static_cast<int>(professional);
    }
    // Professional is global, so it is reset here and later tests do not inherit it.
    Professional = 0;
}

// Notch 38 gives 38 × 100 = 3800 on each of the four bogies.
TEST_F(Vl82Steps, TheBogiesGetTheControllerTimesAHundred) {
    Vl82ControllerPosition = 38;
    vl82_StepSlow();
    for (int b = 1; b <= 4; ++b) EXPECT_FLOAT_EQ(Bogies[static_cast<std::size_t>(b)].SupplyVoltage, 3800.0f);
}

// Contact 23012 opens only above 9.0 and closes again only below 7.5, and between those it keeps
// its last state. So 7.5 reads closed on the way up and open on the way down.
TEST_F(Vl82Steps, TheGovernorKeepsItsHysteresis) {
    struct Step {
        float Pressure;
        bool Closed;
    } steps[] = {{7.4f, true},   {7.5f, true},   {8.5f, true},  {9.0f, true}, {9.05f, false},
                 {8.0f, false}, {7.55f, false}, {7.5f, false}, {7.45f, true}};
    // Nothing draws on the main reservoir before the governor looks at it
    // (the locomotive valve released with its cylinders empty, the train
    // valve's handle at no position), so at 7.5 it sees 7.5 exactly.
    LocoBrakeHandle = 0.0f;
    BrakeValvePosition = 0;
    for (const Step& s : steps) {
        Sec(1).Brakes.BrakeCylinder.Pressure = 0.0f;
        Air(17).Pressure = 0.0f;
        Air(8).Pressure = s.Pressure;
        vl82_StepPneumatics();
        EXPECT_EQ(Closed(23012), s.Closed) << s.Pressure;
    }
}

TEST_F(Vl82Steps, VentsLeakAndTheSafetyValve) {
    // Nothing else takes air from the main reservoir.
    for (int32_t cock : {851, 852, 871, 872}) SetSwitch(cock, 0);
    // Returns how much reservoir 8 loses in one pneumatic step from start with the two vents set
    // as given.
    auto lossWith = [this](int8_t vent1, int8_t vent2, float start) {
        SetSwitch(9993, vent1);
        SetSwitch(9994, vent2);
        Air(8).Pressure = start;
        vl82_StepPneumatics();
        return start - Air(8).Pressure;
    };
    const float leak = lossWith(0, 0, 8.0f);
    const float one = lossWith(1, 0, 8.0f);
    const float both = lossWith(1, 1, 8.0f);
    EXPECT_GT(leak, 0.0f);
    // Worked: with L the loss from the leak alone and V the loss with one vent, two vents should
    // lose L + 2(V − L), within 20% of V − L.
    EXPECT_NEAR(both - leak, 2.0f * (one - leak), 0.2f * (one - leak)) << "two vents empty it twice as fast";
    const int blows = SoundSlotInfo(vl82::SoundSafetyValve).StartCount;
    // At 10.2 the safety valve blows: its sound starts once, and the reservoir loses more than the
    // leak alone.
    lossWith(0, 0, 10.2f);
    EXPECT_EQ(SoundSlotInfo(vl82::SoundSafetyValve).StartCount, blows + 1);
    EXPECT_LT(Air(8).Pressure, 10.2f - leak);
}

TEST_F(Vl82Steps, TheAuxiliaryReservoirFillsToFiveAndFeedsThePantographValve) {
    Air(8).Pressure = 9.0f;
    Air(3).Pressure = 0.0f;
    // After 600 steps from empty, reservoir 3 is above 4 but still below reservoir 8.
    for (int step = 0; step < 600; ++step) vl82_StepPneumatics();
    EXPECT_GT(Air(3).Pressure, 4.0f);
    EXPECT_LT(Air(3).Pressure, Air(8).Pressure);
    EXPECT_FLOAT_EQ(Air(33).Pressure, Air(3).Pressure) << "control 1101 is at 1";
    // With control 1101 at 0, reservoir 33 is empty after a single step.
    SetControl(1101, 0);
    vl82_StepPneumatics();
    EXPECT_FLOAT_EQ(Air(33).Pressure, 0.0f);
}

// Arcing happens only when section 1's pantograph is at 0.65 with section 2's down and armature
// current flowing. At 0.55, or with section 2's pantograph at 0.8, there is none.
TEST_F(Vl82Steps, APantographArcsPassingTheWireUnderLoad) {
    struct Case {
        double H1, H2;
        float Current;
        uint8_t Arcing;
    } cases[] = {{0.0, 0.0, 500.0f, 0}, {0.65, 0.0, 500.0f, 1}, {0.55, 0.0, 500.0f, 0}, {0.65, 0.8, 500.0f, 0}};
    for (const Case& c : cases) {
        Sec(1).PantographHeight1 = c.H1;
        Sec(2).PantographHeight1 = c.H2;
        Wheelsets[1].ArmatureCurrent = c.Current;
        vl82_StepFast();
        EXPECT_EQ(PantographArcing, c.Arcing) << c.H1 << " " << c.H2;
    }
}

}  // namespace
