// The ChS7's drawing on the fake engine: the position lamps by tap-changer
// position, the controller handle's two pivots, the smoothed handles, the
// vigilance lamps and mirrors, the rear section's roof, pantograph and
// sway, and the overlay's line.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dynamics/safety_alsn.h"
#include "render/mirror.h"
#include "state/dispatch.h"
#include "state/process_state.h"
#include "state/resources.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/vehicles/chs7/chs7_fixture.h"

namespace {

// The pose in force at each DrawModel of a model: the last place and turns
// since its object was opened.
struct Drawing {
    double X = 0, Y = 0, Z = 0;        // place
    double TurnX = 0, TurnY = 0, TurnZ = 0;
};

std::vector<Drawing> DrawingsOf(int32_t model) {
    std::vector<Drawing> drawings;
    Drawing current;
    for (const FakeCall& call : Fake.Calls) {
        if (call.Name == "BeginObj3D") current = {};
        if (call.Name == "Position3D") current.X = call.Args[0], current.Y = call.Args[1], current.Z = call.Args[2];
        if (call.Name == "RotateX") current.TurnX = call.Args[0];
        if (call.Name == "RotateY") current.TurnY = call.Args[0];
        if (call.Name == "RotateZ") current.TurnZ = call.Args[0];
        if (call.Name == "DrawModel" && model != 0 && static_cast<int32_t>(call.Args[0]) == model)
            drawings.push_back(current);
    }
    return drawings;
}

std::size_t TimesDrawn(int slot) { return DrawingsOf(LocoModels[static_cast<std::size_t>(slot)]).size(); }

class Chs7Cab : public Chs7Test {
protected:
    void DrawCab() {
        AnimationFrameFactor = 100.0f;  // drawn values jump to their targets
        Fake.Calls.clear();
        chs7_DrawCab();
    }
};

// Models 16 to 20: zero, running position, series, series-parallel,
// parallel.
TEST_F(Chs7Cab, PositionLampsByTapChangerPosition) {
    struct Case {
        float Position;
        std::array<bool, 5> Lit;  // 0, running, S, SP, P
    };
    const Case cases[] = {
        {0.0f, {true, false, false, false, false}},  {10.0f, {false, false, true, false, false}},
        {20.0f, {false, true, true, false, false}},  {21.0f, {false, false, false, true, false}},
        {38.0f, {false, true, false, true, false}},  {38.25f, {false, false, false, false, true}},
        {56.0f, {false, true, false, false, true}},
    };
    for (const Case& c : cases) {
        Position() = c.Position;
        DrawCab();
        for (int k = 0; k < 5; ++k) EXPECT_EQ(TimesDrawn(16 + k), c.Lit[k] ? 1u : 0u) << c.Position << " lamp " << k;
    }
}

// Below 5 the handle turns 15 degrees a position on its upper pivot; in
// field weakening 10 degrees a stage, 3 cm lower.
TEST_F(Chs7Cab, ControllerHandlePivotAndAngleByPosition) {
    struct Case {
        int8_t Handle;
        double Z, Turn;
    };
    const Case cases[] = {{-2, 3.048, -30.0}, {0, 3.048, 0.0}, {2, 3.048, 30.0}, {5, 3.018, 10.0}, {9, 3.018, 50.0}};
    for (const Case& c : cases) {
        Chs7ControllerHandle = c.Handle;
        DrawCab();
        const std::vector<Drawing> handle = DrawingsOf(LocoModels[6]);
        ASSERT_EQ(handle.size(), 1u) << int{c.Handle};
        EXPECT_NEAR(handle[0].Z, c.Z, 1e-6) << int{c.Handle};
        EXPECT_NEAR(handle[0].TurnZ, c.Turn, 1e-6) << int{c.Handle};
        EXPECT_NEAR(handle[0].TurnX, -8.2, 1e-6) << int{c.Handle};
    }
}

// Below a frame factor of 25 the breaker levers move at twice the rate
// of the reverser; above it both jump.
TEST_F(Chs7Cab, HandlesAreSmoothedByTheFrameFactor) {
    TicksPerSecond = 40.0;
    Chs7BreakerOn = Chs7BreakerOn2 = 1;
    Bogies[1].Direction = 1;
    AnimationFrameFactor = 10.0f;
    Fake.Calls.clear();
    chs7_DrawCab();
    EXPECT_NEAR(DrawingsOf(LocoModels[7])[0].TurnZ, std::nearbyint(30.0 * 10.0 / 40.0), 1e-9);
    EXPECT_NEAR(DrawingsOf(LocoModels[10])[0].TurnZ, std::nearbyint(90.0 * 20.0 / 40.0), 1e-9);
    DrawCab();
    EXPECT_NEAR(DrawingsOf(LocoModels[7])[0].TurnZ, 30.0, 1e-9);
    EXPECT_NEAR(DrawingsOf(LocoModels[10])[1].TurnZ, 90.0, 1e-9);
}

// Without the KLUB the vigilance lamps show their state; no mirrors without
// the mirror picture.
TEST_F(Chs7Cab, VigilanceLampsWithoutTheKlubAndMirrors) {
    Load("120");
    VigilanceAlarm = 1;
    VigilanceLateAck = 0;
    MirrorTexture = 0;
    ResModels.assign(45, 0);
    ResModelCount = 44;
    ResModels[43] = 4301;
    DrawCab();
    EXPECT_EQ(TimesDrawn(28), 1u);
    EXPECT_EQ(TimesDrawn(27), 0u);
    EXPECT_TRUE(DrawingsOf(4301).empty());
    MirrorTexture = 77;
    DrawCab();
    EXPECT_EQ(DrawingsOf(4301).size(), 1u);
}

// The rear section's roof and pantograph turn with its sway: the cosine
// of the distance over 90 m, times that over 12 m, by the speed.
TEST_F(Chs7Cab, RearSectionSwaysAndCarriesItsRoof) {
    struct Case {
        double Odometer, SpeedMs;
    };
    for (const Case& c : {Case{0.0, 30.0}, Case{5.0, 30.0}, Case{40.0, 10.0}, Case{40.0, 0.0}}) {
        Odometer = c.Odometer;
        TrainSpeedAbsMs = c.SpeedMs;
        const double expected = std::fabs(std::cos(1.2 * M_PI * c.Odometer / 90.0)) *
                                std::cos(1.2 * M_PI * c.Odometer / 12.0) * c.SpeedMs / 90.0;
        EXPECT_NEAR(chs7::RearSectionSway(c.Odometer, c.SpeedMs), expected, 1e-12);
        ExteriorSection = 2;
        Fake.Calls.clear();
        chs7_DrawExterior();
        ASSERT_FALSE(Fake.Calls.empty());
        EXPECT_EQ(Fake.Calls[0].Name, "RotateY");
        EXPECT_NEAR(Fake.Calls[0].Args[0], expected, 1e-5) << c.Odometer;
        EXPECT_EQ(TimesDrawn(23), 1u);
    }
    // Section 1 has only its wheelsets here; its body is the cab's.
    ExteriorSection = 1;
    Fake.Calls.clear();
    chs7_DrawExterior();
    EXPECT_EQ(TimesDrawn(23), 0u);
}

// The overlay's line names the position, the currents, the resistance of
// the position (none at a running position), the flux and the motor voltage.
// A half position rounds to the even one, as the motors take it.
TEST_F(Chs7Cab, OverlayLineShowsTheStartingResistance) {
    struct Case {
        float Position;
        const char* Shown;
        const char* Resistance;
    };
    const Case cases[] = {
        {20.0f, "Pos.N=20 ", "R=0.00"}, {38.0f, "Pos.N=38 ", "R=0.00"}, {56.0f, "Pos.N=56 ", "R=0.00"},
        {10.0f, "Pos.N=10 ", "R=0.57"}, {21.0f, "Pos.N=21 ", "R=1.25"}, {20.5f, "Pos.N=20 ", "R=0.00"},
        {10.5f, "Pos.N=10 ", "R=0.57"}, {21.5f, "Pos.N=22 ", "R=1.25"}, {37.5f, "Pos.N=38 ", "R=0.00"},
    };
    for (const Case& c : cases) {
        Position() = c.Position;
        const std::string line = chs7::HudLine();
        EXPECT_EQ(line.rfind(c.Shown, 0), 0u) << line;
        EXPECT_NE(line.find(c.Resistance), std::string::npos) << line;
    }
    Position() = 30.0f;
    Wheelsets[1].ArmatureCurrent = 612.4f;
    Wheelsets[1].FieldCurrent = 520.6f;
    Wheelsets[1].Flux = 3.456f;
    Bogies[1].SupplyVoltage = 749.6f;
    EXPECT_EQ(chs7::HudLine(), "Pos.N=30  Ia=612  Ib=521  R=0.29  cF=3.46  U=750");
    Fake.Calls.clear();
    chs7_DrawOverlay();
    bool drawn = false;
    for (const FakeCall& call : Fake.Calls) drawn = drawn || (call.Name == "DrawText2D" && call.Text == chs7::HudLine());
    EXPECT_TRUE(drawn);
}

}  // namespace
