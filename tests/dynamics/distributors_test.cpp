/*
 * Tests one wagon's brake distributors stepped on their own. The passenger distributor picks its
 * state from the pipe against the auxiliary reservoir; tests cover leaks, filling and venting the
 * cylinder, the emergency chamber, and its EPT part driven by power and command. The freight
 * distributor's relay follows the pipe against the main chamber, and its State holds the
 * cylinder's set pressure. OneWagon builds a charged, released unit, and each test changes only
 * the pressures it needs.
 */
#include "dynamics/distributors.h"

#include <gtest/gtest.h>

#include <cmath>

#include "dynamics/brake_valves.h"
#include "tests/dynamics/helpers/brake_fixture.h"

namespace {

using DistributorsTest = BrakeTest;

// The brake equipment of one wagon, charged to 5 atm and released.
BrakeUnit OneWagon(int16_t state) {
    // Only State is taken from the caller; the chamber values, pneumatic control, one wagon and
    // size factor 1 are the same for every test.
    BrakeUnit unit;
    unit.BrakePipe = {0, 10.0f, 5.0f};
    unit.AuxReservoir = {0, 78.0f, 5.0f};
    unit.DischargeChamber = {0, 1.0f, 0.0f};
    unit.EmergencyChamber = {0, 0.5f, 5.0f};
    unit.EptChamber = {0, 1.5f, 0.0f};
    unit.BrakeCylinder = {0, 23.0f, 0.0f};
    unit.MainChamber = {0, 6.0f, 5.0f};
    unit.WorkingChamber = {0, 6.0f, 5.0f};
    unit.State = state;
    unit.ControlSource = ControlPneumatic;
    unit.WagonCount = 1;
    unit.SizeFactor = 1.0f;
    return unit;
}

}  // namespace

TEST_F(DistributorsTest, PassengerStateFollowsThePipeAgainstTheAuxiliaryReservoir) {
    struct Case {
        const char* name;
        int16_t from;
        float pipeMinusAuxiliary;
        int16_t to;
    } cases[] = {
        {"0.05 above keeps the state", DistributorLap, 0.05f, DistributorLap},
        {"0.2 above releases", DistributorLap, 0.2f, DistributorRelease},
        {"1.1 above charges fast", DistributorLap, 1.1f, DistributorFastCharge},
        {"equal keeps the state", DistributorIdle, 0.0f, DistributorIdle},
        {"0.02 below keeps the state", DistributorIdle, -0.02f, DistributorIdle},
        {"a reduction of 0.05 laps", DistributorIdle, -0.05f, DistributorLap},
        {"a reduction of 0.08 brakes", DistributorIdle, -0.08f, DistributorService},
        {"a reduction of 1.1 brakes in emergency", DistributorIdle, -1.1f, DistributorEmergency},
    };
    // Pipe and auxiliary reservoir sit around 4.5 and only their difference varies. Release lies
    // between 0.05 and 0.2 above, and fast charging by 1.1 above. Below, lap starts by 0.05,
    // service by 0.08, and emergency by 1.1. Smaller changes keep the state.
    for (const auto& c : cases) {
        BrakeUnit unit = OneWagon(c.from);
        unit.BrakePipe.Pressure = 4.5f + c.pipeMinusAuxiliary;
        unit.AuxReservoir.Pressure = 4.5f;
        StepCarDistributorPassenger(0, 0, unit, 1.3f);
        EXPECT_EQ(unit.State, c.to) << c.name;
    }
}

TEST_F(DistributorsTest, OnlyTheReleaseStateLeaksAndOnlyWithALeakySetting) {
    struct Case {
        const char* name;
        const char* density;
        float pipeMinusAuxiliary;
        bool leaks;
    } cases[] = {
        {"release with tight pipes", "TMdensity=0", 0.2f, false},
        {"release with leaky pipes", "TMdensity=1.0", 0.2f, true},
        {"lap with leaky pipes", "TMdensity=1.0", 0.05f, false},
    };
    for (const auto& c : cases) {
        // Settings are applied again per case, so only TMdensity 1.0 in the release state draws
        // down pipe, auxiliary reservoir and cylinder.
        UseSettings({c.density});
        BrakeUnit unit = OneWagon(DistributorLap);
        unit.BrakePipe.Pressure = 4.5f + c.pipeMinusAuxiliary;
        unit.AuxReservoir.Pressure = 4.5f;
        // The cylinder starts at 1.0 so a drop from it can show.
        unit.BrakeCylinder.Pressure = 1.0f;
        StepCarDistributorPassenger(0, 0, unit, 1.3f);
        EXPECT_EQ(unit.BrakePipe.Pressure < 4.5f + c.pipeMinusAuxiliary, c.leaks) << c.name << ": pipe";
        EXPECT_EQ(unit.AuxReservoir.Pressure < 4.5f, c.leaks) << c.name << ": auxiliary reservoir";
        EXPECT_EQ(unit.BrakeCylinder.Pressure < 1.0f, c.leaks) << c.name << ": cylinder";
    }
}

