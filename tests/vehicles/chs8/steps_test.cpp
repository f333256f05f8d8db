// The ChS8's steps on their own: both tap changers and their contacts, the
// 10 Hz control logic, the 40 Hz step, the air and the once-a-second logic,
// each fed by hand with the marks, pressures and positions it reads.
#include <gtest/gtest.h>

#include <cmath>

#include "circuits/circuit_step.h"
#include "dynamics/brake_valves.h"
#include "dynamics/distributors.h"
#include "dynamics/train_brakes.h"
#include "render/driving_evaluation.h"
#include "render/object_lights.h"
#include "route/troubles.h"
#include "sound/sound.h"
#include "state/input_state.h"
#include "state/language.h"
#include "tests/vehicles/chs8/chs8_fixture.h"

namespace {

using chs8::Chs8TapMotorPhase1;
using chs8::Chs8TapMotorPhase2;

// Supply sets an element's SupplyMark directly. Current writes the armature current of a wheelset,
// numbered from 1.
class Chs8Steps : public Chs8Test {
protected:
    static void Supply(int32_t id, uint8_t mark) { Element(id).SupplyMark = mark; }
    static void Current(int32_t wheelset, float amperes) { Wheelsets[static_cast<std::size_t>(wheelset)].ArmatureCurrent = amperes; }
};

// --- Tap changers -------------------------------------------------------------

TEST_F(Chs8Steps, TapChangersStepEachOnItsOwnCylinders) {
    // Cock1 and Cock2 are switches 10041 and 10042. A1/B1 are reservoirs 15801/15901 for section
    // 1, and A2/B2 are 15802/15902 for section 2. Starting from phase 10 at tap 5.0, a forward
    // step gives phase 15 and tap 5.25. A back step gives phase 45 and tap 4.75. A shut cock, or a
    // cylinder not above 2 atm, leaves that section at phase 10 and tap 5.0.
    struct Case {
        const char* Name;
        int8_t Cock1, Cock2;
        float A1, B1, A2, B2;
        int32_t Phase1, Phase2;
        float Tap1, Tap2;
    };
    const Case cases[] = {
        {"both forward", 1, 1, 3, 0, 3, 0, 15, 15, 5.25f, 5.25f},
        {"section 1 forward, section 2 back", 1, 1, 3, 0, 0, 3, 15, 45, 5.25f, 4.75f},
        {"cock 10041 shut blocks section 1 only", 0, 1, 3, 0, 3, 0, 10, 15, 5.0f, 5.25f},
        {"cylinder at exactly 2 atm waits", 1, 1, 2, 0, 3, 0, 10, 15, 5.0f, 5.25f},
    };
    for (const Case& c : cases) {
        SetSwitch(10041, c.Cock1);
        SetSwitch(10042, c.Cock2);
        Air(15801).Pressure = c.A1;
        Air(15901).Pressure = c.B1;
        Air(15802).Pressure = c.A2;
        Air(15902).Pressure = c.B2;
        // Phases and positions persist between calls, so every case restarts both sections from
        // the same phase and tap.
        Chs8TapMotorPhase1 = Chs8TapMotorPhase2 = 10;
        Sec(1).TapPosition = Sec(2).TapPosition = 5.0f;
        chs8::StepTapChangers();
        EXPECT_EQ(Chs8TapMotorPhase1, c.Phase1) << c.Name;
        EXPECT_EQ(Chs8TapMotorPhase2, c.Phase2) << c.Name;
        EXPECT_EQ(Sec(1).TapPosition, c.Tap1) << c.Name;
        EXPECT_EQ(Sec(2).TapPosition, c.Tap2) << c.Name;
    }
}

// Puffs are counted as starts of the air-motor sound. From phase 10 the first step reaches 15 with
// no puff. The second step brings both sections to 20 yet adds only one start. Staying at 20 adds
// none.
TEST_F(Chs8Steps, OnlySection1PuffsIntoPhases20And40) {
    SetSwitch(10041, 1);
    SetSwitch(10042, 1);
    auto puffs = [] { return SoundSlotInfo(chs8::SoundAirMotor).StartCount; };
    Air(15801).Pressure = 3.0f;  // high/low: forward to 20
    Air(15802).Pressure = 3.0f;
    Chs8TapMotorPhase1 = Chs8TapMotorPhase2 = 10;
    chs8::Chs8TapPuffPhase = 10;
    int before = puffs();
    chs8::StepTapChangers();  // 15: nothing
    EXPECT_EQ(puffs(), before);
    chs8::StepTapChangers();  // 20 in both sections: one puff
    EXPECT_EQ(Chs8TapMotorPhase2, 20);
    EXPECT_EQ(puffs(), before + 1);
    chs8::StepTapChangers();  // staying at 20
    EXPECT_EQ(puffs(), before + 1);
}

TEST_F(Chs8Steps, TapPositionContacts) {
    struct Case {
        float Position;
        bool Below2, At26, AboveZero, AtZero, BelowTop;
    };
    const Case cases[] = {
        {0.0f, true, false, false, true, true},    {1.75f, true, false, true, false, true},
        {2.0f, false, false, true, false, true},   {25.75f, false, false, true, false, true},
        {26.0f, false, true, true, false, true},   {32.0f, false, true, true, false, false},
    };
    // With both cocks shut, StepTapChangers leaves the positions where each case sets them and
    // only the contacts are refreshed.
    SetSwitch(10041, 0);
    SetSwitch(10042, 0);
    for (const Case& c : cases) {
        Sec(1).TapPosition = c.Position;
        Sec(2).TapPosition = c.Position;
        chs8::StepTapChangers();
        chs8::SetSlowTapZeroContacts();
        chs8::SetSlowTapRangeContacts();
        // Ids 15111xx belong to section 1 and 15112xx to section 2, so each row checks both
        // sections' copies.
        for (int32_t id : {1511115, 1511215}) EXPECT_EQ(Closed(id), c.Below2) << c.Position << " " << id;
        for (int32_t id : {1511111, 1511211}) EXPECT_EQ(Closed(id), c.At26) << c.Position << " " << id;
        for (int32_t id : {1511178, 1511191, 1511112, 1511278, 1511291, 1511212})
            EXPECT_EQ(Closed(id), c.AboveZero) << c.Position << " " << id;
        for (int32_t id : {1511117, 1511113, 1511119, 1511123, 1511217, 1511213, 1511256, 1511223})
            EXPECT_EQ(Closed(id), c.AtZero) << c.Position << " " << id;
        for (int32_t id : {1511121, 1511221}) EXPECT_EQ(Closed(id), c.BelowTop) << c.Position << " " << id;
    }
}

// Section 2's motor is first given a different phase (15 when the case uses 10, otherwise 10), so
// its contact cannot pass by sharing section 1's phase. The phases are then swapped to check the
// twin.
TEST_F(Chs8Steps, CamContactsFollowEachMotorsPhase) {
    struct Case {
        int32_t Phase;
        int32_t Contact;
        bool Closed;
    };
    const Case cases[] = {
        {10, 157115, true},  {15, 157115, false}, {20, 157117, true},  {30, 157123, true},
        {45, 1571910, true}, {15, 1571910, false}, {25, 157111, false}, {40, 157156, true},
    };
    for (const Case& c : cases) {
        Chs8TapMotorPhase1 = c.Phase;
        Chs8TapMotorPhase2 = c.Phase == 10 ? 15 : 10;
        chs8_StepFast();
        EXPECT_EQ(Closed(c.Contact), c.Closed) << c.Phase << " " << c.Contact;
        // Section 2's twin follows section 2's own phase.
        int32_t twin = c.Contact < 1000000 ? c.Contact + 100 : c.Contact + 1000;
        Chs8TapMotorPhase1 = Chs8TapMotorPhase2;
        Chs8TapMotorPhase2 = c.Phase;
        chs8_StepFast();
        EXPECT_EQ(Closed(twin), c.Closed) << c.Phase << " " << twin;
    }
    // Phase 12 matches none of the contacts' phases, so contact 157112 must keep whatever state
    // the last step left it in.
    Chs8TapMotorPhase1 = 12;  // no phase: its contacts stay
    bool before = Closed(157112);
    chs8_StepFast();
    EXPECT_EQ(Closed(157112), before);
}

// --- Control logic ------------------------------------------------------------------

TEST_F(Chs8Steps, ConverterAndFanSounds) {
    // Converter gain is (1 − total current / 4000) / 2 while running. For example, 900 + 900 =
    // 1800 A gives (1 − 0.45) / 2 = 0.275, and 4000 A gives 0. Fan gain is 0.25 with 22301
    // supplied and the converter running. It is 1/3 with 221125 also supplied, even with the
    // converter stopped, and 0 otherwise.
    struct Case {
        const char* Name;
        uint8_t Running;
        float I1, I2, I3, I4;
        uint8_t Fan, Own;
        double Converter, Fans;
    };
    const Case cases[] = {
        {"4000 A silence the converter", 1, 1000, 1000, 1000, 1000, 0, 0, 0.0, 0.0},
        {"1800 A on bogie 1 with the fans supplied", 1, 900, 900, 0, 0, 1, 0, (1 - 1800.0 / 4000) / 2, 0.25},
        {"converter stopped", 0, 900, 900, 0, 0, 1, 0, 0.0, 0.0},
        {"fans on their own supply", 0, 900, 900, 0, 0, 1, 1, 0.0, 1.0 / 3},
    };
    for (const Case& c : cases) {
        chs8::Chs8UnipulsRunning1 = c.Running;
        Current(1, c.I1);
        Current(2, c.I2);
        Current(3, c.I3);
        Current(4, c.I4);
        Supply(22301, c.Fan);
        Supply(221125, c.Own);
        // Enough steps for the fades to reach their targets.
        for (int k = 0; k < 80; ++k) chs8_StepCircuitLogic();
        EXPECT_NEAR(SoundSlotInfo(chs8::SoundConverter).Gain, c.Converter, 1e-3) << c.Name;
        EXPECT_NEAR(SoundSlotInfo(chs8::SoundFans).Gain, c.Fans, 1e-3) << c.Name;
    }
}

TEST_F(Chs8Steps, AirHornsCompressorsEptAndFieldWeakening) {
    // The whistle reservoir at 0.5 atm is not above 0.5, so the whistle stays off with gain 0.05.
    // The horn's 3 atm sounds it at gain 0.3.
    Air(54101).Pressure = 0.5f;
    Air(54301).Pressure = 3.0f;
    Supply(22501, 1);
    Supply(22502, 1);
    EptCommand = 2;
    EptPowerOn = 0;
    Supply(401, 1);
    SetControl(chs8::Controller, 9);
    // The main reservoir's pressure is captured before the step. Both compressors together add
    // 0.008 atm, and the horn's draw keeps the rise below that.
    float main = Air(902).Pressure = 7.0f;
    chs8_StepCircuitLogic();
    EXPECT_EQ(WhistleOn, 0) << "0.5 atm is not above 0.5";
    EXPECT_NEAR(SoundSlotInfo(chs8::SoundWhistle).Gain, 0.05, 1e-6);
    EXPECT_EQ(HornOn, 1);
    EXPECT_NEAR(SoundSlotInfo(chs8::SoundHorn).Gain, 0.3, 1e-6);
    EXPECT_NEAR(SoundSlotInfo(chs8::SoundCompressors).Gain, 0.4, 1e-6);
    // Both compressors add 0.008 atm; the horn blows some of it away.
    EXPECT_GT(Air(902).Pressure, main);
    EXPECT_LT(Air(902).Pressure, main + 0.008f);
    // Contacts 332112, 332134 and 2049 close only once EptPowerOn is 1, with EptCommand already 2.
    for (int32_t id : {332112, 332134, 2049}) EXPECT_FALSE(Closed(id)) << "no EPT power: " << id;
    EptPowerOn = 1;
    chs8_StepCircuitLogic();
    for (int32_t id : {332112, 332134, 2049}) EXPECT_TRUE(Closed(id)) << id;
    // Controller position 9 sets field step 5 in both sections, and position 4 sets 0.
    EXPECT_EQ(Sec(1).FieldStep, 5.0f);
    EXPECT_EQ(Sec(2).FieldStep, 5.0f);
    SetControl(chs8::Controller, 4);
    chs8_StepCircuitLogic();
    EXPECT_EQ(Sec(1).FieldStep, 0.0f);
}

// The reverser contacts follow the bogie's direction: direction 1 closes 313112 and opens 313134.
// Bogie 2, with direction 0, keeps both its contacts as they were.
TEST_F(Chs8Steps, MainBreakerContactsReverserContactsAndLatches) {
    Element(60001).Closed = 1;
    Element(600134).Closed = 0;
    Bogies[1].Direction = 1;
    Bogies[2].Direction = 0;
    Element(313212).Closed = 1;
    Element(313234).Closed = 1;
    Element(26921).ReturnMark = 1;
    chs8_StepCircuitLogic();
    EXPECT_TRUE(Closed(60021)) << "reads 600134 as the last step left it";
    EXPECT_FALSE(Closed(600134));
    EXPECT_TRUE(Closed(6001910));
    EXPECT_TRUE(Closed(313112));
    EXPECT_FALSE(Closed(313134));
    EXPECT_TRUE(Closed(313212) && Closed(313234)) << "a bogie without direction keeps its contacts";
    // Contact 2692112 closes on 26921's return mark and stays closed after the mark drops. It
    // opens only when control 2691 is set to 1.
    EXPECT_TRUE(Closed(2692112));
    Element(26921).ReturnMark = 0;
    chs8_StepCircuitLogic();
    EXPECT_TRUE(Closed(2692112)) << "latched";
    SetControl(2691, 1);
    chs8_StepCircuitLogic();
    EXPECT_FALSE(Closed(2692112));
}

// Battery voltage 64 V. Without the KLUB, the desk lamp's level is 64 / 44 ≈ 1.45; with it, the
// level is 1.0 and the lamp moves from Y 7.1 to 7.2. Row 63301 wins over 63601, giving level 8 at
// Y 6.15. The green row 63501 gives level 4.
TEST_F(Chs8Steps, CabLightRowsInTheirPriority) {
    Sec(1).BatteryVoltage = 64.0;
    struct Case {
        const char* Name;
        std::initializer_list<int32_t> Carrying;
        uint8_t Klub;
        float Y;
        uint32_t Colour;
        double Level;
    };
    const Case cases[] = {
        {"63301 over 63601", {63301, 63601}, 0, 6.15f, 0xDDFFFF, 8.0},
        {"green", {63501}, 0, 6.15f, 0x22FF00, 4.0},
        {"desk lamp with the KLUB", {63601}, 1, 7.2f, 0xDDFFFF, 1.0},
        {"desk lamp without", {63601}, 0, 7.1f, 0xDDFFFF, 64.0 / 44.0},
        {"none", {}, 0, 7.1f, 0xDDFFFF, 0.0},
    };
    for (const Case& c : cases) {
        // All four rows are cleared each time, because the previous case's marks would otherwise
        // stay set.
        for (int32_t id : {63301, 63401, 63501, 63601}) Element(id).ReturnMark = 0;
        for (int32_t id : c.Carrying) Element(id).ReturnMark = 1;
        KlubFitted = c.Klub;
        chs8_StepFast();
        EXPECT_FLOAT_EQ(CabLampY, c.Y) << c.Name;
        EXPECT_EQ(CabLampColour, c.Colour) << c.Name;
        EXPECT_NEAR(CabLampLevel, c.Level, 1e-9) << c.Name;
    }
}

// A section's line voltage is the catenary voltage times its factor when 151 (section 1) or 152
// (section 2) is supplied, and 0 otherwise. The voltmeter reads 0 until 8800 is supplied.
TEST_F(Chs8Steps, LineVoltagesAndKilovoltmeter) {
    CatenaryVoltage = 25.0;
    CatenaryVoltageFactor = 1.0f;
    Supply(151, 1);
    Supply(152, 0);
    Supply(8800, 0);
    chs8_StepFast();
    EXPECT_EQ(Sec(1).LineVoltage, 25.0f);
    EXPECT_EQ(Sec(2).LineVoltage, 0.0f);
    EXPECT_EQ(chs8::Chs8LineVoltmeter, 0.0f) << "its element without supply";
    chs8_StepCircuitLogic();
    // After the logic step, 85111 closes and 85112 stays open.
    EXPECT_TRUE(Closed(85111));
    EXPECT_FALSE(Closed(85112));
    Supply(8800, 1);
    WeakComputer = 1;
    PantographArcing = 1;
    chs8_StepFast();
    EXPECT_EQ(chs8::Chs8LineVoltmeter, 25.0f);
    EXPECT_EQ(PantographArcing, 1) << "a weak computer keeps the flag";
    // WeakComputer is a global, so it is cleared before the next test.
    WeakComputer = 0;
}

// --- Air ------------------------------------------------------------------------------

TEST_F(Chs8Steps, DoubleCheckValve) {
    // A is cock 9931 and B is cock 9951. Line is reservoir 950, pilot is 9501, and cylinders are
    // 91212. Reservoir 3481 is set to the pilot's value as well. Reading the cases: with B open
    // the cylinders rise to the pilot but never fall; with A open they rise to the line; with both
    // open they take the higher of the two.
    struct Case {
        const char* Name;
        int8_t A, B;
        float Line, Pilot, Cylinders;
        float Expected;
    };
    const Case cases[] = {
        {"B alone: the pilot when it is higher", 0, 1, 3.0f, 2.0f, 1.0f, 2.0f},
        {"B alone never lowers", 0, 1, 3.0f, 1.0f, 2.5f, 2.5f},
        {"both: the higher of line and pilot", 1, 1, 3.0f, 2.0f, 4.0f, 3.0f},
        {"A alone: the line when it is higher", 1, 0, 3.0f, 4.0f, 1.0f, 3.0f},
        {"neither: unchanged", 0, 0, 3.0f, 4.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SetSwitch(9931, c.A);
        SetSwitch(9951, c.B);
        SetSwitch(9961, 0);  // the first regulator held off the pilot
        SetSwitch(9921, 0);
        SetSwitch(9922, 0);
        Air(950).Pressure = c.Line;
        Air(9501).Pressure = c.Pilot;
        Air(91212).Pressure = c.Cylinders;
        Air(3481).Pressure = c.Pilot;
        chs8_StepPneumatics();
        EXPECT_NEAR(Air(91212).Pressure, c.Expected, 0.02) << c.Name;
    }
}

// Switch 9961 lets the first regulator feed 9501. Reservoirs 90412, 3481 and 36101 are refilled on
// every one of the 300 steps, so only 9501 moves toward its set point. That set point is 1.0 atm
// at 80 km/h and 1.75 atm just above it.
TEST_F(Chs8Steps, FirstRegulatorRaisesTheSetAbove80) {
    struct Case {
        double Speed;
        float Expected;
    };
    for (const Case& c : {Case{80.0, 1.0f}, Case{80.1, 1.75f}}) {
        TrainSpeedAbsKmh = c.Speed;
        SetSwitch(9961, 1);
        Air(90412).Pressure = 8.0f;
        Air(9501).Pressure = 0.0f;
        Air(3481).Pressure = 1.0f;
        Air(36101).Pressure = 2.0f;
        for (int k = 0; k < 300; ++k) {
            Air(90412).Pressure = 8.0f;
            Air(3481).Pressure = 1.0f;
            Air(36101).Pressure = 2.0f;
            chs8_StepPneumatics();
        }
        EXPECT_NEAR(Air(9501).Pressure, c.Expected, 0.05) << c.Speed;
    }
}

TEST_F(Chs8Steps, GovernorSwitchesDrumsAndSafetyValve) {
    // Nothing else takes air from the main reservoir but its leak.
    for (int32_t cock : {10221, 10222, 9911, 9912, 9991, 9992, 9921, 9922, 9841}) SetSwitch(cock, 0);
    SetSwitch(1005, 1);
    struct Case {
        float Main;
        bool Before, After;
    };
    // The governor contact 43012 shows hysteresis. A closed contact stays closed at 9.0 and opens
    // at 9.2; an open one stays open at 7.6 and closes at 7.3.
    const Case governor[] = {{9.0f, true, true}, {9.2f, true, false}, {7.6f, false, false}, {7.3f, false, true}};
    for (const Case& c : governor) {
        Element(43012).Closed = c.Before ? 1 : 0;
        Air(902).Pressure = c.Main;
        chs8_StepPneumatics();
        EXPECT_EQ(Closed(43012), c.After) << c.Main;
    }
    // The auxiliary contact 808112 on reservoir 8081 closes below 8.0 (at 7.9) and opens above 8.5
    // (at 8.6). Between those it keeps its state.
    const Case auxiliary[] = {{8.0f, false, false}, {7.9f, false, true}, {8.5f, true, true}, {8.6f, true, false}};
    SetSwitch(10131, 0);
    for (const Case& c : auxiliary) {
        Element(808112).Closed = c.Before ? 1 : 0;
        Air(8081).Pressure = c.Main;
        chs8_StepPneumatics();
        EXPECT_EQ(Closed(808112), c.After) << c.Main;
    }
    Bogies[1].Direction = -1;
    // The drums compare paired reservoirs. With 31211 equal to 31221, and 71211 equal to 71221,
    // direction and electric-brake mode stay as set. Raising 31211 gives direction 1, and raising
    // 71211 clears the electric brake.
    Air(31211).Pressure = Air(31221).Pressure = 3.0f;
    Bogies[1].ElectricBrake = 1;
    Air(71211).Pressure = Air(71221).Pressure = 3.0f;
    chs8_StepPneumatics();
    EXPECT_EQ(Bogies[1].Direction, -1) << "equal pressures keep the drum";
    EXPECT_EQ(Bogies[1].ElectricBrake, 1);
    Air(31211).Pressure = 4.0f;
    Air(71211).Pressure = 4.0f;
    chs8_StepPneumatics();
    EXPECT_EQ(Bogies[1].Direction, 1);
    EXPECT_EQ(Bogies[1].ElectricBrake, 0);

    int before = SoundSlotInfo(chs8::SoundSafetyValve).StartCount;
    Air(902).Pressure = 10.0f;
    SetSwitch(1005, 0);
    chs8_StepPneumatics();
    // The safety valve starts its sound only above 10 atm, yet the main reservoir's leak still
    // lowers 10.0 on the same step.
    EXPECT_EQ(SoundSlotInfo(chs8::SoundSafetyValve).StartCount, before) << "10.0 is not above 10";
    EXPECT_LT(Air(902).Pressure, 10.0f) << "the leak";
    Air(902).Pressure = 10.5f;
    chs8_StepPneumatics();
    EXPECT_EQ(SoundSlotInfo(chs8::SoundSafetyValve).StartCount, before + 1);
}

// A working chamber's drain cock empties the reservoir the section's
// distributor weighs against the pipe, so with the pipe charged that
// distributor goes back to fast charging; the other section's keeps its air
// and its state, and neither drains a freight chamber it never reads.
TEST_F(Chs8Steps, WorkingChamberDrainCocksEmptyWhatTheDistributorReads) {
    struct Case {
        const char* Name;
        int32_t Cock;
        int16_t States[2];  // the distributors' states of sections 1 and 2 afterwards
    };
    const Case cases[] = {
        {"10039 drains section 1", 10039, {1, 2}},
        {"100320 drains section 2", 100320, {2, 1}},
    };
    for (const Case& c : cases) {
        for (int s = 1; s <= 2; ++s) {
            BrakeUnit& brakes = Sec(s).Brakes;
            brakes.AuxReservoir.Pressure = brakes.WorkingChamber.Pressure = 5.0f;
            brakes.State = 2;
        }
        SetSwitch(10039, 0);
        SetSwitch(100320, 0);
        SetSwitch(c.Cock, 1);
        // Ten steps are enough for the drained auxiliary reservoir to fall below 4 atm.
        for (int k = 0; k < 10; ++k) chs8_StepPneumatics();
        for (int s = 1; s <= 2; ++s) {
            BrakeUnit& brakes = Sec(s).Brakes;
            const bool drained = c.States[s - 1] == 1;
            if (drained)
                EXPECT_LT(brakes.AuxReservoir.Pressure, 4.0f) << c.Name << ", section " << s;
            else
                EXPECT_EQ(brakes.AuxReservoir.Pressure, 5.0f) << c.Name << ", section " << s;
            EXPECT_EQ(brakes.WorkingChamber.Pressure, 5.0f) << c.Name << ", section " << s;
            // The pipe is charged to 5 atm before one distributor step. State 1 follows only in
            // the drained section, and the other section keeps state 2.
            brakes.BrakePipe.Pressure = 5.0f;
            StepCarDistributorPassenger(1, 0, brakes, 1.3f);
            EXPECT_EQ(brakes.State, c.States[s - 1]) << c.Name << ", section " << s;
        }
    }
}

// --- Once a second ---------------------------------------------------------------

TEST_F(Chs8Steps, SpeedRelays) {
    struct Case {
        double Speed;
        bool On;
        bool Above20, Upto70;
    };
    const Case cases[] = {
        {20.0, true, false, true}, {20.1, true, true, true}, {20.1, false, false, false},
        {70.0, true, true, true},  {70.1, true, true, false},
    };
    for (const Case& c : cases) {
        // The relay is found by scanning for ElementId 45501 rather than by a fixed slot. Its On
        // state gates both speed contacts.
        for (int32_t k = 1; k <= RelayCount; ++k)
            if (Relays[static_cast<std::size_t>(k)].ElementId == 45501) Relays[static_cast<std::size_t>(k)].On = c.On;
        TrainSpeedKmh = c.Speed;
        TrainSpeedAbsKmh = c.Speed;
        chs8_StepSlow();
        // Both 479112 and 479134 close only when the relay is on and the speed is above 20 km/h.
        EXPECT_EQ(Closed(479112) && Closed(479134), c.Above20) << c.Speed << " " << c.On;
        // Both 479113 and 479114 close only when the relay is on and the speed is at most 70 km/h.
        EXPECT_EQ(Closed(479113) && Closed(479114), c.Upto70) << c.Speed << " " << c.On;
    }
}

// Contact 65111 closes only in electric-brake mode and only above the 1200 A setting: 1201 A
// closes it, while 1200 A does not. Traction at 3000 A leaves it open.
TEST_F(Chs8Steps, OverloadRelaysOnlyInBrakeModeAboveTheSetting) {
    chs8::Chs8OverloadSetting1 = 1200;
    struct Case {
        const char* Name;
        uint8_t Mode;
        float Current;
        bool Closed;
    };
    const Case cases[] = {
        {"braking above", 1, 1201, true}, {"braking at the setting", 1, 1200, false}, {"traction", 0, 3000, false}};
    for (const Case& c : cases) {
        Bogies[1].ElectricBrake = c.Mode;
        Current(1, c.Current);
        chs8_StepSlow();
        EXPECT_EQ(Closed(65111), c.Closed) << c.Name;
    }
}

TEST_F(Chs8Steps, SlowStepFlagsAndHeating) {
    // Supply on 80101 without 80102 gives LoadSharingSections 1.
    Supply(80101, 1);
    Supply(80102, 0);
    Current(2, 1240.0f);
    // The charger element 8211 is supplied while 821 is not, which burns heated element 1's fuse
    // but leaves element 2 alone.
    Supply(8211, 1);
    Supply(821, 0);
    // A load of 81 A closes 27112 and 27122; at 80 A, 27122 opens again.
    CircuitLoadCurrent = 81.0f;
    chs8_StepSlow();
    EXPECT_EQ(LoadSharingSections, 1);
    EXPECT_FLOAT_EQ(HeatedElements[4].RiseRate, 2.0f) << "2 I / d for motor 2";
    EXPECT_EQ(HeatedElements[1].HeatState, 1) << "the charger's fuse burnt";
    EXPECT_EQ(HeatedElements[2].HeatState, 0);
    EXPECT_TRUE(Closed(27112));
    EXPECT_TRUE(Closed(27122)) << "section 2's overload group latches too";
    CircuitLoadCurrent = 80.0f;
    chs8_StepSlow();
    EXPECT_FALSE(Closed(27122));
}

TEST_F(Chs8Steps, EptSupplyContactFollowsTrouble29) {
    struct Case {
        int16_t State;
        bool Closed;
    };
    // Troubles are registered only if fewer than 29 exist, so SetTroubleState(29, …) has a slot to
    // write.
    if (TroubleCount < 29) RegisterTroubles();
    // Contact 819412 is closed for trouble states 0 and 2 and open for state 1.
    for (const Case& c : {Case{0, true}, Case{1, false}, Case{2, true}}) {
        SetTroubleState(29, c.State);
        chs8_StepSlow();
        EXPECT_EQ(Closed(819412), c.Closed) << c.State;
    }
}

TEST_F(Chs8Steps, HintLineTakesTheLastRowThatHolds) {
    // Each hint text 160..183 is replaced by its own index, as "t<k>", so the expected prefixes
    // identify which text a row chose.
    for (int k = 160; k <= 183; ++k) LangText[static_cast<std::size_t>(k)] = "t" + std::to_string(k);
    struct Case {
        const char* Name;
        void (*Arrange)();
        std::string Starts;
    };
    // The Arrange steps build on each other: the tap case keeps the open breaker, and the
    // protection case keeps both. Each expectation therefore shows a later row overruling the
    // earlier ones.
    const Case cases[] = {
        {"main breaker open",
         [] {
             FindCircuitElement(60001)->Closed = 0;
             LocoSections[1].TapPosition = 0.0f;
         },
         "t172 Shift+P, K"},
        {"and the tap above 0", [] { LocoSections[1].TapPosition = 1.0f; }, "t175 E"},
        {"protection block 2", [] { FindCircuitElement(852234)->Closed = 1; }, "2 t183"},
    };
    // The common advice stays quiet: the brake handle in running position,
    // the catenary the ChS8 is built for, the safety device off (its own
    // row is overruled by the later ones).
    TrainBrakeHandle = 1;
    CatenaryVoltage = 25.0;
    SetControl(chs8::Reverser, 0);
    SetControl(1505, 0);
    SetControl(4181, 1);
    SetControl(4191, 1);
    for (const Case& c : cases) {
        c.Arrange();
        chs8::BuildHints();
        // rfind(prefix, 0) == 0 checks that the hint line starts with the expected text.
        EXPECT_EQ(HintLine.rfind(c.Starts, 0), 0u) << c.Name << ": " << HintLine;
    }
}

}  // namespace
