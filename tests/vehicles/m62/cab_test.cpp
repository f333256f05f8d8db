// The M62's cab and overlay on the fake engine: the handwheel turns 20.3
// degrees a notch, the needles follow their gauges, the read-out line, the
// mirrors only with a mirror picture, the outside parts only from outside.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/mirror.h"
#include "state/cab_views.h"
#include "state/process_state.h"
#include "state/resources.h"
#include "tests/vehicles/m62/m62_fixture.h"

namespace {

// The rotations a model was drawn with: the last RotateX, RotateY and
// RotateZ before each DrawModel of it.
struct Pose {
    double X = 0, Y = 0, Z = 0;
};

// Walks the recorded fake-engine calls in order, keeping the latest RotateX, RotateY and RotateZ
// arguments and copying them out at each DrawModel of the given model. A model drawn twice gives
// two poses in draw order.
std::vector<Pose> PosesOf(int32_t model) {
    std::vector<Pose> poses;
    Pose current;
    for (const FakeCall& call : Fake.Calls) {
        // Each BeginObj3D starts a new object, so the pose is cleared there and one object's
        // rotations never carry into the next.
        if (call.Name == "BeginObj3D") current = {};
        if (call.Name == "RotateX") current.X = call.Args[0];
        if (call.Name == "RotateY") current.Y = call.Args[0];
        if (call.Name == "RotateZ") current.Z = call.Args[0];
        if (call.Name == "DrawModel" && static_cast<int32_t>(call.Args[0]) == model) poses.push_back(current);
    }
    return poses;
}

// Counts calls of the named function whose first argument, cut to int32, equals firstArg. Calls
// with no arguments are skipped, so Args[0] is only read when it exists.
int CountOf(const std::string& name, int32_t firstArg) {
    int count = 0;
    for (const FakeCall& call : Fake.Calls)
        if (call.Name == name && !call.Args.empty() && static_cast<int32_t>(call.Args[0]) == firstArg) ++count;
    return count;
}

class M62Cab : public M62Test {
protected:
    void SetUp() override {
        M62Test::SetUp();
        AnimationFrameFactor = 100.0f;  // a slow frame rate: drawn values jump to their targets
        // The mirror picture, the view and the eye shift are shared globals. Each test starts
        // inside the cab with no mirror, and TearDown clears the first two again for whatever runs
        // next.
        MirrorTexture = 0;
        ViewMode = 0;
        CabEyeLateralShift = 0.0;
    }
    void TearDown() override {
        MirrorTexture = 0;
        ViewMode = 0;
        M62Test::TearDown();
    }
    static void Draw() {
        // Clearing first makes PosesOf and CountOf see only the calls of this one cab draw.
        ClearFakeCalls();
        m62_DrawCab();
    }
    // Writes ShownValue directly rather than the gauge's value, so the needle angle depends only
    // on the number given here.
    static void SetGauge(int gauge, double shown) { Gauges[static_cast<std::size_t>(gauge)].ShownValue = shown; }
};

TEST_F(M62Cab, HandwheelTurnsAtTwentyPointThreeDegreesANotch) {
    // Example: notch 8 expects a Z turn of 20.3 × 8 = 162.4 degrees, with X held at -23 for every
    // notch.
    for (float notch : {0.0f, 1.0f, 8.0f, 15.0f}) {
        Notch() = notch;
        Draw();
        const std::vector<Pose> poses = PosesOf(LocoModels[3]);
        // The handwheel must be drawn exactly once a frame, or poses[0] would not be its only
        // pose.
        ASSERT_EQ(poses.size(), 1u) << notch;
        EXPECT_NEAR(poses[0].Z, 20.3 * notch, 1e-4) << notch;
        EXPECT_NEAR(poses[0].X, -23.0, 1e-6);
    }
    // With the front bogie's direction at -1, model 4 is drawn turned -30 degrees about Z. With
    // the fuel pump control at 1, model 5 is tipped 10 degrees about X.
    Front().Direction = -1;
    Draw();
    EXPECT_NEAR(PosesOf(LocoModels[4])[0].Z, -30.0, 1e-6);
    SetControl(m62::FuelPump, 1);
    Draw();
    EXPECT_NEAR(PosesOf(LocoModels[5])[0].X, 10.0, 1e-6);
}

TEST_F(M62Cab, NeedlesFollowTheirGauges) {
    SetGauge(1, 5.0);  // equalising reservoir
    SetGauge(2, 4.0);  // brake pipe
    SetGauge(3, 8.0);  // main reservoir
    SetGauge(4, 2.0);  // brake cylinder
    Draw();
    // Model 6 is drawn three times, in this order: brake cylinder, main reservoir, equalising
    // reservoir. Example: the brake cylinder at 2.0 gives 46 - 26.7 × 2 = -7.4 degrees.
    const std::vector<Pose> black = PosesOf(LocoModels[6]);
    ASSERT_EQ(black.size(), 3u);
    EXPECT_NEAR(black[0].Y, 46.0 - 26.7 * 2.0, 1e-4) << "brake cylinder";
    EXPECT_NEAR(black[1].Y, 46.0 - 16.9 * 8.0, 1e-4) << "main reservoir, nothing running";
    // The equalising reservoir has its own zero and scale: 5.0 gives 42 - 24 × 5 = -78 degrees.
    EXPECT_NEAR(black[2].Y, 42.0 - 24.0 * 5.0, 1e-4) << "equalising reservoir";
    for (const Pose& pose : black) EXPECT_NEAR(pose.X, 20.5, 1e-6);
    // The brake pipe's red needle is model 7, drawn once: 4.0 gives 46 - 16.9 × 4 = -21.6 degrees.
    const std::vector<Pose> red = PosesOf(LocoModels[7]);
    ASSERT_EQ(red.size(), 1u);
    EXPECT_NEAR(red[0].Y, 46.0 - 16.9 * 4.0, 1e-4) << "brake pipe";

    // The whistle shakes the main reservoir's needle by up to a degree.
    WhistleOn = 1;
    // At phase 0 the test expects the whole +1 degree on the main reservoir's needle, -89.2 + 1 =
    // -88.2.
    AnimationPhase = 0.0f;
    Draw();
    EXPECT_NEAR(PosesOf(LocoModels[6])[1].Y, 46.0 - 16.9 * 8.0 + 1.0, 1e-4);
    // Cleared so the shake does not appear in later draws.
    WhistleOn = 0;
}

TEST_F(M62Cab, MirrorsOnlyWithAMirrorPicture) {
    Draw();
    // The size check keeps index 43 in range. With fewer models, -1 matches no DrawModel call.
    EXPECT_EQ(CountOf("DrawModel", ResModels.size() > 43 ? ResModels[43] : -1), 0);
    // 77 is just a texture id to look for. It is bound once only after MirrorTexture is set to it.
    EXPECT_EQ(CountOf("SetTexture", 77), 0);
    MirrorTexture = 77;
    Draw();
    EXPECT_EQ(CountOf("SetTexture", 77), 1);
}

TEST_F(M62Cab, BodyAndSmokeOnlyFromOutside) {
    Draw();
    EXPECT_EQ(CountOf("DrawModel", LocoModels[2]), 0);
    // From inside, model 1 is drawn once and model 2 not at all. ViewMode 1 brings model 2 in.
    EXPECT_EQ(CountOf("DrawModel", LocoModels[1]), 1) << "the desk and cab room";
    ViewMode = 1;
    Draw();
    EXPECT_EQ(CountOf("DrawModel", LocoModels[2]), 1);
}

TEST_F(M62Cab, HeadlightGlow) {
    struct Case {
        const char* Name;
        double Brightness, Fog;
        int32_t View;
        int Alpha;
    };
    const Case cases[] = {
        {"clear", 0.25, 4500, 0, 75},
        {"fog of 500 m", 0.25, 500, 0, 142},
        {"fog, from outside: at most 240", 0.25, 500, 1, 240},
        {"dark", 0.0, 4500, 0, 0},
    };
    for (const Case& c : cases) {
        HeadlightBrightness = c.Brightness;
        FogDistance = c.Fog;
        ViewMode = c.View;
        Draw();
        // The alpha of the last Color3D call with colour 0xCCEEFF, or -1 if there was none. The
        // "dark" case expects 0, not -1, so that call is still made with alpha 0.
        int alpha = -1;
        for (const FakeCall& call : Fake.Calls)
            if (call.Name == "Color3D" && static_cast<int64_t>(call.Args[0]) == 0xCCEEFF) alpha = static_cast<int>(call.Args[1]);
        EXPECT_EQ(alpha, c.Alpha) << c.Name;
    }
    // Restores the shared light and fog values that the cases changed.
    FogDistance = 4500;
    HeadlightBrightness = 0;
}

TEST_F(M62Cab, ReadoutLine) {
    Air(m62::EqualisingReservoir).Pressure = 5.0f;
    Air(m62::BrakePipeGauge).Pressure = 5.0f;
    Notch() = 0;
    M62DieselState = 1.0f;
    // One transmission step fills in the RPM and fuel figures before the line is read. At notch 0
    // with the diesel state at 1, they are 400 and 80.
    m62_StepTransmission();
    EXPECT_EQ(m62::ReadoutLine(), "UR=5.00 TM=5.00  Pos=0  RPM=400  Fuel/Hour=80  OP=1.00");
    // With OpenCabView at 0, the overlay draws exactly one text, and it is the same line that
    // ReadoutLine returns.
    OpenCabView = 0;
    ClearFakeCalls();
    m62_DrawOverlay();
    const std::vector<FakeCall> texts = FakeCallsOf("DrawText2D");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Text, "UR=5.00 TM=5.00  Pos=0  RPM=400  Fuel/Hour=80  OP=1.00");
}

}  // namespace