TEST_F(DistributorsTest, PassengerServiceFillsTheCylinderAndReleaseVentsIt) {
    BrakeUnit unit = OneWagon(DistributorService);
    unit.BrakePipe.Pressure = 4.5f;
    // One service step moves air from the auxiliary reservoir into the cylinder.
    StepCarDistributorPassenger(0, 0, unit, 1.3f);
    EXPECT_GT(unit.BrakeCylinder.Pressure, 0.0f);
    EXPECT_LT(unit.AuxReservoir.Pressure, 5.0f);
    EXPECT_GT(unit.DischargeChamber.Pressure, 0.0f) << "the discharge chamber takes pipe air";

    unit.BrakeCylinder.Pressure = 2.0f;
    unit.State = DistributorRelease;
    unit.BrakePipe.Pressure = 5.0f;
    const float discharge = unit.DischargeChamber.Pressure;
    StepCarDistributorPassenger(0, 0, unit, 1.3f);
    EXPECT_LT(unit.BrakeCylinder.Pressure, 2.0f);
    // In release CylinderVentLevel is set to the cylinder pressure left after venting.
    EXPECT_DOUBLE_EQ(unit.CylinderVentLevel, unit.BrakeCylinder.Pressure);
    EXPECT_LT(unit.DischargeChamber.Pressure, discharge) << "vented in release";
}

TEST_F(DistributorsTest, EmergencyChamberVentsThePipeOnlyWhileBelowIt) {
    struct Case {
        const char* name;
        float emergencyChamber;
        bool pipeVented;
    } cases[] = {{"chamber below the pipe", 3.0f, true}, {"chamber above the pipe", 4.0f, false}};
    for (const auto& c : cases) {
        BrakeUnit unit = OneWagon(DistributorEmergency);
        unit.BrakePipe.Pressure = 3.5f;
        unit.EmergencyChamber.Pressure = c.emergencyChamber;
        // The emergency state holds and the cylinder fills in both cases; only the pipe venting
        // depends on the chamber being below the pipe's 3.5.
        StepCarDistributorPassenger(0, 0, unit, 1.3f);
        EXPECT_EQ(unit.BrakePipe.Pressure < 3.5f, c.pipeVented) << c.name;
        EXPECT_GT(unit.BrakeCylinder.Pressure, 0.0f) << c.name;
        EXPECT_EQ(unit.State, DistributorEmergency) << c.name;
    }
}

TEST_F(DistributorsTest, EptChamberTakesOverTheCylinderAndHoldsItWithinATenth) {
    BrakeUnit unit = OneWagon(DistributorRelease);
    // Brake: the chamber fills from the auxiliary reservoir, and once it is
    // above the cylinder the EPT part fills the cylinder after it.
    for (int i = 0; i < 100; ++i) StepCarDistributorPassenger(1, EptBrake, unit, 1.3f);
    // After 100 brake calls under power 1, control has passed from pneumatic to EPT.
    EXPECT_EQ(unit.EptMode, EptModeBrake);
    EXPECT_EQ(unit.ControlSource, ControlEpt);
    EXPECT_GT(unit.EptChamber.Pressure, 1.0f);
    EXPECT_NEAR(unit.BrakeCylinder.Pressure, unit.EptChamber.Pressure, 0.1f);

    // Lap: the chamber holds and the cylinder with it.
    const float held = unit.EptChamber.Pressure;
    for (int i = 0; i < 50; ++i) StepCarDistributorPassenger(1, EptLap, unit, 1.3f);
    EXPECT_EQ(unit.EptMode, EptModeLap);
    // In lap the chamber must hold exactly, not just closely.
    EXPECT_FLOAT_EQ(unit.EptChamber.Pressure, held);
    EXPECT_NEAR(unit.BrakeCylinder.Pressure, held, 0.1f);

    // Release: the chamber empties and the relay vents the cylinder after it.
    double loudest = 0.0;
    for (int i = 0; i < 300; ++i) {
        StepCarDistributorPassenger(1, EptRelease, unit, 1.3f);
        // The largest vent level over the run is kept, so venting heard on any one step is enough.
        loudest = std::max(loudest, unit.CylinderVentLevel);
    }
    EXPECT_EQ(unit.EptMode, EptModeRelease);
    EXPECT_LT(unit.EptChamber.Pressure, 0.05f);
    EXPECT_LT(unit.BrakeCylinder.Pressure, 0.15f);
    EXPECT_GT(loudest, 0.0) << "the cylinder's release is heard";
}

