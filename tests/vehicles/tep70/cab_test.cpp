// The TEP70's cab and overlay on the fake engine: handles and needles by
// their gauges, the KLUB and the speedometer variants, the lamps, the body
// only from outside, the hidden brake-cylinder indicator and the status
// line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dynamics/brake_valves.h"
#include "dynamics/train_brakes.h"
#include "state/cab_views.h"
#include "state/process_state.h"
#include "state/resources.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/vehicles/tep70/tep70_fixture.h"

namespace {

// How a model was drawn: the last rotations, scale and colour before each
// DrawModel of it.
struct Drawing {
    double X = 0, Y = 0, Z = 0;
    double Scale = 1.0;
    int64_t Colour = -1;
    int Alpha = -1;
};

std::vector<Drawing> DrawingsOf(int32_t model) {
    std::vector<Drawing> drawings;
    Drawing current;
    for (const FakeCall& call : Fake.Calls) {
        if (call.Name == "BeginObj3D") current = {};
        if (call.Name == "RotateX") current.X = call.Args[0];
        if (call.Name == "RotateY") current.Y = call.Args[0];
        if (call.Name == "RotateZ") current.Z = call.Args[0];
        if (call.Name == "Scale3D") current.Scale = call.Args[0];
        if (call.Name == "Color3D") {
            current.Colour = static_cast<int64_t>(call.Args[0]);
            current.Alpha = static_cast<int>(call.Args[1]);
        }
        if (call.Name == "DrawModel" && static_cast<int32_t>(call.Args[0]) == model) drawings.push_back(current);
    }
    return drawings;
}

class Tep70Cab : public Tep70Test {
protected:
    void SetUp() override {
        Tep70Test::SetUp();
        AnimationFrameFactor = 100.0f;  // a slow frame rate: drawn values jump to their targets
        ViewMode = 0;
        CabEyeLateralShift = 0.0;
        CircuitsIdle = 1;
    }
    void TearDown() override {
        ViewMode = 0;
        KlubFitted = 0;
        Tep70Test::TearDown();
    }
    static void Draw() {
        ClearFakeCalls();
        tep70_DrawCab();
    }
    static int32_t Model(int slot) { return LocoModels[static_cast<std::size_t>(slot)]; }
    static std::size_t Count(int slot) { return DrawingsOf(Model(slot)).size(); }
    static void SetGauge(int gauge, double shown) { Gauges[static_cast<std::size_t>(gauge)].ShownValue = shown; }
};

TEST_F(Tep70Cab, HandlesAndTogglesFollowTheirControls) {
    for (float notch : {0.0f, 1.0f, 15.0f}) {
        Notch() = notch;
        Draw();
        ASSERT_EQ(Count(4), 1u);
        EXPECT_NEAR(DrawingsOf(Model(4))[0].Z, 20.3 * notch, 1e-4) << notch;
    }
    Front().Direction = -1;
    Draw();
    EXPECT_NEAR(DrawingsOf(Model(5))[0].Z, -20.0, 1e-6);
    SetControl(tep70::FuelPumpSwitch, 1);
    Draw();
    const std::vector<Drawing> toggles = DrawingsOf(Model(20));
    ASSERT_EQ(toggles.size(), 2u);
    EXPECT_NEAR(toggles[0].X, 30.0, 1e-6) << "fuel pump on";
    EXPECT_NEAR(toggles[1].X, -30.0, 1e-6) << "excitation off";
    EXPECT_EQ(Count(6), 0u) << "model 6 is loaded, never drawn";
}

TEST_F(Tep70Cab, NeedlesFollowTheirGauges) {
    SetGauge(1, 5.0);  // equalising reservoir
    SetGauge(2, 4.0);  // brake pipe
    SetGauge(3, 8.0);  // main reservoir
    SetGauge(4, 2.0);  // brake cylinder
    SetGauge(5, 3.0);  // load ammeter
    SetGauge(6, 1.0);  // diesel running
    Draw();
    const std::vector<Drawing> black = DrawingsOf(Model(7));
    ASSERT_EQ(black.size(), 3u);
    EXPECT_NEAR(black[0].Y, 134.0 - 27.25 * 2.0, 1e-4) << "brake cylinder";
    EXPECT_NEAR(black[1].Y, 131.0 - 16.9 * 8.0, 1e-4) << "main reservoir, nothing running";
    EXPECT_NEAR(black[2].Y, 133.0 - 27.0 * 5.0, 1e-4) << "equalising reservoir";
    for (const Drawing& needle : black) EXPECT_NEAR(needle.X, 20.0, 1e-6);
    const std::vector<Drawing> red = DrawingsOf(Model(8));
    ASSERT_GE(red.size(), 1u);
    EXPECT_NEAR(red[0].Y, 131.0 - 16.9 * 4.0, 1e-4) << "brake pipe";
    const std::vector<Drawing> meters = DrawingsOf(Model(13));
    ASSERT_EQ(meters.size(), 3u);
    EXPECT_NEAR(meters[0].Y, 111.0 - 22.0 * 3.0, 1e-4) << "load ammeter";
    EXPECT_NEAR(meters[1].Y, 115.0, 1e-6);
    EXPECT_NEAR(meters[2].Y, 112.0, 1e-6);
    const std::vector<Drawing> pressures = DrawingsOf(Model(22));
    ASSERT_EQ(pressures.size(), 2u);
    EXPECT_NEAR(pressures[0].Y, 62.5 - 35.0, 1e-4);
    EXPECT_NEAR(pressures[0].X, 57.0, 1e-6);
    ASSERT_EQ(Count(21), 2u);
    EXPECT_NEAR(DrawingsOf(Model(21))[0].Y, 10.0, 1e-6);

    // The whistle shakes the main reservoir's needle by up to a degree.
    WhistleOn = 1;
    AnimationPhase = 0.0f;
    Draw();
    EXPECT_NEAR(DrawingsOf(Model(7))[1].Y, 131.0 - 16.9 * 8.0 + 1.0, 1e-4);
    WhistleOn = 0;
}

TEST_F(Tep70Cab, KlubOrSpeedometerVariant) {
    struct Case {
        const char* Name;
        uint8_t Klub;
        std::size_t Bracket, VigilanceBlock, VigilanceLamp, LateAckLamp;
        int KlubTexts;  // the display writes texts only with the KLUB
    };
    const Case cases[] = {
        {"speedometer", 0, 0, 1, 1, 1, 0},
        {"KLUB", 1, 1, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        KlubFitted = c.Klub;
        SetControl(tep70::SafetyDeviceSwitch, 1);
        Draw();
        EXPECT_EQ(Count(18), c.Bracket) << c.Name;
        EXPECT_EQ(Count(19), c.VigilanceBlock) << c.Name;
        EXPECT_EQ(Count(9), c.VigilanceLamp) << c.Name;
        EXPECT_EQ(Count(12), c.LateAckLamp) << c.Name;
        EXPECT_EQ(!FakeCallsOf("Write3D").empty(), c.KlubTexts == 1) << c.Name;
    }
}

TEST_F(Tep70Cab, LampsAndTheInvisibleIndicator) {
    // The battery-charge lamp is lit until the diesel runs fully.
    for (float diesel : {0.0f, 0.8f, 1.0f}) {
        Tep70DieselState = diesel;
        Draw();
        ASSERT_EQ(Count(23), 1u);
        EXPECT_EQ(DrawingsOf(Model(23))[0].Alpha, diesel == 1.0f ? 0 : 255) << diesel;
    }
    // EPT lamps only with EPT on; release or brake by the command.
    struct Case {
        int32_t Ept;
        uint8_t Command;
        std::size_t Power, Release, Brake;
    };
    const Case cases[] = {{0, 2, 0, 0, 0}, {1, 0, 1, 0, 0}, {1, 1, 1, 1, 0}, {1, 2, 1, 0, 1}};
    for (const Case& c : cases) {
        EptPowerOn = c.Ept;
        EptCommand = c.Command;
        Draw();
        EXPECT_EQ(Count(14), c.Power);
        EXPECT_EQ(Count(15), c.Release);
        EXPECT_EQ(Count(16), c.Brake);
    }
    EptPowerOn = 0;
    // Instrument lighting only with the cab light on.
    Draw();
    EXPECT_EQ(Count(17), 0u);
    SetControl(tep70::CabLightSwitch, 1);
    CabLampLevel = 0.5;
    Draw();
    ASSERT_EQ(Count(17), 1u);
    EXPECT_EQ(DrawingsOf(Model(17))[0].Alpha, 64);
    // The brake-cylinder indicator: reddened above 0.6 atm but drawn at
    // scale 0, so it never shows.
    Air(tep70::LocoCylinder).Pressure = 1.0f;
    Draw();
    const std::vector<Drawing> indicator = DrawingsOf(Model(8));
    ASSERT_EQ(indicator.size(), 2u);
    EXPECT_EQ(indicator[1].Scale, 0.0);
    EXPECT_EQ(indicator[1].Colour, 255);
    EXPECT_EQ(indicator[1].Alpha, 1);
}

// The battery-charge lamp fades in while the diesel is stopped and out once
// it runs, frame by frame, and holds while the circuit step runs.
TEST_F(Tep70Cab, BatteryLampFadesWithTheDiesel) {
    AnimationFrameFactor = 4.0f;  // a quick frame rate: a tenth of the way a frame
    TicksPerSecond = 40.0;
    auto alpha = [] {
        Draw();
        return DrawingsOf(Model(23))[0].Alpha;
    };
    Tep70DieselState = 0.0f;
    int last = alpha();
    EXPECT_GT(last, 0);
    EXPECT_LT(last, 255) << "fades in, not at once";
    for (int frame = 0; frame < 20; ++frame) {
        const int now = alpha();
        EXPECT_GE(now, last) << frame;
        last = now;
    }
    EXPECT_GT(last, 200);
    Tep70DieselState = 1.0f;
    CircuitsIdle = 0;
    EXPECT_EQ(alpha(), last) << "held while the circuit step runs";
    CircuitsIdle = 1;
    for (int frame = 0; frame < 20; ++frame) {
        const int now = alpha();
        EXPECT_LE(now, last) << frame;
        last = now;
    }
    EXPECT_LT(last, 55);
}

TEST_F(Tep70Cab, BodyWheelsetsAndSmokeOnlyFromOutside) {
    Draw();
    EXPECT_EQ(Count(1), 0u);
    EXPECT_EQ(Count(2), 1u) << "the cab shell";
    EXPECT_EQ(Count(3), 1u) << "the desk";
    EXPECT_EQ(Count(11), 1u) << "the windows";
    ViewMode = 1;
    Draw();
    EXPECT_EQ(Count(1), 1u);
}

TEST_F(Tep70Cab, StatusLine) {
    struct Case {
        const char* Name;
        float Notch, Stage;
        const char* Text;
    };
    const Case cases[] = {
        {"standing", 0, 1.0f, "0  0"},
        {"first transition", 15, 1.2f, "15  1"},
        {"second transition, 1.4 just under itself", 15, 1.4f, "15  2"},
    };
    OpenCabView = 0;
    for (const Case& c : cases) {
        Notch() = c.Notch;
        Section().FieldStep = c.Stage;
        ClearFakeCalls();
        tep70_DrawOverlay();
        const std::vector<FakeCall> texts = FakeCallsOf("DrawText2D");
        ASSERT_EQ(texts.size(), 1u) << c.Name;
        EXPECT_EQ(texts[0].Text, c.Text) << c.Name;
        EXPECT_EQ(static_cast<int>(texts[0].Args[2]), ScreenHeight - 20) << c.Name;
    }
    // On the machine-room plan: the coupler lever and the view toggle, no text.
    OpenCabView = 1;
    ClearFakeCalls();
    tep70_DrawOverlay();
    EXPECT_TRUE(FakeCallsOf("DrawText2D").empty());
    OpenCabView = 0;
}

}  // namespace
