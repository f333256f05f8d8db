// The ChS4 KVR's steps on their own: the air motor of the tap changer and
// its puff, the contacts at the ends of the tap range, the cam contacts, the
// heating winding, the compressors; the air (booster, sanding, safety valve,
// the air-driven reversers); the fans, arcing, ammeter and
// voltmeter of the 40 Hz step; the fans' relays, flash-overs and the EPT
// fault of the 1 Hz step; and the hint table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "circuits/circuit_step.h"
#include "dynamics/reservoirs.h"
#include "dynamics/brake_valves.h"
#include "dynamics/safety_alsn.h"
#include "render/driving_evaluation.h"
#include "render/object_lights.h"
#include "route/troubles.h"
#include "sound/sound.h"
#include "state/input_state.h"
#include "state/language.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/vehicles/chs4kvr/kvr_fixture.h"

namespace {

using chs4kvr::Chs4KvrTapMotorPhase;

class Chs4KvrSteps : public Chs4KvrTest {
protected:
    void SetUp() override {
        Chs4KvrTest::SetUp();
        // The hint line is rebuilt only for a beginner; these tests look at
        // the logic alone.
        Professional = 1;
    }
    // The air motor's two cylinders, as the circuit step leaves them.
    static void Cylinders(float a, float b) {
        Air(1580).Pressure = a;
        Air(1590).Pressure = b;
    }
    static void SetFps(int32_t fps) {
        std::lock_guard lock(FakeMutex);
        Fake.Fps = fps;
    }
};

TEST_F(Chs4KvrSteps, AirMotorStepsTwoPhasesPerValveStateAndPuffsAtTwentyAndForty) {
    // One step moves one phase; held, the valves carry the motor on to the
    // end of their state's two phases, where it stays.
    struct Case {
        const char* Name;
        int32_t Phase;
        float A, B;
        int8_t Cock;  // the tap-drive cock 996
        int32_t FirstPhase, HeldPhase;
        float HeldChange;  // of the tap position
        int Puffs;
    };
    const Case cases[] = {
        {"15 with A high and B low goes to 20 and stays", 15, 5, 0, 1, 20, 20, 0.25f, 1},
        {"10 with A low and B high goes back to 45, then 40", 10, 0, 5, 1, 45, 40, -0.5f, 1},
        {"30 with A low and B high goes on to 35, then 40", 30, 0, 5, 1, 35, 40, 0.5f, 1},
        {"25 with A high and B low goes back to 20 and stays", 25, 5, 0, 1, 20, 20, -0.25f, 1},
        {"40 with both low goes on to 45, then 10", 40, 0, 0, 1, 45, 10, 0.5f, 0},
        {"the cock shut stops the motor", 15, 5, 0, 0, 15, 15, 0.0f, 0},
        {"cylinder A at exactly 2.0 blocks", 15, 2, 0, 1, 15, 15, 0.0f, 0},
        {"cylinder B at exactly 2.0 blocks", 20, 5, 2, 1, 20, 20, 0.0f, 0},
    };
    for (const Case& c : cases) {
        Chs4KvrTapMotorPhase = c.Phase;
        chs4kvr::Chs4KvrTapPuffPhase = c.Phase;
        Section().TapPosition = 10.0f;
        FindCabSwitch(996)->State = c.Cock;
        int puffs = SoundSlotInfo(23).StartCount;
        Cylinders(c.A, c.B);
        chs4kvr_StepCircuitLogic();
        EXPECT_EQ(Chs4KvrTapMotorPhase, c.FirstPhase) << c.Name;
        for (int step = 0; step < 3; ++step) {
            Cylinders(c.A, c.B);
            chs4kvr_StepCircuitLogic();
        }
        EXPECT_EQ(Chs4KvrTapMotorPhase, c.HeldPhase) << c.Name;
        EXPECT_FLOAT_EQ(Section().TapPosition, 10.0f + c.HeldChange) << c.Name;
        EXPECT_EQ(SoundSlotInfo(23).StartCount - puffs, c.Puffs) << c.Name;
    }
}

TEST_F(Chs4KvrSteps, TapContactsAtTheEndsOfTheRange) {
    struct Case {
        float Position;
        std::vector<int32_t> Closed, Open;
    };
    const Case cases[] = {
        {0.0f, {151113, 151111, 151123, 151115}, {1511910, 151178, 151112, 151121, 151134, 151117}},
        {32.0f, {151178, 1511910, 151117, 151134}, {151123, 151113, 151111, 151115}},
    };
    FindCabSwitch(996)->State = 0;
    for (const Case& c : cases) {
        Section().TapPosition = c.Position;
        chs4kvr_StepCircuitLogic();
        for (int32_t id : c.Closed) EXPECT_EQ(Element(id).Closed, 1) << id << " at " << c.Position;
        for (int32_t id : c.Open) EXPECT_EQ(Element(id).Closed, 0) << id << " at " << c.Position;
    }
}

TEST_F(Chs4KvrSteps, CamContactsFollowThePhaseAtFortyHertz) {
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
        Chs4KvrTapMotorPhase = c.Phase;
        chs4kvr_StepFast();
        for (int column = 0; column < 8; ++column)
            EXPECT_EQ(Element(columns[column]).Closed, c.Closed[column])
                << "phase " << c.Phase << " contact " << columns[column];
    }
}

