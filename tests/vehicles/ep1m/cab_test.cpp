// The EP1M's cab on the fake engine: the handles and EPT lamps in their
// drawn-value slots, smoothed or jumping with the frame factor, the screen
// model only while the display is on, and the frames balanced.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dynamics/brake_valves.h"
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

}  // namespace
