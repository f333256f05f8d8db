/*
 * Checks the reservoir air model through three free functions. FlowBetweenReservoirs moves air
 * between two reservoirs by an orifice law with a dead band, ReservoirVent lets air out to the
 * atmosphere, and RegulateReservoir chooses between filling from a supply and venting. The
 * regulator test builds its expected result by calling the two flow functions on copies, so it
 * pins which function the regulator uses and with which orifice, not raw numbers. Air is pressure
 * times volume throughout. The last test registers the standard reservoirs, grows the table, and
 * reads pressures back through the gauges.
 */
#include "dynamics/reservoirs.h"

#include <gtest/gtest.h>

#include "state/registries.h"
#include "tests/dynamics/helpers/brake_fixture.h"

namespace {

using ReservoirsTest = BrakeTest;

// Builds a reservoir with id 0 that is in no registry, so tests can copy and compare it freely;
// volume comes before pressure.
Reservoir Make(float volume, float pressure) {
    return Reservoir{0, volume, pressure};
}

}  // namespace

// Each row runs one step and checks both ends. In the last row the air held is 10·5.0 + 20·4.9 =
// 148, and 148 / 30 = 4.9333 is where both settle. In the equal-volume row 4.994523 + 0.005477 =
// 5.0, so what leaves one reservoir arrives in the other. In the quarter row, 5.0 and 0.0 meet at
// 2.5 although the volumes are 10 and 1800.
TEST_F(ReservoirsTest, FlowBetweenReservoirsFollowsTheOrificeLaw) {
    struct Case {
        const char* name;
        Reservoir a, b;
        double orifice;
        float endA, endB;
        float tolerance;
    } cases[] = {
        {"a difference of 0.001 is inside the dead band", Make(20, 5.0f), Make(20, 4.999f), 10, 5.0f, 4.999f, 0},
        {"a difference of 0.0011 flows", Make(20, 5.0f), Make(20, 4.9989f), 1, 4.999919f, 4.998981f, 2e-6f},
        {"small giver into a large empty receiver", Make(10, 5.0f), Make(1800, 0.0f), 10, 3.9046f, 0.0061f, 1e-4f},
        {"a giver losing over a quarter: plain mean whatever the volumes", Make(10, 5.0f), Make(1800, 0.0f), 20, 2.5f,
         2.5f, 0},
        {"equal volumes: what one gains the other loses", Make(20, 5.0f), Make(20, 0.0f), 1, 4.994523f, 0.005477f,
         2e-6f},
        // Holding the receiver at the giver's new pressure (4.8451 both)
        // would destroy air; they meet where the air they hold puts them.
        {"a receiver that would pass the giver: both meet, air kept", Make(10, 5.0f), Make(20, 4.9f), 10, 4.93333f,
         4.93333f, 1e-4f},
    };
    for (const auto& c : cases) {
        // Works on copies, so each row starts from its table values and the reversed call below
        // starts from the same pair.
        Reservoir a = c.a, b = c.b;
        FlowBetweenReservoirs(a, b, c.orifice);
        EXPECT_NEAR(a.Pressure, c.endA, c.tolerance) << c.name;
        EXPECT_NEAR(b.Pressure, c.endB, c.tolerance) << c.name;
        // A single step never carries the receiver past the giver, however wide the orifice.
        EXPECT_LE(b.Pressure, a.Pressure) << c.name << ": the receiver ends above the giver";

        // The same call with the reservoirs the other way round.
        Reservoir a2 = c.a, b2 = c.b;
        // Swapping the arguments must give bit-identical results, so the pressures decide which
        // reservoir gives, not the argument order.
        FlowBetweenReservoirs(b2, a2, c.orifice);
        EXPECT_EQ(a2.Pressure, a.Pressure) << c.name << ": order matters";
        EXPECT_EQ(b2.Pressure, b.Pressure) << c.name << ": order matters";
    }
}