TEST_F(Chs4KvrSteps, HeatingWindingWarmsOnlyOnTheFirstQuarter) {
    struct Case {
        const char* Name;
        float Position;
        uint8_t Supply;
        float Heat, Expected;
    };
    const Case cases[] = {
        {"fed on the first quarter", 0.25f, 1, 50, 60},
        {"fed, but already hot", 0.25f, 1, 100, 100},
        {"not fed", 0.25f, 0, 50, 50},
        {"another position cools it", 1.0f, 1, 50, 40},
        {"it may cool below zero", 0.0f, 1, 5, -5},
        {"at zero it stays", 0.5f, 0, 0, 0},
    };
    FindCabSwitch(996)->State = 0;
    for (const Case& c : cases) {
        Section().TapPosition = c.Position;
        Element(153).SupplyMark = c.Supply;
        FindHeatedElement(153)->Heat = c.Heat;
        chs4kvr_StepCircuitLogic();
        EXPECT_FLOAT_EQ(FindHeatedElement(153)->Heat, c.Expected) << c.Name;
    }
}

TEST_F(Chs4KvrSteps, CompressorsAndTheirSound) {
    struct Case {
        const char* Name;
        uint8_t Compressor1, Compressor2;  // supply of elements 2430, 2480
        float Rise;
        float Gain;
    };
    const Case cases[] = {
        {"both running", 1, 1, 2 * 0.004f, 0.4f},
        {"compressor 2 alone", 0, 1, 0.004f, 0.2f},
        {"compressor 1 alone", 1, 0, 0.004f, 0.4f},
    };
    FindCabSwitch(9951)->State = 0;  // no whistle air
    Section().LineVoltage = 25.0f;
    for (const Case& c : cases) {
        Element(2430).SupplyMark = c.Compressor1;
        Element(2480).SupplyMark = c.Compressor2;
        Air(902).Pressure = 8.0f;
        chs4kvr_StepCircuitLogic();
        EXPECT_NEAR(Air(902).Pressure, 8.0f + c.Rise, 1e-5f) << c.Name;
        EXPECT_FLOAT_EQ(SoundSlotInfo(26).Gain, c.Gain) << c.Name;
    }
}

