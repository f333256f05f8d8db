// The ChS4t's steps on their own: the tap drive's air motor, its contacts
// and puff; the main switch's contacts and sounds; compressors, headlight,
// the oil pump's voltage relay by locomotive number; the 40 Hz cam contacts,
// fans' sound, cab lamp and meters; the 1 Hz random events, overvoltage,
// fans and drums; and the air.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "circuits/circuit_step.h"
#include "dynamics/brake_valves.h"
#include "dynamics/reservoirs.h"
#include "platform/random.h"
#include "render/driving_evaluation.h"
#include "route/troubles.h"
#include "sound/sound.h"
#include "state/input_state.h"
#include "state/language.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/vehicles/chs4t/chs4t_fixture.h"

namespace {

using chs4t::TapDrivePhase;

// Fixture for the ChS4t's step functions. It builds on Chs4tTest and adds two helpers: one sets
// the tap drive's two cylinder pressures, the other reads an element's Closed flag as the 0 or 1
// that the tables below compare against.
class Chs4tSteps : public Chs4tTest {
protected:
    void SetUp() override {
        // The base setup runs first, so the flag set on the next line is the value every test
        // starts from.
        Chs4tTest::SetUp();
        Professional = 1;  // the hint line is looked at on its own
    }
    void TearDown() override {
        // An empty list keeps scripted draws that a test left unconsumed from reaching the next
        // test. It is cleared before the base teardown runs.
        ScriptRandomDraws({});
        Chs4tTest::TearDown();
    }
    // Cylinder A is air entry 1580 and cylinder B is 1590. Each pattern below is written as an (A,
    // B) pair in that order.
    static void Cylinders(float a, float b) {
        Air(1580).Pressure = a;
        Air(1590).Pressure = b;
    }
    // A missing id is reported as a non-fatal failure, and the test goes on. The value returned is
    // whatever CircuitElementById holds for that id.
    static uint8_t Closed(int32_t id) {
        EXPECT_NE(FindCircuitElement(id), nullptr) << id << " is registered";
        return CircuitElementById(id).Closed;
    }
};

// Drives the air motor through its four cylinder patterns, forward and then backward. It checks
// the phase after every step, the tap position after each full cycle and the puff sound in slot
// 23. It then checks the cases that must leave the phase and the tap untouched.
TEST_F(Chs4tSteps, AirMotorTurnsTwoPhasesPerPatternAndTwoPositionsPerCycle) {
    // Cab switch 996 is the cock. Its open state, 1, lets the motor turn. The "cock closed" case
    // below sets it to 0 to hold the motor still.
    FindCabSwitch(996)->State = 1;
    // Phase and last phase both start at 10, so no puff is pending before the first pattern.
    TapDrivePhase = 10;
    chs4t::TapDriveLastPhase = 10;
    // Starting at tap 4 makes both results visible: the forward cycle must end at 6 and the
    // backward cycle must bring it back to 4.
    Section().TapPosition = 4.0f;
    // Each pattern is held for two steps: the motor runs to its resting phase.
    struct Pattern {
        float A, B;
    };
    // Forward order: A high, then both high, then B high, then both low. Each pattern is held for
    // two steps.
    const Pattern forward[] = {{5, 0}, {5, 5}, {0, 5}, {0, 0}};
    // One entry is pushed per step: 4 patterns × 2 steps gives the eight phases expected below.
    std::vector<int32_t> phases;
    // The puff count is taken as a difference from this baseline, since earlier loading may
    // already have started slot 23.
    int puffs = SoundSlotInfo(23).StartCount;
    for (const Pattern& p : forward)
        for (int step = 0; step < 2; ++step) {
            Cylinders(p.A, p.B);
            chs4t_StepCircuitLogic();
            phases.push_back(TapDrivePhase);
        }
    // Each step adds 5 to the phase, from 10 up through 15, 20 and on to 45. The eighth step wraps
    // from 45 back to 10 instead of going on to 50.
    EXPECT_EQ(phases, (std::vector<int32_t>{15, 20, 25, 30, 35, 40, 45, 10}));
    // One full forward cycle of four patterns moves the tap by two positions, here from 4.0 to
    // 6.0.
    EXPECT_FLOAT_EQ(Section().TapPosition, 6.0f);
    EXPECT_EQ(SoundSlotInfo(23).StartCount - puffs, 2) << "a puff at 20 and at 40";
    // The puff plays at a fixed gain of 0.25.
    EXPECT_FLOAT_EQ(SoundSlotInfo(23).Gain, 0.25f);

    // The resting phases: a third step of a pattern moves nothing.
    Cylinders(0, 0);
    // Both cylinders are already low and the phase is 10, its resting phase for this pattern, so
    // this step moves nothing.
    chs4t_StepCircuitLogic();
    EXPECT_EQ(TapDrivePhase, 10);

    // The patterns in reverse order run the phases backward. A full cycle takes the tap back down
    // by two positions, to 4.0.
    const Pattern backward[] = {{0, 5}, {5, 5}, {5, 0}, {0, 0}};
    for (const Pattern& p : backward)
        for (int step = 0; step < 2; ++step) {
            Cylinders(p.A, p.B);
            chs4t_StepCircuitLogic();
        }
    EXPECT_EQ(TapDrivePhase, 10);
    EXPECT_FLOAT_EQ(Section().TapPosition, 4.0f);

    // Each row gives a starting phase, the two cylinder pressures, the cock state and the phase
    // expected after one step.
    struct Case {
        const char* Name;
        int32_t Phase;
        float A, B;
        int8_t Cock;
        int32_t Expected;
    };
    // Exactly 2.0 does not count as high pressure, for either cylinder. Raising both cylinders at
    // once from the low/low phase 10 is not a valid move. A closed cock holds any pattern.
    const Case still[] = {
        {"cylinder A at exactly 2.0", 10, 2.0f, 0.0f, 1, 10},
        {"cylinder B at exactly 2.0", 20, 5.0f, 2.0f, 1, 20},
        {"both at once from low/low", 10, 5.0f, 5.0f, 1, 10},
        {"cock closed", 10, 5.0f, 0.0f, 0, 10},
    };
    for (const Case& c : still) {
        TapDrivePhase = c.Phase;
        chs4t::TapDriveLastPhase = 45;  // a puff would be due if anything moved
        FindCabSwitch(996)->State = c.Cock;
        Cylinders(c.A, c.B);
        int before = SoundSlotInfo(23).StartCount;
        chs4t_StepCircuitLogic();
        EXPECT_EQ(TapDrivePhase, c.Expected) << c.Name;
        // The tap is still at 4.0, where the backward cycle left it, and none of these cases may
        // change it.
        EXPECT_FLOAT_EQ(Section().TapPosition, 4.0f) << c.Name;
        // The missing puff is checked only for the closed-cock row. The other rows check only the
        // phase and the tap.
        if (c.Cock == 0) {
            EXPECT_EQ(SoundSlotInfo(23).StartCount, before) << "no puff with the cock closed";
        }
    }
}

// Each row sets the tap position and the phase with the motor standing, runs one circuit-logic
// step and compares 14 contacts against the row's vector.
TEST_F(Chs4tSteps, TapAndPhaseContacts) {
    FindCabSwitch(996)->State = 0;  // the motor stands
    struct Case {
        float Tap;
        int32_t Phase;
        // 1521/1522, 151113, 151124, 1511910, 151178, 151112, 151156, 151111,
        // 151134, 151115, 151117, 151123, 1571516, 1571718
        std::vector<uint8_t> Expected;
    };
    // The order of ids matches the comment in Case, so c.Expected[k] belongs to ids[k].
    const int32_t ids[] = {1521,   151113, 151124, 1511910, 151178, 151112,  151156,
                           151111, 151134, 151115, 151117,  151123, 1571516, 1571718};
    // The rows sit on the switching points. For example, 1521 is open only at tap 0, 151111 (index
    // 7) is closed only at taps 0 and 0.25, and 1571516 (index 12) is closed only at tap 0.
    const Case cases[] = {
        {0.0f, 10, {0, 1, 1, 0, 0, 0, 1, 1, 0, 1, 0, 1, 1, 0}},
        {0.25f, 15, {1, 0, 0, 1, 1, 1, 1, 1, 0, 1, 0, 1, 0, 1}},
        {0.5f, 30, {1, 0, 0, 1, 1, 1, 0, 0, 0, 1, 0, 1, 0, 0}},
        {1.0f, 20, {1, 0, 0, 1, 1, 1, 0, 0, 1, 1, 0, 1, 0, 1}},
        {1.25f, 20, {1, 0, 0, 1, 1, 1, 0, 0, 1, 0, 0, 1, 0, 1}},
        {26.0f, 20, {1, 0, 0, 1, 1, 1, 0, 0, 1, 0, 1, 1, 0, 1}},
        {32.0f, 20, {1, 0, 0, 1, 1, 1, 0, 0, 1, 0, 1, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        Section().TapPosition = c.Tap;
        TapDrivePhase = c.Phase;
        chs4t_StepCircuitLogic();
        for (std::size_t k = 0; k < std::size(ids); ++k)
            EXPECT_EQ(Closed(ids[k]), c.Expected[k]) << "tap " << c.Tap << " phase " << c.Phase << ": " << ids[k];
        // 1522 is never listed in the table. It must always match 1521.
        EXPECT_EQ(Closed(1522), Closed(1521));
    }
}

// Walks the phase through 10, 15, and so on up to 45 under the 40 Hz step and checks eight cam
// contacts at each phase. A phase between these values leaves the contacts as they were.
TEST_F(Chs4tSteps, CamContactsFollowThePhaseAtFortyHertz) {
    const int32_t ids[] = {15712, 15734, 15756, 15778, 157910, 1571112, 1571314, 1571920};
    // Row k holds the expected contacts for phase 10 + 5k. For example, row 3 is phase 25.
    const uint8_t rows[8][8] = {
        {1, 0, 1, 0, 0, 1, 1, 1}, {1, 0, 0, 0, 0, 1, 0, 0}, {1, 1, 0, 0, 0, 1, 1, 1}, {1, 1, 0, 1, 1, 0, 1, 0},
        {0, 1, 0, 1, 1, 1, 1, 1}, {0, 1, 1, 1, 1, 1, 0, 0}, {0, 0, 1, 0, 1, 1, 1, 1}, {0, 0, 1, 0, 1, 0, 1, 0},
    };
    for (int k = 0; k < 8; ++k) {
        TapDrivePhase = 10 + 5 * k;
        chs4t_StepFast();
        for (int c = 0; c < 8; ++c) EXPECT_EQ(Closed(ids[c]), rows[k][c]) << "phase " << TapDrivePhase << " " << ids[c];
    }
    TapDrivePhase = 12;  // no phase: the contacts stay
    chs4t_StepFast();
    // Phase 12 is not among the listed phases. The contacts keep the values from phase 45, row 7.
    for (int c = 0; c < 8; ++c) EXPECT_EQ(Closed(ids[c]), rows[7][c]);
}

// Element 6 is the main switch. Closing it starts sound slot 20, and opening it starts slot 21.
// Two groups of contacts swap their states with it.
TEST_F(Chs4tSteps, MainSwitchContactsAndSounds) {
    int on = SoundSlotInfo(20).StartCount, off = SoundSlotInfo(21).StartCount;
    // The switch is open at load. This first step must not count as an opening.
    chs4t_StepCircuitLogic();
    EXPECT_EQ(SoundSlotInfo(21).StartCount, off) << "the first opening after load is silent";
    Element(6).Closed = 1;
    // The test steps twice but expects only one start of slot 20, so a switch that stays closed
    // adds no further sound.
    chs4t_StepCircuitLogic();
    chs4t_StepCircuitLogic();
    EXPECT_EQ(SoundSlotInfo(20).StartCount, on + 1);
    for (int32_t id : {656, 6910, 6525}) EXPECT_EQ(Closed(id), 1) << id;
    for (int32_t id : {612, 634, 678}) EXPECT_EQ(Closed(id), 0) << id;
    Element(6).Closed = 0;
    chs4t_StepCircuitLogic();
    EXPECT_EQ(SoundSlotInfo(21).StartCount, off + 1);
    for (int32_t id : {656, 6910, 6525}) EXPECT_EQ(Closed(id), 0) << id;
    for (int32_t id : {612, 634, 678}) EXPECT_EQ(Closed(id), 1) << id;
}

TEST_F(Chs4tSteps, CompressorsWhistleHeadlightAndLouvres) {
    // Each row gives the supply mark on 2480, the return mark on 2430, the line voltage in kV, the
    // expected rise of air 902 in one step and the expected gain of sound slot 26.
    struct Case {
        const char* Name;
        uint8_t Supply2480, Return2430;
        float LineKv;
        float Rise;
        double Gain;
    };
    // Each running compressor adds 0.004 per step, so both together add 0.008. The gain is 0.8
    // whenever 2430 is marked and 0.4 with only 2480. At 12 kV neither compressor runs.
    const Case cases[] = {
        {"both", 1, 1, 25.0f, 0.008f, 0.8},
        {"compressor 2 only", 1, 0, 25.0f, 0.004f, 0.4},
        {"compressor 1 only", 0, 1, 25.0f, 0.004f, 0.8},
        {"none: the sound loops silent", 0, 0, 25.0f, 0.0f, 0.0},
        {"12 kV is too low", 1, 1, 12.0f, 0.0f, 0.0},
    };
    for (const Case& c : cases) {
        Element(2480).SupplyMark = c.Supply2480;
        Element(2430).ReturnMark = c.Return2430;
        Section().LineVoltage = c.LineKv;
        // Air 902 is reset to 7.0 for every row so that each rise is measured from the same base.
        Air(902).Pressure = 7.0f;
        float energy = Section().EnergyTotal;
        chs4t_StepCircuitLogic();
        // The main reservoir also leaks in the air step, not here.
        EXPECT_NEAR(Air(902).Pressure, 7.0f + c.Rise, 1e-5f) << c.Name;
        // Energy is charged per 0.004 of rise. For example, "both" rises 0.008, which is two units
        // of 2.83e-5, giving 5.66e-5.
        EXPECT_NEAR(Section().EnergyTotal - energy, c.Rise / 0.004f * 2.83e-5f, 1e-7f) << c.Name;
        EXPECT_FLOAT_EQ(SoundSlotInfo(26).Gain, static_cast<float>(c.Gain)) << c.Name;
        // 44712 opens only while 2480 is fed and the line is above 12 kV. 44612 follows the same
        // rule with 2430.
        EXPECT_EQ(Closed(44712), c.Supply2480 && c.LineKv > 12.0f ? 0 : 1) << c.Name;
        EXPECT_EQ(Closed(44612), c.Return2430 && c.LineKv > 12.0f ? 0 : 1) << c.Name;
    }
    // Both marks are cleared so the compressors stay out of the checks that follow.
    Element(2480).SupplyMark = 0;
    Element(2430).ReturnMark = 0;

    // The whistle's gain follows the main reservoir below 5 atm.
    Element(5400).ReturnMark = 1;
    // With 5400 marked and switch 9951 on, the whistle sounds. At a main reservoir pressure of 3
    // atm, its expected gain is 0.6.
    FindCabSwitch(9951)->State = 1;
    Air(902).Pressure = 3.0f;
    chs4t_StepCircuitLogic();
    EXPECT_EQ(WhistleOn, 1);
    EXPECT_NEAR(SoundSlotInfo(22).Gain, 0.6, 1e-3);

    // Both headlight lamps fed: the bright one wins; no 6130, no light.
    Section().BatteryVoltage = 56.0;
    Element(651).SupplyMark = 1;
    Element(652).SupplyMark = 1;
    Element(6130).SupplyMark = 1;
    chs4t_StepCircuitLogic();
    // With 651, 652 and 6130 all fed, the level is 0.5. Dropping 652 gives 0.25, and dropping 6130
    // as well gives 0.
    EXPECT_DOUBLE_EQ(HeadlightLevel, 0.5);
    Element(652).SupplyMark = 0;
    chs4t_StepCircuitLogic();
    EXPECT_DOUBLE_EQ(HeadlightLevel, 0.25);
    Element(6130).SupplyMark = 0;
    chs4t_StepCircuitLogic();
    EXPECT_DOUBLE_EQ(HeadlightLevel, 0.0);

    // The louvres sound once each way.
    int clacks = SoundSlotInfo(29).StartCount;
    Element(4530).ReturnMark = 1;
    chs4t_StepCircuitLogic();
    // A second step with the same mark adds no clack. Only the opening on the first step and the
    // closing below are counted, two in all.
    chs4t_StepCircuitLogic();
    EXPECT_EQ(chs4t::LouvresOpen, 1);
    Element(4530).ReturnMark = 0;
    chs4t_StepCircuitLogic();
    EXPECT_EQ(chs4t::LouvresOpen, 0);
    EXPECT_EQ(SoundSlotInfo(29).StartCount, clacks + 2);

    // The field weakening and the rheostatic brake's excitation.
    Element(62012).Closed = 1;
    // With 62012 and 63012 closed and air 3580 at 3.0, the field step is 5 and both bogies are
    // excited to 0.75.
    Element(63012).Closed = 1;
    Air(3580).Pressure = 3.0f;
    chs4t_StepCircuitLogic();
    EXPECT_FLOAT_EQ(Section().FieldStep, 5.0f);
    EXPECT_FLOAT_EQ(Bogies[1].Excitation, 0.75f);
    EXPECT_FLOAT_EQ(Bogies[2].Excitation, 0.75f);
}

TEST_F(Chs4tSteps, OilPumpVoltageRelayByLocomotiveNumber) {
    // Below 396: one contact, open while both pumps are fed above 19 kV.
    ASSERT_NE(FindCircuitElement(25312), nullptr);
    EXPECT_EQ(FindCircuitElement(26612), nullptr);
    Element(2600).SupplyMark = 1;
    Element(2610).SupplyMark = 1;
    // At 19.5 kV, with both pumps fed, contact 25312 opens. At 19.0 kV it stays closed, so the
    // limit lies strictly above 19.0.
    Section().LineVoltage = 19.5f;
    chs4t_StepCircuitLogic();
    EXPECT_EQ(Closed(25312), 0);
    Section().LineVoltage = 19.0f;
    chs4t_StepCircuitLogic();
    EXPECT_EQ(Closed(25312), 1);
}

// The settings load locomotive number 396. That registers the later contacts, 26612 and 26734, in
// place of 25312.
class Chs4tLate : public Chs4tTest {
protected:
    std::vector<std::string> Settings() const override { return {"LocNum=396", "LocomotiveType=621"}; }
};

TEST_F(Chs4tLate, OilPumpContactsStayOpenFrom396) {
    ASSERT_NE(FindCircuitElement(26612), nullptr);
    EXPECT_EQ(FindCircuitElement(25312), nullptr);
    // Both contacts are forced closed by hand. A single step must open them again.
    Element(26612).Closed = 1;
    Element(26734).Closed = 1;
    chs4t_StepCircuitLogic();
    EXPECT_EQ(Element(26612).Closed, 0);
    EXPECT_EQ(Element(26734).Closed, 0);
}

TEST_F(Chs4tSteps, FastStepMetersFansAndCabLamp) {
    Section().BatteryVoltage = 64.0;
    CircuitLoadCurrent = 40.0;
    Section().BatteryCurrent = 5.0;
    // The line voltage is the catenary voltage times the factor: 25 × 0.9 = 22.5.
    CatenaryVoltage = 25.0;
    CatenaryVoltageFactor = 0.9f;
    Element(15).SupplyMark = 1;
    Element(20112).Closed = 1;
    Element(2390).ReturnMark = 1;
    Element(2240).ReturnMark = 1;
    Element(6240).ReturnMark = 1;
    // The fans' gain is only approached, by 0.02 a step.
    for (int step = 0; step < 20; ++step) chs4t_StepFast();
    // While the battery current is positive, the control ammeter shows the circuit load current of
    // 40. With a negative battery current it shows 0.
    EXPECT_FLOAT_EQ(chs4t::ControlAmmeter, 40.0f);
    EXPECT_FLOAT_EQ(Section().LineVoltage, 22.5f);
    EXPECT_FLOAT_EQ(chs4t::LineVoltmeter, 22.5f);
    EXPECT_NEAR(SoundSlotInfo(18).Gain, 0.15, 1e-4) << "(0.2 + 0.1) / 2";
    // With only 6240 marked, the cab lamp sits at x 0.96 at level 2. Adding 6200 raises the level
    // to 8 at y 7.9.
    EXPECT_FLOAT_EQ(CabLampX, 0.96f);
    EXPECT_DOUBLE_EQ(CabLampLevel, 2.0);
    Element(6200).ReturnMark = 1;
    Section().BatteryCurrent = -5.0;
    chs4t_StepFast();
    EXPECT_DOUBLE_EQ(CabLampLevel, 8.0);
    EXPECT_FLOAT_EQ(CabLampY, 7.9f);
    EXPECT_FLOAT_EQ(chs4t::ControlAmmeter, 0.0f) << "the battery discharging";
    Element(6200).ReturnMark = 0;
    Element(6240).ReturnMark = 0;
    // The level is set by hand to 5 with the circuits busy, and it must stay at 5. Once the
    // circuits are idle, with both marks cleared, it drops to 0.
    CabLampLevel = 5.0;
    CircuitsIdle = 0;
    chs4t_StepFast();
    EXPECT_DOUBLE_EQ(CabLampLevel, 5.0) << "chosen only while the circuits are idle";
    CircuitsIdle = 1;
    chs4t_StepFast();
    EXPECT_DOUBLE_EQ(CabLampLevel, 0.0);
}

// At each 1 Hz step, the chamber contact 39012 opens for that step when the speed is above 60 km/h
// and the first random draw is 13.
TEST_F(Chs4tSteps, ChamberContactOpensForOneSecondAtSpeed) {
    struct Case {
        const char* Name;
        double Speed;
        int32_t Draw;
        uint8_t Expected;
    };
    // 60.5 km/h with draw 13 opens the contact. Exactly 60 km/h does not, since the limit is
    // strictly above 60. Draw 12 does not open it at any speed.
    const Case cases[] = {
        {"above 60 with 13", 60.5, 13, 0},
        {"at 60 with 13", 60.0, 13, 1},
        {"above 60 with 12", 61.0, 12, 1},
    };
    for (const Case& c : cases) {
        TrainSpeedAbsKmh = c.Speed;
        // The chamber contact takes the first draw of the step; the breaker
        // trip's draw misses.
        ScriptRandomDraws({c.Draw, 0, 0, 0});
        chs4t_StepSlow();
        EXPECT_EQ(Closed(39012), c.Expected) << c.Name;
    }
    TrainSpeedAbsKmh = 0.0;
    // Standing, with no scripted draws, the next second must close 39012 again.
    ScriptRandomDraws({});
    chs4t_StepSlow();
    EXPECT_EQ(Closed(39012), 1) << "closed again the next second";
}

// For each bogie, a supply voltage of 800 V or more closes its earth contact (190 or 191) and sets
// the return mark of one of its first two motors to 2. At 799.9 V neither happens.
TEST_F(Chs4tSteps, OvervoltageFromExactly800Volts) {
    struct Case {
        const char* Name;
        float Voltage;
        uint8_t Earth;
    };
    const Case cases[] = {{"800 V", 800.0f, 1}, {"799.9 V", 799.9f, 0}};
    for (int bogie = 1; bogie <= 2; ++bogie) {
        const int32_t earth = bogie == 1 ? 190 : 191;
        // A bogie's first motor element is taken from wheelset 1 for bogie 1 and from wheelset 4
        // for bogie 2. The next two element ids are its other motors.
        const int32_t firstMotor = Wheelsets[bogie == 1 ? 1u : 4u].MotorElement;
        for (const Case& c : cases) {
            // Both bogies are zeroed before one is set, so only the bogie under test is over the
            // limit.
            Bogies[1].SupplyVoltage = Bogies[2].SupplyVoltage = 0.0f;
            Bogies[static_cast<std::size_t>(bogie)].SupplyVoltage = c.Voltage;
            for (int32_t motor = firstMotor; motor <= firstMotor + 2; ++motor) {
                Element(motor).SupplyMark = 1;
                Element(motor).ReturnMark = 1;
            }
            chs4t_StepSlow();
            EXPECT_EQ(Closed(earth), c.Earth) << "bogie " << bogie << ": " << c.Name;
            int shorted = 0;
            // Exactly one of the first two motors is shorted at 800 V, and none is at 799.9 V.
            for (int32_t motor = firstMotor; motor < firstMotor + 2; ++motor) shorted += Element(motor).ReturnMark == 2;
            EXPECT_EQ(shorted, c.Earth) << "bogie " << bogie << ": " << c.Name;
            EXPECT_EQ(Element(firstMotor + 2).ReturnMark, 1) << "the third motor is never hit";
        }
    }
}

TEST_F(Chs4tSteps, RandomBreakerTripOnlyForTheExpertAndNeverTheLast) {
    // Standing, the chamber contact draws nothing: the draws are the trip's
    // odds and the relay.
    TrainSpeedAbsKmh = 0.0;
    struct Case {
        const char* Name;
        uint8_t Professional;
        int32_t Odds, Pick;
        int32_t Tripped;  // relay index, 0 none
    };
    // A trip needs Professional 1 and an odds draw of 13. A pick p then trips relay p + 1. So pick
    // 0 trips relay 1, and pick RelayCount − 2 trips relay RelayCount − 1. Relay RelayCount itself
    // is never tripped.
    const Case cases[] = {
        {"a beginner never", 0, 13, 0, 0},
        {"another draw never", 1, 12, 0, 0},
        {"the highest pick is the one before last", 1, 13, RelayCount - 2, RelayCount - 1},
        {"the lowest pick is relay 1", 1, 13, 0, 1},
    };
    for (const Case& c : cases) {
        // All relays are switched on and armed before each row, so only this step's trip can show.
        for (int32_t k = 1; k <= RelayCount; ++k) {
            Relays[static_cast<std::size_t>(k)].On = 1;
            Relays[static_cast<std::size_t>(k)].Armed = 1;
        }
        Professional = c.Professional;
        ScriptRandomDraws({c.Odds, c.Pick});
        chs4t_StepSlow();
        for (int32_t k = 1; k <= RelayCount; ++k) {
            const Relay& relay = Relays[static_cast<std::size_t>(k)];
            // A relay counts as tripped if either its On flag or its Armed flag has been cleared.
            bool off = relay.On == 0 || relay.Armed == 0;
            EXPECT_EQ(off, k == c.Tripped) << c.Name << ": relay " << k;
        }
    }
}

TEST_F(Chs4tSteps, SlowStepFansDrumsAndRelays) {
    // With 2390 fed but no line voltage, no energy is charged. Contact 319167 stays closed and
    // 319189 open.
    Section().LineVoltage = 0.0f;
    Element(2390).SupplyMark = 1;
    float energy = Section().EnergyTotal;
    chs4t_StepSlow();
    EXPECT_FLOAT_EQ(Section().EnergyTotal, energy) << "standing without voltage";
    EXPECT_EQ(Closed(319167), 1);
    EXPECT_EQ(Closed(319189), 0);
    Section().LineVoltage = 25.0f;
    chs4t_StepSlow();
    // At 25 kV one slow step charges 0.000417. The 319 and 321 contact pairs both swap.
    EXPECT_NEAR(Section().EnergyTotal - energy, 0.000417f, 1e-7f);
    for (int32_t id : {319189, 321189}) EXPECT_EQ(Closed(id), 1) << id;
    for (int32_t id : {319167, 321167}) EXPECT_EQ(Closed(id), 0) << id;

    // The drums follow their bogie's bytes and keep still at 0.
    Bogies[1].Direction = -1;
    // Bogie 1's direction is set to −1 and bogie 2's drive mode to −1. The drum contacts follow
    // these values.
    Bogies[2].DriveMode = -1;
    chs4t_StepSlow();
    EXPECT_EQ(Closed(310112), 0);
    EXPECT_EQ(Closed(310232), 1);
    EXPECT_EQ(Closed(313156), 0);
    EXPECT_EQ(Closed(1710112), 0);
    EXPECT_EQ(Closed(713291), 1);
    Bogies[1].Direction = 0;
    chs4t_StepSlow();
    // A direction of 0 leaves the drum where direction −1 put it.
    EXPECT_EQ(Closed(310112), 0) << "direction 0 leaves the drum";
    Bogies[1].Direction = 1;
    chs4t_StepSlow();
    EXPECT_EQ(Closed(310112), 1);
    EXPECT_EQ(Closed(310232), 0);
    EXPECT_EQ(Closed(313156), 1);

    // The EPT fault contact, closed only while trouble 29 is off (on, 1, or
    // handled, 2, it is open); the standstill relay and the speed relay's air.
    if (TroubleCount < 29) RegisterTroubles();
    // The order 1, 2, 0 ends with the off state, which shows that the contact closes again.
    for (const auto& [trouble, closed] : {std::pair{1, 0}, std::pair{2, 0}, std::pair{0, 1}}) {
        SetTroubleState(29, static_cast<int16_t>(trouble));
        chs4t_StepSlow();
        EXPECT_EQ(Closed(819412), closed) << "trouble 29 at " << trouble;
    }
    // At 9.9 km/h on wheelset 1, relay contact 1913224 is closed. At 10.0 km/h it opens.
    Wheelsets[1].WheelSpeedKmh = 9.9f;
    chs4t_StepSlow();
    EXPECT_EQ(Closed(1913224), 1);
    Wheelsets[1].WheelSpeedKmh = 10.0f;
    Wheelsets[3].WheelSpeedKmh = 45.0f;
    // Switch 10013, air 903 at 5 and wheelset 3 at 45 km/h together let air into 350, starting
    // from empty.
    FindCabSwitch(10013)->State = 1;
    Air(903).Pressure = 5.0f;
    Air(350).Pressure = 0.0f;
    chs4t_StepSlow();
    EXPECT_EQ(Closed(1913224), 0);
    EXPECT_GT(Air(350).Pressure, 0.0f);

    Bogies[1].SupplyVoltage = 600.0f;
    Bogies[2].SupplyVoltage = 900.0f;
    // The second write to bogie 2 replaces the first, so both bogies stand at 600 V. The factor is
    // 1 − 1200/15000 = 0.92.
    Bogies[2].SupplyVoltage = 600.0f;
    chs4t_StepSlow();
    EXPECT_FLOAT_EQ(CatenaryVoltageFactor, 1.0f - 1200.0f / 15000.0f);
}

TEST_F(Chs4tSteps, AirDrivenSwitchesGovernorsAndTheBrakePath) {
    // Reversers and brake switches: equal pressures keep the last value; for
    // bogie 2, 31322 (not 31321) gives 1.
    struct Valves {
        float V31311, V31312, V31321, V31322, V71211, V71221, V71212, V71222;
    };
    // Writes all eight valve pressures, so each call fully sets the state the next step reads.
    auto set = [](const Valves& v) {
        Air(31311).Pressure = v.V31311;
        Air(31312).Pressure = v.V31312;
        Air(31321).Pressure = v.V31321;
        Air(31322).Pressure = v.V31322;
        Air(71211).Pressure = v.V71211;
        Air(71221).Pressure = v.V71221;
        Air(71212).Pressure = v.V71212;
        Air(71222).Pressure = v.V71222;
    };
    set({5, 0, 0, 5, 0, 5, 5, 0});
    chs4t_StepPneumatics();
    EXPECT_EQ(Bogies[1].Direction, 1);
    EXPECT_EQ(Bogies[2].Direction, 1);
    EXPECT_EQ(Bogies[1].DriveMode, -1);
    EXPECT_EQ(Bogies[2].DriveMode, 1);
    set({0, 0, 0, 0, 0, 0, 0, 0});
    chs4t_StepPneumatics();
    EXPECT_EQ(Bogies[1].Direction, 1);
    EXPECT_EQ(Bogies[2].Direction, 1);
    EXPECT_EQ(Bogies[1].DriveMode, -1);
    EXPECT_EQ(Bogies[2].DriveMode, 1);

    // The auxiliary compressor's governor holds between 8.0 and 8.5.
    FindCabSwitch(998)->State = 0;
    Element(80812).Closed = 0;
    // Traced: at 8.2 the governor contact stays open, at 7.9 it closes, and at 8.4 it stays
    // closed. Between the limits, each reading keeps the previous state.
    Air(808).Pressure = 8.2f;
    chs4t_StepPneumatics();
    EXPECT_EQ(Element(80812).Closed, 0);
    Air(808).Pressure = 7.9f;
    chs4t_StepPneumatics();
    EXPECT_EQ(Element(80812).Closed, 1);
    Air(808).Pressure = 8.4f;
    chs4t_StepPneumatics();
    EXPECT_EQ(Element(80812).Closed, 1);

    // 37734 mirrors 37712.
    Element(37712).Closed = 1;
    chs4t_StepPneumatics();
    EXPECT_EQ(Element(37734).Closed, 0);
    Element(37712).Closed = 0;
    chs4t_StepPneumatics();
    EXPECT_EQ(Element(37734).Closed, 1);

    // EPT lamps from the driver's valve's command.
    EptCommand = 2;
    chs4t_StepPneumatics();
    // The driver's valve writes the command itself; only its lamps are
    // checked against what it left.
    EXPECT_EQ(Element(3620).Closed, EptCommand > 0 ? 1 : 0);
    EXPECT_EQ(Element(322).Closed, EptCommand == 2 ? 1 : 0);

    // The locomotive's own distributor is stepped only with its cock open,
    // and its command follows 30510 and 30520 only while the circuits idle.
    Element(30510).ReturnMark = 1;
    // With cock 983 closed, the command stays 0. With the cock open but the circuits busy, it also
    // stays 0. Only when the circuits are idle does 30510 make it 1, and 30520 then makes it 2.
    FindCabSwitch(983)->State = 0;
    chs4t::LocoEptCommand = 0;
    chs4t_StepPneumatics();
    EXPECT_EQ(chs4t::LocoEptCommand, 0);
    FindCabSwitch(983)->State = 1;
    CircuitsIdle = 0;
    chs4t_StepPneumatics();
    EXPECT_EQ(chs4t::LocoEptCommand, 0);
    CircuitsIdle = 1;
    chs4t_StepPneumatics();
    EXPECT_EQ(chs4t::LocoEptCommand, 1);
    Element(30520).ReturnMark = 1;
    chs4t_StepPneumatics();
    EXPECT_EQ(chs4t::LocoEptCommand, 2);
}

TEST_F(Chs4tSteps, BogieCylindersFollowTheHigherSource) {
    // Regulator 9352 set by 3480 alone below 80 km/h.
    FindCabSwitch(9911)->State = 1;
    FindCabSwitch(9901)->State = 1;
    FindCabSwitch(9841)->State = 0;
    Air(9041).Pressure = 8.0f;
    Air(3480).Pressure = 2.0f;
    Air(910).Pressure = 0.0f;
    Air(9381).Pressure = 0.0f;
    Wheelsets[1].WheelSpeedKmh = 79.9f;
    // The source pressures are rewritten before every step, since stepping the pneumatics may
    // change them. Three hundred steps are enough for the relay and the cylinder to settle.
    for (int step = 0; step < 300; ++step) {
        Air(3480).Pressure = 2.0f;
        Air(9041).Pressure = 8.0f;
        chs4t_StepPneumatics();
    }
    EXPECT_NEAR(Air(9352).Pressure, 2.0f, 0.05f);
    EXPECT_NEAR(Air(9391).Pressure, Air(9352).Pressure, 0.02f) << "the copy behind its open cock";
    EXPECT_NEAR(Air(9111).Pressure, 2.0f, 0.1f);

    // 9901 closed: the copy no longer follows the relay down, and the
    // cylinder stays with it.
    FindCabSwitch(9901)->State = 0;
    Air(3480).Pressure = 0.0f;
    // After 50 steps, the relay falls below 1.0, while the copy and the cylinder stay above 1.9.
    for (int step = 0; step < 50; ++step) chs4t_StepPneumatics();
    EXPECT_LT(Air(9352).Pressure, 1.0f);
    EXPECT_GT(Air(9391).Pressure, 1.9f);
    EXPECT_GT(Air(9111).Pressure, 1.9f);

    // At 80 km/h with air in 937 the relay's target rises by 2 p910 + 1.
    FindCabSwitch(9901)->State = 1;
    FindCabSwitch(1002)->State = 0;
    FindCabSwitch(1021)->State = 1;
    Wheelsets[1].WheelSpeedKmh = 80.0f;
    for (int step = 0; step < 300; ++step) {
        // Air 9381 is held at 0.5 and 3480 at 1.0 at every step. The expected target is twice the
        // pressure 910 settles at, plus 1. For example, 0.3 in 910 would give 1.6.
        Air(9381).Pressure = 0.5f;
        Air(3480).Pressure = 1.0f;
        Air(9041).Pressure = 8.0f;
        chs4t_StepPneumatics();
    }
    EXPECT_GT(Air(910).Pressure, 0.2f);
    EXPECT_NEAR(Air(9352).Pressure, 2.0f * Air(910).Pressure + 1.0f, 0.1f);
}

TEST_F(Chs4tSteps, HintLineLastHoldingRowWins) {
    Professional = 0;
    // Nothing for the common advice: the train brake in the running
    // position, standing under the catenary.
    TrainBrakeHandle = 1;
    CatenaryVoltage = 25.0;
    // Texts 160 to 182 are filled with known strings, so the expected hint lines can be built from
    // LangText.
    for (int text = 160; text <= 182; ++text) LangText[static_cast<std::size_t>(text)] = "text " + std::to_string(text);
    Control(3401).Position = 1;
    Element(6).Closed = 0;
    Section().TapPosition = 0.0f;
    Wheelsets[1].ArmatureCurrent = 0.0f;
    chs4t_StepCircuitLogic();
    // Tap 0, main switch open and no armature current give a hint ending in " Shift+P". 1300 A of
    // current replaces it with a hint containing " D". Closing 85234 then makes the hint text 182
    // alone, with no key appended.
    EXPECT_NE(HintLine.find(" Shift+P"), std::string::npos) << HintLine;
    Wheelsets[1].ArmatureCurrent = 1300.0f;
    chs4t_StepCircuitLogic();
    EXPECT_NE(HintLine.find(" D"), std::string::npos) << HintLine;
    EXPECT_EQ(HintLine.find(" Shift+P"), std::string::npos) << HintLine;
    Element(85234).Closed = 1;
    chs4t_StepCircuitLogic();
    EXPECT_EQ(HintLine, LangText[182]);
    // Compressor 2's switch: position 1 asks for Shift+C, 3 for C.
    Element(85234).Closed = 0;
    Wheelsets[1].ArmatureCurrent = 0.0f;
    Element(6).Closed = 1;
    Element(1).Closed = 1;
    Control(3401).Position = 0;
    // The safety device's switch stays off (an earlier row), so the common
    // advice about its pedal keeps out.
    Control(1505).Position = 0;
    FindCabSwitch(9721)->State = 1;
    Control(420).Position = 0;
    Control(418).Position = 1;
    // Switch 9721 on and 418 at position 1 give text 168 + " Shift+C". Position 3 gives text 169 +
    // " C".
    chs4t_StepCircuitLogic();
    EXPECT_EQ(HintLine, LangText[168] + " Shift+C");
    Control(418).Position = 3;
    chs4t_StepCircuitLogic();
    EXPECT_EQ(HintLine, LangText[169] + " C");
}

}  // namespace
