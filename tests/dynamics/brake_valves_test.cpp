/*
 * Steps the driver's train brake valve and the locomotive brake valve once at a time against pipe,
 * main, equalising and cylinder reservoirs. Each test checks the pressures that result, the
 * electro-pneumatic command, the trouble states and the sound levels. Expected pressures are often
 * computed by running FlowBetweenReservoirs or ReservoirVent on copies taken before the step, so
 * one valve step can be matched to one flow through one port. The fixture's reservoirs persist
 * across Step calls within a test, so loops trace how pressures settle over many steps.
 */
#include "dynamics/brake_valves.h"

#include <gtest/gtest.h>

#include "dynamics/reservoirs.h"
#include "dynamics/safety_epk.h"
#include "dynamics/train_brakes.h"
#include "sound/sound.h"
#include "state/registries.h"
#include "tests/dynamics/helpers/brake_fixture.h"

namespace {

// The reservoirs' third field is the pressure the tests set and read: pipe and equalising start at
// 5 atm, main at 9. As members, they carry each Step's result into the next one.
class BrakeValvesTest : public BrakeTest {
protected:
    Reservoir pipe{0, 15.0f, 5.0f};
    Reservoir main{0, 1800.0f, 9.0f};
    Reservoir equalising{0, 20.0f, 5.0f};
    // Tests that expect a command compare it with this value after a Step. The unknown-position
    // test sets EptLap first, to show that a step can leave the command untouched.
    uint8_t command = 7;  // no command the valve gives

    // Connected and supply open default to 1. Passing 0 for connected closes the pipe cock, so the
    // handle then moves only the equalising reservoir; all three reservoirs are changed in place.
    void Step(uint8_t position, uint8_t connected = 1, uint8_t supplyOpen = 1) {
        StepDriverBrakeValve(position, connected, supplyOpen, command, pipe, main, equalising);
    }
};

// The comparison is exact, so any change at all counts as filling or venting.
int Direction(float before, float after) {
    return after > before ? 1 : after < before ? -1 : 0;
}

}  // namespace

// Notches 0 to 6 follow the handle's order, with slow service (50) at notch 4, between lap with
// feed (4) and service (5). Any notch outside 0..6 gives 0.
TEST_F(BrakeValvesTest, NotchesMapToValvePositions) {
    const int32_t expected[] = {1, 2, 3, 4, 50, 5, 6};
    for (int32_t notch = 0; notch <= 6; ++notch) EXPECT_EQ(BrakeValvePositionOfNotch(notch), expected[notch]) << notch;
    EXPECT_EQ(BrakeValvePositionOfNotch(-1), 0);
    EXPECT_EQ(BrakeValvePositionOfNotch(7), 0);
}

// With connected 0 the pipe must stay at 4.0 in every position. The equalising reservoir, started
// at 4.5, still fills in release and train, holds in both laps and vents in the three braking
// positions, and the command follows the handle.
TEST_F(BrakeValvesTest, WithThePipeCockClosedOnlyTheEqualisingReservoirFollowsTheHandle) {
    struct Case {
        const char* name;
        uint8_t position;
        int equalising;  // +1 fills, 0 holds, -1 vents
        uint8_t command;
    } cases[] = {
        {"release and charging", 1, +1, EptRelease}, {"train", 2, +1, EptRelease},
        {"lap without feed", 3, 0, EptLap},          {"lap with feed", 4, 0, EptLap},
        {"slow service", 50, -1, EptBrake},          {"service", 5, -1, EptBrake},
        {"emergency", 6, -1, EptBrake},
    };
    for (const auto& c : cases) {
        // Pressures and the command are reset for each case because the reservoirs carry over
        // between Step calls.
        pipe.Pressure = 4.0f;
        equalising.Pressure = 4.5f;
        command = 7;
        Step(c.position, 0, 1);
        EXPECT_FLOAT_EQ(pipe.Pressure, 4.0f) << c.name;
        EXPECT_EQ(Direction(4.5f, equalising.Pressure), c.equalising) << c.name;
        EXPECT_EQ(command, c.command) << c.name;
    }
}