TEST_F(Chs4KvrSteps, AirNetwork) {
    // The high-speed booster fills from 937 from 80 km/h on.
    struct Speed {
        float Kmh;
        bool Fills;
    };
    for (const Speed& s : {Speed{79.9f, false}, Speed{80.0f, true}, Speed{-85.0f, true}}) {
        Wheelsets[1].WheelSpeedKmh = s.Kmh;
        Air(937).Pressure = 4.0f;
        Air(910).Pressure = 1.0f;
        chs4kvr_StepPneumatics();
        if (s.Fills)
            EXPECT_GT(Air(910).Pressure, 1.0f) << s.Kmh << " km/h";
        else
            EXPECT_LT(Air(910).Pressure, 1.0f) << s.Kmh << " km/h";
    }
    Wheelsets[1].WheelSpeedKmh = 0.0f;

    // The reverser and line-contactor cylinders set the bogie; equal
    // pressures keep what it had.
    struct Cylinder {
        const char* Name;
        float Forward, Backward, Drive, Off;  // 3121, 3122, 7121, 7122
        int8_t Direction, Enable;             // before
        int8_t ExpectedDirection, ExpectedEnable;
    };
    const Cylinder cylinders[] = {
        {"forward and driving", 5, 0, 5, 0, -1, 0, 1, 1},
        {"backward and off", 0, 5, 0, 5, 1, 1, -1, 0},
        {"equal pressures keep", 3, 3, 2, 2, -1, 1, -1, 1},
    };
    for (const Cylinder& c : cylinders) {
        Bogies[1].Direction = c.Direction;
        Bogies[1].DriveMode = c.Enable;
        Air(3121).Pressure = c.Forward;
        Air(3122).Pressure = c.Backward;
        Air(7121).Pressure = c.Drive;
        Air(7122).Pressure = c.Off;
        chs4kvr_StepPneumatics();
        EXPECT_EQ(Bogies[1].Direction, c.ExpectedDirection) << c.Name;
        EXPECT_EQ(Bogies[1].DriveMode, c.ExpectedEnable) << c.Name;
    }

    // Sanding while the sand valve holds more than 2 atm.
    for (auto [pressure, sanding] : {std::pair{2.0f, 0}, std::pair{2.1f, 1}}) {
        Air(4711).Pressure = pressure;
        chs4kvr_StepPneumatics();
        EXPECT_EQ(Section().Sanding, sanding) << "sand valve at " << pressure;
    }

    // The safety valve blows at every step above 10 atm (a step's leak takes
    // less than 0.001 atm before the valve is looked at; the cocks that feed
    // other reservoirs from it are shut).
    for (int32_t cock : {9881, 9882, 982, 985}) FindCabSwitch(cock)->State = 0;
    Air(902).Pressure = 10.2f;
    int steps = 0;
    while (Air(902).Pressure > 10.001f && steps < 200) {
        int blows = SoundSlotInfo(8).StartCount;
        chs4kvr_StepPneumatics();
        EXPECT_EQ(SoundSlotInfo(8).StartCount, blows + 1) << "step " << steps;
        ++steps;
    }
    EXPECT_GT(steps, 1);
    EXPECT_LE(Air(902).Pressure, 10.001f);
}

TEST_F(Chs4KvrSteps, FanSoundsArcingAmmeterAndVoltmeter) {
    // With all eight fans running the sounds settle at 0.2 and 0.48.
    for (int32_t fan : {2390, 2400, 2440, 2450, 2410, 2420, 2460, 2470}) Element(fan).SupplyMark = 1;
    CatenaryVoltage = 25.0;
    CatenaryVoltageFactor = 1.0f;
    Element(15).SupplyMark = 1;
    Section().LineVoltage = 25.0f;
    for (int tick = 0; tick < 60; ++tick) chs4kvr_StepFast();
    EXPECT_NEAR(SoundSlotInfo(18).Gain, 0.2f, 1e-4f);
    EXPECT_NEAR(SoundSlotInfo(19).Gain, 0.48f, 1e-4f);

    // Arcs are looked at only above 30 frames a second.
    Section().PantographHeight1 = 0.7;
    Section().PantographHeight2 = 0.0;
    struct Fps {
        int32_t Rate;
        uint8_t Arcing;
    };
    for (const Fps& f : {Fps{30, 0}, Fps{31, 1}}) {
        PantographArcing = 0;
        SetFps(f.Rate);
        chs4kvr_StepFast();
        EXPECT_EQ(PantographArcing, f.Arcing) << f.Rate << " frames a second";
    }

    // The voltmeter reads the line only with the changeover contact made.
    Element(20112).Closed = 0;
    chs4kvr_StepFast();
    EXPECT_EQ(chs4kvr::Chs4KvrLineVoltmeter, 0.0f);
    Element(20112).Closed = 1;
    chs4kvr_StepFast();
    EXPECT_FLOAT_EQ(chs4kvr::Chs4KvrLineVoltmeter, 25.0f);

    // The ammeter follows the load current at three times its gap a second
    // and never overshoots it.
    CircuitLoadCurrent = 40.0;
    chs4kvr::Chs4KvrAmmeterCurrent = 0.0;
    chs4kvr_StepFast();
    EXPECT_NEAR(chs4kvr::Chs4KvrAmmeterCurrent, 40.0 * 3.0 / TicksPerSecond, 1e-9);
    for (int tick = 0; tick < 400; ++tick) chs4kvr_StepFast();
    EXPECT_NEAR(chs4kvr::Chs4KvrAmmeterCurrent, 40.0, 1e-6);
}

