// The ChS4's steps on their own: the air motor of the tap changer and where
// it stops, the contacts the tap position and the motor's phase set, the
// compressors and the two governors, the air-driven reversers, and the once
// a second events: fans, the earth fault of a motor under overvoltage, the
// sag of the catenary.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "dynamics/reservoirs.h"
#include "sound/sound.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "tests/vehicles/chs4/chs4_fixture.h"

namespace {

// Drives the ChS4's step functions one at a time on the fixture's state. Each test sets the inputs
// it varies (valve pressures, cab switch states, tap position, drive phase, element marks,
// voltages), calls one of chs4_StepCircuitLogic, chs4_StepFast, chs4_StepPneumatics or
// chs4_StepSlow, and reads back the phase, tap position, contact states, pressures or energy.
// SetUp runs the base setup and then sets Professional to 1. Valves writes the air motor's two
// valve reservoirs. Most tests loop over a table on one fixture, so each row rewrites the inputs
// it depends on before it steps.
class Chs4Steps : public Chs4Test {
protected:
    void SetUp() override {
        Chs4Test::SetUp();
        // The hint line is rebuilt only for a beginner; these tests look at
        // the logic alone.
        Professional = 1;
    }
    // The two valves of the air motor, as the circuit step leaves them.
    static void Valves(float a, float b) {
        // A goes to reservoir 1580 and B to 1590. The cases use 5 as high and 0 as low, and they
        // probe exactly 2.0 as a pressure that counts as neither.
        Air(1580).Pressure = a;
        Air(1590).Pressure = b;
    }
};

// One call moves the phase at most one place on the cycle 10, 15, …, 45 and back to 10, and
// changes the tap position by 0.25 in the same direction. Forward, phases 10 and 15 step on (1,0),
// 20 and 25 on (1,1), 30 and 35 on (0,1), and 40 and 45 on (0,0). At phase 20, for example, (1,1)
// goes forward, (0,0) goes back, and (1,0) or (0,1) leaves it standing.
TEST_F(Chs4Steps, AirMotorTurnsByItsValves) {
    // Change is measured from the tap position of 10 that each row starts from, so it is +0.25,
    // −0.25 or 0.
    struct Case {
        const char* Name;
        int32_t Phase;
        float A, B;
        int8_t Cock;  // the air motor's cock 996
        int32_t ExpectedPhase;
        float Change;  // of the tap position
    };
    const Case cases[] = {
        {"forward 10 by (1,0)", 10, 5, 0, 1, 15, 0.25f},
        {"forward 15 by (1,0)", 15, 5, 0, 1, 20, 0.25f},
        {"forward 20 by (1,1)", 20, 5, 5, 1, 25, 0.25f},
        {"forward 25 by (1,1)", 25, 5, 5, 1, 30, 0.25f},
        {"forward 30 by (0,1)", 30, 0, 5, 1, 35, 0.25f},
        {"forward 35 by (0,1)", 35, 0, 5, 1, 40, 0.25f},
        {"forward 40 by (0,0)", 40, 0, 0, 1, 45, 0.25f},
        {"forward 45 by (0,0) wraps", 45, 0, 0, 1, 10, 0.25f},
        {"backward 10 by (0,1) wraps", 10, 0, 5, 1, 45, -0.25f},
        {"backward 45 by (0,1)", 45, 0, 5, 1, 40, -0.25f},
        {"backward 40 by (1,1)", 40, 5, 5, 1, 35, -0.25f},
        {"backward 35 by (1,1)", 35, 5, 5, 1, 30, -0.25f},
        {"backward 30 by (1,0)", 30, 5, 0, 1, 25, -0.25f},
        {"backward 25 by (1,0)", 25, 5, 0, 1, 20, -0.25f},
        {"backward 20 by (0,0)", 20, 0, 0, 1, 15, -0.25f},
        {"backward 15 by (0,0)", 15, 0, 0, 1, 10, -0.25f},
        {"(1,0) at 20 waits for B", 20, 5, 0, 1, 20, 0},
        {"(0,1) at 20 is no step of either order", 20, 0, 5, 1, 20, 0},
        {"A at exactly 2.0 is neither high nor low", 10, 2, 0, 1, 10, 0},
        {"B at exactly 2.0 blocks a step that reads it", 15, 0, 2, 1, 15, 0},
        {"with the cock shut the valves move nothing", 10, 5, 0, 0, 10, 0},
    };
    // Phase, tap position, cock and valves are all set again in every row, so a row does not
    // depend on the one before it.
    for (const Case& c : cases) {
        chs4::TapDrivePhase = c.Phase;
        Section().TapPosition = 10.0f;
        FindCabSwitch(996)->State = c.Cock;
        Valves(c.A, c.B);
        chs4_StepCircuitLogic();
        EXPECT_EQ(chs4::TapDrivePhase, c.ExpectedPhase) << c.Name;
        EXPECT_FLOAT_EQ(Section().TapPosition, 10.0f + c.Change) << c.Name;
    }
}

// Holding one valve pair turns the motor only through the phases that accept that pair, and then
// it stops.
TEST_F(Chs4Steps, HeldValvesTurnTheMotorTwoPhasesAndStop) {
    chs4::TapDrivePhase = 10;
    Section().TapPosition = 0.0f;
    FindCabSwitch(996)->State = 1;
    int clicks = SoundSlotInfo(23).StartCount;
    // The pair (1,0) is held for six calls. It moves 10 to 15 and 15 to 20, and the four later
    // calls wait at 20, so the tap position moves two quarter steps, from 0 to 0.5.
    for (int step = 0; step < 6; ++step) {
        Valves(5, 0);
        chs4_StepCircuitLogic();
    }
    EXPECT_EQ(chs4::TapDrivePhase, 20);
    EXPECT_FLOAT_EQ(Section().TapPosition, 0.5f);
    // Sound slot 23 starts once over these six calls, and the check is relative to its count
    // before them.
    EXPECT_EQ(SoundSlotInfo(23).StartCount, clicks + 1) << "one puff at phase 20";
    // The next state of the cycle turns it on; the full cycle is two positions.
    for (auto [a, b] : std::vector<std::pair<float, float>>{{5, 5}, {0, 5}, {0, 0}, {5, 0}}) {
        for (int step = 0; step < 3; ++step) {
            Valves(a, b);
            chs4_StepCircuitLogic();
        }
    }
    EXPECT_EQ(chs4::TapDrivePhase, 20);
    EXPECT_FLOAT_EQ(Section().TapPosition, 2.5f);
}

TEST_F(Chs4Steps, TapPositionContacts) {
    // Each row: a position and the contacts closed there; the others of the
    // set are open.
    const int32_t contacts[] = {151113, 151111, 151117, 151123, 151178, 1511910, 151112, 151121, 151134, 151115};
    struct Case {
        float Position;
        std::vector<int32_t> Closed;
    };
    const Case cases[] = {
        {0.0f, {151113, 151111, 151123, 151115}},
        {0.25f, {151111, 151123, 151178, 1511910, 151112, 151115}},
        {1.0f, {151123, 151178, 1511910, 151112, 151115}},
        {1.25f, {151123, 151178, 1511910, 151112, 151121}},
        {2.0f, {151123, 151178, 1511910, 151112, 151121, 151134}},
        {25.75f, {151123, 151178, 1511910, 151112, 151121, 151134}},
        {26.0f, {151117, 151123, 151178, 1511910, 151112, 151121, 151134}},
        {32.0f, {151117, 151178, 1511910, 151112, 151121, 151134}},
    };
    // With cock 996 shut, the valves cannot turn the motor, so the position written below is what
    // the contacts see.
    FindCabSwitch(996)->State = 0;  // the motor stands
    for (const Case& c : cases) {
        Section().TapPosition = c.Position;
        chs4_StepCircuitLogic();
        // Every contact of the set is checked in every row, so a contact that is absent from a row
        // must be open there.
        for (int32_t id : contacts) {
            bool closed = std::find(c.Closed.begin(), c.Closed.end(), id) != c.Closed.end();
            EXPECT_EQ(Element(id).Closed, closed ? 1 : 0) << "contact " << id << " at position " << c.Position;
        }
    }
    // The motor's own contacts follow its phase.
    struct PhaseCase {
        int32_t Phase;
        uint8_t At10, Between;  // 1571516, 1571718
    };
    const PhaseCase phases[] = {{10, 1, 0}, {15, 0, 1}, {30, 0, 0}, {45, 0, 1}};
    for (const PhaseCase& c : phases) {
        chs4::TapDrivePhase = c.Phase;
        chs4_StepCircuitLogic();
        EXPECT_EQ(Element(1571516).Closed, c.At10) << "phase " << c.Phase;
        EXPECT_EQ(Element(1571718).Closed, c.Between) << "phase " << c.Phase;
    }
}

// chs4_StepFast sets eight block contacts straight from the drive phase. Each row gives their
// states in the order of columns.
TEST_F(Chs4Steps, BlockContactsFollowThePhaseAtFortyHertz) {
    const int32_t columns[] = {15712, 15734, 15756, 15778, 157910, 1571112, 1571314, 1571920};
    struct Case {
        int32_t Phase;
        uint8_t Closed[8];
    };
    const Case cases[] = {
        {10, {1, 0, 1, 0, 0, 1, 1, 1}}, {15, {1, 0, 0, 0, 0, 1, 0, 0}}, {20, {1, 1, 0, 0, 0, 1, 1, 1}},
        {25, {1, 1, 0, 1, 1, 0, 1, 0}}, {30, {0, 1, 0, 1, 1, 1, 1, 1}}, {35, {0, 1, 1, 1, 1, 1, 0, 0}},
        {40, {0, 0, 1, 0, 1, 1, 1, 1}}, {45, {0, 0, 1, 0, 1, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        chs4::TapDrivePhase = c.Phase;
        chs4_StepFast();
        for (int column = 0; column < 8; ++column)
            EXPECT_EQ(Element(columns[column]).Closed, c.Closed[column])
                << "phase " << c.Phase << " contact " << columns[column];
    }
    // A value that is no phase leaves them as they were.
    chs4::TapDrivePhase = 12;
    chs4_StepFast();
    EXPECT_EQ(Element(15712).Closed, 0);
    EXPECT_EQ(Element(15756).Closed, 1);
}

// Each compressor with supply adds 0.00286 to reservoir 902 in one circuit step and 2.83e-5 to the
// section's energy, but only when the line voltage is above 12. With both running, 8.0 rises to
// 8.00572.
TEST_F(Chs4Steps, CompressorsRaiseTheMainReservoirEachStep) {
    struct Case {
        const char* Name;
        uint8_t Compressor1, Compressor2;  // supply of elements 2430, 2480
        float LineVoltage;
        float Rise;
    };
    const Case cases[] = {
        {"both running", 1, 1, 25, 2 * 0.00286f},
        {"compressor 1 alone", 1, 0, 25, 0.00286f},
        {"compressor 2 alone", 0, 1, 25, 0.00286f},
        {"no supply", 0, 0, 25, 0},
        {"12 kV is too little", 1, 1, 12.0f, 0},
        {"just above 12 kV", 1, 1, 12.01f, 2 * 0.00286f},
    };
    // Cab switch 9951 is shut so that, per its comment, no whistle air is taken from the reservoir
    // during the step.
    FindCabSwitch(9951)->State = 0;  // no whistle air
    for (const Case& c : cases) {
        Element(2430).SupplyMark = c.Compressor1;
        Element(2480).SupplyMark = c.Compressor2;
        Section().LineVoltage = c.LineVoltage;
        // The reservoir is reset to 8.0 and the energy is read before each row, so each row checks
        // the change from a single step.
        Air(902).Pressure = 8.0f;
        float energy = Section().EnergyTotal;
        chs4_StepCircuitLogic();
        EXPECT_NEAR(Air(902).Pressure, 8.0f + c.Rise, 1e-5f) << c.Name;
        // A row whose Rise is 0 expects no energy even when its supply marks are 1, as in the 12
        // kV row.
        int running = c.Rise > 0 ? (c.Compressor1 + c.Compressor2) : 0;
        EXPECT_NEAR(Section().EnergyTotal - energy, running * 2.83e-5f, 1e-7f) << c.Name;
    }
}

// Each governor switches only when the pressure leaves its band and keeps its last state inside
// it. The main reservoir's governor opens at 9.5, stays open through 8.0 and 7.6, closes at 7.4,
// stays closed through 8.9, and opens at 9.1.
TEST_F(Chs4Steps, GovernorsHoldTheirStateInsideTheirBand) {
    struct Reading {
        float Pressure;
        uint8_t Closed;
    };
    // The main reservoir's governor 43012: on below 7.5, off above 9.0.
    const Reading main[] = {{9.5f, 0}, {8.0f, 0}, {7.6f, 0}, {7.4f, 1}, {8.0f, 1}, {8.9f, 1}, {9.1f, 0}, {8.0f, 0}};
    // The auxiliary compressor's governor 80812 on reservoir 808: 8.0 to 8.5.
    const Reading aux[] = {{8.6f, 0}, {8.2f, 0}, {7.9f, 1}, {8.4f, 1}, {8.6f, 0}};
    // Cab switch 998 is set to 0 so that the pneumatic step does not change reservoir 808.
    FindCabSwitch(998)->State = 0;  // 808 keeps what the test gives it
    // Starting closed means that the first reading, 9.5, has to open the governor; if it kept its
    // state, the check would fail.
    Element(43012).Closed = 1;
    for (const Reading& r : main) {
        Air(902).Pressure = r.Pressure;
        chs4_StepPneumatics();
        EXPECT_EQ(Element(43012).Closed, r.Closed) << "main reservoir at " << r.Pressure;
    }
    Element(80812).Closed = 1;
    for (const Reading& r : aux) {
        Air(808).Pressure = r.Pressure;
        chs4_StepPneumatics();
        EXPECT_EQ(Element(80812).Closed, r.Closed) << "reservoir 808 at " << r.Pressure;
    }
}

// The pneumatic step sets bogie 1's drum to +1 when 3121 is the higher pressure and to −1 when
// 3122 is. Equal pressures, including both at zero, leave the starting direction.
TEST_F(Chs4Steps, ReversersAndDisconnectorsFollowTheirValves) {
    struct Case {
        const char* Name;
        float Forward, Backward;  // bogie 1: 3121, 3122
        int8_t Start, Expected;
    };
    const Case cases[] = {
        {"forward valve higher", 5, 0, -1, 1},
        {"backward valve higher", 0, 5, 1, -1},
        {"equal: the drum stays", 3, 3, -1, -1},
        {"both empty: the drum stays", 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        // Start is the opposite of Expected in the rows that move, so a step that does nothing
        // fails them.
        Bogies[1].Direction = c.Start;
        Air(3121).Pressure = c.Forward;
        Air(3122).Pressure = c.Backward;
        chs4_StepPneumatics();
        EXPECT_EQ(Bogies[1].Direction, c.Expected) << c.Name;
        // The reverser contacts follow in the next circuit logic.
        chs4_StepCircuitLogic();
        EXPECT_EQ(Element(310112).Closed, c.Expected == 1 ? 1 : 0) << c.Name;
        EXPECT_EQ(Element(310232).Closed, c.Expected == -1 ? 1 : 0) << c.Name;
    }
}

// The slow step closes a bogie's earth path and shorts one of its first two motors (ReturnMark 2)
// when that bogie's supply voltage is 700 V or more. At 699.9 V it does neither.
TEST_F(Chs4Steps, MotorsBreakDownToEarthFrom700Volts) {
    struct Case {
        const char* Name;
        float Voltage;
        uint8_t EarthPath;  // element 190 for bogie 1, 191 for bogie 2
    };
    const Case cases[] = {
        {"700 V breaks down", 700.0f, 1},
        {"699.9 V holds", 699.9f, 0},
        {"well above", 900.0f, 1},
        {"no voltage", 0.0f, 0},
    };
    for (int bogie = 1; bogie <= 2; ++bogie) {
        // Bogie 1 uses earth path 190 and motors 50 and 51, and bogie 2 uses 191 and motors 53 and
        // 54.
        const int32_t earthPath = bogie == 1 ? 190 : 191;
        const int32_t firstMotor = bogie == 1 ? 50 : 53;
        for (const Case& c : cases) {
            // Both bogies are cleared first, so only the bogie under test carries voltage.
            Bogies[1].SupplyVoltage = Bogies[2].SupplyVoltage = 0.0f;
            Bogies[static_cast<std::size_t>(bogie)].SupplyVoltage = c.Voltage;
            // The earth path starts in the opposite state to the expected one, so both closing and
            // opening are checked.
            Element(earthPath).Closed = 1 - c.EarthPath;
            for (int32_t motor = firstMotor; motor < firstMotor + 2; ++motor) {
                Element(motor).SupplyMark = 1;
                Element(motor).ReturnMark = 1;
            }
            chs4_StepSlow();
            EXPECT_EQ(Element(earthPath).Closed, c.EarthPath) << "bogie " << bogie << ": " << c.Name;
            // One of the bogie's first two motors is shorted to the return.
            int shorted = 0;
            // Exactly one motor is counted as shorted when the path closes, and none when it stays
            // open.
            for (int32_t motor = firstMotor; motor < firstMotor + 2; ++motor) shorted += Element(motor).ReturnMark == 2;
            EXPECT_EQ(shorted, c.EarthPath) << "bogie " << bogie << ": " << c.Name;
        }
    }
}

// The slow step drives the fan relay contacts and the fan energy from the line voltage, and
// derives a catenary factor from the bogie voltages that the fast step applies to the line
// voltage.
TEST_F(Chs4Steps, SlowStepFansEnergyAndSag) {
    // All eight fan supply marks are cleared and only 2390 is set, so the energy check below
    // counts one fan.
    for (int32_t fan : {2390, 2400, 2440, 2450, 2410, 2420, 2460, 2470}) Element(fan).SupplyMark = 0;
    Element(2390).SupplyMark = 1;  // the bogie-1 traction-motor fan
    struct Case {
        const char* Name;
        float LineVoltage;
        uint8_t Running;
    };
    // The fan runs only above 19 kV. When it runs, 42613 is closed, 42612 is open, and 0.000417 is
    // added to the energy in each slow step; at 19 kV the contacts are the other way round and no
    // energy is added.
    const Case cases[] = {{"19 kV counts as stopped", 19.0f, 0}, {"above 19 kV it runs", 19.5f, 1}};
    for (const Case& c : cases) {
        Section().LineVoltage = c.LineVoltage;
        float energy = Section().EnergyTotal;
        chs4_StepSlow();
        EXPECT_EQ(Element(42612).Closed, 1 - c.Running) << c.Name;
        EXPECT_EQ(Element(42613).Closed, c.Running) << c.Name;
        EXPECT_NEAR(Section().EnergyTotal - energy, c.Running * 0.000417f, 1e-7f) << c.Name;
    }
    Bogies[1].SupplyVoltage = 600.0f;
    Bogies[2].SupplyVoltage = 900.0f;
    chs4_StepSlow();
    EXPECT_NEAR(CatenaryVoltageFactor, 0.9f, 1e-6f);
    Section().LineVoltage = 0.0f;
    // With a catenary of 25 and the factor of 0.9 from the slow step, the fast step brings the
    // line voltage to 25 × 0.9 = 22.5 once element 15 has supply.
    CatenaryVoltage = 25.0;
    Element(15).SupplyMark = 1;
    chs4_StepFast();
    EXPECT_NEAR(Section().LineVoltage, 22.5f, 1e-4f) << "the sag lowers the line voltage";
}

}  // namespace