TEST_F(ReservoirsTest, AChainOfFlowsKeepsItsAir) {
    // A large reservoir keeps a small one topped up, which feeds a larger
    // one through a wide orifice, step after step, as a locomotive's main
    // reservoir feeds its pantograph and main-switch reservoirs. Without
    // leaks no air may be lost on the way.
    Reservoir main = Make(1000, 9.0f), small = Make(50, 8.0f), large = Make(120, 7.9f);
    // Air is pressure times volume: 9·1000 + 8·50 + 7.9·120 = 10348 at the start. The 600 paired
    // steps may lose at most 0.5 of it while the three reservoirs settle within 0.01 of one
    // pressure.
    auto air = [&] { return main.Pressure * 1000.0 + small.Pressure * 50.0 + large.Pressure * 120.0; };
    const double before = air();
    for (int step = 0; step < 600; ++step) {
        // Within a step the main reservoir tops up the small one before the small one feeds the
        // large one.
        FlowBetweenReservoirs(main, small, 15);
        FlowBetweenReservoirs(small, large, 20);
    }
    EXPECT_NEAR(air(), before, 0.5);
    EXPECT_NEAR(large.Pressure, main.Pressure, 0.01) << "the chain settles at one pressure";
}

TEST_F(ReservoirsTest, ReservoirsWithoutVolumeTakeNoPart) {
    // A loader may register a reservoir with volume 0; the flow law would
    // divide by it and spread NaN through the pipe.
    Reservoir empty = Make(0, 0.0f), full = Make(20, 5.0f);
    FlowBetweenReservoirs(full, empty, 10);
    EXPECT_FLOAT_EQ(full.Pressure, 5.0f);
    EXPECT_FLOAT_EQ(empty.Pressure, 0.0f);
    // Venting also skips a zero-volume reservoir, even one holding pressure.
    Reservoir noVolume = Make(0, 3.0f);
    ReservoirVent(noVolume, 10);
    EXPECT_FLOAT_EQ(noVolume.Pressure, 3.0f);
}

// The trace row loses 0.000055 of 0.0005, whereas flow between reservoirs stops inside its dead
// band. The 5.0 row loses the same 0.005477 as equal-volume flow into an empty reservoir.
TEST_F(ReservoirsTest, VentingLetsAirOutDownToZeroAndNoFurther) {
    struct Case {
        const char* name;
        Reservoir r;
        double orifice;
        float end;
        float tolerance;
    } cases[] = {
        {"an empty reservoir stays empty", Make(10, 0.0f), 10, 0.0f, 0},
        {"a wide orifice floors at 0, never below", Make(10, 0.01f), 50, 0.0f, 0},
        {"one step of the flow law", Make(20, 5.0f), 1, 4.994523f, 2e-6f},
        {"no dead band: a trace of pressure keeps leaking", Make(20, 0.0005f), 1, 0.000445f, 1e-6f},
        {"a pressure below the atmosphere is lifted to it", Make(20, -0.2f), 1, 0.0f, 0},
    };
    for (const auto& c : cases) {
        Reservoir r = c.r;
        ReservoirVent(r, c.orifice);
        EXPECT_NEAR(r.Pressure, c.end, c.tolerance) << c.name;
        // After every row no pressure is below zero, including the one that started at -0.2.
        EXPECT_GE(r.Pressure, 0.0f) << c.name;
    }
}