TEST_F(Chs4KvrSteps, FansReportAirAboveTheirOwnVoltage) {
    struct Case {
        const char* Name;
        int32_t Fan, Stopped, Running;
        float LineVoltage;
        uint8_t Runs;
    };
    const Case cases[] = {
        {"motor fan at 12 kV", 2390, 42612, 42613, 12.0f, 0},
        {"motor fan above 12 kV", 2390, 42612, 42613, 12.5f, 1},
        {"bogie-1 rectifier fan above 12 kV", 2410, 42812, 42813, 12.5f, 1},
        {"bogie-2 rectifier fan at 19 kV", 2460, 44012, 44013, 19.0f, 0},
        {"bogie-2 rectifier fan above 19 kV", 2470, 43912, 43913, 19.5f, 1},
    };
    for (const Case& c : cases) {
        Element(c.Fan).SupplyMark = 1;
        Section().LineVoltage = c.LineVoltage;
        chs4kvr_StepSlow();
        EXPECT_EQ(Element(c.Stopped).Closed, 1 - c.Runs) << c.Name;
        EXPECT_EQ(Element(c.Running).Closed, c.Runs) << c.Name;
    }
}

TEST_F(Chs4KvrSteps, MotorsFlashOverFrom750Volts) {
    struct Case {
        const char* Name;
        float Voltage;
        uint8_t EarthPath;
    };
    const Case cases[] = {{"750 V flashes over", 750.0f, 1}, {"749.9 V holds", 749.9f, 0}, {"700 V holds", 700.0f, 0}};
    for (int bogie = 1; bogie <= 2; ++bogie) {
        const int32_t earthPath = bogie == 1 ? 190 : 191;
        const int32_t firstMotor = bogie == 1 ? 50 : 53;
        for (const Case& c : cases) {
            Bogies[1].SupplyVoltage = Bogies[2].SupplyVoltage = 0.0f;
            Bogies[static_cast<std::size_t>(bogie)].SupplyVoltage = c.Voltage;
            for (int32_t motor = firstMotor; motor < firstMotor + 2; ++motor) {
                Element(motor).SupplyMark = 1;
                Element(motor).ReturnMark = 1;
            }
            chs4kvr_StepSlow();
            EXPECT_EQ(Element(earthPath).Closed, c.EarthPath) << "bogie " << bogie << ": " << c.Name;
            int shorted = 0;
            for (int32_t motor = firstMotor; motor < firstMotor + 2; ++motor) shorted += Element(motor).ReturnMark == 2;
            EXPECT_EQ(shorted, c.EarthPath) << "bogie " << bogie << ": " << c.Name;
        }
    }
}

TEST_F(Chs4KvrSteps, EptFaultContactOpensOnlyWhileTheTroubleIsOn) {
    constexpr int EptDown = 29;
    struct Case {
        const char* Name;
        int16_t State;
        uint8_t Closed;
    };
    const Case cases[] = {{"off", 0, 1}, {"on", 1, 0}, {"handled", 2, 1}};
    if (TroubleCount < EptDown) RegisterTroubles();
    for (const Case& c : cases) {
        SetTroubleState(EptDown, c.State);
        chs4kvr_StepSlow();
        EXPECT_EQ(Element(819412).Closed, c.Closed) << c.Name;
    }
}

TEST_F(Chs4KvrSteps, WithEveryHintConditionTheProtectionBlockWins) {
    Professional = 0;
    // Nothing for the common advice: the train brake in the running
    // position, standing under the catenary.
    TrainBrakeHandle = 1;
    CatenaryVoltage = 25.0;
    for (int text = 160; text <= 181; ++text) LangText[static_cast<std::size_t>(text)] = "text " + std::to_string(text);
    LocoBrakeHandle = 1.0f;
    Control(3401).Position = 1;
    LocoSignalLamp = 3;
    Control(1505).Position = 0;
    FindCabSwitch(9721)->State = 0;
    Control(418).Position = 2;
    Control(420).Position = 2;
    Element(1).Closed = Element(2).Closed = Element(6).Closed = 0;
    Section().TapPosition = 1.0f;
    Wheelsets[1].ArmatureCurrent = 1300.0f;
    Element(85234).Closed = 1;
    chs4kvr_BuildHints();
    EXPECT_EQ(HintLine.substr(0, LangText[181].size()), LangText[181]);
}

}  // namespace
