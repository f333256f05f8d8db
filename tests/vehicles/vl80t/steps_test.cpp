// The VL80t's steps on a loaded locomotive, marks and pressures set by hand:
// the tap-to-notch mapping, the servo and its cam contacts, the main-switch
// latch, the machines' start ramps and start-overload contacts and the hint
// line of the circuit logic; governor, compressors, reverser contacts, the
// EPT fault contact and the random trip of the slow step; the lamp and the
// arcing of the fast step; the air and the safety device by the fitting.
#include <cmath>
#include <string>
#include <vector>

#include "dynamics/brake_valves.h"
#include "dynamics/safety_alsn.h"
#include "dynamics/safety_epk.h"
#include "dynamics/safety_kon.h"
#include "platform/cp1251.h"
#include "render/driving_evaluation.h"
#include "render/object_lights.h"
#include "route/troubles.h"
#include "sound/sound.h"
#include "state/language.h"
#include "tests/vehicles/vl80t/vl80t_fixture.h"

namespace {

using vl80t::Vl80tMachineStart;

// Each test starts from a loaded, ready locomotive with the marks cleared and the hold coils 4101
// and 4102 energised, so a main switch that is closed stays closed unless a test drops its hold.
class Vl80tSteps : public Vl80tTest {
protected:
    void SetUp() override {
        Vl80tTest::SetUp();
        LoadReady();
        ClearMarks();
        // Both main switches held.
        for (int32_t id : {4101, 4102}) Energise(id);
    }
    // The servo of section 1 (or 2) running up or down.
    static void RunServo(int section, bool up) {
        // Clearing first drops whatever an earlier case powered, so only this section's servo pair
        // and its motor coil (191411 for section 1, 191412 for section 2) act on the next step;
        // the holds are energised again because the clear takes them too.
        ClearMarks();
        for (int32_t id : {4101, 4102}) Energise(id);
        const std::vector<int32_t> ids = section == 1 ? (up ? std::vector<int32_t>{2061910, 206178}
                                                            : std::vector<int32_t>{206156, 2061111})
                                                      : (up ? std::vector<int32_t>{2062910, 206278}
                                                            : std::vector<int32_t>{206256, 2062111});
        for (int32_t id : ids) Power(id);
        Energise(section == 1 ? 191411 : 191412);
    }
    // Counts only grow, so tests read a slot before the step and compare after it; earlier plays
    // in the same test do not disturb the result.
    static int Plays(int slot) { return SoundSlotInfo(slot).StartCount; }
};

// The cases trace three bands: taps up to 1 give notch 0, from 1 to 18 the notch is the tap less 1
// (17.6 gives 16.6), 18 to 22 hold at 17, above 22 it is the tap less 5 (30.4 gives 25.4, 38 gives
// 33), and anything past 38 or below 0 gives 0.
TEST(Vl80tTapToNotch, TapsMapToTheTransformerNotches) {
    struct Case {
        float Tap, Notch;
    } cases[] = {{0, 0},       {0.5f, 0},  {1, 0},       {17.6f, 16.6f}, {17.9f, 16.9f}, {18, 17},  {20, 17},
                 {22, 17},     {22.2f, 17.2f}, {30.4f, 25.4f}, {38, 33},  {38.2f, 0},     {-1, 0}};
    for (const Case& c : cases) EXPECT_NEAR(vl80t_TapToNotch(c.Tap), c.Notch, 1e-5) << c.Tap;
}

// Five steps of a fifth must land on exactly 1.0, compared with EXPECT_EQ, so the step size cannot
// drift in float.
TEST_F(Vl80tSteps, TheServoMovesAFifthAStepWithinItsTravel) {
    RunServo(1, true);
    for (int k = 0; k < 5; ++k) vl80t_StepCircuitLogic();
    EXPECT_EQ(Sec(1).TapPosition, 1.0f) << "five steps make a whole position exactly";
    EXPECT_EQ(Sec(2).TapPosition, 0.0f) << "section 2's servo did not run";
    // 37.8 plus a fifth reaches 38.0 and the next step stays there; a tap past 38 would map to
    // notch 0 in the table above.
    Sec(1).TapPosition = 37.8f;
    vl80t_StepCircuitLogic();
    EXPECT_EQ(Sec(1).TapPosition, 38.0f);
    vl80t_StepCircuitLogic();
    EXPECT_EQ(Sec(1).TapPosition, 38.0f);
    // At the top of travel only 4171331 of these three is closed, matching the 38.0 row of the
    // cam-contact table.
    EXPECT_FALSE(Closed(4171321));
    EXPECT_FALSE(Closed(4170321));
    EXPECT_TRUE(Closed(4171331));
    RunServo(2, false);
    Sec(2).TapPosition = 0.1f;
    vl80t_StepCircuitLogic();
    EXPECT_EQ(Sec(2).TapPosition, 0.0f);
    EXPECT_EQ(Sec(1).TapPosition, 38.0f);
    // Without the motor's current nothing moves.
    ClearMarks();
    for (int32_t id : {2061910, 206178}) Power(id);
    Sec(1).TapPosition = 5.0f;
    vl80t_StepCircuitLogic();
    EXPECT_EQ(Sec(1).TapPosition, 5.0f);
}

TEST_F(Vl80tSteps, TheCamContactsFollowTheTap) {
    const std::vector<int32_t> watched = {4161112, 4178112, 4170112, 4171321, 417031, 4170321,
                                          4171331, 4177112, 4170191, 4174112, 4171112, 4173112};
    struct Case {
        float Tap;
        std::vector<int32_t> Closed;
    } cases[] = {
        {0.0f, {4161112, 4170112, 417031, 4170321, 4170191, 4171112}},
        {1.0f, {4161112, 4171321, 417031, 4170321, 4171331, 4177112, 4174112}},
        {1.4f, {4178112, 4171321, 417031, 4170321, 4171331, 4177112, 4174112}},
        {2.8f, {4161112, 4178112, 4171321, 417031, 4170321, 4171331, 4171112}},
        {20.0f, {4161112, 4171321, 4170321, 4171331, 4177112, 4173112}},
        {26.0f, {4161112, 4171321, 4170321, 4171331, 4170191, 4173112}},
        {38.0f, {4161112, 4171331, 4170191, 4173112}},
    };
    // Marks are cleared once, not per case, so each row also checks that contacts open again when
    // the tap moves on; both sections get the same tap so section 2's 4161212 must match section
    // 1's 4161112.
    ClearMarks();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Tap);
        Sec(1).TapPosition = c.Tap;
        Sec(2).TapPosition = c.Tap;
        vl80t_StepCircuitLogic();
        std::vector<int32_t> closed;
        for (int32_t id : watched)
            if (Closed(id)) closed.push_back(id);
        EXPECT_EQ(closed, c.Closed);
        EXPECT_EQ(Closed(4161212), Closed(4161112)) << "section 2 by its own tap";
    }
}