// Position 7 matches no valve position, so all three pressures and the preset command stay as they
// were.
TEST_F(BrakeValvesTest, AnUnknownPositionLeavesTheAirAloneButTheTroublesStillAct) {
    equalising.Pressure = 4.0f;
    command = EptLap;
    Step(7);
    EXPECT_FLOAT_EQ(pipe.Pressure, 5.0f);
    EXPECT_FLOAT_EQ(main.Pressure, 9.0f);
    EXPECT_FLOAT_EQ(equalising.Pressure, 4.0f);
    EXPECT_EQ(command, EptLap);

    // A leaking spool feeds the equalising reservoir in any position.
    SetTrouble(74, 1);
    Step(7);
    EXPECT_GT(equalising.Pressure, 4.0f);
    // The step keeps state 1, unlike the states above 3 in SpoolAndReducerTroubles.
    EXPECT_EQ(Troubles[74].State, 1);
}

TEST_F(BrakeValvesTest, TheEqualisingReservoirsOwnLeakStopsAtZero) {
    // Its small leak in release and train positions must not take it below
    // the atmosphere, where the next vent would turn it into NaN.
    for (uint8_t position : {ValveReleaseAndCharge, ValveTrain}) {
        equalising.Pressure = 0.0001f;
        // With both cocks closed only the reservoir's own leak acts; one step's leak exceeds
        // 0.0001 atm, so the first check sees the clamp at zero.
        Step(position, 0, 0);
        EXPECT_FLOAT_EQ(equalising.Pressure, 0.0f) << int(position);
        Step(ValveService, 0, 0);
        EXPECT_FLOAT_EQ(equalising.Pressure, 0.0f) << int(position);
    }
}

TEST_F(BrakeValvesTest, SpoolAndReducerTroubles) {
    // The reducer leak acts only in release and train positions.
    SetTrouble(25, 1);
    // With connected 0 the pipe is out of it, and the equalising reservoir's 5.0 atm is what the
    // test watches.
    Step(4, 0);
    EXPECT_FLOAT_EQ(equalising.Pressure, 5.0f) << "lap with feed";
    Step(2, 0);
    EXPECT_GT(equalising.Pressure, 5.0f) << "train position overcharges";

    // A spool state above 3 leaks once more and then clears; 2 and 3 stay.
    SetTrouble(25, 0);
    SetTrouble(74, 2);
    Step(4, 0);
    EXPECT_EQ(Troubles[74].State, 2);
    SetTrouble(74, 5);
    const float before = equalising.Pressure;
    Step(4, 0);
    EXPECT_GT(equalising.Pressure, before);
    EXPECT_EQ(Troubles[74].State, 0);

    // Emergency clears the spool too.
    SetTrouble(74, 1);
    Step(6, 0);
    EXPECT_EQ(Troubles[74].State, 0);
}

TEST_F(BrakeValvesTest, TrainPositionOverchargesThePipeWhileTheEqualisingReservoirRecharges) {
    ParseSettingsLines({"ChargingPressure=5.0"});
    ApplySettings();
    equalising.Pressure = 4.0f;
    // A shortfall of 1 atm aims the relay near 6: it charges through its
    // widest port.
    Reservoir expectMain = main, expectPipe = pipe;
    Step(2);
    // The step must equal one flow from the main reservoir into the pipe through port 8, computed
    // on copies taken before it.
    FlowBetweenReservoirs(expectMain, expectPipe, 8.0);
    EXPECT_NEAR(pipe.Pressure, expectPipe.Pressure, 1e-4f);

    // The peak over 600 more steps must pass 5.4, after which the pipe falls back to the
    // equalising reservoir's 5.0.
    float highest = pipe.Pressure;
    for (int i = 0; i < 600; ++i) {
        Step(2);
        highest = std::max(highest, pipe.Pressure);
    }
    EXPECT_GT(highest, 5.4f) << "the pipe was overcharged";
    EXPECT_NEAR(equalising.Pressure, 5.0f, 0.01f);
    EXPECT_NEAR(pipe.Pressure, equalising.Pressure, 0.05f) << "and settles at the equalising reservoir";
    EXPECT_EQ(command, EptRelease);
}

TEST_F(BrakeValvesTest, TrainPositionNeverLeadsThePipePastAWeakMainReservoir) {
    main.Pressure = 4.0f;
    pipe.Pressure = 3.0f;
    equalising.Pressure = 3.8f;
    // The relay aims past the main reservoir (its pressure plus the
    // equalising reservoir's shortfall), but the pipe can only take what the
    // main reservoir gives.
    for (int i = 0; i < 200; ++i) {
        Step(2);
        // This is checked at every step, so even a brief overshoot past the main reservoir's 4.0
        // fails the test.
        EXPECT_LE(pipe.Pressure, 4.0f) << "step " << i;
    }
    EXPECT_NEAR(pipe.Pressure, main.Pressure, 0.05f);
}

