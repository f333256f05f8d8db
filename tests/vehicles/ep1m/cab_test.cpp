// The EP1M's cab on the fake engine: the handles and EPT lamps in their
// drawn-value slots, smoothed or jumping with the frame factor, the screen
// model only while the display is on, the frames balanced, and the needles
// turned by their dials' rows to the angles of the desk's instruments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dynamics/brake_valves.h"
#include "state/registries.h"
#include "state/resources.h"
#include "state/variables.h"
#include "tests/vehicles/ep1m/ep1m_fixture.h"

namespace {

using namespace ep1m;

class Ep1mCab : public Ep1mTest {
protected:
    void SetUp() override {
        Ep1mTest::SetUp();
        for (std::size_t k = 1; k <= 5; ++k) CabDrawnValues[k] = 0.0;
    }
    static void Draw() {
        ClearFakeCalls();
        ep1m_DrawCab();
    }
    static int DrawsOf(int slot) {
        int n = 0;
        for (const FakeCall& call : FakeCallsOf("DrawModel"))
            if (call.Args[0] == LocoModels[static_cast<std::size_t>(slot)]) ++n;
        return n;
    }
};

TEST_F(Ep1mCab, HandlesAndEptLampsKeepTheirDrawnValues) {
    Ep1mController = 36.0f;
    Ep1mReverser = -1;
    EptPowerOn = 1;
    EptCommand = 1;
    AnimationFrameFactor = 100.0f;
    Draw();
    EXPECT_DOUBLE_EQ(CabDrawnValues[1], 72.0);
    EXPECT_DOUBLE_EQ(CabDrawnValues[2], -15.0);
    EXPECT_DOUBLE_EQ(CabDrawnValues[3], 255.0);
    EXPECT_DOUBLE_EQ(CabDrawnValues[4], 255.0);
    EXPECT_DOUBLE_EQ(CabDrawnValues[5], 0.0) << "lamp T only in braking";
    // At a normal frame rate they move a share of the way each frame.
    AnimationFrameFactor = 4.0f;
    Ep1mController = -36.0f;
    EptCommand = 2;
    Draw();
    EXPECT_DOUBLE_EQ(CabDrawnValues[1], 72.0 + (-72.0 - 72.0) * 4.0 / 40.0);
    EXPECT_DOUBLE_EQ(CabDrawnValues[4], 255.0 - 255.0 * 0.1);
    EXPECT_DOUBLE_EQ(CabDrawnValues[5], 25.5);
    for (int i = 0; i < 300; ++i) Draw();
    EXPECT_NEAR(CabDrawnValues[1], -72.0, 1e-6);
    EXPECT_NEAR(CabDrawnValues[5], 255.0, 1e-6);
}

TEST_F(Ep1mCab, ScreenAndLampsFollowTheirState) {
    AnimationFrameFactor = 100.0f;
    Ep1mMsudScreen = 0;
    Ep1mMainSwitch = 0;
    Draw();
    EXPECT_EQ(DrawsOf(19), 0) << "no screen while the display is off";
    const int mainSwitchLamp = DrawsOf(35);
    Ep1mMsudScreen = 4;
    Ep1mMainSwitch = 1;
    Draw();
    EXPECT_EQ(DrawsOf(19), 1);
    EXPECT_LT(DrawsOf(35), mainSwitchLamp) << "lamp gv goes out with the main switch closed";
    EXPECT_EQ(FakeCallsOf("BeginObj3D").size(), FakeCallsOf("EndObj3D").size());
    // Inside the cab no body is drawn; from outside it is.
    EXPECT_EQ(DrawsOf(1), 0);
    ViewMode = 1;
    Draw();
    EXPECT_EQ(DrawsOf(1), 1);
}

// The rows the dial faces are drawn from turn the needles to the angles of
// the desk's instruments: a wrong row would show a needle off its face's
// marks.
TEST_F(Ep1mCab, NeedlesTurnByTheirDialsRows) {
    AnimationFrameFactor = 100.0f;
    const double shown[] = {0.0, 5.2, 4.8, 8.5, 0.2, 25.0, 700.0};  // gauges 1 to 6
    for (int g = 1; g <= 6; ++g) Gauges[static_cast<std::size_t>(g)].ShownValue = shown[g];
    EptCurrent = 3.0f;
    ControlVoltage = 50.0f;
    WhistleOn = 0;
    HornOn = 0;
    Ep1mCompressorRun = 0;  // the main reservoir's needle stands still
    Draw();
    auto angles = [](int slot) {
        std::vector<double> out;
        for (const auto& frame : FakeFramesOfDraws(LocoModels[static_cast<std::size_t>(slot)]))
            out.push_back(CallsNamed(frame, "RotateY").at(0).Args.at(0));
        return out;
    };
    const std::vector<double> red = angles(11), black = angles(12), meters = angles(13);
    ASSERT_EQ(red.size(), 2u);
    ASSERT_EQ(black.size(), 2u);
    ASSERT_EQ(meters.size(), 4u);
    EXPECT_NEAR(red[0], 131.93, 1e-3) << "the brake cylinder's needle rests on 0.3 atm";
    EXPECT_NEAR(black[0], 137.0 - 16.9 * 8.5, 1e-3) << "main reservoir";
    EXPECT_NEAR(red[1], 139.0 - 27.4 * 4.8, 1e-3) << "brake pipe";
    EXPECT_NEAR(black[1], 139.0 - 27.4 * 5.2, 1e-3) << "equalising reservoir";
    EXPECT_NEAR(meters[0], 118.0 - 0.158 * 700.0, 1e-3) << "armature current";
    EXPECT_NEAR(meters[1], 116.0 - 7.7 * 25.0, 1e-3) << "line voltage";
    EXPECT_NEAR(meters[2], -2.0 - 11.5 * 3.0, 1e-3) << "EPT current";
    EXPECT_NEAR(meters[3], 114.0 - 1.53 * 50.0, 1e-3) << "control voltage";
}

}  // namespace