// The "both in one step" row shows the order inside one step: a lost hold opens the switch (one
// off sound) before the on coil closes it again (one on sound), ending closed; 44125 follows the
// switch and 44112 the opposite.
TEST_F(Vl80tSteps, TheMainSwitchIsALatchWithBlockContacts) {
    struct Case {
        const char* Name;
        bool Before, Hold, On, After;
        int OffSounds, OnSounds;
    } cases[] = {
        {"held stays closed", true, true, false, true, 0, 0},
        {"hold lost opens", true, false, false, false, 1, 0},
        {"on coil closes", false, true, true, true, 0, 1},
        {"both in one step: off, then on", true, false, true, true, 1, 1},
        {"open stays open", false, true, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ClearMarks();
        Element(41).Closed = c.Before ? 1 : 0;
        // Energise with a bool sets or clears the coil, so each row can leave the hold or the on
        // coil unpowered.
        Energise(4101, c.Hold);
        Energise(4201, c.On);
        Energise(4102);
        const int off = Plays(vl80t::SoundMainSwitchOff), on = Plays(vl80t::SoundMainSwitchOn);
        vl80t_StepCircuitLogic();
        EXPECT_EQ(Closed(41), c.After);
        EXPECT_EQ(Plays(vl80t::SoundMainSwitchOff) - off, c.OffSounds);
        EXPECT_EQ(Plays(vl80t::SoundMainSwitchOn) - on, c.OnSounds);
        EXPECT_EQ(Closed(44125), c.After);
        EXPECT_EQ(Closed(44112), !c.After);
    }
    // The receiver program keeps the main switches where it put them.
    ClearMarks();
    Element(41).Closed = 1;
    ReceiverPresent = 1;
    vl80t_StepCircuitLogic();
    EXPECT_TRUE(Closed(41));
    ReceiverPresent = 0;
}

// The compressor's supply alone is powered each step, then fan 1 joins; 113112 is section 1's
// start-overload contact and 141201 the compressor motor contact.
TEST_F(Vl80tSteps, TwoStartsCloseTogetherOpenTheStartOverloadContact) {
    // Supplies of the compressor and fan 1 of section 1.
    const std::vector<int32_t> compressor = {182061, 181061, 1831}, fan1 = {182071, 181091};
    auto step = [&](bool fan) {
        ClearMarks();
        for (int32_t id : {4101, 4102}) Energise(id);
        for (int32_t id : compressor) Power(id);
        if (fan)
            for (int32_t id : fan1) Power(id);
        vl80t_StepCircuitLogic();
    };
    std::vector<bool> contact, motor;
    for (int k = 0; k < 6; ++k) {
        step(false);
        contact.push_back(Closed(113112));
        motor.push_back(Closed(141201));
    }
    EXPECT_EQ(contact, std::vector<bool>(6, true)) << "one machine alone never opens it";
    // The motor contact closes from the third step while the start ramp fills, after which the
    // ramp reads 1.0.
    EXPECT_EQ(motor, (std::vector<bool>{false, false, true, true, true, true})) << "from the third step";
    EXPECT_EQ(Vl80tMachineStart[0][0], 1.0f);
    EXPECT_TRUE(Closed(141501));

    step(false);
    ClearMarks();
    // A step with no supply powered resets the ramp to 0 in one step rather than letting it run
    // down.
    vl80t_StepCircuitLogic();
    EXPECT_EQ(Vl80tMachineStart[0][0], 0.0f) << "the supply gone stops it at once";
    // Two starts two steps apart: 0.6 + 0.2 ... 0.8 + 0.4 > 1.1.
    std::vector<bool> together;
    step(false);
    step(false);
    together.push_back(Closed(113112));
    // The readings are after two compressor-only steps, then after each fan step: the second step
    // with both starting opens the contact, and it recloses on the following steps as the ramps
    // settle.
    for (int k = 0; k < 4; ++k) {
        step(true);
        together.push_back(Closed(113112));
    }
    EXPECT_EQ(together, (std::vector<bool>{true, true, false, true, true}));
    EXPECT_TRUE(Closed(113212)) << "section 2 was quiet";
}

// The language texts 140 to 199 are replaced by "t" and their number so the chosen rule shows in
// the line; the controls, brakes, safety device, voltage and switches are set so no earlier advice
// wins.
TEST_F(Vl80tSteps, TheHintLineShowsTheLastRuleThatHolds) {
    for (int n = 140; n <= 199; ++n) LangText[static_cast<std::size_t>(n)] = "t" + std::to_string(n);
    for (int32_t id : {22411, 2249, 2247, 2245, 22311, 1505, 2243, 2241, 22413}) SetControl(id, 1);
    SetControl(vl80t::Reverser, 1);
    FindCabSwitch(vl80t::BrakeValveCock)->State = 1;
    LocoBrakeHandle = 0.0f;
    // None of the common advice applies.
    TrainBrakeHandle = 1;
    EpkHeld = 1;
    EpkTimer = 8.0;
    VigilanceAlarm = 0;
    CatenaryVoltage = 25.0;
    Element(41).Closed = 1;
    Element(11).Closed = 1;
    vl80t_UpdateHintLine();
    EXPECT_EQ(HintLine, "t160");
    // With 2243 off the hint turns to text 168 with its key; opening main switch 41 then gives
    // text 190 even with 2243 back on, and turning 2241 off changes only the key to the cp1251
    // letter.
    SetControl(2243, 0);
    vl80t_UpdateHintLine();
    EXPECT_EQ(HintLine, "t168 Shift+C");
    Element(41).Closed = 0;
    SetControl(2243, 1);
    vl80t_UpdateHintLine();
    EXPECT_EQ(HintLine, "t190 T") << "rule 22 comes after rule 21";
    SetControl(2241, 0);
    vl80t_UpdateHintLine();
    EXPECT_EQ(HintLine, "t190 " + std::string("С"_cp));
    // In professional mode the circuit-logic step leaves the hint line as it was.
    Professional = 1;
    HintLine = "kept";
    vl80t_StepCircuitLogic();
    EXPECT_EQ(HintLine, "kept");
    Professional = 0;
}

// The dead band: an open governor contact closes below 7.5 but stays open at 7.5, a closed one
// stays closed at 9.0 and opens above 9.0; both sections' contacts act alike.
TEST_F(Vl80tSteps, TheGovernorHasADeadBand) {
    struct Case {
        float Pressure;
        bool Before, After;
    } cases[] = {{7.49f, false, true}, {7.5f, false, false}, {9.0f, true, true}, {9.01f, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Pressure);
        Air(vl80t::MainReservoir).Pressure = c.Pressure;
        Element(230112).Closed = c.Before ? 1 : 0;
        Element(230212).Closed = c.Before ? 1 : 0;
        vl80t_StepSlow();
        EXPECT_EQ(Closed(230112), c.After);
        EXPECT_EQ(Closed(230212), c.After);
    }
}

// Traction is cut while a train-brake application begins (the distributor's
// discharge chamber fills) and the cylinders are still empty; a charged
// auxiliary reservoir alone must not cut it.
TEST_F(Vl80tSteps, TheBrakeSwitchesFollowTheDischargeChamberAndTheCylinder) {
    struct Case {
        float Discharge, Auxiliary, Cylinder;
        bool Pressure, Released;
    } cases[] = {{0.0f, 5.0f, 0.0f, false, true}, {1.3f, 5.0f, 0.0f, true, true}, {1.3f, 5.0f, 0.7f, true, false},
                 {1.2f, 0.0f, 0.6f, false, false}};
    // The cases run in order without resetting, so each row checks the contacts against the
    // pressures left by the row before: 258112 closes with the discharge chamber at 1.3 and a
    // charged auxiliary reservoir, and 258134 opens once the cylinder holds 0.6 or 0.7.
    for (const Case& c : cases) {
        Sec(1).Brakes.DischargeChamber.Pressure = c.Discharge;
        Sec(1).Brakes.AuxReservoir.Pressure = c.Auxiliary;
        Sec(1).Brakes.BrakeCylinder.Pressure = c.Cylinder;
        vl80t_StepSlow();
        EXPECT_EQ(Closed(258112), c.Pressure) << c.Discharge;
        EXPECT_EQ(Closed(258134), c.Released) << c.Cylinder;
    }
}

// Two compressors lift the main reservoir from 6 to 8 in 45 slow steps, about 0.044 per step
// between them; one further step with the receiver present sets it to 9.0 outright.
TEST_F(Vl80tSteps, TwoCompressorsFillTwoAtmospheresIn45Seconds) {
    Air(vl80t::MainReservoir).Pressure = 6.0f;
    Power(141201);
    Power(141202);
    for (int s = 0; s < 45; ++s) vl80t_StepSlow();
    EXPECT_NEAR(Air(vl80t::MainReservoir).Pressure, 8.0f, 1e-4);
    ReceiverPresent = 1;
    vl80t_StepSlow();
    EXPECT_EQ(Air(vl80t::MainReservoir).Pressure, 9.0f) << "the receiver keeps the reservoir full";
    ReceiverPresent = 0;
}

// Direction -1 and 1 each set their contacts; the other values 0, 2 and 4 leave the forward
// contacts of section 2 as the last step put them.
TEST_F(Vl80tSteps, TheReverserContactsKeepTheirLastDirection) {
    auto setDirection = [](int8_t d) {
        for (int b = 1; b <= 4; ++b) Bogies[static_cast<std::size_t>(b)].Direction = d;
    };
    setDirection(-1);
    vl80t_StepSlow();
    EXPECT_FALSE(Closed(631112));
    EXPECT_TRUE(Closed(632178));
    EXPECT_TRUE(Closed(642256));
    setDirection(1);
    vl80t_StepSlow();
    EXPECT_TRUE(Closed(631112));
    EXPECT_TRUE(Closed(641278));
    EXPECT_FALSE(Closed(632178));
    for (int8_t kept : {0, 2, 4}) {
        setDirection(kept);
        vl80t_StepSlow();
        EXPECT_TRUE(Closed(631212)) << static_cast<int>(kept);
        EXPECT_FALSE(Closed(632212)) << static_cast<int>(kept);
    }
}

// The scripted draws are taken in order: the first must be 13 to trip at all, the second picks the
// relay; a pick of 0 or of RelayCount trips none, and without professional mode nothing trips.
TEST_F(Vl80tSteps, ARandomTripNeverHitsTheLastRelayNorRecordZero) {
    ASSERT_GE(RelayCount, 3);
    struct Case {
        const char* Name;
        uint8_t Professional;
        std::vector<int32_t> Draws;
        int32_t Tripped;  // 0: none
    } cases[] = {
        {"expert, relay 3", 1, {13, 3}, 3},
        {"expert, k = 0", 1, {13, 0}, 0},
        {"expert, a draw past the last", 1, {13, RelayCount}, 0},
        {"not 13", 1, {12, 3}, 0},
        {"no expert", 0, {13, 3}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        for (int32_t i = 1; i <= RelayCount; ++i) {
            Relays[static_cast<std::size_t>(i)].On = 1;
            Relays[static_cast<std::size_t>(i)].Armed = 1;
        }
        Professional = c.Professional;
        ScriptRandomDraws(c.Draws);
        vl80t_StepSlow();
        // Emptying the script after each step keeps later steps from reading the remaining draws.
        ScriptRandomDraws({});
        for (int32_t i = 1; i <= RelayCount; ++i) {
            const Relay& relay = Relays[static_cast<std::size_t>(i)];
            const bool tripped = relay.On == 0 || relay.Armed == 0;
            EXPECT_EQ(tripped, i == c.Tripped) << "relay " << i;
        }
    }
    // Professional is a global left set by the cases, so it is reset here for the tests that
    // follow.
    Professional = 0;
}

// Number 1422 is loaded to get equipment variant 1; trouble 29 in state 0 closes contact 819412,
// state 1 opens it, state 2 leaves the value 255.
TEST_F(Vl80tSteps, TheEptContactFollowsTheTroubleOnVariant1) {
    LoadReady("1422");
    RegisterTroubles();
    ClearMarks();
    struct Case {
        int16_t Trouble;
        uint8_t Closed;
    } cases[] = {{0, 1}, {1, 0}, {2, 255}};
    for (const Case& c : cases) {
        SetTroubleState(29, c.Trouble);
        vl80t_StepSlow();
        EXPECT_EQ(Element(819412).Closed, c.Closed) << c.Trouble;
    }
}

// With 60 V on the battery and 33101 energised the lamp is 10.0, 60 divided by 6; a machine start
// of 0.4 in section 1 drops it to 60 divided by 7.2.
TEST_F(Vl80tSteps, TheCabLampDipsWhileAMachineStarts) {
    Sec(1).BatteryVoltage = 60.0;
    Energise(33101);
    vl80t_StepFast();
    EXPECT_DOUBLE_EQ(CabLampLevel, 10.0);
    Vl80tMachineStart[0][1] = 0.4f;
    vl80t_StepFast();
    EXPECT_NEAR(CabLampLevel, 60.0 / 7.2, 1e-5);
    Energise(33101, false);
    // The other lamp coil, 37401, gives a fixed level of 1.2 and a colour value of 1.27, and with
    // neither energised the lamp is off.
    Energise(37401);
    Vl80tMachineStart[0][1] = 0.0f;
    vl80t_StepFast();
    EXPECT_DOUBLE_EQ(CabLampLevel, 1.2);
    EXPECT_FLOAT_EQ(CabLampX, 1.27f);
    Energise(37401, false);
    vl80t_StepFast();
    EXPECT_EQ(CabLampLevel, 0.0);
}

TEST_F(Vl80tSteps, OnlyALonePantographNearTheWireArcs) {
    struct Case {
        double H1, H2;
        float Current;
        uint8_t Arcing;
    } cases[] = {{0.705, 0.0, 0, 1}, {0.75, 0.0, 0, 0}, {0.75, 0.0, 250, 1}, {0.7, 0.7, 500, 0}, {0.0, 0.695, 0, 1}, {0.0, 0.69, 0, 0}};
    for (const Case& c : cases) {
        Sec(1).PantographHeight1 = c.H1;
        Sec(2).PantographHeight1 = c.H2;
        Wheelsets[1].ArmatureCurrent = c.Current;
        vl80t_StepFast();
        EXPECT_EQ(PantographArcing, c.Arcing) << c.H1 << " " << c.H2 << " " << c.Current;
    }
}

// Each pass starts with the counter at 120, the device switch off and the locomotive at 40 km/h
// with the cylinder empty, so only the fitted flag differs.
TEST_F(Vl80tSteps, TheSafetyDeviceIsTheOneTheLocomotiveHas) {
    for (uint8_t klub : {0, 1}) {
        SCOPED_TRACE(static_cast<int>(klub));
        KlubFitted = klub;
        KonIdleCounter = 120;
        SetControl(vl80t::SafetyDeviceSwitch, 0);
        Wheelsets[1].WheelSpeedKmh = 40.0f;
        Air(vl80t::LocoBrakeCylinder).Pressure = 0.0f;
        vl80t_StepPneumatics();
        // Only the KLUB's watchdog counts running with the device off.
        EXPECT_EQ(KonIdleCounter < 120, klub == 1);
    }
    // KlubFitted is a global, reset so the next tests run without the KLUB.
    KlubFitted = 0;
}

// The valve plays its sound only above 10.0: 10.0 is silent and 10.05 plays once.
TEST_F(Vl80tSteps, TheSafetyValveOpensAbove10) {
    struct Case {
        float Pressure;
        bool Opens;
    } cases[] = {{10.0f, false}, {10.05f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Pressure);
        Air(vl80t::MainReservoir).Pressure = c.Pressure;
        const int before = Plays(vl80t::SoundSafetyValve);
        vl80t_StepPneumatics();
        EXPECT_EQ(Plays(vl80t::SoundSafetyValve) - before, c.Opens ? 1 : 0);
    }
    // The locomotive's cylinders follow the higher of the handle and the
    // train brake of section 1.
    Air(vl80t::MainReservoir).Pressure = 9.0f;
    LocoBrakeHandle = 0.0f;
    Sec(1).Brakes.BrakeCylinder.Pressure = 3.2f;
    // Section 1's cylinder is put back to 3.2 each step so the locomotive cylinder, with its
    // handle at 0, can rise towards it over 200 steps; section 2's brake pipe is then checked to
    // match section 1's.
    for (int k = 0; k < 200; ++k) {
        Sec(1).Brakes.BrakeCylinder.Pressure = 3.2f;
        vl80t_StepPneumatics();
    }
    EXPECT_GT(Air(vl80t::LocoBrakeCylinder).Pressure, 2.5f);
    EXPECT_EQ(Sec(2).Brakes.BrakePipe.Pressure, Sec(1).Brakes.BrakePipe.Pressure);
}

}  // namespace