// The reference is a single vent through port 10 from the same start. Emergency must leave the
// pipe lower than that and give the brake command.
TEST_F(BrakeValvesTest, EmergencyVentsThePipeTwiceInOneStep) {
    Reservoir ventedOnce = pipe;
    ReservoirVent(ventedOnce, 10.0);
    Step(6);
    EXPECT_LT(pipe.Pressure, ventedOnce.Pressure);
    EXPECT_EQ(command, EptBrake);
}

// Ten service steps must pull the equalising reservoir below 4.75 and the pipe below 4.9. A
// hundred steps in lap with feed then bring the pipe to within 0.05 of the equalising reservoir,
// and the command turns to lap.
TEST_F(BrakeValvesTest, ServiceReducesThePipeWithTheEqualisingReservoirAndLapHoldsIt) {
    for (int i = 0; i < 10; ++i) Step(5);
    EXPECT_LT(equalising.Pressure, 4.75f);
    EXPECT_LT(pipe.Pressure, 4.9f);
    EXPECT_EQ(command, EptBrake);
    for (int i = 0; i < 100; ++i) Step(4);
    EXPECT_NEAR(pipe.Pressure, equalising.Pressure, 0.05f);
    EXPECT_EQ(command, EptLap);
}

// A negative handle means release: model 254 vents through port 6 and model 215 through port 7. A
// handle of 1 with the cylinder at 3 vents through 6 - 1 = 5. A handle of 3 holds with the
// cylinder at 2.9, which is within 0.2, and fills from the supply through 3 + 1 = 4 with it at
// 2.7. The supply cock counts as open only in state 1.
TEST_F(BrakeValvesTest, LocomotiveValve) {
    struct Case {
        const char* name;
        int16_t model;
        int32_t connected, supplyOpen;
        float handle, cylinder;
        enum { None, Fill, Vent } action;
        double orifice;
    } cases[] = {
        {"model 254 release vents through its fixed port", 254, 1, 1, -1.0f, 3.0f, Case::Vent, 6.0},
        {"model 215 release vents wider", 215, 1, 1, -1.0f, 3.0f, Case::Vent, 7.0},
        {"a lower handle vents through 6 - handle", 254, 1, 1, 1.0f, 3.0f, Case::Vent, 5.0},
        {"within 0.2 of the handle the valve holds", 254, 1, 1, 3.0f, 2.9f, Case::None, 0},
        {"below the handle by more it fills through handle + 1", 254, 1, 1, 3.0f, 2.7f, Case::Fill, 4.0},
        {"a closed supply cock does not fill", 254, 1, 0, 3.0f, 2.7f, Case::None, 0},
        {"a supply cock in state 2 counts as closed", 254, 1, 2, 3.0f, 2.7f, Case::None, 0},
        {"a closed valve cock does nothing", 254, 0, 1, -1.0f, 3.0f, Case::None, 0},
    };
    for (const auto& c : cases) {
        Reservoir cylinder{0, 40.0f, c.cylinder};
        Reservoir supply{0, 1800.0f, 9.0f};
        // Preset to 99, so a case in which the step never writes the flow indicator fails.
        LocoValveFlow = 99.0f;
        StepLocoBrakeValve(c.model, c.connected, c.supplyOpen, c.handle, supply, cylinder);

        // Fresh copies run through the same helper with the expected port give the exact
        // pressures. For the None cases both reservoirs keep their starting pressures.
        Reservoir expectCylinder{0, 40.0f, c.cylinder};
        Reservoir expectSupply{0, 1800.0f, 9.0f};
        if (c.action == Case::Fill) FlowBetweenReservoirs(expectSupply, expectCylinder, c.orifice);
        if (c.action == Case::Vent) ReservoirVent(expectCylinder, c.orifice);
        EXPECT_FLOAT_EQ(cylinder.Pressure, expectCylinder.Pressure) << c.name;
        EXPECT_FLOAT_EQ(supply.Pressure, expectSupply.Pressure) << c.name;

        // The flow indicator: the shortfall while applying, the cylinder's
        // pressure (scaled, negative) while releasing, 0 with the cock closed.
        float flow = c.handle >= 0 ? c.handle - cylinder.Pressure : -1.2f * cylinder.Pressure;
        if (c.connected != 1) flow = 0.0f;
        EXPECT_NEAR(LocoValveFlow, flow, 1e-5f) << c.name;
    }
}