TEST_F(ReservoirsTest, RegulatorFillsOnlyThroughAnOpenGateAndAlwaysVents) {
    // Switch 501 is open and 502 closed for the gate rows; 503 is never set.
    SetSwitch(501, 1);
    SetSwitch(502, 0);
    struct Case {
        const char* name;
        int32_t gate;
        float target;
        double set;
        float largest;
        // What the regulator must do with the target: nothing, fill it from the supply, or vent
        // it.
        enum { None, Fill, Vent } action;
        double orifice;  // the orifice the action must use
    } cases[] = {
        {"fill, no gate, orifice proportional to the shortfall", 0, 2.0f, 2.3, 10, Case::Fill, 3.0},
        {"fill, orifice at most the largest", 0, 2.0f, 4.0, 10, Case::Fill, 10.0},
        {"fill through an open gate switch", 501, 2.0f, 2.3, 10, Case::Fill, 3.0},
        {"a closed gate switch stops filling", 502, 2.0f, 2.3, 10, Case::None, 0},
        {"an unknown gate switch reads closed", 503, 2.0f, 2.3, 10, Case::None, 0},
        {"a negative gate never fills", -501, 2.0f, 2.3, 10, Case::None, 0},
        {"at the set pressure nothing moves", 0, 2.0f, 2.0, 10, Case::None, 0},
        {"vent ignores a closed gate, orifice never below 2.0", 502, 2.0f, 1.9, 10, Case::Vent, 2.0},
        {"vent orifice at most the largest", 0, 5.0f, 0.0, 10, Case::Vent, 10.0},
        {"vent orifice proportional between the limits", 0, 5.0f, 4.5, 10, Case::Vent, 5.0},
        {"a largest orifice below 2.0 still vents with 2.0", 0, 5.0f, 0.0, 1.5f, Case::Vent, 2.0},
    };
    // The orifices follow from the gap to the set pressure. A shortfall of 0.3 (2.3 against 2.0)
    // fills through 3.0, and a shortfall of 2.0 is capped at the largest, 10. An excess of 0.5
    // (5.0 against 4.5) vents through 5.0; an excess of 0.1 gets the floor of 2.0, as does a
    // largest orifice of 1.5.
    for (const auto& c : cases) {
        Reservoir supply = Make(100, 8.0f), target = Make(20, c.target);
        RegulateReservoir(c.gate, supply, target, c.set, c.largest);

        // Applies the expected function to fresh copies, so the row passes only when the regulator
        // makes the same call with the same orifice; with None both copies keep their start
        // values.
        Reservoir expectSupply = Make(100, 8.0f), expectTarget = Make(20, c.target);
        if (c.action == Case::Fill) FlowBetweenReservoirs(expectSupply, expectTarget, c.orifice);
        if (c.action == Case::Vent) ReservoirVent(expectTarget, c.orifice);
        EXPECT_FLOAT_EQ(target.Pressure, expectTarget.Pressure) << c.name;
        EXPECT_FLOAT_EQ(supply.Pressure, expectSupply.Pressure) << c.name;
    }
}

TEST_F(ReservoirsTest, StandardReservoirsAndTheirGaugesStayBoundWhileTheTableGrows) {
    // Fills slots 1 to 6 in the order of the table below, with these ids, pressures and volumes.
    RegisterStandardReservoirs();
    struct Case {
        int32_t id;
        float pressure, volume;
    } cases[] = {{1, 5.0f, 20}, {2, 5.0f, 10}, {8, 7.0f, 1800}, {17, 0, 40}, {91, 0, 40}, {92, 0, 40}};
    ASSERT_EQ(ReservoirCount, 6);
    for (int i = 0; i < 6; ++i) {
        const Reservoir& r = Reservoirs[static_cast<std::size_t>(i + 1)];
        EXPECT_EQ(r.Id, cases[i].id) << "slot " << i + 1;
        EXPECT_FLOAT_EQ(r.Pressure, cases[i].pressure) << "reservoir " << cases[i].id;
        EXPECT_FLOAT_EQ(r.Volume, cases[i].volume) << "reservoir " << cases[i].id;
    }

    // The vehicle registers its own reservoirs afterwards; the table moves.
    for (int32_t id = 1000; id < 1200; ++id) AddReservoir(id, 10, 1.0f);
    // Only reservoirs 1, 2, 8 and 17 carry gauges, in slots 1 to 4. Each pressure is written
    // through FindReservoir after 200 more reservoirs were added, and the matching gauge must read
    // it back, so gauges follow their reservoir as the table grows.
    const int32_t gauged[] = {1, 2, 8, 17};
    ASSERT_EQ(GaugeCount, 4);
    for (int i = 0; i < 4; ++i) {
        FindReservoir(gauged[i])->Pressure = 3.25f + static_cast<float>(i);
        const Gauge& gauge = Gauges[static_cast<std::size_t>(i + 1)];
        EXPECT_FLOAT_EQ(gauge.Value.Read(), 3.25f + static_cast<float>(i)) << "gauge of reservoir " << gauged[i];
        // All four gauges share the same kind, view, position, scale and needle rate.
        EXPECT_EQ(gauge.GaugeKind, 2);
        EXPECT_EQ(gauge.View, 0);
        EXPECT_EQ(gauge.X, 0);
        EXPECT_EQ(gauge.Y, 0);
        EXPECT_FLOAT_EQ(gauge.Scale, 0.5f);
        EXPECT_FLOAT_EQ(gauge.NeedleRate, 15.0f);
    }
}