TEST_F(DistributorsTest, EptModeFollowsPowerAndCommand) {
    struct Case {
        const char* name;
        int32_t power, command;
        uint8_t modeBefore, modeAfter;
    } cases[] = {
        {"no power releases", 0, EptBrake, EptModeLap, EptModeRelease},
        {"power must be exactly 1", 2, EptBrake, EptModeLap, EptModeRelease},
        {"release command", 1, EptRelease, EptModeBrake, EptModeRelease},
        {"lap command", 1, EptLap, EptModeRelease, EptModeLap},
        {"brake command", 1, EptBrake, EptModeRelease, EptModeBrake},
        {"an unknown command keeps the mode", 1, 5, EptModeLap, EptModeLap},
    };
    // Power must equal 1 for a command to count, and any other value forces release; with power,
    // an unknown command such as 5 leaves the mode as it was.
    for (const auto& c : cases) {
        BrakeUnit unit = OneWagon(DistributorRelease);
        unit.EptMode = c.modeBefore;
        StepCarDistributorPassenger(c.power, c.command, unit, 1.3f);
        EXPECT_EQ(unit.EptMode, c.modeAfter) << c.name;
    }
}

TEST_F(DistributorsTest, FreightCylinderAimsAtTwoAndAHalfTimesTheChambersDifference) {
    struct Case {
        const char* name;
        float workingAboveMain;
        int16_t setPressure;
    } cases[] = {
        {"0.6 gives 15 tenths", 0.6f, 15},
        {"0.3, a little less after the first step, gives 7 tenths", 0.3f, 7},
        {"0.09 releases", 0.09f, 0},
    };
    // After 300 steps the relay settles in lap, and State holds the set pressure in tenths: the
    // chamber difference × 25, rounded. 0.6 gives 15, a cylinder of 1.5. A nominal 7.5 from 0.3
    // settles at 7 as the difference shrinks. 0.09, which would round to 2, releases to 0.
    for (const auto& c : cases) {
        BrakeUnit unit = OneWagon(0);
        unit.BrakePipe.Pressure = 4.4f;
        unit.MainChamber.Pressure = 4.4f;
        unit.WorkingChamber.Pressure = 4.4f + c.workingAboveMain;
        unit.BrakeCylinder.Pressure = 0.5f;
        for (int i = 0; i < 300; ++i) StepCarDistributorFreight(unit);
        EXPECT_EQ(unit.RelayState, FreightLap) << c.name;
        const int expected = static_cast<int>(
            std::nearbyint((unit.WorkingChamber.Pressure - unit.MainChamber.Pressure) * 25.0));
        // For a nonzero set pressure, State must match the difference rounded at the end, not only
        // at the start.
        EXPECT_EQ(unit.State, c.setPressure == 0 ? 0 : expected) << c.name;
        EXPECT_NEAR(unit.State, c.setPressure, 1) << c.name;
        // The cylinder ends within 0.05 of State read as tenths.
        EXPECT_NEAR(unit.BrakeCylinder.Pressure, unit.State / 10.0, 0.05) << c.name;
    }
}

TEST_F(DistributorsTest, FreightModeFollowsThePipeAgainstTheMainChamber) {
    struct Case {
        const char* name;
        float pipeMinusMain;
        int8_t mode;
    } cases[] = {
        {"pipe 0.03 above releases", 0.03f, FreightRelease},
        {"pipe 0.01 above laps", 0.01f, FreightLap},
        {"pipe 0.01 below laps", -0.01f, FreightLap},
        {"pipe 0.03 below brakes", -0.03f, FreightBrake},
    };
    for (const auto& c : cases) {
        BrakeUnit unit = OneWagon(0);
        unit.MainChamber.Pressure = 4.5f;
        unit.WorkingChamber.Pressure = 4.5f;
        unit.AuxReservoir.Pressure = 5.0f;
        unit.BrakePipe.Pressure = 4.5f + c.pipeMinusMain;
        // One step sets the relay from pipe minus main chamber: within ±0.01 it laps, and by ±0.03
        // it releases or brakes.
        StepCarDistributorFreight(unit);
        EXPECT_EQ(unit.RelayState, c.mode) << c.name;
    }
}

TEST_F(DistributorsTest, FreightReleaseVentsTheCylinderAboveItsSetPressure) {
    BrakeUnit unit = OneWagon(15);
    unit.BrakeCylinder.Pressure = 1.5f;
    // The pipe recharges: the main chamber catches up with the working one.
    unit.MainChamber.Pressure = 4.9f;
    unit.WorkingChamber.Pressure = 4.95f;
    // With the chambers 0.05 apart, 1.25 in tenths, the set pressure drops to 0 in one step and
    // the cylinder vents from 1.5.
    StepCarDistributorFreight(unit);
    EXPECT_EQ(unit.State, 0);
    EXPECT_LT(unit.BrakeCylinder.Pressure, 1.5f);
    EXPECT_DOUBLE_EQ(unit.CylinderVentLevel, unit.BrakeCylinder.Pressure);
}