TEST_F(BrakeValvesTest, ValveSoundsTakeTheirKindAndLevelFromThePosition) {
    // What the train valve gives the sound unit in one step: the valve kind
    // (kept in SoundState[1]) with its level, the inlet hiss in slot 15, the
    // exhaust hiss in slot 16 and the cylinder release in slot 14. Levels
    // that follow a reservoir use its pressure after the step. The main
    // reservoir is large, so it hardly changes within one step.
    using Level = double (*)(double bp, double mr, double ur);
    struct Row {
        const char* name;
        uint8_t position, connected, supply;
        float bp, ur;
        float locoFlow, cylinderVent, wagonVent, epk;  // wagonVent < 0: no wagon group
        int kind;                                      // -1: no valve kind given
        Level level;
        Level inlet, exhaust;
        double release;  // the slot-14 level the fade heads for (half the release level)
    } rows[] = {
        {"release and charging", 1, 1, 1, 4.0f, 5.0f, 0, 0, -1, 0, 0,
         [](double, double mr, double) { return mr / 9; }, [](double, double, double) { return 0.0; },
         [](double, double, double) { return 0.0; }, 0.0},
        {"release without supply gives no kind", 1, 1, 0, 4.0f, 5.0f, 0, 0, -1, 0, -1, nullptr,
         [](double, double, double) { return 0.0; }, [](double, double, double) { return 0.0; }, 0.0},
        {"train position charging hard", 2, 1, 1, 4.0f, 5.0f, 0, 0, -1, 0, 1,
         [](double, double, double) { return 1.0; }, [](double, double, double) { return (8.0 - 1) / 30; },
         [](double, double, double) { return 0.0; }, 0.0},
        {"train position nearly charged", 2, 1, 1, 4.96f, 5.0f, 0, 0, -1, 0, 1,
         [](double, double, double) { return 1.0; }, [](double, double, double) { return 0.0; },
         [](double, double, double) { return 0.0; }, 0.0},
        {"lap without feed", 3, 1, 1, 5.0f, 5.0f, 0, 0, -1, 0, 2, [](double, double, double) { return 1.0; },
         [](double, double, double) { return 0.0; }, [](double, double, double) { return 0.0; }, 0.0},
        {"lap with feed venting hard", 4, 1, 1, 5.0f, 4.0f, 0, 0, -1, 0, 3,
         [](double, double, double) { return 1.0; }, [](double, double, double) { return 0.0; },
         [](double, double, double) { return (5.0 - 0.5) / 7; }, 0.0},
        {"lap with feed charging 0.2 atm", 4, 1, 1, 4.0f, 4.2f, 0, 0, -1, 0, 3,
         [](double, double, double) { return 1.0; }, [](double, double, double) { return (20 * 0.2 - 1) / 30; },
         [](double, double, double) { return 0.0; }, 0.0},
        {"slow service", 50, 1, 1, 5.0f, 5.0f, 0, 0, -1, 0, 4,
         [](double, double, double ur) { return ur / 9; }, [](double, double, double) { return 0.0; },
         [](double, double, double) { return 0.0; }, 0.0},
        {"service", 5, 0, 1, 5.0f, 5.0f, 0, 0, -1, 0, 5, [](double, double, double ur) { return ur / 7; },
         [](double, double, double) { return 0.0; }, [](double, double, double) { return 0.0; }, 0.0},
        {"emergency", 6, 1, 1, 0.3f, 5.0f, 0, 0, -1, 0, 6, [](double, double, double ur) { return ur / 9; },
         [](double, double, double) { return 0.0; },
         [](double bp, double, double) { return (bp * 4 + 1 - 0.5) / 7; }, 0.0},
        {"the EPK adds its exhaust", 4, 1, 1, 5.0f, 4.0f, 0, 0, -1, 0.2f, 3,
         [](double, double, double) { return 1.0; }, [](double, double, double) { return 0.0; },
         [](double, double, double) { return (5.0 - 0.5) / 7 + 0.2; }, 0.0},
        {"an unknown position still sounds the hiss", 9, 1, 1, 5.0f, 5.0f, 0, 0, -1, 0.3f, -1, nullptr,
         [](double, double, double) { return 0.0; }, [](double, double, double) { return 0.3; }, 0.0},
        {"the locomotive valve filling", 3, 0, 1, 5.0f, 5.0f, 0.4f, 0, -1, 0, 2,
         [](double, double, double) { return 1.0; }, [](double, double, double) { return 0.0; },
         [](double, double, double) { return 0.0; }, 0.4 / 8 / 2},
        {"the locomotive valve releasing", 3, 0, 1, 5.0f, 5.0f, -0.15f, 0, -1, 0, 2,
         [](double, double, double) { return 1.0; }, [](double, double, double) { return 0.0; },
         [](double, double, double) { return 0.0; }, 0.15 / 2},
        {"a small flow is not heard", 3, 0, 1, 5.0f, 5.0f, 0.1f, 0, -1, 0, 2,
         [](double, double, double) { return 1.0; }, [](double, double, double) { return 0.0; },
         [](double, double, double) { return 0.0; }, 0.0},
        {"the cylinders and a tenth of the first wagon group", 3, 0, 1, 5.0f, 5.0f, 0, 0.05f, 0.5f, 0, 2,
         [](double, double, double) { return 1.0; }, [](double, double, double) { return 0.0; },
         [](double, double, double) { return 0.0; }, (0.05 + 0.05) / 2},
    };
    // Worked levels from the table: train position charging hard gives an inlet hiss of (8 - 1) /
    // 30 ≈ 0.233. Lap with feed charging 0.2 atm gives (20 × 0.2 - 1) / 30 = 0.1. A locomotive
    // valve flow of 0.4 heads the release for 0.4 / 8 / 2 = 0.025, a flow of -0.15 for 0.075, and
    // a flow of 0.1 for nothing.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Sound slots, sound state and the flow and exhaust globals carry over between rows, so
        // each row starts from a full reset, then registers the troubles and settings again.
        ResetAllState();
        RegisterTroubles();
        UseSettings({});
        AddSection(1, 0, 0, 0, 0, 0);
        LocoSections[1].Brakes.CylinderVentLevel = row.cylinderVent;
        // For a row with a wagon group, two records are made; the level goes into record 1 and the
        // count is set to 1.
        if (row.wagonVent >= 0) {
            WagonGroups.assign(2, BrakeUnit());
            WagonGroups[1].CylinderVentLevel = row.wagonVent;
            WagonGroupCount = 1;
        }
        LocoValveFlow = row.locoFlow;
        EpkExhaustLevel = row.epk;
        Reservoir bp{0, 15.0f, row.bp};
        Reservoir mr{0, 1.0e7f, 9.0f};
        Reservoir ur{0, 20.0f, row.ur};
        // Rows with kind -1 expect the step to leave this value untouched.
        SoundState[1] = -1.0f;  // no kind yet
        uint8_t ept = 7;
        StepDriverBrakeValve(row.position, row.connected, row.supply, ept, bp, mr, ur);

        EXPECT_EQ(SoundState[1], float(row.kind));
        if (row.level) {
            // The sound unit's gain of each kind: slot 1 for kind 0, slot 5
            // for the others, kind 4 at a fifth and kind 5 at 0.8.
            double heard = row.kind == 0 ? SoundSlotInfo(1).Gain : SoundSlotInfo(5).Gain;
            if (row.kind == 4) heard /= 0.2;
            if (row.kind == 5) heard /= 0.8;
            EXPECT_NEAR(heard, row.level(bp.Pressure, mr.Pressure, ur.Pressure), 1e-5) << "valve level";
        }
        EXPECT_EQ(SoundState[15], 1.0f);
        EXPECT_EQ(SoundState[16], 1.0f);
        EXPECT_NEAR(SoundSlotInfo(15).Gain, row.inlet(bp.Pressure, mr.Pressure, ur.Pressure), 1e-5) << "inlet";
        EXPECT_NEAR(SoundSlotInfo(16).Gain, row.exhaust(bp.Pressure, mr.Pressure, ur.Pressure), 1e-5) << "exhaust";
        // The release fades in by 0.1 a step, so every level here is reached at once.
        EXPECT_NEAR(SoundState[14], row.release, 1e-6) << "release";
    }
}
