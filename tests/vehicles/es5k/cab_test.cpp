// The 2ES5K's cab and exterior on the fake engine: the handles' angles, the
// setpoint knob, the needles, the lamps that follow their marks only
// between circuit steps, the display's screen, and section 2's outside parts.
#include <gtest/gtest.h>

#include <vector>

#include "state/process_state.h"
#include "state/resources.h"
#include "tests/vehicles/es5k/es5k_fixture.h"

namespace {

// The rotations in force at each DrawModel of a model.
struct Drawing {
    double X = 0, Y = 0, Z = 0;
    int32_t Alpha = -1;
};

std::vector<Drawing> DrawingsOf(int32_t model) {
    std::vector<Drawing> drawings;
    Drawing current;
    for (const FakeCall& call : Fake.Calls) {
        if (call.Name == "BeginObj3D") current = {};
        if (call.Name == "RotateX") current.X = call.Args[0];
        if (call.Name == "RotateY") current.Y = call.Args[0];
        if (call.Name == "RotateZ") current.Z = call.Args[0];
        if (call.Name == "Color3D") current.Alpha = static_cast<int32_t>(call.Args[1]);
        if (call.Name == "DrawModel" && static_cast<int32_t>(call.Args[0]) == model) drawings.push_back(current);
    }
    return drawings;
}

class Es5kCab : public Es5kTest {
protected:
    static void DrawCab() {
        ClearFakeCalls();
        es5k_DrawCab();
    }
};

TEST_F(Es5kCab, HandlesAndKnobTurnWithTheirValues) {
    struct Case {
        float Controller;
        int16_t Reverser, Setpoint;
        double ControllerAngle, ReverserAngle, KnobAngle;
    };
    const Case cases[] = {
        {36.0f, 1, 140, 72, 15, 280}, {-36.0f, -1, 0, -72, -15, 0}, {4.5f, 0, 80, 9, 0, 160}};
    AnimationFrameFactor = 100.0f;  // jumps to the targets
    for (const Case& c : cases) {
        Es5kControllerPosition = c.Controller;
        Es5kReverser = c.Reverser;
        Es5kSpeedSetpoint = c.Setpoint;
        DrawCab();
        ASSERT_EQ(DrawingsOf(LocoModels[4]).size(), 1u);
        EXPECT_EQ(DrawingsOf(LocoModels[4])[0].X, c.ControllerAngle) << c.Controller;
        EXPECT_EQ(DrawingsOf(LocoModels[5])[0].X, c.ReverserAngle) << c.Reverser;
        EXPECT_EQ(DrawingsOf(LocoModels[14])[0].Z, c.KnobAngle) << c.Setpoint;
    }
    // With a fast frame rate a handle moves F / TicksPerSecond of the way.
    AnimationFrameFactor = 20.0f;
    Es5kControllerPosition = 0.0f;
    DrawCab();
    EXPECT_EQ(DrawingsOf(LocoModels[4])[0].X, 4.0);  // 9 halved, rounded
}

TEST_F(Es5kCab, LampsFollowTheirMarksOnlyBetweenCircuitSteps) {
    AnimationFrameFactor = 100.0f;
    SetReturn(812201, 1);
    CircuitsIdle = 0;
    DrawCab();
    EXPECT_EQ(CabDrawnValues[5], 0.0);
    CircuitsIdle = 1;
    DrawCab();
    EXPECT_EQ(CabDrawnValues[5], 255.0);
    // The white lamp of 812201 is the second draw of its model.
    const std::vector<Drawing> white = DrawingsOf(LocoModels[18]);
    ASSERT_EQ(white.size(), 2u);
    EXPECT_EQ(white[0].Alpha, 0);
    EXPECT_EQ(white[1].Alpha, 255);
    // 15271 lights two lamps.
    SetSupply(15271, 1);
    DrawCab();
    EXPECT_EQ(CabDrawnValues[3], 255.0);
    EXPECT_EQ(CabDrawnValues[23], 255.0);
}

TEST_F(Es5kCab, NeedlesAndScreen) {
    AnimationFrameFactor = 100.0f;
    Es5kLineVoltage = 25.0;
    Es5kMsudScreen = 0;
    DrawCab();
    const std::vector<Drawing> needles = DrawingsOf(LocoModels[6]);
    ASSERT_EQ(needles.size(), 3u);
    EXPECT_EQ(needles[1].Y, 117.0) << "the field ammeter rests while not regenerating";
    EXPECT_EQ(needles[2].Y, -78.0);
    EXPECT_TRUE(DrawingsOf(LocoModels[10]).empty()) << "display off";
    Es5kMsudScreen = 1;
    DrawCab();
    EXPECT_EQ(DrawingsOf(LocoModels[10]).size(), 1u);
}

TEST_F(Es5kCab, ExteriorDrawsOnlySectionTwo) {
    ClearFakeCalls();
    es5k_DrawExterior(1);
    es5k_DrawExterior(3);
    EXPECT_TRUE(Fake.Calls.empty());
    es5k_DrawExterior(2);
    EXPECT_FALSE(Fake.Calls.empty());
    EXPECT_TRUE(DrawingsOf(LocoModels[2]).empty()) << "no body for section 2";
}

}  // namespace
